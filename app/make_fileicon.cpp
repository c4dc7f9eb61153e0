// Draws the plan-file icon: a sheet with a small oval of track on it, at 16, 32 and 48 pixels.
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

static QImage drawIcon(int size) {
  QImage img(size, size, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal s = size / 48.0;
  p.scale(s, s);
  // Sheet with a folded corner.
  QPainterPath sheet;
  sheet.moveTo(8, 3);
  sheet.lineTo(32, 3);
  sheet.lineTo(41, 12);
  sheet.lineTo(41, 45);
  sheet.lineTo(8, 45);
  sheet.closeSubpath();
  p.setPen(QPen(QColor(70, 70, 70), 1.5));
  p.setBrush(QColor(250, 250, 245));
  p.drawPath(sheet);
  p.setBrush(QColor(210, 210, 200));
  p.drawPolygon(QPolygonF({QPointF(32, 3), QPointF(32, 12), QPointF(41, 12)}));
  // Track oval: bed, sleepers, rails.
  const QRectF oval(12, 17, 25, 22);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(190, 190, 190), 6));
  p.drawRoundedRect(oval, 9, 9);
  p.setPen(QPen(QColor(128, 64, 0), 1.2));
  for (int i = 0; i < 5; ++i) {
    const qreal x = 17 + i * 3.8;
    p.drawLine(QPointF(x, 14), QPointF(x, 20));
    p.drawLine(QPointF(x, 36), QPointF(x, 42));
  }
  p.setPen(QPen(Qt::black, 1.1));
  p.drawRoundedRect(oval.adjusted(-1.6, -1.6, 1.6, 1.6), 10, 10);
  p.drawRoundedRect(oval.adjusted(1.6, 1.6, -1.6, -1.6), 8, 8);
  return img;
}

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_fileicon OUT.ico\n");
    return 2;
  }
  QImageWriter writer(QString::fromLocal8Bit(argv[1]), "ico");
  // The ICO writer stores one image per call; the largest size is what viewers show.
  if (!writer.write(drawIcon(48))) {
    std::fprintf(stderr, "make_fileicon: %s\n", qPrintable(writer.errorString()));
    return 1;
  }
  return 0;
}
