/*
 * Chooses the append-arrow glyph for a direction and places one arrow on each point of a track, up
 * to the last point a track can hold. Each arrow sits at that point's plan position and is shown
 * only while the point is unconnected. Its glyph is picked from the direction the point's end
 * faces, and arrowCharacter maps that glyph to the character that is drawn.
 */
#include "plan/ExtensionArrows.h"

#include <algorithm>
#include "libraries/Spuren.h"
#include "libraries/TrackDef.h"
#include "plan/Track.h"

QChar arrowCharacter(ArrowGlyph glyph) {
  switch (glyph) {
    case ArrowGlyph::Left: return QLatin1Char('3');
    case ArrowGlyph::Right: return QLatin1Char('4');
    case ArrowGlyph::Up: return QLatin1Char('5');
    case ArrowGlyph::Down: return QLatin1Char('6');
  }
  return QLatin1Char('3');
}

// The ranges overlap, so their order decides: v = 245 lies in both the Up (239..271) and Right
// (120..249) ranges and gives Up. A value on a boundary such as -59 matches none and falls back to
// Left.
ArrowGlyph arrowGlyphFor(float v) {
  if (v > -59.0f && v < 1.0f) return ArrowGlyph::Left;
  if ((v > -90.0f && v < -59.0f) || (v > 239.0f && v < 271.0f)) return ArrowGlyph::Up;
  if (v > 120.0f && v < 249.0f) return ArrowGlyph::Right;
  if (v > 59.0f && v < 121.0f) return ArrowGlyph::Down;
  return ArrowGlyph::Left;
}

bool PositioniereExtensionButtons(const Track& track, const TrackDef& def, bool connectToolActive,
                                  bool arrowsSetting, ExtensionArrows& arrows, int& anzMpoints) {
  if (connectToolActive) return false;
  const int last = std::min<int>(track.AnzahlMpoints, Track::kMaxPoints - 1);
  if (!arrowsSetting) {
    for (auto& a : arrows) a.Visible = false;
    anzMpoints = track.AnzahlMpoints;
    return false;
  }
  if (track.allPointsJoined()) return false;
  for (int i = last + 1; i < int(arrows.size()); ++i) arrows[std::size_t(i)].Visible = false;
  // A bent flex piece points its far arrow along its end, as a curve does.
  const bool straightKind = def.Typ == TypGerade || (def.Typ == TypFlexible && def.Radius == 0);
  for (int i = 0; i <= last; ++i) {
    float v;
    // Point 0 faces the track's own Winkel and point 1 of a straight faces the opposite way. Every
    // other point faces Winkel + 180 minus its definition's Winkel, or minus 0 when the definition
    // lacks that point.
    if (i == 0)
      v = track.Winkel;
    else if (i == 1 && straightKind)
      v = track.Winkel + 180.0f;
    else
      v = track.Winkel + 180.0f - (i < int(def.Mpoints.size()) ? def.Mpoints[std::size_t(i)].Winkel : 0.0f);
    ExtensionArrow& a = arrows[std::size_t(i)];
    a.Glyph = arrowGlyphFor(v);
    a.X = track.absX(i);
    a.Y = track.absY(i);
    a.Visible = !track.MPoints[std::size_t(i)].Connect;
  }
  anzMpoints = track.AnzahlMpoints;
  return true;
}
