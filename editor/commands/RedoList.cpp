/*
 * Keeps the redo steps as a stack. take pops the most recent step, fits compares that step with
 * the current tracks, caption names it, and bytes estimates the memory all the steps hold.
 */
#include "editor/commands/RedoList.h"

#include <algorithm>

// Precondition: the list is not empty, since back() on an empty vector is undefined.
RedoStep RedoList::take() {
  RedoStep step = std::move(steps_.back());
  steps_.pop_back();
  return step;
}

std::size_t RedoList::bytes() const {
  // Counts capacities rather than sizes, so memory that is reserved but unused is included.
  std::size_t n = sizeof(RedoList) + steps_.capacity() * sizeof(RedoStep);
  for (const RedoStep& s : steps_)
    n += (s.before.capacity() + s.after.capacity()) * sizeof(Track) + s.undoBefore.MovedTracks.capacity() * sizeof(std::int16_t);
  return n;
}

bool RedoList::fits(const std::vector<Track>& tracks) const {
  // An empty list never fits any tracks.
  return !steps_.empty() && sameTracksButColours(steps_.back().after, tracks);
}

QString RedoList::caption() const {
  // An empty list, or a code beyond the label table, falls back to label 0.
  const std::size_t code = !steps_.empty() && steps_.back().code < UndoList::UndoLabels.size() ? steps_.back().code : 0;
  return kCaptionPrefix + UndoList::UndoLabels[code];
}

bool sameTracksButColours(const std::vector<Track>& a, const std::vector<Track>& b) {
  // The four-iterator equal makes lists of different lengths unequal instead of reading past the
  // shorter one.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Track& x, const Track& y) {
    return x.Index == y.Index && x.TrackBiblioIndex == y.TrackBiblioIndex && x.BibliostartIndex == y.BibliostartIndex &&
           x.BiblioIndex == y.BiblioIndex && x.PosX == y.PosX && x.PosY == y.PosY && x.Winkel == y.Winkel &&
           x.AnzahlMpoints == y.AnzahlMpoints && x.MPoints == y.MPoints && x.Tunnel == y.Tunnel &&
           x.Radius == y.Radius && x.Ebene == y.Ebene && x.Flex == y.Flex;
  });
}
