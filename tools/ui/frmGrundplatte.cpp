/*
 * Builds the baseboard dialog: a shape list, one edit per length field with a "cm" label, a
 * preview that paints the model's current entry, and OK, Apply and Cancel buttons. Every edit
 * writes its text straight into the model, and a change of shape stores the entry and then calls
 * showEntry, which enables only the fields the model allows and repaints the sketch. OK and Apply
 * go through press, which lets the model check and store the board; the dialog closes only after a
 * successful OK. editBaseboard runs the dialog modally inside runBaseboardCommand, which supplies
 * the model.
 */
#include "tools/ui/frmGrundplatte.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/ui/NumberKeyFilter.h"
#include "tools/BaseboardCommand.h"
#include "tools/BaseboardSketch.h"
#include "tools/ToolWindows.h"

namespace {
// The preview box: paints the sketch of the shape the list shows.
class SketchBox : public QWidget {
 public:
  // The box keeps a reference to the model, so each repaint shows whatever entry the model holds
  // at that moment; the model must outlive the box.
  SketchBox(const BaseboardDialogModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setFixedSize(200, 160);
  }

 protected:
  // The sketch is drawn into the fixed 200 × 160 area set in the constructor, because it is passed
  // the widget's own width and height.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    drawBaseboardSketch(p, model_.entry(), width(), height());
  }

 private:
  const BaseboardDialogModel& model_;
};
}  // namespace

frmGrundplatte::frmGrundplatte(BaseboardDialogModel& model, PlanToolContext& context, QWidget* parent)
    : QDialog(parent), model_(model), context_(context) {
  setWindowTitle(BaseboardDialogModel::kCaption);
  auto* values = new QGroupBox(QStringLiteral("Grundplatte"), this);
  auto* grid = new QGridLayout(values);
  grid->addWidget(new QLabel(QStringLiteral("Form:"), values), 0, 0);
  shapes_ = new QComboBox(values);
  shapes_->addItems(BaseboardDialogModel::kEntries);
  grid->addWidget(shapes_, 0, 1, 1, 2);
  for (int i = 0; i < BaseboardDialogModel::kFields; ++i) {
    const QString letter(BaseboardDialogModel::letterOf(i));
    grid->addWidget(new QLabel(letter + QLatin1Char(':'), values), i + 1, 0);
    // Each edit starts with the model's stored text, and textChanged writes every keystroke back,
    // so the model always holds the raw text and checks it only when a button is pressed.
    auto* box = new QLineEdit(model_.fieldText(i), values);
    box->setObjectName(QStringLiteral("field_") + letter);
    new NumberKeyFilter(box, false);
    connect(box, &QLineEdit::textChanged, this, [this, i](const QString& text) { model_.setFieldText(i, text); });
    grid->addWidget(box, i + 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("cm"), values), i + 1, 2);
    fields_[i] = box;
  }
  auto* preview = new QGroupBox(QStringLiteral("Vorschau"), this);
  auto* previewLayout = new QVBoxLayout(preview);
  sketch_ = new SketchBox(model_, preview);
  previewLayout->addWidget(sketch_);
  previewLayout->addStretch();

  auto* buttons = new QDialogButtonBox(this);
  ok_ = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  apply_ = buttons->addButton(QStringLiteral("Ü&bernehmen"), QDialogButtonBox::ApplyRole);
  // Cancel bypasses the model and closes the dialog without checking or storing anything.
  cancel_ = buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, [this] { press(BaseboardDialogModel::Button::Ok); });
  connect(apply_, &QPushButton::clicked, this, [this] { press(BaseboardDialogModel::Button::Apply); });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  auto* top = new QHBoxLayout;
  top->addWidget(values);
  top->addWidget(preview);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(buttons);

  // The shape is selected before the signal is connected, so this first selection does not call
  // setEntry; the showEntry call below does the first enabling instead.
  shapes_->setCurrentIndex(model_.entry());
  connect(shapes_, &QComboBox::currentIndexChanged, this, [this](int i) {
    model_.setEntry(i);
    showEntry();
  });
  showEntry();
}

void frmGrundplatte::showEntry() {
  for (int i = 0; i < BaseboardDialogModel::kFields; ++i) fields_[i]->setEnabled(model_.isEnabled(i));
  sketch_->update();
}

// On success, OK closes the dialog while Apply leaves it open. On failure, focus moves to the
// field the model names; a negative index means no field gets focus.
void frmGrundplatte::press(BaseboardDialogModel::Button button) {
  if (model_.press(button, context_)) {
    if (button == BaseboardDialogModel::Button::Ok) accept();
    return;
  }
  if (model_.focusField() >= 0) fields_.at(model_.focusField())->setFocus();
}

void editBaseboard(PlanToolContext& context) {
  runBaseboardCommand(context, [&context](BaseboardDialogModel& model) {
    // exec blocks until the dialog closes, so the model and context references stay valid for the
    // whole life of the stack window.
    frmGrundplatte window(model, context, context.parent);
    window.exec();
  });
}
