/*
 * Builds the shared dialog layout: the caller's frame above a button box whose OK accepts and
 * whose Abbrechen rejects the dialog.
 */
#include "base/ui/DialogFrame.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

void layOutWithOkCancel(QDialog* dialog, QWidget* frame) {
  auto* buttons = new QDialogButtonBox(dialog);
  QPushButton* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole);
  // As default button, OK is the button that Enter inside the frame presses.
  ok->setDefault(true);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  // Installed on the dialog, the layout gives it both the frame and the buttons.
  auto* layout = new QVBoxLayout(dialog);
  layout->addWidget(frame);
  layout->addWidget(buttons);
}
