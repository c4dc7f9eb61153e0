/*
 * Loads a plan without a window and writes its picture as an image. BatchPlanLoad owns, through
 * Impl, a collecting dialog sink, the library set built on it and a workspace built on both, so
 * everything the load says lands in one message list. runPlanExportCommand parses the operands
 * into a PlanExportRequest. runPlanExport checks the format and the detail level, loads through
 * BatchPlanLoad, writes the picture, and returns the collected messages as the error text.
 */
#include "app/PlanExport.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "base/CommandOperands.h"
#include "base/ProgramLayout.h"
#include "base/UserDialogs.h"
#include "editor/PlanWorkspace.h"
#include "libraries/LibrarySet.h"
#include "render/ImageExport.h"

void loadBatchLibraries(LibrarySet& libraries, const QString& libraryDir) {
  // An empty libraryDir means the program layout's library folder; a relative one is made absolute
  // against the current directory.
  const QString folder = libraryDir.isEmpty() ? ProgramLayout::current().libraryFolder : libraryDir;
  discoverLibraries(libraries, QDir(folder).absolutePath());
}

struct BatchPlanLoad::Impl {
  CollectingDialogs dialogs;
  // Members are built in declaration order, so dialogs exists before the library set that is given
  // it, and the workspace is created only later in the constructor from both.
  LibrarySet libraries{dialogs};
  std::unique_ptr<PlanWorkspace> workspace;
};

BatchPlanLoad::BatchPlanLoad(const QString& libraryDir, const WorkspaceSettings& settings) : d(std::make_unique<Impl>()) {
  loadBatchLibraries(d->libraries, libraryDir);
  // Libraries are discovered before the workspace is created, so the workspace is built over an
  // already filled set.
  d->workspace = std::make_unique<PlanWorkspace>(d->libraries, d->dialogs, settings);
}

BatchPlanLoad::~BatchPlanLoad() = default;
PlanWorkspace& BatchPlanLoad::workspace() { return *d->workspace; }
LibrarySet& BatchPlanLoad::libraries() { return d->libraries; }
UserDialogs& BatchPlanLoad::dialogs() { return d->dialogs; }
QString BatchPlanLoad::messages() const { return d->dialogs.messages.join(QLatin1Char('\n')); }

bool BatchPlanLoad::load(const QString& planFile, BatchResult& result) {
  if (!QFileInfo(planFile).isFile()) {
    result.error = QStringLiteral("Die Datei ' %1 ' konnte nicht geöffnet werden.").arg(planFile);
    result.exitCode = 1;
    return false;
  }
  Plan& plan = d->workspace->plan();
  PlanPicture& picture = d->workspace->picture();
  // The picture is first created at the plan's current size before LoadFile. Afterwards it is
  // recreated only if loading changed that size; otherwise SetOldZoom is applied to the existing
  // picture.
  picture.createPlan(plan.ScaleWidth, plan.ScaleHeight);
  if (!plan.LoadFile(planFile)) {
    // The load's own messages are preferred as the reason; the generic text is used only when
    // nothing was shown.
    result.error = d->dialogs.messages.isEmpty() ? QStringLiteral("Der Plan konnte nicht geladen werden.") : messages();
    result.exitCode = 1;
    return false;
  }
  // The window's picture at standard size: size of the loaded plan, everything drawn afresh.
  if (picture.Gleisplan.size() != QSize(plan.ScaleWidth, plan.ScaleHeight))
    picture.createPlan(plan.ScaleWidth, plan.ScaleHeight);
  else
    picture.SetOldZoom();
  return true;
}

BatchResult runPlanExport(const PlanExportRequest& request) {
  BatchResult result;
  const QString suffix = QFileInfo(request.outFile).suffix().toLower();
  // The suffix is lowercased first, so "OUT.PNG" passes, while a name without an extension has an
  // empty suffix and is refused with exit code 2 before anything is loaded.
  if (!QStringList{"png", "bmp", "jpg", "jpeg"}.contains(suffix)) {
    result.error = QStringLiteral("Unbekanntes Bildformat: %1 (erwartet .png, .bmp oder .jpg)").arg(request.outFile);
    result.exitCode = 2;
    return result;
  }
  // Only the upper bound is checked here; a negative value such as the default -1 skips the
  // override below and keeps the display level.
  if (request.details > 2) {
    result.error = QStringLiteral("--details erwartet 0, 1 oder 2.");
    result.exitCode = 2;
    return result;
  }
  WorkspaceSettings settings;
  settings.display = request.display;
  if (request.details >= 0) settings.display.GraphicDetails = std::uint8_t(request.details);
  // The editor's append arrows follow the plan's, so that it changes nothing of them.
  settings.editor.Arrows = settings.plan.Arrows;
  // Constructing the loader already discovers the libraries; load then reads the plan and prepares
  // the picture.
  BatchPlanLoad batch(request.libraryDir, settings);
  if (!batch.load(request.planFile, result)) return result;
  const Plan& plan = batch.workspace().plan();
  const PlanPicture& picture = batch.workspace().picture();

  QString error;
  // The extension picks the format, and the JPEG quality comes from the display settings.
  if (!writeImageByExtension(picture.Gleisplan, request.outFile, settings.display.JPEGQuality, error)) {
    result.error = error;
    result.exitCode = 1;
    return result;
  }
  // What loading had to say (missing libraries, repaired records) goes with the image; a picture of
  // a damaged plan or of one that lost tracks on loading is not a clean result (as --dump and --repair).
  result.error = batch.messages();
  // Exit code 2 here still means the image was written.
  if (plan.lastLoadIncomplete()) result.exitCode = 2;
  return result;
}

BatchResult runPlanExportCommand(const QStringList& arguments, const DisplaySettings& display) {
  const QString usage =
      QStringLiteral("Aufruf: ferolin --export PLAN.glp AUSGABE.png|.bmp|.jpg [--library-dir ORDNER] [--details 0|1|2]");
  PlanExportRequest request;
  request.display = display;
  const CommandOperands o =
      parseCommandOperands(arguments, {QStringLiteral("--library-dir"), QStringLiteral("--details")});
  // A parse error, or anything other than exactly two positionals, returns the usage as the error
  // text with exit code 2.
  if (!o.error.isEmpty() || o.positional.size() != 2) return BatchResult{{}, usage, 2};
  request.libraryDir = o.options.value(QStringLiteral("--library-dir"));
  if (o.options.contains(QStringLiteral("--details"))) {
    bool ok = false;
    request.details = o.options.value(QStringLiteral("--details")).toInt(&ok);
    // toInt reports "1.5" or "x" through ok; a value in 0..2 then overrides the display level in
    // runPlanExport.
    if (!ok || request.details < 0 || request.details > 2) return BatchResult{{}, usage, 2};
  }
  const QStringList& files = o.positional;
  request.planFile = files[0];
  request.outFile = files[1];
  return runPlanExport(request);
}
