#pragma once
// A surface that track drawing paints on: the plan picture, the off-screen picture, the preview,
// the printer. Lines arrive in whole device pixels (they bypass the user scale, which keeps pixel
// positions exact); arcs and text are given in the target's scale units.

#include <QFont>
#include <QPainter>
#include <QPen>
#include <QSizeF>
#include <QString>

#include "render/DisplaySettings.h"

enum class LineStyle { Solid, Dotted };

// The plans' texts are laid out for Arial; here that is Liberation Sans, of the same widths. Named
// directly, a text's first drawing needs no detour through the font configuration's substitutes.
inline const QString kTextFontFamily = QStringLiteral("Liberation Sans");

class DrawTarget {
 public:
  virtual ~DrawTarget() = default;

  virtual void setColor(ColorRef color) = 0;
  // Whole pixels; values below 1 draw 1 pixel wide.
  virtual void setLineWidth(int pixels) = 0;
  virtual void setLineStyle(LineStyle style) = 0;
  // Pixels per scale unit, horizontally and vertically.
  virtual void setScale(double sx, double sy) = 0;
  // A two-point polyline in device pixels.
  virtual void line(int x1, int y1, int x2, int y2) = 0;
  // Arc around (cx, cy) in scale units, counter-clockwise from `fromRad` to `toRad`.
  virtual void arc(double cx, double cy, double radius, double fromRad, double toRad) = 0;
  virtual void setFont(const QString& family, double points, bool bold) = 0;
  // Size of a text in scale units with the current font.
  virtual QSizeF textSize(const QString& text) = 0;
  // Prints a text with its top-left corner at (x, y) in scale units, transparent background.
  virtual void text(double x, double y, const QString& text) = 0;
};

// Font points to pixels: the screen resolution the plan is laid out for (15 twips per pixel).
inline constexpr double kPixelsPerPoint = 96.0 / 72.0;

// A DrawTarget over a QPainter. The painter's own transform is left alone (identity expected);
// the scale is applied here, so lines keep their exact device pixels.
class PainterTarget : public DrawTarget {
 public:
  explicit PainterTarget(QPainter& painter);

  void setColor(ColorRef color) override;
  void setLineWidth(int pixels) override;
  void setLineStyle(LineStyle style) override;
  void setScale(double sx, double sy) override;
  void line(int x1, int y1, int x2, int y2) override;
  void arc(double cx, double cy, double radius, double fromRad, double toRad) override;
  void setFont(const QString& family, double points, bool bold) override;
  QSizeF textSize(const QString& text) override;
  void text(double x, double y, const QString& text) override;

  double scaleX() const { return sx_; }
  double scaleY() const { return sy_; }

 private:
  void applyPen();

  QPainter* painter_;
  ColorRef color_ = 0;
  int width_ = 1;
  LineStyle style_ = LineStyle::Solid;
  bool penDirty_ = true;
  double sx_ = 1;
  double sy_ = 1;
  QFont font_;
};
