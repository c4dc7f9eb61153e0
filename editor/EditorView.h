#pragma once
// What the editor tells the window around it. The plan window widget answers these calls; the
// headless script runner answers them with a fixed viewport and printed lines. Every call has
// an empty default.

#include <QPointF>
#include <QRectF>
#include <QString>

// The pointer images of the plan and the track images.
// Move: an arrow with a dashed rectangle, over a selected track that can be moved; FourHeaded:
// while the rotate handle is dragged; Plus and DoubleArrow: over a free end with the connect tool
// on or with the append arrows off.
enum class PlanPointer { Default, Crosshair, NoEntry, Move, Plus, DoubleArrow, Busy, FourHeaded };

// Scroll state of the plan view in screen pixels.
struct Viewport {
  int hValue = 0;
  int vValue = 0;
  int hMaximum = 0;
  int vMaximum = 0;
  int visibleWidth = 1000;   // VW: inner width less scroll bar and ruler
  int visibleHeight = 700;   // VH
};

// Which edit commands can act, as `RefreshMenu` leaves them; the Edit menu, the toolbar and the
// track context menu follow it.
struct EditMenuState {
  bool swapEnabled = false;           // "&Anschlüsse tauschen" (Edit and context menu)
  bool trackCommands = false;         // "&Drehen", "&Kopieren", "&Ausschneiden", "&Löschen", "&Im Tunnel"
  bool tunnelChecked = false;         // "&Im Tunnel" of the Edit menu
  bool pasteEnabled = false;          // "Ei&nfügen" / "&Einfügen", toolbar "Einfügen"
  bool contextTunnelChecked = false;  // "&Im Tunnel" of the context menu
  bool operator==(const EditMenuState&) const = default;
};

class EditorView {
 public:
  virtual ~EditorView() = default;
  virtual void setStatusText(const QString& /*text*/) {}
  // The arrows, frames, band, outline or handle changed: repaint the overlay.
  virtual void overlayChanged() {}
  virtual void setMoving(bool /*moving*/) {}
  virtual void refreshMenu(const EditMenuState& /*state*/) {}
  // A library track was chosen (placing) or placing ended.
  virtual void placingChanged(bool /*placing*/) {}
  // The context menu `mnugleis1` at plan position p.
  virtual void showTrackContextMenu(QPointF /*p*/) {}
  // The dialog "Nicht geladene Gleisbibliotheken", modal.
  virtual void showUnloadedLibraries() {}
  // `RefreshMode`: the track list panel to the front.
  virtual void refreshTrackListMode() {}
  // The track list's contents changed (chooser, entries, preview).
  virtual void trackListChanged() {}
  virtual void showPointerPosition(QPointF /*p*/) {}
  virtual Viewport viewport() const { return {}; }
  virtual void setScrollPosition(int /*h*/, int /*v*/) {}
  virtual void setBusy(bool /*busy*/) {}
};
