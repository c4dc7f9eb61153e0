#pragma once
// The main window's placement as the settings keep it: a state code and lengths in twips.

#include <QRect>

struct AppSettings;

inline constexpr int kTwipsPerPixel = 15;  // 1440 twips per inch at 96 pixels per inch

enum WindowStateCode : int { kWindowNormal = 0, kWindowMinimized = 1, kWindowMaximized = 2 };

struct WindowPlacement {
  int state = kWindowMaximized;
  QRect normalRect;  // in pixels: the size and place of the window when it is not maximised
};

// The placement the settings ask for.
WindowPlacement mainWindowPlacement(const AppSettings& settings);
// Puts the placement into the settings, unless the window is minimised: then the geometry stored
// before stays, so the next start does not open a window of icon size.
void storeMainWindowPlacement(AppSettings& settings, const WindowPlacement& placement);
