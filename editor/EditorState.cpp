/*
 * Small routines of the editor state: a lookup in the selection list, clearing every selection and
 * hover index, and recording how an appended track hangs on its partner.
 */
#include "editor/EditorState.h"

#include <algorithm>

bool EditorState::selected(int track) const {
  // A linear search of the selection list.
  return std::find(SegmentTracks.begin(), SegmentTracks.end(), std::int16_t(track)) != SegmentTracks.end();
}

void EditorState::forgetSelection() {
  SelectTrack = kNone;
  SegmentTracks.clear();
  Segment = false;
  Ignore = false;
  Trackaktuell = kNone;
  HoverTrack = kNone;
  GIndex = kNone;
  Markierung = QRectF();
}

void SwapState::rememberAppend(int partner, int partnerPoint, int ownPoint) {
  SwapPartnerTrack = std::int16_t(partner);
  SwapPartnerPoint = std::uint8_t(partnerPoint);
  // The partner counts as first exactly when the joined point is 0.
  SwapPartnerIsFirst = partnerPoint == 0;
  SwapOwnPoint = std::uint8_t(ownPoint);
}
