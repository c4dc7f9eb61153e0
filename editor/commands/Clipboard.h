#pragma once
// The plan window's internal clipboard: copied tracks with their positions relative to the
// copied group and the joints among them, a partner given as its position in the list.

#include <optional>
#include <vector>

#include "plan/FlexTrack.h"
#include "plan/Track.h"

struct Clipboard {
  std::vector<Track> ClipTracks;
  // Per copied track, the definition of a flex piece: it travels with the copy, since the plan
  // library it came from may be gone (a new plan) when it is pasted.
  std::vector<std::optional<FlexDefinition>> ClipFlex;
  bool ClipFilled = false;  // set by the first copy, never cleared
};
