/*
 * Builds the kind chooser dialog over KindChooserModel: the list shows the model's items, and
 * clicks, key selections, double clicks and both buttons go to the model. The OK button's enabling
 * follows okEnabled() after each selection. The dialog closes with accept() only when the model
 * reports itself closed; leaving any other way ends in the model's cancel().
 */
#include "creator/ui/KindChooserDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "creator/KindChooserModel.h"

KindChooserDialog::KindChooserDialog(KindChooserModel& model, QWidget* parent) : QDialog(parent), model_(model) {
  setWindowTitle(KindChooserModel::kTitle);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(KindChooserModel::kPrompt, this));
  list_ = new QListWidget(this);
  list_->addItems(KindChooserModel::items());
  layout->addWidget(list_);
  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  cancel_ = new QPushButton(QStringLiteral("&Abbrechen"), this);
  ok_->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);

  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    model_.clickItem(list_->row(item));
    showModel();
  });
  // Keys select items too; a current item the list set on its own (focus) is no choice.
  connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
    const QList<QListWidgetItem*> chosen = list_->selectedItems();
    // With nothing selected the model is not told of a choice, but the OK button is still redrawn.
    if (!chosen.isEmpty()) model_.clickItem(list_->row(chosen.front()));
    showModel();
  });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    model_.doubleClickItem(list_->row(item));
    // A double click the model does not take as a choice leaves the dialog open.
    if (model_.closed()) accept();
  });
  connect(ok_, &QPushButton::clicked, this, [this] {
    model_.ok();
    if (model_.closed()) accept();
  });
  connect(cancel_, &QPushButton::clicked, this, [this] {
    model_.cancel();
    reject();
  });
  // Catches Esc and the window's close button too; cancel() is skipped when the model already
  // reports itself closed.
  connect(this, &QDialog::rejected, this, [this] {
    if (!model_.closed()) model_.cancel();
  });
  showModel();
}

void KindChooserDialog::showModel() { ok_->setEnabled(model_.okEnabled()); }
