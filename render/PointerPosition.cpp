/*
 * Formats a pointer position as centimetres, at four plan units a centimetre: 1234 units read
 * 308.5.
 */
#include "render/PointerPosition.h"

#include "base/NumberFormat.h"

QString pointerPositionText(double planUnits) {
  QString text = formatGeneral(float(planUnits / 4)) + QStringLiteral(" cm");
  if (text.size() > 8) text = text.left(5) + QStringLiteral(" cm");
  return text;
}
