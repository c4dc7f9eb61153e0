#pragma once
// The stacking order of the track images: which image lies above which where they overlap, and
// so which track a click reaches. It belongs to the image slots, not to the tracks: slot n is the
// image of track n. A slot created later lies above the earlier ones; "In den &Vordergrund",
// "In den &Hintergrund" and the tunnel flag move one slot; when a track is removed the later
// tracks move down into the slots below and the highest slot is destroyed.

#include <QPointF>
#include <vector>

class PlanPicture;

class StackingOrder {
 public:
  // Creates the slots 0 .. trackCount - 1 that do not exist yet, each on top.
  void sync(int trackCount);
  void toFront(int slot);
  void toBack(int slot);
  // The highest slot was given up after a removal: destroyed, or kept when it is slot 0.
  void trackRemoved(int newTrackCount);
  // The slots from the bottom up.
  const std::vector<int>& bottomToTop() const { return slots_; }
  bool operator==(const StackingOrder&) const = default;
  // The track whose visible image rectangle holds `planPoint` and lies highest; -1 for none.
  // Slots not created yet count as created now, each on top.
  int trackAt(const PlanPicture& picture, int trackCount, QPointF planPoint) const;

 private:
  std::vector<int> slots_;
};
