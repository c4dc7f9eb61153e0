// The shell's own windows through their entry functions: in scripts (the window takes the
// following lines) and on screen (the real dialogs, offscreen), plus the tips and the track
// properties they show.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "app/AboutInfo.h"
#include "app/AppSettings.h"
#include "app/OptionsModel.h"
#include "app/ShellWindowScripts.h"
#include "app/TipsModel.h"
#include "app/TrackPropertiesModel.h"
#include "app/ui/AboutDialog.h"
#include "app/ui/OptionsDialog.h"
#include "app/ui/ShellWindows.h"
#include "app/ui/TipsDialog.h"
#include "app/ui/TrackPropertiesDialog.h"
#include "editor/ScriptRunner.h"
#include "libraries/Descriptions.h"
#include "libraries/LibrarySet.h"
#include "plan/Plan.h"
#include "render/ui/TrackViewer.h"
#include "support/LibraryBuilder.h"
#include "support/RecordingDialogs.h"
#include "support/TempDir.h"

namespace {

// Separator of the tab-separated TIP lines from which the expected output is built.
const QString kTab = QStringLiteral("\t");

// A library folder with "Alpha" (loaded; a straight with order number G1 and one without) and
// "Beta" (not loaded), and the settings the windows edit.
struct ShellScript {
  TempDir dir;
  AppSettings settings = defaultSettings(QStringLiteral("/opt/ferolin/"));
  // Counts calls of settingsApplied, which context hands to every window; cases compare it with
  // the number of ok or apply steps that succeeded.
  int applied = 0;

  ShellScript() {
    // Alpha's two straights differ only in order number, so props shows G1 for one and Unbekannt
    // for the other; quelle.bbl lies outside bib/ and is the source file for the add-library case.
    dir.write("bib/a.bbl", fixtures::library("Alpha", {fixtures::straight(1, 11, "G1"), fixtures::straight(2, 11, "")}));
    dir.write("bib/b.bbl", fixtures::straightsLibrary("Beta", 1, false));
    dir.write("quelle.bbl", fixtures::straightsLibrary("Quelle", 1));
    // Ends in a separator, because ShowListsEveryControl expects BiblioPath=$DIRbib/.
    settings.BiblioPath = dir.folder() + "bib/";
    settings.Author = QStringLiteral("Tester");
  }

  // Builds a new context for each command from the session's own libraries, dialogs and plan;
  // print and the pointers refer to s, so the context must not outlive the session.
  ShellWindowContext context(ScriptSession& s) {
    return ShellWindowContext{.script = &s,
                              .print = [&s](const QString& line) { s.print(line); },
                              .settings = &settings,
                              .libraries = &s.libraries(),
                              .dialogs = &s.dialogs(),
                              .appPath = dir.folder(),
                              .plan = &s.plan(),
                              .settingsApplied = [this] { ++applied; }};
  }

  // `options TAB`, `tips`, `about`, `props TRACK` and `addtrack N` (definition N of "Alpha").
  BatchResult run(const QString& script) {
    ScriptCommandTable t = sessionScriptCommands();
    // Wraps each window entry in a session command that builds the context first; every wrapped
    // command returns an empty string.
    auto add = [&](const char* name, std::function<void(ScriptSession&, ShellWindowContext&, const QStringList&)> f) {
      t.push_back({QString::fromUtf8(name), QString::fromUtf8(name), [this, f](ScriptSession& s, const QStringList& a) {
                     ShellWindowContext c = context(s);
                     f(s, c, a);
                     return QString();
                   }});
    };
    // a.value(0) is empty when the argument is missing, and toInt() then gives 0, so a bare
    // options opens tab 0.
    add("options", [](ScriptSession&, ShellWindowContext& c, const QStringList& a) { showOptions(c, a.value(0).toInt()); });
    add("tips", [](ScriptSession&, ShellWindowContext& c, const QStringList&) { showTips(c); });
    add("about", [](ScriptSession&, ShellWindowContext& c, const QStringList&) { showAbout(c); });
    add("props", [](ScriptSession& s, ShellWindowContext& c, const QStringList& a) {
      showTrackProperties(c, s.plan(), a.value(0).toInt());
    });
    // Adds definition N of library index 0 to the session's plan and prints nothing.
    add("addtrack", [](ScriptSession& s, ShellWindowContext&, const QStringList& a) { s.plan().AddTrack(0, a.value(0).toInt()); });
    // The session loads its libraries from bib/, the same folder that settings.BiblioPath names.
    return runScriptText(script, dir.folder() + "bib/", t);
  }
};

// Splits the printed output into lines and drops the one empty entry a final newline leaves:
// "a\nb\n" gives a and b.
QStringList outLines(const BatchResult& r) {
  QStringList lines = QString::fromUtf8(r.out).split('\n');
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  return lines;
}

// One parameter of OptionsScript: error must equal the batch error exactly, with empty meaning
// none, and a missing check means the settings must end as they began.
struct ScriptCase {
  const char* name;
  const char* script;
  std::vector<const char*> lines;  // lines the output must hold, in this order
  const char* error;
  std::function<void(const ShellScript&)> check;
};

class OptionsScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(OptionsScript, WindowTakesItsLines) {
  const ScriptCase& c = GetParam();
  ShellScript f;
  // Copied before the run so that cases without a check can show that cancel, or a script ending
  // with the window open, changed nothing.
  const AppSettings before = f.settings;
  QString script = QString::fromUtf8(c.script);
  // $DIR is replaced by the temporary folder path, which ends in a separator, so $DIRbib/ becomes
  // its bib subfolder.
  script.replace("$DIR", f.dir.folder());
  const BatchResult r = f.run(script);
  EXPECT_EQ(r.error, QString::fromUtf8(c.error));
  const QStringList out = outLines(r);
  // Expected lines must appear in order, with any lines between them: for X, Y against X, Z, Y, X
  // is found at 0, the search resumes at 1 and finds Y at 2.
  int from = 0;
  for (const char* expected : c.lines) {
    const int at = int(out.indexOf(QString::fromUtf8(expected).replace("$DIR", f.dir.folder()), from));
    EXPECT_GE(at, 0) << "missing: " << expected << "\n" << r.out.toStdString();
    // A missing line leaves from unchanged, so the next expected line is still searched for after
    // the last match.
    if (at >= 0) from = at + 1;
  }
  if (c.check) c.check(f);
  else EXPECT_EQ(f.settings, before);
}

// The case name becomes the test name, so each name must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsScript,
    ::testing::Values(
        ScriptCase{"CaptionNamesTheTab", "options 3\nopt cancel\noptions 0\nopt cancel\n",
                   {"DIALOG Optionen Konstruktion", "DIALOG Optionen Allgemein"}, "", {}},
        ScriptCase{"ShowListsEveryControl",
                   "options 1\nopt show\nopt cancel\n",
                   {"Author=Tester\tan", "SaveBiblios=1\tan", "BiblioPath=$DIRbib/\tan", "SoundPath=/opt/ferolin/Sounds/\tan",
                    "Schwellen=1\tan", "Bett=0\tan", "Raster=1\tan", "RasterAbstand=50\tan", "DrawText=0\tan",
                    "DrawByMove=1\tan", "Mark=0\tan", "Farbe=\tan", "Farbwert=\taus", "Bibliotheken=Alpha|Beta\tan",
                    "Name=\tan", "Status=\tan", "Spur=\tan", "Gleise=\tan", "AutomatischLaden=0\taus",
                    "AutoConnect=1\tan", "ConToleranz=10\tan", "Rotate=1\tan", "Arrows=1\tan"},
                   "",
                   {}},
        ScriptCase{"DisabledControlsSaySo",
                   "options 1\nopt check Schwellen off\nopt check Bett on\nopt check Raster off\n"
                   "opt type RasterAbstand 3\nopt autoload\nopt changecolor\nopt show\nopt cancel\n",
                   {"DISABLED Bett", "DISABLED RasterAbstand", "DISABLED AutomatischLaden", "DISABLED changecolor",
                    "Bett=0\taus", "RasterAbstand=50\taus"},
                   "",
                   {}},
        ScriptCase{"OkApplies", "options 1\nopt type RasterAbstand 1a2.5\nopt mark 2\nopt ok\n", {}, "",
                   [](const ShellScript& f) {
                     // Typing 1a2.5 leaves the stored spacing at 50, the value listed before any
                     // typing, while the mark choice 2 is written and the single ok calls
                     // settingsApplied once.
                     EXPECT_EQ(f.settings.RasterAbstand, 50);
                     EXPECT_EQ(f.settings.Mark, 2);
                     EXPECT_EQ(f.applied, 1);
                   }},
        ScriptCase{"InvalidNumberKeepsTheWindowOpen",
                   "options 3\nopt type ConToleranz\nopt ok\nopt type ConToleranz 7\nopt ok\n",
                   {"MESSAGE Ferolin: Der Wert für Toleranz ist ungültig."}, "",
                   [](const ShellScript& f) {
                     // The first ok, with an empty tolerance, shows the message and keeps the
                     // window open, so only the second ok, with 7, applies and counts.
                     EXPECT_EQ(f.settings.ConToleranz, 7);
                     EXPECT_EQ(f.applied, 1);
                   }},
        ScriptCase{"ColourChosen", "options 1\nopt color 4\nanswercolor 65280\nopt changecolor\nopt show\nopt ok\n",
                   {"COLOR\t255\t65280", "Farbe=Markierungsfarbe\tan", "Farbwert=65280\tan"}, "",
                   [](const ShellScript& f) { EXPECT_EQ(f.settings.ColorSelect, 65280); }},
        ScriptCase{"CancelAfterColourChange", "options 1\nopt color 0\nanswercolor 99\nopt changecolor\nopt cancel\n",
                   {"COLOR\t0\t99"}, "", {}},
        ScriptCase{"FolderChosen", "options 0\nanswerfolder /daten/bbl\nopt search\nopt show\nopt cancel\n",
                   {"FOLDER\tOrdner für die Gleisbibliotheken suchen...\t$DIR\t/daten/bbl", "BiblioPath=/daten/bbl/\tan"},
                   "", {}},
        ScriptCase{"AuthorIsTheRestOfTheLine", "options 0\nopt type Author Anna Maria Blum\nopt ok\n", {}, "",
                   [](const ShellScript& f) { EXPECT_EQ(f.settings.Author, "Anna Maria Blum"); }},
        ScriptCase{"LibraryShownAndFlagWritten",
                   "options 2\nopt library Beta\nopt show\nopt autoload\nopt apply\nopt cancel\n",
                   {"Name=Beta\tan", "Status=Geöffnet\tan", "Gleise=1\tan", "AutomatischLaden=0\tan"}, "",
                   [](const ShellScript& f) {
                     // Beta's file was written without the automatic-load flag; opt autoload sets
                     // it in the model and opt apply writes it into b.bbl, even though the window
                     // is cancelled afterwards.
                     EXPECT_TRUE(readLibraryBytes(f.dir.read("bib/b.bbl")).header.AutomaticStart);
                     EXPECT_EQ(f.applied, 1);
                   }},
        ScriptCase{"LibraryAdded", "options 2\nanswerfile $DIRquelle.bbl\nopt add\nopt cancel\n",
                   {"FILE\topen\tGleisbibliothek hinzufügen...\tGleisbibliotheken (*.bbl)\t/opt/ferolin/\t$DIRquelle.bbl",
                    "MESSAGE Ferolin: Die Gleisbibliothek 'quelle.bbl' wird beim nächstem Programmstart verfügbar sein!"},
                   "",
                   [](const ShellScript& f) {
                     // The chosen file is copied into bib/ byte for byte, and LastPath becomes the
                     // folder it was chosen from.
                     EXPECT_EQ(f.dir.read("bib/quelle.bbl"), f.dir.read("quelle.bbl"));
                     EXPECT_EQ(f.settings.LastPath, f.dir.folder());
                   }},
        ScriptCase{"UnknownTab", "options 0\nopt tab Nirgends\n", {}, "Zeile 2: unbekannte Registerkarte Nirgends", {}},
        ScriptCase{"UnknownLibrary", "options 2\nopt library Gamma\n", {}, "Zeile 2: keine Gleisbibliothek in der Liste: Gamma",
                   {}},
        ScriptCase{"OtherCommandsWaitForTheWindow", "options 0\nstate\n", {},
                   "Zeile 2: Das Fenster \"Optionen Allgemein\" ist offen: state geht hier nicht", {}},
        ScriptCase{"ScriptEndingCancels", "options 1\nopt check DrawText on\n", {}, "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A stored 22 lies outside 0..21 and opens at tip 0; prev wraps to 21 and next wraps back to 0,
// check off clears the flag column, and close stores the tip after the one shown, here 0 + 1 = 1.
TEST(TipsScript, OpensAtTheStoredTipWrapsAndStoresOnClose) {
  ShellScript f;
  f.settings.TipNumber = 22;
  const BatchResult r = f.run("tips\ntip prev\ntip next\ntip check off\ntip close\n");
  EXPECT_EQ(r.error, QString());
  // Builds the expected TIP line from the zero-based index, the one-based counter, the
  // show-at-start flag and the tip text.
  auto line = [](int i, const char* check) {
    return "TIP" + kTab + QString::number(i) + kTab + QStringLiteral("Tipp %1 von 22").arg(i + 1) + kTab + check + kTab +
           TipsModel::tipText(i);
  };
  EXPECT_EQ(outLines(r), QStringList({"DIALOG Tips für die Bedienung", line(0, "1"), line(21, "1"), line(0, "1"),
                                      line(0, "0"), line(0, "0")}));
  EXPECT_FALSE(f.settings.ShowTips);
  EXPECT_EQ(f.settings.TipNumber, 1);
}

// Closing at index 21 stores 22, which the next open wraps to 0; ending the script with the window
// still open stores nothing, so 22 stays.
TEST(TipsScript, ClosingAtTheLastTipStores22AndTheScriptEndingStoresNothing) {
  ShellScript f;
  f.settings.TipNumber = 21;
  EXPECT_EQ(f.run("tips\ntip close\n").error, QString());
  EXPECT_EQ(f.settings.TipNumber, 22);
  EXPECT_EQ(f.run("tips\ntip next\n").error, QString());
  EXPECT_EQ(f.settings.TipNumber, 22);
  EXPECT_EQ(f.run("tips\ntip weiter\n").error, "Zeile 2: unbekannter Befehl: tip weiter");
}

TEST(AboutScript, PrintsVersionAndAddressThenCloses) {
  ShellScript f;
  // The about window closes after printing, so state on the next line runs, unlike after options
  // in OtherCommandsWaitForTheWindow.
  const BatchResult r = f.run("about\nstate\n");
  EXPECT_EQ(r.error, QString());
  const QStringList out = outLines(r);
  // Only the first three lines are compared; the output of state follows them.
  ASSERT_GE(out.size(), 3);
  EXPECT_EQ(out.mid(0, 3), QStringList({"DIALOG Über Ferolin", "Version=Version:               1.1.9 - 8.03.2008",
                                        "Website=" + kFerolinWebsite}));
}

TEST(PropertiesScript, PrintsTheFieldsThenCloses) {
  ShellScript f;
  // Track 30000 lies past the two added tracks, so its fields print empty with preview -1 and no
  // error.
  const BatchResult r = f.run("addtrack 1\naddtrack 2\nprops 0\nprops 1\nprops 30000\n");
  // "Beta", listed last, is opened first and takes the table from position 0: "Alpha" follows it.
  EXPECT_EQ(r.error, QString());
  // Rebuilds Alpha's first straight to derive the expected description; its order number prints
  // padded with spaces to ten characters, while an empty one prints as Unbekannt.
  const TrackDef def = fixtures::straight(1, 11, "G1");
  EXPECT_EQ(outLines(r),
            QStringList({"DIALOG Eigenschaften", "Gleisbibliothek=Alpha", "Beschreibung=" + GleisBeschreibung(def),
                         "Bestellnr=G1        ", "Vorschau=1", "DIALOG Eigenschaften", "Gleisbibliothek=Alpha",
                         "Beschreibung=" + GleisBeschreibung(fixtures::straight(2, 11, "")), "Bestellnr=Unbekannt",
                         "Vorschau=2", "DIALOG Eigenschaften", "Gleisbibliothek=", "Beschreibung=", "Bestellnr=",
                         "Vorschau=-1"}));
}

TEST(TrackProperties, WithoutLibrariesTheUserIsToldAndTheFieldsStayEmpty) {
  RecordingDialogs dialogs;
  TempDir dir;
  dir.write("a.bbl", fixtures::straightsLibrary("Alpha", 1));
  LibrarySet libs(dialogs);
  libs.BiblioPath = dir.folder();
  libs.LoadAllBiblios();
  Plan plan(libs, dialogs);
  ASSERT_EQ(plan.AddTrack(0, 1), 0);
  EXPECT_EQ(trackPropertiesOf(plan, libs, 0, dialogs).library, "Alpha");
  // Only the flag changes while the libraries stay loaded, so the empty fields and the message
  // follow from the flag alone.
  libs.BibliosPresent = false;
  const TrackProperties p = trackPropertiesOf(plan, libs, 0, dialogs);
  EXPECT_EQ(p.library, "");
  EXPECT_EQ(p.preview, -1);
  EXPECT_EQ(dialogs.messages(),
            QStringList{"Die Eigenschaften können nicht angezeigt werden, da keine Gleisbibliotheken geladen sind."});
  // No track: empty fields and nothing said.
  dialogs.clear();
  EXPECT_EQ(trackPropertiesOf(plan, libs, 30000, dialogs).preview, -1);
  EXPECT_TRUE(dialogs.entries.empty());
}

TEST(TipsModel, TableAndCounter) {
  AppSettings s;
  // -3, 22 and 500 all lie outside 0..21 and open at tip 0.
  for (int stored : {-3, 22, 500}) {
    s.TipNumber = std::int16_t(stored);
    EXPECT_EQ(TipsModel(s).index, 0) << stored;
  }
  s.TipNumber = 5;
  TipsModel m(s);
  // A stored 5 opens at index 5, and the counter is one-based: Tipp 6 von 22.
  EXPECT_EQ(m.counter(), "Tipp 6 von 22");
  for (int i = 0; i < TipsModel::kTipCount; ++i) EXPECT_TRUE(TipsModel::tipText(i).startsWith("dass ")) << i;
  EXPECT_TRUE(TipsModel::tipText(21).contains(kFerolinWebsite));
  // Index 22 is one past the 22-entry table and gives an empty string.
  EXPECT_EQ(TipsModel::tipText(22), QString());
}

// The real dialogs, offscreen: their controls forward to the models and show them.
struct OptionsWidget : ::testing::Test {
  ShellScript folder;
  RecordingDialogs dialogs;
  LibrarySet libs{dialogs};
  int applied = 0;
  // The last member counts applies in this fixture's own applied, not in folder.applied.
  OptionsTarget target{&folder.settings, &libs, &dialogs, nullptr, folder.dir.folder(), [this] { ++applied; }};

  void SetUp() override {
    libs.BiblioPath = folder.dir.folder() + "bib/";
    // Alpha loads and Beta is only opened, so the library list holds two entries.
    libs.LoadAllBiblios();
  }
};

TEST_F(OptionsWidget, ChecksEnableTheirDependentsAndNumbersPassTheKeyFilter) {
  OptionsModel model(folder.settings, &libs);
  model.tab = OptionsModel::Darstellung;
  OptionsDialog dialog(model, target);
  dialog.show();
  // The model's tab decides which page is shown first; Darstellung is index 1.
  EXPECT_EQ(dialog.tabs()->currentIndex(), 1);
  EXPECT_TRUE(dialog.check("Bett")->isEnabled());
  // Schwellen starts checked; unchecking it disables Bett and clears the model field at once,
  // before any ok.
  dialog.check("Schwellen")->click();
  EXPECT_FALSE(dialog.check("Bett")->isEnabled());
  EXPECT_FALSE(model.Schwellen);
  dialog.check("Raster")->click();
  EXPECT_FALSE(dialog.box("RasterAbstand")->isEnabled());
  dialog.check("Raster")->click();
  dialog.box("RasterAbstand")->clear();
  // The field's key filter drops the x and turns the point into a comma, so 1x2.5 becomes 12,5 in
  // both the widget and the model.
  QTest::keyClicks(dialog.box("RasterAbstand"), "1x2.5");
  EXPECT_EQ(dialog.box("RasterAbstand")->text(), "12,5");
  EXPECT_EQ(model.RasterAbstand.text(), "12,5");
  dialog.okButton()->click();
  // Ok writes to the settings and hides the dialog; the test expects the spacing to stay 50 and
  // GraphicDetails to be 0 with Schwellen off.
  EXPECT_EQ(folder.settings.RasterAbstand, 50);
  EXPECT_EQ(folder.settings.GraphicDetails, 0);
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(OptionsWidget, OkWithAnInvalidNumberKeepsTheDialogOpen) {
  OptionsModel model(folder.settings, &libs);
  OptionsDialog dialog(model, target);
  dialog.show();
  dialog.box("ConToleranz")->clear();
  // A lone comma is not a number, so ok shows the tolerance message, keeps the dialog visible and
  // calls no apply.
  QTest::keyClicks(dialog.box("ConToleranz"), ",");
  dialog.okButton()->click();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialogs.messages(), QStringList{"Der Wert für Toleranz ist ungültig."});
  EXPECT_EQ(applied, 0);
}

TEST_F(OptionsWidget, LibraryListAndAutomaticLoading) {
  OptionsModel model(folder.settings, &libs);
  model.tab = OptionsModel::Gleisbibliotheken;
  OptionsDialog dialog(model, target);
  dialog.show();
  ASSERT_EQ(dialog.libraryList()->count(), 2);
  // AutomatischLaden stays disabled until a library is selected.
  EXPECT_FALSE(dialog.check("AutomatischLaden")->isEnabled());
  QListWidget* list = dialog.libraryList();
  // Clicks the centre of the first row through the viewport, which selects Alpha as a mouse user
  // would.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
  EXPECT_EQ(dialog.libraryValue("Name")->text().trimmed(), "Alpha");
  EXPECT_EQ(dialog.libraryValue("Status")->text(), "Geladen");
  EXPECT_TRUE(dialog.check("AutomatischLaden")->isEnabled());
  EXPECT_TRUE(dialog.check("AutomatischLaden")->isChecked());
  dialog.check("AutomatischLaden")->click();
  EXPECT_FALSE(model.autoLoad[0]);
  EXPECT_FALSE(dialog.check("AutomatischLaden")->isChecked());
  // Apply writes the cleared flag into a.bbl and counts once, but unlike ok it leaves the dialog
  // open.
  dialog.applyButton()->click();
  EXPECT_FALSE(readLibraryBytes(folder.dir.read("bib/a.bbl")).header.AutomaticStart);
  EXPECT_EQ(applied, 1);
  EXPECT_TRUE(dialog.isVisible());
}

TEST(TipsWidget, ButtonsWrapAndCloseStores) {
  AppSettings settings;
  // A stored 21 opens at the last tip; next wraps to tip 0, and two previous steps go from 0 to 21
  // and then to 20.
  settings.TipNumber = 21;
  TipsModel model(settings);
  TipsDialog dialog(model, settings);
  dialog.show();
  EXPECT_EQ(dialog.counterLabel()->text(), "Tipp 22 von 22");
  dialog.nextButton()->click();
  EXPECT_EQ(dialog.counterLabel()->text(), "Tipp 1 von 22");
  EXPECT_EQ(dialog.textLabel()->text(), TipsModel::tipText(0));
  dialog.previousButton()->click();
  dialog.previousButton()->click();
  EXPECT_EQ(model.index, 20);
  dialog.reject();  // the close box stores nothing
  EXPECT_EQ(settings.TipNumber, 21);
  dialog.show();
  // Unchecks show-at-start; closing with the button then stores index 20 + 1 = 21 and sets
  // ShowTips to false.
  dialog.showAtStartBox()->click();
  dialog.closeButton()->click();
  EXPECT_EQ(settings.TipNumber, 21);
  EXPECT_FALSE(settings.ShowTips);
}

TEST(PropertiesWidget, ShowsTheFieldsAndPreviewsTheDefinition) {
  std::vector<TrackDef> defs{fixtures::straight(1), fixtures::straight(3)};
  // Preview 1 selects the definition that the preview widget shows, and Track() reports it back.
  const TrackProperties p{"Alpha", "Gerade", "G1", 1};
  TrackPropertiesDialog dialog(p, &defs, DisplaySettings{});
  EXPECT_EQ(dialog.preview()->Track(), 1);
  EXPECT_EQ(dialog.libraryLabel()->text(), "Alpha");
  EXPECT_EQ(dialog.orderNumberLabel()->text(), "G1");
  AboutDialog about;
  EXPECT_EQ(about.versionLabel()->text(), aboutVersionLabel());
  EXPECT_EQ(about.websiteLabel()->text(), kFerolinWebsite);
}

}  // namespace
