#include "output/ui/PrintWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "base/ScriptLines.h"
#include "base/UserDialogs.h"
#include "base/ui/DialogFrame.h"
#include "base/ui/NumberKeyFilter.h"
#include "output/PrintCommands.h"
#include "output/PrintPage.h"
#include "output/Printers.h"
#include "plan/PlanHooks.h"
#include "render/PlanToolContext.h"

using namespace print_dialog_texts;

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
      checks.checked[size_t(i)] = on;
      bed->setEnabled(checks.enabled(PrintChecks::Bed));
    });
  }
}

PrintDialog::PrintDialog(PrintDialogModel& model, QWidget* parent) : QDialog(parent), model_(&model) {
  setWindowTitle(kPrintCaption);
  auto* frame = new QWidget(this);
  auto* layout = new QVBoxLayout(frame);

  auto* printerBox = new QGroupBox(QStringLiteral("Drucker"), frame);
  auto* grid = new QGridLayout(printerBox);
  printers_ = new QComboBox(printerBox);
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
  auto* all = new QRadioButton(QStringLiteral("&Alles"), range);
  all->setChecked(true);
  auto* marked = new QRadioButton(QStringLiteral("&Markierung"), range);
  marked->setEnabled(false);
  rangeLayout->addWidget(all);
  rangeLayout->addWidget(marked);
  row->addWidget(range);

  auto* copiesBox = new QGroupBox(QStringLiteral("Kopien"), frame);
  auto* copiesLayout = new QHBoxLayout(copiesBox);
  copiesLayout->addWidget(new QLabel(QStringLiteral("Exemplare:"), copiesBox));
  copies_ = new QLineEdit(model.copies, copiesBox);
  new NumberKeyFilter(copies_, false);
  copiesLayout->addWidget(copies_);
  row->addWidget(copiesBox);
  layout->addLayout(row);

  auto* settings = new QGroupBox(QStringLiteral("Einstellungen"), frame);
  auto* settingsLayout = new QVBoxLayout(settings);
  PrintCheckBoxes boxes(settings, model.checks, true);
  for (int i = 0; i < PrintChecks::kCount; ++i) settingsLayout->addWidget(boxes.box(i));
  layout->addWidget(settings);

  layOutWithOkCancel(this, frame);
  setFixedSize(sizeHint());

  printers_->setCurrentIndex(model.selected());
  showPrinter();
  connect(printers_, &QComboBox::currentIndexChanged, this, [this](int index) {
    model_->select(index);
    showPrinter();
  });
  connect(copies_, &QLineEdit::textChanged, this, [this](const QString& text) { model_->copies = text; });
}

void PrintDialog::showPrinter() {
  type_->setText(model_->typeText());
  place_->setText(model_->placeText());
  status_->setText(model_->statusText());
}

void PrintDialog::accept() {
  if (model_->accept()) QDialog::accept();
}

void PrintDialog::reject() {
  model_->cancel();
  QDialog::reject();
}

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

PreviewWindow::PreviewWindow(PreviewModel& model, std::function<void()> print, std::function<bool()> settings,
                             QWidget* parent)
    : QDialog(parent), model_(&model) {
  setWindowTitle(kPreviewCaption);
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  auto* buttons = new QHBoxLayout;
  auto* printButton = new QPushButton(QStringLiteral("&Drucken"), this);
  auto* next = new QPushButton(QStringLiteral("&Nächste"), this);
  auto* previous = new QPushButton(QStringLiteral("&Vorherige"), this);
  auto* settingsButton = new QPushButton(QStringLiteral("Einstellungen"), this);
  next->setEnabled(false);
  previous->setEnabled(false);
  for (QPushButton* b : {printButton, next, previous, settingsButton}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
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
  image_ = new QLabel(pageArea_);
  image_->setScaledContents(true);
  connect(printButton, &QPushButton::clicked, this, [print] { print(); });
  connect(settingsButton, &QPushButton::clicked, this, [this, settings] {
    if (settings()) showPage();
  });
  resize(700, 800);
  showPage();
}

void PreviewWindow::showPage() {
  image_->setPixmap(QPixmap::fromImage(model_->page()));
  layOutPage();
}

void PreviewWindow::layOutPage() {
  const QRect area = PreviewModel::pageArea(work_->size(), model_->orientation(), model_->proportion());
  pageArea_->setGeometry(area);
  image_->setGeometry(5, 5, std::max(0, area.width() - 10), std::max(0, area.height() - 10));
}

void PreviewWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  layOutPage();
}

namespace {

// The print settings from the preview; true when they were confirmed.
bool runPrintSettings(PlanToolContext& c) {
  PrintSettingsModel model(*c.settings, *c.printing);
  if (c.script) {
    c.script->runModal(kSettingsCaption, [&](const QString& n, const QStringList& a) { return model.runScriptLine(n, a); },
                       [&] { return model.closed(); });
  } else {
    PrintSettingsDialog dialog(model, c.parent);
    dialog.exec();
  }
  return model.closed() && !model.cancelled();
}

}  // namespace

void printWithDialogCommand(PlanToolContext& c) {
  if (!checkPrinter(*c.printing, *c.dialogs)) return;
  PrintDialogModel model(*c.settings, *c.printing, *c.dialogs);
  if (c.script) {
    c.script->runModal(kPrintCaption, [&](const QString& n, const QStringList& a) { return model.runScriptLine(n, a); },
                       [&] { return model.closed(); });
  } else {
    PrintDialog dialog(model, c.parent);
    dialog.exec();
  }
  if (!model.closed() || model.cancelled()) {
    c.printing->cancelled = true;
    return;
  }
  int orientation = 1;
  PrintFull(c, false, orientation);
}

void printAtOnceCommand(PlanToolContext& c) {
  if (!checkPrinter(*c.printing, *c.dialogs)) return;
  int orientation = 1;
  PrintFull(c, false, orientation);
}

void printPreviewCommand(PlanToolContext& c) {
  if (!checkPrinter(*c.printing, *c.dialogs)) return;
  if (c.hooks) c.hooks->processEvents();
  PreviewModel model(c);
  model.rebuild();
  const auto print = [&c] { printWithDialogCommand(c); };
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
        [&](const QString& n, const QStringList& a) { return model.runScriptLine(n, a, print, [&] { settings(); }); },
        [&] { return model.closed; });
  } else {
    PreviewWindow window(model, print, settings, c.parent);
    window.exec();
  }
}
