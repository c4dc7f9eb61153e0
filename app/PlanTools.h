#pragma once
// The plan tools the shell's menus, toolbar and context menu call: printing and its preview,
// the 3D view, the baseboard, the parts list, the statistics and the file properties. Each
// command is one entry function of its room that does the whole command (printer check
// included); the shell only does its own enabling and hands over the context. A command not
// built yet shows "Diese Funktion ist noch nicht verfügbar.".

#include <functional>

#include "editor/ScriptRunner.h"
#include "render/PlanToolContext.h"

struct PlanTools {
  using Command = std::function<void(PlanToolContext& context)>;
  Command printPreview;     // "Seitenansic&ht", the toolbar's preview button
  Command printWithDialog;  // "&Drucken...", the preview's "&Drucken"
  Command printAtOnce;      // the toolbar's print button
  Command view3d;           // the 3D view
  Command baseboard;        // "&Grundplatte bearbeiten" (menu and context menu)
  Command partsList;        // the parts list
  Command countTracks;      // "&Gleise zählen"
  Command area;             // "Geschätzte Fläche"
  Command fileProperties;   // "Datei Eigenschaften"
  Command exportSvg;        // "E&xportieren" › "&SVG Format"
  Command exportDxf;        // "E&xportieren" › "&DXF Format"
};

inline const QString kToolNotAvailable = QStringLiteral("Diese Funktion ist noch nicht verfügbar.");

// Every command shows the placeholder message.
PlanTools placeholderPlanTools();
// The tools the program and its scripts use (ProvidedPlanTools.cpp): the built ones, the
// placeholder for the rest.
PlanTools providedPlanTools();
// The tools' script commands on the script session's plan and settings.
ScriptCommandTable planToolScriptCommands();
