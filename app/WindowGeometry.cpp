/*
 * Converts window placements between the twips the settings store and the pixels Qt works in, for
 * the main window and for the plan window inside it. Both store functions leave the settings
 * untouched for a minimised window.
 */
#include "app/WindowGeometry.h"

#include <QSize>
#include <cmath>

#include "app/AppSettings.h"

namespace {
// Rounds to the nearest pixel, so 1000 twips read as 67 pixels and are stored back as 1005.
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

WindowPlacement planWindowPlacement(const AppSettings& s, QSize area, int listWidth) {
  WindowPlacement p;
  p.state = s.GLPWindowState == kWindowMaximized ? kWindowMaximized : kWindowNormal;
  // Each unset value falls back to a default placement beside the list. For example, an area of
  // 1000x700 with listWidth 200 gives (200, 0, 800, 700).
  const int left = s.GLPLeft ? pixels(*s.GLPLeft) : listWidth;
  const int top = s.GLPTop ? pixels(*s.GLPTop) : 0;
  const int width = s.GLPWidth ? pixels(*s.GLPWidth) : area.width() - listWidth;
  const int height = s.GLPHeight ? pixels(*s.GLPHeight) : area.height();
  p.normalRect = QRect(left, top, width, height);
  return p;
}

void storePlanWindowPlacement(AppSettings& s, const WindowPlacement& p, int dockedListWidth) {
  if (p.state == kWindowMinimized) return;
  s.GLPWindowState = p.state;
  s.GLPLeft = twips(p.normalRect.left() + dockedListWidth);
  s.GLPTop = twips(p.normalRect.top());
  s.GLPWidth = twips(p.normalRect.width());
  s.GLPHeight = twips(p.normalRect.height());
}
