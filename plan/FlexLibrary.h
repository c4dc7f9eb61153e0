#pragma once
// The plan's own library of flex pieces, "Flexgleise (Plan)". Its definitions live in the library
// set (LibrarySet::planLibrary), so tracks refer to them and are drawn, moved and copied like any
// library's; each definition's template and centre line are kept here, number for number.
//
// Definitions are only added while a plan is open, never changed or removed: a track that undo
// brings back, or that still refers to an older length, finds its own. A save writes only the
// definitions the tracks use, numbered in the order the tracks first use them.

#include <QByteArray>
#include <optional>
#include <vector>

#include "plan/FlexTrack.h"

class LibrarySet;
class Track;

class FlexLibrary {
 public:
  explicit FlexLibrary(LibrarySet& libraries) : libs_(&libraries) {}

  // Index of the library in Biblios; -1 while the plan has no pieces.
  int libraryIndex() const;
  bool holds(const Track& track) const;
  // The piece of definition `number` (1-based), or nullptr.
  const FlexPiece* piece(int number) const;
  // Definition and piece of a track of this library, or nullopt.
  std::optional<FlexDefinition> definitionOf(const Track& track) const;
  // Adds a definition; its number, or -1 when the definition table is full.
  int add(const FlexDefinition& definition);
  int count() const { return int(pieces_.size()); }
  // Forgets every piece (a new or loaded plan).
  void clear();

  // Takes the definitions of a section as the plan library; false (nothing taken) when the
  // section does not read whole.
  bool load(const QByteArray& section);
  // The section a save writes for `tracks`; `numbers` receives, per track, the number of its
  // definition in the file (0 for a track that is no piece). Empty when no track is a piece. A
  // piece turned by a fraction of a degree (the file keeps whole degrees) is written with a
  // definition of its own turned by that fraction, so it stays where it lies.
  QByteArray sectionFor(const std::vector<Track>& tracks, std::vector<int>& numbers) const;

 private:
  LibrarySet* libs_;
  std::vector<FlexPiece> pieces_;
};
