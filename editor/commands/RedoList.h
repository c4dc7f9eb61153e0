#pragma once
// The steps "&Rückgängig" took back, most recent last, for "&Wiederholen". Each keeps the tracks as
// they were before it was taken back and the undo list of that moment, so that redoing it puts
// both back exactly; and the tracks as the undo left them, so that a change made since (which no
// step recorded) makes the step unrepeatable instead of being overwritten.

#include <QString>
#include <cstdint>
#include <vector>

#include "editor/commands/UndoList.h"
#include "plan/Track.h"

struct RedoStep {
  std::uint8_t code = 0;        // the undo label's number
  UndoList undoBefore;          // the undo list before the step was taken back
  std::vector<Track> before;    // the tracks before it was taken back
  std::vector<Track> after;     // the tracks it left
};

class RedoList {
 public:
  static inline const QString kCaptionPrefix = QStringLiteral("Wiederholen: ");

  void push(RedoStep step) { steps_.push_back(std::move(step)); }
  void clear() { steps_.clear(); }
  bool empty() const { return steps_.empty(); }
  int size() const { return int(steps_.size()); }
  RedoStep take();
  // The memory the steps hold, in bytes.
  std::size_t bytes() const;

  // The most recent step fits these tracks: they are as its undo left them (colours, which only
  // show the selection, aside). The editor empties the list after a command when it does not.
  bool fits(const std::vector<Track>& tracks) const;
  // "Wiederholen: " and the label of the step a redo would repeat, "Nicht möglich" without one.
  QString caption() const;

 private:
  std::vector<RedoStep> steps_;
};

// Whether two track lists agree in everything but the colours.
bool sameTracksButColours(const std::vector<Track>& a, const std::vector<Track>& b);
