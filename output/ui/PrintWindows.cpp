/*
 * Builds the Qt widgets for the print dialog, the print settings dialog and the preview window,
 * plus the commands that open them. Each widget writes edits straight into its model through
 * signal connections and asks the model what to show; whether accept closes is the model's
 * decision. When a script drives a command, the model runs the script's lines instead of any
 * widget. The print commands first check for a printer; printRun then picks the one-page print or
 * the full-size template, the latter with a progress window or, in scripts, a headless progress
 * writing to the context's print lines.
 */
#include "output/ui/PrintWindows.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "base/ScriptLines.h"
#include "base/UserDialogs.h"
#include "base/ui/DialogFrame.h"
#include "base/ui/NumberKeyFilter.h"
#include "output/PrintCommands.h"
#include "output/PrintPage.h"
#include "output/Printers.h"
#include "output/TemplateLayout.h"
#include "output/TemplatePrint.h"
#include "output/VectorExport.h"
#include "output/ui/PrintProgressWindow.h"
#include "plan/PlanHooks.h"
#include "render/PlanToolContext.h"

using namespace print_dialog_texts;

// The boxes are parented to `parent`, so this helper can be a temporary; each is captioned for its
// dialog and checked as the model says.
PrintCheckBoxes::PrintCheckBoxes(QWidget* parent, PrintChecks& checks, bool printDialog) {
  for (int i = 0; i < PrintChecks::kCount; ++i) {
    boxes_[size_t(i)] = new QCheckBox(PrintChecks::caption(i, printDialog), parent);
    boxes_[size_t(i)]->setChecked(checks.checked[size_t(i)]);
  }
  boxes_[PrintChecks::Header]->setToolTip(kHeaderToolTip);
  boxes_[PrintChecks::Bed]->setEnabled(checks.enabled(PrintChecks::Bed));
  for (int i = 0; i < PrintChecks::kCount; ++i) {
    // The boxes outlive this helper: the slot keeps the bed box itself, not the helper.
    QObject::connect(boxes_[size_t(i)], &QCheckBox::toggled, parent, [bed = boxes_[PrintChecks::Bed], &checks, i](bool on) {
      // `checks` is captured by reference: the model's PrintChecks must outlive the boxes. The bed
      // box's enabled state is recomputed from the checks after every toggle.
      checks.checked[size_t(i)] = on;
      bed->setEnabled(checks.enabled(PrintChecks::Bed));
    });
  }
}

// Widgets are filled from the model first and the connections made only at the end, so setting
// their starting values does not write back into the model.
PrintDialog::PrintDialog(PrintDialogModel& model, QWidget* parent) : QDialog(parent), model_(&model) {
  setWindowTitle(kPrintCaption);
  auto* frame = new QWidget(this);
  auto* layout = new QVBoxLayout(frame);

  auto* printerBox = new QGroupBox(QStringLiteral("Drucker"), frame);
  auto* grid = new QGridLayout(printerBox);
  printers_ = new QComboBox(printerBox);
  // The list keeps the model's order, so a combo index is the index model_->select expects.
  printers_->addItems(model.printers());
  grid->addWidget(new QLabel(QStringLiteral("Name:"), printerBox), 0, 0);
  grid->addWidget(printers_, 0, 1);
  type_ = new QLabel(printerBox);
  place_ = new QLabel(printerBox);
  status_ = new QLabel(printerBox);
  grid->addWidget(new QLabel(QStringLiteral("Status:"), printerBox), 1, 0);
  grid->addWidget(status_, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("Typ:"), printerBox), 2, 0);
  grid->addWidget(type_, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("Ort:"), printerBox), 3, 0);
  grid->addWidget(place_, 3, 1);
  layout->addWidget(printerBox);

  auto* row = new QHBoxLayout;
  auto* range = new QGroupBox(QStringLiteral("Druckbereich"), frame);
  auto* rangeLayout = new QVBoxLayout(range);
  all_ = new QRadioButton(kAll, range);
  marked_ = new QRadioButton(kMarked, range);
  (model.choice.selectionOnly ? marked_ : all_)->setChecked(true);
  rangeLayout->addWidget(all_);
  rangeLayout->addWidget(marked_);
  row->addWidget(range);

  auto* copiesBox = new QGroupBox(QStringLiteral("Kopien"), frame);
  auto* copiesLayout = new QHBoxLayout(copiesBox);
  copiesLayout->addWidget(new QLabel(QStringLiteral("Exemplare:"), copiesBox));
  // Copies, overlap and both corrections stay text in the model; reading them as numbers is the
  // model's task.
  copies_ = new QLineEdit(model.copies, copiesBox);
  new NumberKeyFilter(copies_, false);
  copiesLayout->addWidget(copies_);
  row->addWidget(copiesBox);
  layout->addLayout(row);

  auto* settings = new QGroupBox(QStringLiteral("Einstellungen"), frame);
  auto* settingsLayout = new QVBoxLayout(settings);
  // A local helper; the boxes it made live on as children of the settings group.
  PrintCheckBoxes boxes(settings, model.checks, true);
  for (int i = 0; i < PrintChecks::kCount; ++i) settingsLayout->addWidget(boxes.box(i));
  layout->addWidget(settings);

  // "Maßstab": the scale, the template's paper and pages, the printer's correction.
  auto* scale = new QGroupBox(kScaleFrame, frame);
  auto* scaleLayout = new QGridLayout(scale);
  fit_ = new QRadioButton(kScaleFit, scale);
  oneToOne_ = new QRadioButton(kScaleOneToOne, scale);
  auto* scales = new QButtonGroup(scale);
  scales->addButton(fit_);
  scales->addButton(oneToOne_);
  (model.choice.oneToOne ? oneToOne_ : fit_)->setChecked(true);
  scaleLayout->addWidget(fit_, 0, 0, 1, 3);
  scaleLayout->addWidget(oneToOne_, 0, 3, 1, 3);
  auto* paperLabel = new QLabel(kPaper, scale);
  paper_ = new QComboBox(scale);
  paper_->addItems(templatePaperNames());
  // A paper name missing from the list leaves the combo on its first entry, while the model keeps
  // its own name until the user picks one.
  paper_->setCurrentText(model.choice.paper);
  paperLabel->setBuddy(paper_);
  portrait_ = new QRadioButton(kPortrait, scale);
  landscape_ = new QRadioButton(kLandscape, scale);
  auto* orientations = new QButtonGroup(scale);
  orientations->addButton(portrait_);
  orientations->addButton(landscape_);
  (model.choice.landscape ? landscape_ : portrait_)->setChecked(true);
  scaleLayout->addWidget(paperLabel, 1, 0);
  scaleLayout->addWidget(paper_, 1, 1);
  scaleLayout->addWidget(portrait_, 1, 3);
  scaleLayout->addWidget(landscape_, 1, 4, 1, 2);
  auto* overlapLabel = new QLabel(kOverlap, scale);
  overlap_ = new QLineEdit(model.overlap, scale);
  overlap_->setMaximumWidth(60);
  new NumberKeyFilter(overlap_, false);
  overlapLabel->setBuddy(overlap_);
  auto* mm = new QLabel(QStringLiteral("mm"), scale);
  emptyPages_ = new QCheckBox(kEmptyPages, scale);
  emptyPages_->setChecked(model.choice.emptyPages);
  scaleLayout->addWidget(overlapLabel, 2, 0);
  scaleLayout->addWidget(overlap_, 2, 1);
  scaleLayout->addWidget(mm, 2, 2);
  scaleLayout->addWidget(emptyPages_, 2, 3, 1, 3);
  auto* xLabel = new QLabel(kCalibrationX, scale);
  calibrationX_ = new QLineEdit(model.calibrationX, scale);
  calibrationX_->setMaximumWidth(60);
  new NumberKeyFilter(calibrationX_, false);
  xLabel->setBuddy(calibrationX_);
  auto* yLabel = new QLabel(kCalibrationY, scale);
  calibrationY_ = new QLineEdit(model.calibrationY, scale);
  calibrationY_->setMaximumWidth(60);
  new NumberKeyFilter(calibrationY_, false);
  yLabel->setBuddy(calibrationY_);
  auto* testPage = new QPushButton(kTestPage, scale);
  testPage->setAutoDefault(false);
  scaleLayout->addWidget(xLabel, 3, 0);
  scaleLayout->addWidget(calibrationX_, 3, 1);
  scaleLayout->addWidget(new QLabel(QStringLiteral("%"), scale), 3, 2);
  auto* yRow = new QHBoxLayout;
  yRow->addWidget(yLabel);
  yRow->addWidget(calibrationY_);
  yRow->addWidget(new QLabel(QStringLiteral("%"), scale));
  yRow->addStretch();
  scaleLayout->addLayout(yRow, 3, 3);
  scaleLayout->addWidget(testPage, 3, 4, 1, 2);
  layout->addWidget(scale);
  // Only these are switched by the scale; the correction fields and the test page button stay
  // usable in either scale.
  templateOnly_ = {paperLabel, paper_, portrait_, landscape_, overlapLabel, overlap_, mm, emptyPages_};

  layOutWithOkCancel(this, frame);

  // Set before the connections below, so showing the model's choice does not call select back.
  printers_->setCurrentIndex(model.selected());
  showPrinter();
  showScale();
  // The size is frozen at the hint computed with the starting printer's texts.
  setFixedSize(sizeHint());
  // The model selects first, so showPrinter reads the new printer's texts and correction.
  connect(printers_, &QComboBox::currentIndexChanged, this, [this](int index) {
    model_->select(index);
    showPrinter();
  });
  connect(copies_, &QLineEdit::textChanged, this, [this](const QString& text) { model_->copies = text; });
  // One handler serves both buttons: in their exclusive group a click on fit_ also toggles
  // oneToOne_. The same holds for landscape_ with portrait_ and marked_ with all_, which share a
  // parent.
  connect(oneToOne_, &QRadioButton::toggled, this, [this](bool on) {
    model_->setOneToOne(on);
    showScale();
  });
  connect(marked_, &QRadioButton::toggled, this, [this](bool on) { model_->setMarked(on); });
  connect(paper_, &QComboBox::currentTextChanged, this, [this](const QString& text) { model_->choice.paper = text; });
  connect(landscape_, &QRadioButton::toggled, this, [this](bool on) { model_->choice.landscape = on; });
  connect(overlap_, &QLineEdit::textChanged, this, [this](const QString& text) { model_->overlap = text; });
  connect(emptyPages_, &QCheckBox::toggled, this, [this](bool on) { model_->choice.emptyPages = on; });
  connect(calibrationX_, &QLineEdit::textChanged, this, [this](const QString& text) { model_->calibrationX = text; });
  connect(calibrationY_, &QLineEdit::textChanged, this, [this](const QString& text) { model_->calibrationY = text; });
  connect(testPage, &QPushButton::clicked, this, [this] { model_->testPage(); });
}

// Setting the correction fields fires textChanged, which writes the same text back into the model.
void PrintDialog::showPrinter() {
  type_->setText(model_->typeText());
  place_->setText(model_->placeText());
  status_->setText(model_->statusText());
  // Each printer has its own correction.
  calibrationX_->setText(model_->calibrationX);
  calibrationY_->setText(model_->calibrationY);
}

// Switching to all_ fires marked_'s toggled, so once the connections exist the model hears
// setMarked(false).
void PrintDialog::showScale() {
  for (QWidget* w : templateOnly_) w->setEnabled(model_->templateFieldsEnabled());
  marked_->setEnabled(model_->markedEnabled());
  if (!model_->markedEnabled() && marked_->isChecked()) all_->setChecked(true);
}

// When model_->accept() returns false the dialog stays open with the entries as they are.
void PrintDialog::accept() {
  if (model_->accept()) QDialog::accept();
}

// The model is told first, so after exec the command sees it closed and cancelled.
void PrintDialog::reject() {
  model_->cancel();
  QDialog::reject();
}

// Only the check boxes, captioned for the settings rather than the print dialog.
PrintSettingsDialog::PrintSettingsDialog(PrintSettingsModel& model, QWidget* parent) : QDialog(parent), model_(&model) {
  setWindowTitle(kSettingsCaption);
  auto* frame = new QGroupBox(QStringLiteral("Einstellungen"), this);
  auto* layout = new QVBoxLayout(frame);
  PrintCheckBoxes boxes(frame, model.checks, false);
  for (int i = 0; i < PrintChecks::kCount; ++i) layout->addWidget(boxes.box(i));
  layOutWithOkCancel(this, frame);
}

void PrintSettingsDialog::accept() {
  if (model_->accept()) QDialog::accept();
}

void PrintSettingsDialog::reject() {
  model_->cancel();
  QDialog::reject();
}

// A row of buttons above a grey work area that holds a black page frame with the page image inside
// it; `print` and `settings` are copied into the click handlers.
PreviewWindow::PreviewWindow(PreviewModel& model, std::function<bool()> print, std::function<bool()> settings,
                             QWidget* parent)
    : QDialog(parent), model_(&model) {
  setWindowTitle(kPreviewCaption);
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  auto* buttons = new QHBoxLayout;
  auto* printButton = new QPushButton(QStringLiteral("&Drucken"), this);
  next_ = new QPushButton(QStringLiteral("&Nächste"), this);
  previous_ = new QPushButton(QStringLiteral("&Vorherige"), this);
  auto* settingsButton = new QPushButton(QStringLiteral("Einstellungen"), this);
  for (QPushButton* b : {printButton, next_, previous_, settingsButton}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  where_ = new QLabel(this);
  buttons->addSpacing(12);
  buttons->addWidget(where_);
  buttons->addStretch();
  layout->addLayout(buttons);
  work_ = new QWidget(this);
  work_->setAutoFillBackground(true);
  QPalette grey = work_->palette();
  grey.setColor(QPalette::Window, Qt::gray);
  work_->setPalette(grey);
  layout->addWidget(work_, 1);
  pageArea_ = new QWidget(work_);
  pageArea_->setAutoFillBackground(true);
  QPalette black = pageArea_->palette();
  black.setColor(QPalette::Window, Qt::black);
  pageArea_->setPalette(black);
  // Scaled contents make the pixmap fill the label, which eventFilter relies on to turn a click
  // into page fractions.
  image_ = new QLabel(pageArea_);
  image_->setScaledContents(true);
  image_->installEventFilter(this);
  connect(next_, &QPushButton::clicked, this, [this] {
    // The buttons are enabled only where the model says a step is possible, which showPage keeps
    // current.
    model_->showPage(model_->pageNumber() + 1);
    showPage();
  });
  connect(previous_, &QPushButton::clicked, this, [this] {
    model_->showPage(model_->pageNumber() - 1);
    showPage();
  });
  connect(printButton, &QPushButton::clicked, this, [this, print] {
    // The page is redrawn only when the callback reports a change.
    if (print()) showPage();
  });
  connect(settingsButton, &QPushButton::clicked, this, [this, settings] {
    if (settings()) showPage();
  });
  // The first layout uses the work area's size before the window is shown; resizeEvent lays the
  // page out again once sizes are real.
  resize(700, 800);
  showPage();
}

void PreviewWindow::showPage() {
  image_->setPixmap(QPixmap::fromImage(model_->page()));
  next_->setEnabled(model_->canGoNext());
  previous_->setEnabled(model_->canGoBack());
  const QString title = model_->pageTitle();
  // Page 2 of 6 titled "A1" reads "Seite 2 von 6: A1"; an empty title leaves the label blank.
  where_->setText(title.isEmpty() ? QString()
                                  : QStringLiteral("Seite %1 von %2: %3").arg(model_->pageNumber()).arg(model_->pageCount()).arg(title));
  // On the overview a click takes a page out of the print or puts it back.
  image_->setCursor(model_->pageCount() > 1 || !title.isEmpty() ? (model_->pageNumber() == 1 ? Qt::PointingHandCursor : Qt::ArrowCursor)
                                                                 : Qt::ArrowCursor);
  // The hint appears only on page 1 of a titled preview, the page where clicks have an effect.
  image_->setToolTip(!title.isEmpty() && model_->pageNumber() == 1
                         ? QStringLiteral("Klicken Sie auf eine Seite, um sie auszulassen oder wieder zu drucken.")
                         : QString());
  layOutPage();
}

// The click becomes a fraction of the label's size: at (150, 100) on a 300×400 label the model
// gets (0.5, 0.25). Left clicks are consumed even when the model reports nothing; the size check
// keeps the division away from zero.
bool PreviewWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == image_ && event->type() == QEvent::MouseButtonPress && image_->width() > 0 && image_->height() > 0) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton) {
      const QPointF at = mouse->position();
      if (!model_->clickAt(QPointF(at.x() / image_->width(), at.y() / image_->height())).isEmpty()) showPage();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void PreviewWindow::layOutPage() {
  // The frame's place comes from the work area's size and the page's orientation and proportion.
  const QRect area = PreviewModel::pageArea(work_->size(), model_->orientation(), model_->proportion());
  pageArea_->setGeometry(area);
  // A 5-pixel black border on each side; max keeps the image's size from going negative when the
  // frame is under 10 pixels.
  image_->setGeometry(5, 5, std::max(0, area.width() - 10), std::max(0, area.height() - 10));
}

void PreviewWindow::resizeEvent(QResizeEvent* event) {
  // Each resize places the page frame again for the new work area.
  QDialog::resizeEvent(event);
  layOutPage();
}

namespace {

// The print settings from the preview; true when they were confirmed.
bool runPrintSettings(PlanToolContext& c) {
  // In a script the model reads the lines until it is closed.
  PrintSettingsModel model(*c.settings, *c.printing);
  if (c.script) {
    c.script->runModal(kSettingsCaption, [&](const QString& n, const QStringList& a) { return model.runScriptLine(n, a); },
                       [&] { return model.closed(); });
  } else {
    PrintSettingsDialog dialog(model, c.parent);
    dialog.exec();
  }
  // A script that ends without closing the dialog counts as not confirmed, as does a cancel.
  return model.closed() && !model.cancelled();
}

// The print run the scale asks for: the one page, or the template with its progress window (in
// scripts, its lines).
void printRun(PlanToolContext& c) {
  // Fit-to-page goes through PrintFull as a single page.
  if (!c.printing->templateChoice.oneToOne) {
    int orientation = 1;
    PrintFull(c, false, orientation);
    return;
  }
  if (c.script) {
    // The headless progress writes its lines through the context's print function and lives for
    // the whole run.
    HeadlessPrintProgress progress;
    progress.line = c.print;
    PrintTemplate(c, progress);
  } else {
    PrintProgressWindow progress(c.parent);
    PrintTemplate(c, progress);
  }
}

}  // namespace

void printWithDialogCommand(PlanToolContext& c) {
  if (!checkPrinter(*c.printing, *c.dialogs)) return;
  // Marking can be offered only when something is selected.
  PrintDialogModel model(*c.settings, *c.printing, *c.dialogs, !c.selection.empty());
  // The callback holds the context by reference; its result is not used.
  model.printTestPage = [&c](const QString& printer, const PrinterCalibration& calibration) {
    printTestPage(c, printer, calibration);
  };
  if (c.script) {
    c.script->runModal(kPrintCaption, [&](const QString& n, const QStringList& a) { return model.runScriptLine(n, a); },
                       [&] { return model.closed(); });
  } else {
    PrintDialog dialog(model, c.parent);
    dialog.exec();
  }
  // Cancelling, or a script that leaves the dialog open, sets the shared cancelled flag and prints
  // nothing.
  if (!model.closed() || model.cancelled()) {
    c.printing->cancelled = true;
    return;
  }
  printRun(c);
}

// Prints at once with the stored choices, without the dialog.
void printAtOnceCommand(PlanToolContext& c) {
  if (!checkPrinter(*c.printing, *c.dialogs)) return;
  printRun(c);
}

namespace {
// The progress is chosen as in printRun: headless lines in scripts, a window otherwise.
void exportVector(PlanToolContext& c, VectorFormat format) {
  if (c.script) {
    HeadlessPrintProgress progress;
    progress.line = c.print;
    exportPlanVector(c, format, progress);
  } else {
    PrintProgressWindow progress(c.parent);
    exportPlanVector(c, format, progress);
  }
}
}  // namespace

void exportSvgCommand(PlanToolContext& c) { exportVector(c, VectorFormat::Svg); }

void exportDxfCommand(PlanToolContext& c) { exportVector(c, VectorFormat::Dxf); }

void printPreviewCommand(PlanToolContext& c) {
  if (!checkPrinter(*c.printing, *c.dialogs)) return;
  // Pending events are handled before the pages are built.
  if (c.hooks) c.hooks->processEvents();
  PreviewModel model(c);
  model.rebuild();
  // What the preview's pages depend on besides the print settings.
  const auto pagesDependOn = [&c] {
    const TemplateChoice& t = c.printing->templateChoice;
    const QString printer = currentPrinter(*c.printing);
    const PrinterCalibration k = calibrationOf(*c.settings, printer);
    // Every value becomes text so two snapshots compare as plain lists.
    return QStringList{printer, QString::number(t.oneToOne), t.paper, QString::number(t.landscape),
                       QString::number(t.overlapMm), QString::number(t.emptyPages), QString::number(t.selectionOnly),
                       QString::number(k.x), QString::number(k.y)};
  };
  // "&Drucken" may change the scale, the paper or the printer: the preview then shows the new pages.
  const auto print = [&c, &model, &pagesDependOn] {
    // Changing the paper from A4 to A3 in the dialog changes t.paper, so the lists differ and the
    // pages are rebuilt; a run that changes none of these leaves the preview as it was.
    const QStringList before = pagesDependOn();
    printWithDialogCommand(c);
    if (pagesDependOn() == before) return false;
    model.rebuild();
    return true;
  };
  // Rebuilds only after confirmed settings, with the hooks marked busy meanwhile.
  const auto settings = [&c, &model] {
    if (!runPrintSettings(c)) return false;
    if (c.hooks) c.hooks->setBusy(true);
    model.rebuild();
    if (c.hooks) c.hooks->setBusy(false);
    return true;
  };
  if (c.script) {
    c.script->runModal(
        kPreviewCaption,
        [&](const QString& n, const QStringList& a) {
          // In scripts the results of print and settings are dropped; the window is not there to
          // redraw.
          return model.runScriptLine(n, a, [&] { print(); }, [&] { settings(); });
        },
        [&] { return model.closed; });
  } else {
    PreviewWindow window(model, print, settings, c.parent);
    window.exec();
  }
}
