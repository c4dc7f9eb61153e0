// Draws our file icons: the plan's (a sheet with a small oval of track on it) and, with
// `--library`, the track library's (a blue binder with a turnout on its label). With `--hicolor
// FOLDER` it writes both, for the installed icon theme, as PNGs at the theme's usual sizes:
// FOLDER/NxN/apps/<program>.png and FOLDER/NxN/mimetypes/<type>.png, the names the desktop
// registration uses.
#include <QByteArray>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <utility>

static void drawLibraryIcon(QPainter& p) {
  // Pages peeking out behind the cover.
  p.setPen(QPen(QColor(90, 90, 90), 1));
  p.setBrush(QColor(245, 245, 235));
  p.drawRect(QRectF(11, 5, 31, 39));
  // Cover and spine.
  p.setPen(QPen(QColor(20, 40, 90), 1.5));
  p.setBrush(QColor(40, 80, 170));
  p.drawRoundedRect(QRectF(6, 3, 33, 41), 2, 2);
  p.setBrush(QColor(25, 55, 125));
  p.drawRect(QRectF(6, 3, 6, 41));
  // Label with a turnout: the straight road and the branch leaving it.
  p.setPen(QPen(QColor(60, 60, 60), 1));
  p.setBrush(QColor(255, 250, 225));
  p.drawRect(QRectF(15, 10, 21, 26));
  p.setPen(QPen(QColor(128, 64, 0), 1.1));
  for (int i = 0; i < 5; ++i) {
    const qreal y = 14 + i * 4.5;
    p.drawLine(QPointF(18, y), QPointF(25, y));
  }
  p.setPen(QPen(Qt::black, 1.1));
  p.drawLine(QPointF(19.5, 12), QPointF(19.5, 34));
  p.drawLine(QPointF(23.5, 12), QPointF(23.5, 34));
  QPainterPath branch;
  branch.moveTo(23.5, 30);
  branch.quadTo(24, 20, 33, 13);
  p.setBrush(Qt::NoBrush);
  p.drawPath(branch);
  QPainterPath branch2;
  branch2.moveTo(19.5, 30);
  branch2.quadTo(21, 18, 30, 11.5);
  p.drawPath(branch2);
}

static void drawPlanIcon(QPainter& p) {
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
}

// The icon at `size` pixels; the drawings are made for 48.
static QImage drawIcon(int size, void (*draw)(QPainter&)) {
  QImage img(size, size, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal s = size / 48.0;
  p.scale(s, s);
  draw(p);
  p.end();
  return img;
}

static int writeHicolor(const QString& folder) {
  const struct {
    const char* program;
    const char* type;
    void (*draw)(QPainter&);
  } icons[] = {{"lumvard-ferolin", "application-x-lumvard-gleisplan", drawPlanIcon},
               {"lumvard-kestrin", "application-x-lumvard-gleisbibliothek", drawLibraryIcon}};
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    const QString sizeFolder = QStringLiteral("%1/%2x%2/").arg(folder).arg(size);
    for (const auto& icon : icons) {
      const QImage picture = drawIcon(size, icon.draw);
      for (const auto& [context, name] : {std::pair{"apps", icon.program}, std::pair{"mimetypes", icon.type}}) {
        const QString path = sizeFolder + QLatin1String(context) + QLatin1Char('/') + QLatin1String(name) + ".png";
        if (!QDir().mkpath(sizeFolder + QLatin1String(context)) || !picture.save(path, "PNG")) {
          std::fprintf(stderr, "make_fileicon: %s konnte nicht geschrieben werden\n", qPrintable(path));
          return 1;
        }
      }
    }
  }
  return 0;
}

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc == 3 && QByteArray(argv[1]) == "--hicolor") return writeHicolor(QString::fromLocal8Bit(argv[2]));
  const bool library = argc == 3 && QByteArray(argv[1]) == "--library";
  if (argc != 2 && !library) {
    std::fprintf(stderr, "usage: make_fileicon [--library] OUT.ico | --hicolor FOLDER\n");
    return 2;
  }
  QImageWriter writer(QString::fromLocal8Bit(argv[argc - 1]), "ico");
  // The ICO writer stores one image per call; the largest size is what viewers show.
  if (!writer.write(drawIcon(48, library ? drawLibraryIcon : drawPlanIcon))) {
    std::fprintf(stderr, "make_fileicon: %s\n", qPrintable(writer.errorString()));
    return 1;
  }
  return 0;
}
