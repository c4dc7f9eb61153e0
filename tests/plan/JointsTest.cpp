// Automatic joining, deletion with renumbering, connected groups and the plan's capacity.
#include <gtest/gtest.h>

#include <random>

#include "LiteralReference.h"
#include "PlanFixture.h"

using namespace planfixtures;

namespace {
// Two straights with explicit offsets: A's point 1 at (140, 100), B's point 0 at (140 + dx, 100 + dy).
void twoEnds(MemoryPlan& p, float dx, float dy, float winkelA, float winkelB) {
  // Clearing the plan first lets every case reuse one plan, so the pair under test is always
  // tracks 0 and 1.
  p.plan.RemoveAllTracks();
  for (int n = 0; n < 2; ++n) p.plan.AddTrack(0, Straight);
  Track& a = p.plan.Tracks[0];
  a.PosX = 100;
  a.PosY = 100;
  a.Winkel = winkelA;
  a.MPoints[0].X = 0;
  // The offsets are written directly and not derived from Winkel, so a case's angles change only
  // the direction test and never where the points lie. A's point 1 is at (140, 100), and B's point
  // 0 is placed relative to it.
  a.MPoints[1].X = 40;
  a.MPoints[0].Y = a.MPoints[1].Y = 0;
  Track& b = p.plan.Tracks[1];
  b.PosX = 140 + dx;
  b.PosY = 100 + dy;
  b.Winkel = winkelB;
  b.MPoints[0].X = 0;
  b.MPoints[1].X = 40;
  b.MPoints[0].Y = b.MPoints[1].Y = 0;
}
}  // namespace

// The nearness test is strict on both sides: an offset of 3.99 joins and 4 does not. Directions
// join when their difference lies within 3 of 0 or of 180. So 0 against 2.9 or 182.9 joins, 0
// against 3 or 183 does not, and 1 against 359 differs by 358 and stays apart.
TEST(SearchConnectedTracksTest, ToleranceBordersAndDirections) {
  struct Case {
    float dx, dy, winkelA, winkelB;
    bool joined;
  } cases[] = {
      {2, 0, 0, 180.5f, true},   {4, 0, 0, 180.5f, false},   {-3.99f, 0, 0, 0, true}, {-4, 0, 0, 0, false},
      {0, 3.99f, 0, 0, true},    {0, -4, 0, 0, false},       {0, 0, 1, 359, false},   {0, 0, 0, 2.9f, true},
      {0, 0, 0, 3, false},       {0, 0, 0, 182.9f, true},    {0, 0, 0, 183, false},   {0, 0, 90, 270, true},
      {0, 0, 0, -179, true},  // raised to 1
  };
  MemoryPlan p;  // tolerance 10 mm: h = 4 plan units
  for (const Case& c : cases) {
    twoEnds(p, c.dx, c.dy, c.winkelA, c.winkelB);
    // The search starts from B, so on a join B's point 0 must name A's point 1. Symmetry is
    // checked for every case, including those that stay apart.
    p.plan.SearchConnectedTracks(1);
    const MPoint& b0 = p.plan.Tracks[1].MPoints[0];
    EXPECT_EQ(b0.Connect, c.joined) << c.dx << "," << c.dy << " " << c.winkelA << "/" << c.winkelB;
    if (c.joined) {
      EXPECT_EQ(b0.GLPunkt, 1);
    }
    EXPECT_TRUE(jointsSymmetric(p.plan));
  }
}

TEST(SearchConnectedTracksTest, ATrackWithBothEndsInOneSquareJoinsThePointOnce) {
  MemoryPlan p;
  const int a = p.place(Straight, 100, 100, 0);
  const int s = p.place(Short, 140, 100, 0);  // ends at x 140 and 141, both within 4 of A's end
  // The search runs from each side in turn. All Connect flags are cleared before each run, so both
  // directions start from the same plan.
  for (int search : {s, a}) {
    for (Track& t : p.plan.Tracks)
      for (MPoint& m : t.MPoints) m.Connect = false;
    p.plan.SearchConnectedTracks(search);
    EXPECT_TRUE(jointsSymmetric(p.plan)) << "searching from " << search;
    const int joinedEnds = int(p.plan.Tracks[s].MPoints[0].Connect) + int(p.plan.Tracks[s].MPoints[1].Connect);
    EXPECT_EQ(joinedEnds, 1);
    EXPECT_EQ(p.plan.Tracks[a].MPoints[1].GLIndex, s);
  }
  EXPECT_EQ(p.plan.Tracks[s].MPoints[0].Connect, true);  // the first point in order wins
}

TEST(JointsTest, StaySymmetricThroughAnEditingSequence) {
  MemoryPlan p;
  std::mt19937 rng(7);
  const int first = p.place(Turnout, 400, 400, 0);
  std::vector<int> alive{first};
  for (int step = 0; step < 200; ++step) {
    // Values 0 to 5 append a track, 6 and 7 delete one, and 8 and 9 turn one. The seed fixes the
    // sequence, so a failing step can be reproduced.
    const int op = int(rng() % 10);
    if (op < 6 && !alive.empty()) {  // append at a free point, then join whatever else meets
      const int target = int(rng() % p.plan.Tracks.size());
      const Track& t = p.plan.Tracks[target];
      // The point is any of the target's points, 0 to AnzahlMpoints inclusive, joined or not.
      const int point = int(rng() % (t.AnzahlMpoints + 1));
      const int def = 1 + int(rng() % 6);
      const int n = p.plan.AddTrack(0, def);
      // When ConnectToTrack does not place the new track, it goes to a random spot.
      // UpdatePointOffsets then refreshes its points before the search.
      if (!p.plan.ConnectToTrack(n, target, int(rng() % 3), point, rng() % 2, rng() % 4 == 0)) {
        p.plan.Tracks[n].PosX = float(rng() % 800);
        p.plan.Tracks[n].PosY = float(rng() % 800);
        p.plan.UpdatePointOffsets(n);
      }
      p.plan.SearchConnectedTracks(n);
    } else if (op < 8 && p.plan.Trackanzahl() > 1) {
      p.plan.RemoveTrack(int(rng() % p.plan.Tracks.size()));
    } else if (p.plan.Trackanzahl() > 0) {  // turn a track in place and join again
      const int n = int(rng() % p.plan.Tracks.size());
      // Every point that refers to track n is freed first, then n's own points, so turning n
      // leaves no joint pointing at its old position.
      for (int i = 0; i < p.plan.Trackanzahl(); ++i) {
        Track& other = p.plan.Tracks[i];
        for (int k = 0; k <= other.AnzahlMpoints; ++k)
          if (other.MPoints[k].Connect && other.MPoints[k].GLIndex == n) other.MPoints[k].Connect = false;
      }
      p.plan.Tracks[n].DisconnectTrack(n);
      for (MPoint& m : p.plan.Tracks[n].MPoints) m.Connect = false;
      p.plan.Tracks[n].Winkel += 45;
      // The angle is normalised against the track's definition, and the offsets are recomputed
      // before joining again.
      p.plan.Tracks[n].CheckWinkel(*p.plan.definitionOf(p.plan.Tracks[n]));
      p.plan.UpdatePointOffsets(n);
      p.plan.SearchConnectedTracks(n);
    }
    // ASSERT stops at the first broken step and names the step and the operation.
    ASSERT_TRUE(jointsSymmetric(p.plan)) << "after step " << step << " op " << op;
  }
  // RepairFile rebuilds the joints of the whole plan, and symmetry must survive that too.
  p.plan.RepairFile();
  EXPECT_TRUE(jointsSymmetric(p.plan));
}

TEST(JointsTest, DeletingTrackThreeOfSixRenumbersEveryReference) {
  MemoryPlan p;
  p.place(Straight, 100, 100, 0);
  for (int n = 1; n < 6; ++n) {
    const int t = p.plan.AddTrack(0, Straight);
    // Each new straight attaches to point 1 of the one before it, making a chain 0-1-2-3-4-5.
    ASSERT_TRUE(p.plan.ConnectToTrack(t, n - 1, 0, 1, false, false));
  }
  ASSERT_EQ(p.plan.Tracks[4].MPoints[1].GLIndex, 5);
  // The flag is cleared so the later check shows that RemoveTrack itself set it.
  p.plan.ChangeSinceLastSave = false;
  p.plan.RemoveTrack(3);
  ASSERT_EQ(p.plan.Trackanzahl(), 5);
  EXPECT_EQ(p.plan.CountTracks(), 4);
  EXPECT_FALSE(p.plan.Tracks[2].MPoints[1].Connect);  // old neighbours are free
  EXPECT_FALSE(p.plan.Tracks[3].MPoints[0].Connect);
  EXPECT_EQ(p.plan.Tracks[3].MPoints[1].GLIndex, 4);  // referred to 5, now 4
  EXPECT_EQ(p.plan.Tracks[4].MPoints[0].GLIndex, 3);
  EXPECT_EQ(p.plan.Tracks[1].MPoints[1].GLIndex, 2);  // references below stay
  EXPECT_TRUE(p.plan.ChangeSinceLastSave);
  EXPECT_TRUE(jointsSymmetric(p.plan));
  // An index past the end leaves the plan unchanged.
  p.plan.RemoveTrack(99);  // passed over
  EXPECT_EQ(p.plan.Trackanzahl(), 5);
}

TEST(JointsTest, ConnectedGroupsInOrderOfDiscovery) {
  MemoryPlan p;
  std::mt19937 rng(3);
  // 300 random tracks of definitions 1 to 6, at positions 0 to 299 and at multiples of 45 degrees.
  for (int n = 0; n < 300; ++n) p.place(1 + int(rng() % 6), float(rng() % 300), float(rng() % 300), float(rng() % 8) * 45);
  PlanSettings s;
  s.ConToleranz = 200;  // generous, so that groups form
  p.plan.setSettings(s);
  // RepairFile joins the whole plan again under the wider tolerance.
  p.plan.RepairFile();
  for (int first : {0, 17, 150, 299}) {
    std::vector<std::int16_t> list;
    p.plan.GetConnectedTracks(list, first);
    // The lists are compared element by element, so the order of discovery must match the literal
    // scan, not only the members.
    EXPECT_EQ(list, literal::GetConnectedTracks(p.plan, first)) << first;
  }
  std::vector<std::int16_t> alone;
  MemoryPlan q;
  q.place(Straight, 0, 0, 0);
  // A track with no joints yields a group of just itself.
  q.plan.GetConnectedTracks(alone, 0);
  EXPECT_EQ(alone, (std::vector<std::int16_t>{0}));
}

TEST(CapacityTest, APlanRefusesBeyondWhatAFileCanHold) {
  MemoryPlan p;
  const int a = p.plan.AddTrack(0, Straight);
  const Track two = p.plan.Tracks[a];
  p.plan.Tracks.assign(16383, two);  // 32766 points
  // Another straight would bring the count to 32768 points. It is refused with -1, and exactly one
  // full message is shown.
  EXPECT_EQ(p.plan.AddTrack(0, Straight), -1);
  EXPECT_EQ(p.dialogs.count(Plan::kFullMessage), 1);
  EXPECT_EQ(p.dialogs.entries.back().title, "Ferolin");
  EXPECT_EQ(p.plan.Trackanzahl(), 16383);
  // A buffer stop adds one point, 32767 in all, which still fits.
  EXPECT_EQ(p.plan.AddTrack(0, BufferStop), 16383);  // one point still fits

  MemoryPlan q;
  const int b = q.plan.AddTrack(0, BufferStop);
  // A plan of one-point tracks is limited by the number of tracks, however few points it holds.
  q.plan.Tracks.assign(Plan::kMaxTracks, q.plan.Tracks[b]);
  EXPECT_EQ(q.plan.AddTrack(0, BufferStop), -1);
  EXPECT_EQ(q.plan.Trackanzahl(), Plan::kMaxTracks);
}
