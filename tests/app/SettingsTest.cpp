/*
 * Tests how application settings are saved to and loaded from an INI store. Values must come back
 * exactly, unreadable or out-of-range text must fall back to defaults, and numbers are written as
 * text with a decimal comma. A failed write must leave the old store untouched. Most tests build
 * an AppSettings, call SaveSettings on a file in a temporary folder, then read it back with
 * LoadSettings or inspect single keys through a separate QSettings. defaultSettings(kApp) is the
 * reference for every fallback, and storedSettingTexts and setStoredSettingText expose the same
 * key order and parsing that the store uses.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "base/AtomicWrite.h"
#include "support/TempDir.h"
#include "app/AppSettings.h"
#include "app/SystemInfo.h"

namespace {
// Program folder passed to every load and save. Path defaults are built by plain concatenation, so
// the trailing slash matters: BiblioPath defaults to kApp + "Bibliotheken/" =
// "/opt/ferolin/Bibliotheken/".
const QString kApp = QStringLiteral("/opt/ferolin/");

// Every member away from its default, so a key that is not written or not read shows up.
AppSettings everyKeyChanged() {
  // Each value tests a specific edge. Strings carry a comma, quote, semicolon, hash, backslash and
  // non-ASCII letters that the INI text must escape. ReactTime and WaitTime sit at the 16-bit
  // limits, and the floats run from 1.0e-7 to 3.4e38, including 16777216 (2^24), so their text
  // form must keep the exact float. Every value stays inside the range LoadSettings accepts;
  // otherwise it would load as its default and EveryKeyReadsBackExactly would fail.
  AppSettings s;
  s.AutoConnect = false;
  s.ColorBest = 1;
  s.BiblioPath = QStringLiteral("/data/Bibliotheken, neu/");
  s.ColorBett = 2;
  s.ColorBorder = 3;
  s.ColorLines = 0xFFFFFF;
  s.ColorSchwellen = 5;
  s.ColorSelect = 6;
  s.ConToleranz = 2000000000;
  s.GraphicDetails = 2;
  s.Author = QStringLiteral("Jörg \"J\" Weiß; #1");
  s.Raster = false;
  s.RasterAbstand = 123456;
  s.SaveBiblios = false;
  s.SoundPath = QStringLiteral("@Sounds\\");
  s.DrawText = true;
  s.Mark = 2;
  s.DrawByMove = false;
  s.LastMP = 5;
  s.Arrows = false;
  s.ReactTime = -32768;
  s.WaitTime = 32767;
  s.LastPath = QStringLiteral("C:\\Pläne\\");
  s.Lineale = false;
  s.DrawBestP = true;
  s.DrawBettP = true;
  s.DrawLinealsP = true;
  s.DrawRasterP = true;
  s.DrawSchwellenP = false;
  s.Rotate = false;
  s.Header = false;
  s.ShowTips = false;
  s.TipNumber = 17;
  s.ShowTrennstellen = false;
  s.JPEGQuality = 33;
  s.ShowListe = 1;
  s.DoPositioning = false;
  s.DoAdding = false;
  s.ExtInfos = false;
  s.UseTextur = true;
  s.BackColor = 7;
  s.Textur = QStringLiteral("holz.bmp");
  s.ColHighlight = 8;
  s.ShowGP = false;
  s.SysLeiste = false;
  s.WLeiste = false;
  s.LastBiblio = 3;
  s.AnzCboxes = 4;
  s.AnzExtBoxes = 5;
  s.BetriebState = 6;
  s.CheckForEvents = true;
  s.Port = 1234;
  s.ResetState = 7;
  s.AutoSearch = false;
  s.UseAuto = false;
  s.MainWindowState = 0;
  s.MainWidth = 12345.5f;
  s.MainHeight = 0.1f;
  s.MainLeft = -150.25f;
  s.MainTop = 3.4e38f;
  s.GLPWindowState = 0;
  s.GLPLeft = 1.0e-7f;
  s.GLPTop = 16777216.0f;
  s.GLPWidth = 1.17f;
  s.GLPHeight = 100.0f;
  // Both correction pairs lie within 90..110, the range the load keeps. The first printer name
  // contains a comma and a slash.
  s.PrinterCorrections = {{QStringLiteral("Laser/Büro, 2. Stock"), 101.0f, 99.5f}, {QStringLiteral("PDF-Datei"), 90.0f, 110.0f}};
  s.UndoSteps = 1000;
  s.AutoSaveMinutes = 0;
  s.MaxSteigung = 2.5f;
  s.MinRadius = 42.0f;
  s.LichteHoehe = 70.5f;
  s.ColorSteil = 255;
  return s;
}

// Reads one key through a fresh QSettings, so the test sees the text actually in the file rather
// than the parsed AppSettings. A missing key yields an empty string.
QString rawValue(const QString& file, const QString& key) {
  QSettings store(file, QSettings::IniFormat);
  return store.value(key).toString();
}
}  // namespace

// Raster is set away from its default first, which shows that loading a missing file resets every
// member instead of keeping what the object held.
TEST(Settings, EmptyStoreGivesDefaults) {
  TempDir dir;
  AppSettings s;
  s.Raster = false;
  LoadSettings(s, kApp, dir.file("missing.ini"));
  EXPECT_EQ(s, defaultSettings(kApp));
  // 16777215 is 0xFFFFFF, the largest colour value. The load rejects 16777216, as
  // UnreadableValuesYieldTheDefault shows.
  EXPECT_EQ(s.BackColor, 16777215);
  EXPECT_TRUE(s.Raster);
  EXPECT_TRUE(s.Lineale);
  EXPECT_EQ(s.GraphicDetails, 1);
  EXPECT_TRUE(s.ShowTips);
  EXPECT_EQ(s.ConToleranz, 10);
  EXPECT_EQ(s.BiblioPath, kApp + "Bibliotheken/");
  EXPECT_EQ(s.SoundPath, kApp + "Sounds/");
  EXPECT_EQ(s.LastPath, kApp);
  EXPECT_EQ(s.Author, UserName());
  EXPECT_EQ(s.Port, 888);
  EXPECT_EQ(s.MainWindowState, 2);
  EXPECT_EQ(s.MainWidth, 6500.0f);
  // GLPLeft is optional; the default store holds no position for it.
  EXPECT_FALSE(s.GLPLeft.has_value());
  EXPECT_EQ(s.MaxSteigung, 3.0f);
  EXPECT_EQ(s.MinRadius, 35.0f);
  EXPECT_EQ(s.LichteHoehe, 65.0f);
  // Default worked out as 255 + 32768 = 33023.
  EXPECT_EQ(s.ColorSteil, 255 + 128 * 256);
  // Loading must not create the file it failed to find.
  EXPECT_FALSE(QFile::exists(dir.file("missing.ini")));
}

// Depends on the test environment setting XDG_CONFIG_HOME. The store lives under it when no file
// is passed, and the file is removed at the end so a later run starts empty.
TEST(Settings, UserStoreLivesInTheConfigurationFolder) {
  const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  ASSERT_FALSE(config.isEmpty());
  EXPECT_EQ(defaultSettingsFile(), config + "/Lumvard/Lumvard.ini");
  AppSettings s = defaultSettings(kApp);
  s.TipNumber = 5;
  ASSERT_TRUE(SaveSettings(s, kApp));
  AppSettings back;
  LoadSettings(back, kApp);
  EXPECT_EQ(back.TipNumber, 5);
  QFile::remove(defaultSettingsFile());
}

TEST(Settings, EveryKeyReadsBackExactly) {
  TempDir dir;
  const QString file = dir.file("Lumvard.ini");
  AppSettings written = everyKeyChanged();
  const AppSettings defaults = defaultSettings(kApp);
  ASSERT_TRUE(SaveSettings(written, kApp, file));
  AppSettings back;
  LoadSettings(back, kApp, file);
  // operator== compares every member at once. The two checks below only confirm that the fixture
  // really differs from the defaults.
  EXPECT_EQ(back, written);
  // Sanity of the fixture: no member kept its default.
  EXPECT_NE(back.AutoConnect, defaults.AutoConnect);
  EXPECT_NE(back.GLPHeight, defaults.GLPHeight);
}

TEST(Settings, PrinterCorrectionsTakenBackDoNotComeBackAndWrongOnesAreLeftOut) {
  TempDir dir;
  const QString file = dir.file("Lumvard.ini");
  AppSettings s = everyKeyChanged();
  ASSERT_TRUE(SaveSettings(s, kApp, file));
  // A correction pair is stored as "x;y" with a decimal comma: 101 and 99.5 become "101;99,5".
  EXPECT_EQ(rawValue(file, "Druckerkorrektur/Korrektur1"), QStringLiteral("101;99,5"));
  // The shortened list is saved and must load with one entry, so the second entry's keys must not
  // survive in the store.
  s.PrinterCorrections.pop_back();
  ASSERT_TRUE(SaveSettings(s, kApp, file));
  AppSettings back;
  LoadSettings(back, kApp, file);
  EXPECT_EQ(back.PrinterCorrections, s.PrinterCorrections);
  {
    // The scope ends before LoadSettings so the QSettings destructor has flushed the hand-written
    // keys to disk.
    QSettings store(file, QSettings::IniFormat);
    store.setValue("Druckerkorrektur/Anzahl", "3");
    store.setValue("Druckerkorrektur/Drucker2", "Tinte");
    // This entry is dropped on load. Entry 3 then moves into index 1, giving two entries instead
    // of three.
    store.setValue("Druckerkorrektur/Korrektur2", "150;100");  // beyond 90..110 %
    store.setValue("Druckerkorrektur/Drucker3", "Nadel");
    store.setValue("Druckerkorrektur/Korrektur3", "100,5;99");
  }
  LoadSettings(back, kApp, file);
  ASSERT_EQ(back.PrinterCorrections.size(), 2u);
  EXPECT_EQ(back.PrinterCorrections[1].printer, QStringLiteral("Nadel"));
  EXPECT_EQ(back.PrinterCorrections[1].x, 100.5f);
}

// Booleans are written as "True"/"False", colours as decimal integers, and floats with a comma:
// 1234.5 becomes "1234,5". The Main and Updates groups are written with fixed values whatever the
// AppSettings hold.
TEST(Settings, ValuesAreStoredAsText) {
  TempDir dir;
  const QString file = dir.file("Lumvard.ini");
  AppSettings s = defaultSettings(kApp);
  s.MainWidth = 1234.5f;
  s.MainLeft = 0.1f;
  ASSERT_TRUE(SaveSettings(s, kApp, file));
  EXPECT_EQ(rawValue(file, "Settings/AutoConnect"), "True");
  EXPECT_EQ(rawValue(file, "Settings/DrawText"), "False");
  EXPECT_EQ(rawValue(file, "Settings/ColorBett"), "12500670");
  EXPECT_EQ(rawValue(file, "Settings/MainWidth"), "1234,5");
  EXPECT_EQ(rawValue(file, "Settings/MainLeft"), "0,1");
  EXPECT_EQ(rawValue(file, "Steuerung/Port"), "888");
  EXPECT_EQ(rawValue(file, "Main/PrgPath"), kApp);
  EXPECT_EQ(rawValue(file, "Main/PrgVers"), "1,17");
  EXPECT_EQ(rawValue(file, "Updates/LANConnection"), "False");
  for (const char* key : {"Updates/#0001", "Updates/#0002", "Updates/#0003"}) EXPECT_EQ(rawValue(file, key), "Installed");
}

// Every line is either unreadable or out of range: "Ja" for a bool, text for numbers, 16777216 one
// past the largest colour, 1e39 beyond float range, UndoSteps below 3, AutoSaveMinutes above 1440,
// and an empty Port. Equality with the defaults proves that each key falls back on its own.
TEST(Settings, UnreadableValuesYieldTheDefault) {
  TempDir dir;
  const QString file = dir.write("Lumvard.ini",
                                 "[Settings]\n"
                                 "Raster=Ja\n"
                                 "GraphicDetails=300\n"
                                 "RasterAbstand=abc\n"
                                 "ColorSelect=-5\n"
                                 "BackColor=16777216\n"
                                 "TipNumber=40000\n"
                                 "MainWidth=breit\n"
                                 "MainHeight=1e39\n"
                                 "UndoSteps=2\n"
                                 "AutoSaveMinutes=1441\n"
                                 "[Steuerung]\n"
                                 "Port=\n");
  AppSettings s;
  LoadSettings(s, kApp, file);
  EXPECT_EQ(s, defaultSettings(kApp));
}

// Values no dialog of the program can set fall back to their defaults, as unreadable ones do.
TEST(Settings, ValuesOutsideWhatTheDialogsSetYieldTheDefault) {
  // Author is one character over 64 KiB and is rejected; Textur is exactly 64 KiB and is kept, so
  // 64 KiB is the inclusive limit.
  TempDir dir;
  const QString file = dir.write("Lumvard.ini",
                                 "[Settings]\n"
                                 "LastMP=99\n"
                                 "RasterAbstand=-200\n"
                                 "ConToleranz=-1\n"
                                 "GraphicDetails=3\n"
                                 "Mark=3\n"
                                 "ShowListe=2\n"
                                 "JPEGQuality=101\n"
                                 "LastBiblio=-2\n"
                                 "MainWindowState=3\n"
                                 "GLPWindowState=-1\n"
                                 "Author=" + QByteArray(64 * 1024 + 1, 'a') + "\n"
                                 "Textur=" + QByteArray(64 * 1024, 't') + "\n");
  AppSettings s;
  LoadSettings(s, kApp, file);
  AppSettings expected = defaultSettings(kApp);
  expected.Textur = QString(64 * 1024, 't');  // 64 KiB itself is still read
  EXPECT_EQ(s, expected);

  // The edges the dialogs can reach are kept.
  const QString edges = dir.write("Kanten.ini",
                                  "[Settings]\nLastMP=5\nRasterAbstand=0\nConToleranz=0\nGraphicDetails=2\n"
                                  "JPEGQuality=0\nLastBiblio=-1\n");
  // Reloading into s replaces only what the file yields. LastBiblio=-1 is kept while -2 fell back,
  // so -1 is the lower bound; 0 is the lower bound for RasterAbstand, ConToleranz and JPEGQuality.
  LoadSettings(s, kApp, edges);
  EXPECT_EQ(s.LastMP, 5);
  EXPECT_EQ(s.RasterAbstand, 0);
  EXPECT_EQ(s.ConToleranz, 0);
  EXPECT_EQ(s.GraphicDetails, 2);
  EXPECT_EQ(s.JPEGQuality, 0);
  EXPECT_EQ(s.LastBiblio, -1);
}

// The store is replaced as a whole: a store that cannot be written says why and stays as it was;
// what other tools keep in it survives a save.
TEST(Settings, AFailedWriteIsReportedAndLeavesTheStore) {
  TempDir dir;
  const QByteArray before = "[Settings]\nRaster=False\n[Andere]\nWerkzeug=bleibt\n";
  const QString file = dir.write("Lumvard.ini", before);
  AppSettings s = defaultSettings(kApp);
  QString reason;
  {
    // While this object is in scope, the write step of the atomic replace fails. SaveSettings must
    // return false and fill reason with the disk-full text.
    const ScopedWriteFault full(WriteStep::Write);
    EXPECT_FALSE(SaveSettings(s, kApp, file, &reason));
  }
  EXPECT_EQ(reason, "Der Datenträger ist voll.");
  // The store's bytes are unchanged because the old file is only replaced after a complete write.
  EXPECT_EQ(dir.read("Lumvard.ini"), before);

  // A folder where the store belongs.
  QDir().mkpath(dir.file("Ordner.ini/x"));
  reason.clear();
  EXPECT_FALSE(SaveSettings(s, kApp, dir.file("Ordner.ini"), &reason));
  EXPECT_FALSE(reason.isEmpty());
  EXPECT_TRUE(QFileInfo(dir.file("Ordner.ini/x")).isDir());

  // A file where its folder belongs.
  reason.clear();
  // The parent of the target path is a regular file, so no folder can be created for the store.
  EXPECT_FALSE(SaveSettings(s, kApp, dir.file("Lumvard.ini/Lumvard.ini"), &reason));
  EXPECT_FALSE(reason.isEmpty());

  // A successful save rewrites Raster from s (default True) but keeps the Andere group it does not
  // own.
  ASSERT_TRUE(SaveSettings(s, kApp, file));
  EXPECT_EQ(rawValue(file, "Andere/Werkzeug"), "bleibt");
  EXPECT_EQ(rawValue(file, "Settings/Raster"), "True");
}

// Hand-written forms are accepted: a lowercase bool, a quoted value with a comma, a dot as the
// decimal sign, and spaces around a number.
TEST(Settings, ReadsValuesWrittenByHand) {
  TempDir dir;
  const QString file = dir.write("Lumvard.ini",
                                 "[Settings]\n"
                                 "Raster=false\n"
                                 "MainWidth=1234,5\n"
                                 "MainHeight=\"99,25\"\n"
                                 "GLPTop=7.5\n"
                                 "ConToleranz= 25 \n");
  AppSettings s;
  LoadSettings(s, kApp, file);
  EXPECT_FALSE(s.Raster);
  EXPECT_EQ(s.MainWidth, 1234.5f);
  EXPECT_EQ(s.MainHeight, 99.25f);
  EXPECT_EQ(s.GLPTop, 7.5f);
  EXPECT_EQ(s.ConToleranz, 25);
}

// The undo depth and the autosave minutes are taken only within the options dialog's ranges;
// anything else reads as the default, as an unreadable value does.
TEST(Settings, UndoStepsAndAutoSaveMinutesAreTakenOnlyInTheirRanges) {
  // Each text holds the UndoSteps and AutoSaveMinutes values, split at '|'. Expected 50 and 5 are
  // the defaults. For example, "2|-1" lies below the ranges 3..1000 and 0..1440, so both fall
  // back, and "5,5" is not an integer.
  struct Case {
    const char* text;
    std::int32_t undoSteps;
    std::int32_t autoSaveMinutes;
  };
  for (const Case& c : {Case{"3|0", 3, 0}, Case{"1000|1440", 1000, 1440}, Case{"2|-1", 50, 5},
                        Case{"1001|1441", 50, 5}, Case{"viele|5,5", 50, 5}, Case{" 12 | 1 ", 12, 1}}) {
    TempDir dir;
    const QStringList parts = QString::fromUtf8(c.text).split('|');
    const QString file = dir.write("Lumvard.ini", ("[Settings]\nUndoSteps=" + parts[0] + "\nAutoSaveMinutes=" + parts[1] +
                                                  "\n").toUtf8());
    AppSettings s;
    LoadSettings(s, kApp, file);
    EXPECT_EQ(s.UndoSteps, c.undoSteps) << c.text;
    EXPECT_EQ(s.AutoSaveMinutes, c.autoSaveMinutes) << c.text;
    // The script's `set` refuses what the store would not take.
    AppSettings set = defaultSettings(kApp);
    // Unreadable is expected exactly when the load fell back to 50 although the text was not "50".
    // "3", "1000" and " 12 " are Set; "2", "1001" and "viele" are refused.
    const SettingTextResult expected =
        c.undoSteps == 50 && parts[0].trimmed() != "50" ? SettingTextResult::Unreadable : SettingTextResult::Set;
    EXPECT_EQ(setStoredSettingText(set, "UndoSteps", parts[0]), expected) << c.text;
  }
  // Written after the other keys of "Settings", before the plans opened last.
  const auto texts = storedSettingTexts(defaultSettings(kApp), kApp);
  std::vector<QString> keys;
  for (const auto& [key, value] : texts)
    if (key.startsWith("Settings/")) keys.push_back(key + "=" + value);
  const auto undo = std::find(keys.begin(), keys.end(), QStringLiteral("Settings/UndoSteps=50"));
  ASSERT_NE(undo, keys.end());
  ASSERT_GT(undo - keys.begin(), 0);
  EXPECT_TRUE(undo[-1].startsWith("Settings/GLPWindowState=")) << qPrintable(undo[-1]);
  ASSERT_NE(undo + 1, keys.end());
  EXPECT_EQ(undo[1], "Settings/AutoSaveMinutes=5");
}

// SaveSettings stores Port 0 as written but then replaces the in-memory port with the default 888,
// so it changes its argument.
TEST(Settings, PortZeroIsStoredButReplacedInMemory) {
  TempDir dir;
  const QString file = dir.file("Lumvard.ini");
  AppSettings s = defaultSettings(kApp);
  s.Port = 0;
  ASSERT_TRUE(SaveSettings(s, kApp, file));
  EXPECT_EQ(rawValue(file, "Steuerung/Port"), "0");
  EXPECT_EQ(s.Port, 888);
}

TEST(Settings, KeyNamesAreThoseOtherToolsRead) {
  TempDir dir;
  const QString file = dir.file("Lumvard.ini");
  AppSettings s = everyKeyChanged();
  ASSERT_TRUE(SaveSettings(s, kApp, file));
  // childKeys per group must match the lists exactly, so any extra, missing or misspelled key
  // fails. Both sides are sorted because only the set of names is checked here.
  QSettings store(file, QSettings::IniFormat);
  const QStringList settings = {
      "AutoConnect", "ColorBest", "BiblioPath", "ColorBett", "ColorBorder", "ColorLines", "ColorSchwellen",
      "ColorSelect", "ConToleranz", "GraphicDetails", "Author", "Raster", "RasterAbstand", "SaveBiblios",
      "SoundPath", "DrawText", "Mark", "DrawByMove", "LastMP", "Arrows", "ReactTime", "WaitTime", "LastPath",
      "Lineale", "DrawBestP", "DrawBettP", "DrawLinealsP", "DrawRasterP", "DrawSchwellenP", "Rotate", "Header",
      "ShowTips", "TipNumber", "ShowTrennstellen", "JPEGQuality", "ShowListe", "DoPositioning", "DoAdding",
      "ExtInfos", "UseTextur", "BackColor", "Textur", "ColHighlight", "ShowGP", "SysLeiste", "WLeiste",
      "LastBiblio",
      "MainWindowState", "MainWidth", "MainHeight", "MainLeft", "MainTop", "GLPWindowState", "GLPLeft", "GLPTop",
      "GLPWidth", "GLPHeight", "UndoSteps", "AutoSaveMinutes", "MaxSteigung", "MinRadius", "LichteHoehe",
      "ColorSteil"};
  const QStringList steuerung = {"AnzCboxes", "AnzExtBoxes", "BetriebState", "CheckForEvents",
                                 "Port",      "ResetState",  "AutoSearch",   "UseAuto"};
  auto keysOf = [&store](const QString& group) {
    store.beginGroup(group);
    QStringList keys = store.childKeys();
    store.endGroup();
    keys.sort();
    return keys;
  };
  auto sorted = [](QStringList l) {
    l.sort();
    return l;
  };
  EXPECT_EQ(keysOf("Settings"), sorted(settings));
  EXPECT_EQ(keysOf("Steuerung"), sorted(steuerung));
  EXPECT_EQ(keysOf("Main"), sorted({"PrgPath", "PrgVers"}));
  EXPECT_EQ(keysOf("Updates"), sorted({"LANConnection", "#0001", "#0002", "#0003"}));
}

// "Zuletzt geöffnet" keeps its plans as numbered keys after the others; a shorter list leaves no
// key of an entry behind, an empty one none at all.
TEST(Settings, RecentPlansAreNumberedKeysAfterTheOthers) {
  // Recent plans are stored as RecentPlan1, RecentPlan2 and so on, numbered from 1 in list order,
  // and load back in the same order.
  TempDir dir;
  const QString file = dir.file("Lumvard.ini");
  AppSettings s = defaultSettings(kApp);
  s.RecentPlans = {"/home/anna/Pläne/oval.glp", "/tmp/b.glp", "/tmp/c.glp"};
  ASSERT_TRUE(SaveSettings(s, kApp, file));
  EXPECT_EQ(rawValue(file, "Settings/RecentPlan1"), "/home/anna/Pläne/oval.glp");
  EXPECT_EQ(rawValue(file, "Settings/RecentPlan3"), "/tmp/c.glp");
  AppSettings back = defaultSettings(kApp);
  LoadSettings(back, kApp, file);
  EXPECT_EQ(back.RecentPlans, s.RecentPlans);
  // Written after every other key of "Settings".
  const auto texts = storedSettingTexts(s, kApp);
  std::vector<QString> settingsKeys;
  for (const auto& [key, value] : texts)
    if (key.startsWith("Settings/")) settingsKeys.push_back(key);
  ASSERT_GE(settingsKeys.size(), 3u);
  // With three plans, the last three Settings keys must be RecentPlan1 to RecentPlan3.
  EXPECT_EQ(settingsKeys[settingsKeys.size() - 3], "Settings/RecentPlan1");
  EXPECT_EQ(settingsKeys.back(), "Settings/RecentPlan3");

  // Saving a shorter list must remove RecentPlan2 and RecentPlan3 rather than leaving stale
  // entries.
  s.RecentPlans = {"/tmp/b.glp"};
  ASSERT_TRUE(SaveSettings(s, kApp, file));
  QSettings store(file, QSettings::IniFormat);
  EXPECT_TRUE(store.contains("Settings/RecentPlan1"));
  EXPECT_FALSE(store.contains("Settings/RecentPlan2"));
  EXPECT_FALSE(store.contains("Settings/RecentPlan3"));
  s.RecentPlans.clear();
  ASSERT_TRUE(SaveSettings(s, kApp, file));
  // store was opened before this save, so sync re-reads the file to see the removed key.
  store.sync();
  EXPECT_FALSE(store.contains("Settings/RecentPlan1"));
  for (const auto& [key, value] : storedSettingTexts(s, kApp)) EXPECT_FALSE(key.contains("RecentPlan"));

  // Written by hand with a gap and an empty entry: they close up.
  {
    // The keys are written with a gap and an empty entry. Loading skips both and closes up, giving
    // "/a.glp", "/e.glp".
    QSettings hand(file, QSettings::IniFormat);
    hand.setValue("Settings/RecentPlan1", "/a.glp");
    hand.setValue("Settings/RecentPlan2", "");
    hand.setValue("Settings/RecentPlan5", "/e.glp");
  }
  LoadSettings(back, kApp, file);
  EXPECT_EQ(back.RecentPlans, QStringList({"/a.glp", "/e.glp"}));
}
