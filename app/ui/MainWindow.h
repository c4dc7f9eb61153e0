#pragma once
// Ferolin's main window: hosts the plan window; closing it writes the settings.

#include <QMainWindow>

class EditorWindows;
class FerolinProgram;
class PlanWindow;
class QLabel;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(FerolinProgram& program, QWidget* parent = nullptr);

  // Status bar panel 1.
  void setStatusText(const QString& text);
  QString statusText() const;
  // Hosts the plan window and shows its pointer position in the status bar's labels.
  void setPlanWindow(PlanWindow* window);
  // Hosts the editor of that plan window: its settings, the "&Bearbeiten" menu, the track list
  // docked at the left, its status texts and the dialog of libraries not loaded.
  void setEditor(EditorWindows* editor);
  // Shows the window as the settings ask (maximised, or at the stored place and size).
  void showAsStored();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  FerolinProgram* program_;
  bool saved_ = false;
  EditorWindows* editor_ = nullptr;
  QLabel* lblX_ = nullptr;
  QLabel* lblY_ = nullptr;
};
