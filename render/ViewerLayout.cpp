/*
 * Lays out the track preview control. viewerLayout takes the width of each needed scroll bar off
 * the picture and places the bars and the corner filler next to it. viewerRefresh uses a
 * definition's width and height to decide which bars are needed. It then centres the definition in
 * the resulting picture, or pins it near the top-left and sets a scroll range, and sizes the
 * drawing image.
 */
#include "render/ViewerLayout.h"

#include <algorithm>
#include <cmath>

ViewerGeometry viewerLayout(QSize control, int vbarWidth, int hbarHeight, ScrollBarsNeeded bars) {
  ViewerGeometry g;
  const int w = control.width() - (bars.needV ? vbarWidth : 0);
  const int h = control.height() - (bars.needH ? hbarHeight : 0);
  g.picture = QRect(0, 0, w, h);
  // A bar that is not needed lies just outside the control.
  g.hbar = QRect(0, h, w, hbarHeight);
  g.vbar = QRect(w, 0, vbarWidth, h);
  g.hLargeChange = std::max(1, w);
  g.vLargeChange = std::max(1, h);
  // hbar.right() + 1 equals w, so the corner sits right of the horizontal bar and below the
  // vertical one.
  g.corner = QRect(g.hbar.right() + 1, control.height() - hbarHeight, vbarWidth, hbarHeight);
  g.label = g.picture;
  return g;
}

ViewerState viewerRefresh(const TrackDef* def, QSize control, QSize currentPicture, int vbarWidth,
                          int hbarHeight) {
  ViewerState s;
  // Without a valid definition there are no bars, the label stays shown (showLabel defaults to
  // true) and the image is just the picture.
  if (!def || !def->Gueltig) {
    s.geometry = viewerLayout(control, vbarWidth, hbarHeight);
    s.imageSize = s.geometry.picture.size();
    return s;
  }
  const double W = def->Breite;
  const double H = def->Hoehe;
  // Whether a bar is needed is judged on the picture as it was before this layout.
  s.bars.needH = W > currentPicture.width();
  s.bars.needV = H > currentPicture.height();
  s.geometry = viewerLayout(control, vbarWidth, hbarHeight, s.bars);
  s.showLabel = false;
  const double SW = s.geometry.picture.width();
  const double SH = s.geometry.picture.height();
  s.origin = QPointF(SW / 2 - W / 2, SH / 2 - H / 2);
  QSize image = s.geometry.picture.size();
  // Example: W 300 in a 200-wide picture gives origin x 2, hMaximum lround(300 - 200 + 4) = 104
  // and an image width of max(200, 304) = 304.
  if (s.bars.needH) {
    s.origin.setX(2);
    s.hMaximum = int(std::lround(W - SW + 4));
    image.setWidth(std::max(image.width(), int(std::ceil(W + 4))));
  }
  if (s.bars.needV) {
    s.origin.setY(3);
    s.vMaximum = int(std::lround(H - SH + 5));
    image.setHeight(std::max(image.height(), int(std::ceil(H + 5))));
  }
  s.imageSize = image;
  return s;
}
