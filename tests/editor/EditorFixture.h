#pragma once
// A library folder written in code and a headless editor session on it.
//
// Library "Test" (loaded): 1 straight 10 cm, 2 curve R 30 cm / 30°, 3 end piece with a single
// point, 4 straight 1 cm. Library "Extra" is only opened, so the chooser ends in "...".

#include <gtest/gtest.h>

#include <memory>

#include "editor/PlanEditor.h"
#include "editor/ScriptRunner.h"
#include "libraries/LibrarySet.h"
#include "plan/Plan.h"
#include "render/PlanPicture.h"
#include "support/LibraryBuilder.h"
#include "support/TempDir.h"

namespace editor_fixtures {

inline TrackDef endPiece() {
  TrackDef d = fixtures::straight(5);
  d.Bemerkung = QStringLiteral("Prellbock");
  d.Typ = 9;
  d.Mpoints = {{0, 4.3f, 0}};
  d.AnzahlMpoints = 0;
  return d;
}

inline void writeLibraries(const TempDir& dir) {
  dir.write(QStringLiteral("test.bbl"),
            fixtures::library(QStringLiteral("Test"),
                              {fixtures::straight(10), fixtures::curve(30, 30), endPiece(), fixtures::straight(1)}));
  dir.write(QStringLiteral("zextra.bbl"), fixtures::straightsLibrary(QStringLiteral("Extra"), 2, false));
}

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    writeLibraries(dir);
    session = std::make_unique<ScriptSession>(dir.path());
    list().chooseLibrary(list().FindItem(QStringLiteral("Test")));
  }
  PlanEditor& editor() { return session->editor(); }
  Plan& plan() { return session->plan(); }
  TrackList& list() { return editor().trackList(); }
  const Track& track(int i) { return plan().Tracks.at(size_t(i)); }
  QRectF image(int i) { return QRectF(editor().picture().trk.at(size_t(i)).rect); }
  void click(QPointF p, int button = kLeftButton, int shift = 0) {
    editor().mouseMove(p, 0, shift);
    editor().mousePress(p, button, shift);
    editor().mouseRelease(p, button, shift);
  }
  void drag(QPointF from, QPointF to, int shift = 0) {
    editor().mousePress(from, kLeftButton, shift);
    editor().mouseMove(to, kLeftButton, shift);
    editor().mouseRelease(to, kLeftButton, shift);
  }
  // Places definition `entry` (1-based) with its point 0 at p.
  int place(int entry, QPointF p) {
    list().chooseEntry(entry - 1);
    click(p);
    return editor().Trackanzahl() - 1;
  }
  // A click on free space far from every track, clearing a selection.
  void clickAway() { click(QPointF(2500, 2500)); }

  TempDir dir;
  std::unique_ptr<ScriptSession> session;
};

}  // namespace editor_fixtures
