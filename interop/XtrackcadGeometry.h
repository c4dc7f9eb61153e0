#pragma once
// From XTrackCAD's geometry to our track definitions.
//
// Transform: a point (X, Y) in inches, y upwards, becomes x = 10.16·X + ox, y = oy − 10.16·Y in
// plan units (quarter centimetres, y downwards); a direction θ (degrees clockwise from up) becomes
// 90° − θ (counter-clockwise on screen from +x), reduced to 0°–360°.

#include <QPointF>
#include <QString>
#include <vector>

#include "interop/XtrackcadReader.h"
#include "libraries/CentreLine.h"
#include "libraries/TrackDef.h"

namespace xtrackcad {

inline constexpr double kPlanUnitsPerInch = 10.16;
// Easements are drawn as arcs that stay this close to the curve (plan units; 0.025 cm).
inline constexpr double kArcTolerance = 0.1;

// The gauge of an XTrackCAD scale word: among the gauges within 0.3 mm of the scale's track gauge,
// the one whose scale is nearest; -1 for a scale we do not know or without such a gauge.
int spurForScale(const QString& scale);
// Why a scale word has no gauge of ours, naming the gauges there are at its scale: "Die Spur HOn3
// (1:87,1, 10,5 mm Spurweite) gibt es hier nicht; im Maßstab 1:87 gibt es nur H0 (16,5 mm), ...".
QString missingGaugeText(const QString& scale);


struct Transform {
  double ox = 0;
  double oy = 0;
  QPointF point(double X, double Y) const { return {kPlanUnitsPerInch * X + ox, oy - kPlanUnitsPerInch * Y}; }
  static double direction(double theta) { return norm360(90.0 - theta); }
};

// XTrackCAD's segments become stretches of centre line (libraries/CentreLine.h).
using Piece = CentrePiece;

struct End {
  QPointF p;
  double dir = 0;  // outward, counter-clockwise on screen, degrees
  int link = -1;
};

struct Shape {
  std::vector<End> ends;
  std::vector<Piece> pieces;
  int routes = 0;
  bool complete = true;  // false when a piece could not be built (say, a straight without two ends)
};

Shape shapeOfDefinition(const Definition& d);
Shape shapeOfTrack(const LayoutTrack& t, const Transform& transform);

// Arcs (and straights) within kArcTolerance of a smooth curve from p0 leaving in direction h0 to p1
// arriving in direction h1 (degrees counter-clockwise on screen); a curve of linearly changing
// curvature is fitted to these ends.
std::vector<Piece> easementPieces(QPointF p0, double h0, QPointF p1, double h1);

// Our kind code for a shape; -1 when it cannot become a definition (no end points or more than 8).
int classify(const Shape& shape);

// The definition of a shape in the frame of a track placed at `origin` with angle `winkel`
// (degrees): the placed track then reproduces the shape exactly.
TrackDef buildDefinition(const Shape& shape, int typ, int spur, QPointF origin, double winkel);
// The same for a catalogue: running along +x from end point 0, the drawing moved to start at x = 0
// with its top at y = -1, as the constructors lay tracks out.
TrackDef buildCatalogueDefinition(const Shape& shape, int typ, int spur);

// The track angle a placed copy of the shape gets: its heading at end point 0, to the whole degree.
int placedWinkel(const Shape& shape);

// Extent of the shape's centre line (plan units), for the layout's offset.
void extendBounds(const Shape& shape, double margin, double& minX, double& minY, double& maxX, double& maxY);

}  // namespace xtrackcad
