/*
 * Shows the distance between connection point 0 of two selected tracks in a message. The store
 * overload checks the selection, places each track's point 0 and hands both points to
 * distanceMessage. The plan overload switches ConnectTracks off and wraps the plan in a
 * PlanTrackStore first.
 */
#include "render/Distance.h"

#include <cmath>

#include "base/NumberFormat.h"
#include "base/UserDialogs.h"
#include "plan/Plan.h"
#include "render/PlacedTracks.h"
#include "render/PlanTrackStore.h"

QString distanceMessage(double x1, double y1, double x2, double y2) {
  // Four plan units make a centimetre. For points (0, 0) and (400, 300), dx is 100, dy is 75, and
  // the distance is 125 cm.
  const float dx = float(std::fabs(x2 - x1) / 4);
  const float dy = float(std::fabs(y2 - y1) / 4);
  // The distance is rounded to whole centimetres, while dx and dy keep their fractions through
  // formatGeneral.
  const long distance = std::lrint(std::sqrt(double(dx) * dx + double(dy) * dy));
  return QStringLiteral("Der Abstand zwischen den beiden Gleisen beträgt:\nX: ") + formatGeneral(dx) +
         QStringLiteral(" cm\nY: ") + formatGeneral(dy) + QStringLiteral(" cm\nEntfernung:") +
         QString::number(distance) + QStringLiteral(" cm");
}

void ShowDistanz(const TrackStore& tracks, bool segmentActive, const std::vector<int>& selected,
                 UserDialogs& dialogs) {
  if (!segmentActive) {
    dialogs.showMessage(MessageIcon::Information, dialogs.programTitle(), distance_texts::kMarkFirst);
    return;
  }
  // A selection of anything other than two non-negative indices gets the kOnlyTwo message.
  const bool valid = selected.size() == 2 && selected[0] >= 0 && selected[1] >= 0 &&
                     selected[0] <= tracks.CountTracks() && selected[1] <= tracks.CountTracks();
  if (!valid) {
    dialogs.showMessage(MessageIcon::Information, dialogs.programTitle(), distance_texts::kOnlyTwo);
    return;
  }
  const auto point0 = [&](int index) {
    const PlacedTrackView t = tracks.track(index);
    // Point 0's offset within the track plus the track's position gives the point in plan
    // coordinates.
    return tracks.mpointOffset(index, 0) + QPointF(t.PosX, t.PosY);
  };
  const QPointF a = point0(selected[0]);
  const QPointF b = point0(selected[1]);
  dialogs.showMessage(MessageIcon::Information, dialogs.programTitle(), distanceMessage(a.x(), a.y(), b.x(), b.y()));
}

void ShowDistanz(Plan& plan, bool segmentActive, const std::vector<int>& selected, UserDialogs& dialogs) {
  // The tool goes off before the store is built over the plan.
  plan.ConnectTracks = false;
  const PlanTrackStore store(plan);
  ShowDistanz(store, segmentActive, selected, dialogs);
}
