#pragma once
// What every editing command works on: the plan, its picture, the editor state and the hooks
// into the windows around them.

#include <QString>

#include "editor/EditorState.h"

class Plan;
class PlanPicture;

// What the commands tell the windows. Every call may stay empty (headless use, tests).
class CommandHooks {
 public:
  virtual ~CommandHooks() = default;
  // The status bar's first panel shows `text`.
  virtual void statusChanged(const QString& /*text*/) {}
  // Hourglass (true) or normal pointer (false).
  virtual void setBusy(bool /*busy*/) {}
  // The selection frames and the rotate handle were hidden.
  virtual void selectionDisplayCleared() {}
  // The rotate handle was placed, moved, shown or hidden.
  virtual void handleChanged() {}
  // RefreshMenu left new enabled and checked states.
  virtual void menuChanged(const EditMenuState& /*menu*/) {}
  // The undo caption or its enabled state changed.
  virtual void undoChanged(const QString& /*caption*/, bool /*enabled*/) {}
  // The track list panel comes to the front.
  virtual void bringPanelToFront() {}
  // The plan's pointer goes back to its resting shape.
  virtual void resetPointer() {}
  // The plan window is the active window.
  virtual bool isActive() const { return true; }
  virtual void processEvents() {}
};

struct CommandContext {
  Plan& plan;
  PlanPicture& picture;
  EditorState& s;
  CommandHooks& hooks;
};
