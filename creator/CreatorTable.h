#pragma once
// What Kestrin's window and its constructor dialogs share: the open library's header and
// definitions, and the flags the dialogs' OK and Cancel change. The window's model owns it;
// a constructor dialog's model works on it while the dialog is open.

#include <functional>
#include <vector>

#include "libraries/LibraryFile.h"
#include "libraries/TrackDef.h"

// "no definition"
inline constexpr int kNoDefinition = 30000;

struct CreatorTable {
  // The open library's header; `library.AllTracks` counts its definitions.
  LibraryHeader library;
  // The library's definitions; while a constructor dialog is open one entry more, the work
  // record, which the dialog fills and the previews show.
  std::vector<TrackDef> TrackDefs;
  // A constructor dialog edits an existing definition, the one at `EditIndex`.
  bool Edit = false;
  int EditIndex = kNoDefinition;
  // New definitions are appended behind the table's entries (else the table restarts).
  bool HasTracks = false;
  // Set by a constructor's OK for a new track.
  bool GotTrack = false;
  // The kind chooser's AddTrack: the window refreshes its tree after a new track was confirmed.
  std::function<void()> AddTrack;

  // The work record while a dialog is open.
  TrackDef& workRecord() { return TrackDefs.back(); }
};
