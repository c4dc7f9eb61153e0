#pragma once
// What the plan picture needs of the plan's placed tracks. The plan model fills this seam; the
// drawing never holds a track by pointer, only by its index.

#include <QPointF>
#include <QRect>
#include <QString>
#include <vector>

#include "libraries/TrackDef.h"
#include "plan/TrackGeometry.h"
#include "render/DisplaySettings.h"

// A snapshot of one placed track as drawing reads it.
struct PlacedTrackView {
  const TrackDef* def = nullptr;  // nullptr when the definition is not available
  QString libraryName;            // `BName` of the track's library
  float PosX = 0;
  float PosY = 0;
  float Winkel = 0;
  int Index = 0;
  bool Tunnel = false;
  ColorRef Color = kNoOverrideColor;
  bool steep = false;  // steeper than the plan's maximum grade
};

class TrackStore {
 public:
  virtual ~TrackStore() = default;
  // Highest index of the plan's tracks, -1 for none.
  virtual int CountTracks() const = 0;
  virtual PlacedTrackView track(int index) const = 0;
  // The stored offset of connection point `point` relative to the track origin.
  virtual QPointF mpointOffset(int index, int point) const = 0;
};

// A plain list of placed tracks: for previews, benchmarks and tests that need no plan file. The
// drawing only reads it; whoever owns the list changes `tracks` directly.
class SimpleTrackStore : public TrackStore {
 public:
  struct Entry {
    PlacedTrackView view;
    std::vector<QPointF> offsets;
  };
  std::vector<Entry> tracks;

  int add(const TrackDef* def, float x, float y, float winkel, const QString& libraryName = QString()) {
    Entry e;
    e.view.def = def;
    e.view.libraryName = libraryName;
    e.view.PosX = x;
    e.view.PosY = y;
    e.view.Winkel = winkel;
    e.view.Index = int(tracks.size());
    e.offsets.assign(kMaxTrackMpoints, QPointF());
    // Offsets as a plan computes them when a track is placed.
    if (def)
      for (int i = 0; i <= def->AnzahlMpoints && i < kMaxTrackMpoints; ++i) e.offsets[size_t(i)] = PointOffset(*def, i, winkel);
    tracks.push_back(e);
    return e.view.Index;
  }
  int CountTracks() const override { return int(tracks.size()) - 1; }
  PlacedTrackView track(int index) const override { return tracks.at(size_t(index)).view; }
  QPointF mpointOffset(int index, int point) const override {
    return tracks.at(size_t(index)).offsets.at(size_t(point));
  }
};

// The hit-test image of a placed track: a transparent rectangle over the plan (plan units) that
// receives the mouse; its tool tip is the track's description (PlanPicture::toolTip).
// `order` is its stacking slot, the track's index.
struct TrackHitImage {
  QRect rect;
  bool visible = false;
  int order = 0;
};

// A selection frame around a track's image, 2 pixels wide in the selection colour.
struct SelectionFrame {
  QRect rect;
  bool visible = false;
};
