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
  for (auto it = slots_.rbegin(); it != slots_.rend(); ++it) {
    const int s = *it;
    if (s >= trackCount || s >= int(picture.trk.size())) continue;
    const TrackHitImage& image = picture.trk[std::size_t(s)];
    if (image.visible && image.rect.contains(p)) return s;
  }
  return -1;
}
