// The editing commands through the editor and its script commands: the mouse, keys and menus
// reach the same commands as the script lines.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "EditorFixture.h"
#include "base/UserDialogs.h"
#include "editor/ScriptRunner.h"
#include "editor/commands/StackingCommands.h"

using namespace editor_fixtures;

namespace {

// Runs `text` with the temp folder's libraries and expects exit code 0, printing the runner's
// error when it is not. It returns everything the script printed. When `exitCode` is given, it
// receives the code even on failure, so a caller can check it as well.
QString runScript(const TempDir& dir, const QString& text, int* exitCode = nullptr) {
  const BatchResult r = runScriptText(text, dir.path());
  if (exitCode) *exitCode = r.exitCode;
  EXPECT_EQ(r.exitCode, 0) << qPrintable(r.error);
  return QString::fromUtf8(r.out);
}

// Three places, then four undos: the fourth finds nothing left to undo, yet the script still exits
// with 0. "state" reports no tracks, and "menu" lists the undo entry with its empty caption and
// switched off.
TEST(EditingScript, ThreeUndosThenNothingIsLeftToUndo) {
  TempDir dir;
  writeLibraries(dir);
  const QString out = runScript(dir, QStringLiteral("library Test\nchoose 1\nclick 100 100\nclick 300 100\n"
                                                    "click 500 100\nundo\nundo\nundo\nundo\nstate\nmenu\n"));
  // The space after the 0 ends the number, so only a count of exactly zero matches.
  EXPECT_TRUE(out.contains(QStringLiteral("Trackanzahl=0 "))) << qPrintable(out);
  EXPECT_TRUE(out.contains(QStringLiteral("undo=Rückgängig: Nicht möglich")));
  EXPECT_TRUE(out.contains(QStringLiteral("Rückgängig: Nicht möglich aus\n")));
}

// The first position has no chosen track and the first moveplan has no laid track. Each prints a
// MESSAGE line instead of stopping the script. After "choose 2" both commands go through.
TEST(EditingScript, TypedDialogsAndErrors) {
  TempDir dir;
  writeLibraries(dir);
  const QString out = runScript(dir, QStringLiteral("library Test\nposition 1 1 0\nmoveplan 1 1\nchoose 2\n"
                                                    "position 25 12.5 30\nmoveplan -10 0\ndump\n"));
  EXPECT_TRUE(out.contains(QStringLiteral("MESSAGE Ferolin: Es ist kein Gleis zum Verlegen gewählt!")));
  EXPECT_TRUE(out.contains(QStringLiteral("MESSAGE Ferolin: Es sind noch keine Gleise verlegt!")));
  int code = 0;
  // Only the failure of the first line matters here, so no library folder is given.
  const BatchResult bad = runScriptText(QStringLiteral("rotate x\n"), QString());
  code = bad.exitCode;
  // A bad argument stops the run with exit code 1 and an error that names the script line.
  EXPECT_EQ(code, 1);
  EXPECT_TRUE(bad.error.startsWith(QStringLiteral("Zeile 1")));
}

// A script's pointer for a paste is the last click, press, move or release; before any, the
// middle of the view (1000 x 700 pixels at the origin).
TEST(EditingScript, PasteGoesToThePointerOrTheMiddleOfTheView) {
  TempDir dir;
  writeLibraries(dir);
  const QString out = runScript(
      dir, QStringLiteral("library Test\nchoose 1\nposition 10 10 0\ncopy\npaste\nmove 800 600\npaste\ndump\n"));
  // The dump is the last printed line. Because the output ends in a newline its last section is
  // empty, so the sections from -2 on are the JSON line alone.
  const QJsonArray tracks = QJsonDocument::fromJson(out.section(QLatin1Char('\n'), -2).toUtf8())[QStringLiteral("Tracks")].toArray();
  // The placed straight and its two pastes.
  ASSERT_EQ(tracks.size(), 3) << qPrintable(out);
  // The straight's box is 40 x 10.6 units from (PosX, PosY - 1): its centre is 20 right of and
  // 4.3 below its origin.
  const QPointF expected[] = {{500, 350}, {800, 600}};
  // Index 0 is the original. The first paste comes before any pointer event (position is none), so
  // it lands in the middle of the view. The second lands where "move" left the pointer.
  for (int i = 0; i < 2; ++i) {
    const QJsonObject t = tracks[i + 1].toObject();
    // For example, a copy whose PosX is 480 has its box centre at 500, the middle of the
    // 1000-pixel-wide view.
    EXPECT_NEAR(t[QStringLiteral("PosX")].toDouble() + 20, expected[i].x(), 1) << i;
    EXPECT_NEAR(t[QStringLiteral("PosY")].toDouble() + 4.3, expected[i].y(), 1) << i;
  }
}

using EditingEditorTest = EditorTest;

TEST_F(EditingEditorTest, ConnectToolPicksByClicks) {
  const int fixed = place(1, QPointF(100, 100));
  const int moved = place(1, QPointF(300, 300));
  // Hides the append arrows so that the clicks reach the tracks and their ends.
  editor().BauenVisibleFalse();
  // (320, 300) lies on the second straight; Ctrl selects it alone.
  click(QPointF(320, 300), kLeftButton, kCtrlMask);
  ASSERT_EQ(editor().SegmentTracks, std::vector<std::int16_t>{std::int16_t(moved)});
  editor().startConnectTool();
  ASSERT_TRUE(editor().ConnectTracks());
  // One unit inside point 0 of the selected track: the first pick makes it the track that moves,
  // and the tool stays on.
  click(QPointF(track(moved).absX(0) + 1, track(moved).absY(0)));
  EXPECT_EQ(editor().tool.MoveTrack, moved) << editor().statusText.toStdString();
  EXPECT_TRUE(editor().ConnectTracks());
  // Near the other track's point 1: the second pick joins the two and ends the tool.
  click(QPointF(track(fixed).absX(1) - 2, track(fixed).absY(1)));
  EXPECT_FALSE(editor().ConnectTracks());
  EXPECT_TRUE(track(moved).MPoints[0].Connect);
  EXPECT_EQ(track(moved).MPoints[0].GLIndex, fixed);
}

// The pointer over a free end tells whether a click there would be taken: the selection's ends
// before the first pick, the other tracks' ends after it.
TEST_F(EditingEditorTest, ConnectToolPointerOffersWhatAClickTakes) {
  const int fixed = place(1, QPointF(100, 100));
  const int moved = place(1, QPointF(300, 300));
  editor().BauenVisibleFalse();
  click(QPointF(320, 300), kLeftButton, kCtrlMask);
  editor().startConnectTool();
  ASSERT_TRUE(editor().ConnectTracks());
  const QPointF movedEnd(track(moved).absX(0) + 1, track(moved).absY(0));
  const QPointF fixedEnd(track(fixed).absX(1) - 2, track(fixed).absY(1));
  // The pointer is asked only after a move, as the window asks for it.
  const auto hover = [&](QPointF p) {
    editor().mouseMove(p, 0, 0);
    return editor().pointerAt(p);
  };
  // Before the first pick, only the selection's own ends are offered.
  EXPECT_EQ(hover(fixedEnd), PlanPointer::NoEntry);
  EXPECT_EQ(hover(movedEnd), PlanPointer::Plus);

  click(movedEnd);  // the first pick
  ASSERT_EQ(editor().tool.MoveTrack, moved);
  // After the pick, the picked end is refused and the other tracks' ends are offered.
  EXPECT_EQ(hover(movedEnd), PlanPointer::NoEntry);
  EXPECT_EQ(hover(fixedEnd), PlanPointer::Plus);
  click(fixedEnd);
  EXPECT_FALSE(editor().ConnectTracks());
  EXPECT_EQ(track(moved).MPoints[0].GLIndex, fixed);
}

TEST_F(EditingEditorTest, BackgroundChangesWhichTrackAClickReaches) {
  const int lower = place(1, QPointF(100, 100));
  const int upper = place(1, QPointF(120, 100));
  // The two straights overlap here; the one placed later lies on top.
  const QPointF overlap(130, 100);
  editor().BauenVisibleFalse();
  ASSERT_EQ(editor().hitTest(overlap), (HitTarget{HitTarget::TrackImage, upper}));
  editor().SelectTrack = std::int16_t(upper);
  editor().sendToBack();
  EXPECT_EQ(editor().hitTest(overlap), (HitTarget{HitTarget::TrackImage, lower}));
}

TEST_F(EditingEditorTest, RightClickOnTheEmptyPlanSwapsTheAppendedCurve) {
  const int a = place(1, QPointF(100, 300));
  // chooseEntry counts from 0, so entry 1 is the curve. Appending at arrow 1 hangs it on a's point
  // 1 by its own point 0.
  list().chooseEntry(1);  // the curve
  editor().bauen_MouseUp(1, kLeftButton, 0);
  const int curve = plan().Trackanzahl() - 1;
  ASSERT_TRUE(track(curve).MPoints[0].Connect);
  // (2000, 2000) is empty plan. The right click swaps the last appended curve, so it hangs on a by
  // its point 1 at the same place.
  click(QPointF(2000, 2000), kRightButton);
  const int swapped = plan().Trackanzahl() - 1;
  EXPECT_TRUE(track(swapped).MPoints[1].Connect);
  EXPECT_EQ(track(swapped).MPoints[1].GLIndex, a);
  EXPECT_NEAR(track(swapped).absX(1), track(a).absX(1), 0.01);
}

}  // namespace

namespace {

TEST(EditingScript, KeysOpenTheDialogsAndTheContextMenuListsItsStates) {
  TempDir dir;
  writeLibraries(dir);
  const QString out =
      runScript(dir, QStringLiteral("library Test\nchoose 1\nclick 100 100\nkey D\nkey P\ncontextmenu 120 101\n"
                                    "tunnel on\nmenu\n"));
  EXPECT_TRUE(out.contains(QStringLiteral("DIALOG Gleis(e) drehen\n"))) << qPrintable(out);
  EXPECT_TRUE(out.contains(QStringLiteral("DIALOG Gleis exakt positionieren\n")));
  EXPECT_TRUE(out.contains(QStringLiteral("CONTEXTMENU 120 101\n")));
  EXPECT_TRUE(out.contains(QStringLiteral("&Kopieren an\n")));
  EXPECT_TRUE(out.contains(QStringLiteral("&Im Tunnel an [x]\n")));
  EXPECT_TRUE(out.contains(QStringLiteral("undo=Rückgängig: Tunnel ändern\n")));
}

}  // namespace

namespace {

TEST(EditingScript, BadArgumentsStopTheScript) {
  TempDir dir;
  writeLibraries(dir);
  for (const char* line : {"rotate", "rotate abc", "tunnel maybe", "contextmenu 5 5", "undo 1", "handle 1 2",
                           "rotatedialog 10 x"}) {
    const BatchResult r = runScriptText(QStringLiteral("library Test\n") + QString::fromUtf8(line), dir.path());
    EXPECT_EQ(r.exitCode, 1) << line;
    EXPECT_TRUE(r.error.startsWith(QStringLiteral("Zeile 2: "))) << line << " " << qPrintable(r.error);
  }
  // A plain undo with nothing to undo is no error, unlike "undo 1".
  EXPECT_EQ(runScriptText(QStringLiteral("undo\n"), dir.path()).exitCode, 0);
}

TEST_F(EditingEditorTest, PositionRotateDialogAndMovePlanTypeThroughTheirDialogs) {
  list().chooseEntry(1);
  PlanEditor& e = editor();
  // Typed 25 and 12.5 become 100 and 50 in plan units, four per typed unit. The typed texts stay
  // in the dialog for the next time.
  e.dialogValues.position.x.typeText(QStringLiteral("25"));
  e.dialogValues.position.y.typeText(QStringLiteral("12.5"));
  e.dialogValues.position.typeAngle(QStringLiteral("30"));
  e.acceptPositionDialog();
  ASSERT_EQ(plan().Trackanzahl(), 1);
  EXPECT_NEAR(track(0).absX(0), 100, 1e-3);
  EXPECT_NEAR(track(0).absY(0), 50, 1e-3);
  EXPECT_EQ(e.dialogValues.position.x.text(), QStringLiteral("25"));
  RotateDialogModel& r = e.rotateDialogModel();
  // The angle field keeps only what it accepts, so the rotation adds 15° to the 30° already set.
  r.typeAngle(QStringLiteral("-1x5"));  // the filter leaves "15"
  r.pivot = 5;
  e.acceptRotateDialog();
  EXPECT_EQ(track(0).Winkel, 45);
  // The pivot chosen in the dialog is kept in the settings.
  EXPECT_EQ(e.editorSettings.LastMP, 5);
  EXPECT_EQ(e.rotateDialogModel().angle.text(), QStringLiteral("15"));
  const float x = track(0).PosX;
  e.dialogValues.movePlan.x.typeText(QStringLiteral("-10"));
  e.dialogValues.movePlan.y.typeText(QStringLiteral("2,5"));
  e.acceptMovePlanDialog();
  // Typed -10 moves the plan by 40 plan units, the same factor of four as the position dialog.
  EXPECT_FLOAT_EQ(track(0).PosX, x - 40);
}

}  // namespace

namespace {

TEST_F(EditingEditorTest, TextInputsArePrintedAndCancelled) {
  // The session cancels every text input. The printed record writes the newline in the prompt as
  // \n, so the record stays on one line.
  EXPECT_EQ(plan().dialogs().askText(QStringLiteral("Titel"), QStringLiteral("Name:\nbitte"), QStringLiteral("x")),
            std::nullopt);
  EXPECT_TRUE(session->out().endsWith("INPUT Titel: Name:\\nbitte -> cancel\n")) << session->out().toStdString();
}

}  // namespace
