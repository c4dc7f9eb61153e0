/*
 * Builds the append arrow glyphs as filled triangles centred on a point. appendArrowRect gives the
 * square box around the centre, appendArrowTriangle the three corners inside it, and
 * paintAppendArrow fills that triangle with no outline.
 */
#include "render/AppendArrow.h"

#include <QPolygonF>

QRectF appendArrowRect(QPointF centre) {
  return {centre.x() - kAppendArrowBox / 2, centre.y() - kAppendArrowBox / 2, kAppendArrowBox, kAppendArrowBox};
}

// With kAppendArrowBox at 24 pixels, h is 4 and w is 8, so a Left arrow has its tip 4 pixels left
// of the centre and a base 16 pixels tall, 4 pixels right of it.
QPolygonF appendArrowTriangle(QPointF c, ArrowGlyph glyph) {
  // The glyph's triangle fills about the middle third of its box.
  const double h = kAppendArrowBox / 6;  // half the depth
  const double w = kAppendArrowBox / 3;  // half the base
  switch (glyph) {
    case ArrowGlyph::Left:
      return QPolygonF({QPointF(c.x() - h, c.y()), QPointF(c.x() + h, c.y() - w), QPointF(c.x() + h, c.y() + w)});
    case ArrowGlyph::Right:
      return QPolygonF({QPointF(c.x() + h, c.y()), QPointF(c.x() - h, c.y() - w), QPointF(c.x() - h, c.y() + w)});
    case ArrowGlyph::Up:
      return QPolygonF({QPointF(c.x(), c.y() - h), QPointF(c.x() - w, c.y() + h), QPointF(c.x() + w, c.y() + h)});
    case ArrowGlyph::Down:
      return QPolygonF({QPointF(c.x(), c.y() + h), QPointF(c.x() - w, c.y() - h), QPointF(c.x() + w, c.y() - h)});
  }
  // A glyph value that none of the cases names gets an empty polygon, which paints nothing.
  return {};
}

void paintAppendArrow(QPainter& painter, QPointF centre, ArrowGlyph glyph, const QColor& color) {
  // save and restore keep the caller's pen and brush for its later drawing.
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawPolygon(appendArrowTriangle(centre, glyph));
  painter.restore();
}
