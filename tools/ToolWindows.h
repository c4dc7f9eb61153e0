#pragma once
// The tools' commands with their dialogs, as the shell's menus and its table of tools call them.
// Each does the whole command: on screen it shows its dialog, in a script the dialog takes the
// following lines. Defined beside the dialogs in tools/ui (ferolin_tools_ui); declared here so the
// shell's table of tools, which is no widget side, can name them.

struct PlanToolContext;

// "Grundplatte hinzufügen/bearbeiten".
void editBaseboard(PlanToolContext& context);
// "Datei Eigenschaften".
void showFileProperties(PlanToolContext& context);
