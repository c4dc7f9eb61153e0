#pragma once
// The undo history: every change of the plan is a step that keeps the tracks it changed as they
// were before and after it (and the stacking order of the images and the baseboard), so that taking it back and
// repeating it restores both exactly. Steps taken back wait for "&Wiederholen" until a new step
// is recorded. The history knows the plan as its last step left it: a step is the difference
// from there, and a plan that no longer matches it (changed by something no step recorded)
// cannot take steps back or forward. Bounded by a number of steps and by memory, the oldest
// steps going first.

#include <QString>
#include <cstddef>
#include <deque>
#include <vector>

#include "editor/commands/StackingOrder.h"
#include "plan/Grundplatte.h"
#include "plan/Track.h"

// One track slot as a step found it or left it.
struct TrackSlot {
  int index = 0;
  Track track;
};

struct UndoStep {
  QString label;
  int countBefore = 0;
  int countAfter = 0;
  std::vector<TrackSlot> before;  // the slots the step changed or removed, as they were
  std::vector<TrackSlot> after;   // the slots it changed or added, as it left them
  bool orderChanged = false;  // the orders are kept only then (a large plan's order is large)
  StackingOrder orderBefore;
  StackingOrder orderAfter;
  Grundplatte boardBefore;
  Grundplatte boardAfter;
  std::size_t bytes() const;
};

class UndoHistory {
 public:
  static inline const QString kCaptionPrefix = QStringLiteral("Rückgängig: ");
  static inline const QString kRedoCaptionPrefix = QStringLiteral("Wiederholen: ");
  static inline const QString kNothing = QStringLiteral("Nicht möglich");
  static constexpr int kDefaultSteps = 50;
  static constexpr int kMinSteps = 3;
  static constexpr int kMaxSteps = 1000;
  static constexpr std::size_t kMaxBytes = std::size_t(64) << 20;

  // The number of steps kept, clamped to kMinSteps .. kMaxSteps; older steps go at once.
  void setDepth(int steps);
  int depth() const { return depth_; }
  // The memory the steps may hold (kMaxBytes unless a test lowers it).
  void setByteLimit(std::size_t bytes);

  // Empties the history; the plan as it stands now is where the next step starts.
  void reset(const std::vector<Track>& tracks, const StackingOrder& order,
             const Grundplatte& board);
  // Records the change from the plan the history knows to this one as step `label`; nothing
  // when they agree (colours, which only show the selection, aside). Empties the redo steps.
  bool record(const QString& label, const std::vector<Track>& tracks, const StackingOrder& order,
             const Grundplatte& board);
  // The plan is as the history knows it.
  bool matches(const std::vector<Track>& tracks, const StackingOrder& order,
             const Grundplatte& board) const;

  bool canUndo() const { return done_ > 0; }
  bool canRedo() const { return done_ < steps_.size(); }
  int undoCount() const { return int(done_); }
  int redoCount() const { return int(steps_.size() - done_); }
  // How many steps were ever recorded (taking back and repeating do not count).
  long long recordedCount() const { return recorded_; }
  // "Rückgängig: " and the label of the step an undo takes back, "Nicht möglich" without one.
  QString caption() const;
  // "Wiederholen: " and the label of the step a redo repeats, "Nicht möglich" without one.
  QString redoCaption() const;

  // Takes back the most recent step (canUndo) or repeats the step most recently taken back
  // (canRedo) on a plan that matches. Tracks keep the colours their slots have now.
  void undo(std::vector<Track>& tracks, StackingOrder& order, Grundplatte& board);
  void redo(std::vector<Track>& tracks, StackingOrder& order, Grundplatte& board);

  // The memory the steps and the known plan hold, in bytes.
  std::size_t bytes() const;

 private:
  void trim();

  std::deque<UndoStep> steps_;
  std::size_t done_ = 0;  // steps_[0, done_) can be undone, the rest redone (next at done_)
  std::size_t stepBytes_ = 0;
  long long recorded_ = 0;
  int depth_ = kDefaultSteps;
  std::size_t limit_ = kMaxBytes;
  std::vector<Track> known_;
  StackingOrder knownOrder_;
  Grundplatte knownBoard_;
};

// Whether two tracks agree in everything but the colour.
bool sameTrackButColour(const Track& a, const Track& b);
