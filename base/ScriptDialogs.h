#pragma once
// The message interface of headless scripts: messages, questions, text inputs and choices are
// printed as lines instead of shown, with the answer the script gave:
//   MESSAGE <title>: <text>
//   QUESTION <title>: <text> -> yes|no          (a question with Ja/Nein)
//   QUESTION <title>: <text> -> yes|no|cancel   (a question with Ja/Nein/Abbrechen)
//   INPUT <title>: <prompt> -> <answer>|cancel
//   FILE⇥open|save⇥<title>⇥<filter>⇥<start folder>⇥<answer>|cancel      (⇥ = tab)
//   FOLDER⇥<title>⇥<start folder>⇥<answer>|cancel
//   COLOR⇥<start value>⇥<answer>|cancel
//   DIALOG <caption>                  (a window opens: `announceWindow`)
// Questions and choices take the answer the script set last (questions: no, the rest: cancel,
// until one is set); "cancel" answers a question without Abbrechen with no. Both programs'
// scripts print through it.

#include <QStringList>
#include <functional>

#include "base/UserDialogs.h"

// Reads a script's `answer` argument ("yes", "no", "cancel"); nothing for any other text.
std::optional<DialogAnswer> dialogAnswerOf(const QString& word);

class ScriptDialogs : public UserDialogs {
 public:
  using Printer = std::function<void(const QString& line)>;
  ScriptDialogs(const QString& programTitle, Printer print);

  DialogAnswer answer = DialogAnswer::No;  // the answer to the next questions
  std::optional<QString> textAnswer;   // the next text inputs; nothing = cancel
  std::optional<QString> fileAnswer;   // open and save choices
  std::optional<QString> folderAnswer;
  std::optional<long> colorAnswer;     // 0x00BBGGRR
  QStringList shown;                   // texts of the messages shown, for the caller to take
  int choicesAsked = 0;                // text inputs and choices so far: tells whether one opened

  void showMessage(MessageIcon, const QString& title, const QString& text) override;
  bool askYesNo(MessageIcon, const QString& title, const QString& text) override;
  DialogAnswer askYesNoCancel(MessageIcon, const QString& title, const QString& text) override;
  QString chooseOpenFile(const QString& title, const QString& folder, const QString& filter) override;
  QString chooseSaveFile(const QString& title, const QString& folder, const QString& filter) override;
  QString chooseFolder(const QString& title, const QString& folder) override;
  long chooseColor(const QString& title, long current) override;
  std::optional<QString> askText(const QString& title, const QString& prompt, const QString&) override;

  // The line that tells a window with `caption` opened; what the script types next goes to it.
  void announceWindow(const QString& caption);

  // A text on one output line: line breaks as "\n".
  static QString oneLine(QString text);

 private:
  QString chooseFile(const QString& kind, const QString& title, const QString& folder, const QString& filter);
  Printer print_;
};
