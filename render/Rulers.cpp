#include "render/Rulers.h"

#include <QFontMetrics>
#include <QStaticText>
#include <algorithm>
#include <cmath>

#include "render/DrawTarget.h"

QFont rulerFont() {
  QFont f(kTextFontFamily);
  f.setPixelSize(int(std::lround(8.25 * kPixelsPerPoint)));
  return f;
}

namespace {

// Prints with the text's top-left corner at (x, y) pixels.
void printAt(QPainter& p, const QFontMetrics& fm, double x, double y, const QString& text) {
  p.drawText(QPointF(x, y + fm.ascent()), text);
}

}  // namespace

void WriteSkalaH(QPainter& p, double extent, double zoom, int offset) {
  p.setFont(rulerFont());
  p.setPen(Qt::black);
  const QFontMetrics fm(p.font());
  const int e = int(extent);
  // The marks are laid out once for the whole ruler: a ruler's width holds hundreds of them, and
  // the ruler is drawn again at every move of the pointer. They land on the pixels that printing
  // each one would give.
  QStaticText tick(QStringLiteral("'")), bar(QStringLiteral("|"));
  for (QStaticText* mark : {&tick, &bar}) {
    mark->setTextFormat(Qt::PlainText);
    mark->prepare(p.transform(), p.font());
  }
  // Only what falls on the visible ruler is printed.
  const double right = p.device() ? p.device()->width() + 40.0 : 1e9;
  const auto visible = [&](int x) { return x * zoom - offset > -40 && x * zoom - offset < right; };
  for (int x = 0; x <= e; x += 4)
    if (visible(x)) p.drawStaticText(QPointF(x * zoom - offset, -2), tick);
  for (int x = 0; x <= e; x += 40) {
    if (!visible(x)) continue;
    const double at = x * zoom - offset;
    p.drawStaticText(QPointF(at, -5), bar);
    // A label is centred on its tick but starts no further left than the ruler, so the first one
    // is read whole; one whose tick is scrolled out is left away (its last digit alone, "0", would
    // read as the value at the ruler's start).
    if (at < 0) continue;
    const QString label = QString::number(x / 4);
    printAt(p, fm, std::max(0.0, at - fm.horizontalAdvance(label) / 2.0), 7, label);
  }
}

void WriteSkalaV(QPainter& p, double extent, double zoom, int offset) {
  p.setFont(rulerFont());
  p.setPen(Qt::black);
  const QFontMetrics fm(p.font());
  const int e = int(extent);
  const double bottom = p.device() ? p.device()->height() + 40.0 : 1e9;
  for (int y = 0; y <= e; y += 4) {
    const int py = int(std::lround(y * zoom)) - offset;
    if (py > -40 && py < bottom) p.drawLine(0, py, 4, py);
  }
  for (int y = 0; y <= e; y += 40) {
    const int py = int(std::lround(y * zoom)) - offset;
    if (py <= -40 || py >= bottom) continue;
    p.drawLine(0, py, 7, py);
    // As on the horizontal ruler: the top-most label starts at the ruler's top, not above it.
    const double at = y * zoom - offset;
    if (at < 0) continue;
    printAt(p, fm, 7, std::max(0.0, at - fm.height() / 2.0), QString::number(y / 4));
  }
}
