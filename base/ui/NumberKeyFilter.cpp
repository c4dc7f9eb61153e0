/*
 * Filters key presses on one line edit through FilterNumberKey: a result of 0 swallows the key,
 * another code is inserted in its place, and the same code lets the key through to the box.
 */
#include "base/ui/NumberKeyFilter.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "base/KeyFilter.h"

// The box is the parent, so the filter goes with it.
NumberKeyFilter::NumberKeyFilter(QLineEdit* box, bool allowMinus) : QObject(box), box_(box), allowMinus_(allowMinus) {
  box->installEventFilter(this);
}

bool NumberKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (watched != box_ || event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  // Only typed characters go through the filter; moving the cursor and deleting stay as they are.
  const QString text = key->text();
  // Control characters below 32, such as Tab and Escape, stay with the box.
  if (text.size() != 1 || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Return ||
      key->key() == Qt::Key_Enter || text.at(0).unicode() < 32)
    return false;
  const int typed = text.at(0).unicode();
  const int passed = FilterNumberKey(typed, allowMinus_);
  if (passed == 0) return true;
  if (passed != typed) {
    // insert() types the replacement as the box would, over any selection.
    box_->insert(QString(QChar(passed)));
    return true;
  }
  return false;
}
