#pragma once
// UserDialogs on Qt's own message boxes and file, folder and colour dialogs.

#include <QPointer>
#include <QWidget>

#include "base/UserDialogs.h"

class QtDialogs : public UserDialogs {
 public:
  // Dialogs are centred over `parent` once it is set.
  void setParent(QWidget* parent) { parent_ = parent; }

  void showMessage(MessageIcon icon, const QString& title, const QString& text) override;
  bool askYesNo(MessageIcon icon, const QString& title, const QString& text) override;
  DialogAnswer askYesNoCancel(MessageIcon icon, const QString& title, const QString& text) override;
  QString chooseOpenFile(const QString& title, const QString& folder, const QString& filter) override;
  QString chooseSaveFile(const QString& title, const QString& folder, const QString& filter) override;
  QString chooseFolder(const QString& title, const QString& folder) override;
  long chooseColor(const QString& title, long current) override;
  std::optional<QString> askText(const QString& title, const QString& prompt, const QString& defaultText) override;

  // "Text|*.glp|Other|*.x" (description and pattern pairs) as Qt's "Text (*.glp);;Other (*.x)";
  // a filter without "|" is taken as Qt's form already.
  static QString qtFilter(const QString& filter);

 private:
  QPointer<QWidget> parent_;
};
