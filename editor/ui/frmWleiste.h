#pragma once
// The track list window "Gleisliste": library chooser, preview and the list of the library's
// tracks. It shows the state of the editor's TrackList and forwards clicks to it.

#include <QWidget>

class PlanEditor;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class TrackViewer;

class frmWleiste : public QWidget {
  Q_OBJECT
 public:
  explicit frmWleiste(PlanEditor& editor, QWidget* parent = nullptr);

  // Load: fill the chooser and show the library at position `LastBiblio`.
  void loadWindow();
  // Store the chooser position as `LastBiblio` (what unloading does).
  void unloadWindow();
  // Shows the model's state again (chooser, list, preview).
  void refreshFromModel();
  // `RefreshMode`: the panel visible and to the front.
  void RefreshMode();
  // The customisation dialog, modal; with refill the list is rebuilt afterwards.
  void showProps(bool refill);

  QWidget* Trackmode() const { return panel_; }
  QComboBox* Biblio() const { return biblio_; }
  QListWidget* trks() const { return trks_; }
  TrackViewer* trkVorschau() const { return preview_; }
  QMenu* mnutrks() const { return mnutrks_; }

 signals:
  // A double-click on the window's background: the main window docks the panel.
  void dockRequested();
  // The customisation dialog changed settings.
  void settingsChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutPanel();
  PlanEditor* editor_;
  QWidget* panel_;
  QLabel* lblBiblio_;
  QLabel* lblPreview_;
  QLabel* lblTracks_;
  QComboBox* biblio_;
  TrackViewer* preview_;
  QListWidget* trks_;
  QMenu* mnutrks_;
  bool updating_ = false;
  bool chosenSincePress_ = false;  // the last press (or double-click) chose its row already
};
