#pragma once
// Small definitions and pixel helpers for the rendering tests.

#include <QImage>
#include <QRect>

#include "libraries/TrackDef.h"
#include "render/DisplaySettings.h"
#include "render/TiledPicture.h"

namespace render_fixtures {

// A 10 cm straight with three sleepers (lines 0..2), two end sleepers (3, 4) and two rails (5, 6)
// that carry the bed. Rails at y = 1 and y = 8, sleepers at x = 10, 20, 30 from y = -1 to 10.
inline TrackDef straightWithSleepers() {
  TrackDef d;
  d.Bemerkung = QStringLiteral("Gerade mit Schwellen");
  d.BestNr = QStringLiteral("G10       ");
  d.Typ = 1;
  d.Spur = 11;
  d.Linien = {{10, -1, 10, 10, FarbeSchwelle}, {20, -1, 20, 10, FarbeSchwelle}, {30, -1, 30, 10, FarbeSchwelle},
              {0, -1, 0, 10, FarbeAbschluss},  {40, -1, 40, 10, FarbeAbschluss}, {0, 1, 40, 1, FarbeSchiene},
              {0, 8, 40, 8, FarbeSchiene}};
  d.AnzahlLinien = 6;
  d.HatLinien = true;
  d.Schwellenlinien = 3;
  d.BettStart = 5;
  d.Breite = 40;
  d.Hoehe = 11;
  d.Mpoints = {{0, 4.5f, 0}, {40, 4.5f, 0}};
  d.AnzahlMpoints = 1;
  d.Gueltig = true;
  return d;
}

// One rail arc of radius 100 around (0, 100): a curve of `winkel` degrees from 90 - winkel to 90.
inline TrackDef railArc(float winkel) {
  TrackDef d;
  d.Bemerkung = QStringLiteral("Bogen");
  d.BestNr = QStringLiteral("R1");
  d.Spur = 11;
  d.Winkel = winkel;
  d.Bogen = {{100, 0, 100, 90, 90 - winkel, FarbeSchiene}};
  d.AnzahlBogen = 0;
  d.HatBogen = true;
  d.Mpoints = {{0, 0, 0}};
  d.Gueltig = true;
  return d;
}

inline QImage whiteImage(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

inline bool isColor(const QImage& img, int x, int y, ColorRef c) {
  return img.pixel(x, y) == toQColor(c).rgb();
}
inline bool isWhite(const QImage& img, int x, int y) { return img.pixel(x, y) == qRgb(255, 255, 255); }

// Bounding box of the pixels of colour `c` (or of all non-white pixels when c is -1).
inline QRect inkBox(const QImage& img, ColorRef c = -1) {
  int x0 = img.width(), y0 = img.height(), x1 = -1, y1 = -1;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const bool hit = c == -1 ? !isWhite(img, x, y) : isColor(img, x, y, c);
      if (!hit) continue;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
  return x1 < 0 ? QRect() : QRect(QPoint(x0, y0), QPoint(x1, y1));
}

// The same over a tiled picture, read whole.
inline bool isColor(TiledPicture& picture, int x, int y, ColorRef c) { return picture.pixel(x, y) == toQColor(c).rgb(); }
inline bool isWhite(TiledPicture& picture, int x, int y) { return picture.pixel(x, y) == qRgb(255, 255, 255); }
inline QRect inkBox(TiledPicture& picture, ColorRef c = -1) { return inkBox(picture.toImage(), c); }

}  // namespace render_fixtures
