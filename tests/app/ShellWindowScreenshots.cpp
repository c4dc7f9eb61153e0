// Writes pictures of the options tabs, the tips, the about box and the track properties for the
// documentation: only when FEROLIN_SCREENSHOT_DIR names a folder (run under Xvfb by hand, see the
// README's section on these windows).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPixmap>

#include "app/AppSettings.h"
#include "app/OptionsModel.h"
#include "app/TipsModel.h"
#include "app/TrackPropertiesModel.h"
#include "app/ui/AboutDialog.h"
#include "app/ui/OptionsDialog.h"
#include "app/ui/TipsDialog.h"
#include "app/ui/TrackPropertiesDialog.h"
#include "libraries/LibrarySet.h"
#include "plan/Plan.h"
#include "support/RecordingDialogs.h"
#include "support/TempDir.h"

namespace {

TEST(ShellWindowScreenshots, OptionsTabsTipsAboutAndProperties) {
  const QString out = qEnvironmentVariable("FEROLIN_SCREENSHOT_DIR");
  // Without the variable the test is skipped, so ordinary test runs write no pictures.
  if (out.isEmpty()) GTEST_SKIP() << "FEROLIN_SCREENSHOT_DIR not set";
  // The starter libraries of the staged program folder, copied so nothing writes into the stage.
  TempDir dir;
  // FEROLIN_STAGE_DIR is a macro given at build time and joined to the literal; the .bbl files are
  // copied into the temporary folder so the dialogs that set flags write into the copies.
  const QDir stage(QStringLiteral(FEROLIN_STAGE_DIR "/Bibliotheken"));
  for (const QString& name : stage.entryList({QStringLiteral("*.bbl")}, QDir::Files))
    ASSERT_TRUE(QFile::copy(stage.filePath(name), dir.file(name)));
  RecordingDialogs dialogs;
  LibrarySet libs(dialogs);
  libs.BiblioPath = dir.folder();
  libs.LoadAllBiblios();
  ASSERT_FALSE(libs.Biblios.empty()) << "build the starter_libraries target first";

  AppSettings settings = defaultSettings(QStringLiteral("/opt/Ferolin/"));
  settings.Author = QStringLiteral("Anna Blum");
  settings.BiblioPath = QStringLiteral("/opt/Ferolin/Bibliotheken/");
  // Sizes the window to its layout before showing it, so grab() captures it at that size; an
  // ASSERT inside the lambda leaves only the lambda, so one failed save marks the test failed
  // while the later pictures are still written.
  auto save = [&](QWidget& w, const QString& name) {
    w.adjustSize();
    w.show();
    ASSERT_TRUE(w.grab().save(QDir(out).filePath(name))) << name.toStdString();
  };

  const char* files[] = {"options-allgemein.png", "options-darstellung.png", "options-gleisbibliotheken.png",
                         "options-konstruktion.png", "options-pruefen.png"};
  // The bound 5 must match the number of names in files, which is indexed by tab.
  for (int tab = 0; tab < 5; ++tab) {
    // A fresh model for each tab keeps the picks below from carrying over; the colour and the
    // first listed library are picked so that their panes show a selection.
    OptionsModel model(settings, &libs);
    model.tab = tab;
    model.clickColor(2);
    model.clickLibrary(model.libraryList.value(0));
    OptionsTarget target{&settings, &libs, &dialogs, nullptr, QStringLiteral("/opt/Ferolin/"), {}};
    OptionsDialog dialog(model, target);
    dialog.refresh();
    save(dialog, QString::fromUtf8(files[tab]));
  }

  // A stored number inside 0..21 opens at that tip, so 9 shows Tipp 10 von 22.
  settings.TipNumber = 9;
  TipsModel tips(settings);
  TipsDialog tipsDialog(tips, settings);
  save(tipsDialog, QStringLiteral("tips.png"));

  AboutDialog about;
  save(about, QStringLiteral("about.png"));

  Plan plan(libs, dialogs);
  int library = 0;
  // Biblios also holds libraries that are only opened, so the loop searches for the first one that
  // is loaded.
  while (library < int(libs.Biblios.size()) && libs.Biblios[std::size_t(library)].Status != GleisBibliothek::kGeladen)
    ++library;
  ASSERT_GE(plan.AddTrack(library, 1), 0);
  const TrackProperties p = trackPropertiesOf(plan, libs, 0, dialogs);
  TrackPropertiesDialog properties(p, &libs.TrackDefs, DisplaySettings{});
  save(properties, QStringLiteral("track-properties.png"));
}

}  // namespace
