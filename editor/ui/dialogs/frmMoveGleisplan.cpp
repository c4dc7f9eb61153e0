/*
 * Lays out the dialog for moving the whole plan: two centimetre boxes for the X and Y offsets
 * above the shared OK and cancel row. Each box writes every edit straight into its NumberBox of
 * the dialog model, so the caller reads model() after the dialog closes.
 */
#include "base/ui/DialogFrame.h"
#include "editor/ui/dialogs/frmMoveGleisplan.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/ui/NumberKeyFilter.h"

frmMoveGleisplan::frmMoveGleisplan(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Gleisplan verschieben"));
  auto* frame = new QGroupBox(QStringLiteral("Kompletten Gleisplan verschieben"), this);
  auto* grid = new QGridLayout(frame);
  grid->addWidget(new QLabel(QStringLiteral("Gleisplan verschieben um: "), frame), 0, 0, 1, 3);
  // addRow captures grid and frame by reference and is called only inside this constructor, while
  // both still exist; each row holds a label, the box and "cm".
  auto addRow = [&](int row, const QString& label, const QString& tip, QLineEdit*& box, NumberBox& model) {
    grid->addWidget(new QLabel(label, frame), row, 0);
    box = new QLineEdit(model.text(), frame);
    box->setMaxLength(NumberBox::kMaxLength);
    box->setToolTip(tip);
    new NumberKeyFilter(box, true);
    grid->addWidget(box, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("cm"), frame), row, 2);
    // The model follows every keystroke, so model_ always holds what the boxes show at the moment
    // OK closes the dialog.
    connect(box, &QLineEdit::textChanged, this, [&model](const QString& t) { model.setText(t); });
  };
  addRow(1, QStringLiteral("X Achse:"), QStringLiteral("Horizontale Verschiebung des Gleisplans"), x_, model_.x);
  addRow(2, QStringLiteral("Y Achse:"), QStringLiteral("Vertikale Verschiebung des Gleisplans"), y_, model_.y);
  grid->addWidget(new QLabel(QStringLiteral("Sie können auch negative Zahlen eingeben."), frame), 3, 0, 1, 3);

  layOutWithOkCancel(this, frame);
}
