// Long random sequences of editing commands from a fixed seed; after every step the plan and the
// editor state must be consistent, a saved plan must load back as it was, and an undo followed by a
// redo leaves the plan as it was.
// FEROLIN_SOAK_STEPS and FEROLIN_SOAK_SEED run longer or other sequences by hand.

#include <QFile>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>

#include "CommandFixture.h"
#include "editor/commands/ClipboardCommands.h"
#include "editor/commands/Connecting.h"
#include "editor/commands/Deletion.h"
#include "editor/commands/Positioning.h"
#include "editor/commands/Rotation.h"
#include "editor/commands/StackingCommands.h"
#include "editor/commands/Swap.h"
#include "editor/commands/Undo.h"
#include "plan/TrackGeometry.h"
#include "support/TempDir.h"

using namespace cmdfixtures;
using namespace editcmd;

namespace {

// A new or loaded plan empties the undo list and forgets the editor's state, as the plan window does.
class ResettingHooks : public PlanPictureHooks {
 public:
  ResettingHooks(PlanPicture& picture, Plan& plan, CommandContext& c) : PlanPictureHooks(picture, plan), c_(&c) {}
  void clearUndo() override { editcmd::ClearUndo(*c_); }
  void resetEditorState() override { editcmd::forgetPlanState(*c_); }

 private:
  CommandContext* c_;
};

int envInt(const char* name, int fallback) {
  bool ok = false;
  const int v = qEnvironmentVariableIntValue(name, &ok);
  return ok ? v : fallback;
}

class Soak : public EditorWorld {
 public:
  explicit Soak(unsigned seed) : rng(seed) {
    plan.setHooks(&resetting);
    picture.settings().Mark = 2;
    state.undo.setDepth(UndoHistory::kMaxSteps);  // every step stays: each one adds to the count
  }

  ResettingHooks resetting{picture, plan, c};
  std::mt19937 rng;
  TempDir temp;
  std::map<std::string, int> counts;
  std::map<std::string, int> changed;  // steps that changed the saved plan
  int reloads = 0;
  std::map<std::string, int> undoneAndRedone;  // steps taken back and repeated, by the step's label
  std::string lastOp;

  int pick(int n) { return n <= 0 ? -1 : std::uniform_int_distribution<int>(0, n - 1)(rng); }
  float coord() { return std::uniform_real_distribution<float>(0, float(plan.ScaleWidth))(rng); }
  int anyTrack() { return pick(plan.Trackanzahl()); }
  int freePointOf(int t) {
    std::vector<int> free;
    for (int i = 0; i <= track(t).AnzahlMpoints; ++i)
      if (!track(t).MPoints[std::size_t(i)].Connect) free.push_back(i);
    return free.empty() ? -1 : free[std::size_t(pick(int(free.size())))];
  }
  int def() { return 1 + pick(6); }
  // Selects a track with a joint and its partner; false when no track is joined.
  bool selectJoinedPair() {
    std::vector<std::pair<int, int>> pairs;
    for (const Track& t : plan.Tracks)
      for (int p = 0; p <= t.AnzahlMpoints; ++p)
        if (t.MPoints[std::size_t(p)].Connect) pairs.emplace_back(t.Index, t.MPoints[std::size_t(p)].GLIndex);
    if (pairs.empty()) return false;
    const auto [a, b] = pairs[std::size_t(pick(int(pairs.size())))];
    select({std::int16_t(a), std::int16_t(b)});
    return true;
  }
  // A track that hangs by exactly one end and is no straight, or kNoTrack.
  int swappable() {
    std::vector<int> found;
    for (const Track& t : plan.Tracks) {
      int joined = 0;
      for (int p = 0; p <= t.AnzahlMpoints; ++p) joined += t.MPoints[std::size_t(p)].Connect;
      if (joined == 1 && t.TrackBiblioIndex != Straight && t.TrackBiblioIndex != Straight5) found.push_back(t.Index);
    }
    return found.empty() ? kNoTrack : found[std::size_t(pick(int(found.size())))];
  }

  // Mostly ordinary angles; now and then huge, tiny, negative or not finite ones (a turn by one of
  // those must neither hang nor leave a track at a number that is not finite).
  float angle() {
    static const float extreme[] = {1e10f,   -1e10f, 3e38f, -3e38f, 1e-30f, -1e-30f, 359.999f, -721.0f,
                                    1e7f + 1, 720.0f, -0.0f, std::numeric_limits<float>::quiet_NaN(),
                                    std::numeric_limits<float>::infinity()};
    if (pick(8) != 0) return float(pick(1500) - 400) / 2;
    return extreme[std::size_t(pick(int(std::size(extreme))))];
  }

  void step() {
    dialogs.clear();
    static const char* names[] = {"place",  "append", "select", "move",   "rotate", "connecttool", "disconnect",
                                  "search", "swap",   "copy",   "paste",  "cut",    "delete",      "undo",
                                  "tunnel", "stack",  "reload", "moveplan", "handle", "position"};
    int op = pick(20);
    if (plan.Trackanzahl() > 40 && pick(2) == 0) op = 12;  // keep the plan small
    ++counts[names[op]];
    lastOp = names[op];
    const QByteArray before = plan.planFileBytes();
    const long long recorded = state.undo.recordedCount();
    run(op);
    checkHistory(c);  // as the editor's command runner does after every command
    const bool planChanged = plan.planFileBytes() != before;
    if (planChanged) ++changed[names[op]];
    // A change no step recorded would have emptied the history.
    if (planChanged && op != 13 && op != 16) {
      ASSERT_GT(state.undo.recordedCount(), recorded) << lastOp;
    }
    // One step: its undo brings back the plan as it was before the command.
    undoAndRedo(op != 13 && state.undo.recordedCount() == recorded + 1 ? &before : nullptr);
  }

  // Whatever the undo list holds now is taken back and repeated: the plan's file, the undo list and
  // the redo list (steps the "undo" step took back) are as before.
  void undoAndRedo(const QByteArray* beforeStep) {
    if (!state.undo.canUndo() || ::testing::Test::HasFatalFailure()) return;
    const QByteArray before = plan.planFileBytes();
    const std::vector<Track> tracks = plan.Tracks;
    const QString caption = state.undo.caption();
    const QString label = caption.mid(UndoList::kCaptionPrefix.size());
    const int redoable = state.undo.redoCount();
    const std::vector<std::int16_t> selection = state.Segment ? state.SegmentTracks : std::vector<std::int16_t>{};
    const std::int16_t selected = state.SelectTrack;
    const bool ignore = state.Ignore;
    MakeUndo(c);
    if (beforeStep) {
      ASSERT_EQ(plan.planFileBytes(), *beforeStep) << "undo of " << lastOp;
    }
    ASSERT_EQ(state.undo.redoCaption(), UndoHistory::kRedoCaptionPrefix + label) << lastOp;
    MakeRedo(c);
    ASSERT_TRUE(std::equal(plan.Tracks.begin(), plan.Tracks.end(), tracks.begin(), tracks.end(), sameTrackButColour)) << "redo after " << lastOp;
    ASSERT_EQ(plan.planFileBytes(), before) << "redo after " << lastOp;
    ASSERT_EQ(state.undo.caption(), caption) << lastOp;
    ASSERT_EQ(state.undo.redoCount(), redoable) << lastOp;
    // Taking back drops the selection; the next command works on the one it had.
    if (!selection.empty()) selectTracks(c, selection);
    state.SelectTrack = selected;
    state.Ignore = ignore;
    ++undoneAndRedone[label.toStdString()];
  }

  void run(int op) {
    switch (op) {
      case 0: placeRecorded(def(), coord(), coord()); break;
      case 1: {
        const int t = anyTrack();
        const int p = t < 0 ? -1 : freePointOf(t);
        if (p >= 0 && plan.hasRoomFor(1, 8)) append(t, p, def(), pick(2) == 0);
        break;
      }
      case 2: {
        const int kind = pick(3);
        std::vector<std::int16_t> list;
        if (kind == 0 && plan.Trackanzahl() > 0) {
          plan.GetConnectedTracks(list, anyTrack());
        } else if (kind == 1) {
          for (int k = 1 + pick(3); k > 0; --k) {
            const int t = anyTrack();
            if (t >= 0 && std::find(list.begin(), list.end(), t) == list.end()) list.push_back(std::int16_t(t));
          }
        }
        select(list);
        if (list.empty()) dropSelectionList(c);
        if (pick(2) == 0) RefreshMenu(c);
        break;
      }
      case 3:
        if (state.Segment) moveSelection(float(pick(200) - 100), float(pick(200) - 100));
        break;
      case 4:
        state.editorSettings.LastMP = std::uint8_t(pick(6));
        if (pick(2) == 0) rotateByMenu(c, kMenuAngles[std::size_t(pick(6))]);
        else RotateTracks(c, angle(), pick(7));
        break;
      case 5: {
        if (!state.Segment && plan.Trackanzahl() > 0) {
          std::vector<std::int16_t> segment;
          plan.GetConnectedTracks(segment, anyTrack());
          select(segment);
        }
        if (!ConnectingTracks(c)) break;
        const auto list = state.SegmentTracks;
        const int m = list[std::size_t(pick(int(list.size())))];
        const int mp = freePointOf(m);
        if (mp < 0 || connectToolPick(c, m, pointAt(m, mp)) != PickResult::Taken) {
          DeactiveConnectTacks(c);
          break;
        }
        const int t = anyTrack();
        const int tp = freePointOf(t);
        if (tp < 0 || connectToolPick(c, t, pointAt(t, tp)) == PickResult::NoPoint) DeactiveConnectTacks(c);
        else if (plan.ConnectTracks) DeactiveConnectTacks(c);  // refused: given up
        break;
      }
      case 6:
        if (pick(4) > 0) selectJoinedPair();
        DisconnectTracks(c);
        break;
      case 7:
        if (pick(4) > 0 && selectJoinedPair()) DisconnectTracks(c);
        SearchAndConnect(c);
        break;
      case 8:
        if (pick(4) > 0) {
          RefreshMenu(c, swappable());
          swapCommand(c);
        } else {
          DreheTrack(c, kNoTrack);
        }
        break;
      case 9: Copy(c); break;
      case 10: Paste(c, QPointF(pick(plan.ScaleWidth), pick(plan.ScaleHeight))); break;
      case 11: state.Ignore = true; Cut(c); break;
      case 12:
        state.Ignore = true;
        if (state.SelectTrack == kNoTrack) state.SelectTrack = std::int16_t(anyTrack() < 0 ? kNoTrack : anyTrack());
        deleteCommand(c);
        break;
      case 13: MakeUndo(c); break;
      case 14: SetTunnel(c, pick(2) == 0); break;
      case 15:
        if (plan.Trackanzahl() > 0) state.SelectTrack = std::int16_t(anyTrack());
        if (pick(2) == 0) bringToFront(c);
        else sendToBack(c);
        break;
      case 16: saveAndReload(); break;
      case 17: MoveGleisplan(c, float(pick(41) - 20), float(pick(41) - 20)); break;
      case 18:
        if (!state.Segment) break;
        ShowMPArrow(c);
        if (startHandleDrag(c, state.handle.lineEnd)) {
          dragHandle(c, QPointF(coord(), coord()));
          finishHandleDrag(c);
        }
        break;
      case 19: PlaceTrack(c, ChosenTrack{0, def()}, coord(), coord(), float(pick(360))); break;
    }
  }

  // Saved, then loaded into a second plan: the same tracks, places, flags and joints, angles to
  // whole degrees. Now and then the plan itself is reloaded from the file.
  void saveAndReload() {
    const QString path = temp.file(QStringLiteral("soak.glp"));
    ASSERT_TRUE(plan.SaveFile(path));
    Plan loaded(libs, dialogs);
    if (plan.Trackanzahl() == 0) return;
    ASSERT_TRUE(loaded.LoadFile(path));
    ASSERT_EQ(loaded.Trackanzahl(), plan.Trackanzahl());
    for (int i = 0; i < plan.Trackanzahl(); ++i) {
      const Track& a = track(i);
      const Track& b = loaded.Tracks[std::size_t(i)];
      ASSERT_EQ(a.TrackBiblioIndex, b.TrackBiblioIndex) << i;
      ASSERT_EQ(a.BiblioIndex, b.BiblioIndex) << i;
      ASSERT_EQ(a.PosX, b.PosX) << i;
      ASSERT_EQ(a.PosY, b.PosY) << i;
      ASSERT_EQ(a.Tunnel, b.Tunnel) << i;
      ASSERT_EQ(std::nearbyint(a.Winkel), b.Winkel) << i;
      for (int p = 0; p <= a.AnzahlMpoints; ++p) {
        const MPoint& m = a.MPoints[std::size_t(p)];
        const MPoint& n = b.MPoints[std::size_t(p)];
        ASSERT_EQ(m.Connect, n.Connect) << i << ":" << p;
        if (m.Connect) {
          ASSERT_EQ(m.GLIndex, n.GLIndex) << i << ":" << p;
          ASSERT_EQ(m.GLPunkt, n.GLPunkt) << i << ":" << p;
        }
      }
    }
    if (pick(4) == 0) {
      ++reloads;
      plan.ChangeSinceLastSave = false;
      ASSERT_TRUE(plan.LoadFile(path));
      state.stacking.sync(plan.Trackanzahl());
      picture.DrawAllTracks(false);
    }
  }

  ::testing::AssertionResult invariants() const {
    auto joints = planfixtures::jointsSymmetric(plan);
    if (!joints) return joints;
    const int n = plan.Trackanzahl();
    // Joined ends lie together: within the joining tolerance (ConToleranz 10 mm: 4 units).
    for (const Track& t : plan.Tracks)
      for (int p = 0; p <= t.AnzahlMpoints; ++p) {
        const MPoint& m = t.MPoints[std::size_t(p)];
        if (!m.Connect) continue;
        const Track& o = plan.Tracks[std::size_t(m.GLIndex)];
        const double d = std::hypot(t.absX(p) - o.absX(m.GLPunkt), t.absY(p) - o.absY(m.GLPunkt));
        if (d > 6) return ::testing::AssertionFailure() << "joint " << t.Index << ":" << p << " spans " << d;
      }
    // The plan keeps every offset right after each operation: drawing no longer refreshes them.
    for (const Track& t : plan.Tracks)
      if (const TrackDef* def = plan.definitionOf(t))
        for (int p = 0; p <= t.AnzahlMpoints; ++p) {
          const QPointF want = PointOffset(*def, p, t.Winkel);
          const MPoint& m = t.MPoints[std::size_t(p)];
          if (m.X != float(want.x()) || m.Y != float(want.y()))
            return ::testing::AssertionFailure() << "offset " << t.Index << ":" << p << " is stale";
        }
    for (const Track& t : plan.Tracks)
      if (!std::isfinite(t.PosX) || !std::isfinite(t.PosY) || !std::isfinite(t.Winkel))
        return ::testing::AssertionFailure() << "track " << t.Index << " has no finite place";
    const auto& list = state.SegmentTracks;
    for (std::size_t k = 0; k < list.size(); ++k) {
      if (list[k] < 0 || list[k] >= n) return ::testing::AssertionFailure() << "selection names " << list[k];
      if (std::count(list.begin(), list.end(), list[k]) > 1)
        return ::testing::AssertionFailure() << "selection repeats " << list[k];
    }
    if (state.Segment && list.empty()) return ::testing::AssertionFailure() << "Segment without list";
    if (state.SelectTrack != kNoTrack && (state.SelectTrack < 0 || state.SelectTrack >= n))
      return ::testing::AssertionFailure() << "SelectTrack " << state.SelectTrack;
    if (!state.undo.matches(plan.Tracks, state.stacking, plan.Platte))
      return ::testing::AssertionFailure() << "a change no step recorded";
    if (state.swap.SwapPartnerPoint != kNoPoint &&
        (state.swap.SwapPartnerTrack < 0 || state.swap.SwapPartnerTrack >= n))
      return ::testing::AssertionFailure() << "swap partner " << state.swap.SwapPartnerTrack;
    if (n > 0) {
      std::vector<int> order = state.stacking.bottomToTop();
      std::sort(order.begin(), order.end());
      for (int k = 0; k < int(order.size()); ++k)
        if (order[std::size_t(k)] != k || int(order.size()) != n)
          return ::testing::AssertionFailure() << "stacking slots do not match the tracks";
      if (int(picture.trk.size()) < n) return ::testing::AssertionFailure() << "track without image";
    }
    if (plan.ConnectTracks && state.tool.MoveTrack != kNoTrack && state.tool.MoveTrack >= n)
      return ::testing::AssertionFailure() << "connect tool pick names a missing track";
    return ::testing::AssertionSuccess();
  }
};

TEST(SoakTest, RandomEditingKeepsPlanAndEditorConsistent) {
  const int steps = envInt("FEROLIN_SOAK_STEPS", 3000);
  Soak soak(unsigned(envInt("FEROLIN_SOAK_SEED", 20261213)));
  for (int i = 0; i < steps; ++i) {
    soak.step();
    if (::testing::Test::HasFatalFailure()) FAIL() << "at step " << i;
    ASSERT_TRUE(soak.invariants()) << "after step " << i << " (" << soak.lastOp << ")";
  }
  soak.saveAndReload();
  std::string summary;
  for (const auto& [name, count] : soak.counts)
    summary += name + "=" + std::to_string(soak.changed[name]) + "/" + std::to_string(count) + " ";
  RecordProperty("commands", summary);
  std::string redone;
  for (const auto& [label, count] : soak.undoneAndRedone) redone += label + "=" + std::to_string(count) + " ";
  std::printf("%d steps, %d reloads, %d tracks at the end: %s\nundone and redone: %s\n", steps, soak.reloads,
              soak.plan.Trackanzahl(), summary.c_str(), redone.c_str());
  // Every kind of step the history records was taken back and repeated.
  for (const char* label : {"Gleis platzieren", "Gleis anfügen", "Gleise verschieben", "Gleis löschen", "Gleise löschen",
                            "Gleis einfügen", "Gleise einfügen", "Gleis rotieren", "Gleise rotieren", "Gleise verbinden",
                            "Gleise trennen", "Anschlüsse tauschen", "Tunnel ändern", "Reihenfolge ändern",
                            "Gleisplan verschieben", "Gleis positionieren"})
    EXPECT_GT(soak.undoneAndRedone[label], 0) << label;
}

}  // namespace
