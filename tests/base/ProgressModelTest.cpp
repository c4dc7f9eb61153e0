// The progress window without the window, as a script prints it: which calls of a long step
// show a line, and the cancel a step may offer.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "base/ProgressModel.h"
#include "base/ScriptProgress.h"

namespace {

// Drives ProgressModel through calls of show, setText, setValue and hide, with a ScriptProgress as
// its view, and compares the PROGRESS lines the view prints. show prints one line with value 0. A
// changed text prints, the same text does not. A value prints only when it reaches a new whole
// percent or the maximum without going back. Values outside the bar are clamped, a maximum below 1
// becomes 1, and hide prints once. A cancel request counts only while the shown step is
// cancellable, and it stays readable after hide until the next show.
struct PrintedProgress {
  QStringList lines;
  // The callback captures this, so a PrintedProgress must stay where it was built; each case
  // constructs its own in place.
  ScriptProgress view{[this](const QString& line) { lines << line; }};
  ProgressModel model;
  // Members are built in declaration order, so the view exists before the model is given its
  // address.
  PrintedProgress() { model.setView(&view); }
};

struct StepCase {
  const char* name;
  std::function<void(ProgressModel&)> step;
  QStringList expected;
};

TEST(ProgressModel, PrintsShowTextNewPercentsAndHidden) {
  const StepCase cases[] = {
      {"a line for the window, one for a new text, none for the same text",
       [](ProgressModel& m) {
         m.show(QStringLiteral("Gleisplan wird geladen..."), QStringLiteral("Datei a.glp wird eingelesen..."), 4);
         // Same text as shown, so no line; the next setText changes it and prints with the value
         // still at 0/4.
         m.setText(QStringLiteral("Datei a.glp wird eingelesen..."));
         m.setText(QStringLiteral("Gleisplan a.glp wird geladen..."));
         m.hide();
       },
       {QStringLiteral("PROGRESS Gleisplan wird geladen...\tDatei a.glp wird eingelesen...\t0/4"),
        QStringLiteral("PROGRESS Gleisplan wird geladen...\tGleisplan a.glp wird geladen...\t0/4"),
        QStringLiteral("PROGRESS hidden")}},
      {"every value of a short bar is a new whole percent; a value told twice prints once",
       [](ProgressModel& m) {
         m.show(QStringLiteral("Gleisplan drucken..."), QStringLiteral("an PDF"), 5);
         // 1 prints, the repeated 1 does not, 2 is never told, 3 to 5 print, and the second 5
         // repeats the maximum and prints nothing.
         for (int v : {1, 1, 3, 4, 5, 5}) m.setValue(v);
         m.hide();
       },
       {QStringLiteral("PROGRESS Gleisplan drucken...\tan PDF\t0/5"), QStringLiteral("PROGRESS Gleisplan drucken...\tan PDF\t1/5"),
        QStringLiteral("PROGRESS Gleisplan drucken...\tan PDF\t3/5"), QStringLiteral("PROGRESS Gleisplan drucken...\tan PDF\t4/5"),
        QStringLiteral("PROGRESS Gleisplan drucken...\tan PDF\t5/5"), QStringLiteral("PROGRESS hidden")}},
      {"a long bar prints at the first value of each percent and at its maximum; going back prints nothing",
       [](ProgressModel& m) {
         m.show(QStringLiteral("R"), QStringLiteral("t"), 1000);
         // Percent is taken of 1000: 5 and 9 stay at 0 %, 10 is the first value at 1 %, 19 is
         // still 1 %, 20 starts 2 %, 15 goes back, 21 is still 2 %, 999 starts 99 % and 1000 is
         // the maximum.
         for (int v : {5, 9, 10, 19, 20, 15, 21, 999, 1000}) m.setValue(v);
         m.hide();
       },
       {QStringLiteral("PROGRESS R\tt\t0/1000"), QStringLiteral("PROGRESS R\tt\t10/1000"), QStringLiteral("PROGRESS R\tt\t20/1000"),
        QStringLiteral("PROGRESS R\tt\t999/1000"), QStringLiteral("PROGRESS R\tt\t1000/1000"), QStringLiteral("PROGRESS hidden")}},
      {"values beyond the bar count as its ends; a maximum below 1 is 1",
       [](ProgressModel& m) {
         // Maximum 0 is raised to 1; -3 clamps to 0, which show already printed, and 7 clamps to
         // 1.
         m.show(QStringLiteral("R"), QStringLiteral("t"), 0);
         m.setValue(-3);
         m.setValue(7);
         m.hide();
       },
       {QStringLiteral("PROGRESS R\tt\t0/1"), QStringLiteral("PROGRESS R\tt\t1/1"), QStringLiteral("PROGRESS hidden")}},
      {"nothing while hidden; hidden once",
       [](ProgressModel& m) {
         // Calls before any show print nothing, and this hide prints nothing either because
         // nothing was shown.
         m.setValue(3);
         m.setText(QStringLiteral("x"));
         m.hide();
         m.show(QStringLiteral("R"), QStringLiteral("t"), 2);
         m.hide();
         m.hide();
         m.setValue(2);
       },
       {QStringLiteral("PROGRESS R\tt\t0/2"), QStringLiteral("PROGRESS hidden")}},
      {"a new step in the shown window starts its bar afresh",
       [](ProgressModel& m) {
         m.show(QStringLiteral("A"), QStringLiteral("t"), 2);
         m.setValue(2);
         // show on a window that is already shown resets the value to 0 and prints the new titles,
         // with no hidden line in between.
         m.show(QStringLiteral("B"), QStringLiteral("u"), 2);
         m.setValue(1);
         m.hide();
       },
       {QStringLiteral("PROGRESS A\tt\t0/2"), QStringLiteral("PROGRESS A\tt\t2/2"), QStringLiteral("PROGRESS B\tu\t0/2"),
        QStringLiteral("PROGRESS B\tu\t1/2"), QStringLiteral("PROGRESS hidden")}},
      {"file names are printed as they are, line breaks as \\n",
       [](ProgressModel& m) {
         // The %1 and %3 must appear unchanged in the line, and the newline becomes a backslash
         // and n, so the step stays on one printed line.
         m.show(QStringLiteral("Gleisplan wird geladen..."), QStringLiteral("Datei 100%1 %3.glp\nwird eingelesen..."), 3);
         m.hide();
       },
       {QStringLiteral("PROGRESS Gleisplan wird geladen...\tDatei 100%1 %3.glp\\nwird eingelesen...\t0/3"),
        QStringLiteral("PROGRESS hidden")}},
  };
  for (const StepCase& c : cases) {
    PrintedProgress p;
    c.step(p.model);
    EXPECT_EQ(p.lines, c.expected) << c.name << "\n" << qPrintable(p.lines.join(QLatin1Char('\n')));
    // Every case ends hidden, whatever it did in between.
    EXPECT_FALSE(p.model.isShown()) << c.name;
  }
}

TEST(ProgressModel, TenThousandStepsPrintAHundredAndTwoLines) {
  PrintedProgress p;
  p.model.show(QStringLiteral("Gleisplan reparieren"), QStringLiteral("Gleisplan wird repariert ..."), 9999);
  // Values run from 0 to 9999, so each whole percent from 1 to 100 is reached once; the first
  // value at 1 % is 100, since 99/9999 is still below it.
  for (int i = 0; i <= 9999; ++i) p.model.setValue(i);
  p.model.hide();
  ASSERT_EQ(p.lines.size(), 102);  // shown, 1 % .. 100 %, hidden
  EXPECT_EQ(p.lines[1], QStringLiteral("PROGRESS Gleisplan reparieren\tGleisplan wird repariert ...\t100/9999"));
  EXPECT_EQ(p.lines[100], QStringLiteral("PROGRESS Gleisplan reparieren\tGleisplan wird repariert ...\t9999/9999"));
}

TEST(ProgressModel, CancelCountsOnlyWhereTheStepOffersIt) {
  PrintedProgress p;
  ProgressModel& m = p.model;
  m.show(QStringLiteral("Drucken"), QStringLiteral("Seite 1 von 3"), 3);
  // No Abbrechen is offered yet, so this request does not count.
  m.requestCancel();
  EXPECT_FALSE(m.cancelRequested()) << "no Abbrechen offered";
  m.setCancellable(true);
  EXPECT_TRUE(m.cancellable());
  m.requestCancel();
  EXPECT_TRUE(m.cancelRequested());
  m.hide();
  // hide withdraws the offer but keeps a request already made, so the step can still see it after
  // the window has gone.
  EXPECT_FALSE(m.cancellable());
  EXPECT_TRUE(m.cancelRequested()) << "the step asks after the window went";
  m.show(QStringLiteral("Drucken"), QStringLiteral("Seite 1 von 3"), 3);
  EXPECT_FALSE(m.cancelRequested()) << "a new step starts uncancelled";
  EXPECT_FALSE(m.cancellable());
  m.hide();
  // setCancellable while hidden has no effect.
  m.setCancellable(true);
  EXPECT_FALSE(m.cancellable()) << "nothing to offer it on while hidden";
}

}  // namespace
