#pragma once
// The message interface of headless scripts: messages, questions and text inputs are printed as
// lines instead of shown ("MESSAGE title: text", "QUESTION title: text -> yes|no",
// "INPUT title: prompt -> abgebrochen"); questions take the answer the script set last. File,
// folder and colour choices are cancelled. Both programs' scripts print through it.

#include <QStringList>
#include <functional>

#include "base/UserDialogs.h"

class ScriptDialogs : public UserDialogs {
 public:
  using Printer = std::function<void(const QString& line)>;
  ScriptDialogs(const QString& programTitle, Printer print);

  bool answer = false;  // the answer to the next questions
  QStringList shown;    // texts of the messages shown, for the caller to take

  void showMessage(MessageIcon, const QString& title, const QString& text) override;
  bool askYesNo(MessageIcon, const QString& title, const QString& text) override;
  QString chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
  QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
  QString chooseFolder(const QString&, const QString&) override { return {}; }
  long chooseColor(const QString&, long) override { return -1; }
  std::optional<QString> askText(const QString& title, const QString& prompt, const QString&) override;

  // A text on one output line: line breaks as "\n".
  static QString oneLine(QString text);

 private:
  Printer print_;
};
