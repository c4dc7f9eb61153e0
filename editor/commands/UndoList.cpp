#include "editor/commands/UndoList.h"

#include <algorithm>

const std::array<QString, 23> UndoList::UndoLabels = {
    QStringLiteral("Nicht möglich"),        QStringLiteral("Gleis platzieren"),
    QStringLiteral("Gleis löschen"),        QStringLiteral("Gleise löschen"),
    QStringLiteral("Gleis verschieben"),    QStringLiteral("Gleise verschieben"),
    QStringLiteral("Gleis drehen"),         QStringLiteral("Gleis rotieren"),
    QStringLiteral("BmpObjekt einfügen"),   QStringLiteral("BmpObjekt verschieben"),
    QStringLiteral("Gleise verbinden"),     QStringLiteral("Gleise trennen"),
    QStringLiteral("Adresse ändern"),       QStringLiteral("Zehnergruppe ändern"),
    QStringLiteral("Weiche ändern"),        QStringLiteral("Weichenart umschalten"),
    QStringLiteral("Ansicht löschen"),      QStringLiteral("BmpObjekt platzieren"),
    QStringLiteral("Gleise einfügen"),      QStringLiteral("Gleis einfügen"),
    QStringLiteral("Gleise rotieren"),      QStringLiteral("BmpObjekte verschieben"),
    QStringLiteral("Gleis anfügen"),
};

void UndoList::record(std::uint8_t code, int track) {
  UndoAction = {code, UndoAction[0], UndoAction[1]};
  UndoTrack = {std::int16_t(track), UndoTrack[0], UndoTrack[1]};
}

void UndoList::recordMove(const std::vector<std::int16_t>& tracks, float dx, float dy) {
  MovedTracks = tracks;
  MoveDeltaX = dx;
  MoveDeltaY = dy;
  record(kMove, 0);
}

void UndoList::ClearUndo() {
  UndoAction = {};
  MovedTracks.clear();
  MoveDeltaX = 0;
  MoveDeltaY = 0;
}

void UndoList::shift() { UndoAction = {UndoAction[1], UndoAction[2], 0}; }

QString UndoList::caption() const {
  const std::size_t code = UndoAction[0] < UndoLabels.size() ? UndoAction[0] : 0;
  return kCaptionPrefix + UndoLabels[code];
}

void UndoList::trackRemoved(int removed, bool undoingSlot0) {
  for (std::size_t k = 0; k < UndoAction.size(); ++k) {
    const std::uint8_t code = UndoAction[k];
    if (code != kPlace && code != kAppend) continue;
    if (UndoTrack[k] > removed) --UndoTrack[k];
    else if (UndoTrack[k] == removed && !(k == 0 && undoingSlot0)) {
      // Nothing left to undo for that entry; the older ones stay in order.
      for (std::size_t j = k; j + 1 < UndoAction.size(); ++j) {
        UndoAction[j] = UndoAction[j + 1];
        UndoTrack[j] = UndoTrack[j + 1];
      }
      UndoAction.back() = 0;
      --k;
    }
  }
  auto gone = std::remove(MovedTracks.begin(), MovedTracks.end(), std::int16_t(removed));
  MovedTracks.erase(gone, MovedTracks.end());
  for (std::int16_t& t : MovedTracks)
    if (t > removed) --t;
}

bool UndoList::namesOnlyTracksBelow(int trackCount) const {
  for (std::size_t k = 0; k < UndoAction.size(); ++k)
    if ((UndoAction[k] == kPlace || UndoAction[k] == kAppend) && (UndoTrack[k] < 0 || UndoTrack[k] >= trackCount))
      return false;
  if (UndoAction[0] == kMove || UndoAction[1] == kMove || UndoAction[2] == kMove)
    for (std::int16_t t : MovedTracks)
      if (t < 0 || t >= trackCount) return false;
  return true;
}
