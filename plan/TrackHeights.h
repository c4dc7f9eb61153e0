#pragma once
// Heights of connection points on the track list itself, below the plan and its file: the range,
// the bytes of the extension container's heights section, and keeping joined points at one
// height. The plan (Plan.cpp) and its file reader (PlanFile.cpp) use these; PlanHeights.h adds
// what works on a whole plan.
//
// The section stores only the points whose height is not 0: a count (u32), then per point its
// track's index in the file (u16), the point (u8) and the height (f32, mm), sorted by track and
// point. A plan whose heights are all 0 has no section, so its file is the same as without heights.

#include <QByteArray>
#include <optional>
#include <vector>

#include "plan/PlanExtensions.h"
#include "plan/Track.h"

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

// The section's data for these heights (those of 0 left out); empty when none is left.
QByteArray heightsSectionData(std::vector<PointHeight> heights);
// The heights a section stores, checked against the file's tracks (`lastPoints`: each track
// record's AnzahlMpoints); std::nullopt when it does not read whole, names a track or point the
// file does not have, a height outside the range, or a point twice or out of order.
std::optional<std::vector<PointHeight>> readHeightsSection(const QByteArray& data, const std::vector<int>& lastPoints);
// The heights the heights section of `sections` stores (the file reader has taken out one that
// does not fit); none without the section.
std::vector<PointHeight> storedHeights(const std::vector<PlanSection>& sections, const std::vector<int>& lastPoints);

// The joint at point `point` of `track`, if joined: both points take the height of the point of
// the lower-numbered track.
void settleJointHeight(std::vector<Track>& tracks, int track, int point);
// A track just laid at a point: every point of it takes that height.
void layTrackAt(std::vector<Track>& tracks, int track, float height);

// Loading: the stored heights (`heights`, by file track) onto the loaded tracks (`loadedIndex`:
// file track -> index in the list, -1 for a track left out); joints whose points differ
// afterwards take the lower-numbered track's height.
void takeStoredHeights(std::vector<Track>& tracks, const std::vector<PointHeight>& heights,
                       const std::vector<int>& loadedIndex);
// Saving: the tracks' heights as section 1 of `sections`, none when they are all 0.
void putHeightsSection(const std::vector<Track>& tracks, std::vector<PlanSection>& sections);
