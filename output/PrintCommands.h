#pragma once
// The print and drawing export commands as the shell calls them: each does the whole command, printer check
// included. Their windows live in ui/, where these are defined; the shell sees only this.

struct PlanToolContext;

// "Seitenansic&ht" and the toolbar's preview button: the preview window, modal.
void printPreviewCommand(PlanToolContext& context);
// "&Drucken..." and the preview's "&Drucken": the print dialog, then the print run.
void printWithDialogCommand(PlanToolContext& context);
// The toolbar's print button: the print run with the stored settings, no dialog.
void printAtOnceCommand(PlanToolContext& context);
// "E&xportieren" › "&SVG Format" and "&DXF Format": the plan as a drawing at true scale, with
// the progress window (in scripts, its lines).
void exportSvgCommand(PlanToolContext& context);
void exportDxfCommand(PlanToolContext& context);
