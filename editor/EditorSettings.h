#pragma once
// The settings the editor reads. The application maps its settings record onto this value and
// back; the editor never reads the settings store itself. Defaults are those of an empty store.

#include <cstdint>

struct EditorSettings {
  bool DrawByMove = true;           // live picture while moving tracks
  bool Arrows = true;               // append arrows on hover
  bool Rotate = true;               // rotate handle on a selection
  bool AutoConnect = true;          // join further free ends after appending
  std::uint8_t ShowListe = 0;       // track list shows 0 the kind, 1 the order number
  bool ExtInfos = true;             // with the kind, the main dimensions too
  bool DoPositioning = true;        // list double-click places in the middle of the view
  bool DoAdding = true;             // list double-click appends at the current track
  int LastBiblio = 1;               // library chooser position shown last
  std::uint8_t LastMP = 0;          // pivot last confirmed in the rotate dialog
  int undoSteps = 50;               // steps the undo history keeps (3 .. 1000)
};
