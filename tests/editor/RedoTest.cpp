// "&Wiederholen": what an undo took back comes back as it was, in the order taken back; a new
// change, or one no step recorded, leaves nothing to redo.
#include "EditorFixture.h"
#include "editor/EditMenus.h"
#include "editor/commands/UndoHistory.h"

using namespace editor_fixtures;

namespace {

// Both vectors must have the same length and match pair by pair; colour is left out, so only the
// other track data counts.
bool sameTracksButColours(const std::vector<Track>& a, const std::vector<Track>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), sameTrackButColour);
}

// Finds the edit menu line by its caption and builds its current entry for `e`; without a match it
// returns a default entry.
MenuEntry redoEntry(PlanEditor& e) {
  for (const MenuItem& item : editMenuItems())
    if (item.caption == QStringLiteral("&Wiederholen")) return menuEntry(item, e);
  return {};
}

TEST_F(EditorTest, UndoneStepsComeBackInTurnWithTheirJointsAndCaptions) {
  place(1, QPointF(200, 200));
  // These are two recorded steps, placing and appending, which the undos below take back one at a
  // time.
  editor().bauen_MouseUp(1, kLeftButton, 0);  // appended and joined to track 0
  const std::vector<Track> appended = plan().Tracks;
  ASSERT_TRUE(track(1).MPoints[0].Connect);
  // Nothing has been undone yet, so the redo line is disabled and says so.
  EXPECT_EQ(redoEntry(editor()).caption, QStringLiteral("Wiederholen: Nicht möglich"));
  EXPECT_FALSE(redoEntry(editor()).enabled);

  editor().MakeUndo();
  editor().MakeUndo();
  ASSERT_EQ(editor().Trackanzahl(), 0);
  // The next redo is the step undone last, which is the placement, the first step recorded.
  EXPECT_EQ(redoEntry(editor()).caption, QStringLiteral("Wiederholen: Gleis platzieren"));
  EXPECT_TRUE(redoEntry(editor()).enabled);
  // Redoing the placement moves it back to the undo list and leaves the append as the next redo.
  editor().MakeRedo();
  EXPECT_EQ(editor().undo.caption(), QStringLiteral("Rückgängig: Gleis platzieren"));
  EXPECT_EQ(redoEntry(editor()).caption, QStringLiteral("Wiederholen: Gleis anfügen"));
  editor().MakeRedo();
  EXPECT_TRUE(sameTracksButColours(plan().Tracks, appended));  // the joint is back on both sides
  EXPECT_EQ(editor().undo.caption(), QStringLiteral("Rückgängig: Gleis anfügen"));
  EXPECT_EQ(redoEntry(editor()).caption, QStringLiteral("Wiederholen: Nicht möglich"));
  // An empty fault text means the editor's checks found nothing; the conversion lets gtest print
  // any text it finds.
  EXPECT_EQ(editor().invariantFault().toStdString(), "");

  // Undoing a move keeps the steps before it.
  editor().SelectAll();
  drag(image(0).center(), image(0).center() + QPointF(10, 20));
  const std::vector<Track> moved = plan().Tracks;
  // Cleared so the check after the redo shows that the redo itself marks the plan as changed.
  plan().ChangeSinceLastSave = false;
  // Only the move is taken back: the placement and append before it stay, as `appended` shows.
  editor().MakeUndo();
  EXPECT_TRUE(sameTracksButColours(plan().Tracks, appended));
  EXPECT_EQ(editor().undo.caption(), QStringLiteral("Rückgängig: Gleis anfügen"));
  EXPECT_EQ(redoEntry(editor()).caption, QStringLiteral("Wiederholen: Gleise verschieben"));
  plan().ChangeSinceLastSave = false;
  editor().MakeRedo();
  EXPECT_TRUE(sameTracksButColours(plan().Tracks, moved));
  EXPECT_TRUE(plan().ChangeSinceLastSave);
  EXPECT_EQ(editor().undo.caption(), QStringLiteral("Rückgängig: Gleise verschieben"));
  EXPECT_EQ(editor().invariantFault().toStdString(), "");
}

TEST_F(EditorTest, ANewChangeOrAnUnrecordedOneLeavesNothingToRedo) {
  place(1, QPointF(200, 200));
  place(1, QPointF(400, 200));
  editor().MakeUndo();
  ASSERT_TRUE(redoEntry(editor()).enabled);
  // Any new recorded step drops what was waiting to be redone.
  place(1, QPointF(600, 200));  // a recorded change
  EXPECT_FALSE(redoEntry(editor()).enabled);
  editor().MakeRedo();  // nothing happens
  // The redo did nothing: the first placement and the third remain.
  EXPECT_EQ(editor().Trackanzahl(), 2);

  editor().MakeUndo();
  ASSERT_TRUE(redoEntry(editor()).enabled);
  editor().SelectTrack = 0;
  // A tunnel change is recorded as well, and it also clears the redo list.
  editor().setTunnel(true);  // a recorded change too
  EXPECT_FALSE(redoEntry(editor()).enabled);
  EXPECT_EQ(redoEntry(editor()).caption, QStringLiteral("Wiederholen: Nicht möglich"));

  editor().MakeUndo();
  ASSERT_TRUE(redoEntry(editor()).enabled);
  // A new plan empties both lists, not just the redo list.
  plan().Neu(700, 700, false);  // a new plan empties both lists
  EXPECT_FALSE(redoEntry(editor()).enabled);
}

TEST(EditingScript, RedoAndTheMenusRedoLine) {
  TempDir dir;
  writeLibraries(dir);
  // Each script line drives the session in turn; "menu" prints the edit menu and "state" prints
  // the undo and redo captions with the track count.
  const BatchResult r = runScriptText(QStringLiteral("library Test\nchoose 1\nclick 100 100\nclick 300 100\n"
                                                     "undo\nmenu\nredo\nstate\nmenu\nredo\n"),
                                      dir.path());
  ASSERT_EQ(r.exitCode, 0) << qPrintable(r.error);
  const QString out = QString::fromUtf8(r.out);
  // This line comes from the first "menu", while the undone placement can be redone.
  EXPECT_TRUE(out.contains(QStringLiteral("Wiederholen: Gleis platzieren an\n"))) << qPrintable(out);
  EXPECT_TRUE(out.contains(QStringLiteral("undo=Rückgängig: Gleis platzieren\nredo=Wiederholen: Gleis platzieren\n")));
  EXPECT_TRUE(out.contains(QStringLiteral("Trackanzahl=2 ")));
  // After the last redo nothing is left to redo.
  EXPECT_TRUE(out.contains(QStringLiteral("redo=Wiederholen: Nicht möglich\n")));
}

}  // namespace
