#pragma once
// The plan window's internal clipboard: copied tracks with their positions relative to the
// copied group and the joints among them, a partner given as its position in the list.

#include <vector>

#include "plan/Track.h"

struct Clipboard {
  std::vector<Track> ClipTracks;
  bool ClipFilled = false;  // set by the first copy, never cleared
};
