#pragma once
// The progress window without the window: a caption, one line of text and a bar from 0 to a
// maximum, shown while a long step runs (loading and repairing a plan, printing). The step calls
// show, setText, setValue and hide; the model keeps the state and tells its view only what a
// user could see change: the window appearing, a new text, the bar reaching a new whole percent
// or its end, the window going. So a window repaints at most about a hundred times however many
// steps report, and a script prints the same few lines (`ScriptProgress`).
//
// A step that can stop half-way offers "Abbrechen" (`setCancellable`) and asks
// `cancelRequested()` between its parts; the window's button or Escape calls `requestCancel()`.
// The window never closes itself: the step that showed it hides it.

#include <QString>

class ProgressModel;

// What shows the model: the progress window, or a script's output lines.
class ProgressView {
 public:
  virtual ~ProgressView() = default;
  // The window appears (or shows a new step) with the model's caption, text and bar.
  virtual void progressShown(const ProgressModel& model) = 0;
  virtual void progressTextChanged(const ProgressModel& model) = 0;
  // The bar reached a new whole percent or its maximum.
  virtual void progressAdvanced(const ProgressModel& model) = 0;
  // "Abbrechen" is offered or withdrawn.
  virtual void progressCancellableChanged(const ProgressModel& /*model*/) {}
  virtual void progressHidden() = 0;
};

class ProgressModel {
 public:
  // The view that shows the model from now on; null for none (batch runs: the state is kept,
  // nothing shows).
  void setView(ProgressView* view) { view_ = view; }
  ProgressView* view() const { return view_; }

  // Shows the window with `caption` and `text` and an empty bar up to `maximum` (at least 1).
  // Showing it again while it is shown starts the new step in the same window.
  void show(const QString& caption, const QString& text, int maximum);
  // The text line; a text equal to the one shown changes nothing.
  void setText(const QString& text);
  // The bar, kept within 0..maximum.
  void setValue(int value);
  void hide();

  // Whether the step offers "Abbrechen"; a new `show` withdraws it.
  void setCancellable(bool cancellable);
  // "Abbrechen" was pressed: recorded for the step to ask, when it offered it.
  void requestCancel();
  bool cancelRequested() const { return cancelRequested_; }

  bool isShown() const { return shown_; }
  bool cancellable() const { return cancellable_; }
  const QString& caption() const { return caption_; }
  const QString& text() const { return text_; }
  int value() const { return value_; }
  int maximum() const { return maximum_; }
  // Whole percent of the bar, 0..100.
  int percent() const;

 private:
  ProgressView* view_ = nullptr;
  bool shown_ = false;
  bool cancellable_ = false;
  bool cancelRequested_ = false;
  QString caption_;
  QString text_;
  int value_ = 0;
  int maximum_ = 1;
  int shownPercent_ = 0;  // the highest whole percent told to the view since `show`
};
