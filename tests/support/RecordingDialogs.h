#pragma once
// A UserDialogs that records every message and question and answers from a script.

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

#include "base/UserDialogs.h"

class RecordingDialogs : public UserDialogs {
 public:
  // The tests play Ferolin unless they name another program.
  RecordingDialogs() { setProgramTitle(QStringLiteral("Ferolin")); }
  struct Entry {
    QString kind;  // "message", "question", "open", "save", "folder", "color", "text"
    MessageIcon icon = MessageIcon::None;
    QString title;
    QString text;
  };

  std::vector<Entry> entries;
  std::deque<bool> yesNoAnswers;  // default answer when empty: defaultYesNo
  bool defaultYesNo = false;
  // Questions with Abbrechen take these first; when empty, the yes/no answers above.
  std::deque<DialogAnswer> cancelAnswers;
  std::deque<QString> fileAnswers;  // open, save and folder choices; empty answer = cancel
  std::deque<long> colorAnswers;
  std::deque<QString> textAnswers;  // text inputs; none left = cancel

  void showMessage(MessageIcon icon, const QString& title, const QString& text) override;
  bool askYesNo(MessageIcon icon, const QString& title, const QString& text) override;
  DialogAnswer askYesNoCancel(MessageIcon icon, const QString& title, const QString& text) override;
  QString chooseOpenFile(const QString& title, const QString& folder, const QString& filter) override;
  QString chooseSaveFile(const QString& title, const QString& folder, const QString& filter) override;
  QString chooseFolder(const QString& title, const QString& folder) override;
  long chooseColor(const QString& title, long current) override;
  // Records the prompt as the entry's text.
  std::optional<QString> askText(const QString& title, const QString& prompt, const QString& defaultText) override;

  // Texts of all messages shown so far.
  QStringList messages() const;
  int count(const QString& text) const;
  void clear() { entries.clear(); }
};
