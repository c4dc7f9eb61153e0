#pragma once
// Connects the plan window widget to the editor: converts the canvas's mouse and key events into
// the editor's calls in plan units, paints the band, the drag outline and the rotate handle over
// the picture, sets the pointer, and holds the track context menu `mnugleis1`.

#include <QColor>
#include <QObject>
#include <QPointF>
#include <memory>
#include <optional>

#include "editor/EditMenus.h"
#include "editor/EditorView.h"

// The rotate handle as drawn: a black line of this width (pixels) and a dark grey circle.
inline constexpr int kRotateHandleLineWidth = 2;
inline const QColor kRotateHandleCircleColor{64, 64, 64};

class PlanEditor;
class PlanWindow;
class MenuActions;
class PlanPointers;
class QAction;
class QMenu;
class QMouseEvent;
class QWidget;

class PlanWindowEditor : public QObject, public EditorView {
  Q_OBJECT
 public:
  // `later`: the context menu's commands that rooms above the editor own.
  PlanWindowEditor(PlanWindow& window, PlanEditor& editor, QObject* parent = nullptr,
                   const ContextMenuActions& later = {});
  ~PlanWindowEditor() override;

  PlanWindow& window() const { return *window_; }
  PlanEditor& editor() const { return *editor_; }
  // The context menu and its entries by caption ("&Löschen", "&Drehen", ...).
  QMenu* mnugleis1() const { return menu_; }
  QAction* action(const QString& caption) const;
  QWidget* overlay() const;
  // The context menu again with these commands of the rooms above the editor.
  void setContextMenuActions(const ContextMenuActions& later);

  // EditorView
  void setStatusText(const QString& text) override;
  void placingChanged(bool placing) override;
  // While a track is chosen: how placing ends, for a panel beside the status text; else empty.
  QString placingHint() const;
  void overlayChanged() override;
  void setMoving(bool moving) override;
  void refreshMenu(const EditMenuState& state) override;
  void showTrackContextMenu(QPointF p) override;
  void showUnloadedLibraries() override;
  void refreshTrackListMode() override;
  void trackListChanged() override;
  void showPointerPosition(QPointF p) override;
  Viewport viewport() const override;
  void setScrollPosition(int h, int v) override;
  void setBusy(bool busy) override;

 signals:
  void statusTextChanged(const QString& text);
  void placingHintChanged(const QString& hint);
  void commandsChanged(const EditMenuState& state);
  void unloadedLibrariesRequested();
  void trackListModeRequested();
  void trackListContentsChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Overlay;
  void updatePointer(QPointF p);
  // Whether `press` is the second press of a double-click (the first was the last press seen).
  bool secondPressOfDoubleClick(const QMouseEvent& press);
  PlanWindow* window_;
  PlanEditor* editor_;
  std::unique_ptr<PlanPointers> pointers_;
  std::optional<PlanPointer> shownPointer_;  // the canvas's cursor, none before the first
  bool swallowRelease_ = false;  // the release of a double-click's second press
  struct Press {
    quint64 timestamp;
    QPointF at;  // global
    Qt::MouseButton button;
  };
  std::optional<Press> lastPress_;
  bool placing_ = false;
  Overlay* overlay_;
  QMenu* menu_;
  std::unique_ptr<MenuActions> actions_;
};

// The main window's "&Bearbeiten" menu for the editor of `bridge`; its entries follow the commands.
QMenu* createEditMenu(PlanWindowEditor& bridge, QWidget* parent);
