/*
 * Tracks the kind chooser's selection and closing: a click stores a valid index, a double click
 * clicks and then accepts, and OK runs onOk with the chosen item before the chooser counts as
 * closed.
 */
#include "creator/KindChooserModel.h"

const QStringList& KindChooserModel::items() {
  static const QStringList list{
      QStringLiteral("Gerade"),          QStringLiteral("Flexible"),      QStringLiteral("Kurve"),
      QStringLiteral("Weiche"),          QStringLiteral("Bogenweiche"),   QStringLiteral("Y - Weiche"),
      QStringLiteral("Dreiwegweiche"),   QStringLiteral("Kreuzungsweiche"),
      QStringLiteral("Doppelkreuzungsweiche"), QStringLiteral("Kreuzung")};
  return list;
}

bool KindChooserModel::clickItem(int index) {
  if (index < 0 || index >= items().size()) return false;
  selected_ = index;
  return true;
}

bool KindChooserModel::doubleClickItem(int index) {
  if (!clickItem(index)) return false;
  ok();
  return true;
}

void KindChooserModel::ok() {
  // With nothing selected, or after the chooser has closed, OK returns at once, so onOk runs at
  // most once.
  if (!okEnabled() || closed_) return;
  accepted_ = true;
  // The constructor runs while the chooser is still open; the chooser closes after it.
  if (onOk) onOk(selectedItem());
  closed_ = true;
}

void KindChooserModel::cancel() { closed_ = true; }
