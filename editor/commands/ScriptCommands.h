#pragma once
// The headless script commands of the editing commands: each line's words run the same command
// the menus, keys and dialogs run. The script runner passes the lines it does not know itself.

#include <QString>
#include <QStringList>
#include <optional>

#include "editor/commands/CommandContext.h"
#include "editor/commands/DialogModels.h"
#include "editor/commands/Positioning.h"

namespace editcmd {

// The dialogs' contents between uses (the dialogs are hidden, not destroyed).
struct ScriptDialogs {
  std::optional<RotateDialogModel> rotate;  // created on first use with LastMP
  PositionDialogModel position;
  MovePlanDialogModel movePlan;
};

struct ScriptOutcome {
  bool known = false;  // one of these commands
  QString error;       // bad arguments; empty when the command ran
  QStringList output;  // lines to print
};

// `chosen`: the library track chosen in the track list (for "position").
ScriptOutcome runScriptCommand(CommandContext& c, ScriptDialogs& dialogs, const ChosenTrack& chosen,
                               const QStringList& words);
// The command names handled here.
QStringList scriptCommandNames();

}  // namespace editcmd
