#pragma once
// Placing the chosen track at typed coordinates, and shifting the whole plan.

#include <QString>

#include "editor/commands/CommandContext.h"

namespace editcmd {

inline const QString kNoTrackToLay = QStringLiteral("Es ist kein Gleis zum Verlegen gewählt!");
inline const QString kNoTracksYet = QStringLiteral("Es sind noch keine Gleise verlegt!");

// The library track chosen in the track list: definition `TrackBiblioIndex` (1-based) of
// library `BiblioIndex`; TrackBiblioIndex 0 means none.
struct ChosenTrack {
  int BiblioIndex = 0;
  int TrackBiblioIndex = 0;
  bool chosen() const { return TrackBiblioIndex > 0; }
};

// Places the chosen track with its connection point 0 at (x, y) plan units, turned by `angle`.
// Returns the new track, or -1.
int PlaceTrack(CommandContext& c, const ChosenTrack& chosen, float x, float y, float angle);
// Shifts `tracks` by (dx, dy) plan units, each erased from the picture at its old place first,
// then redraws the plan. Joints stay as they are.
void moveTracks(CommandContext& c, const std::vector<std::int16_t>& tracks, float dx, float dy);
// Shifts every track by (dx, dy) plan units; joints stay ("Gleisplan verschieben").
void MoveGleisplan(CommandContext& c, float dx, float dy);

}  // namespace editcmd
