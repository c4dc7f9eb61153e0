#pragma once
// Drawing one track definition at a position, an angle and a scale onto a target: the one routine
// behind the plan picture, the off-screen picture, the preview and the 3D line list.

#include <QPointF>
#include <QRect>
#include <array>
#include <cstdint>
#include <optional>

#include "libraries/TrackDef.h"
#include "render/DisplaySettings.h"
#include "render/DrawTarget.h"
#include "render/TrackElements.h"

// Receives the elements of a track instead of a 2D target (the 3D view draws them itself).
class ThreeDSink {
 public:
  virtual ~ThreeDSink() = default;
  // Coordinates in plan units; width in pixels.
  virtual void addLine(float x1, float y1, float x2, float y2, ColorRef color, float width, bool dashed) = 0;
  // Angles in degrees, counter-clockwise.
  virtual void addArc(float cx, float cy, float radius, float fromDeg, float toDeg, float height, float width,
                      bool dashed, ColorRef color) = 0;
};

// Draws; what a placed track covers (its hit image) is `hitBox`, the plan's track box.
void DrawTrackDef(const TrackDef& def, DrawTarget& target, const DrawTrackDefArgs& args,
                                const DrawContext& context, ThreeDSink* threeD = nullptr);

// A placed track's hit image: the plan's track box by the hit-image rule, as whole plan units;
// std::nullopt when the definition has no lines.
std::optional<QRect> hitBox(const TrackDef& def, float x, float y, float angle);

// A computed line width as whole pixels, at least 1.
int wholePixels(double width);

// The nearest whole pixel, kept where boxes built from it cannot overflow an int (no number: 0).
int pixelCoordinate(double v);
