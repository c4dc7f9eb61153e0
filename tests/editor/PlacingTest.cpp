// Placing and appending tracks, the track list, the nearest free point, keys and command enabling.
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>

#include "EditorFixture.h"
#include "editor/commands/EditorBasics.h"

using editor_fixtures::EditorTest;

namespace {

// Entry 1 chooses definition 2, since ChosenTrack is one above the entry index. With no current
// track, a click on the empty plan places the curve at angle 0 with point 0 under the click. The
// new track becomes both selected and current, both of its arrows show, and the plan counts as
// changed.
TEST_F(EditorTest, PlacedTrackHasAngleZeroAndPointZeroUnderTheClick) {
  list().chooseEntry(1);  // the curve
  EXPECT_EQ(editor().ChosenTrack, 2);
  EXPECT_EQ(editor().planPointer(), PlanPointer::Crosshair);
  editor().Trackaktuell = PlanEditor::kNone;
  click(QPointF(300, 400));
  ASSERT_EQ(editor().Trackanzahl(), 1);
  EXPECT_EQ(track(0).Winkel, 0);
  EXPECT_FLOAT_EQ(track(0).absX(0), 300);
  EXPECT_FLOAT_EQ(track(0).absY(0), 400);
  EXPECT_EQ(editor().SelectTrack, 0);
  EXPECT_EQ(editor().Trackaktuell, 0);
  EXPECT_TRUE(plan().Arrows[0].Visible);
  EXPECT_TRUE(plan().Arrows[1].Visible);
  EXPECT_TRUE(editor().ChangeSinceLastSave());
}

// A 10 cm straight is 40 units long, so point 1 of a track placed at 980 lies at 1020. The view
// scrolls by the 40 units that overshoot the 1000 visible pixels.
TEST_F(EditorTest, PlanClickScrollsToPointOneButTrackClickDoesNot) {
  list().chooseEntry(0);
  click(QPointF(980, 100));  // point 1 lies at 1020, beyond the visible 1000 pixels
  EXPECT_EQ(editor().view().viewport().hValue, 40);
  const QPointF onTrack = image(0).center();
  click(onTrack);  // placing by a click on a track keeps the view
  EXPECT_EQ(editor().Trackanzahl(), 2);
  EXPECT_EQ(editor().view().viewport().hValue, 40);
}

struct AppendCase {
  const char* name;
  int entry;   // definition appended
  int button;
  int arrow;
  // The target track's point that is clicked is arrow; button decides which of the new track's
  // points meets it.
  int myPoint;   // point of the new track that attaches
};

class AppendTest : public EditorTest, public ::testing::WithParamInterface<AppendCase> {};

// The target is a curve at (400, 400). chooseEntry takes c.entry - 1 because list entries are one
// below the definition numbers. Joined points must coincide within 0.01 units.
TEST_P(AppendTest, NewTrackContinuesTheFreeEnd) {
  const AppendCase c = GetParam();
  place(2, QPointF(400, 400));  // a curve as the target
  list().chooseEntry(c.entry - 1);
  editor().bauen_MouseUp(c.arrow, c.button, 0);
  ASSERT_EQ(editor().Trackanzahl(), 2);
  const Track& t = track(0);
  const Track& n = track(1);
  EXPECT_TRUE(t.MPoints[size_t(c.arrow)].Connect);
  EXPECT_EQ(t.MPoints[size_t(c.arrow)].GLIndex, 1);
  EXPECT_EQ(t.MPoints[size_t(c.arrow)].GLPunkt, c.myPoint);
  EXPECT_NEAR(n.absX(c.myPoint), t.absX(c.arrow), 0.01);
  EXPECT_NEAR(n.absY(c.myPoint), t.absY(c.arrow), 0.01);
  EXPECT_EQ(editor().SelectTrack, 1);
}

// On a curve, the left button attaches the new point 0 at the target's point 1 and point 1 at its
// point 0; the right button does the reverse. On a straight, the right button acts like the left.
INSTANTIATE_TEST_SUITE_P(Cases, AppendTest,
                         ::testing::Values(AppendCase{"CurveLeftAtPointOne", 2, kLeftButton, 1, 0},
                                           AppendCase{"CurveRightAtPointOne", 2, kRightButton, 1, 1},
                                           AppendCase{"CurveLeftAtPointZero", 2, kLeftButton, 0, 1},
                                           AppendCase{"CurveRightAtPointZero", 2, kRightButton, 0, 0},
                                           AppendCase{"StraightRightActsAsLeft", 1, kRightButton, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, AppendingToASinglePointTrackAttachesPointZero) {
  place(3, QPointF(400, 400));
  // Each round frees point 0 again, because the previous round's append joined it.
  for (int button : {kLeftButton, kRightButton}) {
    SCOPED_TRACE(button);
    editor().SelectTrack = 0;
    // The end is freed on both sides, as a disconnect leaves it.
    MPoint& end = plan().Tracks[0].MPoints[0];
    // The partner's side is cleared too, so that no half-joined pair is left behind.
    if (end.Connect) plan().Tracks[size_t(end.GLIndex)].MPoints[end.GLPunkt].Connect = false;
    end.Connect = false;
    list().chooseEntry(1);
    editor().bauen_MouseUp(0, button, 0);
    const Track& n = plan().Tracks.back();
    EXPECT_EQ(track(0).MPoints[0].GLPunkt, 0);
    EXPECT_TRUE(n.MPoints[0].Connect);
    EXPECT_NEAR(n.absX(0), track(0).absX(0), 0.01);
  }
}

// Nothing is appended without a selected track, with the middle button, or at point 6, which the
// straight does not have.
TEST_F(EditorTest, AppendNeedsAChosenTrackAndATarget) {
  place(1, QPointF(400, 400));
  editor().SelectTrack = PlanEditor::kNone;
  editor().bauen_MouseUp(1, kLeftButton, 0);
  editor().SelectTrack = 0;
  editor().bauen_MouseUp(1, kMiddleButton, 0);
  editor().bauen_MouseUp(6, kLeftButton, 0);  // no such point
  EXPECT_EQ(editor().Trackanzahl(), 1);
}

// The points of the 1 cm straight lie at x 400 and 404. The midpoint 402 ties and goes to point 0,
// while 403 is nearer point 1. At 413.9 point 1 is found, 9.9 units away, but at 414, 10 units
// away, none is, so the cut-off lies between those distances.
TEST_F(EditorTest, NearestFreePointRule) {
  place(4, QPointF(400, 400));  // 1 cm straight: points 4 units apart
  struct Case {
    double x, y;
    int point;
  } cases[] = {{400, 400, 0}, {404, 400, 1}, {402, 400, 0} /* tie */, {403, 400, 1}, {414, 400, -1}, {413.9, 400, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x);
    EXPECT_EQ(editcmd::nearestFreePoint(editor().context(), 0, QPointF(c.x, c.y)), c.point);
  }
  // A joined point is skipped even when the query lies exactly on it.
  plan().Tracks[0].MPoints[0].Connect = true;
  EXPECT_EQ(editcmd::nearestFreePoint(editor().context(), 0, QPointF(400, 400)), 1);
}

// With arrows off, a click 2 units from the free point 1 at (440, 400) appends there instead of
// placing. The new point 0 is set exactly onto 440, not onto the click.
TEST_F(EditorTest, ClickNearAFreeEndAppendsWhenArrowsAreOff) {
  EditorSettings s = editor().settings();
  s.Arrows = false;
  editor().setSettings(s);
  place(1, QPointF(400, 400));
  EXPECT_FALSE(plan().Arrows[1].Visible);
  click(QPointF(438, 401));  // near point 1 at (440, 400)
  ASSERT_EQ(editor().Trackanzahl(), 2);
  EXPECT_TRUE(track(0).MPoints[1].Connect);
  EXPECT_FLOAT_EQ(track(1).absX(0), 440);
}

// On an empty plan, the first double-click places at (500, 350), the middle of the 1000 by 700
// view. The second appends at point 0, which is track 0's lowest free point.
TEST_F(EditorTest, DoubleClickPlacesInTheMiddleOrAppends) {
  list().doubleClickEntry(0);
  ASSERT_EQ(editor().Trackanzahl(), 1);
  EXPECT_FLOAT_EQ(track(0).absX(0), 500);
  EXPECT_FLOAT_EQ(track(0).absY(0), 350);
  EXPECT_EQ(editor().SelectTrack, 0);
  list().doubleClickEntry(0);  // appends at the lowest free point
  ASSERT_EQ(editor().Trackanzahl(), 2);
  EXPECT_TRUE(track(0).MPoints[0].Connect);
  EXPECT_EQ(track(0).MPoints[0].GLIndex, 1);
}

// Whether two tracks lie on each other: the same definition, place and angle.
bool twins(const Track& a, const Track& b) {
  // Positions count as the same under 1 unit apart, and angles under 0.1 degree apart.
  return a.TrackBiblioIndex == b.TrackBiblioIndex && std::fabs(a.PosX - b.PosX) < 1 && std::fabs(a.PosY - b.PosY) < 1 &&
         std::fabs(a.Winkel - b.Winkel) < 0.1f;
}
bool anyTwins(const Plan& plan) {
  // Each unordered pair is compared once, so n tracks take n(n-1)/2 checks.
  for (std::size_t i = 0; i < plan.Tracks.size(); ++i)
    for (std::size_t j = i + 1; j < plan.Tracks.size(); ++j)
      if (twins(plan.Tracks[i], plan.Tracks[j])) return true;
  return false;
}

// A list double-click appends only at an end that is free and that no other track's end covers;
// without one the track goes into the middle of the view, and where the same track lies there
// already, one step further on. No double-click lays a track unseen on another.
struct DoubleClickCase {
  const char* name;
  std::vector<float> straightsAt;  // x of straights (10 cm, 40 units) laid end to end at y = 100
  int current;                     // SelectTrack before the double-click, -1 for none
  int appendedAt;                  // point of the current track appended at, -1: placed instead
  QPointF placedAt;                // point 0 of the placed track when placed
};

class DoubleClickTest : public EditorTest, public ::testing::WithParamInterface<DoubleClickCase> {};

// After the straights, a copy of the same straight sits at (500, 350). A track placed in the
// middle must therefore move on rather than lie on it. count already includes that copy.
TEST_P(DoubleClickTest, NeverLaysATrackOnAnother) {
  const DoubleClickCase c = GetParam();
  list().chooseEntry(0);
  // Laid exactly, so that ends meet without being joined (no search after exact placing).
  for (float x : c.straightsAt) editor().PlaceTrack(x, 100, 0);
  editor().PlaceTrack(500, 350, 0);  // the same straight in the middle of the view
  const int count = editor().Trackanzahl();
  // A current value of -1 in a case stands for kNone.
  editor().SelectTrack = std::int16_t(c.current < 0 ? PlanEditor::kNone : c.current);
  list().doubleClickEntry(0);
  ASSERT_EQ(editor().Trackanzahl(), count + 1);
  const Track& added = track(count);
  if (c.appendedAt >= 0) {
    EXPECT_TRUE(track(c.current).MPoints[size_t(c.appendedAt)].Connect);
    EXPECT_EQ(track(c.current).MPoints[size_t(c.appendedAt)].GLIndex, count);
  } else {
    EXPECT_FLOAT_EQ(added.absX(0), c.placedAt.x());
    EXPECT_FLOAT_EQ(added.absY(0), c.placedAt.y());
  }
  EXPECT_FALSE(anyTwins(plan()));
}

// A straight at 60 ends at 100, which covers point 0 of the straight at 100; with a further
// straight at 140, point 1 is covered as well. When the middle (500, 350) is taken, the track goes
// 40 units on in x and y, to (540, 390).
INSTANTIATE_TEST_SUITE_P(
    Cases, DoubleClickTest,
    ::testing::Values(DoubleClickCase{"FreeEnds", {100}, 0, 0, {}},
                      // Point 0 of the current track is covered by the track before it.
                      DoubleClickCase{"CoveredEndIsPassedOver", {60, 100}, 1, 1, {}},
                      DoubleClickCase{"NoUncoveredEndPlacesInTheMiddle", {60, 100, 140}, 1, -1, {540, 390}},
                      DoubleClickCase{"NoCurrentTrackPlacesInTheMiddle", {100}, -1, -1, {540, 390}}),
    [](const auto& info) { return std::string(info.param.name); });

// Placing ends with Escape or a click on the chosen entry: nothing is chosen, the arrows go, and
// clicks on the plan select again instead of placing.
TEST_F(EditorTest, EscapeOrAClickOnTheChosenEntryEndsPlacing) {
  // Both ways are run in turn on the same plan. Between rounds, at moves 300 units right so that
  // each round's track lies apart from the earlier ones.
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"Escape", [&] { editor().keyDown(Qt::Key_Escape, 0); }},
      {"the chosen entry again", [&] { list().clickEntry(0); }},
  };
  QPointF at(300, 300);
  for (const auto& [name, endPlacing] : ways) {
    SCOPED_TRACE(name);
    list().clickEntry(0);
    ASSERT_EQ(editor().ChosenTrack, 1);
    click(at);
    // The count is taken after placing, so placed - 1 is the index of the track this round laid.
    const int placed = editor().Trackanzahl();
    endPlacing();
    EXPECT_EQ(editor().ChosenTrack, 0);
    EXPECT_EQ(list().ListIndex, -1);
    EXPECT_EQ(list().PreviewTrack, -1);
    EXPECT_EQ(editor().planPointer(), PlanPointer::NoEntry);
    EXPECT_TRUE(std::none_of(plan().Arrows.begin(), plan().Arrows.end(), [](const ExtensionArrow& a) { return a.Visible; }));
    // This click on empty plan must select rather than place, so the count stays the same.
    click(QPointF(1500, 1500));
    EXPECT_EQ(editor().Trackanzahl(), placed);
    // The drag frame around at encloses only this round's track, which shows that a drag selects
    // once placing has ended.
    drag(at - QPointF(50, 50), at + QPointF(100, 100));
    EXPECT_EQ(editor().SegmentTracks, std::vector<std::int16_t>{std::int16_t(placed - 1)});
    clickAway();
    at += QPointF(300, 0);
  }
  // Clicking the chosen entry ends placing only when that entry is already chosen; after a
  // different entry, entry 0 is chosen again.
  list().clickEntry(1);  // another entry is chosen as always
  list().clickEntry(0);
  EXPECT_EQ(editor().ChosenTrack, 1);
}

TEST(PlacingScript, EscapeAndTheChosenEntryEndPlacing) {
  TempDir dir;
  editor_fixtures::writeLibraries(dir);
  // Escape ends the first placing, so the next click selects. A second "choose 2" ends placing
  // again, so the last click places nothing either.
  const BatchResult r = runScriptText(
      QStringLiteral("library Test\nchoose 1\nclick 100 100\nkey Escape\nstate\nclick 300 300\n"
                     "choose 2\nchoose 2\nclick 300 300\nstate\n"),
      dir.path());
  ASSERT_EQ(r.exitCode, 0) << qPrintable(r.error);
  const QStringList states = QString::fromUtf8(r.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // Exactly two non-empty output lines are expected, which means the script prints only the two
  // state lines.
  ASSERT_EQ(states.size(), 2);
  for (const QString& state : states) {
    EXPECT_TRUE(state.startsWith(QStringLiteral("Trackanzahl=1 "))) << qPrintable(state);
    EXPECT_TRUE(state.contains(QStringLiteral(" ChosenTrack=0 ")));
    EXPECT_TRUE(state.contains(QStringLiteral(" Arrows= ")));
    EXPECT_TRUE(state.endsWith(QStringLiteral("Status=") + TrackList::kNoTrackChosen));
  }
}

// The list holds the library name and a "..." entry, and the library has 4 tracks. Choosing a
// valid entry prints nothing and previews the library's first definition. Marking the next
// definition invalid makes choosing entry 1 leave nothing chosen, with no preview and the no-entry
// pointer. A row past the list, such as 9, falls back to the list's tooltip.
TEST_F(EditorTest, ListShowsLibraryAndRejectsInvalidEntries) {
  EXPECT_EQ(list().Entrys, (QStringList{QStringLiteral("Test"), QStringLiteral("...")}));
  EXPECT_EQ(list().ListTrackAnzahl, 4);
  EXPECT_EQ(list().ListToolTip, QStringLiteral("Test Bibliothek ( 4 Gleise )"));
  list().chooseEntry(0);
  EXPECT_TRUE(session->out().isEmpty());
  EXPECT_EQ(list().PreviewTrack, list().BibliostartIndex);
  session->libraries().TrackDefs[size_t(list().BibliostartIndex + 1)].Gueltig = false;
  list().chooseEntry(1);
  EXPECT_EQ(editor().ChosenTrack, 0);
  EXPECT_EQ(list().PreviewTrack, -1);
  EXPECT_EQ(editor().planPointer(), PlanPointer::NoEntry);
  EXPECT_EQ(list().toolTipForRow(9), list().ListToolTip);
  EXPECT_TRUE(list().toolTipForRow(0).endsWith(QStringLiteral("  Best.Nr.: G1        ")));
}

// The "..." entry only opens the dialog; the chosen track and the current library stay as they
// were.
TEST_F(EditorTest, MoreEntryOpensTheDialogAndChangesNothing) {
  list().chooseEntry(0);
  list().chooseLibrary(list().FindItem(QStringLiteral("...")));
  EXPECT_TRUE(session->out().contains("DIALOG Nicht geladene Gleisbibliotheken"));
  EXPECT_EQ(editor().ChosenTrack, 1);
  EXPECT_EQ(list().CurrentBiblio, QStringLiteral("Test"));
}

// A right click on a track opens the context menu, sets Ignore and selects the track.
TEST_F(EditorTest, MenuEnablingFollowsTheSelection) {
  place(1, QPointF(400, 400));
  editor().SelectTrack = PlanEditor::kNone;
  editor().RefreshMenu();
  const EditMenuState none = editor().menu;
  EXPECT_FALSE(none.trackCommands || none.swapEnabled);
  click(image(0).center(), kRightButton);
  EXPECT_TRUE(session->out().contains("CONTEXTMENU"));
  EXPECT_TRUE(editor().menu.trackCommands);
  EXPECT_TRUE(editor().Ignore);
  EXPECT_EQ(editor().SegmentTracks, std::vector<std::int16_t>{0});
  // Swapping needs exactly one joined point and is never offered for a straight.
  editor().bauen_MouseUp(1, kLeftButton, 0);
  // Track 0 is a straight with one joined point, and a straight never offers swapping.
  editor().RefreshMenu(0);
  EXPECT_FALSE(editor().menu.swapEnabled);
  // A curve at 1400 gets a curve appended. Track 2 then has exactly one joined point, so swapping
  // is offered for it.
  place(2, QPointF(1400, 400));
  list().chooseEntry(1);
  editor().bauen_MouseUp(1, kLeftButton, 0);
  editor().RefreshMenu(2);
  EXPECT_TRUE(editor().menu.swapEnabled);
}

// PageDown scrolls 200 and an arrow key 50. Ctrl with an arrow also sets CtrlHover. Twenty page
// steps stop at vMaximum, and Up then goes back 50 from there.
TEST_F(EditorTest, ScrollKeysClampToTheRange) {
  const int vMax = editor().view().viewport().vMaximum;
  editor().keyDown(Qt::Key_PageDown, 0);
  EXPECT_EQ(editor().view().viewport().vValue, 200);
  editor().keyDown(Qt::Key_Right, kCtrlMask);
  EXPECT_EQ(editor().view().viewport().hValue, 50);
  EXPECT_TRUE(editor().CtrlHover);
  editor().setView(&editor().view());
  for (int i = 0; i < 20; ++i) editor().keyDown(Qt::Key_PageDown, 0);
  EXPECT_EQ(editor().view().viewport().vValue, vMax);
  editor().keyDown(Qt::Key_Up, 0);
  EXPECT_EQ(editor().view().viewport().vValue, vMax - 50);
}

TEST_F(EditorTest, PositionKeyWithoutChosenTrackTells) {
  editor().keyDown(Qt::Key_P, 0);
  EXPECT_TRUE(session->out().contains("MESSAGE Ferolin: Es ist kein Gleis zum Verlegen gewählt!"));
}

// --- scripts ----------------------------------------------------------------------------------

TEST(EditorScript, PlaceAppendAndDump) {
  TempDir dir;
  editor_fixtures::writeLibraries(dir);
  // "arrow 1" appends at point 1 of the current track, and "arrow 1 right" does the same with the
  // right button. The state then shows three tracks with the last selected, and the status names
  // the 10 cm straight.
  const BatchResult r = runScriptText(QStringLiteral("library Test\nchoose 1\nclick 100 100\narrow 1\narrow 1 right\n"
                                                     "state\ndump\n"),
                                      dir.path());
  ASSERT_EQ(r.exitCode, 0) << qPrintable(r.error);
  const QString out = QString::fromUtf8(r.out);
  EXPECT_TRUE(out.contains(QStringLiteral("Trackanzahl=3 ")));
  EXPECT_TRUE(out.contains(QStringLiteral("SelectTrack=2 ")));
  EXPECT_TRUE(out.contains(QStringLiteral("Status=Gerade (Länge: 10 cm )"))) << qPrintable(out);
  EXPECT_TRUE(out.contains(QStringLiteral("  Best.Nr.: G1        \n")));
  EXPECT_TRUE(out.contains(QStringLiteral("\"SelectTrack\":2,\"SegmentTracks\":[],\"Trackanzahl\":3,\"ChosenTrack\":1}")));
}

TEST(EditorScript, ErrorsStopWithTheLineNumber) {
  struct Case {
    const char* script;
    const char* error;
  } cases[] = {{"state\nfly 1 2\nstate\n", "Zeile 2: unbekannter Befehl fly"},
               {"click 1\n", "Zeile 1: X Y erwartet"},
               {"\n\nclick 1 2 sideways\n", "Zeile 3: unbekanntes Wort sideways"},
               {"arrow 0\n", "Zeile 1: Pfeil 0 wird nicht gezeigt"},
               {"key NoSuchKey\n", "Zeile 1: unbekannte Taste NoSuchKey"}};
  for (const Case& c : cases) {
    const BatchResult r = runScriptText(QString::fromUtf8(c.script), QString());
    EXPECT_EQ(r.exitCode, 1) << c.script;
    EXPECT_EQ(r.error, QString::fromUtf8(c.error));
  }
}

TEST(EditorScript, QuestionsTakeTheLastAnswer) {
  TempDir dir;
  editor_fixtures::writeLibraries(dir);
  const QString saved = dir.file(QStringLiteral("plan.glp"));
  // No answer has been given before "new", so its save question is answered no. "answer yes" then
  // applies to the question raised by "load", which saves three tracks before the file is read
  // back.
  const BatchResult r = runScriptText(
      QStringLiteral("library Test\nchoose 1\nclick 100 100\nnew\nchoose 1\nclick 100 100\nclick 300 300\n"
                     "save %1\nclick 500 500\nanswer yes\nload %1\nstate\n")
          .arg(saved),
      dir.path());
  ASSERT_EQ(r.exitCode, 0) << qPrintable(r.error);
  const QString out = QString::fromUtf8(r.out);
  EXPECT_EQ(out.count(QStringLiteral("QUESTION Speichern?: Wollen sie ihren Gleisplan speichern bevor sie ihn schließen? -> no")), 1);
  EXPECT_EQ(out.count(QStringLiteral("-> yes")), 1);
  // "yes" saved the third track before the file was loaded again; a new plan forgets the chosen track.
  EXPECT_TRUE(out.contains(QStringLiteral("Trackanzahl=3 "))) << qPrintable(out);
  EXPECT_TRUE(out.contains(QStringLiteral("ChosenTrack=0 ")));
}

TEST(EditorScript, TablesOfTheCallerAreJoinedAndANameDefinedTwiceFails) {
  // joinScriptTables returns an empty string when joining succeeds, or an error text when a name
  // appears twice.
  ScriptCommandTable extra = {{QStringLiteral("hello"), QStringLiteral("hello"), [](ScriptSession& s, const QStringList& a) {
                                s.print(QStringLiteral("HELLO ") + a.join(QLatin1Char(' ')));
                                return QString();
                              }}};
  ScriptCommandTable joined;
  ASSERT_TRUE(joinScriptTables({editorScriptCommands(), extra}, joined).isEmpty());
  const BatchResult r = runScriptText(QStringLiteral("hello world\nstate\n"), QString(), joined);
  EXPECT_TRUE(r.out.startsWith("HELLO world\nTrackanzahl=0 ")) << r.out.toStdString();
  // The editor's own table does not know it.
  EXPECT_EQ(runScriptText(QStringLiteral("hello\n"), QString()).exitCode, 1);
  // A second "state" would silently replace the editor's: joining refuses.
  extra.push_back({QStringLiteral("state"), QStringLiteral("state"), [](ScriptSession&, const QStringList&) { return QString(); }});
  EXPECT_EQ(joinScriptTables({editorScriptCommands(), extra}, joined),
            QStringLiteral("Skriptbefehl doppelt definiert: state"));
}

}  // namespace

namespace {

// The command names the page's command tables list: the first word in each backtick span of a
// row's first cell, in the tables headed "| Command | What it does |".
QStringList documentedCommands() {
  // The page is read from the source tree, so the test depends on the file being present there.
  QFile f(QStringLiteral(FEROLIN_SOURCE_DIR "/docs/script-language.md"));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  QStringList names;
  const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
  const QRegularExpression code(QStringLiteral("`([a-z]+)[^`]*`"));
  bool inTable = false;
  // line is taken by value because replace changes it in place.
  for (QString line : lines) {
    if (line.startsWith(QLatin1String("| Command | What it does |"))) inTable = true;
    if (line.trimmed().isEmpty()) inTable = false;
    if (!inTable || !line.startsWith(QLatin1String("| `"))) continue;
    // Escaped pipes become "/" first, so that a pipe inside code does not split the cell.
    // section(1, 1) takes the text between the first and second pipe.
    const QString cell = line.replace(QLatin1String("\\|"), QLatin1String("/")).section(QLatin1Char('|'), 1, 1);
    // The capture keeps only the lowercase word that begins each backtick span, dropping its
    // arguments.
    for (auto it = code.globalMatch(cell); it.hasNext();) names << it.next().captured(1);
  }
  return names;
}

// Both lists are sorted and compared whole. A command documented twice, or missing from either
// side, fails the test.
TEST(EditorScript, TheDocumentedCommandsAreTheTable) {
  ScriptCommandTable joined;
  ASSERT_TRUE(joinScriptTables({editorScriptCommands()}, joined).isEmpty());  // no name twice
  QStringList table;
  for (const ScriptCommand& c : joined) table << c.name;
  QStringList documented = documentedCommands();
  table.sort();
  documented.sort();
  EXPECT_EQ(documented, table);
}

}  // namespace
