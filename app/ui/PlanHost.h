#pragma once
// The one plan of the running program: the plan model, its window and the bridge between them.

#include <memory>

#include "plan/Plan.h"
#include "render/PlanTrackStore.h"

class FerolinProgram;
class PlanWindow;
class UserDialogs;
class QWidget;

class PlanHost {
 public:
  PlanHost(FerolinProgram& program, UserDialogs& dialogs, QWidget* parent);
  ~PlanHost();

  Plan& plan() { return plan_; }
  PlanWindow& window() { return *window_; }

  // A new empty plan of the standard size with its raster.
  void newPlan();
  // Replaces the plan by a file (the command line's plan at start-up).
  bool load(const QString& path);

 private:
  FerolinProgram* program_;
  Plan plan_;
  PlanWindow* window_;  // owned by its parent widget
  PlanTrackStore store_;
  std::unique_ptr<PlanPictureHooks> hooks_;
};
