/*
 * Copy stores the chosen tracks in the editor's clipboard as records, with positions relative to
 * the group's top-left corner and joints renumbered as positions in the record list. Paste turns
 * the records into new plan tracks, restores the joints through a map from record position to new
 * track index, selects the result and records an undo step. Cut is Copy followed by the delete
 * command. Flex pieces carry their definition in ClipFlex, so they can be measured and pasted
 * after the plan's flex library has changed. clipboardBox measures the records, which Paste uses
 * to centre them.
 */
#include "editor/commands/ClipboardCommands.h"

#include <algorithm>

#include "editor/commands/Deletion.h"
#include "editor/commands/EditorBasics.h"
#include "editor/commands/Undo.h"
#include "editor/commands/Overlaps.h"
#include "plan/FlexLibrary.h"
#include "plan/Plan.h"
#include "plan/PlanBounds.h"
#include "plan/TrackGeometry.h"
#include "render/PlanPicture.h"

namespace editcmd {

namespace {
// Copies what a new track needs besides its definition; of the points only the heights are taken,
// and Copy sets the positions and joints of the points itself for a selection.
Track record(const Track& source, float x, float y) {
  Track r;
  r.PosX = x;
  r.PosY = y;
  r.TrackBiblioIndex = source.TrackBiblioIndex;
  r.BibliostartIndex = source.BibliostartIndex;
  r.BiblioIndex = source.BiblioIndex;
  r.AnzahlMpoints = source.AnzahlMpoints;
  r.Winkel = source.Winkel;
  r.Tunnel = source.Tunnel;
  r.Flex = source.Flex;
  r.Ebene = source.Ebene;
  r.Color = source.Color;
  for (int i = 0; i < Track::kMaxPoints; ++i) r.MPoints[std::size_t(i)].Height = source.MPoints[std::size_t(i)].Height;
  return r;
}

// A new track made from clipboard record `r`, shifted by `offset`; -1 when its definition is no
// longer loaded. A flex piece shares the definition it was copied from while the plan library
// still holds it (so a paste onto its original is seen as a twin); else its definition joins it.
int makeTrack(CommandContext& c, const Track& r, const std::optional<FlexDefinition>& flex, QPointF offset) {
  int library = r.BiblioIndex, number = r.TrackBiblioIndex;
  if (flex) {
    const FlexLibrary& plan = c.plan.flexLibrary();
    // A piece equal to the one the plan library holds keeps its number; otherwise the carried
    // definition is added and its new number is used.
    const FlexPiece* same = plan.holds(r) ? plan.piece(r.TrackBiblioIndex) : nullptr;
    if (!same || !(*same == flex->piece)) number = c.plan.flexLibrary().add(*flex);
    // The track is then made in the plan's flex library, whatever library the record named.
    library = c.plan.flexLibrary().libraryIndex();
  }
  // A negative number or a failed AddTrack gives -1, and the caller leaves this record out.
  const int n = number < 0 ? -1 : c.plan.AddTrack(library, number);
  if (n < 0) return -1;
  Track& t = c.plan.Tracks[std::size_t(n)];
  t.PosX = float(r.PosX + offset.x());
  t.PosY = float(r.PosY + offset.y());
  t.Winkel = r.Winkel;
  t.Tunnel = r.Tunnel;
  t.Ebene = r.Ebene;
  t.Flex = r.Flex;
  // A record that carries the selection colour as its own colour is given -1 instead.
  t.Color = r.Color == std::int32_t(c.picture.settings().ColorSelect) ? -1 : r.Color;
  for (int i = 0; i < Track::kMaxPoints; ++i) t.MPoints[std::size_t(i)].Height = r.MPoints[std::size_t(i)].Height;
  // After positions, angle and heights are set, the point offsets are brought up to date, the
  // stacking order grows to the new track count, and the new track becomes the most recent one.
  c.plan.UpdatePointOffsets(n);
  c.s.stacking.sync(c.plan.Trackanzahl());
  c.s.Trackaktuell = std::int16_t(n);
  return n;
}
}  // namespace

void Copy(CommandContext& c) {
  EditorState& sel = c.s;
  // With a selection list, entries that are not tracks are left out before the corner is measured.
  if (sel.Segment && !sel.SegmentTracks.empty()) {
    std::vector<std::int16_t> list;
    for (int t : sel.SegmentTracks)
      if (isTrack(c, t)) list.push_back(std::int16_t(t));
    // Starting at the plan's size lets any track position lower the minimum; tracks at (100,40)
    // and (130,60) become records at (0,0) and (30,20).
    float minX = float(c.plan.ScaleWidth), minY = float(c.plan.ScaleHeight);
    for (int t : list) {
      minX = std::min(minX, c.plan.Tracks[std::size_t(t)].PosX);
      minY = std::min(minY, c.plan.Tracks[std::size_t(t)].PosY);
    }
    std::vector<Track> records;
    std::vector<std::optional<FlexDefinition>> flex;
    for (int t : list) {
      const Track& source = c.plan.Tracks[std::size_t(t)];
      // Stored per record in the same order, so index j of ClipFlex belongs to ClipTracks[j].
      flex.push_back(c.plan.flexLibrary().definitionOf(source));
      Track r = record(source, source.PosX - minX, source.PosY - minY);
      // A joint to another copied track keeps its partner as a list position: with list {7,12}, a
      // joint of track 7 to track 12 gets GLIndex 1. A joint to a track outside the copy is stored
      // unjoined with GLIndex 0.
      for (int j = 0; j <= source.AnzahlMpoints && j < Track::kMaxPoints; ++j) {
        const MPoint& m = source.MPoints[std::size_t(j)];
        if (!m.Connect) continue;
        const auto at = std::find(list.begin(), list.end(), m.GLIndex);
        MPoint& p = r.MPoints[std::size_t(j)];
        p.X = m.X;
        p.Y = m.Y;
        p.Connect = at != list.end();
        p.GLPunkt = m.GLPunkt;
        p.GLIndex = std::int16_t(at != list.end() ? at - list.begin() : 0);
      }
      records.push_back(r);
    }
    // When nothing was a track, the clipboard keeps its earlier content.
    if (!records.empty()) {
      c.s.clip.ClipTracks = std::move(records);
      c.s.clip.ClipFlex = std::move(flex);
      c.s.clip.ClipFilled = true;
    }
  } else if (isTrack(c, sel.SelectTrack)) {
    const Track& source = c.plan.Tracks[std::size_t(sel.SelectTrack)];
    // A single track is stored at (0,0).
    c.s.clip.ClipTracks = {record(source, 0, 0)};
    c.s.clip.ClipFlex = {c.plan.flexLibrary().definitionOf(source)};
    c.s.clip.ClipFilled = true;
  }
  // Refreshes the menu, which can now enable pasting.
  RefreshMenu(c);
}

QRectF clipboardBox(const CommandContext& c) {
  // A null rectangle united with each track's bounds, so an empty clipboard gives a null box;
  // records whose definition is missing add nothing.
  QRectF box;
  const Clipboard& clip = c.s.clip;
  for (std::size_t j = 0; j < clip.ClipTracks.size(); ++j) {
    const Track& r = clip.ClipTracks[j];
    // A flex piece measures by the definition it carries: the plan library may have changed.
    const bool flex = j < clip.ClipFlex.size() && clip.ClipFlex[j];
    if (const TrackDef* def = flex ? &clip.ClipFlex[j]->def : c.plan.definitionOf(r))
      box = box.united(TrackBounds(*def, r.PosX, r.PosY, r.Winkel, true));
  }
  return box;
}

int Paste(CommandContext& c, QPointF centre) {
  const std::vector<Track> records = c.s.clip.ClipTracks;
  if (!c.s.clip.ClipFilled || records.empty()) return 0;
  auto flexOf = [&c](std::size_t j) {
    return j < c.s.clip.ClipFlex.size() ? c.s.clip.ClipFlex[j] : std::optional<FlexDefinition>();
  };
  int points = 0;
  // Each record needs its point count plus one; two records with AnzahlMpoints 1 and 2 need 5
  // points, and without room nothing is pasted.
  for (const Track& r : records) points += r.AnzahlMpoints + 1;
  if (!c.plan.checkRoomFor(int(records.size()), points)) return 0;
  // The copied tracks' box is centred on `centre`, or moved on from there where the copy would
  // lie exactly on its originals (a second paste at the same place).
  const QPointF offset = clearOffset(c.plan, records, centre - clipboardBox(c).center());
  // Every position is checked before any track is made, so a refused paste leaves the plan
  // unchanged.
  for (const Track& r : records)
    if (!isSanePosition(r.PosX + offset.x(), r.PosY + offset.y())) return 0;
  // Any swap remembered from an earlier append no longer applies once new tracks arrive.
  c.s.swap.forget();

  // A single track takes its own path with undo label 19 and places its extension buttons; a group
  // uses label 18.
  if (records.size() == 1) {
    const int n = makeTrack(c, records.front(), flexOf(0), offset);
    if (n < 0) return 0;
    c.picture.DrawSingleTrack(n);
    if (c.picture.settings().GraphicDetails == 2) c.picture.DrawAllTracks(true);
    c.plan.PositioniereExtensionButtons(n);
    clearSelectionDisplay(c);
    selectTracks(c, {std::int16_t(n)});
    recordStep(c, UndoList::UndoLabels[19]);
    c.s.Markierung = selectionExtent(c, c.s.SegmentTracks);
    if (c.s.editorSettings.Rotate) ShowMPArrow(c);
    c.plan.ChangeSinceLastSave = true;
    return 1;
  }

  // Record positions -> new indices; a record whose definition is missing is left out, and so
  // are the joints to it.
  std::vector<int> made(records.size(), -1);
  // All tracks are made before any joint is set, so every partner's new index is already known.
  for (std::size_t j = 0; j < records.size(); ++j) made[j] = makeTrack(c, records[j], flexOf(j), offset);
  std::vector<std::int16_t> pasted;
  for (std::size_t j = 0; j < records.size(); ++j) {
    if (made[j] < 0) continue;
    pasted.push_back(std::int16_t(made[j]));
    const Track& r = records[j];
    Track& t = c.plan.Tracks[std::size_t(made[j])];
    for (int i = 0; i <= r.AnzahlMpoints && i < Track::kMaxPoints; ++i) {
      const MPoint& m = r.MPoints[std::size_t(i)];
      // A joint is left out when its partner was not made, or when the partner's point lies beyond
      // the partner's point count.
      if (!m.Connect || m.GLIndex < 0 || std::size_t(m.GLIndex) >= made.size() || made[std::size_t(m.GLIndex)] < 0)
        continue;
      if (m.GLPunkt > c.plan.Tracks[std::size_t(made[std::size_t(m.GLIndex)])].AnzahlMpoints) continue;
      // Only this side is set here; the partner's record holds the reverse joint, so both
      // directions come back when both tracks were made.
      t.SetMPoint(i, t.MPoints[std::size_t(i)].X, t.MPoints[std::size_t(i)].Y, 1, m.GLPunkt,
                  made[std::size_t(m.GLIndex)]);
    }
    c.picture.DrawSingleTrack(made[j]);
  }
  // When no record could be made, nothing is selected and no undo step is recorded.
  if (pasted.empty()) return 0;
  clearSelectionDisplay(c);
  if (c.picture.settings().GraphicDetails == 2) c.picture.DrawAllTracks(true);
  selectTracks(c, pasted);
  c.s.Markierung = selectionExtent(c, c.s.SegmentTracks);
  if (c.s.editorSettings.Rotate) ShowMPArrow(c);
  c.plan.ChangeSinceLastSave = true;
  recordStep(c, UndoList::UndoLabels[18]);
  return int(pasted.size());
}

void Cut(CommandContext& c) {
  // Copy must run first, since the delete command removes the tracks it reads.
  Copy(c);
  deleteCommand(c);
}

}  // namespace editcmd
