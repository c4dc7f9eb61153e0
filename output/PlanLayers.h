#pragma once
// The plan as drawing in millimetres on named layers, what SVG and DXF files hold: rails as lines
// and arcs ("Schienen"), sleepers ("Schwellen"), the bed ("Bett"), the track centre lines
// ("Mittellinie"), the baseboard ("Grundplatte") and the order numbers ("Beschriftung"). One plan
// unit is 2.5 mm; x grows to the right and y downwards, as on the plan. The elements are those the
// track drawing chooses (render/TrackElements.h): sleepers and bed as the detail level says,
// tunnels dashed.

#include <QPointF>
#include <QRectF>
#include <QString>
#include <array>
#include <vector>

#include "render/DisplaySettings.h"

class PrintProgress;
class TrackStore;
struct Grundplatte;

enum class PlanLayer { Schienen, Schwellen, Bett, Mittellinie, Grundplatte, Beschriftung, kCount };
inline constexpr int kPlanLayerCount = int(PlanLayer::kCount);
QString planLayerName(PlanLayer layer);

struct LayerLine {
  QPointF a, b;  // mm
  ColorRef color = 0;
  bool dashed = false;
};

// Counter-clockwise on the plan (as seen on screen) from `start` over `span` degrees.
struct LayerArc {
  QPointF centre;  // mm
  double radius = 0;
  double start = 0;
  double span = 0;
  ColorRef color = 0;
  bool dashed = false;
};

struct LayerText {
  QPointF baseline;  // left end of the baseline, mm
  double size = 0;   // the font's size, mm
  double capHeight = 0;
  QString text;
  ColorRef color = 0;
};

struct PlanLayerContent {
  std::vector<LayerLine> lines;
  std::vector<LayerArc> arcs;
  std::vector<LayerText> texts;
  // The bed, as the plan draws it: a band this wide (mm) along each of these lines and arcs.
  double width = 0;
};

struct PlanLayers {
  std::array<PlanLayerContent, kPlanLayerCount> layers;
  QRectF extent;  // everything, mm
  PlanLayerContent& operator[](PlanLayer l) { return layers[size_t(l)]; }
  const PlanLayerContent& operator[](PlanLayer l) const { return layers[size_t(l)]; }
};

// The bed's half width beyond the rail, mm (7 plan units wide).
inline constexpr double kBedWidthMm = 7 * 2.5;

// Collects the plan's tracks (their own colours), baseboard and labels. `display` gives the
// colours and the detail level. A progress, when given, hears of every 500 tracks; false from
// `cancelled` stops the walk (the result is then incomplete and not to be written).
PlanLayers collectPlanLayers(const TrackStore& tracks, const Grundplatte* baseboard, const DisplaySettings& display,
                             PrintProgress* progress = nullptr, bool* cancelled = nullptr);

// The centre lines of a track's rails: two rails side by side (parallel lines of the same length
// and ends abreast, or arcs around one centre over one sweep) have their centre line midway.
void addCentreLines(const std::vector<LayerLine>& rails, const std::vector<LayerArc>& railArcs,
                    std::vector<LayerLine>& lines, std::vector<LayerArc>& arcs);
