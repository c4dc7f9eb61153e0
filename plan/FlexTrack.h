#pragma once
// Flex track: pieces of any length and curve, each a definition of its own with the look of the
// flexible track it was laid with (its template), kept by the plan in its own library
// "Flexgleise (Plan)" and stored in the plan file's extension container (section 2).
//
// A piece is built in the frame of a track placed at its start with the nearest whole degree
// (the plan file keeps whole degrees only): the fraction is turned into the definition, so its
// connection points stay exact through save and load. Point 0 is the start, point 1 the end.
//
// Headings are degrees counter-clockwise on screen from +x; lengths are plan units.

#include <QByteArray>
#include <QPointF>
#include <QString>
#include <optional>
#include <vector>

#include "libraries/CentreLine.h"
#include "libraries/TrackDef.h"

inline const QString kFlexLibraryName = QStringLiteral("Flexgleise (Plan)");

// One stretch of centre line with constant curvature: from `start` heading `heading`, `length`
// long; curvature in 1/plan units, positive turning counter-clockwise on screen, 0 straight.
struct FlexPart {
  QPointF start;
  double heading = 0;
  double length = 0;
  double curvature = 0;

  QPointF pointAt(double s) const;
  double headingAt(double s) const;
  QPointF end() const { return pointAt(length); }
  double endHeading() const { return headingAt(length); }
  CentrePiece piece() const;
  bool operator==(const FlexPart&) const = default;
};

// A piece's centre line in the order it runs from its point 0. Parts usually follow one another
// (each starts where the one before ends); an import's easement arcs may meet at a small angle.
struct FlexPath {
  std::vector<FlexPart> parts;

  // Parts of (length, curvature) laid one after the other from `start` heading `heading`.
  static FlexPath chain(QPointF start, double heading, const std::vector<std::pair<double, double>>& lengthCurvature);

  bool empty() const { return parts.empty(); }
  double length() const;
  QPointF start() const { return parts.empty() ? QPointF() : parts.front().start; }
  double startHeading() const { return parts.empty() ? 0 : parts.front().heading; }
  QPointF end() const { return parts.empty() ? QPointF() : parts.back().end(); }
  double endHeading() const { return parts.empty() ? 0 : parts.back().endHeading(); }
  // The tightest radius of its bends (plan units); 0 for a straight path.
  double smallestRadius() const;
  std::vector<CentrePiece> pieces() const;
  // The path seen from a definition whose track lies at `origin` turned by `winkel`, and back.
  FlexPath inFrame(QPointF origin, double winkel) const;
  FlexPath placed(QPointF origin, double winkel) const;
  // The same start, `length` long: cut short, or the last part continued (a bend keeps its radius).
  FlexPath withLength(double length) const;
  bool operator==(const FlexPath&) const = default;
};

// What a template (a library definition of kind "Flexible") gives every piece laid with it.
struct FlexTemplate {
  QString library;           // trimmed name of the template's library; empty for an import
  int number = 0;            // the template's 1-based number there
  float stockLengthCm = 0;   // its Laenge: one stock piece; 0 when there is no template
  int spur = 0;
  QString bemerkung;         // as stored
  QString bestNr;
  TrackLook look;

  static FlexTemplate of(const QString& library, int number, const TrackDef& def);
  // No template: the gauge's standard look (what the XTrackCAD import lays).
  static FlexTemplate standard(int spur, const QString& bemerkung);
  bool operator==(const FlexTemplate&) const = default;
};

// A piece: its template and its centre line in the definition's frame.
struct FlexPiece {
  FlexTemplate tmpl;
  FlexPath path;
  bool operator==(const FlexPiece&) const = default;
};

// What the plan library holds per piece.
struct FlexDefinition {
  TrackDef def;
  FlexPiece piece;
};

// A piece ready to be placed: its definition and the track's position and whole-degree angle.
struct PlacedFlexPiece {
  FlexDefinition definition;
  float PosX = 0;
  float PosY = 0;
  float Winkel = 0;
};

// The piece running along `path` (plan coordinates) with the template's look.
PlacedFlexPiece buildFlexPiece(const FlexTemplate& tmpl, const FlexPath& path);
// The definition of a piece already in its frame (a changed length at the same place).
TrackDef flexPieceDefinition(const FlexTemplate& tmpl, const FlexPath& localPath);

// Section 2 of the extension container: the plan library as a library image (header and
// records, as a .bbl file holds them) followed by each definition's template and centre line.
QByteArray flexSectionBytes(const std::vector<const FlexDefinition*>& definitions);
// The definitions of a section; nullopt when it does not read whole.
std::optional<std::vector<FlexDefinition>> readFlexSection(const QByteArray& data);
// The section's library image alone (for dumps); empty when there is none.
QByteArray flexSectionLibrary(const QByteArray& data);
