#pragma once
// One plan with everything that works on it: the plan model, its retained picture, the track
// store the picture draws from, the editor, the progress its long steps show and the hooks that
// join plan, picture, editor and progress.
// The only place where these are put together: the main window, the script runner, the batch
// export, the benchmarks and the test fixtures each take theirs from here. Widget-free; a
// window shows the workspace's picture without owning it. Rooms that do not know the editor
// receive the parts (plan, picture, store), never the workspace.

#include "base/ProgressModel.h"
#include "editor/EditorPlanHooks.h"
#include "editor/EditorSettings.h"
#include "editor/PlanEditor.h"
#include "plan/Plan.h"
#include "plan/PlanSettings.h"
#include "render/DisplaySettings.h"
#include "render/PlanPicture.h"
#include "render/PlanTrackStore.h"

class EditorView;
class LibrarySet;
class UserDialogs;

// What the workspace's parts read. The selection mark and the detail level are the picture's
// (drawing reads them, the editor asks the picture). The editor's record is applied last: its
// append-arrow flag wins over the plan's.
struct WorkspaceSettings {
  PlanSettings plan;
  DisplaySettings display;
  EditorSettings editor;
};

class PlanWorkspace {
 public:
  PlanWorkspace(LibrarySet& libraries, UserDialogs& dialogs, const WorkspaceSettings& settings = {},
                EditorView* view = nullptr);
  ~PlanWorkspace();
  PlanWorkspace(const PlanWorkspace&) = delete;
  PlanWorkspace& operator=(const PlanWorkspace&) = delete;

  Plan& plan() { return plan_; }
  PlanPicture& picture() { return picture_; }
  PlanTrackStore& store() { return store_; }
  PlanEditor& editor() { return editor_; }
  EditorPlanHooks& hooks() { return hooks_; }
  // What loading, repairing and printing show; a window or a script's output attaches as its
  // view, batch runs attach none.
  ProgressModel& progress() { return progress_; }

  // The picture at the plan's size, everything drawn afresh.
  void drawPlanAfresh();

 private:
  Plan plan_;
  PlanPicture picture_;
  PlanTrackStore store_;
  PlanEditor editor_;
  ProgressModel progress_;
  EditorPlanHooks hooks_;
};
