#pragma once
// The visible elements of one track definition placed at a position and angle, as the track
// drawing chooses them: which lines and arcs a pass shows at a detail level (bed under the rails,
// sleepers, a tunnel's plain dotted rails), in which colour, in exact plan units. The raster
// drawing takes them to whole pixels; the vector drawing and the SVG and DXF files keep them
// exact. One walk, so every surface shows the same elements.

#include <QPointF>
#include <QRectF>
#include <array>
#include <cstdint>
#include <optional>

#include "libraries/TrackDef.h"
#include "render/DisplaySettings.h"

// Zoom and the settings the drawing reads.
struct DrawContext {
  double ZoomX = 1;
  double ZoomY = 1;
  std::uint8_t GraphicDetails = 1;
  std::array<ColorRef, 4> ColorTable{};

  static DrawContext from(const DisplaySettings& s, double zoomX = 1, double zoomY = 1) {
    return {zoomX == 0 ? 1 : zoomX, zoomY == 0 ? 1 : zoomY, s.GraphicDetails, s.ColorTable()};
  }
};

struct DrawTrackDefArgs {
  float x = 0;
  float y = 0;
  float angle = 0;
  int trackNumber = 0;  // Index + 1 of a placed track; 0 for a bare definition (preview)
  bool Loch = false;    // erase: everything in white
  bool Bett = false;    // the bed pass instead of the main pass
  bool useZoom = false;
  ColorRef overrideColour = kNoOverrideColor;  // replaces class colours when above 0
  bool DreiD = false;   // hand the elements to the 3D sink
  bool tunnel = false;  // placed track in a tunnel: dotted, no details
};

// The from- and to-angle (degrees, counter-clockwise) at which an arc of a track at angle `w` is drawn.
struct ArcAngles {
  double from = 0;
  double to = 0;
};
ArcAngles arcAngles(const GleisBogen& bogen, float w, float defWinkel);

// Receives the elements in drawing order: bed lines, main lines, bed arcs, main arcs. Points are
// in plan units, turned and offset to the track's place, not rounded.
class TrackElementVisitor {
 public:
  virtual ~TrackElementVisitor() = default;
  // A rail the bed is drawn under (the bed pass only).
  virtual void bedLine(const QPointF& a, const QPointF& b) = 0;
  // A line of the definition in drawing class `farbe`, coloured `color`.
  virtual void line(const QPointF& a, const QPointF& b, std::uint8_t farbe, ColorRef color) = 0;
  // An arc the bed is drawn under (the bed pass only).
  virtual void bedArc(const QPointF& centre, double radius, const ArcAngles& angles) = 0;
  // A main arc; `color3D` is its colour without the erase rule (the 3D view never erases).
  virtual void arc(const QPointF& centre, double radius, const ArcAngles& angles, std::uint8_t farbe, ColorRef color,
                   ColorRef color3D) = 0;
};

// Walks the elements of `def` for the pass `args` asks for (`Bett`: the bed, else the main
// lines and arcs). A placed track in a tunnel shows its rails and end sleepers only. `toThreeD`
// leaves the bed out, as the 3D view has none.
void visitTrackElements(const TrackDef& def, const DrawTrackDefArgs& args, const DrawContext& context,
                                    bool toThreeD, TrackElementVisitor& visitor);

// An arc's sweep as drawn: counter-clockwise on screen from `start` over `span` degrees, both
// taken within one turn (a span of 360 is a whole circle).
struct ArcSweep {
  double start = 0;
  double span = 0;
  // The point at `fraction` (0 start, 1 end) of the arc around `centre`.
  QPointF at(const QPointF& centre, double radius, double fraction) const;
  // The box of the arc's points.
  QRectF bounds(const QPointF& centre, double radius) const;
};
// std::nullopt for an arc that draws nothing (no span).
std::optional<ArcSweep> arcSweep(const ArcAngles& angles);
