#pragma once
// Kestrin's main window: menus, toolbar, the library tree, the frames "Gleisbibliothek" and
// "Gleis", the preview and the status bar. It forwards every event to KestrinWindowModel and
// shows what the model holds; the 100 ms timer calls the model's check.

#include <QElapsedTimer>
#include <QMainWindow>
#include <functional>
#include <vector>

#include "creator/KestrinWindowModel.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolBar;
class QTreeWidget;
class TrackViewer;
class UserDialogs;

class KestrinMainWindow : public QMainWindow {
  Q_OBJECT
 public:
  // `dialogs` answers the model's messages and choices (Qt's dialogs in the program).
  explicit KestrinMainWindow(UserDialogs& dialogs, QWidget* parent = nullptr);
  ~KestrinMainWindow() override;

  KestrinWindowModel& model() { return model_; }
  // Shows what the model holds now (after every forwarded event).
  void showModel();

  // Opens a constructor dialog modally over `parent`; set by the program (the dialogs' widgets).
  // Without it, a constructor counts as cancelled.
  std::function<void(ConstructorDialogModel&, QWidget* parent)> runConstructorDialog;

  // The parts, for tests and screenshots.
  QTreeWidget* tree() const { return tree_; }
  TrackViewer* preview() const { return preview_; }
  QLineEdit* nameField() const { return name_; }
  QGroupBox* trackFrame() const { return trackFrame_; }
  QGroupBox* libraryFrame() const { return libraryFrame_; }
  QPushButton* button(const QString& caption) const;
  QAction* action(const QString& caption) const;
  QLabel* statusLabel() const { return status_; }
  QLabel* frameValue(const QString& label) const;
  QTimer* timer() const { return timer_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildMenus();
  void buildCentre();
  void forward(const std::function<void()>& step);
  void showTree();

  KestrinWindowModel model_;
  std::vector<std::pair<KestrinNodeRole, QString>> shownTree_;
  QTreeWidget* tree_ = nullptr;
  TrackViewer* preview_ = nullptr;
  QLineEdit* name_ = nullptr;
  QGroupBox* libraryFrame_ = nullptr;
  QGroupBox* trackFrame_ = nullptr;
  QLabel* status_ = nullptr;
  QToolBar* toolbar_ = nullptr;
  QTimer* timer_ = nullptr;
  QElapsedTimer statusDrawn_;
  std::vector<std::pair<QString, QPushButton*>> buttons_;
  std::vector<std::pair<QString, QAction*>> actions_;
  std::vector<std::pair<QString, QLabel*>> values_;
};
