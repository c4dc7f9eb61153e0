/*
 * Saves and restores point heights in the Heights section as a 32-bit count followed by 7-byte
 * entries: a 16-bit track, an 8-bit point and a 32-bit float. Entries are sorted by track and
 * point, and zero heights are left out. Reading rejects the whole section on any bad entry.
 * takeStoredHeights maps stored track numbers to loaded tracks, then settles every joint to one
 * height.
 */
#include "plan/TrackHeights.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "libraries/ByteIO.h"

namespace {
constexpr int kEntrySize = 2 + 1 + 4;

bool validPoint(const std::vector<Track>& tracks, int track, int point) {
  return track >= 0 && track < int(tracks.size()) && point >= 0 && point < Track::kMaxPoints &&
         point <= tracks[std::size_t(track)].AnzahlMpoints;
}

// The partner of a joined point when it joins back; nullptr otherwise.
MPoint* partnerOf(std::vector<Track>& tracks, int track, int point) {
  const MPoint& m = tracks[std::size_t(track)].MPoints[std::size_t(point)];
  if (!m.Connect || !validPoint(tracks, m.GLIndex, m.GLPunkt)) return nullptr;
  MPoint& back = tracks[std::size_t(m.GLIndex)].MPoints[m.GLPunkt];
  if (!back.Connect || back.GLIndex != track || back.GLPunkt != point) return nullptr;
  return &back;
}
}  // namespace

bool validHeight(double mm) { return std::isfinite(mm) && mm >= kLowestHeight && mm <= kHighestHeight; }

QByteArray heightsSectionData(std::vector<PointHeight> heights) {
  // Zero heights are left out, and with nothing left no data is written.
  std::erase_if(heights, [](const PointHeight& h) { return h.height == 0; });
  if (heights.empty()) return {};
  // Sorted because the reader demands strictly increasing track and point pairs.
  std::sort(heights.begin(), heights.end(),
            [](const PointHeight& a, const PointHeight& b) { return std::tie(a.track, a.point) < std::tie(b.track, b.point); });
  ByteWriter out;
  out.i32(std::int32_t(heights.size()));
  for (const PointHeight& h : heights) {
    out.u16(std::uint16_t(h.track));
    out.u8(std::uint8_t(h.point));
    out.f32(h.height);
  }
  return out.bytes();
}

std::optional<std::vector<PointHeight>> readHeightsSection(const QByteArray& data, const std::vector<int>& lastPoints) {
  ByteReader in(data);
  if (!in.canRead(4)) return std::nullopt;
  const std::uint32_t count = std::uint32_t(in.i32());
  // The remaining bytes must match the count exactly: a count of 3 needs 21. A negative stored
  // count becomes a huge unsigned value and fails here.
  if (qint64(in.remaining()) != qint64(count) * kEntrySize) return std::nullopt;
  std::vector<PointHeight> heights;
  heights.reserve(count);
  for (std::uint32_t k = 0; k < count; ++k) {
    PointHeight h;
    h.track = in.u16();
    h.point = in.u8();
    h.height = in.f32();
    if (h.track >= int(lastPoints.size()) || h.point > lastPoints[std::size_t(h.track)] ||
        h.point >= Track::kMaxPoints || !validHeight(h.height))
      return std::nullopt;
    // A duplicate or out-of-order entry rejects the whole section.
    if (!heights.empty() && std::tie(heights.back().track, heights.back().point) >= std::tie(h.track, h.point))
      return std::nullopt;
    heights.push_back(h);
  }
  return heights;
}

std::vector<PointHeight> storedHeights(const std::vector<PlanSection>& sections, const std::vector<int>& lastPoints) {
  const PlanSection* s = findPlanSection(sections, PlanSectionType::Heights);
  if (!s) return {};
  // A missing or unreadable section gives no heights.
  return readHeightsSection(s->data, lastPoints).value_or(std::vector<PointHeight>{});
}

void settleJointHeight(std::vector<Track>& tracks, int track, int point) {
  if (!validPoint(tracks, track, point)) return;
  MPoint* partner = partnerOf(tracks, track, point);
  if (!partner) return;
  MPoint& mine = tracks[std::size_t(track)].MPoints[std::size_t(point)];
  const int other = mine.GLIndex;
  // The lower track's point wins, and on one track the lower point number wins. For track 2 joined
  // to track 5, track 5's point takes track 2's height, whichever side is passed.
  if (other < track || (other == track && mine.GLPunkt < point)) mine.Height = partner->Height;
  else partner->Height = mine.Height;
}

void layTrackAt(std::vector<Track>& tracks, int track, float height) {
  if (track < 0 || track >= int(tracks.size())) return;
  // All kMaxPoints entries are set, including those beyond AnzahlMpoints.
  for (MPoint& m : tracks[std::size_t(track)].MPoints) m.Height = height;
}

void takeStoredHeights(std::vector<Track>& tracks, const std::vector<PointHeight>& heights,
                       const std::vector<int>& loadedIndex) {
  for (const PointHeight& h : heights) {
    // Stored tracks without a loaded track map to -1, which fails validPoint and is skipped.
    const int t = h.track < int(loadedIndex.size()) ? loadedIndex[std::size_t(h.track)] : -1;
    if (validPoint(tracks, t, h.point)) tracks[std::size_t(t)].MPoints[std::size_t(h.point)].Height = h.height;
  }
  // Joints are settled only after every stored value is written, so each winning height is the
  // stored one.
  for (int t = 0; t < int(tracks.size()); ++t)
    for (int i = 0; i <= tracks[std::size_t(t)].AnzahlMpoints && i < Track::kMaxPoints; ++i)
      settleJointHeight(tracks, t, i);
}

void putHeightsSection(const std::vector<Track>& tracks, std::vector<PlanSection>& sections) {
  std::vector<PointHeight> heights;
  for (int t = 0; t < int(tracks.size()); ++t) {
    const Track& track = tracks[std::size_t(t)];
    for (int i = 0; i <= track.AnzahlMpoints && i < Track::kMaxPoints; ++i)
      if (track.MPoints[std::size_t(i)].Height != 0) heights.push_back({t, i, track.MPoints[std::size_t(i)].Height});
  }
  setPlanSection(sections, PlanSectionType::Heights, heightsSectionData(std::move(heights)));
}
