// Selecting on the plan: band versus click, containment, Ctrl toggle, Shift connected selection,
// moving the selection, clearing by a click.
#include "EditorFixture.h"

using editor_fixtures::EditorTest;

namespace {

// A band whose release point lies within one unit of its anchor in either axis is a click: with
// a chosen track the click places it.
TEST_F(EditorTest, BandWithinOneUnitIsAClick) {
  // `dx` and `dy` are the offsets of the release point from the press; `band` tells whether that
  // drag must count as a band.
  struct Case {
    double dx, dy;
    bool band;
  } cases[] = {{-1, -1, false}, {0, 0, false}, {1, 1, false}, {1, 30, false}, {30, -1, false},
               {2, 2, true},    {-2, 2, true}, {30, 30, true}};
  // A chosen entry makes every click place a track, which is how the test tells clicks from bands.
  list().chooseEntry(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    const int before = editor().Trackanzahl();
    // Each start lies 60 units lower per track already placed, so a drag never begins on an
    // earlier track; for example, before = 2 gives y = 1620.
    const QPointF start(1500, 1500 + before * 60);
    drag(start, start + QPointF(c.dx, c.dy));
    EXPECT_EQ(editor().Trackanzahl(), before + (c.band ? 0 : 1));
    // Markieren() stays false after every case, whether it was a click or a band.
    EXPECT_FALSE(editor().Markieren());
  }
}

TEST_F(EditorTest, BandSelectsOnlyTracksStrictlyInside) {
  place(1, QPointF(200, 200));
  place(1, QPointF(400, 200));
  list().chooseLibrary(list().FindItem(QStringLiteral("Test")));  // nothing chosen: clicks only select
  const QRectF r = image(0);
  struct Case {
    double margin;
    bool selected;
  } cases[] = {{5, true}, {0.5, true}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.margin);
    drag(r.topLeft() - QPointF(c.margin, c.margin), r.bottomRight() + QPointF(c.margin, c.margin));
    if (c.selected) {
      // SegmentTracks holds the selected indices, and SelectTrack is set to the first of them.
      EXPECT_EQ(editor().SegmentTracks, std::vector<std::int16_t>{0});
      EXPECT_TRUE(editor().Segment);
      EXPECT_EQ(editor().SelectTrack, 0);
    } else {
      EXPECT_TRUE(editor().SegmentTracks.empty());
      EXPECT_FALSE(editor().Segment);
      EXPECT_EQ(editor().SelectTrack, PlanEditor::kNone);
    }
  }
  // A band around both selects both in index order and replaces the previous selection.
  drag(QPointF(100, 100), QPointF(600, 300));
  // Indices come in ascending order, and the earlier selection {0} is replaced rather than added
  // to.
  EXPECT_EQ(editor().SegmentTracks, (std::vector<std::int16_t>{0, 1}));
}

TEST_F(EditorTest, CtrlToggleKeepsTheOnlySelectedTrack) {
  place(1, QPointF(200, 200));
  place(1, QPointF(400, 200));
  list().chooseLibrary(0);
  const QPointF on0 = image(0).center(), on1 = image(1).center();
  click(on0, kLeftButton, kCtrlMask);
  EXPECT_EQ(editor().SegmentTracks, std::vector<std::int16_t>{0});
  // Toggling off the only selected track is refused, so it stays selected.
  click(on0, kLeftButton, kCtrlMask);  // the only entry stays
  EXPECT_EQ(editor().SegmentTracks, std::vector<std::int16_t>{0});
  click(on1, kLeftButton, kCtrlMask);
  EXPECT_EQ(editor().SegmentTracks, (std::vector<std::int16_t>{0, 1}));
  EXPECT_EQ(editor().SelectTrack, 0);  // the command enabling makes the first entry current
  click(on0, kLeftButton, kCtrlMask);
  // Ctrl toggling removes track 0 from the list and leaves track 1.
  EXPECT_EQ(editor().SegmentTracks, std::vector<std::int16_t>{1});
  // A border is still drawn for the selection that remains.
  EXPECT_TRUE(editor().picture().ActiveBorder.at(0).visible);
}

TEST_F(EditorTest, ClickOnEmptyPlanWithSelectionOnlyClearsIt) {
  place(1, QPointF(200, 200));
  editor().SelectAll();
  ASSERT_TRUE(editor().Segment);
  // With a selection, a click on empty ground only clears it and places nothing, even though an
  // entry is chosen.
  clickAway();
  EXPECT_FALSE(editor().Segment);
  EXPECT_EQ(editor().Trackanzahl(), 1);
  EXPECT_FALSE(editor().picture().ActiveBorder.at(0).visible);
  clickAway();
  // With nothing selected, the same click now places a track.
  EXPECT_EQ(editor().Trackanzahl(), 2);
}

TEST_F(EditorTest, PressReleaseOnSelectedTrackIsAMoveByZeroCuttingOutsideJoints) {
  place(1, QPointF(200, 200));
  // Track 1 is appended, joining end 1 of track 0 to end 0 of track 1.
  editor().bauen_MouseUp(1, kLeftButton, 0);
  ASSERT_TRUE(track(0).MPoints[1].Connect);
  list().chooseLibrary(0);
  const QPointF pos(track(1).PosX, track(1).PosY);
  // Only track 1 is selected, so its joint to track 0 crosses the edge of the selection.
  click(image(1).center(), kLeftButton, kCtrlMask);
  ASSERT_EQ(editor().SegmentTracks, std::vector<std::int16_t>{1});
  // A plain press and release on a selected track is a move by zero; it cuts joints to unselected
  // tracks without changing the position.
  click(image(1).center());
  EXPECT_FALSE(track(0).MPoints[1].Connect);
  EXPECT_FALSE(track(1).MPoints[0].Connect);
  EXPECT_EQ(QPointF(track(1).PosX, track(1).PosY), pos);
  EXPECT_FALSE(editor().Segment);
  EXPECT_FALSE(editor().Moving());
  EXPECT_EQ(editor().SelectTrack, PlanEditor::kNone);
  // Colour -1 is the plain colour, as the hover test's restore also shows.
  EXPECT_EQ(track(1).Color, -1);  // the grey of the move is gone
}

TEST_F(EditorTest, ShiftPressOnSelectedTrackMovesTheSelectionKeepingInnerJoints) {
  place(1, QPointF(200, 200));
  editor().bauen_MouseUp(1, kLeftButton, 0);
  // The third track is placed apart and joined to nothing, so the connected selection leaves it
  // out.
  place(1, QPointF(200, 600));
  list().chooseLibrary(0);
  click(image(0).center(), kLeftButton, kShiftMask);  // connected selection
  ASSERT_EQ(editor().SegmentTracks, (std::vector<std::int16_t>{0, 1}));
  const QPointF from = image(0).center();
  editor().mousePress(from, kLeftButton, kShiftMask);
  ASSERT_TRUE(editor().Moving());
  // The selection turns grey (210, 210, 210) as soon as the move starts.
  EXPECT_EQ(track(0).Color, rgbRef(210, 210, 210));
  editor().mouseMove(from + QPointF(50, 20), kLeftButton, kShiftMask);
  editor().mouseRelease(from + QPointF(100, 40), kLeftButton, kShiftMask);
  // The release point decides the final offset, (100, 40), and not the last move: 200 becomes 300,
  // and track 1 goes from 240 to 340.
  EXPECT_FLOAT_EQ(track(0).PosX, 200 + 100);
  EXPECT_FLOAT_EQ(track(1).PosX, 240 + 100);
  EXPECT_TRUE(track(0).MPoints[1].Connect);  // inside the selection the joint stays
  EXPECT_FLOAT_EQ(track(2).PosX, 200);       // not selected, not moved
  // The background kept for the move is dropped once the move ends.
  EXPECT_TRUE(editor().moveBackground().isNull());
}

TEST_F(EditorTest, MoveLeavesThePictureOfTheTracksAtTheirNewPlace) {
  place(1, QPointF(200, 200));
  list().chooseLibrary(0);
  editor().SelectAll();
  drag(image(0).center(), image(0).center() + QPointF(0, 300));
  const QImage pic = editor().picture().Gleisplan.toImage();
  // Tells whether any pixel in column x from y0 to y1, both included, has a grey value below 100.
  auto anyDark = [&](int x, int y0, int y1) {
    for (int y = y0; y <= y1; ++y)
      if (qGray(pic.pixel(x, y)) < 100) return true;
    return false;
  };
  // The track placed at y 200 and dragged 300 down should be drawn near y 500, with nothing left
  // near y 200.
  EXPECT_TRUE(anyDark(220, 490, 510));  // rails at the new place
  EXPECT_FALSE(anyDark(220, 190, 210));
}

TEST_F(EditorTest, SelectAllDoesNothingWhileMoving) {
  place(1, QPointF(200, 200));
  place(1, QPointF(400, 200));
  list().chooseLibrary(0);
  click(image(0).center(), kLeftButton, kCtrlMask);
  // A plain press on a selected track starts a move.
  editor().mousePress(image(0).center(), kLeftButton, 0);
  ASSERT_TRUE(editor().Moving());
  editor().SelectAll();
  // The selection stays {0} while the move lasts.
  EXPECT_EQ(editor().SegmentTracks, std::vector<std::int16_t>{0});
  editor().mouseRelease(image(0).center(), kLeftButton, 0);
  editor().SelectAll();
  EXPECT_EQ(editor().SegmentTracks, (std::vector<std::int16_t>{0, 1}));
}

TEST_F(EditorTest, CtrlHoverHighlightsAndKeyUpRestores) {
  place(1, QPointF(200, 200));
  // The Ctrl key alone turns on hover mode and selects nothing.
  editor().keyDown(Qt::Key_Control, kCtrlMask);
  EXPECT_TRUE(editor().CtrlHover());
  EXPECT_EQ(editor().SelectTrack, PlanEditor::kNone);
  editor().mouseMove(image(0).center(), 0, kCtrlMask);
  EXPECT_EQ(editor().HoverTrack, 0);
  // The track under the pointer takes the highlight colour from the picture's settings.
  EXPECT_EQ(track(0).Color, editor().picture().settings().ColHighlight);
  editor().keyUp(Qt::Key_Control, 0);
  EXPECT_FALSE(editor().CtrlHover());
  // Releasing Ctrl gives the track back its plain colour (-1) and forgets the hovered track.
  EXPECT_EQ(track(0).Color, -1);
  EXPECT_EQ(editor().HoverTrack, PlanEditor::kNone);
}

}  // namespace

namespace {

TEST_F(EditorTest, DraggingNearTheEdgeScrollsOnlyAtStandardSize) {
  place(1, QPointF(900, 300));
  list().chooseLibrary(0);
  editor().SelectAll();
  const QPointF on = image(0).center();
  editor().mousePress(on, kLeftButton, 0);
  ASSERT_TRUE(editor().Moving());
  // Near the right edge the view scrolls 10 to the right; the vertical value stays at 0.
  editor().mouseMove(QPointF(990, 600), kLeftButton, 0);  // within 5 % of the right edge (over the plan)
  EXPECT_EQ(editor().view().viewport().hValue, 10);
  EXPECT_EQ(editor().view().viewport().vValue, 0);
  editor().mouseRelease(QPointF(990, 600), kLeftButton, 0);

  editor().SelectAll();
  // Zoom(50) reports success; from here on a drag near the corner does not scroll again.
  ASSERT_TRUE(editor().picture().Zoom(50));
  editor().mousePress(image(0).center(), kLeftButton, 0);
  ASSERT_TRUE(editor().Moving());
  editor().mouseMove(QPointF(5, 5), kLeftButton, 0);
  // It stays at the 10 left by the first drag.
  EXPECT_EQ(editor().view().viewport().hValue, 10);
  editor().mouseRelease(QPointF(5, 5), kLeftButton, 0);
}

TEST_F(EditorTest, WithoutLivePictureTheOutlineFollowsThePointer) {
  EditorSettings s = editor().settings();
  s.DrawByMove = false;
  editor().setSettings(s);
  place(1, QPointF(300, 300));
  list().chooseLibrary(0);
  editor().SelectAll();
  const QPointF on = image(0).center();
  // The outline is the track's image grown by 10 units on every side.
  const QRectF u = image(0).adjusted(-10, -10, 10, 10);
  editor().mousePress(on, kLeftButton, 0);
  EXPECT_EQ(editor().dragOutline(), u);
  editor().mouseMove(on + QPointF(7, 9), kLeftButton, 0);
  // The outline moves by exactly the pointer's offset of (7, 9).
  EXPECT_EQ(editor().dragOutline(), u.translated(7, 9));
  // No live picture is kept while only the outline is drawn.
  EXPECT_TRUE(editor().movePictureRect().isEmpty());
  editor().mouseRelease(on + QPointF(7, 9), kLeftButton, 0);
  // After release the outline is reset to a null rectangle.
  EXPECT_TRUE(editor().dragOutline().isNull());
}

TEST_F(EditorTest, ZoomKeysAreRefusedWhileMoving) {
  place(1, QPointF(300, 300));
  list().chooseLibrary(0);
  editor().SelectAll();
  editor().mousePress(image(0).center(), kLeftButton, 0);
  editor().keyDown(Qt::Key_Minus, 0, true);
  // The refusal reaches the script output as a MESSAGE line.
  EXPECT_TRUE(session->out().contains("MESSAGE Ferolin: Diese Aktion ist während des Verschiebens von Gleisen nicht möglich!"));
  // The zoom has not changed from 1.
  EXPECT_EQ(editor().picture().ZoomX, 1);
}

}  // namespace
