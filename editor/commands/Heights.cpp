/*
 * Runs the plan's height steps for the editor, and only when a step changed something does the
 * shared follow-up: mark the plan unsaved, empty the undo list and redraw when heights are shown.
 */
#include "editor/commands/Heights.h"

#include "base/UserDialogs.h"
#include "editor/commands/EditorBasics.h"
#include "plan/Plan.h"
#include "plan/PlanHeights.h"
#include "render/PlanPicture.h"

namespace editcmd {

namespace {
// Called only after a step succeeded. The redraw happens only when the picture's settings show
// heights.
void heightsChanged(CommandContext& c) {
  c.plan.ChangeSinceLastSave = true;
  ClearUndo(c);
  if (c.picture.settings().ShowHeights) c.picture.DrawAllTracks(false);
}
}  // namespace

bool SetHeight(CommandContext& c, int track, int point, double mm) {
  if (!setPointHeight(c.plan, track, point, mm)) return false;
  heightsChanged(c);
  return true;
}

bool LevelHeights(CommandContext& c, int fromTrack, int fromPoint, int toTrack, int toPoint) {
  // Only NoPath tells the user anything. NoSuchPoint fails without a message.
  switch (levelHeights(c.plan, fromTrack, fromPoint, toTrack, toPoint)) {
    case LevelResult::Done:
      heightsChanged(c);
      return true;
    case LevelResult::NoPath:
      c.plan.dialogs().showMessage(MessageIcon::Information, c.plan.dialogs().programTitle(), kNoPathMessage);
      return false;
    case LevelResult::NoSuchPoint:
      return false;
  }
  // Reached only for a LevelResult outside the three cases, with nothing changed.
  return false;
}

}  // namespace editcmd
