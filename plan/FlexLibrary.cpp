/*
 * Keeps the plan's flex pieces in step with the plan library's definitions in the LibrarySet, so
 * that definition n matches pieces_[n-1]. add attaches the library on the first piece, and load
 * rebuilds both from a file section. sectionFor gathers the definitions the tracks use, renumbered
 * for saving.
 */
#include "plan/FlexLibrary.h"

#include "libraries/LibrarySet.h"
#include "plan/PlanFile.h"
#include "plan/Track.h"

// An empty piece list counts as no library, even while the set still has one attached.
int FlexLibrary::libraryIndex() const { return pieces_.empty() ? -1 : libs_->planLibrary(); }

bool FlexLibrary::holds(const Track& track) const {
  const int lib = libraryIndex();
  return lib >= 0 && track.BiblioIndex == lib && track.TrackBiblioIndex >= 1 && track.TrackBiblioIndex <= count();
}

const FlexPiece* FlexLibrary::piece(int number) const {
  return number >= 1 && number <= count() ? &pieces_[std::size_t(number - 1)] : nullptr;
}

std::optional<FlexDefinition> FlexLibrary::definitionOf(const Track& track) const {
  if (!holds(track)) return std::nullopt;
  const TrackDef* def = libs_->definition(track.BiblioIndex, track.TrackBiblioIndex);
  if (!def) return std::nullopt;
  return FlexDefinition{*def, pieces_[std::size_t(track.TrackBiblioIndex - 1)]};
}

int FlexLibrary::add(const FlexDefinition& definition) {
  if (pieces_.empty()) {
    // The set may still hold a library of an earlier plan.
    libs_->removePlanLibrary();
    libs_->attachPlanLibrary(kFlexLibraryName);
  }
  const int number = libs_->addPlanDefinition(definition.def);
  // On failure the piece is not stored, so pieces_ stays in step with the definitions.
  if (number < 0) return -1;
  pieces_.push_back(definition.piece);
  return number;
}

void FlexLibrary::clear() {
  if (!pieces_.empty() || libs_->planLibrary() >= 0) libs_->removePlanLibrary();
  pieces_.clear();
}

bool FlexLibrary::load(const QByteArray& section) {
  clear();
  const std::optional<std::vector<FlexDefinition>> read = readFlexSection(section);
  if (!read) return false;
  for (const FlexDefinition& d : *read)
    if (add(d) < 0) {
      clear();
      return false;
    }
  return true;
}

QByteArray FlexLibrary::sectionFor(const std::vector<Track>& tracks, std::vector<int>& numbers) const {
  numbers.assign(tracks.size(), 0);
  std::vector<int> fileNumber(std::size_t(count()) + 1, 0);  // per definition number
  std::vector<FlexDefinition> used;
  for (std::size_t k = 0; k < tracks.size(); ++k) {
    const Track& t = tracks[k];
    const std::optional<FlexDefinition> d = definitionOf(t);
    if (!d) continue;
    const float whole = float(roundedWinkel(t.Winkel));
    // A track whose Winkel is not whole gets a definition of its own, with its path re-expressed
    // in the frame of the rounded angle, and never shares it.
    if (whole != t.Winkel) {
      const FlexPath path = d->piece.path.placed(QPointF(t.PosX, t.PosY), t.Winkel).inFrame(QPointF(t.PosX, t.PosY), whole);
      used.push_back(FlexDefinition{flexPieceDefinition(d->piece.tmpl, path), FlexPiece{d->piece.tmpl, path}});
      numbers[k] = int(used.size());
      continue;
    }
    // Whole-angle tracks share one file number per definition, assigned on first use: definitions
    // 5, 2, 5 with nothing before them become 1, 2, 1.
    int& n = fileNumber[std::size_t(t.TrackBiblioIndex)];
    if (n == 0) {
      used.push_back(*d);
      n = int(used.size());
    }
    numbers[k] = n;
  }
  std::vector<const FlexDefinition*> refs;
  for (const FlexDefinition& d : used) refs.push_back(&d);
  return flexSectionBytes(refs);
}
