#pragma once
// The editor's operations that the connect tool, rotation, swapping, undo, clipboard and deletion
// provide. The editor calls these at the points where the mouse, keys and menus lead to them;
// every default does nothing, so selecting, placing, appending and moving work without them.
// The commands room derives from this class and hands its object to PlanEditor::setOperations.

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

class PlanEditor;

// One undo entry as the editor records it.
struct UndoRecord {
  QString caption;           // "Gleis platzieren", "Gleis anfügen", "Gleise verschieben"
  std::vector<int> tracks;   // the placed, appended or moved tracks
  float dx = 0;              // offset of a move
  float dy = 0;
};

// The rotate handle as the view paints it (plan units).
struct RotateHandleShape {
  bool visible = false;
  QRectF circle;
  QLineF line;
};

class EditorOperations {
 public:
  virtual ~EditorOperations() = default;

  // Connect tool.
  virtual void startConnectTool(PlanEditor&) {}
  virtual void endConnectTool(PlanEditor&) {}
  // A free point picked with the connect tool active.
  virtual void connectToolPick(PlanEditor&, int /*track*/, int /*point*/) {}
  // Whether the connect tool holds its first pick (then only tracks outside the selection qualify).
  virtual bool connectToolHasFirstPick() const { return false; }
  virtual void disconnectTracks(PlanEditor&) {}

  // Rotate handle on the selection.
  virtual void showRotateHandle(PlanEditor&) {}
  virtual void hideRotateHandle(PlanEditor&) {}
  virtual RotateHandleShape rotateHandle() const { return {}; }
  // True when p lies strictly inside the handle circle's bounding rectangle.
  virtual bool rotateHandleContains(QPointF /*p*/) const { return false; }
  virtual bool handleRotationActive() const { return false; }
  virtual void startHandleRotation(PlanEditor&, QPointF /*p*/) {}
  virtual void updateHandleRotation(PlanEditor&, QPointF /*p*/) {}
  virtual void finishHandleRotation(PlanEditor&, QPointF /*p*/) {}
  virtual void rotateDialog(PlanEditor&) {}
  virtual void positionDialog(PlanEditor&) {}

  // "&Anschlüsse tauschen" and the swap state it works on.
  virtual void swapConnections(PlanEditor&, int /*track*/) {}
  virtual void setSwapState(int /*partnerPoint*/, bool /*partnerIsFirst*/, int /*ownPoint*/, int /*partnerTrack*/) {}
  virtual void forgetSwapState() {}
  virtual void prepareSwapState(PlanEditor&, int /*track*/) {}

  // Undo, clipboard, deletion.
  virtual void recordUndo(PlanEditor&, const UndoRecord& /*entry*/) {}
  virtual void clearUndo(PlanEditor&) {}
  virtual bool clipboardHasTracks() const { return false; }
  virtual void copySelection(PlanEditor&) {}
  virtual void cutSelection(PlanEditor&) {}
  virtual void paste(PlanEditor&) {}
  virtual void setTunnel(PlanEditor&, bool /*inTunnel*/) {}
  // The Edit menu's "&Drehen" entries: a fixed angle, or 0 for the dialog.
  virtual void rotateBy(PlanEditor&, float /*degrees*/) {}
  virtual void deleteSelection(PlanEditor&) {}
  // "&Rückgängig" and its caption.
  virtual void undo(PlanEditor&) {}
  virtual QString undoCaption() const { return QStringLiteral("Rückgängig: Nicht möglich"); }
  virtual bool canUndo() const { return false; }
  // "In den &Vordergrund", "In den &Hintergrund", "Gleisplan ver&schieben",
  // "Gleisverbindung &suchen".
  virtual void bringToFront(PlanEditor&) {}
  virtual void sendToBack(PlanEditor&) {}
  virtual void movePlanDialog(PlanEditor&) {}
  virtual void searchConnections(PlanEditor&) {}
  // Stacking position of image slot `slot` (higher lies above); slots above a slot created
  // earlier by default.
  virtual int imageOrder(int slot) const { return slot; }
};
