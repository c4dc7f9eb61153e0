// `ferolin --script` with the shell's commands: the menu bar and toolbar printed and triggered,
// the context menu's entries, the wheel, the close box and quitting, the settings.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <cerrno>
#include <optional>

#include "app/CommandLine.h"
#include "base/AtomicWrite.h"
#include "app/Shell.h"
#include "app/ShellScript.h"
#include "editor/ScriptRunner.h"
#include "support/LibraryBuilder.h"
#include "support/TempDir.h"

namespace {

struct ScriptRun {
  ScriptRun() { folder.write("lib/a.bbl", fixtures::straightsLibrary("A", 3, true)); }
  BatchResult run(const QString& script, QStringList extra = {}) {
    const QString file = folder.write("s.txt", script.toUtf8());
    return scriptBatchCommand(QStringList{file, "--library-dir", libraries} + extra);
  }
  QStringList lines(const BatchResult& r) const { return QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts); }
  TempDir folder;
  QString libraries = folder.file("lib");
};

}  // namespace

TEST(ShellScript, MenuBarAndToolbarWithAndWithoutAPlanWindow) {
  ScriptRun s;
  const BatchResult r = s.run("menubar\ntoolbar\ncloseplan\nmenubar\ntoolbar\n");
  ASSERT_EQ(r.exitCode, 0) << qPrintable(r.error);
  const QStringList l = s.lines(r);
  const int closed = int(l.indexOf("CLOSED"));
  ASSERT_GT(closed, 0);
  const QStringList before = l.mid(0, closed), after = l.mid(closed + 1);
  for (const char* line : {"&Datei an", "  &Speichern an {Ctrl+S}", "  E&xportieren an", "    &Jpeg Format an",
                           "  &Symbolleiste an [x]", "  &Symbole anordnen aus", "  Unbenannt - Bearbeiten an",
                           "  Inf&o  an", "Gleisplan Speichern\tGleisplan speichern\tan\tpressed 0",
                           "Werkzeugleiste\tWerkzeugleiste anzeigen/verbergen\tan\tpressed 1", "-"})
    EXPECT_TRUE(before.contains(line)) << line;
  for (const char* line : {"&Datei an", "  &Speichern aus {Ctrl+S}", "  E&xportieren aus", "  &Neu an {Ctrl+N}",
                           "  &Alles markieren aus {Ctrl+A}", "Gleisplan Speichern\tGleisplan speichern\taus\tpressed 0",
                           "3D\t3D-Ansicht anzeigen\taus\tpressed 0"})
    EXPECT_TRUE(after.contains(line)) << line;
  // The window menu lists no plan window any more; no separators anywhere.
  EXPECT_FALSE(after.contains("  Unbenannt - Bearbeiten an"));
  EXPECT_FALSE(before.join('\n').contains("---"));
}

TEST(ShellScript, MenuPathsRunEntriesOrSayWhyNot) {
  ScriptRun s;
  BatchResult r = s.run(
      "library A\nchoose 1\nclick 400 300\nmenu Bearbeiten>Alles markieren\nmenu Bearbeiten>Kopieren\n"
      "menu Bearbeiten>Einfügen\nstate\ncloseplan\nmenu Datei>Speichern\nmenu Bearbeiten>Rückgängig\n"
      "menu ?>Info\nmenu\n");
  ASSERT_EQ(r.exitCode, 0) << qPrintable(r.error);
  const QString out = QString::fromUtf8(r.out);
  EXPECT_TRUE(out.contains("Trackanzahl=2 ")) << qPrintable(out);
  EXPECT_TRUE(out.contains("DISABLED Datei>Speichern\n"));
  EXPECT_TRUE(out.contains("DISABLED Bearbeiten>Rückgängig\n"));
  EXPECT_TRUE(out.contains("DIALOG Über Ferolin\nVersion=")) << qPrintable(out);  // the about box
  // `menu` alone still prints the Edit menu.
  EXPECT_TRUE(out.contains("undo=Rückgängig"));

  for (const char* wrong : {"menu Datei>Nichts\n", "menu Datei\n", "menu Datei>Exportieren\n"}) {
    r = s.run(QString("state\n") + wrong);
    EXPECT_EQ(r.exitCode, 1) << wrong;
    EXPECT_TRUE(r.error.startsWith("Zeile 2: ")) << qPrintable(r.error);
  }
}

TEST(ShellScript, PopupRunsAnEntryOfTheContextMenuOpenedLast) {
  ScriptRun s;
  s.libraries = FEROLIN_STAGE_DIR "/Bibliotheken";  // a straight of 22,5 cm from (400, 300)
  BatchResult r = s.run("library Ferolin H0\nchoose 1\nclick 400 300\ncontextmenu 440 300\npopup Drehen>90 Grad\n"
                        "dump\ncontextmenu 445 300\npopup Eigenschaften\ncontextmenu 445 300\npopup Grundplatte bearbeiten\n");
  ASSERT_EQ(r.exitCode, 0) << qPrintable(r.error);
  const QString out = QString::fromUtf8(r.out);
  // The shell's entries show enabled in the script's context menu.
  EXPECT_TRUE(out.contains("\nE&igenschaften an\n")) << qPrintable(out);
  EXPECT_TRUE(out.contains("\n&Grundplatte bearbeiten an\n"));
  // Both reach their windows: the track's properties, then the baseboard dialog (left open at the end).
  EXPECT_TRUE(out.contains("DIALOG Eigenschaften\nGleisbibliothek=Ferolin H0\n")) << qPrintable(out);
  EXPECT_TRUE(out.contains("DIALOG Grundplatte hinzufügen/bearbeiten\nBASEBOARD form=keine"));
  EXPECT_TRUE(out.contains("\"Winkel\":90") || out.contains("\"Winkel\":270")) << qPrintable(out);
  // Choosing an entry closes the menu.
  r = s.run("library Ferolin H0\nchoose 1\nclick 400 300\ncontextmenu 440 300\npopup Kopieren\npopup Kopieren\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.error.startsWith("Zeile 6: ")) << qPrintable(r.error);
}

TEST(ShellScript, WheelButtonsAndPrinterOff) {
  ScriptRun s;
  const BatchResult r =
      s.run("wheel -2\nwheel 1\nwheel 5\nbutton Text\nbutton Wiederherstellen\nprinter off\nmenu Datei>Drucken...\n"
            "button Gleisplan Drucken\nsettings\n");
  ASSERT_EQ(r.exitCode, 0) << qPrintable(r.error);
  const QStringList l = s.lines(r);
  EXPECT_EQ(l.mid(0, 3), QStringList({"ZoomOffset=100", "ZoomOffset=50", "ZoomOffset=0"}));
  EXPECT_TRUE(l.contains("DISABLED Wiederherstellen"));
  EXPECT_TRUE(l.contains("Settings/DrawText=True"));
  // Printing reaches the tools (not built yet: their placeholder).
  EXPECT_EQ(l.filter("MESSAGE").size(), 2);
}

TEST(ShellScript, SetTakesEveryKeyAsStoredAndTheEditorsKeysAsBefore) {
  ScriptRun s;
  BatchResult r = s.run("set Mark 2\nset Arrows 0\nset ConToleranz 3\nset RasterAbstand 300\nset DrawRasterP True\n"
                        "set ColorLines 255\nset MainWidth 1,5\nrotate 0 4\nsettings\n");
  ASSERT_EQ(r.exitCode, 0) << qPrintable(r.error);
  const QStringList l = s.lines(r);
  for (const char* line : {"Settings/Mark=2", "Settings/Arrows=False", "Settings/ConToleranz=3",
                           "Settings/RasterAbstand=300", "Settings/DrawRasterP=True", "Settings/ColorLines=255",
                           "Settings/MainWidth=1,5", "Settings/Author=", "Main/PrgVers=1,17"})
    EXPECT_TRUE(l.contains(line)) << line;
  // In the order they are written: the "Steuerung" keys after the editor's, geometry after them.
  EXPECT_LT(l.indexOf("Settings/WLeiste=True"), l.indexOf("Steuerung/AnzCboxes=1"));
  EXPECT_LT(l.indexOf("Steuerung/UseAuto=True"), l.indexOf("Settings/MainWindowState=2"));
  EXPECT_EQ(l.last(), "Updates/#0003=Installed");

  for (const char* wrong : {"set Unbekannt 1\n", "set RasterAbstand abc\n", "set Mark 3\n", "set Mark\n"}) {
    r = s.run(wrong);
    EXPECT_EQ(r.exitCode, 1) << wrong;
    EXPECT_TRUE(r.error.startsWith("Zeile 1: ")) << qPrintable(r.error);
  }
}

TEST(ShellScript, SettingsComeFromTheFileAndOnlyQuitWritesThem) {
  ScriptRun s;
  const QString ini = s.folder.file("Lumvard.ini");
  // A missing file is an empty store; without quit nothing is written.
  BatchResult r = s.run("set Raster False\nsettings\n", {"--settings", ini});
  ASSERT_EQ(r.exitCode, 0) << qPrintable(r.error);
  EXPECT_TRUE(s.lines(r).contains("Settings/Raster=False"));
  EXPECT_FALSE(QFile::exists(ini));
  r = s.run("set Raster False\nquit\nset Raster True\n", {"--settings", ini});
  ASSERT_EQ(r.exitCode, 0) << qPrintable(r.error);
  EXPECT_EQ(s.lines(r), QStringList{"CLOSED"});  // nothing runs after it
  QSettings store(ini, QSettings::IniFormat);
  EXPECT_EQ(store.value("Settings/Raster").toString(), "False");
  // The next run starts from them.
  r = s.run("settings\n", {"--settings", ini});
  EXPECT_TRUE(s.lines(r).contains("Settings/Raster=False"));
  // Without a file: the working folder as the last path, and nothing written by quit.
  r = s.run("quit\n");
  EXPECT_EQ(r.exitCode, 0);
}

// Settings that cannot be written stop the script at the line that closed the program.
TEST(ShellScript, AStoreThatCannotBeWrittenFailsTheQuittingLine) {
  ScriptRun s;
  const QString ini = s.folder.file("Lumvard.ini");
  QDir().mkpath(ini + "/x");  // a folder where the store belongs
  for (const char* quitting : {"quit", "menu Datei>Beenden"}) {
    const BatchResult r = s.run(QStringLiteral("settings\n%1\nstate\n").arg(quitting), {"--settings", ini});
    EXPECT_EQ(r.exitCode, 1) << quitting;
    EXPECT_TRUE(r.error.startsWith("Zeile 2: Die Einstellungen konnten nicht gespeichert werden: "))
        << quitting << ": " << qPrintable(r.error);
    EXPECT_EQ(s.lines(r).last(), "CLOSED") << quitting;
  }
  EXPECT_TRUE(QFileInfo(ini + "/x").isDir());
}

TEST(ShellScript, QuitStaysWhenTheSaveWroteNothing) {
  ScriptRun s;
  const BatchResult r =
      s.run("library A\nchoose 1\nclick 400 300\nanswer yes\nanswerfile cancel\nquit\nstate\nanswer no\nquit\n");
  ASSERT_EQ(r.exitCode, 0) << qPrintable(r.error);
  const QStringList l = s.lines(r);
  EXPECT_TRUE(l.contains("NOT CLOSED"));
  EXPECT_EQ(l.filter(QRegularExpression("^Trackanzahl=1 ")).size(), 1);  // state ran, the plan kept
  EXPECT_EQ(l.last(), "CLOSED");
}

// "answer cancel" is Abbrechen at "Speichern?": the plan window and the main window stay open.
TEST(ShellScript, AbbrechenKeepsThePlanWindowAndTheProgramOpen) {
  ScriptRun s;
  const BatchResult r = s.run(
      "library A\nchoose 1\nclick 400 300\nanswer cancel\ncloseplan\nquit\nmenu Datei>Neu\nstate\n"
      "answer no\nquit\n");
  ASSERT_EQ(r.exitCode, 0) << qPrintable(r.error);
  const QStringList l = s.lines(r);
  const QString question =
      "QUESTION Speichern?: Wollen sie ihren Gleisplan speichern bevor sie ihn schließen? -> cancel";
  EXPECT_EQ(l.count(question), 3) << qPrintable(l.join('\n'));
  EXPECT_EQ(l.count("NOT CLOSED"), 2);
  EXPECT_EQ(l.filter(QRegularExpression("^Trackanzahl=1 .*ChangeSinceLastSave=1")).size(), 1);
  EXPECT_EQ(l.last(), "CLOSED");
}

// A save that wrote nothing stops the script at its line with exit code 1, whichever command
// saved; a cancelled choice is no failure.
TEST(ShellScript, AFailedSaveStopsTheScriptAtItsLine) {
  ScriptRun s;
  const QString plan = s.folder.file("plan.glp");
  const QString picture = s.folder.file("bild.bmp");
  const struct {
    const char* name;
    QString lines;  // after a track was placed
    int failingLine;
    int failingWrite;  // the write that fails
  } cases[] = {
      {"save", "save " + plan + "\n", 4, 1},
      {"menu", "answerfile " + plan + "\nmenu Datei>Speichern unter...\n", 5, 1},
      {"close check", "answerfile " + plan + "\nanswer yes\nquit\n", 6, 1},
      {"fileproperties", "save " + plan + "\nfileproperties\nfileproperties name neu\nfileproperties ok\n", 7, 2},
      {"view3d", "view3d\nanswerfile " + picture + "\nview3d save\nview3d close\n", 6, 1},
  };
  for (const auto& c : cases) {
    const QString script = "library A\nchoose 1\nclick 400 300\n" + c.lines + "state\n";
    std::optional<ScopedWriteFault> fault;
    fault.emplace(WriteStep::Rename, c.failingWrite, EROFS);
    const BatchResult failed = s.run(script);
    fault.reset();
    EXPECT_EQ(failed.exitCode, 1) << c.name;
    EXPECT_TRUE(failed.error.startsWith(QStringLiteral("Zeile %1: ").arg(c.failingLine))) << c.name << " "
                                                                                          << qPrintable(failed.error);
    EXPECT_TRUE(failed.error.contains("Der Ordner ist schreibgeschützt.") || QString(c.name) == "view3d")
        << qPrintable(failed.error);
    EXPECT_FALSE(QString::fromUtf8(failed.out).contains("Trackanzahl=")) << c.name;  // no line ran after it
    // Without the fault the same lines go through.
    const BatchResult saved = s.run(script);
    EXPECT_EQ(saved.exitCode, 0) << c.name << " " << qPrintable(saved.error);
  }
  // A cancelled choice stops nothing.
  const BatchResult cancelled =
      s.run("library A\nchoose 1\nclick 400 300\nanswerfile cancel\nmenu Datei>Speichern unter...\nview3d\n"
            "view3d save\nview3d close\nstate\n");
  EXPECT_EQ(cancelled.exitCode, 0) << qPrintable(cancelled.error);
}

// "Zuletzt geöffnet" in the menu bar lists the plans saved or opened; an entry opens by its
// number, one that is gone is named and leaves the list; the list is kept in the settings.
TEST(ShellScript, RecentPlansInTheMenuBar) {
  ScriptRun s;
  const QString ini = s.folder.file("Lumvard.ini");
  const QString a = s.folder.file("a.glp"), b = s.folder.file("b.glp");
  BatchResult r = s.run("library A\nchoose 1\nclick 400 300\nanswerfile " + a +
                            "\nmenu Datei>Speichern unter...\nanswerfile " + b +
                            "\nmenu Datei>Speichern unter...\nmenubar\nmenu Datei>Zuletzt geöffnet>2\nstate\nquit\n",
                        {"--settings", ini});
  ASSERT_EQ(r.exitCode, 0) << qPrintable(r.error);
  QStringList l = s.lines(r);
  const int at = int(l.indexOf("  &Zuletzt geöffnet an"));
  ASSERT_GE(at, 0) << qPrintable(l.join('\n'));
  EXPECT_EQ(l.mid(at + 1, 2), QStringList({"    &1 " + b + " an", "    &2 " + a + " an"}));
  EXPECT_EQ(l.filter(QRegularExpression("^Trackanzahl=1 ")).size(), 1);
  // The next run finds them, the one opened last first; a file that is gone leaves the list.
  QFile::remove(b);
  r = s.run("menu Datei>Zuletzt geöffnet>2\nmenubar\n", {"--settings", ini});
  ASSERT_EQ(r.exitCode, 0) << qPrintable(r.error);
  l = s.lines(r);
  EXPECT_EQ(l.value(0), "MESSAGE Ferolin: " + shell_texts::kRecentPlanGone.arg(b));
  EXPECT_TRUE(l.contains("    &1 " + a + " an"));
  EXPECT_FALSE(l.join('\n').contains(b + " an"));
  // An entry the list does not have is no entry.
  r = s.run("menu Datei>Zuletzt geöffnet>5\n", {"--settings", ini});
  EXPECT_EQ(r.exitCode, 1);
}

// Ansicht › "Löschen" in a script: the question, Nein keeps the tracks and their history, Ja takes
// the tracks as a step of the history ("Ansicht löschen", undone: the tracks are back) and leaves
// the plan changed, so closing it offers to save.
TEST(ShellScript, RemovingAllTracksAsksFirst) {
  ScriptRun s;
  const BatchResult r = s.run(
      "library A\nchoose 1\nclick 400 300\nsave " + s.folder.file("p.glp") +
      "\nanswer no\nmenu Ansicht>Löschen\nstate\nmenubar\nanswer yes\nmenu Ansicht>Löschen\nstate\nmenubar\n"
      "undo\nstate\n");
  ASSERT_EQ(r.exitCode, 0) << qPrintable(r.error);
  const QStringList l = s.lines(r);
  EXPECT_EQ(l.filter("QUESTION Ferolin: Sollen alle Gleise gelöscht werden?").size(), 2);
  const QStringList states = l.filter(QRegularExpression("^Trackanzahl="));
  ASSERT_EQ(states.size(), 3);
  EXPECT_TRUE(states[0].startsWith("Trackanzahl=1 ") && states[0].contains("ChangeSinceLastSave=0"));
  EXPECT_TRUE(states[1].startsWith("Trackanzahl=0 ") && states[1].contains("ChangeSinceLastSave=1"));
  EXPECT_TRUE(states[2].startsWith("Trackanzahl=1 ")) << qPrintable(states[2]);
  // The Edit menu's first entry shows what it would undo, or nothing.
  const QStringList undo = l.filter(QRegularExpression("^  &?Rückgängig"));
  ASSERT_EQ(undo.size(), 2);
  EXPECT_TRUE(undo[0].endsWith(" an {Ctrl+Z}")) << qPrintable(undo[0]);
  EXPECT_TRUE(undo[1].endsWith("Rückgängig: Ansicht löschen an {Ctrl+Z}")) << qPrintable(undo[1]);
}

// The options' author is the open plan's author too; without a plan window there is none to follow.
TEST(ShellScript, OptionsReachTheOpenPlan) {
  ScriptRun s;
  const BatchResult r = s.run("menu Extras>Optionen\nopt type Author Anna Blum\nopt ok\nfileproperties\n"
                              "fileproperties cancel\ncloseplan\nmenu Extras>Optionen\nopt ok\n");
  ASSERT_EQ(r.exitCode, 0) << qPrintable(r.error);
  EXPECT_TRUE(s.lines(r).contains("Autor: Anna Blum")) << qPrintable(QString::fromUtf8(r.out));
}

TEST(ShellScript, AWrongCommandLineExitsWithTwo) {
  ScriptRun s;
  const QString file = s.folder.write("s.txt", "state\n");
  EXPECT_EQ(scriptBatchCommand({}).exitCode, 2);
  EXPECT_EQ(scriptBatchCommand({file, "other"}).exitCode, 2);
  EXPECT_EQ(scriptBatchCommand({file, "--settings"}).exitCode, 2);
  EXPECT_EQ(scriptBatchCommand({file, "--bogus", "x"}).exitCode, 2);
  EXPECT_EQ(scriptBatchCommand({s.folder.file("missing.txt")}).exitCode, 1);
}

namespace {
// The commands of the shell's table in docs/script-language.md ("| Command | Effect, output |").
QStringList documentedShellCommands() {
  QFile f(QStringLiteral(FEROLIN_SOURCE_DIR "/docs/script-language.md"));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  QStringList names;
  const QRegularExpression code(QStringLiteral("`([a-z]+)[^`]*`"));
  bool inTable = false;
  for (QString line : QString::fromUtf8(f.readAll()).split('\n')) {
    if (line.startsWith("| Command | Effect, output |")) inTable = true;
    if (line.trimmed().isEmpty()) inTable = false;
    if (!inTable || !line.startsWith("| `")) continue;
    const QString cell = line.replace("\\|", "/").section('|', 1, 1);
    for (auto it = code.globalMatch(cell); it.hasNext();) names << it.next().captured(1);
  }
  return names;
}
}  // namespace

TEST(ShellScript, TheDocumentedShellCommandsAreTheTable) {
  QStringList table;
  for (const ScriptCommand& c : shellScriptCommands(editorScriptCommands())) table << c.name;
  QStringList documented = documentedShellCommands();
  table.sort();
  documented.removeDuplicates();
  documented.sort();
  EXPECT_EQ(documented, table);
  // Joined with the others, no name comes twice.
  ScriptCommandTable joined;
  EXPECT_EQ(joinScriptTables({withoutReplacedCommands(editorScriptCommands()), shellScriptCommands(editorScriptCommands())},
                             joined),
            QString());
}
