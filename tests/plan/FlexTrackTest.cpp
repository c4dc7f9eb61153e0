// Flex pieces: built in the frame of a whole-degree track so their points stay exact, the look of
// their template, the drag of the flex tool and the join of two ends, and the plan library that
// keeps them in the plan file.
#include <gtest/gtest.h>

#include <cmath>

#include "FlexFixture.h"
#include "PlanFixture.h"
#include "libraries/CentreLine.h"
#include "libraries/LibraryFile.h"
#include "plan/FlexGeometry.h"
#include "plan/PlanFile.h"
#include "support/TempDir.h"

using namespace flexfixtures;
using namespace planfixtures;

namespace {
constexpr double kMinRadius = kDefaultFlexMinRadiusCm * 4;

FlexTemplate h0Template() { return FlexTemplate::of(QStringLiteral("Ferolin H0"), 7, flexibleTemplate(90)); }

double distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }
}  // namespace

TEST(FlexPiece, PlacedAtAWholeDegreeItsPointsAndHeadingsStayExact) {
  struct Case {
    QPointF start;
    double heading, length, curvature;
  };
  const Case cases[] = {
      {{100, 200}, 0, 360, 0},           {{100.3, 200.7}, 33.7, 250.5, 0},     {{1000, 1000}, 359.6, 400, 1 / 300.0},
      {{50, 60}, 181.2, 150, -1 / 80.0}, {{2000.1, 5.5}, 89.5, 600, 1 / 1500.0}, {{400, 400}, 270.25, 377, -1 / 60.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    const FlexPath path = FlexPath::chain(c.start, c.heading, {{c.length, c.curvature}});
    MemoryPlan p;
    const int n = p.plan.AddFlexTrack(buildFlexPiece(h0Template(), path));
    ASSERT_EQ(n, 0);
    const Track& t = p.plan.Tracks[0];
    EXPECT_EQ(t.Winkel, std::round(t.Winkel));
    EXPECT_EQ(roundedWinkel(t.Winkel), std::int16_t(t.Winkel));
    EXPECT_LT(distance(pointOf(p.plan, 0, 0), path.start()), 1e-3);
    EXPECT_LT(distance(pointOf(p.plan, 0, 1), path.end()), 1e-3);
    EXPECT_LT(turnBetween(headingOf(p.plan, 0, 0), path.startHeading()), 1e-3);
    EXPECT_LT(turnBetween(headingOf(p.plan, 0, 1), path.endHeading()), 1e-3);
    // The template's look and texts; a bend's radius as a curve's (to the outer rail).
    const TrackDef& d = *p.plan.definitionOf(t);
    EXPECT_EQ(d.Typ, TypFlexible);
    EXPECT_EQ(d.BestNr, flexibleTemplate(90).BestNr);
    EXPECT_NEAR(d.Laenge, c.length / 4, 1e-3);
    EXPECT_NEAR(d.Radius, c.curvature == 0 ? 0 : 1 / std::fabs(c.curvature) / 4 + 0.825, 1e-3);
    EXPECT_GT(d.Schwellenlinien, 0);
  }
}

TEST(FlexPiece, TheTemplatesLookIsMeasuredFromItsDrawing) {
  const TrackLook look = lookOfDefinition(flexibleTemplate(90));
  EXPECT_NEAR(look.railHalf, 2 * 1.65, 1e-4);
  EXPECT_NEAR(look.sleeperHalf, 2 * 1.65 + 2, 1e-4);
  EXPECT_NEAR(look.pitch, 4, 1e-4);
  EXPECT_TRUE(look.endSleepers);
  EXPECT_TRUE(look.bed);
  // Without sleepers a long template lays pieces without them.
  TrackDef bare = flexibleTemplate(90);
  bare.Linien.erase(bare.Linien.begin(), bare.Linien.begin() + bare.Schwellenlinien);
  bare.Schwellenlinien = 0;
  EXPECT_EQ(lookOfDefinition(bare).pitch, 0);
}

TEST(FlexPiece, SleepersRunOnEvenlyAcrossTheArcsOfATransition) {
  // Ten short arcs of growing curvature to the right, as a transition curve is drawn.
  std::vector<std::pair<double, double>> parts;
  for (int i = 0; i < 10; ++i) parts.emplace_back(7.3, -(i + 0.5) / 10 / 200.0);
  const TrackDef d = buildFlexPiece(h0Template(), FlexPath::chain({0, 0}, 20, parts)).definition.def;
  ASSERT_EQ(d.Schwellenlinien, 18);  // every 4 plan units along 73, none within 1 of the end
  for (int i = 1; i < d.Schwellenlinien; ++i) {
    const GleisLinie &a = d.Linien[std::size_t(i - 1)], &b = d.Linien[std::size_t(i)];
    const QPointF ma((a.X1 + a.X2) / 2, (a.Y1 + a.Y2) / 2), mb((b.X1 + b.X2) / 2, (b.Y1 + b.Y2) / 2);
    EXPECT_NEAR(distance(ma, mb), 4, 0.01) << i;
  }
}

TEST(FlexDrag, StraightAlongTheLineElseAnArcNeverBelowTheMinimumRadius) {
  const FlexPose start{{400, 400}, 0};
  struct Case {
    QPointF pointer;
    double length;  // plan units, 0 for nothing laid
    double radius;  // 0 for a straight
    int turn;       // +1 counter-clockwise on screen, -1 clockwise
  };
  const Case cases[] = {
      {{500.3, 400.2}, 100.4, 0, 0},      // 250,75 mm along the line: 251 mm
      {{600, 340}, 0, 363.2, 1},          // up the screen: a left bend through the pointer, radius 908 mm
      {{600, 460}, 0, 363.2, -1},         // and to the right
      {{410, 460}, 0, kMinRadius, -1},    // too tight: the minimum radius
      {{300, 400.1}, 0, 0, 0},            // behind the start: nothing
      {{400, 400}, 0, 0, 0},              // on it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointer.x());
    const FlexPath path = flexDrag(start, c.pointer, kMinRadius);
    if (c.radius == 0 && c.length == 0) {
      EXPECT_TRUE(path.empty());
      continue;
    }
    ASSERT_EQ(path.parts.size(), 1u);
    const FlexPart& part = path.parts[0];
    EXPECT_EQ(path.start(), start.p);
    EXPECT_NEAR(std::fmod(part.length / 0.4 + 0.5, 1.0), 0.5, 1e-6) << "whole millimetres";
    if (c.radius == 0) {
      EXPECT_EQ(part.curvature, 0);
      EXPECT_NEAR(part.length, c.length, 1e-9);
    } else {
      EXPECT_NEAR(1 / std::fabs(part.curvature), c.radius, 1e-9);
      EXPECT_EQ(part.curvature > 0 ? 1 : -1, c.turn);
    }
  }
  // A bend through the pointer ends on it (as far as millimetres allow).
  EXPECT_LT(distance(flexDrag(start, {600, 340}, kMinRadius).end(), QPointF(600, 340)), 0.5);
  // At most a half circle.
  const FlexPath back = flexDrag(start, {350, 300}, kMinRadius);
  ASSERT_FALSE(back.empty());
  EXPECT_LE(std::fabs(back.endHeading() - back.startHeading()), 180 + 1e-9);
}

namespace {
// Every piece follows on from the one before, the first leaves `from`, the last arrives at `to`
// in its heading, and no curvature is tighter than the minimum radius.
void expectJoin(const FlexJoin& j, const FlexPose& from, const FlexPose& to) {
  ASSERT_TRUE(j.error.isEmpty()) << j.error.toStdString();
  ASSERT_FALSE(j.pieces.empty());
  QPointF at = from.p;
  double heading = from.heading;
  for (const FlexPath& piece : j.pieces) {
    EXPECT_LT(distance(piece.start(), at), 1e-9);
    EXPECT_LT(turnBetween(piece.startHeading(), heading), 1e-9);
    EXPECT_GE(piece.length(), 0.4 - 1e-9) << "no piece below 1 mm";
    for (const FlexPart& part : piece.parts) EXPECT_LE(std::fabs(part.curvature) * kMinRadius, 1 + 1e-9);
    at = piece.end();
    heading = piece.endHeading();
  }
  EXPECT_LT(distance(at, to.p), 1e-6);
  EXPECT_LT(turnBetween(heading, to.heading), 1e-7);
}
double lengthOf(const FlexJoin& j) {
  double l = 0;
  for (const FlexPath& p : j.pieces) l += p.length();
  return l;
}
}  // namespace

TEST(FlexJoin, StraightBendSCurveAndUTurnCloseExactlyAndKeepTheRadius) {
  const double shift = transitionShift(11);
  const FlexPose from{{400, 400}, 0};
  struct Case {
    const char* what;
    FlexPose to;
    int pieces;  // expected count, 0 for any
  };
  const Case cases[] = {
      {"in line", {{600, 400}, 0}, 1},
      {"a quarter turn with a straight before it", {{800, 100}, 90}, 4},
      {"a quarter turn with a straight after it", {{700, 0}, 90}, 4},
      {"5 cm across and 3 degrees: an S-curve", {{680, 380}, 3}, 0},
      {"a half turn", {{400, 100}, 180}, 0},
      {"behind and turned back: bends at the minimum radius with a straight between", {{200, 190}, 120}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FlexJoin j = flexJoin(from, c.to, kMinRadius, shift);
    expectJoin(j, from, c.to);
    if (c.pieces) {
      EXPECT_EQ(int(j.pieces.size()), c.pieces);
    }
  }
  // The S-curve turns one way and then the other, never tighter than it must.
  const FlexJoin s = flexJoin(from, {{680, 380}, 3}, kMinRadius, shift);
  double left = 0, right = 0, tightest = 1e300;
  for (const FlexPath& p : s.pieces)
    for (const FlexPart& part : p.parts) {
      (part.curvature > 0 ? left : right) += std::fabs(part.curvature) * part.length;
      if (part.curvature != 0) tightest = std::min(tightest, 1 / std::fabs(part.curvature));
    }
  EXPECT_GT(left, 0);
  EXPECT_GT(right, 0);
  EXPECT_GT(tightest, 4 * kMinRadius);
  // Shorter than the way round by the minimum radius would be.
  EXPECT_LT(lengthOf(s), 290);
}

TEST(FlexJoin, TransitionsEaseIntoTheBendWithinATenthOfAMillimetre) {
  const FlexJoin j = flexJoin({{400, 400}, 0}, {{800, 100}, 90}, kMinRadius, transitionShift(11));
  ASSERT_EQ(j.pieces.size(), 4u);  // straight, transition, arc, transition
  const FlexPath& in = j.pieces[1];
  ASSERT_GT(in.parts.size(), 2u);
  // Curvature grows in equal steps from nearly 0 to nearly the arc's.
  const double k = j.pieces[2].parts[0].curvature;
  EXPECT_LT(std::fabs(in.parts.front().curvature), std::fabs(k) / 4);
  for (std::size_t i = 1; i < in.parts.size(); ++i)
    EXPECT_NEAR(in.parts[i].curvature - in.parts[i - 1].curvature, k / double(in.parts.size()), 1e-12);
  // Arcs of length l stay within Δk·l²/12 of the curve of linearly changing curvature.
  const double l = in.parts[0].length;
  EXPECT_LE(std::fabs(k) * l * l / 12, 0.04);
}

TEST(FlexJoin, EndsThatMeetOrLeaveNoRoomAreRefused) {
  const FlexJoin meet = flexJoin({{400, 400}, 0}, {{400, 400}, 0}, kMinRadius, 1.65);
  EXPECT_EQ(meet.error, flex_texts::kEndsMeet);
  // Side by side, facing the same way, 2 cm apart; or 40 cm across within 15 cm: only a loop
  // could join them.
  for (const FlexPose& to : {FlexPose{{400, 392}, 180}, FlexPose{{460, 240}, 0}}) {
    const FlexJoin loop = flexJoin({{400, 400}, 0}, to, kMinRadius, 1.65);
    EXPECT_TRUE(loop.pieces.empty());
    EXPECT_EQ(loop.error, flex_texts::kNoJoin.arg(QStringLiteral("15")));
  }
  // A larger minimum radius is named.
  EXPECT_EQ(flexJoin({{400, 400}, 0}, {{500, 300}, 90}, 4 * 35.5, 1.65).error, flex_texts::kNoJoin.arg(QStringLiteral("35,5")));
}

TEST(FlexSection, DefinitionsTemplatesAndCentreLinesComeBack) {
  std::vector<FlexDefinition> defs;
  for (double k : {0.0, 1 / 300.0}) {
    defs.push_back(buildFlexPiece(h0Template(), FlexPath::chain({10, 20}, 33.3, {{100, k}, {50, -k}})).definition);
  }
  defs.push_back(buildFlexPiece(FlexTemplate::standard(19, QStringLiteral("Flexgleis")),
                                FlexPath::chain({0, 0}, 0, {{80, 0}})).definition);
  std::vector<const FlexDefinition*> refs;
  for (const FlexDefinition& d : defs) refs.push_back(&d);
  const QByteArray bytes = flexSectionBytes(refs);
  const auto back = readFlexSection(bytes);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), defs.size());
  for (std::size_t i = 0; i < defs.size(); ++i) {
    SCOPED_TRACE(i);
    ByteWriter wa, wb;
    WriteBBD(defs[i].def, wa);
    WriteBBD((*back)[i].def, wb);
    EXPECT_EQ(wa.bytes(), wb.bytes());
    EXPECT_EQ((*back)[i].piece.path, defs[i].piece.path);
    EXPECT_EQ((*back)[i].piece.tmpl.look, defs[i].piece.tmpl.look);
    EXPECT_EQ((*back)[i].piece.tmpl.library, defs[i].piece.tmpl.library);
    EXPECT_EQ((*back)[i].piece.tmpl.stockLengthCm, defs[i].piece.tmpl.stockLengthCm);
  }
  // The section starts with a library image a library reader takes as it is.
  const LibraryFileContents lib = readLibraryBytes(flexSectionLibrary(bytes));
  EXPECT_EQ(lib.status, LibraryReadStatus::Ok);
  EXPECT_EQ(lib.header.BName.trimmed(), kFlexLibraryName);
  EXPECT_EQ(lib.records.size(), defs.size());
  // Cut short or with bytes to spare it is no section.
  EXPECT_FALSE(readFlexSection(bytes.left(bytes.size() - 1)));
  EXPECT_FALSE(readFlexSection(bytes + QByteArray(1, '\0')));
}

TEST(FlexSection, ATemplateOrCentreLineOutOfAnyPlansReachDoesNotRead) {
  const FlexDefinition good = buildFlexPiece(h0Template(), FlexPath::chain({10, 20}, 0, {{100, 1 / 300.0}})).definition;
  struct Case {
    const char* what;
    void (*damage)(FlexPiece&);
  };
  const Case cases[] = {
      {"pitch", [](FlexPiece& p) { p.tmpl.look.pitch = 1e300; }},
      {"negative rail", [](FlexPiece& p) { p.tmpl.look.railHalf = -1; }},
      {"stock length", [](FlexPiece& p) { p.tmpl.stockLengthCm = std::nanf(""); }},
      {"start", [](FlexPiece& p) { p.path.parts[0].start = QPointF(1e300, 0); }},
      {"length", [](FlexPiece& p) { p.path.parts[0].length = 1e300; }},
      {"curvature", [](FlexPiece& p) { p.path.parts[0].curvature = 1e6; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FlexDefinition d = good;
    c.damage(d.piece);
    EXPECT_FALSE(readFlexSection(flexSectionBytes({&d})));
  }
  EXPECT_TRUE(readFlexSection(flexSectionBytes({&good})));
  // A section without pieces is never written: it is damage.
  EXPECT_FALSE(readFlexSection(flexSectionBytes({})));
}

TEST(FlexPiece, ATemplateWithSleepersFarTooCloseStillGetsAtMostTheirBudget) {
  FlexTemplate tmpl = h0Template();
  tmpl.look.pitch = 1e-250;  // once counted past any integer
  const TrackDef d = buildFlexPiece(tmpl, FlexPath::chain({0, 0}, 0, {{400, 0}})).definition.def;
  EXPECT_GT(d.Schwellenlinien, 200);
  EXPECT_LE(int(d.Schwellenlinien) + 2, 255);
}

TEST(FlexPath, ALengthChangeKeepsTheStartAndTheBendsRadius) {
  const FlexPath path = FlexPath::chain({0, 0}, 10, {{100, 0}, {100, 1 / 200.0}});
  const FlexPath shorter = path.withLength(150);
  EXPECT_NEAR(shorter.length(), 150, 1e-12);
  EXPECT_EQ(shorter.parts.size(), 2u);
  EXPECT_EQ(shorter.parts[1].curvature, 1 / 200.0);
  const FlexPath longer = path.withLength(300);
  EXPECT_EQ(longer.parts.size(), 2u);
  EXPECT_NEAR(longer.parts[1].length, 200, 1e-12);
  EXPECT_EQ(longer.start(), path.start());
  EXPECT_EQ(path.withLength(60).parts.size(), 1u);
}
