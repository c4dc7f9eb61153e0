#pragma once
// The progress window of headless scripts: printed as lines instead of shown (⇥ = tab),
//   PROGRESS <caption>⇥<text>⇥<value>/<maximum>
// one when the window shows or its text changes and one each time the bar reaches a new whole
// percent or its maximum, then
//   PROGRESS hidden
// when it closes. Batch commands attach no view: their output never holds these lines.

#include <functional>

#include "base/ProgressModel.h"

class ScriptProgress : public ProgressView {
 public:
  using Printer = std::function<void(const QString& line)>;
  explicit ScriptProgress(Printer print) : print_(std::move(print)) {}

  // The line for the model's state as it stands.
  static QString line(const ProgressModel& model);
  static QString hiddenLine() { return QStringLiteral("PROGRESS hidden"); }

  void progressShown(const ProgressModel& model) override { print_(line(model)); }
  void progressTextChanged(const ProgressModel& model) override { print_(line(model)); }
  void progressAdvanced(const ProgressModel& model) override { print_(line(model)); }
  void progressHidden() override { print_(hiddenLine()); }

 private:
  Printer print_;
};
