/*
 * Builds the table of editing script commands that the headless runner looks up by name. Each
 * entry holds a name, a usage text and a handler that takes the session and the argument words and
 * returns an error text, empty on success. Handlers check the word count first, then parse each
 * word with the scriptargs readers, and only then change the editor. Dialog commands type the
 * words as keystrokes into the dialog models and then accept, so the dialog decides the final
 * value. The flex commands do their work inside the editor's runCommand, and the menu commands
 * print the described menus through the session.
 */
#include "editor/EditScriptCommands.h"

#include <algorithm>

#include "editor/EditMenus.h"
#include "editor/PlanEditor.h"
#include "editor/ScriptRunner.h"
#include "editor/commands/FlexCommands.h"
#include "editor/commands/Rotation.h"
#include "editor/commands/ScriptArguments.h"
#include "plan/Plan.h"
#include "plan/PlanBounds.h"

namespace {

using A = const QStringList&;
using S = ScriptSession&;

using scriptargs::readNumber;
using scriptargs::readWhole;

// The handler's name is appended to the fixed text, so the error says which command got the wrong
// number of words.
QString wrongCount(const QString& name) { return QStringLiteral("falsche Anzahl von Argumenten für ") + name; }

// The pivot codes a script may name: those of the rotate dialog's list.
constexpr int kLastPivot = int(editcmd::kPivotCaptions.size()) - 1;
// Centimetres typed into a dialog box: as far as a track may lie.
constexpr double kFarthestCm = kFarthestPosition / 4;

// Centimetre words typed into a dialog, checked as numbers first.
QString checkCentimetres(A a, int from, int count) {
  // The word at from + k is reported under names[k], so the first word is checked as X and the
  // second as Y.
  const char* names[] = {"X", "Y"};
  // The parsed value is thrown away: only the range check against plus or minus kFarthestCm
  // matters, because the raw words are typed into the dialog later.
  double unused = 0;
  for (int k = 0; k < count; ++k)
    if (QString err = readNumber(a[from + k], -kFarthestCm, kFarthestCm, QString::fromLatin1(names[k]), unused);
        !err.isEmpty())
      return err;
  return {};
}

void printMenu(S s, const std::vector<MenuEntry>& entries) {
  // describeMenu gives one entry per line; splitting with SkipEmptyParts prints each entry as its
  // own session line and drops any empty piece, such as one after a final newline.
  for (const QString& line : describeMenu(entries).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) s.print(line);
}

// A command without arguments that runs one editor command.
ScriptCommand simple(const char* name, void (PlanEditor::*command)()) {
  // The name serves as both name and usage text, because the command takes no words.
  const QString n = QString::fromLatin1(name);
  // The lambda captures the name and the member pointer by value, so the table entry stays usable
  // after this call returns.
  return {n, n, [n, command](S s, A a) -> QString {
            // Any argument word is an error, and the editor command then does not run.
            if (!a.isEmpty()) return wrongCount(n);
            (s.editor().*command)();
            return {};
          }};
}

// A track of the plan and one of its point numbers, from words[from] and words[from + 1].
QString readTrackPoint(S s, A a, int from, int& track, int& point) {
  // max keeps the range valid for an empty plan: with 0 tracks, last is 0, the word "0" passes
  // readWhole, and the next check turns it into "kein Gleis 0".
  const int last = std::max(0, s.plan().Trackanzahl() - 1);
  if (QString err = readWhole(a[from], 0, last, QStringLiteral("Gleis"), track); !err.isEmpty()) return err;
  if (track >= s.plan().Trackanzahl()) return QStringLiteral("kein Gleis ") + a[from];
  // The point number only has to be below kMaxPoints; whether the track really has that point is
  // not checked here.
  return readWhole(a[from + 1], 0, Track::kMaxPoints - 1, QStringLiteral("Anschlusspunkt"), point);
}

// The flex template the track list has chosen, or that of the flex pieces named.
editcmd::ChosenTrack chosenTrack(S s) {
  // Pairs the track list's library index with the editor's 1-based ChosenTrack list position.
  return editcmd::ChosenTrack{s.editor().trackList().BiblioIndex, s.editor().ChosenTrack};
}

// The minimum flex radius in plan units: the default in centimetres times 4, the same factor by
// which kFarthestCm divides kFarthestPosition.
constexpr double kFlexMinRadius = kDefaultFlexMinRadiusCm * 4;

}  // namespace

std::vector<ScriptCommand> editingScriptCommands() {
  return {
      simple("searchconnect", &PlanEditor::searchConnections),
      simple("disconnect", &PlanEditor::disconnectTracks),
      simple("connecttool", &PlanEditor::startConnectTool),
      {QStringLiteral("rotate"), QStringLiteral("rotate ANGLE [PIVOT]"),
       [](S s, A a) -> QString {
         // rotate takes the angle alone, or the angle and a pivot.
         if (a.size() < 1 || a.size() > 2) return wrongCount(QStringLiteral("rotate"));
         PlanEditor& e = s.editor();
         double angle = 0;
         // Without a second word, the pivot is the one last confirmed in the rotate dialog.
         int pivot = e.editorSettings.LastMP;
         QString err = readNumber(a[0], -scriptargs::kLargestAngle, scriptargs::kLargestAngle, QStringLiteral("Winkel"), angle);
         // The pivot is parsed only if the angle parsed, so the first bad word is the one
         // reported.
         if (err.isEmpty() && a.size() == 2) err = readWhole(a[1], 0, kLastPivot, QStringLiteral("Drehpunkt"), pivot);
         if (!err.isEmpty()) return err;
         e.rotateAbout(float(angle), pivot);
         return {};
       }},
      {QStringLiteral("rotatedialog"), QStringLiteral("rotatedialog TEXT PIVOT"),
       [](S s, A a) -> QString {
         // Unlike rotate, the angle word is not parsed here; only the pivot is range-checked, and
         // exactly two words are needed.
         if (a.size() != 2) return wrongCount(QStringLiteral("rotatedialog"));
         int pivot = 0;
         if (QString err = readWhole(a[1], 0, kLastPivot, QStringLiteral("Drehpunkt"), pivot); !err.isEmpty()) return err;
         RotateDialogModel& d = s.editor().rotateDialogModel();
         d.typeAngle(a[0]);  // keystrokes: the box's filter and length decide what stands there
         d.pivot = pivot;
         s.editor().acceptRotateDialog();
         return {};
       }},
      {QStringLiteral("handle"), QStringLiteral("handle X Y"),
       [](S s, A a) -> QString {
         if (a.size() != 2) return wrongCount(QStringLiteral("handle"));
         QPointF p;
         if (QString err = scriptargs::readPoint(a, 0, p); !err.isEmpty()) return err;
         // dragHandleTo reports false when no rotate handle is shown, and that becomes the
         // command's error.
         if (!s.editor().dragHandleTo(p)) return QStringLiteral("kein Drehgriff sichtbar");
         return {};
       }},
      {QStringLiteral("position"), QStringLiteral("position X Y ANGLE"),
       [](S s, A a) -> QString {
         // The exact position dialog, typed into; it places through the editor's PlaceTrack.
         if (a.size() != 3) return QStringLiteral("position X Y ANGLE");
         // Checked as numbers first; then typed as keystrokes into the dialog's boxes.
         QString err = checkCentimetres(a, 0, 2);
         // As in checkCentimetres, the angle is parsed only to check its range.
         double unused = 0;
         if (err.isEmpty())
           err = readNumber(a[2], -scriptargs::kLargestAngle, scriptargs::kLargestAngle, QStringLiteral("Winkel"), unused);
         if (!err.isEmpty()) return err;
         PlanEditor& e = s.editor();
         // When the editor cannot position, the command ends with no error and types nothing.
         if (!e.canPosition()) return {};
         PositionDialogModel& d = e.dialogValues.position;
         d.x.typeText(a[0]);
         d.y.typeText(a[1]);
         d.typeAngle(a[2]);
         e.acceptPositionDialog();
         return {};
       }},
      {QStringLiteral("moveplan"), QStringLiteral("moveplan DX DY"),
       [](S s, A a) -> QString {
         if (a.size() != 2) return wrongCount(QStringLiteral("moveplan"));
         if (QString err = checkCentimetres(a, 0, 2); !err.isEmpty()) return err;
         PlanEditor& e = s.editor();
         // Like position: when the plan cannot be moved, it returns with no error and leaves the
         // dialog untouched.
         if (!e.canMovePlan()) return {};
         MovePlanDialogModel& d = e.dialogValues.movePlan;
         d.x.typeText(a[0]);
         d.y.typeText(a[1]);
         e.acceptMovePlanDialog();
         return {};
       }},
      simple("swap", &PlanEditor::swapAtGIndex),
      simple("undo", &PlanEditor::MakeUndo),
      simple("redo", &PlanEditor::MakeRedo),
      simple("copy", &PlanEditor::copySelection),
      simple("cut", &PlanEditor::cutSelection),
      simple("paste", &PlanEditor::paste),
      simple("delete", &PlanEditor::deleteSelection),
      simple("front", &PlanEditor::bringToFront),
      simple("back", &PlanEditor::sendToBack),
      {QStringLiteral("tunnel"), QStringLiteral("tunnel on|off"),
       [](S s, A a) -> QString {
         // As the menu entry: both "&Im Tunnel" entries follow.
         if (a.size() != 1 || (a[0] != QLatin1String("on") && a[0] != QLatin1String("off")))
           return QStringLiteral("tunnel on|off");
         // Any word other than "on" or "off" has already been rejected, so a comparison with "on"
         // is enough.
         s.editor().setTunnel(a[0] == QLatin1String("on"));
         return {};
       }},
      {QStringLiteral("flex"), QStringLiteral("flex TRACK POINT X Y"),
       [](S s, A a) -> QString {
         if (a.size() != 4) return wrongCount(QStringLiteral("flex"));
         int track = 0, point = 0;
         QPointF to;
         if (QString err = readTrackPoint(s, a, 0, track, point); !err.isEmpty()) return err;
         if (QString err = scriptargs::readPoint(a, 2, to); !err.isEmpty()) return err;
         // When flexTemplateFor finds no template for the chosen track and this track, nothing is
         // laid and the command still returns no error.
         s.editor().runCommand([&](CommandContext& c) {
           if (const auto tmpl = editcmd::flexTemplateFor(c, chosenTrack(s), {track}))
             editcmd::layFlex(c, *tmpl, track, point, to, kFlexMinRadius);
         });
         return {};
       }},
      {QStringLiteral("flexjoin"), QStringLiteral("flexjoin T1 P1 T2 P2"),
       [](S s, A a) -> QString {
         if (a.size() != 4) return wrongCount(QStringLiteral("flexjoin"));
         int t1 = 0, p1 = 0, t2 = 0, p2 = 0;
         if (QString err = readTrackPoint(s, a, 0, t1, p1); !err.isEmpty()) return err;
         if (QString err = readTrackPoint(s, a, 2, t2, p2); !err.isEmpty()) return err;
         s.editor().runCommand([&](CommandContext& c) {
           // Both tracks are passed, so the template is looked up for the pair being joined.
           if (const auto tmpl = editcmd::flexTemplateFor(c, chosenTrack(s), {t1, t2}))
             editcmd::joinWithFlex(c, *tmpl, t1, p1, t2, p2, kFlexMinRadius);
         });
         return {};
       }},
      {QStringLiteral("flexlength"), QStringLiteral("flexlength TRACK CM"),
       [](S s, A a) -> QString {
         if (a.size() != 2) return wrongCount(QStringLiteral("flexlength"));
         int track = 0;
         double cm = 0;
         // The same track check as readTrackPoint, but without a point word.
         const int last = std::max(0, s.plan().Trackanzahl() - 1);
         if (QString err = readWhole(a[0], 0, last, QStringLiteral("Gleis"), track); !err.isEmpty()) return err;
         if (track >= s.plan().Trackanzahl()) return QStringLiteral("kein Gleis ") + a[0];
         // The length must lie between 0 and kLongestFlexCm centimetres.
         if (QString err = readNumber(a[1], 0, editcmd::kLongestFlexCm, QStringLiteral("Länge"), cm); !err.isEmpty())
           return err;
         s.editor().runCommand([&](CommandContext& c) { editcmd::changeFlexLength(c, track, cm); });
         return {};
       }},
      {QStringLiteral("contextmenu"), QStringLiteral("contextmenu X Y"),
       [](S s, A a) -> QString {
         if (a.size() != 2) return QStringLiteral("contextmenu X Y");
         QPointF p;
         if (QString err = scriptargs::readPoint(a, 0, p); !err.isEmpty()) return err;
         PlanEditor& e = s.editor();
         // The menu opens only over a track image; a click anywhere else is an error and sends no
         // events.
         if (e.hitTest(p).kind != HitTarget::TrackImage) return QStringLiteral("kein Gleis an dieser Stelle");
         // Replays the move, right-button press and release that the window would send for a right
         // click at p.
         e.mouseMove(p, 0, 0);
         e.mousePress(p, kRightButton, 0);
         e.mouseRelease(p, kRightButton, 0);
         // Marks the session's context menu as open.
         s.contextMenuOpen = true;
         // The session's contextMenuActions go in, so the entries the later rooms supply follow
         // what the session has set.
         printMenu(s, contextMenuEntries(e, s.contextMenuActions));
         return {};
       }},
      {QStringLiteral("menu"), QStringLiteral("menu"),
       [](S s, A a) -> QString {
         if (!a.isEmpty()) return QStringLiteral("menu");
         printMenu(s, editMenuEntries(s.editor()));
         // After the menu lines, the undo and redo captions follow as "undo=" and "redo=" lines.
         s.print(QStringLiteral("undo=") + s.editor().undo.caption());
         s.print(QStringLiteral("redo=") + s.editor().undo.redoCaption());
         return {};
       }},
  };
}
