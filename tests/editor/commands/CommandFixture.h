#pragma once
// A plan with its picture and the editor state, for driving the editing commands directly.
// Definitions (library 0): 1 straight 10 cm, 2 curve, 3 buffer stop, 4 very short track,
// 5 turnout with three points, 6 straight 5 cm.

#include <gtest/gtest.h>

#include <QStringList>

#include "editor/commands/CommandContext.h"
#include "editor/commands/Connecting.h"
#include "editor/commands/EditorBasics.h"
#include "editor/commands/Undo.h"
#include "libraries/LibrarySet.h"
#include "plan/Plan.h"
#include "plan/PlanFixture.h"
#include "render/PlanPicture.h"
#include "render/PlanTrackStore.h"
#include "support/RecordingDialogs.h"

namespace cmdfixtures {

using planfixtures::BufferStop;
using planfixtures::Curve;
using planfixtures::Short;
using planfixtures::Straight;
using planfixtures::Straight5;
using planfixtures::Turnout;

class RecordingHooks : public CommandHooks {
 public:
  QString status;
  QString undoCaption;
  bool undoEnabled = false;
  bool active = true;
  void statusChanged(const QString& text) override { status = text; }
  void undoChanged(const QString& caption, bool enabled) override {
    undoCaption = caption;
    undoEnabled = enabled;
  }
  bool isActive() const override { return active; }
};

struct EditorWorld {
  RecordingDialogs dialogs;
  LibrarySet libs{dialogs};
  Plan plan{libs, dialogs};
  PlanPicture picture{dialogs};
  PlanTrackStore store{plan};
  PlanPictureHooks planHooks{picture, plan};
  EditorState state;
  RecordingHooks hooks;
  CommandContext c{plan, picture, state, hooks};

  explicit EditorWorld(int size = 800) {
    planfixtures::installLibrary(libs, planfixtures::definitions());
    plan.setHooks(&planHooks);
    picture.setTracks(&store);
    plan.ScaleWidth = plan.ScaleHeight = size;
    picture.createPlan(size, size);
    picture.settings().Mark = 0;
  }

  // A track placed as a click places it: angle `winkel`, origin at (x, y), drawn, on top. No step
  // records it: the history starts anew after it, as the editor's command runner finds.
  int place(int def, float x, float y, float winkel = 0) {
    const int i = addTrack(def, x, y, winkel);
    editcmd::checkHistory(c);
    return i;
  }
  int addTrack(int def, float x, float y, float winkel = 0) {
    const int i = plan.AddTrack(0, def);
    Track& t = plan.Tracks[std::size_t(i)];
    t.PosX = x;
    t.PosY = y;
    t.Winkel = winkel;
    plan.UpdatePointOffsets(i);
    state.stacking.sync(plan.Trackanzahl());
    state.Trackaktuell = std::int16_t(i);
    picture.DrawSingleTrack(i);
    return i;
  }
  int placeRecorded(int def, float x, float y) {
    const int i = addTrack(def, x, y);
    state.swap.forget();
    editcmd::recordUndo(c, UndoList::kPlace, i);
    return i;
  }
  // Appends definition `def` at point `point` of `target` as an append arrow does.
  int append(int target, int point, int def, bool unten = false) {
    const int n = plan.AddTrack(0, def);
    state.stacking.sync(plan.Trackanzahl());
    state.Trackaktuell = std::int16_t(n);
    const Track& t = plan.Tracks[std::size_t(target)];
    const Track& me = plan.Tracks[std::size_t(n)];
    if (me.Radius == 0 && plan.definitionOf(me)->Winkel == 0) unten = false;
    int my = point == 0 ? (unten ? 0 : 1) : (unten ? 1 : 0);
    if (t.AnzahlMpoints == 0) my = 0;
    plan.ConnectToTrack(n, target, my, point, unten, false);
    state.swap.rememberAppend(target, point, my);
    state.GIndex = kNoTrack;
    if (state.editorSettings.AutoConnect) plan.SearchConnectedTracks(n);
    picture.DrawSingleTrack(n);
    state.SelectTrack = std::int16_t(n);
    editcmd::recordUndo(c, UndoList::kAppend, n);
    return n;
  }
  void select(const std::vector<std::int16_t>& tracks) {
    editcmd::clearSelectionDisplay(c);
    editcmd::selectTracks(c, tracks);
  }
  // Drags the selection by (dx, dy) as the mouse move does: cut loose, shift, record.
  void moveSelection(float dx, float dy) {
    c.plan.cutLoose(state.SegmentTracks);
    for (int t : state.SegmentTracks) {
      plan.Tracks[std::size_t(t)].PosX += dx;
      plan.Tracks[std::size_t(t)].PosY += dy;
    }
    state.swap.forget();
    editcmd::recordMoveUndo(c, state.SegmentTracks, dx, dy);
  }
  const Track& track(int i) const { return plan.Tracks[std::size_t(i)]; }
  QPointF pointAt(int t, int p) const { return {track(t).absX(p), track(t).absY(p)}; }
  bool joined(int a, int pa, int b, int pb) const {
    const MPoint& m = track(a).MPoints[std::size_t(pa)];
    const MPoint& n = track(b).MPoints[std::size_t(pb)];
    return m.Connect && m.GLIndex == b && m.GLPunkt == pb && n.Connect && n.GLIndex == a && n.GLPunkt == pa;
  }
  QStringList messages() const { return dialogs.messages(); }
};

class CommandTest : public ::testing::Test, public EditorWorld {};

}  // namespace cmdfixtures
