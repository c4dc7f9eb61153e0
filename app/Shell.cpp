/*
 * Runs the main window's file and view commands on one plan workspace: new, open, recent, recover,
 * save, export, import, repair and closing, plus zoom, layout toggles and external programs.
 * replacePlan, closePlanWindow and importLayout ask closeCheck while a plan is shown, then clear
 * ChangeSinceLastSave and discard the recovery copy before the old plan goes. Saves discard the
 * copy only after they succeed. The window reaches the shell through ShellHost calls, and the
 * editor reaches it through the hooks that the constructor installs and the destructor clears.
 * HaveGLP gates the commands that need a shown plan.
 */
#include "app/Shell.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "app/PathText.h"
#include "app/PlanRecovery.h"
#include "app/RecentPlans.h"
#include "app/SettingsMapping.h"
#include "base/ProgramLayout.h"
#include "base/UserDialogs.h"
#include "editor/PlanEditor.h"
#include "editor/PlanWorkspace.h"
#include "editor/commands/Undo.h"
#include "interop/XtrackcadImport.h"
#include "libraries/LibrarySet.h"
#include "plan/Plan.h"
#include "render/Distance.h"
#include "base/NumberFormat.h"
#include "render/ImageExport.h"
#include "render/PlanImage.h"
#include "render/PlanPicture.h"

// The fallback window calls each show the not-available message and ignore their int argument
// where they have one.
ShellWindowCalls placeholderShellWindowCalls() {
  auto notYet = [](Shell& s) {
    s.dialogs().showMessage(MessageIcon::Information, QStringLiteral("Ferolin"), kToolNotAvailable);
  };
  ShellWindowCalls c;
  c.options = [notYet](Shell& s, int) { notYet(s); };
  c.tips = notYet;
  c.about = notYet;
  c.trackProperties = [notYet](Shell& s, int) { notYet(s); };
  return c;
}


QString shell_texts::replaceQuestion(const QString& path) {
  return QStringLiteral("Die Datei '%1' ist bereits vorhanden. Möchten Sie sie ersetzen?").arg(FileNameOf(path));
}

Shell::Shell(ShellParts parts, ShellHost& host) : parts_(std::move(parts)), host_(&host) {
  // With an empty recovery folder no copies are kept: recovery_ stays null, so discardRecovery
  // does nothing.
  if (!parts_.recoveryFolder.isEmpty()) recovery_ = std::make_unique<PlanRecovery>(*this, parts_.recoveryFolder);
  EditorPlanHooks& hooks = workspace().hooks();
  // The hooks capture this, which is why the destructor resets each of them.
  hooks.saveCommand = [this] { savePlan(); };
  hooks.planExists = [this](bool exists) {
    MakeHavGLP(exists);
    if (exists) host_->planWindowShown(true);
  };
  hooks.captionChanged = [this](const QString& caption) {
    planCaption_ = caption;
    host_->planCaptionChanged(caption);
  };
  // The save button follows `HaveGLP`, which a loaded plan has: the toolbar is refreshed now.
  hooks.saveButtonEnabled = [this] { host_->commandsChanged(); };
}

Shell::~Shell() {
  // Clearing the hooks stops the workspace from calling into a destroyed shell through the
  // captured this.
  EditorPlanHooks& hooks = workspace().hooks();
  hooks.saveCommand = nullptr;
  hooks.planExists = nullptr;
  hooks.captionChanged = nullptr;
  hooks.saveButtonEnabled = nullptr;
}

Plan& Shell::plan() const { return workspace().plan(); }
PlanEditor& Shell::editor() const { return workspace().editor(); }

void Shell::MakeHavGLP(bool have) { HaveGLP = have; }

// The pointers point into this shell's workspace and parts. The selection and recordChange are set
// only while a plan is shown, and print only under a script.
PlanToolContext Shell::toolContext() {
  PlanToolContext c;
  c.parent = host_->dialogParent();
  c.plan = &plan();
  c.picture = &workspace().picture();
  c.libraries = &libraries();
  c.dialogs = &dialogs();
  c.hooks = &workspace().hooks();
  // The parts' shared record is used when given; otherwise the shell's own copy, which runTool
  // refreshes, is used.
  c.settings = parts_.toolSettings ? parts_.toolSettings : &toolSettings_;
  c.printing = &printing;
  if (HaveGLP) {
    c.selection = editor().markedTracks();
    c.recordChange = [this](const QString& label) { editor().recordChange(label); };
  }
  c.script = host_->script();
  if (c.script) c.print = [this](const QString& line) { host_->print(line); };
  return c;
}

void Shell::runTool(const PlanTools::Command& command) {
  if (!command) return;
  // The own copy is reloaded before each command and written back afterwards, so a tool's changes,
  // such as LastPath, reach the settings.
  if (!parts_.toolSettings) toolSettings_ = planToolSettingsOf(settings());
  PlanToolContext context = toolContext();
  command(context);
  storePlanToolSettings(settings(), *context.settings);
}

void Shell::settingsApplied() {
  // The frames go with the marking they were drawn in, before the new settings take over.
  if (HaveGLP) editor().ActivebordersVisibleFalse(false);
  const WorkspaceSettings w = workspaceSettingsOf(settings());
  workspace().picture().setSettings(w.display);
  plan().setSettings(w.plan);
  editor().setSettings(w.editor);
  // Cleared first: old sleepers or raster lines would stay otherwise.
  workspace().picture().clearPicture();
  workspace().drawPlanAfresh();
  host_->layoutChanged();
}

void Shell::rememberFolder(const QString& path) {
  // A folder without a trailing separator gets "/", so 'C:/plans' becomes 'C:/plans/'; an empty
  // folder leaves LastPath as it was.
  QString folder = FolderOf(path);
  if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
    folder += QLatin1Char('/');
  if (folder.isEmpty()) return;
  settings().LastPath = folder;
  if (parts_.toolSettings) parts_.toolSettings->LastPath = folder;
}

bool Shell::withExtension(QString& name, const QString& extension, const QString& title) {
  // When withExportExtension returns the name unchanged, nothing more is asked.
  const QString full = withExportExtension(name, extension);
  if (full == name) return true;
  name = full;
  // The file dialog asked about the name as typed, not about this one.
  return !QFileInfo::exists(name) ||
         dialogs().askYesNo(MessageIcon::Question, title, shell_texts::replaceQuestion(name));
}

bool Shell::closeCheck() {
  Plan& p = plan();
  // Nothing is asked for an empty plan or for one unchanged since its last save.
  if (p.Tracks.empty() || !p.ChangeSinceLastSave) return true;
  switch (dialogs().askYesNoCancel(MessageIcon::Question, shell_texts::kSaveQuestionTitle, shell_texts::kSaveQuestion)) {
    case DialogAnswer::Cancel: return false;
    case DialogAnswer::No: return true;
    case DialogAnswer::Yes: break;
  }
  // Yes counts only if the save went through and left no unsaved changes; cancelling the save-as
  // dialog returns false and keeps the plan.
  return savePlan() && !p.ChangeSinceLastSave;
}

// Unlike closeCheck, this also needs HaveGLP, so a hidden plan never counts as unsaved work.
bool Shell::hasUnsavedWork() const { return HaveGLP && !plan().Tracks.empty() && plan().ChangeSinceLastSave; }

void Shell::discardRecovery() {
  if (recovery_) recovery_->discard();
}

bool Shell::replacePlan(const std::function<void()>& replace) {
  // With no plan shown nothing is asked.
  if (HaveGLP && !closeCheck()) return false;
  // Saved, or given up by answering No: the plan's own question must not come again.
  plan().ChangeSinceLastSave = false;
  discardRecovery();
  // replacePlan returns true even when replace fails to load; loadPlan and recoverPlan report that
  // through their own flag.
  replace();
  host_->planLayoutChanged();
  return true;
}

bool Shell::newPlan() {
  return replacePlan([this] {
    // A picture of the new size at standard zoom is kept rather than made again (start-up
    // has just made it); the plan's redraw clears it and draws the raster either way.
    const PlanPicture& picture = workspace().picture();
    // The picture is kept only when both plan scales and both picture sides equal 4 * kNewPlanCm
    // and ZoomOffset is 0.
    const int size = 4 * kNewPlanCm;
    const bool keepPicture = plan().ScaleWidth == size && plan().ScaleHeight == size && picture.ZoomOffset == 0 &&
                             picture.Gleisplan.width() == size && picture.Gleisplan.height() == size;
    plan().Neu(kNewPlanCm, kNewPlanCm, keepPicture);
  });
}

bool Shell::openPlan() {
  const QString path = dialogs().chooseOpenFile(shell_texts::kOpenTitle, settings().LastPath, shell_texts::kPlanFilter);
  if (path.isEmpty()) return false;
  rememberFolder(path);
  return loadPlan(path);
}

bool Shell::loadPlan(const QString& path) {
  if (!libraries().BibliosPresent) {
    // Refused with its message before the plan is touched: no question about the plan.
    plan().LoadFile(path);
    workspace().drawPlanAfresh();
    // The result is false whatever LoadFile reports.
    return false;
  }
  bool loaded = false;
  replacePlan([&] {
    // With no plan shown, Neu first sets up an empty plan of the standard size without keeping the
    // picture.
    if (!HaveGLP) plan().Neu(kNewPlanCm, kNewPlanCm, false);
    loaded = plan().LoadFile(path);
  });
  // Only a plan that loaded enters the recent list and is scrolled to.
  if (loaded) {
    rememberPlan(path);
    scrollToTracks();
  }
  return loaded;
}

bool Shell::openRecentPlan(int index) {
  QStringList& recent = settings().RecentPlans;
  if (index < 0 || index >= recent.size()) return false;
  const QString path = recent[index];
  // A vanished file is reported and dropped from the settings' list.
  if (!QFileInfo(path).isFile()) {
    dialogs().showMessage(MessageIcon::Information, dialogs().programTitle(), shell_texts::kRecentPlanGone.arg(path));
    forgetRecentPlan(recent, path);
    return false;
  }
  rememberFolder(path);
  return loadPlan(path);
}

bool Shell::recoverPlan(const QString& copy, const QString& originalFile) {
  if (!libraries().BibliosPresent) {
    plan().LoadFile(copy);  // its message: no libraries are loaded
    workspace().drawPlanAfresh();
    return false;
  }
  bool loaded = false;
  const bool replaced = replacePlan([&] {
    if (!HaveGLP) plan().Neu(kNewPlanCm, kNewPlanCm, false);
    loaded = plan().LoadFile(copy);
  });
  // A refused close check or a failed load returns false before the file name is changed.
  if (!replaced || !loaded) return false;
  // The copy stands for the plan's own file, which still holds what was saved last.
  plan().setFileName(originalFile);
  // Marked unsaved, so closeCheck asks before the recovered work can be dropped.
  plan().ChangeSinceLastSave = true;
  host_->commandsChanged();
  scrollToTracks();
  return true;
}

void Shell::rememberPlan(const QString& path) { rememberRecentPlan(settings().RecentPlans, path); }

void Shell::scrollToTracks() {
  const QRect box = workspace().picture().tracksRect();
  if (box.isEmpty()) return;
  const PlanPicture& picture = workspace().picture();
  EditorView& view = editor().view();
  const Viewport shown = view.viewport();
  // Per axis, a box larger than the visible area scrolls to its start and a smaller one is
  // centred, clamped to 0..maximum. For a box starting at 100 with length 50, zoom 2 and a visible
  // size of 400, the size 100 fits, so the value is (100+25)*2 - 200 = 50.
  auto start = [](double from, double length, double zoom, int visible, int maximum) {
    const double size = length * zoom;
    const double value = size > visible ? from * zoom : (from + length / 2) * zoom - visible / 2.0;
    return std::clamp(int(std::lround(value)), 0, std::max(0, maximum));
  };
  view.setScrollPosition(start(box.left(), box.width(), picture.ZoomX, shown.visibleWidth, shown.hMaximum),
                         start(box.top(), box.height(), picture.ZoomY, shown.visibleHeight, shown.vMaximum));
}

bool Shell::savePlan() {
  Plan& p = plan();
  // A known save path is written without a dialog; otherwise Save As asks for a name.
  if (p.SavePath && !p.SavingPath.isEmpty()) {
    const bool saved = p.SaveFile(p.SavingPath);
    if (saved) {
      rememberPlan(p.SavingPath);
      // The recovery copy goes only after a successful save; a failed save keeps it.
      discardRecovery();
    }
    return saved;
  }
  return savePlanAs();
}

bool Shell::savePlanAs() {
  QString name = dialogs().chooseSaveFile(shell_texts::kSaveTitle, settings().LastPath, shell_texts::kPlanFilter);
  if (name.isEmpty()) return false;
  rememberFolder(name);
  // Nothing is deleted first: the atomic save replaces the file only once the new one is whole.
  if (!withExtension(name, QStringLiteral(".glp"), shell_texts::kSaveTitle)) return false;
  const bool saved = plan().SaveFile(name);
  if (saved) {
    rememberPlan(name);
    discardRecovery();
  }
  return saved;
}

std::optional<QImage> Shell::exportedPicture() {
  PlanPicture& picture = workspace().picture();
  const QSize size = picture.Gleisplan.size();
  // At scale 1 the picture already drawn is exported as it is.
  if (exportFits(size, 1)) return picture.Gleisplan.toImage();
  // Too large as it stands: the plan drawn afresh at a scale the user chooses.
  const double fitting = largestFittingScale(size);
  // The loop runs until a valid scale or a cancel. A refused entry such as '0' or '1.5' is offered
  // again as typed.
  for (QString text = formatGeneral(fitting);;) {
    const std::optional<QString> answer = dialogs().askText(
        export_texts::kDialogTitle,
        exportTooLargeText(size, 1) + QStringLiteral("\nMaßstab (Pixel je Planeinheit, höchstens %1):").arg(formatGeneral(fitting)),
        text);
    if (!answer) return std::nullopt;
    const std::optional<double> scale = parseDecimal(*answer);
    if (scale && *scale > 0 && *scale <= 1 && exportFits(size, *scale))
      return drawPlanImage(workspace().store(), &plan().Platte, picture.settings(), size, *scale);
    dialogs().showMessage(MessageIcon::Information, dialogs().programTitle(),
                          QStringLiteral("Bitte geben Sie einen Maßstab über 0 bis %1 ein.").arg(formatGeneral(fitting)));
    text = *answer;
  }
}

void Shell::exportBitmap() {
  QString name = dialogs().chooseSaveFile(export_texts::kDialogTitle, settings().LastPath, export_texts::kBitmapFilter);
  if (name.isEmpty()) return;
  rememberFolder(name);
  if (!withExtension(name, QStringLiteral(".bmp"), export_texts::kDialogTitle)) return;
  const std::optional<QImage> image = exportedPicture();
  if (!image) return;
  // setBusy brackets only the write; the picture was made before.
  workspace().hooks().setBusy(true);
  writeBitmapFile(*image, name, dialogs());
  workspace().hooks().setBusy(false);
}

void Shell::exportJpeg() {
  QString name = dialogs().chooseSaveFile(export_texts::kDialogTitle, settings().LastPath, export_texts::kJpegFilter);
  if (name.isEmpty()) return;
  rememberFolder(name);
  if (!withExtension(name, QStringLiteral(".jpg"), export_texts::kDialogTitle)) return;
  const std::optional<QImage> image = exportedPicture();
  if (!image) return;
  workspace().hooks().setBusy(true);
  // The JPEG quality comes from the settings record.
  writeJpegFile(*image, name, settings().JPEGQuality, dialogs());
  workspace().hooks().setBusy(false);
}

void Shell::importLayout() {
  const QString title = dialogs().programTitle();
  // Where the plan is proposed: the folder of the plans, not the one the layouts come from (often
  // a program's read-only examples).
  const QString planFolder = settings().LastPath;
  const QString layout = dialogs().chooseOpenFile(shell_texts::kImportTitle, settings().LastPath, shell_texts::kImportFilter);
  if (layout.isEmpty()) return;
  rememberFolder(layout);
  // Import needs a library folder, which is checked only after the layout is chosen.
  if (libraries().BiblioPath.isEmpty()) {
    dialogs().showMessage(MessageIcon::Warning, title,
                          shell_texts::kImportFailed.arg(QStringLiteral("Es ist kein Ordner für Gleisbibliotheken eingestellt.")));
    return;
  }
  // The layout is read first: one that cannot be taken over says why before any name is asked.
  workspace().hooks().setBusy(true);
  const QString refusal = xtrackcad::layoutFileRefusal(layout);
  workspace().hooks().setBusy(false);
  if (!refusal.isEmpty()) {
    dialogs().showMessage(MessageIcon::Warning, title, shell_texts::kImportFailed.arg(refusal));
    return;
  }
  // The plan's name, proposed after the layout's.
  QString out = dialogs().chooseSaveFile(shell_texts::kSaveTitle,
                                         planFolder + QFileInfo(layout).completeBaseName() + QStringLiteral(".glp"),
                                         shell_texts::kPlanFilter);
  if (out.isEmpty()) return;
  rememberFolder(out);
  if (!withExtension(out, QStringLiteral(".glp"), shell_texts::kSaveTitle)) return;
  // The close check comes only after both names are settled, so cancelling earlier leaves the plan
  // untouched.
  if (HaveGLP && !closeCheck()) return;
  workspace().hooks().setBusy(true);
  // The import runs as the batch command with the output file and library folder as operands; a
  // non-zero exit code shows its error and leaves the old plan in place.
  const BatchResult r = xtrackcad::importLayoutCommand(
      {layout, QStringLiteral("--out"), out, QStringLiteral("--library-dir"), libraries().BiblioPath});
  workspace().hooks().setBusy(false);
  if (r.exitCode != 0) {
    dialogs().showMessage(MessageIcon::Warning, title, shell_texts::kImportFailed.arg(r.error.trimmed()));
    return;
  }
  rememberPlan(out);
  // The new library joins the set; the old plan goes before the definitions it names move.
  plan().ChangeSinceLastSave = false;
  discardRecovery();
  plan().RemoveAllTracks();
  // The libraries are reloaded so that the definitions the imported plan names are found, and the
  // track list then shows the new set.
  libraries().LoadAllBiblios();
  editor().trackList().RefreshEntrys();
  if (!HaveGLP) plan().Neu(kNewPlanCm, kNewPlanCm, false);
  plan().LoadFile(out);
  host_->planLayoutChanged();
  scrollToTracks();
  // The batch command's own output text is shown as the result.
  dialogs().showMessage(MessageIcon::Information, title, QString::fromUtf8(r.out).trimmed());
}

void Shell::repair() {
  if (!dialogs().askYesNo(MessageIcon::Question, shell_texts::kRepairTitle, shell_texts::kRepairQuestion)) return;
  plan().RepairFile();
  // The repair becomes one undo step.
  editor().recordChange(editcmd::kStepRepair);
}

bool Shell::closePlanWindow() {
  if (!HaveGLP) return true;
  if (!closeCheck()) return false;
  // The selection is cleared before its tracks go.
  editor().clearSelection();
  // The plan window owns the placed tracks: they go with it.
  plan().ChangeSinceLastSave = false;
  discardRecovery();
  plan().RemoveAllTracks();
  // Undo is cleared along with the tracks, and HaveGLP turns false so the plan commands stop.
  workspace().hooks().clearUndo();
  MakeHavGLP(false);
  host_->planWindowShown(false);
  return true;
}

bool Shell::closeMainWindow() {
  // A second close after a successful one returns true without asking again.
  if (closed_) return true;
  if (!closePlanWindow()) return false;
  closed_ = true;
  return true;
}

void Shell::zoom(int step) {
  if (HaveGLP) workspace().picture().Zoom(step);
}

void Shell::resetZoom() {
  if (HaveGLP) workspace().picture().SetOldZoom();
}

void Shell::redrawAll() {
  if (HaveGLP) workspace().picture().DrawAllTracks(false);
}

void Shell::removeAllTracks() {
  if (!HaveGLP) return;
  Plan& p = plan();
  // One click would otherwise take the whole plan; what it took is then unsaved work.
  if (!p.Tracks.empty() || p.Platte.Typ != 0) {
    if (!dialogs().askYesNo(MessageIcon::Question, dialogs().programTitle(), shell_texts::kRemoveAllQuestion)) return;
    p.ChangeSinceLastSave = true;
  }
  p.RemoveAllTracks();
  // The clearing is recorded as an undo step.
  editor().recordChange(editcmd::kStepClearView);
  plan().hooks().redrawPlan();
  editor().view().refreshTrackListMode();
}

void Shell::wheel(int delta) {
  // Wheel deltas accumulate, each full kWheelStep zooms once and the rest carries over. With a
  // step of 120, deltas of 60 and 90 zoom once, on the second event, and keep 30. A positive delta
  // zooms by -kWheelZoom.
  wheelRest_ += delta;
  while (wheelRest_ >= kWheelStep) {
    wheelRest_ -= kWheelStep;
    zoom(-kWheelZoom);
  }
  while (wheelRest_ <= -kWheelStep) {
    wheelRest_ += kWheelStep;
    zoom(kWheelZoom);
  }
}

void Shell::toggleToolbar() {
  settings().SysLeiste = !settings().SysLeiste;
  host_->layoutChanged();
}

void Shell::toggleTrackList() {
  listShown = !listShown;
  host_->layoutChanged();
}

void Shell::setDocked(bool docked) {
  ListDocked = docked;
  // Docking or floating the list always shows it.
  listShown = true;
  host_->layoutChanged();
}

void Shell::toggleRulers() {
  settings().Lineale = !settings().Lineale;
  // The ruler flag lives in both the settings and the picture's settings, so both are set.
  workspace().picture().settings().Lineale = settings().Lineale;
  host_->layoutChanged();
}

void Shell::setDrawText(bool on) {
  settings().DrawText = on;
  workspace().picture().settings().DrawText = on;
  if (HaveGLP) workspace().picture().DrawAllTracks(false);
}

void Shell::distanceInfo() {
  if (!HaveGLP) return;
  const PlanEditor& e = editor();
  // SegmentTracks is copied into a vector for ShowDistanz.
  const std::vector<int> selected(e.SegmentTracks.begin(), e.SegmentTracks.end());
  ShowDistanz(plan(), e.Segment, selected, dialogs());
}

void Shell::startKestrin() {
  const QString program = ProgramLayout::ofProgramFolder(appPath()).kestrinProgram;
  // A missing program file and a failed start give the same message.
  if (!QFileInfo(program).isFile() || !host_->startDetached(program))
    dialogs().showMessage(MessageIcon::Information, dialogs().programTitle(), shell_texts::kNoKestrin);
}

void Shell::openHelp() {
  const QString file = appPath() + QStringLiteral("DokLumvex.pdf");
  if (!QFileInfo(file).isFile())
    dialogs().showMessage(MessageIcon::Information, dialogs().programTitle(), shell_texts::kNoHelpFile);
  else if (!host_->openDocument(file) && !host_->chooseProgramFor(file))
    dialogs().showMessage(MessageIcon::Information, dialogs().programTitle(), shell_texts::kNoPdfViewer.arg(file));
}

int Shell::selectedTrack() const { return editor().SelectTrack; }
