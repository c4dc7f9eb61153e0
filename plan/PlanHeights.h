#pragma once
// Heights of connection points: millimetres above the baseboard, one per point of a placed track
// (MPoint::Height). Joined points share one height, so the value lives on both points and every
// joint made sets them equal: a track laid at a point takes that point's height, and two tracks
// joined otherwise keep the height of the lower-numbered track's point. Deleting, renumbering,
// cutting a joint, the clipboard and the undo list need nothing more, as the height moves with
// its point.
//
// The plan file keeps them in section 1 of the extension container (PlanExtensions.h), only the
// points whose height is not 0: a count (u32), then per point its track's index in the file
// (u16), the point (u8) and the height (f32, mm), sorted by track and point. A plan whose heights
// are all 0 has no section, so its file is the same as without heights.

#include <QByteArray>
#include <QPointF>
#include <QString>
#include <optional>
#include <vector>

#include "plan/PlanExtensions.h"
#include "plan/PlanFile.h"
#include "plan/TrackRoutes.h"

class Plan;
class Track;
struct TrackDef;

inline constexpr float kLowestHeight = -1000;
inline constexpr float kHighestHeight = 10000;

// A height the plan accepts: a number from kLowestHeight to kHighestHeight.
bool validHeight(double mm);

struct PointHeight {
  int track = 0;   // index in the plan or file
  int point = 0;
  float height = 0;
  bool operator==(const PointHeight&) const = default;
};

// --- The plan file's section ---

// The section's data for these heights (those of 0 left out); empty when none is left.
QByteArray heightsSectionData(std::vector<PointHeight> heights);
// The heights a section stores, checked against the file's track records; std::nullopt when it
// does not read whole, names a track or point the file does not have, a height outside the range,
// or a point twice or out of order.
std::optional<std::vector<PointHeight>> readHeightsSection(const QByteArray& data,
                                                           const std::vector<PlanTrackRecord>& tracks);
// The reader's check: a heights section that does not fit the file's tracks is taken out and the
// file marked damaged. True when it was.
bool dropDamagedHeights(PlanFileContents& contents);
// The stored height of every connection entry of the file (as c.MPoints counts them); empty when
// the file stores no heights.
std::vector<float> storedEntryHeights(const PlanFileContents& contents);

// Loading: the heights of the file's section onto the loaded tracks (`loadedIndex`: file track ->
// index in the plan, -1 for a track left out); the section leaves the plan's carried sections.
// Joints whose points differ afterwards take the lower-numbered track's height.
void takeStoredHeights(Plan& plan, const PlanFileContents& contents, const std::vector<int>& loadedIndex);
// Saving: the plan's heights as section 1 of `sections`, none when they are all 0.
void putHeightsSection(const Plan& plan, std::vector<PlanSection>& sections);

// --- The model ---

bool anyHeight(const Plan& plan);
// The joint at point `point` of `track`, if joined: both points take the height of the point of
// the lower-numbered track.
void settleJointHeight(Plan& plan, int track, int point);
// A track just laid at a point: every point of it takes that height.
void layTrackAt(Plan& plan, int track, float height);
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
