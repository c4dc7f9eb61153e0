#pragma once
// What a long print or export run tells the user and asks back: a caption, a text line ("Seite 3
// von 12"), a value out of a maximum, and whether the user pressed "Abbrechen". The run asks
// `cancelled()` between pages; a cancelled run writes no file and aborts a printer's job. The
// program shows a progress window behind it; scripts print one line per step; batch runs and
// tests use the headless form.

#include <QString>
#include <functional>

class PrintProgress {
 public:
  virtual ~PrintProgress() = default;
  virtual void start(const QString& caption, const QString& text, int maximum) = 0;
  virtual void step(const QString& text, int value) = 0;
  virtual bool cancelled() = 0;
  virtual void finish() = 0;
};

// Without a window: keeps the last state; `cancelAt` (a value) lets tests and scripts press
// "Abbrechen" when the run reaches that step; `line` prints each step (scripts) as
// "PROGRESS <caption>\t<text>\t<value>/<maximum>".
class HeadlessPrintProgress : public PrintProgress {
 public:
  QString caption;
  QString text;
  int value = 0;
  int maximum = 0;
  int steps = 0;
  bool finished = false;
  int cancelAt = -1;  // -1: never
  std::function<void(const QString&)> line;

  void start(const QString& caption, const QString& text, int maximum) override;
  void step(const QString& text, int value) override;
  bool cancelled() override { return cancelAt >= 0 && value >= cancelAt; }
  void finish() override { finished = true; }
};

// "Seite n von N", the text of a page step.
QString pageProgressText(int page, int pages);
