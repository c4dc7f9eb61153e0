/*
 * Paints the baseboard preview for one entry of the shape list. The whole area is filled white,
 * the chosen outline is drawn in black at sizes taken from the given width and height, and blue
 * letters mark its edges. Entries 1 to 4 draw the square, circle, L and U; any other entry, 0
 * included, centres the text for no baseboard. The painter is saved at the start and restored at
 * the end, so the pen and brush set here do not reach the caller.
 */
#include "tools/BaseboardSketch.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

namespace {
const QColor kLetters(0, 0, 255);

// A letter whose top-left corner lies at (x, y).
void letter(QPainter& p, const QString& text, int x, int y) {
  p.setPen(kLetters);
  // QPainter::drawText takes the baseline as y, so adding the font's ascent puts the top of the
  // glyphs at y.
  p.drawText(x, y + p.fontMetrics().ascent(), text);
}

void outline(QPainter& p, const QPolygon& polygon) {
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::NoBrush);
  p.drawPolygon(polygon);
}
}  // namespace

void drawBaseboardSketch(QPainter& p, int entry, int W, int H) {
  p.save();
  p.fillRect(0, 0, W, H, Qt::white);
  const QFontMetrics m = p.fontMetrics();
  // The advance of an 'm' serves as one letter's width for keeping letters clear of the edges; lh
  // is one line's height.
  const int lw = m.horizontalAdvance(QLatin1Char('m'));
  const int lh = m.height();
  switch (entry) {
    case 1: {  // square
      // The rectangle spans two thirds of each side around the centre, so it is only square when W
      // equals H; for W = 300, H = 200 it runs from (50, 34) to (250, 166).
      const int left = W / 2 - W / 3, top = H / 2 - H / 3, right = W / 2 + W / 3, bottom = H / 2 + H / 3;
      outline(p, QPolygon({{left, top}, {right, top}, {right, bottom}, {left, bottom}}));
      letter(p, QStringLiteral("b"), right + lw, H / 2 - lh / 2);
      letter(p, QStringLiteral("a"), W / 2 - lw / 2, bottom + 2);
      break;
    }
    case 2: {  // circle with its radius
      const QPoint centre(W / 2, H / 2);
      // The radius follows the width only, leaving 20 pixels between the circle and the left and
      // right edges.
      const int r = W / 2 - 20;
      p.setPen(QPen(Qt::black, 1));
      p.drawEllipse(centre, r, r);
      p.setPen(QPen(QColor(0, 255, 0), 1));
      p.drawLine(centre, centre + QPoint(r, 0));
      p.setPen(QPen(QColor(255, 0, 0), 2));
      p.drawPoint(centre);
      letter(p, QStringLiteral("a"), W / 2 + W / 4, H / 2 - lh - 2);
      break;
    }
    case 3: {  // L with the foot to the right
      // The upright leg runs from W/6 to 3W/8 across; the foot spans 5H/8 to 5H/6 down and reaches
      // 3W/4.
      outline(p, QPolygon({{W / 6, H / 6}, {3 * W / 8, H / 6}, {3 * W / 8, 5 * H / 8}, {3 * W / 4, 5 * H / 8},
                           {3 * W / 4, 5 * H / 6}, {W / 6, 5 * H / 6}}));
      letter(p, QStringLiteral("a"), W / 6 - 2 * lw, H / 2 - lh / 2);
      letter(p, QStringLiteral("b"), (W / 6 + 3 * W / 4) / 2, 5 * H / 6 + 2);
      letter(p, QStringLiteral("c"), 3 * W / 4 + lw, (5 * H / 8 + 5 * H / 6) / 2 - lh / 2);
      letter(p, QStringLiteral("d"), (3 * W / 8 + 3 * W / 4) / 2, 5 * H / 8 - lh - 2);
      break;
    }
    case 4: {  // U with two legs of equal height
      // The U spans the full width, with W - 1 as its right edge, legs a quarter of W wide and the
      // inner floor at 5H/8.
      outline(p, QPolygon({{0, H / 6}, {W / 4, H / 6}, {W / 4, 5 * H / 8}, {3 * W / 4, 5 * H / 8},
                           {3 * W / 4, H / 6}, {W - 1, H / 6}, {W - 1, 5 * H / 6}, {0, 5 * H / 6}}));
      letter(p, QStringLiteral("a"), lw / 2, H / 2 - lh / 2);
      letter(p, QStringLiteral("f"), W - 1 - 2 * lw, H / 2 - lh / 2);
      letter(p, QStringLiteral("b"), W / 2 - lw / 2, 5 * H / 6 + 2);
      letter(p, QStringLiteral("c"), (3 * W / 4 + W) / 2 - lw / 2, H / 6 - lh - 2);
      letter(p, QStringLiteral("d"), 3 * W / 4 - 2 * lw, H / 6 + lh);
      letter(p, QStringLiteral("e"), W / 2 - lw / 2, 5 * H / 8 - lh - 2);
      break;
    }
    default: {
      const QString text = QStringLiteral("Keine Grundplatte");
      // The text is centred by its measured width, and letter() puts its top at H/2.
      letter(p, text, (W - m.horizontalAdvance(text)) / 2, H / 2);
      break;
    }
  }
  p.restore();
}
