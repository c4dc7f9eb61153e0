#pragma once
// The one seam through which every room asks the user something or tells him something.
// The program passes an implementation on Qt's dialogs; tests and scripts pass a recorder
// with scripted answers, so nothing below the application shell ever blocks on a modal dialog.

#include <QString>
#include <optional>

enum class MessageIcon { None, Information, Warning, Error, Question };

// The answer to a question that can also stop what asked it.
enum class DialogAnswer { Yes, No, Cancel };

class UserDialogs {
 public:
  virtual ~UserDialogs() = default;

  // A message box with one OK button.
  virtual void showMessage(MessageIcon icon, const QString& title, const QString& text) = 0;
  // A question with Yes and No; true for Yes.
  virtual bool askYesNo(MessageIcon icon, const QString& title, const QString& text) = 0;
  // A question with Yes, No and Cancel (Escape cancels): for questions whose No discards work.
  virtual DialogAnswer askYesNoCancel(MessageIcon icon, const QString& title, const QString& text) = 0;
  // File choice; an empty result means the user cancelled.
  virtual QString chooseOpenFile(const QString& title, const QString& folder, const QString& filter) = 0;
  virtual QString chooseSaveFile(const QString& title, const QString& folder, const QString& filter) = 0;
  virtual QString chooseFolder(const QString& title, const QString& folder) = 0;
  // Colour choice as 0x00BBGGRR; -1 when cancelled.
  virtual long chooseColor(const QString& title, long current) = 0;
  // One line of text, starting from `defaultText`; nothing when cancelled.
  virtual std::optional<QString> askText(const QString& title, const QString& prompt, const QString& defaultText) = 0;

  // The running program's name, the title of the messages every room shows. The program sets
  // it where it makes its dialogs ("Ferolin", "Kestrin").
  const QString& programTitle() const { return programTitle_; }
  void setProgramTitle(const QString& title) { programTitle_ = title; }

 private:
  QString programTitle_;
};

// Answers nothing and shows nothing: for batch runs that report through their own channel.
class SilentDialogs : public UserDialogs {
 public:
  void showMessage(MessageIcon, const QString&, const QString&) override {}
  bool askYesNo(MessageIcon, const QString&, const QString&) override { return false; }
  DialogAnswer askYesNoCancel(MessageIcon, const QString&, const QString&) override { return DialogAnswer::No; }
  QString chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
  QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
  QString chooseFolder(const QString&, const QString&) override { return {}; }
  long chooseColor(const QString&, long) override { return -1; }
  std::optional<QString> askText(const QString&, const QString&, const QString&) override { return std::nullopt; }
};
