/*
 * Builds the exact-placement dialog: a TrackViewer preview of the library track, X and Y boxes in
 * centimetres, and an angle box bound to a slider. All of them feed PositionDialogModel as they
 * change. showTrack points the preview at a definition list and an index before the dialog is
 * shown.
 */
#include "editor/ui/dialogs/frmPos.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

#include "editor/ui/dialogs/AngleSliderBox.h"
#include "base/ui/DialogFrame.h"
#include "base/ui/NumberKeyFilter.h"
#include "render/ui/TrackViewer.h"

frmPos::frmPos(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Gleis exakt positionieren"));
  // The preview sits above the input frame; both go above the shared OK/Abbrechen row.
  auto* content = new QWidget(this);
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(QStringLiteral("aktuelles Gleis:"), content));
  preview_ = new TrackViewer(content);
  preview_->setMinimumSize(160, 100);
  layout->addWidget(preview_);

  auto* frame = new QGroupBox(QStringLiteral("Position"), content);
  auto* grid = new QGridLayout(frame);
  auto addRow = [&](int row, const QString& label, QLineEdit*& box, NumberBox& model, const QString& unit) {
    grid->addWidget(new QLabel(label, frame), row, 0);
    box = new QLineEdit(model.text(), frame);
    box->setMaxLength(NumberBox::kMaxLength);
    new NumberKeyFilter(box, false);
    grid->addWidget(box, row, 1);
    grid->addWidget(new QLabel(unit, frame), row, 2);
  };
  addRow(0, QStringLiteral("X:"), x_, model_.x, QStringLiteral("cm"));
  addRow(1, QStringLiteral("Y:"), y_, model_.y, QStringLiteral("cm"));
  // The angle box starts from model_.angle's text; bindAngleSlider below then keeps it and the
  // slider in step.
  addRow(2, QStringLiteral("Winkel:"), angle_, model_.angle, QStringLiteral("°"));
  slider_ = makeAngleSlider(frame);
  grid->addWidget(slider_, 3, 0, 1, 3);
  grid->addWidget(
      new QLabel(QStringLiteral("0                 90                180              270                360"), frame), 4,
      0, 1, 3);
  layout->addWidget(frame);
  layOutWithOkCancel(this, content);

  // Only X and Y are wired here; edits to the angle reach the model through bindAngleSlider, which
  // also updates model_.slider.
  connect(x_, &QLineEdit::textChanged, this, [this](const QString& t) { model_.x.setText(t); });
  connect(y_, &QLineEdit::textChanged, this, [this](const QString& t) { model_.y.setText(t); });
  bindAngleSlider(angle_, slider_, model_.angle, model_.slider, [this](int v) { model_.setSlider(v); });
}

void frmPos::showTrack(const std::vector<TrackDef>* definitions, int index) {
  preview_->setDefinitions(definitions);
  // Setting -1 before index means the viewer sees a change of track even when index is the same as
  // last time, for example after the definitions list has changed.
  preview_->setTrack(-1);
  preview_->setTrack(index);
}
