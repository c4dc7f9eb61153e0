/*
 * Writes PlanLayers as an SVG whose user units are millimetres. The viewBox is the layers' extent
 * plus a 10 mm frame. Each layer becomes one group, drawn in a fixed order, holding its lines, its
 * arcs (as circles or arc paths) and its texts. The group sets fill, stroke width, line cap and
 * the centre line's dashes, and each element adds its stroke colour and tunnel dashes. Numbers
 * have five decimals with trailing zeros trimmed.
 */
#include "output/SvgFile.h"

#include <QBuffer>
#include <QStringList>
#include <QXmlStreamWriter>
#include <cmath>

#include "output/PlanLayers.h"

namespace {

// The frame left round the drawing, mm.
constexpr double kMarginMm = 10;

// 12.50000 gives "12.5" and 100.00000 gives "100". The loop stops once the dot is gone, so integer
// zeros stay. -0.000001 trims to "-0", which becomes "0".
QString number(double v) {
  // A hundred-thousandth of a millimetre; no "-0".
  QString s = QString::number(v, 'f', 5);
  while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.')))) s.chop(1);
  return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

// QColor's default name format is "#rrggbb".
QString colour(ColorRef c) { return toQColor(c).name(); }

// Stroke widths in mm as the template prints them; the bed as wide as on the plan.
double strokeWidth(PlanLayer layer) {
  switch (layer) {
    case PlanLayer::Schienen: return 0.3;
    case PlanLayer::Schwellen: return 0.5;
    case PlanLayer::Bett: return kBedWidthMm;
    case PlanLayer::Mittellinie: return 0.2;
    case PlanLayer::Grundplatte: return 0.5;
    default: return 0.3;
  }
}

// An element's own dasharray overrides the one inherited from its group, including the centre
// line's pattern.
void strokeAttributes(QXmlStreamWriter& xml, ColorRef color, bool dashed) {
  xml.writeAttribute(QStringLiteral("stroke"), colour(color));
  // A tunnel: dashes of one plan unit, as the plan dots it.
  if (dashed) xml.writeAttribute(QStringLiteral("stroke-dasharray"), QStringLiteral("2.5 2.5"));
}

}  // namespace

QByteArray svgDocument(const PlanLayers& layers, const QString& title) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QXmlStreamWriter xml(&buffer);
  xml.setAutoFormatting(true);
  xml.setAutoFormattingIndent(1);
  xml.writeStartDocument();
  // A null extent gives a bare 10×10 box at the origin. Extent (0,0,500,300) becomes
  // (-10,-10,520,320).
  const QRectF box = layers.extent.isNull() ? QRectF(0, 0, 10, 10)
                                            : layers.extent.adjusted(-kMarginMm, -kMarginMm, kMarginMm, kMarginMm);
  xml.writeStartElement(QStringLiteral("svg"));
  xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
  xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
  // User units are millimetres: the picture prints at full size.
  xml.writeAttribute(QStringLiteral("width"), number(box.width()) + QStringLiteral("mm"));
  xml.writeAttribute(QStringLiteral("height"), number(box.height()) + QStringLiteral("mm"));
  // The viewBox matches width and height in mm, so one user unit prints as one millimetre.
  xml.writeAttribute(QStringLiteral("viewBox"), QStringList{number(box.left()), number(box.top()), number(box.width()),
                                                            number(box.height())}
                                                    .join(QLatin1Char(' ')));
  xml.writeTextElement(QStringLiteral("title"), title);

  // Drawn bottom up: the bed under the sleepers, the rails on them, the labels on top.
  for (const PlanLayer layer : {PlanLayer::Grundplatte, PlanLayer::Bett, PlanLayer::Schwellen, PlanLayer::Schienen,
                                PlanLayer::Mittellinie, PlanLayer::Beschriftung}) {
    const PlanLayerContent& content = layers[layer];
    xml.writeStartElement(QStringLiteral("g"));
    xml.writeAttribute(QStringLiteral("id"), planLayerName(layer));
    xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
    // Set on the group, so every line, circle and path in it inherits this width.
    xml.writeAttribute(QStringLiteral("stroke-width"), number(strokeWidth(layer)));
    // Square caps extend the bed half its width past each end of a segment.
    xml.writeAttribute(QStringLiteral("stroke-linecap"), layer == PlanLayer::Bett ? QStringLiteral("square") : QStringLiteral("butt"));
    if (layer == PlanLayer::Mittellinie) xml.writeAttribute(QStringLiteral("stroke-dasharray"), QStringLiteral("6 1.5 1 1.5"));
    for (const LayerLine& l : content.lines) {
      xml.writeEmptyElement(QStringLiteral("line"));
      xml.writeAttribute(QStringLiteral("x1"), number(l.a.x()));
      xml.writeAttribute(QStringLiteral("y1"), number(l.a.y()));
      xml.writeAttribute(QStringLiteral("x2"), number(l.b.x()));
      xml.writeAttribute(QStringLiteral("y2"), number(l.b.y()));
      // Centre-line lines and arcs always use rgb(0,0,200), whatever their own colour is.
      strokeAttributes(xml, layer == PlanLayer::Mittellinie ? rgbRef(0, 0, 200) : l.color, l.dashed);
    }
    for (const LayerArc& a : content.arcs) {
      const ColorRef color = layer == PlanLayer::Mittellinie ? rgbRef(0, 0, 200) : a.color;
      // An SVG arc whose end point equals its start draws nothing, so full turns are written as
      // circles.
      if (a.span >= 360) {
        xml.writeEmptyElement(QStringLiteral("circle"));
        xml.writeAttribute(QStringLiteral("cx"), number(a.centre.x()));
        xml.writeAttribute(QStringLiteral("cy"), number(a.centre.y()));
        xml.writeAttribute(QStringLiteral("r"), number(a.radius));
        strokeAttributes(xml, color, a.dashed);
        continue;
      }
      // The y value is subtracted, so angles run counter-clockwise on screen. 0 degrees is (cx+r,
      // cy) and 90 degrees is (cx, cy-r).
      const auto point = [&](double degrees) {
        const double r = degrees * M_PI / 180;
        return QPointF(a.centre.x() + a.radius * std::cos(r), a.centre.y() - a.radius * std::sin(r));
      };
      // The large-arc flag is 1 only for spans over 180 degrees, so 270 gives 1 and 90 gives 0.
      // The radius fills both rx and ry.
      const QPointF from = point(a.start), to = point(a.start + a.span);
      // Counter-clockwise on the plan: SVG's y runs downwards, so the sweep flag is 0.
      const QString d = QStringLiteral("M %1 %2 A %3 %3 0 %4 0 %5 %6")
                            .arg(number(from.x()), number(from.y()), number(a.radius))
                            .arg(a.span > 180 ? 1 : 0)
                            .arg(number(to.x()), number(to.y()));
      xml.writeEmptyElement(QStringLiteral("path"));
      xml.writeAttribute(QStringLiteral("d"), d);
      strokeAttributes(xml, color, a.dashed);
    }
    // The group sets fill to none, so each text sets its own fill and clears the stroke. Its size
    // is in millimetres like everything else.
    for (const LayerText& t : content.texts) {
      xml.writeStartElement(QStringLiteral("text"));
      xml.writeAttribute(QStringLiteral("x"), number(t.baseline.x()));
      xml.writeAttribute(QStringLiteral("y"), number(t.baseline.y()));
      xml.writeAttribute(QStringLiteral("font-family"), QStringLiteral("Liberation Sans, Arial, sans-serif"));
      xml.writeAttribute(QStringLiteral("font-weight"), QStringLiteral("bold"));
      xml.writeAttribute(QStringLiteral("font-size"), number(t.size));
      xml.writeAttribute(QStringLiteral("fill"), colour(t.color));
      xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("none"));
      xml.writeCharacters(t.text);
      xml.writeEndElement();
    }
    // Closes the layer's group; the svg element and the document are closed after the last layer.
    xml.writeEndElement();
  }
  xml.writeEndElement();
  xml.writeEndDocument();
  return bytes;
}
