/*
 * Lists, as check boxes, the libraries that the set reports as unloaded, and loads the checked
 * ones on "&Laden". indices_ holds the library index for each list row, so checkedLibraries() maps
 * checked rows back to library indices. The load button is enabled only while at least one row is
 * checked.
 */
#include "app/ui/UnloadedLibrariesDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/BusyCursor.h"
#include "libraries/LibrarySet.h"

UnloadedLibrariesDialog::UnloadedLibrariesDialog(LibrarySet& libraries, QWidget* parent)
    : QDialog(parent), libraries_(&libraries), indices_(libraries.unloadedLibraries()) {
  setWindowTitle(QStringLiteral("Nicht geladene Gleisbibliotheken"));
  auto* text = new QLabel(QStringLiteral("Folgende Gleisbibliotheken wurden bisher nicht geladen:"), this);
  list_ = new QListWidget(this);
  list_->setToolTip(QStringLiteral("Liste der Gleisbibliotheken, die beim Programmstart nicht automatisch geladen wurden"));
  for (int i : indices_) {
    // Names are trimmed for display only.
    auto* item = new QListWidgetItem(libraries.Biblios[i].BName.trimmed(), list_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  load_ = new QPushButton(QStringLiteral("&Laden"), this);
  // Nothing is checked at first, so the load button starts disabled.
  load_->setEnabled(false);
  auto* cancel = new QPushButton(QStringLiteral("&Abrechen"), this);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(load_);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addWidget(list_);
  layout->addLayout(buttons);

  // itemChanged fires on each check-box toggle, and the button state is worked out again each
  // time.
  connect(list_, &QListWidget::itemChanged, this, &UnloadedLibrariesDialog::updateLoadButton);
  connect(load_, &QPushButton::clicked, this, &UnloadedLibrariesDialog::load);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::vector<int> UnloadedLibrariesDialog::checkedLibraries() const {
  std::vector<int> chosen;
  for (int row = 0; row < list_->count(); ++row)
    if (list_->item(row)->checkState() == Qt::Checked) chosen.push_back(indices_[row]);
  return chosen;
}

void UnloadedLibrariesDialog::updateLoadButton() { load_->setEnabled(!checkedLibraries().empty()); }

void UnloadedLibrariesDialog::load() {
  const std::vector<int> chosen = checkedLibraries();
  if (chosen.empty()) return;
  // The busy cursor covers only the loading; the dialog then closes with accept.
  BusyCursor();
  libraries_->loadLibraries(chosen);
  NormalCursor();
  accept();
}
