#pragma once
// The green append arrows at free connection points: triangles painted by us in a box the size of
// the 18-point symbol-font glyph they stand in for.

#include <QColor>
#include <QPainter>
#include <QRectF>

#include "plan/ExtensionArrows.h"

inline constexpr double kTwipsPerPixel = 15;
constexpr double twipsToPixels(double twips) { return twips / kTwipsPerPixel; }

inline const QColor kAppendArrowColor(0, 255, 0);
// 18 points on the plan's 96-pixel-per-inch layout.
inline constexpr double kAppendArrowBox = 18.0 * 96.0 / 72.0;

// The box of an arrow centred on `centre` (device pixels).
QRectF appendArrowRect(QPointF centre);
// The triangle's three corners, pointing in the glyph's direction.
QPolygonF appendArrowTriangle(QPointF centre, ArrowGlyph glyph);
void paintAppendArrow(QPainter& painter, QPointF centre, ArrowGlyph glyph, const QColor& color = kAppendArrowColor);
