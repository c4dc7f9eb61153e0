/*
 * Builds the rotate dialog around a RotateDialogModel seeded with LastMP. It has an angle box
 * bound to a slider and a combo box of editcmd::kPivotCaptions whose current index is the model's
 * pivot. Edits reach the model at once, so the caller reads model() after the dialog closes.
 */
#include "base/ui/DialogFrame.h"
#include "editor/ui/dialogs/frmRotate.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "editor/commands/Rotation.h"
#include "editor/ui/dialogs/AngleSliderBox.h"
#include "base/ui/NumberKeyFilter.h"

frmRotate::frmRotate(int LastMP, QWidget* parent) : QDialog(parent), model_(LastMP) {
  setWindowTitle(QStringLiteral("Gleis(e) drehen"));
  auto* frame = new QGroupBox(QStringLiteral("Winkel"), this);
  auto* grid = new QGridLayout(frame);
  grid->addWidget(new QLabel(QStringLiteral("Gleis(e) drehen um:"), frame), 0, 0);
  angle_ = new QLineEdit(model_.angle.text(), frame);
  angle_->setMaxLength(NumberBox::kMaxLength);
  angle_->setToolTip(QStringLiteral("Winkel um den die markierten Gleise gedreht werden"));
  new NumberKeyFilter(angle_, false);
  grid->addWidget(angle_, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("°"), frame), 0, 2);
  slider_ = makeAngleSlider(frame);
  grid->addWidget(slider_, 1, 0, 1, 3);
  grid->addWidget(
      new QLabel(QStringLiteral("0                    90                180                270                360"), frame),
      2, 0, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("Gleis(e) drehen um den:"), frame), 3, 0);
  pivots_ = new QComboBox(frame);
  for (const QString& caption : editcmd::kPivotCaptions) pivots_->addItem(caption);
  // The initial selection is set before the connect below, so showing the model's pivot does not
  // write it back.
  pivots_->setCurrentIndex(model_.pivot);
  grid->addWidget(pivots_, 3, 1, 1, 2);

  layOutWithOkCancel(this, frame);

  bindAngleSlider(angle_, slider_, model_.angle, model_.slider, [this](int v) { model_.setSlider(v); });
  // An emptied combo box reports -1; this is stored as pivot 0, the first caption.
  connect(pivots_, &QComboBox::currentIndexChanged, this, [this](int i) { model_.pivot = i < 0 ? 0 : i; });
}
