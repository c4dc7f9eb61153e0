#pragma once
// The three-step undo list: placing by click (1), appending (22) and the last move (5).

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class UndoList {
 public:
  static constexpr std::uint8_t kPlace = 1;
  static constexpr std::uint8_t kMove = 5;
  static constexpr std::uint8_t kAppend = 22;
  static const std::array<QString, 23> UndoLabels;
  static inline const QString kCaptionPrefix = QStringLiteral("Rückgängig: ");

  std::array<std::uint8_t, 3> UndoAction{};  // slot 0 the most recent; 0 empty
  std::array<std::int16_t, 3> UndoTrack{};
  std::vector<std::int16_t> MovedTracks;     // the tracks of the last move
  float MoveDeltaX = 0;                      // its offset in plan units
  float MoveDeltaY = 0;

  // Records action `code` for track `track` in slot 0, the older entries moving down.
  void record(std::uint8_t code, int track);
  // Records the move of `tracks` by (dx, dy).
  void recordMove(const std::vector<std::int16_t>& tracks, float dx, float dy);
  void ClearUndo();
  // Drops slot 0 after it was undone.
  void shift();

  bool canUndo() const { return UndoAction[0] != 0; }
  // "Rückgängig: " and the label of the most recent entry.
  QString caption() const;

  // Track `removed` left the plan: later indices come down by one. An entry naming the removed
  // track itself (other than the one being undone) cannot be undone any more and is dropped.
  void trackRemoved(int removed, bool undoingSlot0);
  // Every entry names a track below `trackCount`.
  bool namesOnlyTracksBelow(int trackCount) const;
};
