// The indexed repair must give exactly the joints of the literal every-track-against-every-track
// search: same joints, same partner where several qualify, same order of joining.
#include <gtest/gtest.h>

#include <random>

#include "LiteralReference.h"
#include "PlanFixture.h"

using namespace planfixtures;

namespace {
// Many ends on or near shared places: chains of appended tracks, and loose tracks whose ends sit on
// a lattice of the capture square's width with offsets at and around the strict borders.
void randomPlan(MemoryPlan& p, std::mt19937& rng, int count, double h) {
  const float angles[] = {0, 1, 359, 180, 180.5f, 90, 270, 2.999f, 3, 177, 183, -179, 45, 357.001f, 0.5f};
  const float hf = float(h);
  const float jitters[] = {0, hf, -hf, std::nextafter(hf, 0.0f), -std::nextafter(hf, 0.0f), 0.5f, -2, 1e-3f};
  while (p.plan.Trackanzahl() < count) {
    const int def = 1 + int(rng() % 6);
    if (p.plan.Trackanzahl() > 0 && rng() % 3 == 0) {
      const int target = int(rng() % p.plan.Tracks.size());
      const int n = p.plan.AddTrack(0, def);
      const Track& t = p.plan.Tracks[target];
      if (p.plan.ConnectToTrack(n, target, int(rng() % 3), int(rng() % (t.AnzahlMpoints + 1)), rng() % 2, true)) continue;
      p.plan.Tracks[n].Winkel = angles[rng() % std::size(angles)];
    } else {
      p.plan.AddTrack(0, def);
      p.plan.Tracks.back().Winkel = angles[rng() % std::size(angles)];
    }
    Track& t = p.plan.Tracks.back();
    p.plan.UpdatePointOffsets(t.Index);
    // Put point 0 on a lattice place plus a border offset.
    const float lx = float(int(rng() % 60)) * hf * 2 + jitters[rng() % std::size(jitters)];
    const float ly = float(int(rng() % 60)) * hf * 2 + jitters[rng() % std::size(jitters)];
    t.PosX = lx - t.MPoints[0].X;
    t.PosY = ly - t.MPoints[0].Y;
  }
}

void expectSameJoints(const Plan& expected, const Plan& actual) {
  ASSERT_EQ(expected.Trackanzahl(), actual.Trackanzahl());
  for (int n = 0; n < expected.Trackanzahl(); ++n)
    for (int i = 0; i < Track::kMaxPoints; ++i)
      ASSERT_EQ(expected.Tracks[n].MPoints[i], actual.Tracks[n].MPoints[i]) << "track " << n << " point " << i;
}
}  // namespace

TEST(RepairEquivalenceTest, IndexedRepairMatchesTheLiteralSearch) {
  struct Case {
    unsigned seed;
    int tracks;
    std::int32_t tolerance;
  } cases[] = {{1, 3000, 10}, {2, 3000, 10}, {3, 2000, 25}, {4, 2000, 1}, {5, 500, 0}, {6, 500, -5}, {7, 4000, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "seed " << c.seed << " tolerance " << c.tolerance);
    MemoryPlan p;
    PlanSettings s;
    s.ConToleranz = c.tolerance;
    p.plan.setSettings(s);
    std::mt19937 rng(c.seed);
    randomPlan(p, rng, c.tracks, std::max(1.0, captureHalfWidth(c.tolerance)));

    MemoryPlan reference;
    reference.plan.setSettings(s);
    reference.plan.Tracks = p.plan.Tracks;
    literal::RepairFile(reference.plan);
    p.plan.RepairFile();
    expectSameJoints(reference.plan, p.plan);
    EXPECT_TRUE(jointsSymmetric(p.plan));
    int joined = 0;
    for (const Track& t : p.plan.Tracks)
      for (int i = 0; i <= t.AnzahlMpoints; ++i) joined += t.MPoints[i].Connect;
    if (c.tolerance > 0) {
      EXPECT_GT(joined, c.tracks / 4);  // the plans do exercise joining
    }
  }
}

TEST(RepairEquivalenceTest, SingleSearchesMatchTheLiteralOnesStepByStep) {
  MemoryPlan p;
  std::mt19937 rng(11);
  randomPlan(p, rng, 800, 4);
  for (Track& t : p.plan.Tracks)
    for (MPoint& m : t.MPoints) m.Connect = false;
  MemoryPlan reference;
  reference.plan.Tracks = p.plan.Tracks;
  for (int n = p.plan.Trackanzahl() - 1; n >= 0; n -= 3) {
    literal::SearchConnectedTracks(reference.plan, n);
    p.plan.SearchConnectedTracks(n);
  }
  expectSameJoints(reference.plan, p.plan);
}
