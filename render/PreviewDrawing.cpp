#include "render/PreviewDrawing.h"

#include <QGuiApplication>
#include <cmath>

#include "base/Angles.h"
#include "libraries/Spuren.h"
#include "render/DrawTarget.h"
#include "render/TrackDrawing.h"
#include "render/ViewerLayout.h"

// Draws a track definition for previews and renders a whole preview picture: lines and arcs in one
// colour at scale 1 through a painter target, laid out by the viewer code and painted by a
// caller-chosen drawer.
void drawCreatorPreview(const TrackDef& def, QPainter& painter, QPointF origin) {
  PainterTarget target(painter);
  target.setScale(1, 1);
  target.setLineStyle(LineStyle::Solid);
  target.setColor(kCreatorPreviewColor);
  if (def.HatLinien) {
    // Capped at the last stored line, so a count larger than the list never indexes past it.
    const int last = std::min<int>(def.AnzahlLinien, int(def.Linien.size()) - 1);
    for (int i = def.Schwellenlinien; i <= last; ++i) {
      const GleisLinie& l = def.Linien[size_t(i)];
      const bool thin = def.Spur >= kFirstThinSpur;
      target.setLineWidth(!thin && l.Farbe == FarbeAbschluss ? 2 : 1);
      target.line(pixelCoordinate(origin.x() + l.X1), pixelCoordinate(origin.y() + l.Y1),
                  pixelCoordinate(origin.x() + l.X2), pixelCoordinate(origin.y() + l.Y2));
    }
  }
  if (def.HatBogen) {
    target.setLineWidth(1);
    const int last = std::min<int>(def.AnzahlBogen, int(def.Bogen.size()) - 1);
    // Angles below zero are raised by 360 before conversion to radians: −90 becomes 270.
    const auto positive = [](double a) { return a < 0 ? a + 360 : a; };
    for (int i = 0; i <= last; ++i) {
      const GleisBogen& b = def.Bogen[size_t(i)];
      const double from = positive(b.StartWinkel) * kDegToRad;
      const double to = positive(b.EndWinkel) * kDegToRad;
      target.arc(origin.x() + b.X, origin.y() + b.Y, b.Radius, from, to);
    }
  }
}

QImage previewPicture(const TrackDef* def, QSize size, const PreviewDrawer& draw) {
  // At least 1 × 1 pixel, so an empty size still gives a usable image.
  QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  image.fill(Qt::white);
  // A picture without scroll bars: bars of thickness 0 leave the whole size to the picture.
  const ViewerState s = viewerRefresh(def, size, size, 0, 0);
  QPainter painter(&image);
  // A definition is drawn only when the layout shows no label; otherwise the label text takes its
  // place.
  if (!s.showLabel && def) {
    draw(*def, painter, s.origin);
  } else if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    // Text needs the fonts of a GUI application; without one the picture stays blank.
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, kNoTrackLabel);
  }
  return image;
}
