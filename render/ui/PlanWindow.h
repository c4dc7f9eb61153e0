#pragma once
// The plan window's view: the visible part of the retained plan picture, the two rulers with the
// pointer marks, the scroll bars and corner fillers. Zoom keys and the wheel reach the plan
// picture from here; the editing logic lives elsewhere. The picture belongs to the caller (the
// plan workspace) and must outlive the window.

#include <QPointF>
#include <QWidget>
#include <functional>

#include "plan/ExtensionArrows.h"
#include "render/PlanPicture.h"
#include "render/ScrollLayout.h"

class QScrollBar;
class UserDialogs;

class PlanWindow : public QWidget, public PlanViewHost {
  Q_OBJECT

 public:
  static inline const QString kNoLibraries =
      QStringLiteral("Es wurden keine Gleisbibliotheken gefunden. Überprüfen Sie den Pfad.");

  PlanWindow(PlanPicture& picture, UserDialogs& dialogs, QWidget* parent = nullptr);
  ~PlanWindow() override;

  PlanPicture& picture() { return picture_; }
  UserDialogs& dialogs() const { return *dialogs_; }

  // The last step of opening the window: without libraries the user is told so and the
  // options dialog opens (through `openOptions`, which the shell fills).
  void checkLibraries(bool librariesPresent, const std::function<void()>& openOptions);

  // The plan's append arrows, painted over the picture where visible; nullptr for none.
  void setAppendArrows(const ExtensionArrows* arrows) { arrows_ = arrows; }

  // `Lineale`: rulers shown or hidden.
  void setRulersVisible(bool visible);
  bool rulersVisible() const { return picture_.settings().Lineale; }
  // Lays out rulers, scroll bars and fillers and sets the scroll ranges.
  void ScaleScrollBars();
  // Plan position of a point of the plan view (canvas coordinates).
  QPointF planPointAt(QPoint canvasPos) const;

  // Pointer position in centimetres (`MousePosX`, `MousePosY`).
  float MousePosX = 0;
  float MousePosY = 0;
  // `ActiveW`: the plan window is the active window.
  bool ActiveW = true;
  // Tracks are being dragged: zooming is refused meanwhile (the editor sets it).
  bool movingTracks = false;

  QScrollBar* horizontalBar() const { return hScroll_; }
  QScrollBar* verticalBar() const { return vScroll_; }
  QWidget* canvas() const;

  // PlanViewHost
  void setBusy(bool busy) override;
  void processEvents() override;
  void pictureChanged(const QRect& pixels) override;
  void zoomChanged() override;
  bool isActive() const override { return ActiveW; }
  bool isMovingTracks() const override { return movingTracks; }

 signals:
  // The pointer position texts for the main window's labels `lblX` and `lblY` ("308,5 cm").
  void pointerPositionChanged(const QString& x, const QString& y);
  // The zoom changed: selection frames are hidden already; the append arrows must go too.
  void viewZoomed();

 public:
  // Shows the pointer at plan position p: labels and ruler marks.
  void showPointerPosition(QPointF p);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  class Canvas;
  class Ruler;
  friend class Canvas;
  friend class Ruler;

  UserDialogs* dialogs_;
  PlanPicture& picture_;
  Canvas* canvas_;
  Ruler* skalaH_;
  Ruler* skalaV_;
  QWidget* eckeOben_;
  QWidget* ecke_;
  QScrollBar* hScroll_;
  QScrollBar* vScroll_;
  ScrollLayout layout_;
  const ExtensionArrows* arrows_ = nullptr;
  QPointF pointer_{-1, -1};  // plan units; negative: no mark yet
  int busyDepth_ = 0;
};
