#pragma once
// The kind chooser (`frmAuswahl`, "Gleisarten") without widgets: a fresh one for every
// "Gleis hinzufügen". "&OK" stays disabled until an item is clicked; a double click acts as OK.

#include <QString>
#include <QStringList>
#include <functional>

class KindChooserModel {
 public:
  static inline const QString kTitle = QStringLiteral("Gleisarten");
  static inline const QString kPrompt = QStringLiteral("Wählen Sie eine Gleisart...");
  // The list's items, in the list's order.
  static const QStringList& items();

  // Runs the chosen kind's constructor (the window's step after the chooser's OK).
  std::function<void(const QString& item)> onOk;

  int selected() const { return selected_; }
  QString selectedItem() const { return selected_ < 0 ? QString() : items()[selected_]; }
  bool okEnabled() const { return selected_ >= 0; }
  bool closed() const { return closed_; }
  bool accepted() const { return accepted_; }

  // False for an index outside the list (nothing changes).
  bool clickItem(int index);
  bool doubleClickItem(int index);
  // Does nothing while "&OK" is disabled.
  void ok();
  void cancel();

 private:
  int selected_ = -1;
  bool closed_ = false;
  bool accepted_ = false;
};
