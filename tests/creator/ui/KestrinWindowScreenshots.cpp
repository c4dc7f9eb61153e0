// Pictures of Kestrin's main window (a library with a selected turnout, its frames and preview),
// the kind chooser and the about box, for the documentation: written only when
// FEROLIN_SCREENSHOT_DIR names a folder (scripts/kestrin-screenshots runs this under Xvfb).
#include <gtest/gtest.h>

#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

#include "WindowPicture.h"
#include "creator/KestrinAbout.h"
#include "creator/KindChooserModel.h"
#include "creator/LibraryBatch.h"
#include "creator/ui/KestrinAboutDialog.h"
#include "creator/ui/KestrinMainWindow.h"
#include "creator/ui/KindChooserDialog.h"
#include "libraries/Spuren.h"
#include "support/RecordingDialogs.h"
#include "support/TempDir.h"

TEST(KestrinWindowScreenshots, MainWindowChooserAndAboutBox) {
  const QString dir = qEnvironmentVariable("FEROLIN_SCREENSHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "FEROLIN_SCREENSHOT_DIR not set";

  // The bundled H0 table's first tracks, up to its first turnout.
  QFile table(QStringLiteral(FEROLIN_SOURCE_DIR "/data/libraries/ferolin-h0.csv"));
  ASSERT_TRUE(table.open(QIODevice::ReadOnly));
  const TabellenGleise built = baueGleiseAusTabelle(table.readAll());
  ASSERT_TRUE(built.fehler.empty());
  std::vector<TrackDef> tracks;
  for (const TrackDef& def : built.gleise) {
    // Keeps the first three tracks whatever their kind, then skips straights, and stops right
    // after the first left turnout, so that turnout is the last track.
    if (def.Typ == TypGerade && tracks.size() >= 3) continue;
    tracks.push_back(def);
    if (def.Typ == TypWeicheL) break;
  }
  TempDir files;
  // The header's track count is tracks.size() as a 16-bit integer; the other header values are
  // passed as they stand.
  const QString library = files.write(
      QStringLiteral("lumvex-h0.bbl"),
      writeLibraryBytes(LibraryHeader{QStringLiteral("Lumvex H0"), 1, QStringLiteral("0.9"), std::int16_t(tracks.size()), 0, true},
                        tracks));

  RecordingDialogs dialogs;
  dialogs.setProgramTitle(QStringLiteral("Kestrin"));
  KestrinMainWindow window(dialogs);
  window.resize(900, 600);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // The library is opened through commandLine, then showModel fills the widgets with what the
  // model now holds.
  window.model().commandLine(library);
  window.showModel();
  // Tree names count from 1, so Gleis followed by the track count is the turnout that ended the
  // loop.
  const QString last = QStringLiteral("Gleis%1").arg(tracks.size());
  QTreeWidgetItem* turnout = window.tree()->findItems(last, Qt::MatchExactly | Qt::MatchRecursive).value(0);
  ASSERT_TRUE(turnout);
  QTest::mouseClick(window.tree()->viewport(), Qt::LeftButton, {}, window.tree()->visualItemRect(turnout).center());
  // A short wait lets the frames and the preview repaint before the picture is taken.
  QTest::qWait(50);
  ASSERT_FALSE(window.trackFrame()->isHidden());
  ASSERT_TRUE(saveWindowPicture(window, dir, QStringLiteral("kestrin-hauptfenster.png")));

  KindChooserModel chooser;
  KindChooserDialog chooserWindow(chooser);
  chooserWindow.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooserWindow));
  QListWidget* list = chooserWindow.list();
  // Picking item 3 enables OK, so the picture shows a chosen kind.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(3)).center());
  ASSERT_TRUE(chooser.okEnabled());
  ASSERT_TRUE(saveWindowPicture(chooserWindow, dir, QStringLiteral("kestrin-gleisarten.png")));

  // The about box is built from its own model over the same recording dialogs, then shown and
  // pictured like the others.
  KestrinAboutModel about(dialogs, false);
  KestrinAboutDialog aboutWindow(about);
  aboutWindow.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&aboutWindow));
  ASSERT_TRUE(saveWindowPicture(aboutWindow, dir, QStringLiteral("kestrin-info.png")));
}
