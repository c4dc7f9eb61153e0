#pragma once
// Hands the rooms below the shell the part of the settings record they read.

#include <QString>

#include "app/AppSettings.h"
#include "editor/EditorSettings.h"
#include "editor/PlanWorkspace.h"
#include "plan/PlanSettings.h"
#include "render/DisplaySettings.h"
#include "render/PlanToolContext.h"

DisplaySettings displaySettingsOf(const AppSettings& settings);
PlanSettings planSettingsOf(const AppSettings& settings);
EditorSettings editorSettingsOf(const AppSettings& settings);
// The three above as the plan workspace takes them.
WorkspaceSettings workspaceSettingsOf(const AppSettings& settings);
// Writes back what the editor changes while it runs (list options, the rotate dialog's pivot).
void storeEditorSettings(AppSettings& settings, const EditorSettings& editor);
// The reverse of `workspaceSettingsOf` for what a script may change in a running workspace: the
// editor's flags, the picture's mark and detail level, the plan's joining tolerance.
void storeWorkspaceSettings(AppSettings& settings, PlanWorkspace& workspace);

// The settings the plan tools read and write (printing, the 3D view's baseboard, the last folder).
PlanToolSettings planToolSettingsOf(const AppSettings& settings);
void storePlanToolSettings(AppSettings& settings, const PlanToolSettings& tools);

// The library folder to use: the stored one, else the program's own "Bibliotheken/", else none ("").
// Installed, the fallback is the user's own folder, whether it exists yet or not.
QString effectiveLibraryFolder(const QString& biblioPath, const QString& appPath);

// Where the file dialogs start: the last folder used while it exists, else the user's home
// folder; never the program's folder (the store's default for `LastPath`), which holds no plans.
// Folders end with "/".
QString dialogStartFolder(const QString& lastPath, const QString& appPath);

// The settings of the user's store for the running program (batch commands read them as start-up does).
AppSettings storedSettings(const QString& appPath);
