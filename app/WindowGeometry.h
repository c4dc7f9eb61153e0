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

// The plan window's placement inside the main window's client area of `area` pixels; a track
// list of `listWidth` pixels stands at the left unless the settings place the window.
WindowPlacement planWindowPlacement(const AppSettings& settings, QSize area, int listWidth);
// Puts it into the settings unless minimised; `dockedListWidth` (0 when the list is not docked)
// is added to the left edge, as the docked list moved the window by it.
void storePlanWindowPlacement(AppSettings& settings, const WindowPlacement& placement, int dockedListWidth);
