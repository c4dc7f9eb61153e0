// The progress window follows its model: it appears and goes with the step, never by itself, and
// keeps the user out of the other windows while it shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "base/ProgressModel.h"
#include "base/ui/ProgressWindow.h"

namespace {

struct ShownWindow {
  QWidget main;
  ProgressModel model;
  ProgressWindow window{model, &main};
  QLabel* text() const { return window.findChild<QLabel*>(QStringLiteral("lblname")); }
  QProgressBar* bar() const { return window.findChild<QProgressBar*>(QStringLiteral("status")); }
  QPushButton* cancel() const { return window.findChild<QPushButton*>(QStringLiteral("cmdCancel")); }
};

TEST(ProgressWindow, ShowsCaptionTextAndBarUntilTheStepHidesIt) {
  ShownWindow w;
  w.main.show();
  ASSERT_EQ(w.model.view(), &w.window);
  EXPECT_FALSE(w.window.isVisible());
  w.model.show(QStringLiteral("Gleisplan drucken..."), QStringLiteral("Gleisplan wird an PDF-Datei gesendet..."), 5);
  EXPECT_TRUE(w.window.isVisible());
  EXPECT_EQ(w.window.windowTitle(), QStringLiteral("Gleisplan drucken..."));
  EXPECT_EQ(w.text()->text(), QStringLiteral("Gleisplan wird an PDF-Datei gesendet..."));
  EXPECT_EQ(w.bar()->maximum(), 5);
  EXPECT_EQ(w.bar()->value(), 0);
  EXPECT_FALSE(w.cancel()->isVisibleTo(&w.window));
  EXPECT_EQ(w.window.windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(QApplication::activeModalWidget(), &w.window) << "clicks into the main window wait";
  // Made after the program set its hourglass, the window sets its own (the desktop's arrow showed
  // over it otherwise); its button keeps the arrow for clicking.
  EXPECT_EQ(w.window.cursor().shape(), Qt::WaitCursor);
  EXPECT_EQ(w.cancel()->cursor().shape(), Qt::ArrowCursor);

  w.model.setValue(3);
  EXPECT_EQ(w.bar()->value(), 3);
  w.model.setText(QStringLiteral("weiter"));
  EXPECT_EQ(w.text()->text(), QStringLiteral("weiter"));

  // Neither Escape nor the window's close ends a step that offers no Abbrechen.
  QTest::keyClick(&w.window, Qt::Key_Escape);
  EXPECT_TRUE(w.window.close() == false && w.window.isVisible());
  EXPECT_FALSE(w.model.cancelRequested());

  w.model.hide();
  EXPECT_FALSE(w.window.isVisible());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(ProgressWindow, AbbrechenAndEscapeAskTheStepToStop) {
  for (const bool byKey : {false, true}) {
    ShownWindow w;
    w.model.show(QStringLiteral("Drucken"), QStringLiteral("Seite 1 von 3"), 3);
    w.model.setCancellable(true);
    ASSERT_TRUE(w.cancel()->isVisibleTo(&w.window));
    EXPECT_EQ(w.cancel()->text(), QStringLiteral("Abbrechen"));
    if (byKey)
      QTest::keyClick(&w.window, Qt::Key_Escape);
    else
      QTest::mouseClick(w.cancel(), Qt::LeftButton);
    EXPECT_TRUE(w.model.cancelRequested()) << byKey;
    EXPECT_TRUE(w.window.isVisible()) << "the step closes it when it has stopped";
    w.model.hide();
    EXPECT_FALSE(w.window.isVisible());
  }
}

TEST(ProgressWindow, ALongFileNameIsCutInTheMiddle) {
  ShownWindow w;
  const QString longText =
      QStringLiteral("Datei /home/anwender/") + QString(200, QLatin1Char('x')) + QStringLiteral("/plan.glp wird eingelesen...");
  w.model.show(QStringLiteral("Gleisplan wird geladen..."), longText, 1);
  const QString shown = w.text()->text();
  EXPECT_TRUE(shown.startsWith(QStringLiteral("Datei /home/"))) << qPrintable(shown);
  EXPECT_TRUE(shown.endsWith(QStringLiteral("wird eingelesen..."))) << qPrintable(shown);
  EXPECT_LE(w.text()->fontMetrics().horizontalAdvance(shown), ProgressWindow::kLongestText);
  EXPECT_EQ(w.text()->toolTip(), longText);
  w.model.setText(QStringLiteral("kurz"));
  EXPECT_TRUE(w.text()->toolTip().isEmpty());
  w.model.hide();
}

TEST(ProgressWindow, LeavesTheModelWhenItGoes) {
  ProgressModel model;
  {
    ProgressWindow window(model);
    model.show(QStringLiteral("A"), QStringLiteral("b"), 1);
  }
  EXPECT_EQ(model.view(), nullptr);
  model.setValue(1);  // no window left to tell
  model.hide();
}

}  // namespace
