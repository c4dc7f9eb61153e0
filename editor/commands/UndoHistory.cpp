/*
 * Keeps a bounded list of steps, each the difference between the plan the history knows and the
 * plan at the time of recording. record compares slot by slot, ignoring colours, stores the
 * changed slots before and after, and advances the known plan. undo and redo apply the stored
 * slots to both the caller's plan and the known plan, so the two stay equal. trim drops the oldest
 * steps when the step count or the byte estimate is over its limit.
 */
#include "editor/commands/UndoHistory.h"

#include <algorithm>

namespace {

// Resizes to the step's count first, dropping or adding slots, then overwrites the stored slots;
// each slot keeps the colour it has now, and a slot past the old size gets -1.
void apply(std::vector<Track>& tracks, int count, const std::vector<TrackSlot>& changed) {
  const std::size_t old = tracks.size();
  tracks.resize(std::size_t(count));
  for (const TrackSlot& s : changed) {
    const std::size_t i = std::size_t(s.index);
    const std::int32_t colour = i < old ? tracks[i].Color : -1;
    tracks[i] = s.track;
    tracks[i].Color = colour;
  }
}

}  // namespace

bool sameTrackButColour(const Track& x, const Track& y) {
  return x.Index == y.Index && x.TrackBiblioIndex == y.TrackBiblioIndex && x.BibliostartIndex == y.BibliostartIndex &&
         x.BiblioIndex == y.BiblioIndex && x.PosX == y.PosX && x.PosY == y.PosY && x.Winkel == y.Winkel &&
         x.AnzahlMpoints == y.AnzahlMpoints && x.MPoints == y.MPoints && x.Tunnel == y.Tunnel &&
         x.Radius == y.Radius && x.Ebene == y.Ebene && x.Flex == y.Flex;
}

std::size_t UndoStep::bytes() const {
  // An estimate for the byte limit: the step itself plus the vectors' capacities and the label's
  // characters.
  return sizeof(UndoStep) + (before.capacity() + after.capacity()) * sizeof(TrackSlot) +
         (orderBefore.bottomToTop().capacity() + orderAfter.bottomToTop().capacity()) * sizeof(int) +
         std::size_t(label.capacity()) * sizeof(QChar);
}

void UndoHistory::setDepth(int steps) {
  depth_ = std::clamp(steps, kMinSteps, kMaxSteps);
  trim();
}

void UndoHistory::setByteLimit(std::size_t bytes) {
  limit_ = bytes;
  trim();
}

void UndoHistory::reset(const std::vector<Track>& tracks, const StackingOrder& order,
                         const Grundplatte& board) {
  steps_.clear();
  done_ = 0;
  stepBytes_ = 0;
  known_ = tracks;
  knownOrder_ = order;
  knownBoard_ = board;
}

bool UndoHistory::matches(const std::vector<Track>& tracks, const StackingOrder& order,
                         const Grundplatte& board) const {
  return order == knownOrder_ && board == knownBoard_ &&
         std::equal(tracks.begin(), tracks.end(), known_.begin(), known_.end(), sameTrackButColour);
}

bool UndoHistory::record(const QString& label, const std::vector<Track>& tracks, const StackingOrder& order,
                         const Grundplatte& board) {
  UndoStep step;
  step.label = label;
  step.countBefore = int(known_.size());
  step.countAfter = int(tracks.size());
  // Slots are compared up to the larger count. If the history knows 3 tracks and there are now 4,
  // with slot 1 moved, then before holds slot 1 and after holds slots 1 and 3.
  const std::size_t n = std::max(known_.size(), tracks.size());
  for (std::size_t i = 0; i < n; ++i) {
    const bool had = i < known_.size(), has = i < tracks.size();
    if (had && has && sameTrackButColour(known_[i], tracks[i])) continue;
    if (had) step.before.push_back({int(i), known_[i]});
    if (has) step.after.push_back({int(i), tracks[i]});
  }
  if (step.before.empty() && step.after.empty() && order == knownOrder_ && board == knownBoard_) return false;
  if (order != knownOrder_) {
    step.orderChanged = true;
    step.orderBefore = knownOrder_;
    step.orderAfter = order;
  }
  step.boardBefore = knownBoard_;
  step.boardAfter = board;
  knownBoard_ = board;
  apply(known_, step.countAfter, step.after);
  knownOrder_ = order;
  // A new step discards every step that was waiting for redo and subtracts their bytes.
  while (steps_.size() > done_) {
    stepBytes_ -= steps_.back().bytes();
    steps_.pop_back();
  }
  stepBytes_ += step.bytes();
  steps_.push_back(std::move(step));
  ++done_;
  ++recorded_;
  trim();
  return true;
}

void UndoHistory::trim() {
  // Dropping from the front keeps done_ on the same steps; it decreases only when an undoable step
  // goes.
  while (!steps_.empty() && (steps_.size() > std::size_t(depth_) || stepBytes_ > limit_)) {
    stepBytes_ -= steps_.front().bytes();
    steps_.pop_front();
    if (done_ > 0) --done_;
  }
}

QString UndoHistory::caption() const { return kCaptionPrefix + (canUndo() ? steps_[done_ - 1].label : kNothing); }

QString UndoHistory::redoCaption() const { return kRedoCaptionPrefix + (canRedo() ? steps_[done_].label : kNothing); }

void UndoHistory::undo(std::vector<Track>& tracks, StackingOrder& order, Grundplatte& board) {
  if (!canUndo()) return;
  // done_ is decremented first, so the step read is the latest undoable one.
  const UndoStep& step = steps_[--done_];
  apply(tracks, step.countBefore, step.before);
  apply(known_, step.countBefore, step.before);
  if (step.orderChanged) knownOrder_ = step.orderBefore;
  // The order comes from knownOrder_, which keeps its value when the step did not change the
  // order.
  order = knownOrder_;
  board = knownBoard_ = step.boardBefore;
}

void UndoHistory::redo(std::vector<Track>& tracks, StackingOrder& order, Grundplatte& board) {
  if (!canRedo()) return;
  const UndoStep& step = steps_[done_++];
  apply(tracks, step.countAfter, step.after);
  apply(known_, step.countAfter, step.after);
  if (step.orderChanged) knownOrder_ = step.orderAfter;
  order = knownOrder_;
  board = knownBoard_ = step.boardAfter;
}

std::size_t UndoHistory::bytes() const {
  return sizeof(UndoHistory) + stepBytes_ + known_.capacity() * sizeof(Track) +
         knownOrder_.bottomToTop().capacity() * sizeof(int);
}
