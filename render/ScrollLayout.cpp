/*
 * Lays out the plan window in one pass from its inner size, bar sizes, picture size and zoom. The
 * rulers take a band of 30 pixels on the top and left, and the scroll bars sit on the right and
 * bottom. Each scroll maximum is how far the shown picture overflows its viewport.
 */
#include "render/ScrollLayout.h"

#include <algorithm>
#include <cmath>

#include "render/Rulers.h"

ScrollLayout ScaleScrollBars(const ScrollLayoutInput& in) {
  ScrollLayout l;
  l.r = in.rulers ? kRulerSize : 0;
  const int r = l.r;
  const int IW = in.innerWidth, IH = in.innerHeight;
  l.vbar = QRect(IW - in.vbarWidth, r, in.vbarWidth, IH - in.hbarHeight - r);
  l.hbar = QRect(r, IH - in.hbarHeight, IW - in.vbarWidth - r, in.hbarHeight);
  const int VW = IW - in.vbarWidth - r;
  const int VH = IH - in.hbarHeight - r;
  const double zx = in.zoomX == 0 ? 1 : in.zoomX;
  const double zy = in.zoomY == 0 ? 1 : in.zoomY;
  // A zoom of 0 counts as 1, and a zoom above 1 does not widen the range. For example, a width of
  // 2000 at zoom 2 with a viewport 700 wide gives a maximum of 1300.
  const double shownW = in.pictureWidth * std::min(zx, 1.0);
  const double shownH = in.pictureHeight * std::min(zy, 1.0);
  l.hMaximum = VW >= shownW ? 0 : int(std::lround(shownW - VW));
  l.hLargeChange = std::max(1, VW);
  l.vMaximum = VH >= shownH ? 0 : int(std::lround(shownH - VH));
  l.vLargeChange = std::max(1, VH);
  l.ecke = QRect(l.hbar.left() + l.hbar.width(), l.vbar.top() + l.vbar.height(), in.vbarWidth, in.hbarHeight);
  l.skalaH = QRect(r, 0, in.pictureWidth > IW ? in.pictureWidth + 10 : IW, kRulerSize);
  l.skalaV = QRect(0, kRulerSize, kRulerSize, in.pictureHeight > IH ? in.pictureHeight + 10 : IH);
  l.eckeOben = QRect(0, 0, kRulerSize, kRulerSize);
  return l;
}
