#pragma once
// The plan's placed tracks as the plan picture draws them, and the plan's drawing hooks
// answered by the plan picture.

#include "plan/Plan.h"
#include "plan/PlanHooks.h"
#include "render/PlacedTracks.h"

class PlanPicture;

class PlanTrackStore : public TrackStore {
 public:
  explicit PlanTrackStore(Plan& plan) : plan_(&plan) {}

  int CountTracks() const override { return plan_->CountTracks(); }
  PlacedTrackView track(int index) const override;
  QPointF mpointOffset(int index, int point) const override;

 private:
  Plan* plan_;
};

// Answers the plan's drawing hooks with the plan picture: drawing one track, redrawing, clearing,
// a new plan size; the busy pointer and pending events go to the window showing the picture (its
// host). The editor derives from it for the hooks it owns.
class PlanPictureHooks : public PlanHooks {
 public:
  PlanPictureHooks(PlanPicture& picture, Plan& plan) : picture_(&picture), plan_(&plan) {}

  void drawTrack(int index) override;
  void drawJoinedTrack(int index) override;
  void redrawPlan() override;
  void clearPicture() override;
  void planResized(int width, int height) override;
  void setBusy(bool busy) override;
  void processEvents() override;

 protected:
  PlanPicture* picture_;
  Plan* plan_;
};
