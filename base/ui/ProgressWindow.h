#pragma once
// The progress window `fileload`: the caption of the step, its text line `lblname` and the bar
// `status`, with "Abbrechen" when the step offers it. It shows a `ProgressModel` and follows it:
// it appears when the step shows the model and goes when the step hides it, never by itself.
// Shown without waiting (the step goes on), but modal to the program: a click into the main window
// while a plan loads would start a command in the middle of the load.

#include <QDialog>
#include <QElapsedTimer>

#include "base/ProgressModel.h"

class QLabel;
class QProgressBar;
class QPushButton;

class ProgressWindow : public QDialog, public ProgressView {
 public:
  // Becomes the model's view; `parent` is the window it stands over.
  ProgressWindow(ProgressModel& model, QWidget* parent = nullptr);
  ~ProgressWindow() override;

  // The text line shows at most this many pixels of a long text, cut in the middle (file names).
  static constexpr int kLongestText = 560;
  // The bar is painted at most this often (milliseconds) while the step runs.
  static constexpr int kFlushInterval = 50;

  void progressShown(const ProgressModel& model) override;
  void progressTextChanged(const ProgressModel& model) override;
  void progressAdvanced(const ProgressModel& model) override;
  void progressCancellableChanged(const ProgressModel& model) override;
  void progressHidden() override;

 protected:
  // Escape: "Abbrechen" when the step offers it, else nothing.
  void reject() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void showText(const QString& text);
  // Lets the window paint while the step keeps the event loop waiting; clicks and keys wait.
  void flush();

  ProgressModel* model_;
  QLabel* text_;
  QProgressBar* bar_;
  QPushButton* cancel_;
  QElapsedTimer sinceFlush_;  // since the window last let itself paint
};
