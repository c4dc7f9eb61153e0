/*
 * Connects the plan with its drawing: PlanTrackStore reads placed tracks into views, looking up
 * each one's definition and library name, and PlanPictureHooks forwards the plan's drawing
 * requests to the plan picture and its host window.
 */
#include "render/PlanTrackStore.h"

#include "libraries/LibrarySet.h"
#include "render/PlanPicture.h"

PlacedTrackView PlanTrackStore::track(int index) const {
  const Track& t = plan_->Tracks.at(size_t(index));
  PlacedTrackView v;
  v.def = plan_->definitionOf(t);
  const auto& biblios = plan_->libraries().Biblios;
  // An index outside the library list leaves the library name empty.
  if (t.BiblioIndex >= 0 && t.BiblioIndex < int(biblios.size())) v.libraryName = biblios[size_t(t.BiblioIndex)].BName;
  v.PosX = t.PosX;
  v.PosY = t.PosY;
  v.Winkel = t.Winkel;
  v.Index = index;
  v.Tunnel = t.Tunnel;
  v.Color = t.Color;
  return v;
}

QPointF PlanTrackStore::mpointOffset(int index, int point) const {
  const Track& t = plan_->Tracks.at(size_t(index));
  // A point number outside 0 to kMaxPoints − 1 gives offset (0, 0).
  if (point < 0 || point >= Track::kMaxPoints) return {};
  return {t.MPoints[size_t(point)].X, t.MPoints[size_t(point)].Y};
}

void PlanPictureHooks::drawTrack(int index) { picture_->DrawSingleTrack(index); }

void PlanPictureHooks::redrawPlan() { picture_->DrawAllTracks(false); }

void PlanPictureHooks::clearPicture() { picture_->clearPicture(); }

void PlanPictureHooks::planResized(int width, int height) {
  picture_->createPlan(width, height);
  picture_->setBaseboard(&plan_->Platte);
}

void PlanPictureHooks::setBusy(bool busy) { picture_->host().setBusy(busy); }

void PlanPictureHooks::processEvents() { picture_->host().processEvents(); }

void PlanPictureHooks::drawJoinedTrack(int index) {
  // Calls the virtual drawTrack, so a derived class's own track drawing is used.
  drawTrack(index);
  if (picture_->settings().GraphicDetails == 2) redrawPlan();
}
