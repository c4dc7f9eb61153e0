#include "editor/commands/StackingOrder.h"

#include <algorithm>
#include <cmath>

#include "render/PlanPicture.h"

void StackingOrder::sync(int trackCount) {
  // The list always holds the slots 0 .. size - 1, each once: creating appends the next slot and
  // a removal gives up the highest. Slots beyond the tracks (the plan lost tracks behind the
  // editor's back) are gone; the missing ones are those from the list's size on.
  const int count = std::max(trackCount, 0);
  if (int(slots_.size()) > count)
    slots_.erase(std::remove_if(slots_.begin(), slots_.end(), [count](int s) { return s >= count; }), slots_.end());
  for (int s = int(slots_.size()); s < count; ++s) slots_.push_back(s);
}

void StackingOrder::toFront(int slot) {
  auto it = std::find(slots_.begin(), slots_.end(), slot);
  if (it == slots_.end()) return;
  slots_.erase(it);
  slots_.push_back(slot);
}

void StackingOrder::toBack(int slot) {
  auto it = std::find(slots_.begin(), slots_.end(), slot);
  if (it == slots_.end()) return;
  slots_.erase(it);
  slots_.insert(slots_.begin(), slot);
}

void StackingOrder::trackRemoved(int newTrackCount) {
  if (newTrackCount <= 0) return;  // only trk(0) is left: it is hidden, not destroyed
  // The highest slot goes, and with it any slot above it that no track has any more.
  slots_.erase(std::remove_if(slots_.begin(), slots_.end(), [newTrackCount](int s) { return s >= newTrackCount; }),
               slots_.end());
}

int StackingOrder::trackAt(const PlanPicture& picture, int trackCount, QPointF planPoint) const {
  const QPoint p(int(std::floor(planPoint.x())), int(std::floor(planPoint.y())));
  const int n = std::min(trackCount, int(picture.trk.size()));
  auto hits = [&](int s) {
    const TrackHitImage& image = picture.trk[std::size_t(s)];
    return image.visible && image.rect.contains(p);
  };
  // Slots not listed yet were created after the last sync: they lie on top, later above earlier.
  std::vector<bool> listed(std::size_t(std::max(n, 0)), false);
  for (int s : slots_)
    if (s >= 0 && s < n) listed[std::size_t(s)] = true;
  for (int s = n - 1; s >= 0; --s)
    if (!listed[std::size_t(s)] && hits(s)) return s;
  for (auto it = slots_.rbegin(); it != slots_.rend(); ++it)
    if (*it >= 0 && *it < n && hits(*it)) return *it;
  return -1;
}
