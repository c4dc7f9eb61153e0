/*
 * Runs one script line of editing commands, chosen by its first word, through the same command
 * functions the menus and keys use. The lambdas check the argument count and ranges, store the
 * first failure in the outcome's error and return before anything changes. Commands that go
 * through a dialog model first check their words as numbers, then type them as keystrokes into the
 * models kept in ScriptDialogs, so the model's own parsing yields the values. An unknown first
 * word returns an outcome with known false and nothing done; the menu queries fill output with one
 * line per entry.
 */
#include "editor/commands/ScriptCommands.h"

#include <algorithm>

#include "editor/commands/ClipboardCommands.h"
#include "editor/commands/Connecting.h"
#include "editor/commands/Deletion.h"
#include "editor/commands/EditMenus.h"
#include "editor/commands/EditorBasics.h"
#include "editor/commands/Rotation.h"
#include "editor/commands/ScriptArguments.h"
#include "editor/commands/StackingCommands.h"
#include "editor/commands/Swap.h"
#include "editor/commands/Undo.h"
#include "libraries/NumberFormat.h"
#include "libraries/UserDialogs.h"
#include "plan/Plan.h"
#include "plan/PlanBounds.h"

namespace editcmd {

namespace {

// The pivot codes a script may name: those of the dialog's list.
constexpr int kLastPivot = int(kPivotCaptions.size()) - 1;

// Splits on newlines and drops empty pieces, so a trailing newline adds no blank output line.
QStringList lines(const QString& text) { return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

}  // namespace

QStringList scriptCommandNames() {
  return {"searchconnect", "disconnect", "connecttool", "rotate", "rotatedialog", "handle", "position", "moveplan",
          "swap", "undo", "copy", "cut", "paste", "delete", "front", "back", "tunnel", "contextmenu", "menu"};
}

ScriptOutcome runScriptCommand(CommandContext& c, ScriptDialogs& dialogs, const ChosenTrack& chosen,
                               const QStringList& words) {
  ScriptOutcome r;
  // An empty line or a word not in the list leaves known false, so the runner can try its own
  // commands.
  if (words.isEmpty() || !scriptCommandNames().contains(words.front())) return r;
  r.known = true;
  const QString& cmd = words.front();
  const int args = int(words.size()) - 1;
  // Counts the words after the command name. In the chain below, a wrong count makes the branch's
  // condition false, and no later branch matches because the name differs, so r returns with the
  // error: "rotate 10 2 5" has three arguments where 1..2 are allowed.
  auto wantArgs = [&](int lo, int hi) {
    if (args < lo || args > hi) r.error = QStringLiteral("falsche Anzahl von Argumenten für ") + cmd;
    return r.error.isEmpty();
  };
  // Each argument is read through the shared checked reader; the first bad one is the error.
  auto number = [&](int k, double lo, double hi, const char* what, double& out) {
    r.error = scriptargs::readNumber(words[k], lo, hi, QString::fromLatin1(what), out);
    return r.error.isEmpty();
  };
  // Pivot codes are whole numbers 0..kLastPivot, the indices of kPivotCaptions.
  auto pivotAt = [&](int k, int& out) {
    r.error = scriptargs::readWhole(words[k], 0, kLastPivot, QStringLiteral("Drehpunkt"), out);
    return r.error.isEmpty();
  };
  auto point = [&](int k, QPointF& out) {
    double x = 0, y = 0;
    if (!number(k, -kFarthestPosition, kFarthestPosition, "X", x) ||
        !number(k + 1, -kFarthestPosition, kFarthestPosition, "Y", y))
      return false;
    out = QPointF(x, y);
    return true;
  };
  // Centimetres typed into a dialog box: as far as a track may lie.
  constexpr double kFarthestCm = kFarthestPosition / 4;

  if (cmd == "searchconnect" && wantArgs(0, 0)) {
    SearchAndConnect(c);
  } else if (cmd == "disconnect" && wantArgs(0, 0)) {
    DisconnectTracks(c);
  } else if (cmd == "connecttool" && wantArgs(0, 0)) {
    ConnectingTracks(c);
  } else if (cmd == "rotate" && wantArgs(1, 2)) {
    double angle = 0;
    // Without a second argument the last used pivot LastMP applies; this branch does not write
    // LastMP back, unlike rotatedialog.
    int pivot = c.s.options.LastMP;
    if (!number(1, -scriptargs::kLargestAngle, scriptargs::kLargestAngle, "Winkel", angle)) return r;
    if (args == 2 && !pivotAt(2, pivot)) return r;
    RotateTracks(c, float(angle), pivot, true, true, false);
  } else if (cmd == "rotatedialog" && wantArgs(2, 2)) {
    int pivot = 0;
    if (!pivotAt(2, pivot)) return r;
    // The model is created once, with the last pivot, and kept between calls, so its typed state
    // carries over like a hidden dialog's.
    if (!dialogs.rotate) dialogs.rotate.emplace(c.s.options.LastMP);
    RotateDialogModel& d = *dialogs.rotate;
    d.typeAngle(words[1]);  // keystrokes: the box's filter and length decide what stands there
    d.pivot = pivot;
    // accept yields the angle and pivot as the model parsed them, which may differ from words[1]
    // after its filter; LastMP then keeps the pivot for later plain rotates.
    const auto result = d.accept();
    RotateTracks(c, result.angle, result.pivot, true, true, false);
    c.s.options.LastMP = std::uint8_t(result.pivot);
  } else if (cmd == "handle" && wantArgs(2, 2)) {
    QPointF p;
    if (!point(1, p)) return r;
    // The drag starts at the rotate handle's line end; when no handle is shown nothing moves and
    // the error says so.
    if (!startHandleDrag(c, c.s.handle.lineEnd)) {
      r.error = QStringLiteral("kein Drehgriff sichtbar");
      return r;
    }
    dragHandle(c, p);
    finishHandleDrag(c);
  } else if (cmd == "position" && wantArgs(3, 3)) {
    // The numbers are only checked here; the boxes get the raw words below, so a bad word is
    // rejected before any dialog text changes.
    double unused = 0;
    if (!number(1, -kFarthestCm, kFarthestCm, "X", unused) || !number(2, -kFarthestCm, kFarthestCm, "Y", unused) ||
        !number(3, -scriptargs::kLargestAngle, scriptargs::kLargestAngle, "Winkel", unused))
      return r;
    // Without a chosen library track the interactive path's information message is shown and the
    // outcome carries no error.
    if (!chosen.chosen()) {
      c.plan.dialogs().showMessage(MessageIcon::Information, kProgramTitle, kNothingToLay);
      return r;
    }
    PositionDialogModel& d = dialogs.position;
    d.x.typeText(words[1]);
    d.y.typeText(words[2]);
    d.typeAngle(words[3]);
    const auto result = d.accept();
    PlaceTrack(c, chosen, result.x, result.y, result.angle);
  } else if (cmd == "moveplan" && wantArgs(2, 2)) {
    double unused = 0;
    if (!number(1, -kFarthestCm, kFarthestCm, "X", unused) || !number(2, -kFarthestCm, kFarthestCm, "Y", unused))
      return r;
    // An empty plan gets the same message as the interactive command and no error.
    if (c.plan.Trackanzahl() == 0) {
      c.plan.dialogs().showMessage(MessageIcon::Information, kProgramTitle, kNoTracksYet);
      return r;
    }
    MovePlanDialogModel& d = dialogs.movePlan;
    d.x.typeText(words[1]);
    d.y.typeText(words[2]);
    const auto result = d.accept();
    MoveGleisplan(c, result.dx, result.dy);
  } else if (cmd == "swap" && wantArgs(0, 0)) {
    swapCommand(c);
  } else if (cmd == "undo" && wantArgs(0, 0)) {
    MakeUndo(c);
  } else if (cmd == "copy" && wantArgs(0, 0)) {
    Copy(c);
  } else if (cmd == "cut" && wantArgs(0, 0)) {
    Cut(c);
  } else if (cmd == "paste" && wantArgs(0, 0)) {
    Paste(c);
  } else if (cmd == "delete" && wantArgs(0, 0)) {
    deleteCommand(c);
  } else if (cmd == "front" && wantArgs(0, 0)) {
    bringToFront(c);
  } else if (cmd == "back" && wantArgs(0, 0)) {
    sendToBack(c);
  } else if (cmd == "tunnel" && wantArgs(1, 1)) {
    // Only the exact words on and off are accepted.
    if (words[1] != "on" && words[1] != "off") {
      r.error = QStringLiteral("tunnel on|off");
      return r;
    }
    const bool on = words[1] == "on";
    // Both the menu's and the context menu's checkmarks follow, so the next menu description shows
    // the new state.
    c.s.menu.tunnelChecked = c.s.menu.contextTunnelChecked = on;
    SetTunnel(c, on);
  } else if (cmd == "contextmenu" && wantArgs(2, 2)) {
    QPointF p;
    if (!point(1, p)) return r;
    // Syncing first lists slots created since the last sync, then the hit test picks the topmost
    // visible track image under the point.
    c.s.stacking.sync(c.plan.Trackanzahl());
    const int t = c.s.stacking.trackAt(c.picture, c.plan.Trackanzahl(), p);
    if (t < 0) {
      r.error = QStringLiteral("kein Gleis an dieser Stelle");
      return r;
    }
    prepareContextMenu(c, t);
    // The context menu is prepared for the hit track as a right click would do it, then its
    // entries are printed.
    r.output = lines(describeMenu(contextMenuEntries(c.s)));
  } else if (cmd == "menu" && wantArgs(0, 0)) {
    r.output = lines(describeMenu(editMenuEntries(c.s)));
    // One extra line gives the undo caption, such as undo=Rückgängig: Tunnel ändern.
    r.output << QStringLiteral("undo=") + c.s.undo.caption();
  }
  return r;
}

}  // namespace editcmd
