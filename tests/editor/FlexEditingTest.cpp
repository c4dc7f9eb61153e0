// Flex track through the editor's script commands on the starter libraries: an oval that misses
// closed with an easement (exact joints, the minimum radius, a smooth drawing), laying by drags,
// length changes, and flex pieces through moving, copying, pasting, deleting, undo, save and load.
#include <gtest/gtest.h>

#include <QDir>
#include <cmath>
#include <memory>

#include "base/ScriptLines.h"
#include "editor/PlanEditor.h"
#include "editor/ScriptRunner.h"
#include "editor/commands/EditorBasics.h"
#include "libraries/CentreLine.h"
#include "libraries/LibrarySet.h"
#include "plan/FlexGeometry.h"
#include "plan/Plan.h"
#include "plan/TrackGeometry.h"
#include "render/PlanPicture.h"
#include "render/TrackDrawing.h"
#include "support/TempDir.h"

namespace {

const QString kStarterFolder = QStringLiteral(FEROLIN_STAGE_DIR "/Bibliotheken");
constexpr double kMinRadius = kDefaultFlexMinRadiusCm * 4;
constexpr double kPi = 3.14159265358979323846;

class FlexEditing : public ::testing::Test {
 protected:
  std::unique_ptr<ScriptSession> session = std::make_unique<ScriptSession>(kStarterFolder);
  Plan& plan() { return session->plan(); }

  // Runs script lines on the session; the error text of a failing line, else empty.
  QString run(const QString& lines) {
    static const ScriptCommandTable commands = editorScriptCommands();
    ScriptLineSource source(lines);
    session->attach(&source, &commands);
    runScriptSource(source, [&](const QString& name, const QStringList& words) {
      auto it = std::find_if(commands.begin(), commands.end(), [&](const ScriptCommand& c) { return c.name == name; });
      return it == commands.end() ? QStringLiteral("unbekannter Befehl ") + name : it->run(*session, words);
    });
    session->attach(nullptr, nullptr);
    return source.failed() ? source.failure() : QString();
  }
  QString output() {
    const QString out = QString::fromUtf8(session->out());
    session->out().clear();
    return out;
  }

  QPointF pointOf(int track, int i) {
    const Track& t = plan().Tracks.at(std::size_t(track));
    return QPointF(t.PosX, t.PosY) + PointOffset(*plan().definitionOf(t), i, t.Winkel);
  }
  // The direction pointing out of the track at point i.
  double outward(int track, int i) {
    const Track& t = plan().Tracks.at(std::size_t(track));
    return t.Winkel - plan().definitionOf(t)->Mpoints[std::size_t(i)].Winkel + (i == 0 ? 180 : 0);
  }
  bool isFlex(int track) { return plan().flexLibrary().holds(plan().Tracks.at(std::size_t(track))); }

  // Every joint of the plan: both points within `distance`, facing each other within `degrees`.
  ::testing::AssertionResult jointsMeet(double distance, double degrees) {
    for (int a = 0; a < plan().Trackanzahl(); ++a)
      for (int i = 0; i <= plan().Tracks[std::size_t(a)].AnzahlMpoints; ++i) {
        const MPoint& m = plan().Tracks[std::size_t(a)].MPoints[std::size_t(i)];
        if (!m.Connect) continue;
        const QPointF p = pointOf(a, i), q = pointOf(m.GLIndex, m.GLPunkt);
        const double d = std::hypot(p.x() - q.x(), p.y() - q.y());
        const double turn = std::fabs(norm180(outward(a, i) - outward(m.GLIndex, m.GLPunkt) - 180));
        if (d > distance || turn > degrees)
          return ::testing::AssertionFailure() << "joint " << a << "/" << i << " - " << m.GLIndex << "/" << int(m.GLPunkt)
                                               << ": " << d << " plan units, " << turn << "°";
      }
    return ::testing::AssertionSuccess();
  }

  // The tightest centre-line radius of all flex pieces (plan units).
  double tightestFlexRadius() {
    double k = 0;
    for (const Track& t : plan().Tracks)
      if (const auto d = plan().flexLibrary().definitionOf(t))
        for (const FlexPart& p : d->piece.path.parts) k = std::max(k, std::fabs(p.curvature));
    return k > 0 ? 1 / k : 1e300;
  }

  // One drag from free point `point` of `track`, `along` its heading and `left` of it.
  void drag(int track, int point, double along, double left) {
    const QPointF end = pointOf(track, point);
    const double h = outward(track, point) * kPi / 180;
    const QPointF p = end + QPointF(std::cos(h), -std::sin(h)) * along + QPointF(-std::sin(h), -std::cos(h)) * left;
    EXPECT_EQ(run(QStringLiteral("flex %1 %2 %3 %4\n").arg(track).arg(point).arg(p.x()).arg(p.y())), QString());
  }

  // The oval of the starter library's R1 curves, one side of it two flex bends of 93 cm (4,5° to
  // the right, 7,5° to the left): its free ends, point 1 of track 0 and point 0 of the returned
  // track, miss each other by about 5 cm across and 3°, the way only an S-curve closes. (A double
  // click appends at the lowest free point, so each half grows from point 0 on; the second half
  // starts turned, by the right arrow.)
  int missingOval() {
    EXPECT_EQ(run(QStringLiteral("library Ferolin H0\ndoubleclick 10\ndoubleclick 10\ndoubleclick 10\n"
                                 "doubleclick 10\ndoubleclick 10\ndoubleclick 10\nchoose 9\n")),
              QString());
    drag(5, 0, 371.6, -14.6);
    drag(6, 1, 370.9, 24.3);
    const QPointF middle = (pointOf(7, 0) + pointOf(7, 1)) / 2;
    EXPECT_EQ(run(QStringLiteral("library Ferolin H0\nchoose 10\nmove %1 %2\narrow 1 right\ndoubleclick 10\n"
                                 "doubleclick 10\ndoubleclick 10\ndoubleclick 10\ndoubleclick 10\n")
                      .arg(middle.x())
                      .arg(middle.y())),
              QString());
    return plan().Trackanzahl() - 1;
  }
};

// Arcs as the drawing hands them over, in plan units and radians.
class ArcRecorder : public DrawTarget {
 public:
  struct Arc {
    double cx, cy, r, from, to;
  };
  std::vector<Arc> arcs;
  void setColor(ColorRef) override {}
  void setLineWidth(int) override {}
  void setLineStyle(LineStyle) override {}
  void setScale(double, double) override {}
  void line(int, int, int, int) override {}
  void arc(double cx, double cy, double r, double from, double to) override { arcs.push_back({cx, cy, r, from, to}); }
  void setFont(const QString&, double, bool) override {}
  QSizeF textSize(const QString&) override { return {}; }
  void text(double, double, const QString&) override {}
};

struct RailEnd {
  QPointF p;
  double lineDirection;  // degrees, modulo 180
};

std::vector<RailEnd> railEnds(const TrackDef& def, const Track& t) {
  ArcRecorder r;
  DrawContext context;
  DrawTrackDefArgs args;
  args.x = t.PosX;
  args.y = t.PosY;
  args.angle = t.Winkel;
  args.trackNumber = t.Index + 1;
  DrawTrackDef(def, r, args, context);
  std::vector<RailEnd> ends;
  for (const auto& a : r.arcs)
    for (double angle : {a.from, a.to}) {
      const QPointF p(a.cx + a.r * std::cos(angle), a.cy - a.r * std::sin(angle));
      ends.push_back({p, std::fmod(angle * 180 / kPi + 90 + 360, 180.0)});
    }
  return ends;
}

}  // namespace

TEST_F(FlexEditing, AnOvalThatMissesIsClosedSmoothlyByAnEasement) {
  const int last = missingOval();
  // The miss, seen from the oval's other end.
  const QPointF a = pointOf(0, 1), b = pointOf(last, 0);
  const double h = outward(0, 1) * kPi / 180;
  const double across = -(b.x() - a.x()) * std::sin(h) - (b.y() - a.y()) * std::cos(h);
  EXPECT_NEAR(std::fabs(across) / 4, 5, 0.3);
  EXPECT_NEAR(std::fabs(norm180(outward(last, 0) - outward(0, 1) - 180)), 3, 0.05);

  EXPECT_EQ(run(QStringLiteral("choose 9\nflexjoin %1 0 0 1\n").arg(last)), QString());
  EXPECT_EQ(output().count(QStringLiteral("MESSAGE")), 0);
  ASSERT_GT(plan().Trackanzahl(), last + 1);
  // Both ends joined, every joint of the loop meets, no point is left free.
  EXPECT_TRUE(plan().Tracks[std::size_t(last)].MPoints[0].Connect);
  EXPECT_TRUE(plan().Tracks[0].MPoints[1].Connect);
  for (const Track& t : plan().Tracks)
    for (int i = 0; i <= t.AnzahlMpoints; ++i) EXPECT_TRUE(t.MPoints[std::size_t(i)].Connect) << t.Index << "/" << i;
  EXPECT_TRUE(jointsMeet(0.01, 0.01));
  EXPECT_GE(tightestFlexRadius(), kMinRadius - 1e-9);

  // Drawn: where one track's rails end the next one's go on without a kink.
  double worst = 0;
  int joints = 0;
  for (int n = last + 1; n < plan().Trackanzahl(); ++n)
    for (int i = 0; i <= 1; ++i) {
      const Track& t = plan().Tracks[std::size_t(n)];
      const int next = t.MPoints[std::size_t(i)].GLIndex;
      const QPointF j = pointOf(n, i);
      const auto mine = railEnds(*plan().definitionOf(t), t);
      const auto theirs = railEnds(*plan().definitionOf(plan().Tracks[std::size_t(next)]), plan().Tracks[std::size_t(next)]);
      int matched = 0;
      for (const RailEnd& e : mine) {
        if (std::hypot(e.p.x() - j.x(), e.p.y() - j.y()) > 6) continue;
        for (const RailEnd& f : theirs)
          if (std::hypot(e.p.x() - f.p.x(), e.p.y() - f.p.y()) < 0.05) {
            const double kink = std::fabs(std::remainder(e.lineDirection - f.lineDirection, 180.0));
            worst = std::max(worst, kink);
            ++matched;
          }
      }
      EXPECT_GE(matched, 2) << "rails of track " << n << " and " << next;
      ++joints;
    }
  EXPECT_GT(joints, 4);
  EXPECT_LE(worst, 0.1);
}

TEST_F(FlexEditing, DragsLayOnFromFreeEndsAndTheLengthChanges) {
  ASSERT_EQ(run(QStringLiteral("library Ferolin H0\ndoubleclick 1\nchoose 9\n")), QString());
  const QPointF end = pointOf(0, 1);
  // Straight on, then a bend to the right from its end: each joined to the one before.
  ASSERT_EQ(run(QStringLiteral("flex 0 1 %1 %2\n").arg(end.x() + 200.3).arg(end.y())), QString());
  ASSERT_EQ(plan().Trackanzahl(), 2);
  EXPECT_TRUE(isFlex(1));
  EXPECT_NEAR(plan().definitionOf(plan().Tracks[1])->Laenge, 50.1f, 1e-4);  // 500,75 mm: 501 mm
  EXPECT_EQ(plan().Tracks[1].MPoints[0].GLIndex, 0);
  const QPointF e1 = pointOf(1, 1);
  ASSERT_EQ(run(QStringLiteral("flex 1 1 %1 %2\n").arg(e1.x() + 200).arg(e1.y() + 80)), QString());
  ASSERT_EQ(plan().Trackanzahl(), 3);
  EXPECT_TRUE(jointsMeet(0.01, 0.01));
  const TrackDef& bend = *plan().definitionOf(plan().Tracks[2]);
  EXPECT_GT(bend.Radius, 0);

  // Undo takes the last drag back, as an append.
  ASSERT_EQ(run(QStringLiteral("menu\n")), QString());
  EXPECT_TRUE(output().contains(QStringLiteral("undo=Rückgängig: Gleis anfügen")));
  ASSERT_EQ(run(QStringLiteral("undo\n")), QString());
  EXPECT_EQ(plan().Trackanzahl(), 2);
  EXPECT_FALSE(plan().Tracks[1].MPoints[1].Connect);

  // A length change keeps the start, frees the far end; a bend keeps its radius.
  ASSERT_EQ(run(QStringLiteral("flex 1 1 %1 %2\nflexlength 1 30\n").arg(e1.x() + 200).arg(e1.y() + 80)), QString());
  EXPECT_NEAR(plan().definitionOf(plan().Tracks[1])->Laenge, 30.0f, 1e-4);
  EXPECT_FALSE(plan().Tracks[1].MPoints[1].Connect);
  EXPECT_FALSE(plan().Tracks[2].MPoints[0].Connect);
  EXPECT_TRUE(plan().Tracks[1].MPoints[0].Connect);
  EXPECT_LT(std::hypot(pointOf(1, 0).x() - end.x(), pointOf(1, 0).y() - end.y()), 1e-3);
  const float radius = plan().definitionOf(plan().Tracks[2])->Radius;
  ASSERT_EQ(run(QStringLiteral("flexlength 2 12.34\n")), QString());
  EXPECT_FLOAT_EQ(plan().definitionOf(plan().Tracks[2])->Radius, radius);
  EXPECT_NEAR(plan().definitionOf(plan().Tracks[2])->Laenge, 12.3f, 1e-4);

  // Not flex, a taken point, a sectional template: told, nothing changes.
  output();
  ASSERT_EQ(run(QStringLiteral("flexlength 0 30\nflex 0 1 900 900\nlibrary Ferolin H0\nchoose 1\nflex 0 0 0 0\n")), QString());
  const QString out = output();
  EXPECT_TRUE(out.contains(QStringLiteral("MESSAGE Ferolin: Nur bei Flexgleis kann die Länge geändert werden.")));
  EXPECT_TRUE(out.contains(QStringLiteral("MESSAGE Ferolin: Gleis 0 hat keinen freien Anschlusspunkt 1.")));
  EXPECT_EQ(plan().Trackanzahl(), 3);
  EXPECT_FALSE(run(QStringLiteral("flexlength 9 30\n")).isEmpty());
  EXPECT_FALSE(run(QStringLiteral("flex 0 8 1 1\n")).isEmpty());
}

TEST_F(FlexEditing, FlexPiecesMoveCopyPasteDeleteAndComeBackFromTheFile) {
  missingOval();
  ASSERT_EQ(run(QStringLiteral("choose 9\nflexjoin %1 0 0 1\n").arg(plan().Trackanzahl() - 1)), QString());
  const int tracks = plan().Trackanzahl();
  // Where the points lie; with `flexOnly` those of the flex pieces.
  auto snapshot = [this](bool flexOnly = false) {
    std::vector<QPointF> points;
    for (int n = 0; n < plan().Trackanzahl(); ++n)
      for (int i = 0; i <= plan().Tracks[std::size_t(n)].AnzahlMpoints; ++i)
        if (!flexOnly || isFlex(n)) points.push_back(pointOf(n, i));
    return points;
  };
  const std::vector<QPointF> before = snapshot();

  // The plan moved by 10 cm each way: every point 40 plan units on, the joints whole.
  ASSERT_EQ(run(QStringLiteral("moveplan 10 10\n")), QString());
  const std::vector<QPointF> moved = snapshot();
  for (std::size_t k = 0; k < before.size(); ++k) {
    EXPECT_NEAR(moved[k].x() - before[k].x(), 40, 1e-3);
    EXPECT_NEAR(moved[k].y() - before[k].y(), 40, 1e-3);
  }
  EXPECT_TRUE(jointsMeet(0.01, 0.01));

  // Saved and loaded: the same pieces at the same points, in one file. (The curves laid on from a
  // flex piece lie at its end's fraction of a degree, which the file rounds off as for any track.)
  TempDir dir;
  const QString file = dir.file(QStringLiteral("oval.glp"));
  const std::vector<QPointF> flexPoints = snapshot(true);
  ASSERT_EQ(run(QStringLiteral("save %1\nnew\nload %1\n").arg(file)), QString());
  EXPECT_FALSE(output().contains(QStringLiteral("MESSAGE")));
  ASSERT_EQ(plan().Trackanzahl(), tracks);
  const std::vector<QPointF> loaded = snapshot(true);
  ASSERT_EQ(loaded.size(), flexPoints.size());
  for (std::size_t k = 0; k < loaded.size(); ++k)
    EXPECT_LT(std::hypot(loaded[k].x() - flexPoints[k].x(), loaded[k].y() - flexPoints[k].y()), 1e-3);
  EXPECT_TRUE(jointsMeet(0.01, 0.01));

  // Copied and pasted into a new plan: the pieces come along with their definitions.
  std::vector<std::int16_t> flexTracks;
  for (int n = 0; n < plan().Trackanzahl(); ++n)
    if (isFlex(n)) flexTracks.push_back(std::int16_t(n));
  ASSERT_GT(flexTracks.size(), 2u);
  session->editor().runCommand([&](CommandContext& c) { editcmd::selectTracks(c, flexTracks); });
  ASSERT_EQ(run(QStringLiteral("copy\nnew\npaste\n")), QString());
  ASSERT_EQ(plan().Trackanzahl(), int(flexTracks.size()));
  for (int n = 0; n < plan().Trackanzahl(); ++n) EXPECT_TRUE(isFlex(n));
  EXPECT_TRUE(jointsMeet(0.01, 0.01));
  // Pasted again: the copy is seen lying on the first (their pieces are the same) and moves on by
  // a step; deleting it leaves the first whole.
  const std::size_t n = flexTracks.size();
  ASSERT_EQ(run(QStringLiteral("paste\n")), QString());
  ASSERT_EQ(plan().Trackanzahl(), int(2 * n));
  for (std::size_t k = 0; k < n; ++k) {
    EXPECT_NEAR(plan().Tracks[n + k].PosX - plan().Tracks[k].PosX, 40, 1e-3);
    EXPECT_NEAR(plan().Tracks[n + k].PosY - plan().Tracks[k].PosY, 40, 1e-3);
  }
  ASSERT_EQ(run(QStringLiteral("delete\n")), QString());
  EXPECT_EQ(plan().Trackanzahl(), int(flexTracks.size()));
  EXPECT_TRUE(jointsMeet(0.01, 0.01));
  const QString again = dir.file(QStringLiteral("kopie.glp"));
  ASSERT_EQ(run(QStringLiteral("save %1\nnew\nload %1\n").arg(again)), QString());
  EXPECT_EQ(plan().Trackanzahl(), int(flexTracks.size()));
  EXPECT_EQ(plan().flexLibrary().count(), int(flexTracks.size()));  // the file keeps only what is used
}
