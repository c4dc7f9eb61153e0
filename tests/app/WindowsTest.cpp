/*
 * Tests the application's windows and dialogs against real files in temporary folders. The areas
 * covered are the dialog offering libraries that were not started automatically, the splash screen
 * driven through StartupView, the main window writing its settings on close, the rotate pivot
 * passed from the settings to the editor and back, and the Qt dialog wrapper with its filter
 * conversion and German Qt texts. Each test builds its own TempDir, RecordingDialogs and program
 * objects, so no state passes between tests. Where a modal dialog blocks, a zero-delay timer set
 * up before the call answers it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QListWidget>
#include <QTimer>
#include <QTranslator>
#include <QPushButton>
#include <QSettings>

#include "support/LibraryBuilder.h"
#include "support/RecordingDialogs.h"
#include "support/TempDir.h"
#include "app/FerolinProgram.h"
#include "app/ui/MainWindow.h"
#include "app/ui/PlanHost.h"
#include "base/ui/QtDialogs.h"
#include "base/ui/QtTranslation.h"
#include "app/ui/SplashWindow.h"
#include "app/ui/StartupView.h"
#include "app/ui/UnloadedLibrariesDialog.h"
#include "editor/ui/EditorWindows.h"
#include "libraries/LibraryFile.h"
#include "render/ui/PlanWindow.h"

namespace {
// Reads a library file back from disk and parses only its header, so a test can see what a dialog
// wrote into the file; it uses EXPECT instead of ASSERT because gtest's ASSERT macros need a
// function returning void.
LibraryHeader headerOf(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return readLibraryBytes(f.readAll(), false).header;
}
}  // namespace

// B is written with the third fixture argument true and is loaded by LoadAllBiblios, so the dialog
// lists only A and C, in file order; the load button is enabled only while at least one entry is
// checked.
TEST(UnloadedLibrariesDialog, LoadsEveryCheckedLibrary) {
  TempDir folder;
  folder.write("a.bbl", fixtures::straightsLibrary("A", 2, false));
  folder.write("b.bbl", fixtures::straightsLibrary("B", 3, true));
  folder.write("c.bbl", fixtures::straightsLibrary("C", 1, false));
  RecordingDialogs dialogs;
  LibrarySet set(dialogs);
  set.BiblioPath = folder.folder();
  set.LoadAllBiblios();

  UnloadedLibrariesDialog dialog(set);
  ASSERT_EQ(dialog.list()->count(), 2);
  EXPECT_EQ(dialog.list()->item(0)->text(), "A");
  EXPECT_EQ(dialog.list()->item(1)->text(), "C");
  EXPECT_FALSE(dialog.loadButton()->isEnabled());

  dialog.list()->item(1)->setCheckState(Qt::Checked);
  EXPECT_TRUE(dialog.loadButton()->isEnabled());
  dialog.list()->item(1)->setCheckState(Qt::Unchecked);
  EXPECT_FALSE(dialog.loadButton()->isEnabled());
  // The focus sits on the first entry; a checked entry after it still counts.
  dialog.list()->setCurrentRow(0);
  dialog.list()->item(1)->setCheckState(Qt::Checked);
  // Clicking load accepts the dialog and sets AutomaticStart in the header of each checked file
  // only: C's header changes, A's stays as written.
  dialog.loadButton()->click();

  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(headerOf(folder.file("c.bbl")).AutomaticStart);
  EXPECT_FALSE(headerOf(folder.file("a.bbl")).AutomaticStart);
  // All three libraries stay in the set: A keeps the status "Geöffnet", B and the newly loaded C
  // read "Geladen", and C gets StartIndex 1.
  ASSERT_EQ(set.Biblios.size(), 3u);
  EXPECT_EQ(set.Biblios[0].Status, "Geöffnet");
  EXPECT_EQ(set.Biblios[1].Status, "Geladen");
  EXPECT_EQ(set.Biblios[2].Status, "Geladen");
  EXPECT_EQ(set.Biblios[2].StartIndex, 1);
  // Loading through the dialog showed no message through the recorder.
  EXPECT_TRUE(dialogs.entries.empty());
}

// With the only library already loaded at start-up, the list is empty and the button can never be
// enabled.
TEST(UnloadedLibrariesDialog, EmptyWhenEverythingIsLoaded) {
  TempDir folder;
  folder.write("b.bbl", fixtures::straightsLibrary("B", 3, true));
  RecordingDialogs dialogs;
  LibrarySet set(dialogs);
  set.BiblioPath = folder.folder();
  set.LoadAllBiblios();
  UnloadedLibrariesDialog dialog(set);
  EXPECT_EQ(dialog.list()->count(), 0);
  EXPECT_FALSE(dialog.loadButton()->isEnabled());
}

// The status text is set when the splash is built; five advances against a maximum of 2 leave
// progress at 2, so progress stops at the maximum.
TEST(SplashWindow, ShowsStartUpThroughTheObserver) {
  SplashWindow splash;
  StartupView view(splash);
  EXPECT_EQ(splash.status(), "Gleisbibliotheken werden geladen...");
  EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
  view.setVersionText("Version 1.1.9");
  view.setProgressMaximum(2);
  view.showSplash();
  for (int i = 0; i < 5; ++i) view.advanceProgress();
  EXPECT_TRUE(splash.isVisible());
  EXPECT_EQ(splash.version(), "Version 1.1.9");
  EXPECT_EQ(splash.progress(), 2);
  EXPECT_EQ(splash.progressMaximum(), 2);

  // Libraries reloaded after start-up do not bring the splash back.
  view.finishStartup();
  // After finishStartup a later showSplash is ignored.
  EXPECT_FALSE(splash.isVisible());
  view.showSplash();
  EXPECT_FALSE(splash.isVisible());
}

// The stored size is in units of 15 per pixel: after resizing to 700 by 500 the close writes 700 ×
// 15 = 10500 and 500 × 15 = 7500, replacing the 9000 and 6000 set before; the program folder goes
// under Main/PrgPath.
TEST(MainWindow, ClosingWritesSettingsAndGeometry) {
  TempDir app;
  app.write("Data/fileicon.ico", "icon");
  StartupEnvironment env;
  env.appPath = app.folder();
  env.settingsFile = app.file("Lumvard.ini");
  RecordingDialogs dialogs;
  FerolinProgram program(env, dialogs);
  ASSERT_EQ(program.ProgInitialize(), FerolinProgram::StartOutcome::Ready);
  program.Settings.MainWindowState = 0;
  program.Settings.MainLeft = 1500;
  program.Settings.MainTop = 1500;
  program.Settings.MainWidth = 9000;
  program.Settings.MainHeight = 6000;

  MainWindow window(program);
  EXPECT_EQ(window.windowTitle(), "Ferolin");
  window.showAsStored();
  window.setStatusText("Bibliothek 'A' wird geladen...");
  EXPECT_EQ(window.statusText(), "Bibliothek 'A' wird geladen...");
  window.resize(700, 500);
  window.close();

  QSettings store(app.file("Lumvard.ini"), QSettings::IniFormat);
  EXPECT_EQ(store.value("Settings/MainWindowState").toString(), "0");
  EXPECT_EQ(store.value("Settings/MainWidth").toString(), "10500");
  EXPECT_EQ(store.value("Settings/MainHeight").toString(), "7500");
  EXPECT_EQ(store.value("Main/PrgPath").toString(), app.folder());
}

TEST(MainWindow, RotatePivotComesFromTheSettingsAndIsStoredAtExit) {
  TempDir app;
  app.write("Data/fileicon.ico", "icon");
  StartupEnvironment env;
  env.appPath = app.folder();
  env.settingsFile = app.file("Lumvard.ini");
  RecordingDialogs dialogs;
  FerolinProgram program(env, dialogs);
  ASSERT_EQ(program.ProgInitialize(), FerolinProgram::StartOutcome::Ready);
  program.Settings.LastMP = 3;
  MainWindow window(program);
  PlanHost host(program, dialogs, &window);
  // The plan window and editor are attached to the main window before close; the pivot written at
  // close is the one the editor accepted, not the 3 set in Settings.
  window.setPlanWindow(&host.window());
  EditorWindows editor(host.workspace(), host.window());
  window.setEditor(&editor);
  PlanEditor& e = editor.editor();
  // The menu angles and the rotate dialog start from the stored pivot.
  EXPECT_EQ(e.settings().LastMP, 3);
  EXPECT_EQ(e.rotateDialogModel().pivot, 3);
  e.rotateDialogModel().pivot = 4;
  e.acceptRotateDialog();  // "&OK" with nothing selected still takes the pivot
  window.close();
  QSettings store(app.file("Lumvard.ini"), QSettings::IniFormat);
  EXPECT_EQ(store.value("Settings/LastMP").toString(), "4");
}

// The text input of every implementation: Qt's dialog starts from the default and gives what
// stands there on OK, nothing on Cancel; the recorder answers from its script and records.
TEST(QtDialogs, TextInputStartsFromTheDefault) {
  QtDialogs dialogs;
  for (const bool accept : {true, false}) {
    // The zero-delay timer fires only once the input dialog's modal loop runs, so it finds the
    // dialog as the active modal widget, checks its default and label, appends " 2" and accepts or
    // rejects; the first pass expects "Ferolin 2", the second nothing.
    QTimer::singleShot(0, [accept] {
      auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->textValue(), "Ferolin");
      EXPECT_EQ(box->labelText(), "Name:");
      box->setTextValue(box->textValue() + " 2");
      accept ? box->accept() : box->reject();
    });
    const std::optional<QString> text = dialogs.askText("Titel", "Name:", "Ferolin");
    EXPECT_EQ(text, accept ? std::optional<QString>("Ferolin 2") : std::nullopt);
  }
  RecordingDialogs recorder;
  // The recorder hands out its scripted answers in order and gives nothing once they are used up,
  // while still recording both calls with kind "text" and the label.
  recorder.textAnswers = {"Anlage"};
  EXPECT_EQ(recorder.askText("Titel", "Name:", "x"), std::optional<QString>("Anlage"));
  EXPECT_EQ(recorder.askText("Titel", "Name:", "x"), std::nullopt);
  ASSERT_EQ(recorder.entries.size(), 2u);
  EXPECT_EQ(recorder.entries[0].kind, "text");
  EXPECT_EQ(recorder.entries[0].text, "Name:");
  SilentDialogs silent;
  EXPECT_EQ(silent.askText("Titel", "Name:", "x"), std::nullopt);
}

// qtFilter turns "description|pattern" pairs into Qt filters joined by ";;". A description without
// its patterns gets them in parentheses, ";" between patterns becomes a blank ("JPEG|*.jpg;*.jpeg"
// gives "JPEG (*.jpg *.jpeg)"), and a string without "|" passes unchanged.
TEST(QtDialogs, FilterPairsBecomeQtFilters) {
  EXPECT_EQ(QtDialogs::qtFilter("Gleisplan (*.glp)|*.glp"), "Gleisplan (*.glp)");
  EXPECT_EQ(QtDialogs::qtFilter("Gleisbibliotheken (*.bbl)|*.bbl|Alle|*.*"), "Gleisbibliotheken (*.bbl);;Alle (*.*)");
  EXPECT_EQ(QtDialogs::qtFilter("Bitmap|*.bmp|JPEG|*.jpg;*.jpeg"), "Bitmap (*.bmp);;JPEG (*.jpg *.jpeg)");
  EXPECT_EQ(QtDialogs::qtFilter("Gleispläne (*.glp)"), "Gleispläne (*.glp)");
}

// Qt's own dialogs speak German too once its translation is installed: the file dialog's buttons.
TEST(QtDialogs, QtsOwnDialogsSpeakGerman) {
  // A null translator means the Qt translation files were not found; the message names the package
  // to install.
  QTranslator* translator = installGermanQtTranslation(*QCoreApplication::instance());
  ASSERT_NE(translator, nullptr) << "qt6-translations-l10n is not installed";
  QFileDialog dialog;
  // Only the non-native, widget-based file dialog has a QDialogButtonBox to inspect.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  auto* buttons = dialog.findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), "Abbrechen");
  // The '&' mnemonic marker is removed before comparing the Open button's text.
  EXPECT_EQ(buttons->button(QDialogButtonBox::Open)->text().remove('&'), "Öffnen");
  // The translator is removed and deleted so later tests see Qt's default texts.
  QCoreApplication::removeTranslator(translator);
  delete translator;
}
