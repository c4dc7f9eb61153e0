// The shell without windows: its menu and toolbar table, the file commands with their questions,
// the close check, the wheel, the library creator and the help.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>

#include <QFile>
#include <algorithm>
#include <set>

#include "app/Shell.h"
#include "app/ShellMenus.h"
#include "editor/EditMenus.h"
#include "editor/PlanWorkspace.h"
#include "libraries/LibrarySet.h"
#include "plan/Plan.h"
#include "render/ImageExport.h"
#include "support/LibraryBuilder.h"
#include "support/RecordingDialogs.h"
#include "support/TempDir.h"

namespace {

class FakeHost : public ShellHost {
 public:
  bool openDocument(const QString& path) override {
    calls << "open " + path;
    return viewer;
  }
  bool startDetached(const QString& program) override {
    calls << "start " + program;
    return startable;
  }
  bool chooseProgramFor(const QString& path) override {
    calls << "open with " + path;
    return chooser;
  }
  void planWindowShown(bool shown) override { calls << (shown ? "plan shown" : "plan closed"); }
  void closeMainWindow() override { calls << "close main"; }
  void commandsChanged() override { ++commandRefreshes; }
  QStringList calls;
  int commandRefreshes = 0;
  bool viewer = true;
  bool startable = true;
  bool chooser = false;  // the desktop offers "open with"
};

// A shell on a workspace with one library of three straights, loaded.
struct ShellFixture {
  explicit ShellFixture(PlanTools tools = placeholderPlanTools()) : libraries(dialogs) {
    folder.write("Bibliotheken/a.bbl", fixtures::straightsLibrary("A", 3, true));
    libraries.BiblioPath = folder.folder() + "Bibliotheken/";
    libraries.LoadAllBiblios();
    settings = defaultSettings(folder.folder());
    settings.LastPath = folder.folder();
    workspace = std::make_unique<PlanWorkspace>(libraries, dialogs);
    ShellParts parts;
    parts.settings = &settings;
    parts.libraries = &libraries;
    parts.workspace = workspace.get();
    parts.dialogs = &dialogs;
    parts.appPath = folder.folder();
    parts.tools = std::move(tools);
    parts.windows = placeholderShellWindowCalls();
    shell = std::make_unique<Shell>(parts, host);
    shell->newPlan();
  }
  Plan& plan() { return workspace->plan(); }
  // A plan with one track and unsaved changes.
  void addTrack() {
    ASSERT_GE(plan().AddTrack(0, 1), 0);
    plan().ChangeSinceLastSave = true;
  }

  TempDir folder;
  RecordingDialogs dialogs;
  LibrarySet libraries;
  AppSettings settings;
  std::unique_ptr<PlanWorkspace> workspace;
  FakeHost host;
  std::unique_ptr<Shell> shell;
};

bool enabled(const Shell& shell, const QString& path) {
  const auto& items = shellMenuItems();
  const int i = findMenuItem(items, path);
  EXPECT_GE(i, 0) << qPrintable(path);
  return i >= 0 && shellMenuEntry(items[std::size_t(i)], shell).enabled;
}

bool buttonOn(const Shell& shell, const QString& key) {
  for (const ToolbarButton& b : toolbarButtons())
    if (b.key == key) return buttonEnabled(b, shell);
  ADD_FAILURE() << qPrintable(key);
  return false;
}

int questions(const RecordingDialogs& d) {
  int n = 0;
  for (const auto& e : d.entries) n += e.kind == "question";
  return n;
}

}  // namespace

TEST(ShellMenus, EveryEntryHasOnePathAndEveryShortcutOneEntry) {
  const auto& items = shellMenuItems();
  std::set<QString> paths, shortcuts;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const QString path = menuPath(items, i);
    EXPECT_TRUE(paths.insert(path).second) << qPrintable(path);
    EXPECT_EQ(findMenuItem(items, path), int(i)) << qPrintable(path);
    if (!items[i].shortcut.isEmpty()) {
      EXPECT_TRUE(shortcuts.insert(items[i].shortcut).second) << qPrintable(items[i].shortcut);
    }
  }
  EXPECT_GE(findMenuItem(items, "?>Info"), 0);  // "Inf&o " without its blank
  EXPECT_GE(findMenuItem(items, "Datei>Exportieren>Jpeg Format"), 0);
  EXPECT_EQ(findMenuItem(items, "Datei>Jpeg Format"), -1);
  EXPECT_EQ(findMenuItem(items, "Datei>Nichts"), -1);
}

TEST(ShellMenus, TheEditMenuIsTheEditorsOwn) {
  const auto& items = shellMenuItems();
  const int edit = findMenuItem(items, "Bearbeiten");
  ASSERT_GE(edit, 0);
  const std::vector<MenuItem> editor = editMenuItems();
  for (std::size_t k = 0; k < editor.size(); ++k) {
    const ShellMenuItem& shellItem = items[std::size_t(edit) + 1 + k];
    EXPECT_EQ(shellItem.caption, editor[k].caption);
    EXPECT_EQ(shellItem.shortcut, editor[k].shortcut);
    EXPECT_EQ(shellItem.depth, editor[k].depth + 1);
  }
  EXPECT_EQ(items[std::size_t(edit) + 1 + editor.size()].depth, 0);  // nothing else in the menu
}

// MakeHavGLP: what a closed plan window disables, and what stays.
TEST(Shell, PlanDependentCommandsFollowThePlanWindow) {
  ShellFixture f;
  const QStringList planEntries = {
      "Werkzeuge>Gleisplan verschieben", "Werkzeuge>Gleis verlegen", "Ansicht>Löschen", "Werkzeuge>Gleise verbinden",
      "Werkzeuge>Gleise trennen", "Extras>Gleise zählen", "Extras>Geschätzte Fläche",
      "Werkzeuge>Grundplatte einfügen/bearbeiten", "Extras>Stückliste", "Ansicht>Vergrößern", "Ansicht>Verkleinern",
      "Ansicht>Standardgröße", "Datei>Exportieren", "Datei>Seitenansicht", "Bearbeiten>Alles markieren",
      "Ansicht>Aktualisieren", "Datei>Drucken...", "Extras>Distanzinfo", "Werkzeuge>Gleisverbindung suchen",
      "Datei>Speichern", "Datei>Speichern unter...", "Datei>Eigenschaften", "Ansicht>3D Ansicht"};
  const QStringList always = {"Datei>Neu", "Datei>Öffnen...", "Datei>Importieren...", "Datei>Beenden",
                              "Extras>Optionen", "Extras>Tools>Kestrin", "?>Inhalt", "?>Info", "Fenster>Nebeneinander"};
  const QStringList planButtons = {"Gleisplan Speichern", "Gleisplan Drucken", "Druckvorschau",
                                   "Grundplatte festlegen", "Text", "3D"};
  for (const bool have : {true, false}) {
    if (!have) {
      ASSERT_TRUE(f.shell->closePlanWindow());
    }
    EXPECT_EQ(f.shell->HaveGLP, have);
    for (const QString& p : planEntries) EXPECT_EQ(enabled(*f.shell, p), have) << qPrintable(p);
    for (const QString& p : always) EXPECT_TRUE(enabled(*f.shell, p)) << qPrintable(p);
    for (const QString& k : planButtons) EXPECT_EQ(buttonOn(*f.shell, k), have) << qPrintable(k);
    EXPECT_TRUE(buttonOn(*f.shell, "Neuer Gleisplan"));
    // Without an action they show disabled either way.
    EXPECT_FALSE(enabled(*f.shell, "Fenster>Symbole anordnen"));
    EXPECT_FALSE(buttonOn(*f.shell, "Wiederherstellen"));
    EXPECT_FALSE(enabled(*f.shell, "Bearbeiten>Rückgängig"));
  }
  EXPECT_EQ(f.host.calls.last(), "plan closed");
  // "&Neu" brings the plan window back.
  f.shell->newPlan();
  EXPECT_TRUE(f.shell->HaveGLP);
  EXPECT_EQ(f.host.calls.last(), "plan shown");
}

TEST(Shell, SaveAsAppendsTheExtensionAndAsksBeforeReplacingThatFile) {
  struct Case {
    const char* typed;
    const char* written;
    bool existing;  // a file of the written name exists before
    bool answer;
    bool question;
    bool replaced;
  };
  const Case cases[] = {
      {"plan", "plan.glp", false, false, false, true},
      {"plan", "plan.glp", true, false, true, false},  // No ends: the old file stays
      {"plan", "plan.glp", true, true, true, true},
      {"plan.GLP", "plan.GLP.glp", false, false, false, true},  // exactly ".glp" only
      // The dialog asked about the typed name itself; nothing is deleted first.
      {"plan.glp", "plan.glp", true, false, false, true},
  };
  for (const Case& c : cases) {
    ShellFixture f;
    f.addTrack();
    const QString written = f.folder.file(c.written);
    if (c.existing) f.folder.write(c.written, "old");
    f.dialogs.fileAnswers = {f.folder.file(c.typed)};
    f.dialogs.yesNoAnswers = {c.answer};
    EXPECT_EQ(f.shell->savePlanAs(), c.replaced) << c.typed;
    EXPECT_EQ(questions(f.dialogs), c.question ? 1 : 0) << c.typed;
    if (c.question) {
      EXPECT_EQ(f.dialogs.entries.back().title, "Gleisplan speichern ...");
      EXPECT_EQ(f.dialogs.entries.back().text,
                QString("Die Datei '%1' ist bereits vorhanden. Möchten Sie sie ersetzen?").arg(c.written));
    }
    EXPECT_EQ(f.folder.read(written) == "old", !c.replaced) << c.typed;
    EXPECT_EQ(f.plan().SavingPath == written, c.replaced) << c.typed;
    EXPECT_EQ(f.settings.LastPath, f.folder.folder());
  }
}

TEST(Shell, SaveWithoutANameRunsSaveAs) {
  ShellFixture f;
  f.addTrack();
  f.dialogs.fileAnswers = {f.folder.file("a")};
  EXPECT_TRUE(f.shell->savePlan());
  ASSERT_EQ(f.dialogs.entries.size(), 1u);
  EXPECT_EQ(f.dialogs.entries[0].kind, "save");
  EXPECT_EQ(f.dialogs.entries[0].title, "Gleisplan speichern ...");
  f.dialogs.clear();
  f.addTrack();
  EXPECT_TRUE(f.shell->savePlan());  // to its name, without asking
  EXPECT_TRUE(f.dialogs.entries.empty());
}

// "Speichern?" answered Yes with nothing written keeps the plan: closing, new and open stop.
TEST(Shell, CloseCheckStopsWhenTheSaveWroteNothing) {
  enum class Then { Close, New, Open };
  struct Case {
    bool tracks;
    bool answer;           // to "Speichern?"
    const char* saveName;  // the save choice, "" cancels; "/" names a folder: the write fails
    bool goesOn;
  };
  const Case cases[] = {
      {false, true, "", true},          // nothing to save: no question
      {true, false, "", true},          // No: given up
      {true, true, "", false},          // Yes, choice cancelled
      {true, true, "/", false},         // Yes, the write failed
      {true, true, "saved", true},      // Yes, saved
  };
  for (const Then then : {Then::Close, Then::New, Then::Open})
    for (const Case& c : cases) {
      ShellFixture f;
      if (c.tracks) f.addTrack();
      const QString other = f.folder.write("other.glp", f.plan().planFileBytes());
      if (then == Then::Open) f.dialogs.fileAnswers.push_back(other);
      const QString name = QString(c.saveName) == "/" ? f.folder.folder() + "Bibliotheken/a.bbl/x.glp"
                           : QString(c.saveName).isEmpty() ? QString()
                                                           : f.folder.file(c.saveName);
      f.dialogs.fileAnswers.push_back(name);
      f.dialogs.yesNoAnswers = {c.answer};
      bool wentOn = false;
      switch (then) {
        case Then::Close: wentOn = f.shell->closePlanWindow(); break;
        case Then::New: wentOn = f.shell->newPlan(); break;
        case Then::Open: wentOn = f.shell->openPlan(); break;
      }
      EXPECT_EQ(wentOn, c.goesOn) << int(then) << " " << c.saveName << " " << c.answer;
      EXPECT_EQ(questions(f.dialogs), c.tracks ? 1 : 0);
      if (!c.goesOn) {
        // The plan and its changes are kept, its window too.
        EXPECT_EQ(f.plan().Trackanzahl(), 1);
        EXPECT_TRUE(f.plan().ChangeSinceLastSave);
        EXPECT_TRUE(f.shell->HaveGLP);
      }
      if (c.goesOn && then == Then::Close) {
        EXPECT_FALSE(f.shell->HaveGLP);
      }
      // The plan's own question never comes a second time.
      EXPECT_LE(questions(f.dialogs), 1);
    }
}

// "Speichern?" offers Abbrechen: it stops closing the plan, "&Neu", "Ö&ffnen..." and quitting, and
// nothing is saved or asked after it.
TEST(Shell, AbbrechenAtTheSaveQuestionKeepsThePlan) {
  enum class Then { Close, New, Open, Quit };
  for (const Then then : {Then::Close, Then::New, Then::Open, Then::Quit}) {
    ShellFixture f;
    f.addTrack();
    const QString other = f.folder.write("other.glp", f.plan().planFileBytes());
    if (then == Then::Open) f.dialogs.fileAnswers = {other};
    f.dialogs.cancelAnswers = {DialogAnswer::Cancel};
    bool wentOn = false;
    switch (then) {
      case Then::Close: wentOn = f.shell->closePlanWindow(); break;
      case Then::New: wentOn = f.shell->newPlan(); break;
      case Then::Open: wentOn = f.shell->openPlan(); break;
      case Then::Quit: wentOn = f.shell->closeMainWindow(); break;
    }
    EXPECT_FALSE(wentOn) << int(then);
    EXPECT_FALSE(f.shell->closed());
    EXPECT_EQ(questions(f.dialogs), 1) << int(then);
    const auto& question = *std::find_if(f.dialogs.entries.begin(), f.dialogs.entries.end(),
                                         [](const auto& e) { return e.kind == "question"; });
    EXPECT_EQ(question.title, "Speichern?");
    // No save choice after it, and the plan with its changes and its window stay.
    EXPECT_EQ(std::count_if(f.dialogs.entries.begin(), f.dialogs.entries.end(),
                            [](const auto& e) { return e.kind == "save"; }),
              0)
        << int(then);
    EXPECT_EQ(f.plan().Trackanzahl(), 1) << int(then);
    EXPECT_TRUE(f.plan().ChangeSinceLastSave);
    EXPECT_TRUE(f.shell->HaveGLP);
  }
}

// Ansicht › "Löschen" asks first; Ja removes every track and the baseboard and leaves unsaved
// work behind, so the next close offers to save.
TEST(Shell, RemovingAllTracksAsksAndMarksThePlanChanged) {
  for (const bool yes : {false, true}) {
    ShellFixture f;
    f.addTrack();
    f.plan().Platte = {2, 100, 80, 0, 0, 0, 0};
    f.plan().ChangeSinceLastSave = false;  // as just saved
    f.dialogs.yesNoAnswers = {yes};
    f.shell->removeAllTracks();
    ASSERT_EQ(questions(f.dialogs), 1);
    EXPECT_EQ(f.dialogs.entries[0].title, "Ferolin");
    EXPECT_EQ(f.dialogs.entries[0].text, "Sollen alle Gleise gelöscht werden?");
    EXPECT_EQ(f.plan().Trackanzahl(), yes ? 0 : 1);
    EXPECT_EQ(f.plan().Platte.Typ, yes ? 0 : 2);
    EXPECT_EQ(f.plan().ChangeSinceLastSave, yes);
  }
  // An empty plan has nothing to lose: no question.
  ShellFixture f;
  f.shell->removeAllTracks();
  EXPECT_EQ(questions(f.dialogs), 0);
  EXPECT_FALSE(f.plan().ChangeSinceLastSave);
}

// "Zuletzt geöffnet": plans opened or saved come first, each once, at most eight; a file that is
// gone is named and leaves the list.
TEST(Shell, RecentPlansListWhatWasOpenedOrSaved) {
  ShellFixture f;
  f.addTrack();
  QStringList files;
  for (int i = 0; i < 9; ++i) files << f.folder.write(QStringLiteral("p%1.glp").arg(i), f.plan().planFileBytes());
  EXPECT_TRUE(f.shell->recentPlans().isEmpty());
  EXPECT_FALSE(enabled(*f.shell, "Datei>Zuletzt geöffnet"));
  for (const QString& file : files) {
    f.dialogs.fileAnswers = {file};
    ASSERT_TRUE(f.shell->openPlan());
  }
  ASSERT_EQ(f.shell->recentPlans().size(), 8);
  EXPECT_EQ(f.shell->recentPlans().first(), files[8]);
  EXPECT_EQ(f.shell->recentPlans().last(), files[1]);
  EXPECT_TRUE(enabled(*f.shell, "Datei>Zuletzt geöffnet"));
  // Opening entry 5 (p4) brings it to the top, once.
  ASSERT_TRUE(f.shell->openRecentPlan(4));
  EXPECT_EQ(f.plan().SavingPath, files[4]);
  EXPECT_EQ(f.shell->recentPlans().first(), files[4]);
  EXPECT_EQ(f.shell->recentPlans().count(files[4]), 1);
  EXPECT_EQ(f.shell->recentPlans().size(), 8);
  // Saved under a new name: that name comes first.
  f.addTrack();
  f.dialogs.fileAnswers = {f.folder.file("neu")};
  ASSERT_TRUE(f.shell->savePlanAs());
  EXPECT_EQ(f.shell->recentPlans().first(), f.folder.file("neu.glp"));
  // A file that is gone: the message names it, the entry goes, the plan stays.
  QFile::remove(files[7]);
  const int gone = int(f.shell->recentPlans().indexOf(files[7]));
  ASSERT_GE(gone, 0);
  f.dialogs.clear();
  EXPECT_FALSE(f.shell->openRecentPlan(gone));
  EXPECT_EQ(f.dialogs.messages(), QStringList{shell_texts::kRecentPlanGone.arg(files[7])});
  EXPECT_FALSE(f.shell->recentPlans().contains(files[7]));
  EXPECT_EQ(f.plan().SavingPath, f.folder.file("neu.glp"));
  // The list is the settings' own.
  EXPECT_EQ(f.settings.RecentPlans, f.shell->recentPlans());
}

// An opened plan scrolls to its tracks: their box stands in the middle of the view.
TEST(Shell, AnOpenedPlanScrollsToItsTracks) {
  struct View : EditorView {
    Viewport viewport() const override { return shown; }
    void setScrollPosition(int h, int v) override {
      shown.hValue = h;
      shown.vValue = v;
    }
    Viewport shown{0, 0, 1800, 2100, 1000, 700};
  } view;
  ShellFixture f;
  ASSERT_GE(f.plan().AddTrack(0, 1), 0);
  f.plan().Tracks[0].PosX = 1500;
  f.plan().Tracks[0].PosY = 2000;
  const QString file = f.folder.write("weit.glp", f.plan().planFileBytes());
  f.workspace->editor().setView(&view);
  f.dialogs.fileAnswers = {file};
  ASSERT_TRUE(f.shell->openPlan());
  const QRect box = f.workspace->picture().tracksRect();
  ASSERT_FALSE(box.isEmpty());
  EXPECT_NEAR(view.shown.hValue + 500, box.center().x(), 1);
  EXPECT_NEAR(view.shown.vValue + 350, box.center().y(), 1);
  f.workspace->editor().setView(nullptr);
}

TEST(Shell, OpenCancelledChangesNothing) {
  ShellFixture f;
  f.addTrack();
  EXPECT_FALSE(f.shell->openPlan());
  EXPECT_EQ(questions(f.dialogs), 0);
  EXPECT_EQ(f.plan().Trackanzahl(), 1);
  EXPECT_TRUE(f.plan().ChangeSinceLastSave);
}

TEST(Shell, MainWindowClosesAfterThePlanWindowsCheck) {
  ShellFixture f;
  f.addTrack();
  f.dialogs.yesNoAnswers = {true};  // save, then cancel the choice
  EXPECT_FALSE(f.shell->closeMainWindow());
  EXPECT_FALSE(f.shell->closed());
  f.dialogs.yesNoAnswers = {false};
  EXPECT_TRUE(f.shell->closeMainWindow());
  EXPECT_TRUE(f.shell->closed());
  EXPECT_EQ(f.plan().Trackanzahl(), 0);
}

TEST(Shell, ExportAppendsItsExtensionAndAsksBeforeReplacing) {
  ShellFixture f;
  f.folder.write("bild.jpg", "old");
  f.dialogs.fileAnswers = {f.folder.file("bild"), f.folder.file("bild")};
  f.dialogs.yesNoAnswers = {false};
  f.shell->exportJpeg();
  EXPECT_EQ(f.folder.read("bild.jpg"), "old");
  EXPECT_EQ(f.dialogs.entries.back().title, export_texts::kDialogTitle);
  f.shell->exportBitmap();
  const QByteArray bmp = f.folder.read("bild.bmp");
  ASSERT_GE(bmp.size(), 2);
  EXPECT_EQ(bmp.left(2), "BM");
  EXPECT_EQ(questions(f.dialogs), 1);
}

// A plan whose picture would pass 400 megapixels is exported at a scale the user gives: a wrong
// one is said and asked again, Abbrechen writes nothing.
TEST(Shell, ExportOfAPlanTooLargeForOneImageAsksForTheScale) {
  ShellFixture f;
  ASSERT_TRUE(f.plan().setPlanSize(10000, 10000));
  ASSERT_EQ(f.workspace->picture().Gleisplan.size(), QSize(40000, 40000));
  f.dialogs.fileAnswers = {f.folder.file("gross")};
  f.shell->exportBitmap();  // no scale given
  EXPECT_FALSE(QFileInfo::exists(f.folder.file("gross.bmp")));
  ASSERT_FALSE(f.dialogs.entries.empty());
  EXPECT_TRUE(f.dialogs.entries.back().text.contains(QStringLiteral("400 Megapixel"))) << qPrintable(f.dialogs.entries.back().text);
  EXPECT_TRUE(f.dialogs.entries.back().text.contains(QStringLiteral("höchstens 0,5"))) << qPrintable(f.dialogs.entries.back().text);

  f.dialogs.fileAnswers = {f.folder.file("gross")};
  f.dialogs.textAnswers = {QStringLiteral("0,6"), QStringLiteral("0,05")};
  f.shell->exportBitmap();
  EXPECT_EQ(QImage(f.folder.file("gross.bmp")).size(), QSize(2000, 2000));
  EXPECT_EQ(f.dialogs.messages().filter(QStringLiteral("Bitte geben Sie einen Maßstab über 0 bis 0,5 ein.")).size(), 1);
}

TEST(Shell, WheelStepsZoomAndTouchpadPartsAddUp) {
  ShellFixture f;
  const int& offset = f.workspace->picture().ZoomOffset;
  f.shell->wheel(-120);  // towards the user: smaller
  EXPECT_EQ(offset, 50);
  f.shell->wheel(-60);
  EXPECT_EQ(offset, 50);
  f.shell->wheel(-60);
  EXPECT_EQ(offset, 100);
  f.shell->wheel(240);  // away: larger, two steps
  EXPECT_EQ(offset, 0);
  f.shell->closePlanWindow();
  f.shell->wheel(-120);  // no plan window: nothing to zoom
  EXPECT_EQ(offset, 0);
}

// Without a viewer for PDF files the desktop's "open with" lets the user pick one; only where the
// desktop has no such choice the message names the file.
TEST(Shell, HelpWithoutAViewerOffersOpenWith) {
  const QString pdf = "DokLumvex.pdf";
  for (const bool chooser : {true, false}) {
    ShellFixture f;
    f.folder.write(pdf, "%PDF-1.4\n");
    f.host.viewer = false;
    f.host.chooser = chooser;
    f.shell->openHelp();
    EXPECT_EQ(f.host.calls.filter("open"), QStringList({"open " + f.folder.file(pdf), "open with " + f.folder.file(pdf)}));
    EXPECT_EQ(f.dialogs.messages(),
              chooser ? QStringList() : QStringList{shell_texts::kNoPdfViewer.arg(f.folder.file(pdf))});
  }
  // A viewer that takes the file: no choice.
  ShellFixture f;
  f.folder.write(pdf, "%PDF-1.4\n");
  f.shell->openHelp();
  EXPECT_EQ(f.host.calls.filter("open"), QStringList{"open " + f.folder.file(pdf)});
}

TEST(Shell, KestrinAndHelpTellWhatIsMissing) {
  struct Case {
    bool present;
    bool works;  // started, or a viewer took the file
    const char* kestrinMessage;
    const char* helpMessage;
  };
  const Case cases[] = {
      {false, true, "Der Kestrin konnte nicht gefunden werden.", "Die Hilfedatei ist nicht installiert!"},
      {true, false, "Der Kestrin konnte nicht gefunden werden.",
       "Es ist kein Programm zum Anzeigen von PDF-Dateien eingerichtet. Die Hilfe liegt in "},
      {true, true, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    ShellFixture f;
    if (c.present) {
      f.folder.write("Data/kestrin", "#!/bin/sh\n");
      f.folder.write("DokLumvex.pdf", "%PDF-1.4\n");
    }
    f.host.startable = f.host.viewer = c.works;
    f.shell->startKestrin();
    f.shell->openHelp();
    const QStringList m = f.dialogs.messages();
    if (!c.kestrinMessage) {
      EXPECT_TRUE(m.isEmpty());
      EXPECT_EQ(f.host.calls.filter("start ").value(0), "start " + f.folder.folder() + "Data/kestrin");
      EXPECT_EQ(f.host.calls.filter("open ").value(0), "open " + f.folder.folder() + "DokLumvex.pdf");
      continue;
    }
    ASSERT_EQ(m.size(), 2);
    EXPECT_TRUE(m[0].startsWith(c.kestrinMessage));
    EXPECT_TRUE(m[1].startsWith(c.helpMessage)) << qPrintable(m[1]);
    if (c.present) {
      EXPECT_EQ(m[1], shell_texts::kNoPdfViewer.arg(f.folder.folder() + "DokLumvex.pdf"));
    }
    for (const auto& e : f.dialogs.entries) {
      EXPECT_EQ(e.title, "Ferolin");
      EXPECT_EQ(e.icon, MessageIcon::Information);
    }
  }
}

// The tools get the run's printer state and the settings, and give back what they changed.
TEST(Shell, ToolsGetTheirContextAndTheSettingsComeBack) {
  PlanTools tools = placeholderPlanTools();
  bool noPrinters = false;
  tools.printWithDialog = [&noPrinters](PlanToolContext& c) {
    noPrinters = c.printing->noPrinters;
    c.settings->DrawRasterP = true;
    c.settings->LastPath = "/anders/";
  };
  ShellFixture f(tools);
  f.shell->printing.noPrinters = true;
  const auto& items = shellMenuItems();
  items[std::size_t(findMenuItem(items, "Datei>Drucken..."))].action(*f.shell);
  EXPECT_TRUE(noPrinters);
  EXPECT_TRUE(f.settings.DrawRasterP);
  EXPECT_EQ(f.settings.LastPath, "/anders/");
  // A tool not built yet says so.
  items[std::size_t(findMenuItem(items, "Extras>Stückliste"))].action(*f.shell);
  EXPECT_EQ(f.dialogs.messages(), QStringList{kToolNotAvailable});
}

// Applied options hide the selection frames (drawn in the old marking) and reach the picture.
TEST(Shell, AppliedOptionsHideTheSelectionFramesAndReachThePicture) {
  ShellFixture f;
  f.addTrack();
  f.shell->editor().SelectAll();
  ASSERT_TRUE(f.workspace->picture().ActiveBorder.at(0).visible);
  f.settings.DrawText = true;
  f.shell->settingsApplied();
  EXPECT_FALSE(f.workspace->picture().ActiveBorder.at(0).visible);
  EXPECT_TRUE(f.workspace->picture().settings().DrawText);
}

TEST(Shell, RepairAsksFirst) {
  ShellFixture f;
  f.addTrack();
  f.shell->repair();
  ASSERT_EQ(f.dialogs.entries.size(), 1u);
  EXPECT_EQ(f.dialogs.entries[0].title, "Reparieren");
  EXPECT_EQ(f.dialogs.entries[0].text, shell_texts::kRepairQuestion);
}

// The loaded plan enables the save button at once (not only once the command that loaded it ends:
// a plan of the command line is loaded outside any command).
TEST(Shell, ALoadedPlanRefreshesTheToolbar) {
  ShellFixture f;
  f.addTrack();
  const QString file = f.folder.folder() + "plan.glp";
  ASSERT_TRUE(f.plan().SaveFile(file));
  ASSERT_TRUE(f.shell->closePlanWindow());
  f.host.commandRefreshes = 0;
  ASSERT_TRUE(f.shell->loadPlan(file));
  EXPECT_EQ(f.host.commandRefreshes, 1);
  EXPECT_TRUE(buttonOn(*f.shell, "Gleisplan Speichern"));
}

TEST(Shell, ImportTakesAnXTrackCadLayoutAsPlanWithItsLibrary) {
  ShellFixture f;
  f.addTrack();
  const QString layout = f.folder.write("anlage.xtc", "VERSION 10 3.0.0\nSCALE HO\nSTRAIGHT 1 0 0 0 0 HO 2\n"
                                                      "\tE 0.0 0.0 270.0\n\tE 10.0 0.0 90.0\n\tEND\n");
  f.dialogs.fileAnswers = {layout, f.folder.file("anlage")};
  f.dialogs.yesNoAnswers = {false};  // "Speichern?": the old plan is given up
  const std::size_t before = f.libraries.Biblios.size();
  f.shell->importLayout();
  EXPECT_EQ(f.plan().Trackanzahl(), 1);
  EXPECT_EQ(f.plan().SavingPath, f.folder.file("anlage.glp"));
  // XTrackCAD's straight is flex track: it lies in the plan's own library, and the layout needs
  // no library of the folder.
  EXPECT_EQ(f.libraries.Biblios.size(), before + 1);
  EXPECT_EQ(f.libraries.planLibrary(), int(before));
  EXPECT_FALSE(QFile::exists(f.folder.file("Bibliotheken/anlage.bbl")));
  ASSERT_FALSE(f.dialogs.messages().isEmpty());
  EXPECT_TRUE(f.dialogs.messages().last().startsWith("Gelesen: 1 Gleise")) << qPrintable(f.dialogs.messages().last());

  // Nothing importable: the reason, and the plan stays.
  f.dialogs.clear();
  const QString text = f.folder.write("text.xtc", "VERSION 10\nSCALE HO\nTEXT 1 0 0 0 0 1 2 0 \"x\" 12\n");
  f.dialogs.fileAnswers = {text, f.folder.file("text")};
  f.shell->importLayout();
  EXPECT_EQ(f.plan().Trackanzahl(), 1);
  ASSERT_EQ(f.dialogs.messages().size(), 1);
  EXPECT_TRUE(f.dialogs.messages()[0].startsWith("Der XTrackCAD-Gleisplan konnte nicht übernommen werden."));
  EXPECT_EQ(f.dialogs.entries.back().icon, MessageIcon::Warning);
}

// The layout is read before any name is asked: one in a gauge we do not have is refused at once,
// naming its gauge and ours at its scale, and asks for nothing.
TEST(Shell, ImportReadsTheLayoutBeforeAskingForNames) {
  ShellFixture f;
  f.addTrack();
  const QString hon3 = f.folder.write("laurel.xtc", "VERSION 10 3.0.0\nSCALE HOn3\nSTRAIGHT 1 0 0 0 0 HOn3 2\n"
                                                    "\tE 0.0 0.0 270.0\n\tE 10.0 0.0 90.0\n\tEND\n"
                                                    "STRAIGHT 2 0 0 0 0 HOn3 2\n\tE 10.0 0.0 270.0\n\tE 20.0 0.0 90.0\n\tEND\n");
  f.dialogs.fileAnswers = {hon3, f.folder.file("laurel")};
  f.shell->importLayout();
  QStringList kinds;
  for (const auto& e : f.dialogs.entries) kinds << e.kind;
  EXPECT_EQ(kinds, QStringList({"open", "message"}));
  const QString m = f.dialogs.messages().value(0);
  for (const char* part : {"2 Gleise der Spur HOn3", "Die Spur HOn3 (1:87,1, 10,5 mm Spurweite) gibt es hier nicht",
                           "im Maßstab 1:87 gibt es nur H0 (16,5 mm), H0m (12 mm), H0e (9 mm) und H0f (6,5 mm)."})
    EXPECT_TRUE(m.contains(QString::fromUtf8(part))) << qPrintable(m);
  EXPECT_FALSE(QFile::exists(f.folder.file("laurel.glp")));
  EXPECT_EQ(f.plan().Trackanzahl(), 1);

  // An importable layout: its name is asked after reading, proposed after the layout's in the
  // plans' folder, then the old plan's question.
  f.dialogs.clear();
  const QString ho = f.folder.write("xtc/anlage.xtc", "VERSION 10 3.0.0\nSCALE HO\nSTRAIGHT 1 0 0 0 0 HO 2\n"
                                                      "\tE 0.0 0.0 270.0\n\tE 10.0 0.0 90.0\n\tEND\n");
  f.dialogs.fileAnswers = {ho, f.folder.file("anlage")};
  f.dialogs.cancelAnswers = {DialogAnswer::Cancel};
  f.shell->importLayout();
  kinds.clear();
  for (const auto& e : f.dialogs.entries) kinds << e.kind;
  EXPECT_EQ(kinds, QStringList({"open", "save", "question"}));
  EXPECT_EQ(f.dialogs.entries[1].text, f.folder.folder() + "anlage.glp");
  // Abbrechen at "Speichern?": nothing written, the plan kept.
  EXPECT_FALSE(QFile::exists(f.folder.file("anlage.glp")));
  EXPECT_FALSE(QFile::exists(f.folder.file("Bibliotheken/anlage.bbl")));
  EXPECT_EQ(f.plan().Trackanzahl(), 1);
}
