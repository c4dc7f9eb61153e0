#pragma once
// Ferolin's main window. Menus and the plan window arrive later; closing it writes the settings.

#include <QMainWindow>

class FerolinProgram;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(FerolinProgram& program, QWidget* parent = nullptr);

  // Status bar panel 1.
  void setStatusText(const QString& text);
  QString statusText() const;
  // Shows the window as the settings ask (maximised, or at the stored place and size).
  void showAsStored();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  FerolinProgram* program_;
  bool saved_ = false;
};
