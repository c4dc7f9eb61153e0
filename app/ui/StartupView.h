#pragma once
// Shows start-up and library loading in the splash window and the main window's status bar.

#include "app/FerolinProgram.h"

class MainWindow;
class SplashWindow;

class StartupView : public StartupObserver {
 public:
  StartupView(SplashWindow& splash, MainWindow* mainWindow = nullptr) : splash_(&splash), main_(mainWindow) {}
  void setMainWindow(MainWindow* mainWindow) { main_ = mainWindow; }
  // Hides the splash window for good: libraries reloaded later report in the status bar only.
  void finishStartup();

  void setVersionText(const QString& text) override;
  void setProgressMaximum(int max) override;
  void advanceProgress() override;
  // Loading shows in the splash window while the program starts, in the status bar afterwards.
  void loadingStarted(const QString& text, bool announce) override;
  void statusChanged(const QString& text) override;
  void showSplash();
  void processEvents() override;
  void setBusy(bool busy) override;

 private:
  SplashWindow* splash_;
  MainWindow* main_;
  bool finished_ = false;
};
