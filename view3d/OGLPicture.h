#pragma once
// The 3D view's scene without any window: the line list the track drawing fills, the view
// parameters the window's bars and keys steer, and the baseboard slab. The GL drawing
// (SceneRenderer) reads it; the window's GL widget and the off-screen path both draw it.
//
// Lines are stored in view units: the surface's height is 2 units, its centre the origin, y up.

#include <QSize>
#include <QString>
#include <cstdint>
#include <vector>

#include "plan/Grundplatte.h"
#include "render/DisplaySettings.h"
#include "render/TrackDrawing.h"

struct LineRecord {
  float x1 = 0, x2 = 0;
  float y1 = 0, y2 = 0;
  float z1 = 0, z2 = 0;
  std::uint8_t red = 0, green = 0, blue = 0;
  float width = 1;
  bool stipple = false;
};

// One flat face of the slab: a quadrilateral, or a fan around its first point.
struct SlabFace {
  enum Kind { Quad, Fan };
  Kind kind = Quad;
  std::uint8_t red = 0, green = 0, blue = 0;
  struct Vertex {
    float x, y, z;
  };
  std::vector<Vertex> points;
};

namespace view3d_texts {
inline const QString kErrorTitle = QStringLiteral("ERROR");
inline const QString kNoPixelFormat = QStringLiteral("Can't Find A Suitable PixelFormat.");
inline const QString kSetPixelFormat = QStringLiteral("Can't Set The PixelFormat.");
inline const QString kNoContext = QStringLiteral("Can't Create A GL Rendering Context.");
inline const QString kNoActivation = QStringLiteral("Can't Activate The GL Rendering Context.");
}  // namespace view3d_texts

class OGLPicture : public ThreeDSink {
 public:
  // Camera distance in view units at Zoom 1.
  static constexpr float kZoomDistance = 2.422f;
  // Height of the slab's top face and of its walls' feet.
  static constexpr float kSlabTop = -0.005f;
  static constexpr float kSlabBottom = -0.055f;

  // View parameters.
  float RotX = 0, RotY = 0, RotZ = 0;
  float Zoom = 1;
  float TransX = 0, TX = 0, TY = 0, TZ = 0;
  // The y of the point the view turns about, as TransX is its x (the middle of the laid tracks).
  float TransY = 0;
  bool ShowGP = false;
  ColorRef BackColor = 0;
  bool UseOGL = true;

  // The plan's baseboard, read when the slab is built; nullptr for none.
  const Grundplatte* baseboard = nullptr;

  // The surface's current size in pixels (the control's size).
  void setSurfaceSize(QSize size) { surface_ = size; }
  QSize surfaceSize() const { return surface_; }
  // The size the lines were mapped with (the current one before the first line).
  QSize cachedSize() const { return cached_.isEmpty() ? surface_ : cached_; }

  const std::vector<LineRecord>& lines() const { return lines_; }

  // Appends one line; plan units, y down. `Flags` of the original interface is not needed.
  void Linie(double X1, double Y1, double X2, double Y2, ColorRef color, float Width, bool Stipple, float Z1 = 0,
             float Z2 = 0);
  // Appends an arc as a chain of lines of about pi plan units; angles in degrees, counter-clockwise
  // on screen. A radius that is not above 0 adds nothing.
  void Curve(float x, float y, float radius, float startAngle, float endAngle, float z, float width, bool stipple,
             ColorRef color);
  // Clears the list when `Delete` is set (the window clears the surface itself).
  void Cls(bool Delete);

  // The plan-to-view mapping with the cached size.
  float GetCoordX(double x) const;
  float GetCoordY(double y) const;
  static std::uint8_t GetR(ColorRef c) { return std::uint8_t(c & 0xFF); }
  static std::uint8_t GetG(ColorRef c) { return std::uint8_t((c >> 8) & 0xFF); }
  static std::uint8_t GetB(ColorRef c) { return std::uint8_t((c >> 16) & 0xFF); }

  // The slab's faces in view units when ShowGP is set and the plan has a baseboard.
  std::vector<SlabFace> slab() const;

  // ThreeDSink: the track drawing's elements.
  void addLine(float x1, float y1, float x2, float y2, ColorRef color, float width, bool dashed) override;
  void addArc(float cx, float cy, float radius, float fromDeg, float toDeg, float height, float width, bool dashed,
              ColorRef color) override;

 private:
  QSize surface_{313, 233};
  QSize cached_;
  std::vector<LineRecord> lines_;
};

// The points of the baseboard circle's fan and wall: the degrees 0, k, 2k, ... below 360 and 360
// itself, k the nearest whole number to 450 / radius (halves to even), at least 1. Empty for a
// radius that is not above 0.
std::vector<double> slabCircleAngles(double radiusCm);
