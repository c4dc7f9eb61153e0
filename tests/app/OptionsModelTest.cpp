// The options dialog's model: what it shows, what applying writes and what it refuses, the
// colour and library lists, writing the automatic-loading flags and adding a library file.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <cerrno>
#include <functional>
#include <optional>

#include "app/AppSettings.h"
#include "app/OptionsModel.h"
#include "app/SettingsMapping.h"
#include "base/AtomicWrite.h"
#include "libraries/LibrarySet.h"
#include "libraries/Spuren.h"
#include "plan/Plan.h"
#include "support/LibraryBuilder.h"
#include "support/RecordingDialogs.h"
#include "support/TempDir.h"

namespace {

// Program folder handed to defaultSettings and to every target; the SoundPath cases show the sound
// folder it yields.
const QString kApp = QStringLiteral("/opt/ferolin/");

// A name with no control is a non-fatal failure and returns an empty string, so the test goes on
// to report its other checks.
QString valueOf(const OptionsModel& m, const QString& name) {
  for (const OptionsControl& c : m.controls())
    if (c.name == name) return c.value;
  ADD_FAILURE() << "no control " << name.toStdString();
  return {};
}

// Libraries "Alpha" (two straights of gauge 11, loaded), a second "Alpha" (gauge 3), "Beta"
// (not loaded) and a file that is no library.
struct LibraryFolder {
  // Members are built in declaration order: dialogs must exist before libs, which is constructed
  // with it.
  TempDir dir;
  RecordingDialogs dialogs;
  LibrarySet libs{dialogs};
  AppSettings settings = defaultSettings(kApp);

  // The second file's name has trailing spaces. The library list test shows that it still appears
  // once, as "Alpha", while Biblios keeps it as its own entry at index 1; "Beta" is at index 2.
  LibraryFolder() {
    dir.write("a.bbl", fixtures::library("Alpha", {fixtures::straight(1, 11), fixtures::straight(2, 11)}, true));
    dir.write("b.bbl", fixtures::library("Alpha  ", {fixtures::straight(3, 3)}, false));
    dir.write("c.bbl", fixtures::library("Beta", {fixtures::bitmapObject(), fixtures::straight(4, 5)}, false));
    // A file without a library header; it appears in neither the list nor the checks on Biblios.
    dir.write("d.bbl", QByteArray("kein Kopf"));
    libs.BiblioPath = dir.folder();
    libs.LoadAllBiblios();
    // Dialogs recorded while the folder loaded are dropped, so tests that expect no messages count
    // only their own.
    dialogs.clear();
    // The settings name this existing folder, so apply keeps it as the library folder.
    settings.BiblioPath = dir.folder();
  }
  // The fourth field is the open plan, left null here. applied is the callback a successful apply
  // runs once, as AuthorReachesTheOpenPlanAndTheShellRedraws counts.
  OptionsTarget target(std::function<void()> applied = {}) {
    return OptionsTarget{&settings, &libs, &dialogs, nullptr, kApp, std::move(applied)};
  }
};

// One opening case: a change made to the default settings, the control to inspect, its expected
// shown value and its enabled state.
struct OpeningCase {
  const char* name;
  std::function<void(AppSettings&)> change;
  const char* control;
  const char* value;
  bool enabled;
};

class OptionsOpening : public ::testing::TestWithParam<OpeningCase> {};

// The model is opened without libraries. The loop stops at the first control with the case's name,
// and the return keeps the FAIL below for names not found.
TEST_P(OptionsOpening, ControlsShowTheSettings) {
  const OpeningCase& c = GetParam();
  AppSettings s = defaultSettings(kApp);
  c.change(s);
  const OptionsModel m(s, nullptr);
  for (const OptionsControl& control : m.controls()) {
    if (control.name != QLatin1String(c.control)) continue;
    EXPECT_EQ(control.value, QString::fromUtf8(c.value));
    EXPECT_EQ(control.enabled, c.enabled);
    return;
  }
  FAIL() << "no control " << c.control;
}

// The raster distance is shown in centimetres as a quarter of the setting, with a decimal comma:
// 50 shows "12,5" and the default 200 shows "50". GraphicDetails 0 is rails only, with the bed box
// unchecked and disabled; 1 checks sleepers only; 2 checks sleepers and bed. The colour value and
// the automatic-loading box stay disabled until a colour or a library is chosen.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsOpening,
    ::testing::Values(
        OpeningCase{"RailsOnly", [](AppSettings& s) { s.GraphicDetails = 0; }, "Bett", "0", false},
        OpeningCase{"RailsOnlySleepers", [](AppSettings& s) { s.GraphicDetails = 0; }, "Schwellen", "0", true},
        OpeningCase{"SleepersAndBed", [](AppSettings& s) { s.GraphicDetails = 2; }, "Bett", "1", true},
        OpeningCase{"SleepersNoBed", [](AppSettings& s) { s.GraphicDetails = 1; }, "Bett", "0", true},
        OpeningCase{"RasterInCentimetres", [](AppSettings& s) { s.RasterAbstand = 50; }, "RasterAbstand", "12,5", true},
        OpeningCase{"RasterOff", [](AppSettings& s) { s.Raster = false; }, "RasterAbstand", "50", false},
        OpeningCase{"ToleranceOffWithAutoConnect", [](AppSettings& s) { s.AutoConnect = false; }, "ConToleranz", "10",
                    false},
        OpeningCase{"Mark", [](AppSettings& s) { s.Mark = 2; }, "Mark", "2", true},
        OpeningCase{"Author", [](AppSettings& s) { s.Author = "Anna Blum"; }, "Author", "Anna Blum", true},
        OpeningCase{"SoundPath", [](AppSettings&) {}, "SoundPath", "/opt/ferolin/Sounds/", true},
        OpeningCase{"NoColourChosen", [](AppSettings&) {}, "Farbwert", "", false},
        OpeningCase{"NoLibraryChosen", [](AppSettings&) {}, "AutomatischLaden", "0", false},
        OpeningCase{"DrawText", [](AppSettings& s) { s.DrawText = true; }, "DrawText", "1", true}),
    [](const auto& info) { return std::string(info.param.name); });

// read returns long long so that bool, int and long settings compare alike against expected.
struct ApplyCase {
  const char* name;
  std::function<void(OptionsModel&)> edit;
  std::function<long long(const AppSettings&)> read;
  long long expected;
};

class OptionsApply : public ::testing::TestWithParam<ApplyCase> {};

// Each case edits a fresh model over a fresh folder. The apply must succeed and show no dialog at
// all.
TEST_P(OptionsApply, WritesTheEditedSetting) {
  const ApplyCase& c = GetParam();
  LibraryFolder f;
  OptionsModel m(f.settings, &f.libs);
  c.edit(m);
  OptionsTarget t = f.target();
  ASSERT_TRUE(m.apply(t));
  EXPECT_EQ(c.read(f.settings), c.expected);
  EXPECT_TRUE(f.dialogs.entries.empty()) << f.dialogs.messages().join('\n').toStdString();
}

// Builds an edit that types the keys into the named box, as a user would.
auto typed(const char* box, const char* keys) {
  return [=](OptionsModel& m) { m.typeText(QString::fromUtf8(box), QString::fromUtf8(keys)); };
}

// Typed centimetres are multiplied by four and rounded half to even. "12,5" gives 50; "2.25" gives
// 9, so a point is read like a comma; "0,1" gives 0.4, then 0; "0,125" gives 0.5, then 0; "0,375"
// gives 1.5, then 2. In "1a0-" only the digits "10" remain, giving 40. The tolerance is not
// scaled: 12.5 gives 12 and 13.5 gives 14.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsApply,
    ::testing::Values(
        ApplyCase{"RasterDecimalComma", typed("RasterAbstand", "12,5"), [](auto& s) { return s.RasterAbstand; }, 50},
        ApplyCase{"RasterPointBecomesComma", typed("RasterAbstand", "2.25"), [](auto& s) { return s.RasterAbstand; }, 9},
        ApplyCase{"RasterTinyStoresZero", typed("RasterAbstand", "0,1"), [](auto& s) { return s.RasterAbstand; }, 0},
        ApplyCase{"RasterHalfRoundsDownToEven", typed("RasterAbstand", "0,125"), [](auto& s) { return s.RasterAbstand; }, 0},
        ApplyCase{"RasterHalfRoundsUpToEven", typed("RasterAbstand", "0,375"), [](auto& s) { return s.RasterAbstand; }, 2},
        ApplyCase{"RasterKeysFiltered", typed("RasterAbstand", "1a0-"), [](auto& s) { return s.RasterAbstand; }, 40},
        ApplyCase{"ToleranceHalfToEven", typed("ConToleranz", "12,5"), [](auto& s) { return s.ConToleranz; }, 12},
        ApplyCase{"ToleranceHalfUpToEven", typed("ConToleranz", "13,5"), [](auto& s) { return s.ConToleranz; }, 14},
        ApplyCase{"RasterOffKeepsDistance",
                  [](OptionsModel& m) {
                    // The packed result 2000 is 200 × 10 + 0: the default distance 200 stays, the
                    // typed 3 is dropped because the raster is off, and Raster is stored as off.
                    m.typeText("RasterAbstand", "3");
                    m.setCheck("Raster", false);
                  },
                  [](auto& s) { return s.RasterAbstand * 10 + s.Raster; }, 2000},
        ApplyCase{"NoSleepers", [](OptionsModel& m) { m.setCheck("Schwellen", false); },
                  [](auto& s) { return s.GraphicDetails; }, 0},
        ApplyCase{"BedNeedsSleepers",
                  [](OptionsModel& m) {
                    // Unchecking sleepers after checking the bed stores 0, so a bed is never
                    // stored without sleepers.
                    m.setCheck("Bett", true);
                    m.setCheck("Schwellen", false);
                  },
                  [](auto& s) { return s.GraphicDetails; }, 0},
        ApplyCase{"SleepersAndBed", [](OptionsModel& m) { m.setCheck("Bett", true); },
                  [](auto& s) { return s.GraphicDetails; }, 2},
        ApplyCase{"Mark", [](OptionsModel& m) { m.setMark(2); }, [](auto& s) { return s.Mark; }, 2},
        ApplyCase{"DrawText", [](OptionsModel& m) { m.setCheck("DrawText", true); }, [](auto& s) { return s.DrawText; }, 1},
        ApplyCase{"DrawByMove", [](OptionsModel& m) { m.setCheck("DrawByMove", false); },
                  [](auto& s) { return s.DrawByMove; }, 0},
        ApplyCase{"AutoConnect", [](OptionsModel& m) { m.setCheck("AutoConnect", false); },
                  [](auto& s) { return s.AutoConnect; }, 0},
        ApplyCase{"Rotate", [](OptionsModel& m) { m.setCheck("Rotate", false); }, [](auto& s) { return s.Rotate; }, 0},
        ApplyCase{"Arrows", [](OptionsModel& m) { m.setCheck("Arrows", false); }, [](auto& s) { return s.Arrows; }, 0},
        ApplyCase{"SaveBiblios", [](OptionsModel& m) { m.setCheck("SaveBiblios", false); },
                  [](auto& s) { return s.SaveBiblios; }, 0},
        ApplyCase{"HighlightColour", [](OptionsModel& m) { m.colors[6] = 4242; },
                  [](auto& s) { return s.ColHighlight; }, 4242},
        ApplyCase{"OrderNumberColour", [](OptionsModel& m) { m.colors[5] = 17; }, [](auto& s) { return s.ColorBest; }, 17},
        ApplyCase{"SoundPathNeverWritten", typed("SoundPath", "/anders/"),
                  [](auto& s) { return s.SoundPath == "/opt/ferolin/Sounds/"; }, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The typed author reaches both the settings and the open plan's Autor field, and the applied
// callback runs exactly once.
TEST(OptionsApply, AuthorReachesTheOpenPlanAndTheShellRedraws) {
  LibraryFolder f;
  Plan plan(f.libs, f.dialogs);
  int redraws = 0;
  OptionsModel m(f.settings, &f.libs);
  m.typeText("Author", "Jo Weber");
  OptionsTarget t = f.target([&] { ++redraws; });
  t.plan = &plan;
  ASSERT_TRUE(m.apply(t));
  EXPECT_EQ(f.settings.Author, "Jo Weber");
  EXPECT_EQ(plan.Autor, "Jo Weber");
  EXPECT_EQ(redraws, 1);
}

struct InvalidCase {
  const char* box;
  const char* keys;
  const char* message;
};

class OptionsInvalidNumber : public ::testing::TestWithParam<InvalidCase> {};

// Other edits are made first, so a refused apply is seen to drop all of them. The settings equal
// the copy taken before, no redraw runs, and Alpha's file flag stays set although the model
// toggled it off. There is one warning, titled "Ferolin".
TEST_P(OptionsInvalidNumber, WarnsAndAppliesNothing) {
  const InvalidCase& c = GetParam();
  LibraryFolder f;
  const AppSettings before = f.settings;
  int redraws = 0;
  OptionsModel m(f.settings, &f.libs);
  m.setCheck("DrawText", true);
  m.clickLibrary("Alpha");
  m.clickAutoLoad();
  m.typeText(QString::fromUtf8(c.box), QString::fromUtf8(c.keys));
  OptionsTarget t = f.target([&] { ++redraws; });
  EXPECT_FALSE(m.apply(t));
  EXPECT_EQ(f.settings, before);
  EXPECT_EQ(redraws, 0);
  EXPECT_TRUE(f.libs.Biblios[0].AutomaticStart);
  EXPECT_EQ(f.dialogs.messages(), QStringList{QString::fromUtf8(c.message)});
  EXPECT_EQ(f.dialogs.entries[0].icon, MessageIcon::Warning);
  EXPECT_EQ(f.dialogs.entries[0].title, "Ferolin");
}

// An empty box, a lone comma and two commas are refused just as an out-of-range number is.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsInvalidNumber,
    ::testing::Values(InvalidCase{"RasterAbstand", "", "Der Wert für Rasterabstand ist ungültig."},
                      InvalidCase{"RasterAbstand", ",", "Der Wert für Rasterabstand ist ungültig."},
                      InvalidCase{"RasterAbstand", "1,2,3", "Der Wert für Rasterabstand ist ungültig."},
                      // Ten digits of centimetres are more plan units than the setting holds.
                      InvalidCase{"RasterAbstand", "9999999999", "Der Wert für Rasterabstand ist ungültig."},
                      InvalidCase{"ConToleranz", "", "Der Wert für Toleranz ist ungültig."},
                      InvalidCase{"ConToleranz", "x", "Der Wert für Toleranz ist ungültig."},
                      InvalidCase{"ConToleranz", "9999999999", "Der Wert für Toleranz ist ungültig."}));

// The distance box is not read while the raster is off, so even an empty box is accepted and the
// stored 200 is kept.
TEST(OptionsApply, AnEmptyRasterDistanceIsNotReadWhileTheRasterIsOff) {
  LibraryFolder f;
  OptionsModel m(f.settings, &f.libs);
  m.typeText("RasterAbstand", "");
  m.setCheck("Raster", false);
  OptionsTarget t = f.target();
  EXPECT_TRUE(m.apply(t));
  EXPECT_FALSE(f.settings.Raster);
  EXPECT_EQ(f.settings.RasterAbstand, 200);
}

// A folder that does not exist only warns: apply still returns true, BiblioPath keeps the old
// folder and the other edits, here Arrows, are written.
TEST(OptionsApply, AMissingLibraryFolderKeepsTheOldOneAndAppliesTheRest) {
  LibraryFolder f;
  OptionsModel m(f.settings, &f.libs);
  m.typeText("BiblioPath", f.dir.folder() + "fehlt/");
  m.setCheck("Arrows", false);
  OptionsTarget t = f.target();
  ASSERT_TRUE(m.apply(t));
  EXPECT_EQ(f.settings.BiblioPath, f.dir.folder());
  EXPECT_FALSE(f.settings.Arrows);
  EXPECT_EQ(f.dialogs.messages(),
            QStringList{"Warnung: Der Pfad der Gleisbibliotheken wurde nicht gefunden. Der Wert wird nicht übernommen."});
}

// A folder typed without a trailing slash is stored with one.
TEST(OptionsApply, AnExistingFolderIsStoredEndingWithASlash) {
  LibraryFolder f;
  QDir(f.dir.path()).mkdir("neu");
  OptionsModel m(f.settings, &f.libs);
  m.typeText("BiblioPath", f.dir.file("neu"));
  OptionsTarget t = f.target();
  ASSERT_TRUE(m.apply(t));
  EXPECT_EQ(f.settings.BiblioPath, f.dir.folder() + "neu/");
}

// Each control is disabled by the state of another: Bett by GraphicDetails 0, ConToleranz by
// AutoConnect off, AutomatischLaden by no library chosen. Input to these is refused and leaves
// their values as they were; an unknown name gives Unknown.
TEST(OptionsDisabledControls, TakeNoInput) {
  AppSettings s = defaultSettings(kApp);
  s.GraphicDetails = 0;
  s.AutoConnect = false;
  OptionsModel m(s, nullptr);
  EXPECT_EQ(m.setCheck("Bett", true), OptionsModel::Outcome::Disabled);
  EXPECT_EQ(m.typeText("ConToleranz", "5"), OptionsModel::Outcome::Disabled);
  EXPECT_EQ(m.setCheck("AutomatischLaden", true), OptionsModel::Outcome::Disabled);
  EXPECT_EQ(m.setCheck("Unbekannt", true), OptionsModel::Outcome::Unknown);
  EXPECT_EQ(valueOf(m, "Bett"), "0");
  EXPECT_EQ(valueOf(m, "ConToleranz"), "10");
  // Enabling the box it depends on enables the control again.
  m.setCheck("AutoConnect", true);
  EXPECT_EQ(m.typeText("ConToleranz", "5"), OptionsModel::Outcome::Done);
}

// The seven list entries, in order, map to the setting fields in expected, and that is the order
// the colors indices follow.
TEST(OptionsColours, ListSwatchAndChooser) {
  AppSettings s = defaultSettings(kApp);
  RecordingDialogs dialogs;
  OptionsModel m(s, nullptr);
  // With no colour chosen the chooser is not opened and no dialog is recorded.
  EXPECT_FALSE(m.changeColor(dialogs));  // nothing chosen: the button is disabled
  EXPECT_TRUE(dialogs.entries.empty());
  const long expected[] = {s.ColorLines, s.ColorBorder, s.ColorSchwellen, s.ColorBett,
                           s.ColorSelect, s.ColorBest,  s.ColHighlight};
  for (int i = 0; i < OptionsModel::kColorCount; ++i) {
    m.clickColor(i);
    EXPECT_EQ(valueOf(m, "Farbe"), OptionsModel::colorNames()[i]);
    EXPECT_EQ(valueOf(m, "Farbwert"), QString::number(expected[i]));
  }
  m.clickColor(2);
  // The first answer, -1, stands for a cancelled chooser. changeColor still returns true and keeps
  // the colour; the second call takes 65280.
  dialogs.colorAnswers = {-1, 65280};
  EXPECT_TRUE(m.changeColor(dialogs));  // cancelled
  EXPECT_EQ(m.colors[2], s.ColorSchwellen);
  EXPECT_TRUE(m.changeColor(dialogs));
  EXPECT_EQ(valueOf(m, "Farbwert"), "65280");
  // The chosen colour stays in the model, and the settings keep their default until apply.
  EXPECT_EQ(s.ColorSchwellen, 16512);  // nothing reaches the settings before apply
}

TEST(OptionsFolder, SearchEndsTheChosenFolderWithASlashAndCancelKeepsTheText) {
  AppSettings s = defaultSettings(kApp);
  RecordingDialogs dialogs;
  OptionsModel m(s, nullptr);
  // The empty second answer is a cancelled folder dialog, which leaves the earlier text unchanged.
  dialogs.fileAnswers = {"/daten/bbl", ""};
  m.searchLibraryFolder(dialogs, kApp);
  EXPECT_EQ(m.BiblioPath, "/daten/bbl/");
  m.searchLibraryFolder(dialogs, kApp);
  EXPECT_EQ(m.BiblioPath, "/daten/bbl/");
  EXPECT_EQ(dialogs.entries[0].title, "Ordner für die Gleisbibliotheken suchen...");
}

// Both files named "Alpha" share one list entry, and clicking the name selects the first, the
// loaded one, at Biblios index 0.
TEST(OptionsLibraries, ListHoldsEveryReadHeaderOnceAndTheFirstIsShown) {
  LibraryFolder f;
  OptionsModel m(f.settings, &f.libs);
  EXPECT_EQ(m.libraryList, QStringList({"Alpha", "Beta"}));
  ASSERT_TRUE(m.clickLibrary("Alpha"));
  EXPECT_EQ(m.selectedLibrary, 0);
  EXPECT_EQ(m.libraryName, "Alpha");
  EXPECT_EQ(m.libraryStatus, "Geladen");
  EXPECT_EQ(m.libraryTracks, "2");
  // Alpha's straights were built with gauge 11, so its gauge name is entry 11 of Spuren().
  EXPECT_EQ(m.libraryGauge, Spuren()[11].Name);
  EXPECT_EQ(valueOf(m, "AutomatischLaden"), "1");
  EXPECT_TRUE(m.autoLoad[0]);  // showing the flag does not toggle it
  m.clickAutoLoad();
  EXPECT_FALSE(m.autoLoad[0]);
  EXPECT_EQ(valueOf(m, "AutomatischLaden"), "0");
  // A name that is not in the list selects nothing and returns false.
  EXPECT_FALSE(m.clickLibrary("Gamma"));
}

// A library that is not loaded is read from its file: its two records, a bitmap object and a
// straight, give the track count of 2.
TEST(OptionsLibraries, AnUnloadedLibraryShowsItsFilesFirstRecordsGauge) {
  LibraryFolder f;
  OptionsModel m(f.settings, &f.libs);
  ASSERT_TRUE(m.clickLibrary("Beta"));
  EXPECT_EQ(m.libraryStatus, "Geöffnet");
  EXPECT_EQ(m.libraryTracks, "2");
  // Its first record is a bitmap object, no track: no gauge.
  EXPECT_EQ(m.libraryGauge, "");
  // libraryGaugeName reads the second "Alpha" file by its Biblios index, although that library is
  // not loaded.
  EXPECT_EQ(libraryGaugeName(f.libs, 1), Spuren()[3].Name);  // the second "Alpha", not loaded
}

// The flag is one field of the header: apply writes it into the file the library came from,
// and only when the user changed it.
TEST(OptionsLibraries, ApplyWritesOnlyTheChangedFlagIntoItsOwnFile) {
  LibraryFolder f;
  // "Alpha" stores its set flag as 1, not as -1 as our writer does: rewriting a flag the user did
  // not change would show.
  QByteArray a = f.dir.read("a.bbl");
  // The later checks treat bytes 58 and 59 as the only bytes a flag write may change; they are set
  // to a form that differs from what the writer produces.
  a[58] = 1;
  a[59] = 0;
  f.dir.write("a.bbl", a);
  const QByteArray b = f.dir.read("b.bbl");
  const QByteArray c = f.dir.read("c.bbl");
  OptionsModel m(f.settings, &f.libs);
  m.clickLibrary("Beta");
  m.clickAutoLoad();
  m.clickLibrary("Alpha");
  m.clickAutoLoad();
  // Alpha ends as it started, so its file must stay byte for byte as set above.
  m.clickAutoLoad();  // back as it was
  OptionsTarget t = f.target();
  ASSERT_TRUE(m.apply(t));
  EXPECT_EQ(f.dir.read("a.bbl"), a);
  EXPECT_EQ(f.dir.read("b.bbl"), b);
  const QByteArray written = f.dir.read("c.bbl");
  ASSERT_EQ(written.size(), c.size());
  // Beta's file keeps its size and every byte outside 58 and 59.
  EXPECT_EQ(written.left(58), c.left(58));
  EXPECT_EQ(written.mid(60), c.mid(60));
  EXPECT_TRUE(readLibraryBytes(written).header.AutomaticStart);
  // After a successful write, the loaded entry's flag follows the file.
  EXPECT_TRUE(f.libs.Biblios[2].AutomaticStart);
  // No copy under the library's name appears beside it.
  EXPECT_FALSE(QFile::exists(f.dir.file("Beta.bbl")));
  EXPECT_FALSE(QFile::exists(f.dir.file("Alpha.bbl")));
  // A second apply has nothing left to write.
  const QByteArray after = f.dir.read("c.bbl");
  // The flag already matches the file, so this apply leaves the file's bytes as they are.
  ASSERT_TRUE(m.apply(t));
  EXPECT_EQ(f.dir.read("c.bbl"), after);
}

// The file is replaced after the model has read it. Apply checks the file again, leaves it alone,
// shows one error and keeps the flag in memory unset, yet still returns true.
TEST(OptionsLibraries, AFileThatIsNoLongerALibraryIsNotWritten) {
  LibraryFolder f;
  OptionsModel m(f.settings, &f.libs);
  m.clickLibrary("Beta");
  m.clickAutoLoad();
  f.dir.write("c.bbl", QByteArray(80, 'x'));
  OptionsTarget t = f.target();
  ASSERT_TRUE(m.apply(t));
  EXPECT_EQ(f.dir.read("c.bbl"), QByteArray(80, 'x'));
  EXPECT_FALSE(f.libs.Biblios[2].AutomaticStart);
  ASSERT_EQ(f.dialogs.entries.size(), 1u);
  EXPECT_EQ(f.dialogs.entries[0].icon, MessageIcon::Error);
  EXPECT_TRUE(f.dialogs.entries[0].text.endsWith("Die Datei ist keine Gleisbibliothek."));
}

// The injected write failure leaves the file's bytes and the in-memory flag as they were. Apply
// still returns true and shows one message.
TEST(OptionsLibraries, AFailedWriteLeavesFileAndFlag) {
  LibraryFolder f;
  const QByteArray c = f.dir.read("c.bbl");
  OptionsModel m(f.settings, &f.libs);
  m.clickLibrary("Beta");
  m.clickAutoLoad();
  OptionsTarget t = f.target();
  {
    ScopedWriteFault fault(WriteStep::Write);
    ASSERT_TRUE(m.apply(t));
  }
  EXPECT_EQ(f.dir.read("c.bbl"), c);
  EXPECT_FALSE(f.libs.Biblios[2].AutomaticStart);
  EXPECT_EQ(f.dialogs.messages().size(), 1);
}

// message holds the last message expected, and copied says whether bib/neu.bbl must end up equal
// to the source.
struct AddCase {
  const char* name;
  bool folderExists;
  bool targetExists;
  bool replace;
  bool writeFault;
  const char* message;  // the last message; empty: none
  bool copied;
};

class OptionsAddLibrary : public ::testing::TestWithParam<AddCase> {};

// The flow is a file chooser for the source, then a replace question only when the target exists,
// then the copy into BiblioPath.
TEST_P(OptionsAddLibrary, CopiesIntoTheLibraryFolder) {
  const AddCase& c = GetParam();
  TempDir dir;
  RecordingDialogs dialogs;
  AppSettings s = defaultSettings(dir.folder() + "prog/");
  const QByteArray library = fixtures::straightsLibrary("Neu", 2);
  const QString source = dir.write("quelle/neu.bbl", library);
  if (c.folderExists) QDir(dir.path()).mkpath("bib");
  if (c.targetExists) dir.write("bib/neu.bbl", "alt");
  s.BiblioPath = dir.folder() + "bib/";
  dialogs.fileAnswers = {source};
  dialogs.yesNoAnswers = {c.replace};
  OptionsTarget t{&s, nullptr, &dialogs, nullptr, dir.folder() + "prog/", {}};
  std::optional<ScopedWriteFault> fault;
  // The fault is held in an optional, so it exists only for cases that ask for it, and it is reset
  // before the checks read any files.
  if (c.writeFault) fault.emplace(WriteStep::Rename);
  addLibraryFile(t);
  fault.reset();
  const QStringList messages = dialogs.messages();
  // With no messages, value(-1) gives an empty string, which matches a case's empty message.
  EXPECT_EQ(messages.value(messages.size() - 1), QString::fromUtf8(c.message));
  EXPECT_EQ(dir.read("bib/neu.bbl") == library, c.copied);
  if (c.targetExists) {
    // entries[0] is the file chooser and entries[1] the replace question.
    ASSERT_EQ(dialogs.entries[1].kind, "question");
    EXPECT_EQ(dialogs.entries[1].title, "Gleisbibliothek hinzufügen...");
    EXPECT_EQ(dialogs.entries[1].text, "Die Datei 'neu.bbl' ist bereits vorhanden. Möchten Sie sie ersetzen?");
  }
  if (c.folderExists) {
    EXPECT_EQ(dialogs.entries[0].title, "Gleisbibliothek hinzufügen...");
    // After a choice, LastPath becomes the source file's folder.
    EXPECT_EQ(s.LastPath, dir.folder() + "quelle/");
  }
}

// Answering No keeps the old file and shows no message at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsAddLibrary,
    ::testing::Values(
        AddCase{"Copied", true, false, false, false,
                "Die Gleisbibliothek 'neu.bbl' wird beim nächstem Programmstart verfügbar sein!", true},
        AddCase{"Replaced", true, true, true, false,
                "Die Gleisbibliothek 'neu.bbl' wird beim nächstem Programmstart verfügbar sein!", true},
        AddCase{"KeptOnNo", true, true, false, false, "", false},
        AddCase{"NoFolder", false, false, false, false,
                "Die Gleisbibliothek konnte nicht hinzugefügt werden: Es gibt keinen Ordner für die Gleisbibliotheken.",
                false}),
    [](const auto& info) { return std::string(info.param.name); });

// The write fails while the copy replaces an existing file. The old file keeps its content, and
// the single warning names the reason text.
TEST(OptionsAddLibrary, AFailedCopyNamesItsReasonAndKeepsTheOldFile) {
  TempDir dir;
  RecordingDialogs dialogs;
  AppSettings s = defaultSettings(dir.folder());
  const QString source = dir.write("neu.bbl", fixtures::straightsLibrary("Neu", 1));
  dir.write("bib/neu.bbl", "alt");
  s.BiblioPath = dir.folder() + "bib/";
  dialogs.fileAnswers = {source};
  dialogs.yesNoAnswers = {true};
  OptionsTarget t{&s, nullptr, &dialogs, nullptr, dir.folder(), {}};
  {
    ScopedWriteFault fault(WriteStep::Write);
    addLibraryFile(t);
  }
  EXPECT_EQ(dir.read("bib/neu.bbl"), "alt");
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0],
            "Die Gleisbibliothek konnte nicht hinzugefügt werden: " + writeErrorText(28));
  EXPECT_EQ(dialogs.entries.back().icon, MessageIcon::Warning);
}

// A file that cannot be read, and a copy that may not be written or is in use, get the one
// sentence about access; other failures name their reason in German.
TEST(OptionsAddLibrary, FailuresToReadOrWriteSayWhy) {
  const QString noAccess = QStringLiteral(
      "Die Gleisbibliothek konnte nicht hinzugefügt werden, da auf die Datei nicht zugegriffen werden kann.");
  struct Case {
    const char* name;
    bool sourceGone;
    std::optional<WriteStep> step;
    int osError;
    QString message;
  };
  // Refused access (EACCES) and a file in use (EBUSY) share the sentence about access; a read-only
  // folder (EROFS) gets its own reason.
  const Case cases[] = {
      {"source vanished", true, std::nullopt, 0, noAccess},
      {"copy refused", false, WriteStep::Open, EACCES, noAccess},
      {"copy in use", false, WriteStep::Rename, EBUSY, noAccess},
      {"read-only folder", false, WriteStep::Open, EROFS,
       "Die Gleisbibliothek konnte nicht hinzugefügt werden: Der Ordner ist schreibgeschützt."},
  };
  for (const Case& c : cases) {
    TempDir dir;
    RecordingDialogs dialogs;
    AppSettings s = defaultSettings(dir.folder());
    s.BiblioPath = dir.folder() + "bib/";
    QDir(dir.path()).mkpath("bib");
    // For a vanished source, the chosen path is never written.
    const QString source = c.sourceGone ? dir.folder() + "weg.bbl" : dir.write("neu.bbl", fixtures::straightsLibrary("Neu", 1));
    dialogs.fileAnswers = {source};
    OptionsTarget t{&s, nullptr, &dialogs, nullptr, dir.folder(), {}};
    std::optional<ScopedWriteFault> fault;
    // The fault strikes at the given step and reports the given OS error.
    if (c.step) fault.emplace(*c.step, 1, c.osError);
    addLibraryFile(t);
    fault.reset();
    EXPECT_EQ(dialogs.messages(), QStringList{c.message}) << c.name;
    EXPECT_EQ(dialogs.entries.back().icon, MessageIcon::Warning) << c.name;
    // Whatever the failure, no file appears in the library folder.
    EXPECT_FALSE(QFileInfo::exists(dir.folder() + "bib/neu.bbl")) << c.name;
  }
}

// What lies in the library folder is loaded at every start: a file that would not load as a
// library is refused with its reason before anything is asked or copied.
struct RefusedCase {
  const char* name;
  const char* file;
  std::function<QByteArray()> bytes;
  const char* reason;
};

class OptionsAddLibraryRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(OptionsAddLibraryRefused, NamesTheReasonAndCopiesNothing) {
  const RefusedCase& c = GetParam();
  TempDir dir;
  RecordingDialogs dialogs;
  AppSettings s = defaultSettings(dir.folder());
  // A header-only library whose count is two below kMaxTrackDefs. Adding the three tracks of
  // PastTheTable makes 32768 against the maximum of 32767.
  dir.write("bib/gross.bbl", writeLibraryHeader(fixtures::header("Gross", kMaxTrackDefs - 2, false)));
  dir.write("bib/" + QString::fromUtf8(c.file), "alt");
  s.BiblioPath = dir.folder() + "bib/";
  dialogs.fileAnswers = {dir.write("quelle/" + QString::fromUtf8(c.file), c.bytes())};
  // Every question would be answered yes, so only the refusal, which comes before any question,
  // keeps "alt" in place.
  dialogs.defaultYesNo = true;
  OptionsTarget t{&s, nullptr, &dialogs, nullptr, dir.folder(), {}};
  addLibraryFile(t);
  EXPECT_EQ(dialogs.messages(),
            QStringList{"Die Gleisbibliothek konnte nicht hinzugefügt werden: " + QString::fromUtf8(c.reason)});
  EXPECT_EQ(dialogs.entries.back().icon, MessageIcon::Warning);
  EXPECT_EQ(dir.read("bib/" + QString::fromUtf8(c.file)), "alt");
}

// "neu.BBL" is refused because the loader takes only names ending in lower-case ".bbl".
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsAddLibraryRefused,
    ::testing::Values(
        RefusedCase{"NoLibrary", "bild.bbl", [] { return QByteArray("GIF89a kein Gleis"); },
                    "Die Datei ist keine Gleisbibliothek."},
        RefusedCase{"Damaged", "kaputt.bbl",
                    [] { return fixtures::straightsLibrary("Kaputt", 3).chopped(10); },
                    "Die Gleisbibliothek ist beschädigt: Gleis 3 kann nicht gelesen werden."},
        RefusedCase{"NotFoundByTheLoader", "neu.BBL", [] { return fixtures::straightsLibrary("Neu", 1); },
                    "Der Dateiname endet nicht auf \".bbl\"; nur solche Dateien werden geladen."},
        RefusedCase{"PastTheTable", "neu.bbl", [] { return fixtures::straightsLibrary("Neu", 3); },
                    "Mit ihr hätten die Gleisbibliotheken im Ordner zusammen 32768 Gleise; es dürfen höchstens "
                    "32767 sein."}),
    [](const auto& info) { return std::string(info.param.name); });

// No file answer is queued, so the chooser returns as cancelled: no message, and LastPath is
// unchanged.
TEST(OptionsAddLibrary, ACancelledChoiceDoesNothing) {
  TempDir dir;
  RecordingDialogs dialogs;
  AppSettings s = defaultSettings(dir.folder());
  s.BiblioPath = dir.folder();
  const QString lastPath = s.LastPath;
  OptionsTarget t{&s, nullptr, &dialogs, nullptr, dir.folder(), {}};
  addLibraryFile(t);
  EXPECT_EQ(dialogs.messages(), QStringList());
  EXPECT_EQ(s.LastPath, lastPath);
}

// A missing ini gives LastBiblio 1. The value goes to the editor settings and back, and it is
// written to the ini as the key Settings/LastBiblio with the value "4".
TEST(LastBiblio, StoredUnderSettingsAndHandedToTheTrackList) {
  TempDir dir;
  AppSettings s;
  LoadSettings(s, kApp, dir.file("leer.ini"));
  EXPECT_EQ(s.LastBiblio, 1);
  EXPECT_EQ(editorSettingsOf(s).LastBiblio, 1);
  EditorSettings e = editorSettingsOf(s);
  e.LastBiblio = 4;
  storeEditorSettings(s, e);
  ASSERT_TRUE(SaveSettings(s, kApp, dir.file("a.ini")));
  AppSettings back;
  LoadSettings(back, kApp, dir.file("a.ini"));
  EXPECT_EQ(back.LastBiblio, 4);
  EXPECT_EQ(QSettings(dir.file("a.ini"), QSettings::IniFormat).value("Settings/LastBiblio").toString(), "4");
}

}  // namespace
