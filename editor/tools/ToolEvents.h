#pragma once
// What the plan window's events carry into the editor's tools: plan positions, VB-style button
// and shift values, and what lies under the pointer (or, while a button is held, what was pressed).

#include <QPointF>

// Buttons and shift states as the handlers receive them.
enum MouseButtonValue : int { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };
enum ShiftValue : int { kShiftMask = 1, kCtrlMask = 2, kAltMask = 4 };

// What lies under a plan position: an append arrow, a track image or the plan itself.
struct HitTarget {
  enum Kind { PlanArea, TrackImage, Arrow } kind = PlanArea;
  int index = -1;
  bool operator==(const HitTarget&) const = default;
};

struct PointerEvent {
  QPointF p;        // plan units
  int button = 0;   // the button pressed or released; 0 for a move
  int buttons = 0;  // the buttons held during a move
  int shift = 0;
  // Whom the event is for: what lies under the pointer, or while a button is held what was
  // pressed (the mouse is captured as a window captures it).
  HitTarget target;
};

struct KeyEvent {
  int key = 0;    // Qt key code
  int shift = 0;  // the modifiers held (after a release: still held)
  bool keypad = false;
};

struct WheelEvent {
  QPointF p;
  int delta = 0;  // Qt's units, positive away from the user
  int shift = 0;
};
