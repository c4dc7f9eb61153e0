#include "app/WindowGeometry.h"

#include <cmath>

#include "app/AppSettings.h"

namespace {
int pixels(float twips) { return int(std::lround(twips / kTwipsPerPixel)); }
float twips(int pixels) { return float(pixels) * kTwipsPerPixel; }
}  // namespace

WindowPlacement mainWindowPlacement(const AppSettings& s) {
  WindowPlacement p;
  p.state = s.MainWindowState;
  p.normalRect = QRect(pixels(s.MainLeft), pixels(s.MainTop), pixels(s.MainWidth), pixels(s.MainHeight));
  return p;
}

void storeMainWindowPlacement(AppSettings& s, const WindowPlacement& p) {
  if (p.state == kWindowMinimized) return;
  s.MainWindowState = std::int16_t(p.state);
  s.MainLeft = twips(p.normalRect.left());
  s.MainTop = twips(p.normalRect.top());
  s.MainWidth = twips(p.normalRect.width());
  s.MainHeight = twips(p.normalRect.height());
}
