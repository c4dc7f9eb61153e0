#pragma once
// The parts list, track count and area commands as the shell calls them, and their script
// commands. The windows live in ui/, where the window commands are defined.

#include "render/PlanToolContext.h"
#include "tools/PartsList.h"

// "&Stückliste": the list window (in a script: the list's lines); its "&Drucken" goes to `print`.
void partsListCommand(PlanToolContext& context, const PartsListPrinter& print);
// "Geschätzte &Fläche": the area dialog, modal (in a script: its lines).
void areaCommand(PlanToolContext& context);

// "&Gleise zählen": the count message.
void countTracksCommand(PlanToolContext& context);
// The lines the script prints for the list and for the area dialog.
void printPartsListLines(PlanToolContext& context);
void printAreaLines(PlanToolContext& context);
// "Grundplatte erstellen": the area as a rectangular board, the plan redrawn and marked changed.
// False for a plan without tracks.
bool createBaseboardCommand(PlanToolContext& context);

// count, area, area create, partslist.
PlanToolScriptTable statisticsScriptCommands();
