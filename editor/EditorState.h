#pragma once
// The plan window's editor state, held once: the state table (selection, hover, the chosen
// track), the undo history, the swap state, the connect tool, the rotate handle, the
// stacking order, the clipboard, the settings and the enabling of the edit commands. PlanEditor
// is this state with the window's events on top; the editing commands receive it in a
// CommandContext and change it directly.

#include <QPointF>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <vector>

#include "editor/EditorSettings.h"
#include "editor/EditorView.h"
#include "editor/commands/Clipboard.h"
#include "editor/commands/RotateHandle.h"
#include "editor/commands/StackingOrder.h"
#include "editor/commands/UndoHistory.h"
#include "editor/commands/UndoList.h"
#include "plan/Track.h"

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

struct EditorState {
  static constexpr std::int16_t kNone = kNoTrack;

  // State table.
  std::int16_t Trackaktuell = kNone;   // the most recently added track
  std::int16_t SelectTrack = kNone;    // the track single-track commands act on
  bool Segment = false;                // a selection list exists
  std::vector<std::int16_t> SegmentTracks;  // the selection list, in selection order
  // Markieren, Moving and CtrlHover are states of the plan window's tools (PlanEditor asks them);
  // the band's and the move's start points belong to those tools.
  std::int16_t HoverTrack = kNone;     // the track highlighted while Ctrl is held
  bool Ignore = false;                 // a selection exists whose marking may not be visible
  std::int16_t GIndex = kNone;         // track for "&Anschlüsse tauschen"
  std::int16_t ChosenTrack = 0;        // 1-based list position of the chosen library track
  QRectF Markierung;                   // band while banding, selection extent afterwards

  UndoHistory undo;  // the steps "&Rückgängig" and "&Wiederholen" walk
  SwapState swap;
  ConnectToolState tool;
  RotateHandle handle;
  StackingOrder stacking;
  Clipboard clip;
  EditorSettings editorSettings;
  EditMenuState menu;
  QString statusText;  // the status bar's first panel

  // Whether `track` is in the selection list.
  bool selected(int track) const;
  // The selection, the current, hover and swap tracks are forgotten (a new or loaded plan).
  void forgetSelection();
};
