#pragma once
// Where the plan window's rulers, scroll bars and corner fillers go, and the scroll ranges.

#include <QPoint>
#include <QRect>

struct ScrollLayoutInput {
  int innerWidth = 0;   // IW
  int innerHeight = 0;  // IH
  int vbarWidth = 0;
  int hbarHeight = 0;
  int pictureWidth = 0;   // W, pixels
  int pictureHeight = 0;  // H
  double zoomX = 1;
  double zoomY = 1;
  bool rulers = true;  // `Lineale`
};

struct ScrollLayout {
  int r = 0;  // ruler band: 30 with rulers, else 0
  QRect vbar, hbar, ecke, skalaH, skalaV, eckeOben;
  int hMaximum = 0, hLargeChange = 0;
  int vMaximum = 0, vLargeChange = 0;
};

ScrollLayout ScaleScrollBars(const ScrollLayoutInput& in);

// Window position of the plan picture's top-left corner for the given scroll values.
inline QPoint pictureOrigin(int r, int hValue, int vValue) { return {r - hValue, r - vValue}; }
