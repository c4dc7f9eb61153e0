/*
 * Implements PainterTarget, which turns DrawTarget calls into QPainter calls. The colour, width
 * and style setters only record a change and mark the pen dirty. applyPen builds the QPen before
 * the next line or arc, so repeated setters cost nothing. Lines pass through in device pixels,
 * while arc, textSize and text use the scale from setScale.
 */
#include "render/DrawTarget.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

PainterTarget::PainterTarget(QPainter& painter) : painter_(&painter) {
  // With no brush an arc stays unfilled, and the transparent background leaves the gaps of dotted
  // lines and the space around text unpainted.
  painter_->setBrush(Qt::NoBrush);
  painter_->setBackgroundMode(Qt::TransparentMode);
}

void PainterTarget::setColor(ColorRef color) {
  if (color != color_) {
    color_ = color;
    penDirty_ = true;
  }
}

void PainterTarget::setLineWidth(int pixels) {
  // Widths below 1 are raised before the comparison, so setting 0 after 1 leaves the pen as it
  // was.
  pixels = std::max(1, pixels);
  if (pixels != width_) {
    width_ = pixels;
    penDirty_ = true;
  }
}

void PainterTarget::setLineStyle(LineStyle style) {
  if (style != style_) {
    style_ = style;
    penDirty_ = true;
  }
}

void PainterTarget::setScale(double sx, double sy) {
  sx_ = sx;
  sy_ = sy;
}

void PainterTarget::applyPen() {
  if (!penDirty_) return;
  // Square ends: a line covers its end points, and the white bed pass of an erase covers the
  // corners of the end sleepers as well.
  QPen pen(toQColor(color_), width_, style_ == LineStyle::Dotted ? Qt::DotLine : Qt::SolidLine, Qt::SquareCap,
           Qt::MiterJoin);
  painter_->setPen(pen);
  penDirty_ = false;
}

void PainterTarget::line(int x1, int y1, int x2, int y2) {
  applyPen();
  painter_->drawLine(x1, y1, x2, y2);
}

void PainterTarget::arc(double cx, double cy, double radius, double fromRad, double toRad) {
  applyPen();
  const double from = fromRad * 180.0 / M_PI;
  const double raw = (toRad - fromRad) * 180.0 / M_PI;
  // From 0 to 2π, raw is 360 and fmod gives 0, which the next line turns into a whole circle; from
  // π/2 to 0, raw is -90, and the span becomes 270, running counter-clockwise from 90°.
  double span = std::fmod(raw, 360.0);
  if (span < 0) span += 360.0;
  if (span == 0 && std::fabs(raw) >= 359.999) span = 360.0;  // a whole circle
  if (span == 0) return;
  // The box is in pixels, and drawArc takes angles in sixteenths of a degree.
  const QRectF box((cx - radius) * sx_, (cy - radius) * sy_, 2 * radius * sx_, 2 * radius * sy_);
  painter_->drawArc(box, int(std::lround(from * 16)), int(std::lround(span * 16)));
}

void PainterTarget::setFont(const QString& family, double points, bool bold) {
  QFont f(family);
  // Points become pixels at 96 per 72, so 9 points give 12 pixels; the result is at least 1.
  f.setPixelSize(std::max(1, int(std::lround(points * kPixelsPerPoint))));
  f.setBold(bold);
  // Plain pixels: erasing a label in white must leave nothing behind.
  f.setStyleStrategy(QFont::NoAntialias);
  font_ = f;
}

QSizeF PainterTarget::textSize(const QString& text) {
  const QFontMetricsF fm(font_);
  // Measured in pixels, the size is divided by the scale to give scale units.
  return {fm.horizontalAdvance(text) / sx_, fm.height() / sy_};
}

void PainterTarget::text(double x, double y, const QString& text) {
  const QFontMetricsF fm(font_);
  painter_->setFont(font_);
  painter_->setPen(toQColor(color_));
  // The plain text pen replaced the line pen, so the next line or arc must rebuild it.
  penDirty_ = true;
  // y is the top of the text, and drawText takes the baseline, hence the ascent.
  painter_->drawText(QPointF(x * sx_, y * sy_ + fm.ascent()), text);
}
