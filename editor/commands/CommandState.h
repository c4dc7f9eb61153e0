#pragma once
// The editor state that the editing commands read and change, apart from the plan and its
// picture: the selection, the undo list, the swap state, the connect tool, the rotate handle,
// the stacking order, the clipboard and the few settings they depend on. The plan window owns
// one of these; the commands receive it with the plan, the picture and the hooks in a
// CommandContext.

#include <QPointF>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <vector>

#include "editor/commands/Clipboard.h"
#include "editor/commands/RotateHandle.h"
#include "editor/commands/StackingOrder.h"
#include "editor/commands/UndoList.h"
#include "plan/Track.h"

class Plan;
class PlanPicture;

// The selection as the plan window keeps it.
struct CommandSelection {
  std::int16_t SelectTrack = kNoTrack;      // the track single-track commands act on
  std::vector<std::int16_t> SegmentTracks;  // the selection list, in selection order
  bool Segment = false;                     // a selection list exists
  bool Ignore = false;                      // a selection exists whose marking may be invisible
  std::int16_t Trackaktuell = kNoTrack;     // the most recently added track
  std::int16_t HoverTrack = kNoTrack;       // the track highlighted while Ctrl is held
  std::int16_t GIndex = kNoTrack;           // the track for "&Anschlüsse tauschen"
  QRectF Markierung;                        // the selection's extent (sizes the drag picture)

  bool contains(int track) const;
  void clear();
};

// What "&Anschlüsse tauschen" needs to re-attach a track by its next end.
struct SwapState {
  std::int16_t SwapPartnerTrack = kNoTrack;
  std::uint8_t SwapPartnerPoint = kNoPoint;  // kNoPoint: no swap possible
  bool SwapPartnerIsFirst = false;
  std::uint8_t SwapOwnPoint = 0;

  void forget() { SwapPartnerPoint = kNoPoint; }
  // The state an append leaves: the new track hangs by `ownPoint` on `partnerPoint` of `partner`.
  void rememberAppend(int partner, int partnerPoint, int ownPoint);
};

// The connect tool "Gleise ve&rbinden" (its on/off flag is the plan's ConnectTracks).
struct ConnectToolState {
  std::int16_t MoveTrack = kNoTrack;  // the track whose free end was picked first
  std::uint8_t MoveMpoint = kNoPoint;
  QString SavedStatus;                // the status text while the tool (or a handle drag) runs
  bool dotShown = false;              // the green dot at the first pick
  QPointF dot;
};

struct EditorOptions {
  bool AutoConnect = true;
  bool Rotate = true;         // show the rotate handle
  std::uint8_t LastMP = 0;    // pivot last confirmed in the rotate dialog
};

// Which edit commands can act, as RefreshMenu leaves them.
struct EditMenuState {
  bool swapEnabled = false;     // "&Anschlüsse tauschen" (Edit and context menu)
  bool trackCommands = false;   // "&Drehen", "&Kopieren", "&Ausschneiden", "&Löschen", "&Im Tunnel"
  bool tunnelChecked = false;   // "&Im Tunnel" of the Edit menu
  bool pasteEnabled = false;    // "Ei&nfügen" / "&Einfügen"
  bool contextTunnelChecked = false;  // "&Im Tunnel" of the context menu
};

struct CommandState {
  CommandSelection sel;
  UndoList undo;
  SwapState swap;
  ConnectToolState tool;
  RotateHandle handle;
  StackingOrder stacking;
  Clipboard clip;
  EditorOptions options;
  EditMenuState menu;
  QString statusText;  // the status bar's first panel
};
