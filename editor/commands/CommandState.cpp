/*
 * Small helpers of the command state: the selection's membership test and reset, and the joint an
 * append leaves for swapping ends.
 */
#include "editor/commands/CommandState.h"

#include <algorithm>

bool CommandSelection::contains(int track) const {
  return std::find(SegmentTracks.begin(), SegmentTracks.end(), std::int16_t(track)) != SegmentTracks.end();
}

void CommandSelection::clear() {
  SegmentTracks.clear();
  Segment = false;
  Ignore = false;
}

// A partner point of 0 marks the partner as joined by its first point.
void SwapState::rememberAppend(int partner, int partnerPoint, int ownPoint) {
  SwapPartnerTrack = std::int16_t(partner);
  SwapPartnerPoint = std::uint8_t(partnerPoint);
  SwapPartnerIsFirst = partnerPoint == 0;
  SwapOwnPoint = std::uint8_t(ownPoint);
}
