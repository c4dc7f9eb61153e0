#include "editor/commands/StackingOrder.h"

#include <algorithm>
#include <cmath>

#include "render/PlanPicture.h"

void StackingOrder::sync(int trackCount) {
  for (int s = 0; s < trackCount; ++s)
    if (std::find(slots_.begin(), slots_.end(), s) == slots_.end()) slots_.push_back(s);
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
  slots_.erase(std::remove(slots_.begin(), slots_.end(), newTrackCount), slots_.end());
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
