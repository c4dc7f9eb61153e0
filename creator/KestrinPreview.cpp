/*
 * Draws a track definition's preview picture. viewerRefresh's layout gives the origin, then the
 * definition's lines and arcs are drawn in nearly black ink on white.
 */
#include "creator/KestrinPreview.h"

#include <QPainter>

#include "libraries/Spuren.h"
#include "render/ViewerLayout.h"

QImage kestrinPreviewImage(const TrackDef* def, QSize size) {
  // A size below 1×1 is widened so the image is never empty.
  QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  image.fill(Qt::white);
  if (!def || !def->Gueltig) return image;
  const ViewerState state = viewerRefresh(def, size, size, 0, 0);
  // When the layout would show its label instead of the track, the picture stays white.
  if (state.showLabel) return image;
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  const QColor ink(4, 0, 0);
  const QPointF o = state.origin;
  const bool thin = def->Spur >= kFirstThinSpur;
  if (def->HatLinien)
    for (int i = def->Schwellenlinien; i <= def->AnzahlLinien && i < int(def->Linien.size()); ++i) {
      const GleisLinie& l = def->Linien[size_t(i)];
      // FarbeAbschluss lines are 2 pixels wide except at thin gauges, where Spur is at or above
      // kFirstThinSpur.
      p.setPen(QPen(ink, !thin && l.Farbe == FarbeAbschluss ? 2 : 1));
      p.drawLine(o + QPointF(l.X1, l.Y1), o + QPointF(l.X2, l.Y2));
    }
  if (def->HatBogen) {
    p.setPen(QPen(ink, 1));
    for (int i = 0; i <= def->AnzahlBogen && i < int(def->Bogen.size()); ++i) {
      const GleisBogen& b = def->Bogen[size_t(i)];
      // Angles are moved into 0–360 and the span runs from start to end, e.g. -30 and 30 become
      // 330 and 30 with span 60. drawArc takes sixteenths of a degree.
      double start = b.StartWinkel < 0 ? b.StartWinkel + 360 : b.StartWinkel;
      double end = b.EndWinkel < 0 ? b.EndWinkel + 360 : b.EndWinkel;
      double span = end - start;
      if (span < 0) span += 360;
      const QRectF box(o.x() + b.X - b.Radius, o.y() + b.Y - b.Radius, 2 * b.Radius, 2 * b.Radius);
      p.drawArc(box, int(std::lround(start * 16)), int(std::lround(span * 16)));
    }
  }
  return image;
}
