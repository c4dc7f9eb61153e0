/*
 * Checks the editor state against its plan and returns the first broken rule as text, or an empty
 * string when all hold.
 */
#include "editor/EditorInvariants.h"

#include "plan/Plan.h"
#include "plan/PlanHeights.h"

QString editorInvariantFault(const Plan& plan, const EditorState& s) {
  const int count = plan.Trackanzahl();
  // A removal leaves Trackaktuell one past the last track: an index without a track, by design.
  const struct {
    const char* name;
    int track;
    int end;
  } single[] = {{"Trackaktuell", s.Trackaktuell, count + 1}, {"SelectTrack", s.SelectTrack, count},
                {"GIndex", s.GIndex, count}, {"HoverTrack", s.HoverTrack, count}};
  // kNone always passes; any other value must lie in [0, end). With 3 tracks, Trackaktuell may be
  // 0 to 3, and the other three may be 0 to 2.
  for (const auto& [name, t, end] : single)
    if (t != EditorState::kNone && (t < 0 || t >= end))
      return QStringLiteral("%1 = %2 with %3 tracks").arg(QLatin1String(name)).arg(t).arg(count);
  // Marking each track as it is seen finds duplicates in one pass over the selection.
  std::vector<bool> listed(size_t(count), false);
  for (std::int16_t t : s.SegmentTracks) {
    if (t < 0 || t >= count) return QStringLiteral("SegmentTracks holds %1 with %2 tracks").arg(t).arg(count);
    if (listed[size_t(t)]) return QStringLiteral("SegmentTracks holds %1 twice").arg(t);
    listed[size_t(t)] = true;
  }
  for (int t = 0; t < count; ++t)
    for (int i = 0; i <= plan.Tracks[size_t(t)].AnzahlMpoints && i < Track::kMaxPoints; ++i) {
      if (!plan.jointPointsBack(t, i)) return QStringLiteral("point %1 of track %2 is joined one-sidedly").arg(i).arg(t);
      if (!jointHeightAgrees(plan, t, i))
        return QStringLiteral("point %1 of track %2 differs in height from its partner").arg(i).arg(t);
    }
  return {};
}
