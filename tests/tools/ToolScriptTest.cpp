// The baseboard dialog and the file properties driven by `ferolin --script`'s own tables: the
// dialogs take the following lines until they close.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "app/PlanTools.h"
#include "libraries/LibrarySet.h"
#include "plan/Plan.h"
#include "support/LibraryBuilder.h"
#include "support/RecordingDialogs.h"
#include "support/TempDir.h"

namespace {

// Joins the editor's and the plan tools' script tables into one and runs the text against it, so
// dialog commands and ordinary commands such as `menu`, `undo` or `state` share one script; a
// clash reported by joinScriptTables fails the expectation, but the run still goes ahead with the
// joined table.
BatchResult runScript(const QString& text, const QString& libraryDir = QString()) {
  ScriptCommandTable joined;
  EXPECT_EQ(joinScriptTables({editorScriptCommands(), planToolScriptCommands()}, joined), QString());
  return runScriptText(text, libraryDir, joined);
}


// One parameterised run: `name` becomes the test's name, `script` is fed line by line, and `out`
// and `error` must match the program's output and error text exactly.
struct ScriptCase {
  const char* name;
  const char* script;
  const char* out;
  const char* error;  // empty: exit 0
};

// A changed board is an undo step: undo brings the old board back, redo the new one.
TEST(BaseboardScriptUndo, AChangedBoardIsTakenBackAndRepeated) {
  // The first dialog sets a 120 x 80 rectangle and confirms it; `menu` prints the undo entry
  // checked below; after `undo` and after `redo` the dialog is opened only to print the board and
  // is then cancelled.
  const BatchResult r = runScript(QStringLiteral(
      "baseboard\nbaseboard form Viereck\nbaseboard field a 120\nbaseboard field b 80\nbaseboard ok\nmenu\n"
      "undo\nbaseboard\nbaseboard cancel\nredo\nbaseboard\nbaseboard cancel\n"));
  ASSERT_EQ(r.exitCode, 0) << r.error.toStdString();
  const QString out = QString::fromUtf8(r.out);
  EXPECT_TRUE(out.contains(QStringLiteral("undo=Rückgängig: Grundplatte ändern"))) << qPrintable(out);
  // Keeps fields 1 to 3 of each state line, e.g. "BASEBOARD form=Viereck a=120 b=80 c=0 ..." gives
  // "form=Viereck a=120 b=80".
  const QStringList lines = out.split(QLatin1Char('\n'));
  QStringList boards;
  for (const QString& l : lines)
    if (l.startsWith(QStringLiteral("BASEBOARD form="))) boards << l.section(QLatin1Char(' '), 1, 3);
  // Three openings print three states: [0] the empty board before the edit, [1] the board after
  // undo and [2] the board after redo; field lines and `ok` add no state line of their own.
  ASSERT_EQ(boards.size(), 3) << qPrintable(out);
  EXPECT_EQ(boards[1], QStringLiteral("form=keine a=0 b=0"));
  EXPECT_EQ(boards[2], QStringLiteral("form=Viereck a=120 b=80"));
}

// Fixture for the table of dialog cases below, one test per ScriptCase.
class BaseboardScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(BaseboardScript, RunsTheDialog) {
  const ScriptCase& c = GetParam();
  // Each case runs with no library folder.
  const BatchResult r = runScript(QString::fromUtf8(c.script));
  EXPECT_EQ(QString::fromUtf8(r.out), QString::fromUtf8(c.out));
  EXPECT_EQ(r.error, QString::fromUtf8(c.error));
  // `*c.error` looks only at the first character, so any non-empty expected error means exit code
  // 1.
  EXPECT_EQ(r.exitCode, *c.error ? 1 : 0);
}

// Test names come from ScriptCase::name, so each must be unique and usable as an identifier. The
// expected outputs show that a value typed as "8x0" reads back as 80 and that 120.5 prints as
// "120,5"; a refused `ok` or `apply` prints the message and the state again, and a line that fails
// ends the script with "Zeile n:" and the line's number.
INSTANTIATE_TEST_SUITE_P(
    Cases, BaseboardScript,
    ::testing::Values(
        // Applied values stay after "Abbrechen" and show when the dialog opens again.
        ScriptCase{"ApplyThenCancel",
                   "baseboard\nbaseboard form Viereck\nbaseboard field a 120.5\nbaseboard field b 8x0\n"
                   "baseboard apply\nbaseboard cancel\nbaseboard\nbaseboard\nbaseboard ok\n",
                   "DIALOG Grundplatte hinzufügen/bearbeiten\n"
                   "BASEBOARD form=keine a=0 b=0 c=0 d=0 e=0 f=0 enabled=-\n"
                   "BASEBOARD form=Viereck a=120,5 b=80 c=0 d=0 e=0 f=0 enabled=ab\n"
                   "BASEBOARD closed\n"
                   "DIALOG Grundplatte hinzufügen/bearbeiten\n"
                   "BASEBOARD form=Viereck a=120,5 b=80 c=0 d=0 e=0 f=0 enabled=ab\n"
                   "BASEBOARD form=Viereck a=120,5 b=80 c=0 d=0 e=0 f=0 enabled=ab\n"
                   "BASEBOARD closed\n",
                   ""},
        // A refused board keeps the dialog open with the message, focus on the box named.
        ScriptCase{"RefusedOkStaysOpen",
                   "baseboard\nbaseboard form L-Form\nbaseboard field a 100\nbaseboard field b 100\n"
                   "baseboard field c 200\nbaseboard ok\nbaseboard field c 50\nbaseboard ok\n",
                   "DIALOG Grundplatte hinzufügen/bearbeiten\n"
                   "BASEBOARD form=keine a=0 b=0 c=0 d=0 e=0 f=0 enabled=-\n"
                   "MESSAGE Ferolin: Der Wert 'c' darf nicht größer sein als 'a'!\n"
                   "BASEBOARD form=L-Form a=100 b=100 c=200 d=0 e=0 f=0 enabled=abcd\n"
                   "BASEBOARD closed\n",
                   ""},
        ScriptCase{"UFormOpeningDeeperThanBothLegs",
                   "baseboard\nbaseboard form U-Form\nbaseboard field a 200\nbaseboard field b 300\n"
                   "baseboard field c 50\nbaseboard field d 210\nbaseboard field e 100\nbaseboard field f 80\n"
                   "baseboard apply\n",
                   "DIALOG Grundplatte hinzufügen/bearbeiten\n"
                   "BASEBOARD form=keine a=0 b=0 c=0 d=0 e=0 f=0 enabled=-\n"
                   "MESSAGE Ferolin: Der Wert von 'd' darf nicht größer sein als 'f' und 'a'!\n"
                   "BASEBOARD form=U-Form a=200 b=300 c=50 d=210 e=100 f=80 enabled=abcdef\n",
                   ""},
        ScriptCase{"DisabledFieldFailsTheLine", "baseboard\nbaseboard form Kreis\nbaseboard field b 5\n",
                   "DIALOG Grundplatte hinzufügen/bearbeiten\n"
                   "BASEBOARD form=keine a=0 b=0 c=0 d=0 e=0 f=0 enabled=-\n",
                   "Zeile 3: Das Feld 'b' ist gesperrt"},
        ScriptCase{"UnknownForm", "baseboard\nbaseboard form Dreieck\n",
                   "DIALOG Grundplatte hinzufügen/bearbeiten\n"
                   "BASEBOARD form=keine a=0 b=0 c=0 d=0 e=0 f=0 enabled=-\n",
                   "Zeile 2: Form Dreieck unbekannt (keine, Viereck, Kreis, L-Form, U-Form)"},
        ScriptCase{"WindowCommandWithoutTheWindow", "baseboard ok\n", "",
                   "Zeile 1: Das Fenster \"Grundplatte hinzufügen/bearbeiten\" ist nicht offen: erst baseboard"},
        // Other commands do not reach past the open dialog.
        ScriptCase{"OtherCommandWhileOpen", "baseboard\nselectall\n",
                   "DIALOG Grundplatte hinzufügen/bearbeiten\n"
                   "BASEBOARD form=keine a=0 b=0 c=0 d=0 e=0 f=0 enabled=-\n",
                   "Zeile 2: Das Fenster \"Grundplatte hinzufügen/bearbeiten\" ist offen: selectall geht hier nicht"}),
    [](const ::testing::TestParamInfo<ScriptCase>& i) { return std::string(i.param.name); });

// The temporary folder holds a library folder with one library and becomes the working directory,
// so the file that `ok` saves lands there; the old directory is restored after the run.
TEST(FilePropertiesScript, ShowsTheFieldsRefusesABadNameAndSaves) {
  TempDir dir;
  dir.write(QStringLiteral("bib/a.bbl"), fixtures::library("Alpha", {fixtures::straight(10)}));
  const QString old = QDir::currentPath();
  QDir::setCurrent(dir.path());
  // Script: open, try the name "a/b" and confirm (refused), set name and author, open again to
  // print them, confirm to save, then print the plan's state.
  const BatchResult r = runScript(QStringLiteral("fileproperties\n"
                                                 "fileproperties name a/b\n"
                                                 "fileproperties ok\n"
                                                 "fileproperties name Meine Anlage\n"
                                                 "fileproperties author Eva Muster\n"
                                                 "fileproperties\n"
                                                 "fileproperties ok\n"
                                                 "state\n"),
                                  dir.file(QStringLiteral("bib")));
  QDir::setCurrent(old);
  EXPECT_EQ(r.error, QString());
  const QStringList lines = QString::fromUtf8(r.out).split(QLatin1Char('\n'));
  // Splitting on '\n' leaves an empty entry after the last newline; 16 entries guarantee that
  // lines[14] can be read.
  ASSERT_GE(lines.size(), 16);
  EXPECT_EQ(lines.mid(0, 7), (QStringList{"DIALOG Datei Eigenschaften", "Name: Unbenannt", "Autor: ", "Erstellt am: ",
                                          "Dateigröße: 0 Kilobytes", "Geschätzte Fläche: Unbekannt", "Gleise: 0"}));
  EXPECT_EQ(lines[7], QStringLiteral("MESSAGE Ferolin: Der Name darf nicht leer sein und keinen '/' enthalten."));
  EXPECT_EQ(lines.mid(8, 2), (QStringList{"Name: Meine Anlage", "Autor: Eva Muster"}));
  // The saved file is named after the Name field plus ".glp", in the working directory set above.
  EXPECT_TRUE(QFileInfo::exists(dir.file(QStringLiteral("Meine Anlage.glp"))));
  // Every save through the dialog leaves the plan marked changed.
  EXPECT_TRUE(lines[14].contains(QStringLiteral("ChangeSinceLastSave=1"))) << lines[14].toStdString();
}

// The shell's table of tools hands both commands to their dialogs (a script's window here).
TEST(ProvidedTools, BaseboardAndFilePropertiesOpenTheirDialogs) {
  // Records each caption it is asked to show and returns what `closed()` reports at once, without
  // running any script line.
  struct Windows : ScriptModal {
    QStringList captions;
    bool runModal(const QString& caption, const ScriptLineRunner&, const std::function<bool()>& closed) override {
      captions << caption;
      return closed();
    }
  } windows;
  RecordingDialogs dialogs;
  LibrarySet libs{dialogs};
  Plan plan{libs, dialogs};
  // Only plan, dialogs and script are set; the tools must open their windows through
  // `context.script`.
  PlanToolContext context;
  context.plan = &plan;
  context.dialogs = &dialogs;
  context.script = &windows;
  // The two tools are called in this order, so the captions must come back in the same order.
  const PlanTools tools = providedPlanTools();
  tools.baseboard(context);
  tools.fileProperties(context);
  EXPECT_EQ(windows.captions, (QStringList{"Grundplatte hinzufügen/bearbeiten", "Datei Eigenschaften"}));
  EXPECT_TRUE(dialogs.entries.empty());  // not the placeholder's message
}

}  // namespace
