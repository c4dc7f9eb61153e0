/*
 * Writes the plan's layers as an R12 ASCII DXF byte stream in three sections: a header with code
 * page, units and extent, then tables of three line types and one layer per PlanLayer, then the
 * entities. DxfWriter appends each group code and value to one buffer as CRLF lines, and every
 * coordinate goes through its point(), which negates y. The bed layer is written as the two edges
 * of its band, and its texts are skipped.
 */
#include "output/DxfFile.h"

#include <cmath>

#include "libraries/Cp1252.h"
#include "output/PlanLayers.h"

namespace {

// Group code and value, one a line each.
class DxfWriter {
 public:
  QByteArray bytes;
  void code(int group, const QByteArray& value) {
    // The group code is right-justified to three characters, so 8 becomes "  8".
    bytes += QByteArray::number(group).rightJustified(3, ' ') + "\r\n" + value + "\r\n";
  }
  // Encoded as Windows-1252 bytes, matching the ANSI_1252 code page declared in the header.
  void text(int group, const QString& value) { code(group, encodeCp1252(value)); }
  void integer(int group, int value) { code(group, QByteArray::number(value)); }
  void real(int group, double value) {
    QByteArray s = QByteArray::number(value, 'f', 6);
    // A small negative value such as a negated zero rounds to "-0.000000"; it is written as plain
    // zero instead.
    if (s == "-0.000000") s = "0.000000";
    code(group, s);
  }
  // x, y and z go under group, group+10 and group+20 (10, 20, 30 for group 10); y is negated so
  // the plan's downward y points up, and z is always 0.
  void point(int group, const QPointF& p) {
    real(group, p.x());
    real(group + 10, -p.y());
    real(group + 20, 0);
  }
};

// AutoCAD colour numbers of the layers.
int layerColour(PlanLayer layer) {
  switch (layer) {
    case PlanLayer::Schienen: return 7;
    case PlanLayer::Schwellen: return 34;
    case PlanLayer::Bett: return 8;
    case PlanLayer::Mittellinie: return 5;
    case PlanLayer::Grundplatte: return 7;
    case PlanLayer::Beschriftung: return 3;
    default: return 7;
  }
}

void lineType(DxfWriter& w, const char* name, const char* description, const std::vector<double>& dashes) {
  w.code(0, "LTYPE");
  w.code(2, name);
  w.integer(70, 0);
  w.code(3, description);
  // 72 is the alignment code 65; 40 is the pattern length, the sum of the absolute dash lengths,
  // with positive dashes and negative gaps: CENTER gives 6 + 1.5 + 1 + 1.5 = 10, CONTINUOUS gives
  // 0.
  w.integer(72, 65);
  w.integer(73, int(dashes.size()));
  double total = 0;
  for (const double d : dashes) total += std::fabs(d);
  w.real(40, total);
  for (const double d : dashes) w.real(49, d);
}

void entityStart(DxfWriter& w, const char* type, PlanLayer layer, bool dashed) {
  w.code(0, type);
  w.text(8, planLayerName(layer));
  // Without group 6 the entity takes its layer's line type.
  if (dashed) w.code(6, "DASHED");
}

void line(DxfWriter& w, PlanLayer layer, const QPointF& a, const QPointF& b, bool dashed) {
  entityStart(w, "LINE", layer, dashed);
  w.point(10, a);
  w.point(11, b);
}

// Counter-clockwise on the plan from `start` over `span` degrees: with y negated, DXF's own
// counter-clockwise from the same angles.
void arc(DxfWriter& w, PlanLayer layer, const QPointF& centre, double radius, double start, double span, bool dashed) {
  // The bed's inner edge is requested at radius minus half the band width, which can reach zero or
  // below; such arcs are dropped.
  if (radius <= 0) return;
  // A sweep of 360 or more is written as a full circle, since its start and end angles would
  // coincide.
  if (span >= 360) {
    entityStart(w, "CIRCLE", layer, dashed);
    w.point(10, centre);
    w.real(40, radius);
    return;
  }
  entityStart(w, "ARC", layer, dashed);
  w.point(10, centre);
  w.real(40, radius);
  // Angles are brought into 0 to 360: a start of 300 with span 90 ends at fmod(750, 360) = 30.
  w.real(50, std::fmod(start + 360, 360));
  w.real(51, std::fmod(start + span + 360, 360));
}

}  // namespace

QByteArray dxfDocument(const PlanLayers& layers) {
  DxfWriter w;
  w.code(0, "SECTION");
  w.code(2, "HEADER");
  w.code(9, "$ACADVER");
  w.code(1, "AC1009");
  w.code(9, "$DWGCODEPAGE");
  w.code(3, "ANSI_1252");
  // Millimetres (read by programs that know the later key; harmless to the others).
  w.code(9, "$INSUNITS");
  w.integer(70, 4);
  w.code(9, "$MEASUREMENT");
  w.integer(70, 1);
  const QRectF e = layers.extent.isNull() ? QRectF(0, 0, 1, 1) : layers.extent;
  w.code(9, "$EXTMIN");
  // point() negates y, so the plan's bottom edge (its largest y) becomes DXF's minimum corner.
  w.point(10, QPointF(e.left(), e.bottom()));
  w.code(9, "$EXTMAX");
  w.point(10, QPointF(e.right(), e.top()));
  w.code(0, "ENDSEC");

  w.code(0, "SECTION");
  w.code(2, "TABLES");
  w.code(0, "TABLE");
  w.code(2, "LTYPE");
  // The entry counts match the tables that follow: three line types, one layer per PlanLayer.
  w.integer(70, 3);
  lineType(w, "CONTINUOUS", "Solid line", {});
  lineType(w, "DASHED", "__ __ __", {2.5, -2.5});
  lineType(w, "CENTER", "____ _ ____", {6, -1.5, 1, -1.5});
  w.code(0, "ENDTAB");
  w.code(0, "TABLE");
  w.code(2, "LAYER");
  w.integer(70, kPlanLayerCount);
  for (int i = 0; i < kPlanLayerCount; ++i) {
    const auto layer = PlanLayer(i);
    w.code(0, "LAYER");
    w.text(2, planLayerName(layer));
    w.integer(70, 0);
    w.integer(62, layerColour(layer));
    w.code(6, layer == PlanLayer::Mittellinie ? "CENTER" : "CONTINUOUS");
  }
  w.code(0, "ENDTAB");
  w.code(0, "ENDSEC");

  w.code(0, "SECTION");
  w.code(2, "ENTITIES");
  for (int i = 0; i < kPlanLayerCount; ++i) {
    const auto layer = PlanLayer(i);
    const PlanLayerContent& content = layers[layer];
    if (layer == PlanLayer::Bett) {
      // Each line is shifted by h along its unit normal to either side, and each arc is written at
      // radii r + h and r − h, giving the band's two edges.
      const double h = content.width / 2;
      for (const LayerLine& l : content.lines) {
        const QPointF d = l.b - l.a;
        const double length = std::hypot(d.x(), d.y());
        if (length <= 0) continue;
        const QPointF n(-d.y() / length * h, d.x() / length * h);
        line(w, layer, l.a + n, l.b + n, false);
        line(w, layer, l.a - n, l.b - n, false);
      }
      for (const LayerArc& a : content.arcs) {
        arc(w, layer, a.centre, a.radius + h, a.start, a.span, false);
        arc(w, layer, a.centre, a.radius - h, a.start, a.span, false);
      }
      continue;
    }
    for (const LayerLine& l : content.lines) line(w, layer, l.a, l.b, l.dashed);
    for (const LayerArc& a : content.arcs) arc(w, layer, a.centre, a.radius, a.start, a.span, a.dashed);
    for (const LayerText& t : content.texts) {
      entityStart(w, "TEXT", layer, false);
      w.point(10, t.baseline);
      w.real(40, t.capHeight);
      w.text(1, t.text);
    }
  }
  w.code(0, "ENDSEC");
  w.code(0, "EOF");
  return w.bytes;
}
