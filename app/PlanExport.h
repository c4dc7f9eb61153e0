#pragma once
// Headless export (`ferolin --export`): a plan file loaded into a plan workspace and its picture,
// drawn as the plan window draws it at standard size, written as an image; or the plan as a
// drawing at true scale (SVG, DXF).

#include <QString>
#include <QStringList>

#include <memory>

#include "base/BatchResult.h"
#include "base/UserDialogs.h"
#include "render/DisplaySettings.h"

class LibrarySet;

// Keeps the messages a load would show, to report them on the error channel.
class CollectingDialogs : public SilentDialogs {
 public:
  QStringList messages;
  void showMessage(MessageIcon, const QString&, const QString& text) override { messages << text; }
};

// The libraries a batch command loads a plan with: those of `libraryDir`, else of the program's
// folder "Bibliotheken".
void loadBatchLibraries(LibrarySet& libraries, const QString& libraryDir);

class PlanWorkspace;
class UserDialogs;
struct WorkspaceSettings;

// A plan file loaded for a batch command as --export loads it: the libraries of `libraryDir`
// (empty: the program's "Bibliotheken") discovered and loaded as at start-up, a workspace with
// `settings`, the picture drawn afresh at standard size. What the load said is kept for stderr.
class BatchPlanLoad {
 public:
  BatchPlanLoad(const QString& libraryDir, const WorkspaceSettings& settings);
  ~BatchPlanLoad();
  // A missing file or a refused plan: false, with `result` set to exit code 1 and the reason.
  bool load(const QString& planFile, BatchResult& result);
  PlanWorkspace& workspace();
  LibrarySet& libraries();
  UserDialogs& dialogs();
  // The messages the load showed, one a line.
  QString messages() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

// The picture of a plan as the plan window draws it at standard size, the whole plan.
struct PlanExportRequest {
  QString planFile;
  QString outFile;  // the format follows the extension: .png, .bmp, .jpg/.jpeg, .svg, .dxf
  QString libraryDir;
  int details = -1;  // 0, 1, 2; -1 keeps the display settings' level
  double scale = 1;  // pixels per plan unit (0 < scale <= 1)
  DisplaySettings display;
};
BatchResult runPlanExport(const PlanExportRequest& request);

// The command-line form: PLAN OUT [--library-dir DIR] [--details 0|1|2] [--scale F] (the words
// after "--export"). Wrong arguments give a usage message and exit code 2; so does a plan whose
// image would exceed 400 megapixels at the scale asked for (nothing written).
BatchResult runPlanExportCommand(const QStringList& arguments, const DisplaySettings& display);
