#pragma once
// The plan drawn in floating-point coordinates onto any QPainter: a PDF page, a printer, an image
// at any zoom. It shows what the plan picture shows (raster, baseboard, beds, sleepers, rails,
// tunnels dotted, order-number labels), through the same choice of elements
// (render/TrackElements.h), but nothing is taken to whole pixels: a straight of 80 plan units is
// 80 × scale device units long, whatever the scale. Printing at 1:1 and the sharp zoom draw
// through it; the retained plan picture keeps its pixel drawing.

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <vector>

#include "render/DisplaySettings.h"

class QPainter;
class TrackStore;
struct Grundplatte;

// Line widths in plan units, and how lines end.
struct PlanVectorStyle {
  double rail = 1;     // rails, and every line that is no sleeper
  double sleeper = 2;  // sleepers and end sleepers
  double bed = 7;
  double raster = 1;
  double board = 1;
  // Tunnel dots: dot and gap lengths in plan units.
  double dot = 1;
  double gap = 2;
  // Square ends as the plan picture, or flat ends: a line then ends exactly at its end point.
  bool flatEnds = false;

  // As the plan picture draws at standard size (one plan unit a pixel).
  static PlanVectorStyle screen() { return {}; }
  // A building template at full size: fine lines that end where the track ends; the bed as wide
  // as on the plan.
  static PlanVectorStyle buildingTemplate() {
    return {.rail = 0.12, .sleeper = 0.2, .bed = 7, .raster = 0.08, .board = 0.2, .dot = 1, .gap = 1, .flatEnds = true};
  }
};

// What is drawn.
struct PlanVectorScene {
  const TrackStore* tracks = nullptr;
  const Grundplatte* baseboard = nullptr;  // nullptr: none
  QSizeF planSize;                         // plan units: the raster covers it
  DisplaySettings settings;                // raster, detail level, labels (`DrawText`), colours
  std::vector<int> only;                   // the tracks drawn; empty: all of them
  // Every track in its class colours, whatever colour the editor gave it (a selection).
  bool ownColours = false;
};

// Where it is drawn: device = origin + plan point × scale.
struct PlanVectorView {
  double scaleX = 1;  // device units per plan unit
  double scaleY = 1;
  QPointF origin;     // device position of plan point (0, 0)
  QRectF clip;        // plan units; what lies outside is neither drawn nor visited; empty: all
  PlanVectorStyle style;
};

class PlanVectorDrawing {
 public:
  // Measures every drawn track once, so that many views (pages, tiles) skip the tracks they miss.
  explicit PlanVectorDrawing(PlanVectorScene scene);

  void draw(QPainter& painter, const PlanVectorView& view) const;

  // The tracks' elements with their widths and labels, plan units; empty without a track.
  QRectF drawnBox() const { return drawn_; }
  // True when a rail, sleeper or arc of a drawn track passes through `rect` (plan units).
  bool reaches(const QRectF& rect) const;
  // The tracks drawn, in drawing order.
  std::vector<int> trackIndices() const;
  const PlanVectorScene& scene() const { return scene_; }

 private:
  struct Entry {
    int index = 0;
    QRectF box;  // everything the track draws, plan units
  };
  void drawTracks(QPainter& painter, const PlanVectorView& view, bool bedPass) const;
  void drawRaster(QPainter& painter, const PlanVectorView& view) const;
  void drawBaseboard(QPainter& painter, const PlanVectorView& view) const;

  PlanVectorScene scene_;
  std::vector<Entry> entries_;
  QRectF drawn_;
};

// The order-number label of a track as the plan picture places it: its text and its top-left
// corner and size in plan units (font 8 points at one plan unit a pixel).
struct TrackLabel {
  QString text;
  QRectF rect;
  double ascent = 0;     // from the top to the baseline
  double size = 0;       // the font's size (its em)
  double capHeight = 0;  // height of a capital letter
};
TrackLabel trackLabel(const QString& libraryName, const QString& bestNr, const QRectF& hitRect, float winkel);
