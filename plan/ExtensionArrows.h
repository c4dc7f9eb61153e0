#pragma once
// The eight append arrows of the plan and where they stand for one track's free points.

#include <QChar>
#include <array>
#include <cstdint>

class Track;
struct TrackDef;

enum class ArrowGlyph : std::uint8_t { Left, Right, Up, Down };

// Character of the symbol font Marlett that draws the triangle.
QChar arrowCharacter(ArrowGlyph glyph);
// Glyph for a direction value v (degrees), thresholds tested in their fixed order.
ArrowGlyph arrowGlyphFor(float v);

struct ExtensionArrow {
  bool Visible = false;
  ArrowGlyph Glyph = ArrowGlyph::Left;
  float X = 0;  // centre, plan units
  float Y = 0;
};

using ExtensionArrows = std::array<ExtensionArrow, 8>;

// Applies the placement rule to `arrows` and `anzMpoints` (the plan's members) for `track`.
// Returns true when arrows are shown. With the connect tool active, or with every point joined,
// nothing changes; with the setting off all arrows are hidden.
bool PositioniereExtensionButtons(const Track& track, const TrackDef& def, bool connectToolActive,
                                  bool arrowsSetting, ExtensionArrows& arrows, int& anzMpoints);
