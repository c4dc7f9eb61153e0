#pragma once
// Builds small track definitions and library files in code, so tests need no binary fixtures.

#include <QByteArray>
#include <QString>
#include <vector>

#include "libraries/LibraryFile.h"
#include "libraries/TrackDef.h"

namespace fixtures {

// A straight of `lengthCm` in gauge `spur`: two rails, two end sleepers, points at both ends.
inline TrackDef straight(float lengthCm, std::uint8_t spur = 11, const QString& bestNr = QStringLiteral("G1")) {
  TrackDef d;
  d.Bemerkung = QStringLiteral("Gerade %1").arg(lengthCm);
  d.BestNr = bestNr;
  d.Typ = 1;
  d.Spur = spur;
  d.Laenge = lengthCm;
  const float len = lengthCm * 4;
  const float g = 6.6f;  // H0 gauge in plan units
  d.Linien = {{0, -1, 0, g + 3, 1}, {len, -1, len, g + 3, 1}, {0, 1, len, 1, 0}, {0, g + 1, len, g + 1, 0}};
  d.AnzahlLinien = 3;
  d.HatLinien = true;
  d.Schwellenlinien = 0;
  d.BettStart = 2;
  d.Breite = len;
  d.Hoehe = g + 4;
  d.Mpoints = {{0, g / 2 + 1, 0}, {len, g / 2 + 1, 0}};
  d.AnzahlMpoints = 1;
  d.Gueltig = true;
  return d;
}

// A curve of outer radius `radiusCm` and angle `winkel`.
inline TrackDef curve(float radiusCm, float winkel, std::uint8_t spur = 11) {
  TrackDef d;
  d.Bemerkung = QStringLiteral("R");
  d.BestNr = QStringLiteral("K1");
  d.Typ = 0;
  d.Spur = spur;
  d.Radius = radiusCm;
  d.Winkel = winkel;
  const float r = radiusCm * 4;
  d.Bogen = {{r, 0, r + 1, 90, 90 - winkel, 0}, {r - 6.6f, 0, r + 1, 90, 90 - winkel, 0}};
  d.AnzahlBogen = 1;
  d.HatBogen = true;
  d.AnzahlLinien = 0;
  d.Mpoints = {{0, 4.3f, 0}, {r * 0.5f, r * 0.13f, winkel}};
  d.AnzahlMpoints = 1;
  d.Gueltig = true;
  return d;
}

// A bitmap object record (65 bytes in the file).
inline TrackDef bitmapObject(std::uint8_t typ = 20) {
  TrackDef d;
  d.Bemerkung = QStringLiteral("Baum");
  d.BestNr = QStringLiteral("B1");
  d.Typ = typ;
  return d;
}

inline LibraryHeader header(const QString& name, std::int16_t tracks, bool autoStart = true) {
  return LibraryHeader{name, 1.0f, QStringLiteral("0.9"), tracks, 0, autoStart};
}

// A library file holding `records`, named `name`.
inline QByteArray library(const QString& name, const std::vector<TrackDef>& records, bool autoStart = true) {
  return writeLibraryBytes(header(name, std::int16_t(records.size()), autoStart), records);
}

// A library of `count` straights of lengths 1, 2, ... cm.
inline QByteArray straightsLibrary(const QString& name, int count, bool autoStart = true) {
  std::vector<TrackDef> defs;
  for (int i = 0; i < count; ++i) defs.push_back(straight(float(i + 1)));
  return library(name, defs, autoStart);
}

}  // namespace fixtures
