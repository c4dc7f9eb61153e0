#pragma once
// Heights of connection points: millimetres above the baseboard, one per point of a placed track
// (MPoint::Height). Joined points share one height, so the value lives on both points and every
// joint made sets them equal: a track laid at a point takes that point's height, and two tracks
// joined otherwise keep the height of the lower-numbered track's point. Deleting, renumbering,
// cutting a joint, the clipboard and the undo list need nothing more, as the height moves with
// its point.
//
// The plan file keeps them in section 1 of the extension container (TrackHeights.h).

#include <QByteArray>
#include <QPointF>
#include <QString>
#include <optional>
#include <vector>

#include "plan/PlanExtensions.h"
#include "plan/PlanFile.h"
#include "plan/TrackHeights.h"
#include "plan/TrackRoutes.h"

class Plan;
class Track;
struct TrackDef;

// --- The plan file's section ---

// The stored height of every connection entry of the file (as c.MPoints counts them); empty when
// the file stores no heights.
std::vector<float> storedEntryHeights(const PlanFileContents& contents);

// --- The model ---

bool anyHeight(const Plan& plan);
// Whether point `point` of `track` is free or has its partner's height.
bool jointHeightAgrees(const Plan& plan, int track, int point);

// Sets a point's height and its partner's. False when the point does not exist or the height is
// not valid; nothing changes then.
bool setPointHeight(Plan& plan, int track, int point, double mm);

enum class LevelResult { Done, NoPath, NoSuchPoint };
// "Höhen ausgleichen": the points on the shortest joined path from one point to the other take
// heights linear in path length between the heights the two ends have, so the grade is even.
LevelResult levelHeights(Plan& plan, int fromTrack, int fromPoint, int toTrack, int toPoint);
inline const QString kNoPathMessage =
    QStringLiteral("Zwischen den Punkten gibt es keinen Weg über verbundene Gleise.");

// --- Grades ---

// The height at `fraction` (0..1) of the route's length.
double heightAlong(const Track& track, const TrackRoute& route, double fraction);
// A route's grade in percent: height difference of its ends over its length (0 for no length).
double routeGrade(const Track& track, const TrackRoute& route);
struct TrackGrade {
  double percent = 0;  // the steepest route's grade
  int route = -1;      // its index in trackRoutes(def); -1 without a route
};
// A track's grade: per route, the steepest.
TrackGrade trackGrade(const Track& track, const TrackDef& def);
// A route of a placed track as drawn on the plan, with its heights: the centre line's points (plan
// units), the length along it to each, and the heights of its two ends (linear between them).
struct RouteProfile {
  std::vector<QPointF> points;
  std::vector<double> along;
  double heightFrom = 0;
  double heightTo = 0;
  // The height at fraction t of segment `segment` (points[segment] to points[segment + 1]).
  double heightAt(std::size_t segment, double t) const;
  // The point halfway along.
  QPointF middle() const;
};
// The profiles of every route of a placed track (in the order of trackRoutes).
std::vector<RouteProfile> routeProfiles(const Track& track, const TrackDef& def);
// The height of the point of `profiles` nearest to p; 0 without a profile.
double heightNear(const std::vector<RouteProfile>& profiles, QPointF p);

// Whether a track is steeper than `maxPercent` (false at once when all its points lie at 0); a
// grade within a millionth of a percent of the limit is not steeper.
bool steeperThan(const Track& track, const TrackDef& def, double maxPercent);
