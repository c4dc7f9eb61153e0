// The editor in its real windows: clicks on the track list and the plan window's canvas.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QDir>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QtEndian>

#include "EditorFixture.h"
#include "base/ui/ProgressWindow.h"
#include "editor/ui/EditMenu.h"
#include "editor/commands/EditorBasics.h"
#include "editor/ui/EditorWindows.h"
#include "editor/ui/PlanPointers.h"
#include "editor/ui/PlanWindowEditor.h"
#include "editor/ui/frmWleiste.h"
#include "editor/ui/frmWleisteProps.h"
#include "render/ui/PlanWindow.h"
#include "render/ui/TrackViewer.h"
#include "support/RecordingDialogs.h"

namespace {

class EditorWindowsTest : public ::testing::Test {
 protected:
  void load(const QString& folder) {
    libs.BiblioPath = folder;
    libs.LoadAllBiblios();
    window.resize(900, 700);
    window.show();
    windows = std::make_unique<EditorWindows>(workspace, window);
    EditorSettings s = windows->editor().settings();
    s.LastBiblio = 0;
    windows->editor().setSettings(s);
    windows->trackList().loadWindow();
  }
  QWidget* canvas() { return window.canvas(); }
  // Canvas position of a plan point.
  QPoint at(QPointF p) {
    return QPoint(int(p.x()) - window.horizontalBar()->value(), int(p.y()) - window.verticalBar()->value());
  }
  void clickEntry(int row, bool twice = false) {
    QListWidget* list = windows->trackList().trks();
    const QPoint c = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, c);
    if (!twice) return;
    // The second press as Qt on X11 delivers it: the double-click event, then the release, which
    // is waiting already while the double-click places (drawing lets waiting events run).
    QCoreApplication::postEvent(list->viewport(), new QMouseEvent(QEvent::MouseButtonRelease, c, list->viewport()->mapToGlobal(c),
                                                                  Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, c);
    QCoreApplication::processEvents();
  }
  const Track& track(int i) { return plan.Tracks.at(size_t(i)); }
  // The pointer over the canvas without a button, as the window system reports it.
  void hover(QPointF p) {
    QMouseEvent move(QEvent::MouseMove, at(p), canvas()->mapToGlobal(at(p)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(canvas(), &move);
  }
  void leave() {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(canvas(), &leave);
  }
  // A double-click as Qt delivers it: press, release, double-click, release (X11), or with the
  // second press before the double-click event (`withSecondPress`), within the double-click time.
  void doubleClick(QPointF p, bool withSecondPress = false) {
    const QPoint c = at(p);
    timestamp_ += 10000;  // well apart from the last one
    auto send = [&](QEvent::Type type, Qt::MouseButtons buttons, int ms) {
      QMouseEvent e(type, c, canvas()->mapToGlobal(c), Qt::LeftButton, buttons, Qt::NoModifier);
      e.setTimestamp(timestamp_ + ms);
      QApplication::sendEvent(canvas(), &e);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton, 0);
    send(QEvent::MouseButtonRelease, Qt::NoButton, 50);
    if (withSecondPress) send(QEvent::MouseButtonPress, Qt::LeftButton, 100);
    send(QEvent::MouseButtonDblClick, Qt::LeftButton, 100);
    send(QEvent::MouseButtonRelease, Qt::NoButton, 150);
  }
  quint64 timestamp_ = 1000000;

  RecordingDialogs dialogs;
  LibrarySet libs{dialogs};
  PlanWorkspace workspace{libs, dialogs};
  Plan& plan = workspace.plan();
  PlanWindow window{workspace.picture(), dialogs};
  std::unique_ptr<EditorWindows> windows;
};

TEST_F(EditorWindowsTest, PlaceAppendAndMoveByMouse) {
  TempDir dir;
  editor_fixtures::writeLibraries(dir);
  load(dir.folder());
  frmWleiste& list = windows->trackList();
  ASSERT_EQ(list.Biblio()->count(), 2);
  EXPECT_EQ(list.Biblio()->currentText(), QStringLiteral("Test"));
  ASSERT_EQ(list.trks()->count(), 4);

  QString status;
  QObject::connect(&windows->bridge(), &PlanWindowEditor::statusTextChanged, [&](const QString& t) { status = t; });
  clickEntry(0);
  EXPECT_EQ(windows->editor().ChosenTrack, 1);
  EXPECT_TRUE(status.contains(QStringLiteral("Best.Nr.: G1")));
  EXPECT_EQ(list.trkVorschau()->Track(), windows->editor().trackList().BibliostartIndex);
  EXPECT_EQ(canvas()->cursor().shape(), Qt::ArrowCursor);  // not yet over the canvas

  // Place.
  QTest::mouseClick(canvas(), Qt::LeftButton, {}, at(QPointF(200, 200)));
  ASSERT_EQ(plan.Trackanzahl(), 1);
  EXPECT_FLOAT_EQ(track(0).absX(0), 200);
  QTest::mouseMove(canvas(), at(QPointF(600, 600)));  // the empty plan shows the crosshair
  EXPECT_EQ(canvas()->cursor().shape(), Qt::CrossCursor);

  // Hover shows the arrows; a click on arrow 1 appends.
  QTest::mouseMove(canvas(), at(QPointF(220, 200)));
  ASSERT_TRUE(plan.Arrows[1].Visible);
  QTest::mouseClick(canvas(), Qt::LeftButton, {}, at(QPointF(plan.Arrows[1].X, plan.Arrows[1].Y)));
  ASSERT_EQ(plan.Trackanzahl(), 2);
  EXPECT_TRUE(track(0).MPoints[1].Connect);
  EXPECT_FLOAT_EQ(track(1).absX(0), 240);

  // Select both with Shift, drag them.
  const QPointF on0(220, 200);
  QTest::mouseClick(canvas(), Qt::LeftButton, Qt::ShiftModifier, at(on0));
  ASSERT_EQ(windows->editor().SegmentTracks.size(), 2u);
  EXPECT_TRUE(window.picture().ActiveBorder.at(0).visible);
  QTest::mousePress(canvas(), Qt::LeftButton, {}, at(on0));
  ASSERT_TRUE(windows->editor().Moving);
  EXPECT_TRUE(window.movingTracks);
  QTest::mouseMove(canvas(), at(on0 + QPointF(30, 60)));
  QTest::mouseRelease(canvas(), Qt::LeftButton, {}, at(on0 + QPointF(60, 120)));
  EXPECT_FALSE(windows->editor().Moving);
  EXPECT_FLOAT_EQ(track(0).absX(0), 260);
  EXPECT_FLOAT_EQ(track(0).absY(0), 320);
  EXPECT_FLOAT_EQ(track(1).absX(0), 300);
  EXPECT_TRUE(track(1).MPoints[0].Connect);

  // Double-click in the list appends at the current track's lowest free point.
  windows->editor().SelectTrack = 1;
  clickEntry(0, true);
  EXPECT_EQ(plan.Trackanzahl(), 3);
}

// The list's current entry moved by keys is the chosen track: the next click on the plan places it.
TEST_F(EditorWindowsTest, KeyboardInTheTrackListChoosesAsAClickDoes) {
  TempDir dir;
  editor_fixtures::writeLibraries(dir);
  load(dir.folder());
  frmWleiste& list = windows->trackList();
  QString status;
  QObject::connect(&windows->bridge(), &PlanWindowEditor::statusTextChanged, [&](const QString& t) { status = t; });
  clickEntry(0);
  ASSERT_EQ(windows->editor().ChosenTrack, 1);

  list.trks()->setFocus();
  QTest::keyClick(list.trks(), Qt::Key_Down);
  EXPECT_EQ(windows->editor().ChosenTrack, 2);
  EXPECT_EQ(list.trkVorschau()->Track(), windows->editor().trackList().BibliostartIndex + 1);
  EXPECT_TRUE(status.contains(QStringLiteral("Best.Nr.: "))) << qPrintable(status);
  QTest::mouseClick(canvas(), Qt::LeftButton, {}, at(QPointF(200, 200)));
  ASSERT_EQ(plan.Trackanzahl(), 1);
  EXPECT_EQ(track(0).TrackBiblioIndex, 2);  // the curve, not the straight chosen by the click

  // Typing a letter jumps to the first entry starting with it, and chooses it.
  QTest::keyClick(list.trks(), Qt::Key_Home);
  EXPECT_EQ(windows->editor().ChosenTrack, 1);
  const QString curve = list.trks()->item(1)->text();
  QTest::keyClicks(list.trks(), curve.left(1));
  EXPECT_EQ(list.trks()->currentRow(), 1);
  EXPECT_EQ(windows->editor().ChosenTrack, 2);
}

// One click chooses its entry once (the press that makes it current, not the click once more);
// a click on the current entry chooses it again once the editor forgot it.
TEST_F(EditorWindowsTest, AClickInTheTrackListChoosesItsEntryOnce) {
  TempDir dir;
  editor_fixtures::writeLibraries(dir);
  load(dir.folder());
  int statusChanges = 0;
  QObject::connect(&windows->bridge(), &PlanWindowEditor::statusTextChanged, [&](const QString&) { ++statusChanges; });
  clickEntry(1);
  EXPECT_EQ(windows->editor().ChosenTrack, 2);
  EXPECT_EQ(statusChanges, 1);

  windows->editor().planReplaced();  // the editor forgets the chosen track; the list keeps its row
  ASSERT_EQ(windows->editor().ChosenTrack, 0);
  statusChanges = 0;
  clickEntry(1);
  EXPECT_EQ(windows->editor().ChosenTrack, 2);
  EXPECT_EQ(statusChanges, 1);
}

// The handle over a selection: a black line two pixels wide under a dark grey circle; while it is
// dragged the pointer is the four-headed move pointer, over the plan and over tracks alike.
TEST_F(EditorWindowsTest, RotateHandleLooksAndPointsAsWhileTurning) {
  TempDir dir;
  editor_fixtures::writeLibraries(dir);
  load(dir.folder());
  clickEntry(0);
  QTest::mouseClick(canvas(), Qt::LeftButton, {}, at(QPointF(200, 200)));
  QTest::mouseClick(canvas(), Qt::LeftButton, Qt::ControlModifier, at(QPointF(220, 200)));
  const RotateHandle& handle = windows->editor().handle;
  ASSERT_TRUE(handle.visible);

  const QImage shown = canvas()->grab().toImage();
  const QPoint circle = at(handle.circle().center());
  EXPECT_EQ(QColor(shown.pixel(circle)), kRotateHandleCircleColor);
  const int midY = at(QPointF(0, (handle.lineStart.y() + handle.circle().bottom()) / 2)).y();
  int blackColumns = 0;
  for (int x = circle.x() - 5; x <= circle.x() + 5; ++x)
    if (shown.pixel(x, midY) == qRgb(0, 0, 0)) ++blackColumns;
  EXPECT_EQ(blackColumns, kRotateHandleLineWidth);

  QTest::mousePress(canvas(), Qt::LeftButton, {}, circle);
  ASSERT_TRUE(windows->editor().handle.Rotating);
  EXPECT_EQ(canvas()->cursor().shape(), Qt::SizeAllCursor);
  QTest::mouseMove(canvas(), at(QPointF(220, 200)));  // over the track
  EXPECT_EQ(canvas()->cursor().shape(), Qt::SizeAllCursor);
  QTest::mouseMove(canvas(), at(QPointF(400, 100)));
  EXPECT_EQ(canvas()->cursor().shape(), Qt::SizeAllCursor);
  QTest::mouseRelease(canvas(), Qt::LeftButton, {}, at(QPointF(400, 100)));
  EXPECT_FALSE(windows->editor().handle.Rotating);
  EXPECT_EQ(canvas()->cursor().shape(), Qt::CrossCursor);  // a library track is chosen
}

TEST_F(EditorWindowsTest, RightClickOpensTheContextMenuWithEditCommands) {
  TempDir dir;
  editor_fixtures::writeLibraries(dir);
  load(dir.folder());
  PlanWindowEditor& bridge = windows->bridge();
  EXPECT_FALSE(bridge.action(QStringLiteral("&Löschen"))->isEnabled());
  clickEntry(0);
  QTest::mouseClick(canvas(), Qt::LeftButton, {}, at(QPointF(200, 200)));
  QTest::mouseClick(canvas(), Qt::RightButton, {}, at(QPointF(220, 200)));
  EXPECT_TRUE(bridge.mnugleis1()->isVisible());
  EXPECT_TRUE(bridge.action(QStringLiteral("&Löschen"))->isEnabled());
  EXPECT_TRUE(bridge.action(QStringLiteral("&Kopieren"))->isEnabled());
  EXPECT_FALSE(bridge.action(QStringLiteral("&Einfügen"))->isEnabled());
  EXPECT_FALSE(bridge.action(QStringLiteral("E&igenschaften"))->isEnabled());  // comes later
  bridge.mnugleis1()->hide();
}

TEST_F(EditorWindowsTest, PropsDialogEnablesExtInfosOnlyWithKinds) {
  EditorSettings s;
  s.ShowListe = 1;
  frmWleisteProps dialog(s);
  EXPECT_FALSE(dialog.chkExtInfos()->isEnabled());
  dialog.optGleisart()->setChecked(true);
  EXPECT_TRUE(dialog.chkExtInfos()->isEnabled());
  dialog.chkAdding()->setChecked(false);
  EXPECT_EQ(dialog.settings().ShowListe, 0);
  EXPECT_FALSE(dialog.settings().DoAdding);
}

// A small layout from the H0 starter library with a selection frame and append arrows; with
// FEROLIN_SCREENSHOT set the window is saved there.
TEST_F(EditorWindowsTest, StarterLayoutShowsFrameAndArrows) {
  const QString folder = QStringLiteral(FEROLIN_STAGE_DIR "/Bibliotheken/");
  if (!QFileInfo::exists(folder + QStringLiteral("ferolin-h0.bbl"))) GTEST_SKIP() << "starter libraries not built";
  load(folder);
  PlanEditor& e = windows->editor();
  TrackList& list = e.trackList();
  list.chooseLibrary(list.FindItem(QStringLiteral("Ferolin H0")));
  list.chooseEntry(0);  // straight 225 mm
  QTest::mouseClick(canvas(), Qt::LeftButton, {}, at(QPointF(250, 120)));
  e.bauen_MouseUp(1, kLeftButton, 0);
  list.chooseEntry(9);  // curve R 355 mm, 30°
  for (int i = 0; i < 6; ++i) e.bauen_MouseUp(1, kLeftButton, 0);
  list.chooseEntry(0);
  e.bauen_MouseUp(1, kLeftButton, 0);
  list.chooseEntry(21);  // turnout
  e.bauen_MouseUp(1, kLeftButton, 0);
  const int last = plan.Trackanzahl() - 1;
  // Frame the first two tracks, then hover the turnout to show its arrows.
  QTest::mouseClick(canvas(), Qt::LeftButton, Qt::ControlModifier, at(QRectF(window.picture().trk[0].rect).center()));
  QTest::mouseClick(canvas(), Qt::LeftButton, Qt::ControlModifier, at(QRectF(window.picture().trk[1].rect).center()));
  QTest::mouseMove(canvas(), at(QRectF(window.picture().trk[size_t(last)].rect).center()));
  ASSERT_TRUE(e.Segment);
  int arrows = 0;
  for (const auto& a : plan.Arrows) arrows += a.Visible ? 1 : 0;
  EXPECT_GE(arrows, 2);

  const QImage shot = window.grab().toImage();
  auto count = [&](QColor c) {
    int n = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) n += shot.pixelColor(x, y) == c ? 1 : 0;
    return n;
  };
  EXPECT_GT(count(QColor(0, 255, 0)), 20);  // arrows
  EXPECT_GT(count(toQColor(window.picture().settings().ColorSelect)), 20);  // frames
  const QByteArray target = qgetenv("FEROLIN_SCREENSHOT");
  if (!target.isEmpty()) {
    const QImage list = windows->trackList().grab().toImage();
    QImage both(list.width() + shot.width(), std::max(list.height(), shot.height()), QImage::Format_RGB32);
    both.fill(Qt::white);
    QPainter p(&both);
    p.drawImage(0, 0, list);
    p.drawImage(list.width(), 0, shot);
    p.end();
    EXPECT_TRUE(both.save(QString::fromLocal8Bit(target)));
  }
}

}  // namespace

namespace {

QAction* findAction(QMenu* menu, const QString& caption) {
  for (QAction* a : menu->actions())
    if (a->text() == caption) return a;
  return nullptr;
}

TEST_F(EditorWindowsTest, EditMenuFollowsTheCommandEnabling) {
  TempDir dir;
  editor_fixtures::writeLibraries(dir);
  load(dir.folder());
  std::unique_ptr<QMenu> menu(createEditMenu(windows->bridge(), nullptr));
  QAction* remove = findAction(menu.get(), QStringLiteral("&Löschen"));
  QAction* all = findAction(menu.get(), QStringLiteral("&Alles markieren"));
  ASSERT_TRUE(remove && all);
  EXPECT_FALSE(remove->isEnabled());
  ASSERT_TRUE(findAction(menu.get(), QStringLiteral("Rückgängig: Nicht möglich")));
  EXPECT_FALSE(findAction(menu.get(), QStringLiteral("Rückgängig: Nicht möglich"))->isEnabled());
  clickEntry(0);
  QTest::mouseClick(canvas(), Qt::LeftButton, {}, at(QPointF(200, 200)));
  all->trigger();
  EXPECT_TRUE(windows->editor().Segment);
  EXPECT_TRUE(remove->isEnabled());
  EXPECT_TRUE(findAction(menu.get(), QStringLiteral("&Kopieren"))->isEnabled());
  EXPECT_FALSE(findAction(menu.get(), QStringLiteral("Ei&nfügen"))->isEnabled());
}
// Watches the progress window: what it showed and which pointer the program had meanwhile.
struct ProgressWatch : QObject {
  QStringList shown;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show) {
      const QCursor* c = QGuiApplication::overrideCursor();
      shown << static_cast<QWidget*>(o)->windowTitle() + (c && c->shape() == Qt::WaitCursor ? " (Sanduhr)" : "");
    }
    return false;
  }
};

TEST_F(EditorWindowsTest, LoadingAndRepairShowTheProgressWindowUnderTheHourglass) {
  TempDir dir;
  editor_fixtures::writeLibraries(dir);
  load(dir.folder());
  ProgressWindow* progress = windows->progressWindow();
  ASSERT_TRUE(progress);
  ASSERT_EQ(workspace.progress().view(), progress);
  EXPECT_EQ(progress->parentWidget(), &window);
  for (int i = 0; i < 12; ++i) {
    const int t = plan.AddTrack(0, 1);
    plan.Tracks[std::size_t(t)].PosX = float(100 + 60 * i);
    plan.Tracks[std::size_t(t)].PosY = 100;
  }
  const QString file = dir.path() + QStringLiteral("/plan.glp");
  ASSERT_TRUE(plan.SaveFile(file));
  ProgressWatch watch;
  progress->installEventFilter(&watch);

  ASSERT_TRUE(plan.LoadFile(file));
  EXPECT_EQ(watch.shown, QStringList{QStringLiteral("Gleisplan wird geladen... (Sanduhr)")});
  EXPECT_FALSE(progress->isVisible());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the hourglass goes with the load";

  watch.shown.clear();
  plan.RepairFile();
  EXPECT_EQ(watch.shown, QStringList{QStringLiteral("Gleisplan reparieren")});
  EXPECT_FALSE(progress->isVisible());
  progress->removeEventFilter(&watch);
}

TEST_F(EditorWindowsTest, ASavedPlanRecordsTheVisiblePartOfThePlanWindow) {
  TempDir dir;
  editor_fixtures::writeLibraries(dir);
  load(dir.folder());
  clickEntry(0);
  QTest::mouseClick(canvas(), Qt::LeftButton, {}, at(QPointF(200, 200)));
  ASSERT_EQ(plan.Trackanzahl(), 1);
  window.ActiveW = true;  // the track list's window was clicked last; the plan window zooms when active
  for (const int zoom : {0, 50}) {
    if (zoom) {
      ASSERT_TRUE(workspace.picture().Zoom(zoom));
    }
    const QString file = dir.path() + QStringLiteral("/sicht%1.glp").arg(zoom);
    ASSERT_TRUE(plan.SaveFile(file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // PlanInfo follows the 152-byte header: two zeros, then the view's width and height.
    const int w = qFromLittleEndian<qint16>(bytes.constData() + 156);
    const int h = qFromLittleEndian<qint16>(bytes.constData() + 158);
    const double zx = workspace.picture().ZoomX;
    const double zy = workspace.picture().ZoomY;
    EXPECT_EQ(w, qRound(canvas()->width() / zx)) << zoom;
    EXPECT_EQ(h, qRound(canvas()->height() / zy)) << zoom;
    EXPECT_LT(w, plan.ScaleWidth) << "the window, not the plan";
  }
}

// Over a selected track the pointer is the arrow with a dashed rectangle; over a free end with the
// append arrows off, the arrow with a double-headed arrow; both with the hot spot at the tip.
TEST_F(EditorWindowsTest, PointersOverTracksAreTheDrawnArrows) {
  TempDir dir;
  editor_fixtures::writeLibraries(dir);
  load(dir.folder());
  clickEntry(0);
  QTest::mouseClick(canvas(), Qt::LeftButton, {}, at(QPointF(200, 200)));
  QTest::keyClick(canvas(), Qt::Key_Escape);
  auto shows = [&](const QPixmap& picture) {
    const QCursor c = canvas()->cursor();
    return c.shape() == Qt::BitmapCursor && c.hotSpot() == kPointerHotSpot && c.pixmap().toImage() == picture.toImage();
  };
  QTest::mouseClick(canvas(), Qt::LeftButton, Qt::ControlModifier, at(QPointF(220, 202)));
  ASSERT_EQ(windows->editor().SegmentTracks.size(), 1u);
  hover(QPointF(221, 202));
  EXPECT_TRUE(shows(movePointerPicture()));

  QTest::mouseClick(canvas(), Qt::LeftButton, {}, at(QPointF(600, 600)));  // clears the selection
  EditorSettings s = windows->editor().settings();
  s.Arrows = false;
  windows->editor().setSettings(s);
  hover(QPointF(203, 202));  // within 10 units of the free point 0
  EXPECT_TRUE(shows(doubleArrowPointerPicture()));
  hover(QPointF(220, 202));  // on the track, far from its ends
  EXPECT_EQ(canvas()->cursor().shape(), Qt::ArrowCursor);
}

// Both drawn pointers: 32 x 32, the arrow's black tip on the hot spot, and their sign in black
// below right of the arrow (the dashed frame broken into dashes, the double arrow one line).
TEST(PlanPointers, ArrowWithItsSign) {
  const QImage move = movePointerPicture().toImage(), doubleArrow = doubleArrowPointerPicture().toImage();
  for (const QImage& image : {move, doubleArrow}) {
    ASSERT_EQ(image.size(), QSize(32, 32));
    EXPECT_EQ(image.pixel(kPointerHotSpot), qRgb(0, 0, 0));
  }
  auto blackRun = [](const QImage& image, int y, int from, int to) {
    QString row;
    for (int x = from; x <= to; ++x) row += image.pixel(x, y) == qRgb(0, 0, 0) ? QLatin1Char('#') : QLatin1Char('.');
    return row;
  };
  const QString top = blackRun(move, 18, 13, 29);
  EXPECT_TRUE(top.contains(QStringLiteral("#.")) && top.contains(QStringLiteral(".#"))) << qPrintable(top);
  EXPECT_EQ(blackRun(doubleArrow, 24, 14, 29), QString(16, QLatin1Char('#')));
}

// A double-click on the plan is one click: it places once, never a track on the track it placed.
TEST_F(EditorWindowsTest, ADoubleClickOnThePlanPlacesOnce) {
  TempDir dir;
  editor_fixtures::writeLibraries(dir);
  load(dir.folder());
  for (bool withSecondPress : {false, true}) {
    SCOPED_TRACE(withSecondPress ? "with the second press" : "as on X11");
    plan.RemoveAllTracks();  // the editor forgets the chosen track with them
    clickEntry(0);
    doubleClick(QPointF(200, 200), withSecondPress);
    EXPECT_EQ(plan.Trackanzahl(), 1);
    doubleClick(QPointF(220, 202), withSecondPress);  // on the placed track
    EXPECT_EQ(plan.Trackanzahl(), 2);
    EXPECT_FALSE(windows->editor().Markieren);  // no press is left without its release
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, at(QPointF(500, 500)));  // a click after it is a click
    EXPECT_EQ(plan.Trackanzahl(), 3);
  }
}

// Escape on the plan or in the list, or a click on the chosen entry, ends placing: the entry is no
// longer marked, the preview empties, the panel beside the status text no longer says how to end.
TEST_F(EditorWindowsTest, EscapeOrTheChosenEntryEndsPlacing) {
  TempDir dir;
  editor_fixtures::writeLibraries(dir);
  load(dir.folder());
  frmWleiste& list = windows->trackList();
  QString hint;
  QObject::connect(&windows->bridge(), &PlanWindowEditor::placingHintChanged, [&](const QString& t) { hint = t; });
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"Escape on the plan", [&] { QTest::keyClick(canvas(), Qt::Key_Escape); }},
      {"Escape in the list", [&] { QTest::keyClick(list.trks(), Qt::Key_Escape); }},
      {"the chosen entry again", [&] { clickEntry(1); }},
  };
  for (const auto& [name, endPlacing] : ways) {
    SCOPED_TRACE(name);
    clickEntry(1);
    ASSERT_EQ(windows->editor().ChosenTrack, 2);
    EXPECT_EQ(hint, TrackList::kLeavePlacing);
    endPlacing();
    EXPECT_EQ(windows->editor().ChosenTrack, 0);
    EXPECT_TRUE(list.trks()->selectedItems().isEmpty());
    EXPECT_EQ(list.trkVorschau()->Track(), -1);
    EXPECT_EQ(hint, QString());
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, at(QPointF(300, 300)));
    EXPECT_EQ(plan.Trackanzahl(), 0);
  }
  clickEntry(1);
  plan.Neu(700, 700, false);  // a new plan forgets the chosen track, and the hint goes with it
  EXPECT_EQ(windows->editor().ChosenTrack, 0);
  EXPECT_EQ(hint, QString());
}

// A double-click on an entry places (or appends) and leaves the entry chosen: the click that ends
// the double-click is not a click on the chosen entry.
TEST_F(EditorWindowsTest, ADoubleClickInTheListKeepsPlacing) {
  TempDir dir;
  editor_fixtures::writeLibraries(dir);
  load(dir.folder());
  for (int placed = 1; placed <= 2; ++placed) {
    clickEntry(1, true);
    EXPECT_EQ(plan.Trackanzahl(), placed);
    EXPECT_EQ(windows->editor().ChosenTrack, 2);
    EXPECT_EQ(windows->bridge().placingHint(), TrackList::kLeavePlacing);
  }
}

// Ctrl+V (or the menu) pastes where the pointer is over the plan; once it has left the plan, in
// the middle of the view.
TEST_F(EditorWindowsTest, PasteFollowsThePointerWhileItIsOverThePlan) {
  TempDir dir;
  editor_fixtures::writeLibraries(dir);
  load(dir.folder());
  PlanEditor& editor = windows->editor();
  clickEntry(0);
  QTest::mouseClick(canvas(), Qt::LeftButton, {}, at(QPointF(200, 200)));
  QTest::keyClick(canvas(), Qt::Key_Escape);
  editor.SelectTrack = 0;
  editor.copySelection();
  auto pastedCentre = [&] {
    return editcmd::imagesBox(editor.context(), {std::int16_t(plan.Trackanzahl() - 1)}).center();
  };
  hover(QPointF(500, 400));
  editor.paste();
  EXPECT_NEAR(pastedCentre().x(), 500, 0.5);
  EXPECT_NEAR(pastedCentre().y(), 400, 0.5);
  leave();
  editor.paste();
  const QSize view = canvas()->size();
  EXPECT_NEAR(pastedCentre().x(), window.horizontalBar()->value() + view.width() / 2.0, 0.5);
  EXPECT_NEAR(pastedCentre().y(), window.verticalBar()->value() + view.height() / 2.0, 0.5);
}

}  // namespace
