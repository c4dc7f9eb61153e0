#pragma once
// The one plan of the running program: its workspace (plan, picture, editor) and the window that
// shows the workspace's picture.

#include "editor/PlanWorkspace.h"

class FerolinProgram;
class PlanWindow;
class UserDialogs;
class QWidget;

class PlanHost {
 public:
  // With `holdRedraws` the picture is drawn only by releaseRedraws(): start-up's steps each
  // redraw the empty plan, and the window is not shown before the last of them.
  PlanHost(FerolinProgram& program, UserDialogs& dialogs, QWidget* parent, bool holdRedraws = false);
  ~PlanHost();

  void releaseRedraws();

  PlanWorkspace& workspace() { return workspace_; }
  Plan& plan() { return workspace_.plan(); }
  PlanWindow& window() { return *window_; }

 private:
  PlanWorkspace workspace_;
  PlanWindow* window_;  // a child of the parent widget, deleted before the workspace
  bool held_;
};
