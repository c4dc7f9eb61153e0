// Kestrin's window through `kestrin --script`: a table of scripts over a few small libraries, each
// with the lines it must print and what its last `dump` must show.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <cerrno>
#include <map>
#include <set>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "ScriptDump.h"
#include "base/AtomicWrite.h"
#include "creator/KestrinScript.h"
#include "creator/LibraryBatch.h"
#include "libraries/Spuren.h"
#include "support/LibraryBuilder.h"
#include "support/TempDir.h"

namespace {

// The libraries the scripts open, in the folder the script runs in.
void writeFixtures(const TempDir& dir) {
  using namespace fixtures;
  // The third definition gets an order number so the selection case can check that the frame shows
  // it padded.
  TrackDef third = curve(40, 30);
  third.BestNr = QStringLiteral("K3");
  dir.write(QStringLiteral("drei.bbl"), library(QStringLiteral("Meine Gleise"), {straight(10), straight(20), third}));
  dir.write(QStringLiteral("leer.bbl"), library(QStringLiteral("Leer"), {}));
  dir.write(QStringLiteral("Gleis1.bbl"), library(QStringLiteral("Gleis1"), {straight(5)}));
  dir.write(QStringLiteral("einwort.bbl"), library(QStringLiteral("Einwort"), {straight(5)}));
  // drei.bbl has three tracks, leer.bbl none, and Gleis1.bbl is named like a track node for the
  // role test. The damaged library starts as a valid three-track file.
  QByteArray damaged = library(QStringLiteral("Kaputt"), {straight(10), straight(20), straight(30)});
  // Cutting the last 20 bytes loses the third record, which is why the damaged-library case
  // expects two tracks and a message starting from Gleis 3.
  dir.write(QStringLiteral("kaputt.bbl"), damaged.left(damaged.size() - 20));
  // Plain text with no library signature; opening it must leave the previously open library
  // untouched.
  dir.write(QStringLiteral("falsch.bbl"), QByteArray("Keine Gleisbibliothek hier, nur Text.............................."));
  TrackDef special = straight(10);
  special.Typ = TypSpezial;
  TrackDef noConstructor = straight(10);
  // The special track cannot be edited. Kind 12 lies outside the 0 to 11 that the edit test maps
  // to dialog titles, so editing it opens no dialog.
  noConstructor.Typ = 12;
  dir.write(QStringLiteral("spezial.bbl"), library(QStringLiteral("Spezial"), {special, noConstructor}));
  // The padded name and version-needed strings show that the root node and frame trim them. The
  // version 1.5 must appear as "1,5".
  dir.write(QStringLiteral("version.bbl"),
            writeLibraryBytes(LibraryHeader{QStringLiteral("  Zwei Worte"), 1.5f, QStringLiteral(" 1.1 "), 1, 0, false},
                              {straight(10)}));
}

// The result of one script run: its exit code, output and error, the output split into non-empty
// lines, and the object from the last dump.
struct ScriptOutcome {
  BatchResult result;
  QStringList lines;
  QJsonObject lastDump;
};

// The current directory is switched so that relative names in a script, such as drei.bbl, resolve
// inside the temp folder. It is put back before the output is parsed, so later tests are
// unaffected.
ScriptOutcome runIn(const TempDir& dir, const QString& script) {
  const QString before = QDir::currentPath();
  QDir::setCurrent(dir.path());
  ScriptOutcome o;
  o.result = runKestrinScript(script);
  QDir::setCurrent(before);
  o.lines = QString::fromUtf8(o.result.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  o.lastDump = lastDump(o.result.out);
  return o;
}

// One row of the table. An empty error means the run must report no error, and files are checked
// by reading each named library back.
struct ScriptCase {
  const char* name;
  const char* script;
  QStringList printed;                              // lines printed, in this order (others between)
  std::vector<std::pair<QString, QString>> dump;    // path in the last dump -> expected JSON value
  int exitCode = 0;
  QString error = {};                               // start of the error text
  // Library files afterwards: name -> "BName:AllTracks" (name trimmed).
  std::vector<std::pair<QString, QString>> files = {};
};

const QString kNoQuestion = QStringLiteral("!QUESTION");

// Rows use aggregate order: name, script, printed, dump, exitCode, error, files. Later fields may
// be omitted to take their defaults. Tests are named by position (case0, case1, ...), so inserting
// a row renumbers every row after it.
std::vector<ScriptCase> cases() {
  return {
      {"no library at start",
       "dump",
       {},
       {{"tree", R"(["Keine Gleisbibliothek geladen"])"}, {"enabled/Speichern", "false"},
        {"enabled/Speichern unter...", "false"}, {"enabled/Gleis hinzufügen", "false"},
        {"enabled/Gleisbibliothek", "false"}, {"status", R"("Bereit")"}, {"frame/Gleis", "null"},
        {"checked/Symbolleiste", "true"}, {"dialog", "null"}}},
      {"disabled entries and buttons before any library do nothing",
       "save x.bbl\nsaveas x.bbl\nbutton Gleis hinzufügen\ntype Name X\ndump",
       {"DISABLED Speichern", "DISABLED Speichern unter...", "DISABLED Gleis hinzufügen", "DISABLED Name"},
       {{"tree", R"(["Keine Gleisbibliothek geladen"])"}, {"file", R"("")"}}},
      {"new with no answer changes nothing",
       "new\ndump",
       {"INPUT Bibliotheksname?: Wie soll die Gleisbibliothek heißen? -> cancel"},
       {{"tree", R"(["Keine Gleisbibliothek geladen"])"}, {"enabled/Speichern", "false"}}},
      {"new library: one unconfirmed entry, Save as disabled for the run",
       "new Neue Gleise\ndump",
       {"INPUT Bibliotheksname?: Wie soll die Gleisbibliothek heißen? -> Neue Gleise"},
       {{"tree", R"(["Neue Gleise","Gleise","Bmp-Objekte"])"}, {"AllTracks", "0"}, {"BVersion", "1"},
        {"PrgVersNeed", R"("0.9  ")"}, {"AutomaticStart", "true"}, {"HasTracks", "false"},
        {"table/0/Typ", "0"}, {"records", "[]"}, {"enabled/Speichern", "true"},
        {"enabled/Speichern unter...", "false"}, {"enabled/Gleis hinzufügen", "true"},
        {"frame/Gleisbibliothek/Version:", R"("1")"}, {"file", R"("")"}, {"Path", R"("")"}}},
      {"save as stays disabled after an open that followed new",
       "new A\nopen drei.bbl\nsaveas x.bbl\ndump",
       {"DISABLED Speichern unter..."},
       {{"enabled/Speichern unter...", "false"}, {"file", R"("drei.bbl")"}}},
      {"the first track of a new library",
       "new Neu\nbutton Gleis hinzufügen\nitem Gerade\nbutton OK\ntype Länge 100\nbutton OK\ndump",
       {"DIALOG Gleisarten", "DIALOG Gerade konstruieren"},
       {{"tree", R"(["Neu","Gleise","Gleis1","Bmp-Objekte"])"}, {"AllTracks", "1"}, {"HasTracks", "true"},
        {"records/0/Typ", "1"}, {"records/0/Laenge", "10"}, {"changed", "true"}, {"dialog", "null"}}},
      {"cancelling the first track keeps the unconfirmed entry",
       "new Neu\nbutton Gleis hinzufügen\ndoubleitem Kurve\nbutton Abbrechen\ndump",
       {"DIALOG Gleisarten", "DIALOG Kurve konstruieren"},
       {{"tree", R"(["Neu","Gleise","Bmp-Objekte"])"}, {"AllTracks", "0"}, {"table/0/Typ", "0"},
        {"changed", "false"}}},
      {"the chooser's OK is disabled until an item is clicked",
       "new Neu\nbutton Gleis hinzufügen\nbutton OK\ndump\nbutton Abbrechen",
       {"DIALOG Gleisarten", "DISABLED OK"},
       {{"dialog/title", R"("Gleisarten")"}, {"dialog/selected", "null"}, {"dialog/OK", "false"},
        {"dialog/items/5", R"("Y - Weiche")"}}},
      {"a chooser opened again starts fresh",
       "new Neu\nbutton Gleis hinzufügen\nitem Weiche\nbutton Abbrechen\nbutton Gleis hinzufügen\ndump\nbutton Abbrechen",
       {},
       {{"dialog/selected", "null"}, {"dialog/OK", "false"}}},
      {"the timer does not refresh while a constructor is open",
       "open drei.bbl\nbutton Gleis hinzufügen\nitem Gerade\nbutton OK\ndump\nbutton Abbrechen",
       {"DIALOG Gerade konstruieren"},
       {{"table/3/Gueltig", "false"}, {"AllTracks", "3"}, {"dialog/title", R"("Gerade konstruieren")"},
        {"tree/5", R"("Bmp-Objekte")"}}},
      {"selecting the third track node shows definition 2",
       "open drei.bbl\nselect Gleis3\ndump",
       {},
       {{"CurrentIndex", "2"}, {"selected", R"("Gleis3")"}, {"frame/Gleis/Gleisart:", R"("Kurve")"},
        {"frame/Gleis/Hersteller:", R"("Meine ")"}, {"frame/Gleis/Spur:", R"("H0")"},
        {"frame/Gleis/Bestellnummer:", R"("K3        ")"}, {"preview/Track", "2"}, {"preview/label", "false"},
        {"enabled/Gleis löschen", "true"}, {"enabled/Gleis bearbeiten", "true"},
        {"frame/Gleisbibliothek/Name:", R"("Meine Gleise")"}, {"frame/Gleisbibliothek/Gleisanzahl:", R"("3")"}}},
      {"selecting Gleise clears the panel; delete then does nothing",
       "open drei.bbl\nselect Gleis2\nselect Gleise\nbutton Gleis löschen\ndump",
       {"DISABLED Gleis löschen"},
       {{"CurrentIndex", "30000"}, {"frame/Gleis", "null"}, {"preview/Track", "-1"}, {"preview/label", "true"},
        {"status", R"("Bereit")"}, {"AllTracks", "3"}}},
      {"root node and frame show the name and version needed trimmed, the version with a comma",
       "open version.bbl\nselect Gleis1\ndump",
       {},
       {{"tree/0", R"("Zwei Worte")"}, {"frame/Gleisbibliothek/Name:", R"("Zwei Worte")"},
        {"frame/Gleisbibliothek/Version:", R"("1,5")"}, {"frame/Gleisbibliothek/ProgVersNeed:", R"("1.1")"},
        {"frame/Gleis/Hersteller:", R"("Zwei ")"}}},
      {"a one-word library has no manufacturer",
       "open einwort.bbl\nselect Gleis1\ndump",
       {},
       {{"frame/Gleis/Hersteller:", R"("")"}}},
      {"nodes are known by role: a library named Gleis1 selects its root",
       "open Gleis1.bbl\nselect Gleis1\ndump",
       {},
       {{"selected", R"("Gleis1")"}, {"CurrentIndex", "30000"}, {"frame/Gleis", "null"}}},
      {"tree keys move the selection",
       "open drei.bbl\ntreekey Home\ntreekey Down\ntreekey Down\ndump",
       {},
       {{"selected", R"("Gleis1")"}, {"CurrentIndex", "0"}}},
      {"tree key End",
       "open drei.bbl\ntreekey End\ntreekey Up\ndump",
       {},
       {{"selected", R"("Gleis3")"}, {"CurrentIndex", "2"}}},
      {"deleting asks first; Nein keeps the track",
       "open drei.bbl\nselect Gleis2\nbutton Gleis löschen\ndump",
       {"QUESTION Kestrin: Soll das Gleis 'Gleis2' gelöscht werden? -> no"},
       {{"AllTracks", "3"}, {"changed", "false"}, {"CurrentIndex", "1"}},
       0, {}, {{"drei.bbl", "Meine Gleise:3"}}},
      {"deleting the middle track writes the work file, not the library's file, and reads it back",
       "open drei.bbl\nselect Gleis2\nanswer yes\nbutton Gleis löschen\ndump",
       {"QUESTION Kestrin: Soll das Gleis 'Gleis2' gelöscht werden? -> yes"},
       {{"tree", R"(["Meine Gleise","Gleise","Gleis1","Gleis2","Bmp-Objekte"])"}, {"AllTracks", "2"},
        {"records/1/Typ", "0"}, {"records/1/HatBogen", "true"}, {"records/1/BestNr", R"("K3        ")"},
        {"changed", "true"}, {"file", R"("drei.bbl")"}, {"Path", "~/"}},
       0, {}, {{"drei.bbl", "Meine Gleise:3"}}},
      {"deletions after a save reach the library's file only with the next save",
       "open drei.bbl\nanswer yes\nselect Gleis1\nbutton Gleis löschen\nsave\nselect Gleis1\nbutton Gleis löschen\n"
       "dump\nsave\nselect Gleis1\nbutton Gleis löschen",
       {},
       {{"AllTracks", "1"}, {"changed", "true"}, {"file", R"("drei.bbl")"}, {"Path", "~/"}},
       0, {}, {{"drei.bbl", "Meine Gleise:1"}}},
      {"closing: Abbrechen on the question keeps the window and prints NOT CLOSED",
       "open drei.bbl\nselect Gleis1\nanswer yes\nbutton Gleis löschen\nanswer cancel\nclose\nnew\nopen\ndump",
       {"QUESTION Kestrin: Änderungen speichern? -> cancel", "NOT CLOSED",
        "QUESTION Kestrin: Änderungen speichern? -> cancel", "QUESTION Kestrin: Änderungen speichern? -> cancel"},
       {{"AllTracks", "2"}, {"changed", "true"}, {"BName", R"("Meine Gleise        ")"}},
       0, {}, {{"drei.bbl", "Meine Gleise:3"}}},
      {"new refuses an overlong name and asks again",
       "new Einundzwanzig Zeichen\ndump",
       {"INPUT Bibliotheksname?: Wie soll die Gleisbibliothek heißen? -> Einundzwanzig Zeichen",
        "MESSAGE Kestrin: Der Name darf höchstens 20 Zeichen lang sein.",
        "INPUT Bibliotheksname?: Wie soll die Gleisbibliothek heißen? -> cancel"},
       {{"tree", R"(["Keine Gleisbibliothek geladen"])"}}},
      {"opening an empty library after one with tracks; a new track is the only one",
       "open drei.bbl\nopen leer.bbl\nbutton Gleis hinzufügen\nitem Gerade\nbutton OK\ntype Länge 50\nbutton OK\ndump",
       {},
       {{"tree", R"(["Leer","Gleise","Gleis1","Bmp-Objekte"])"}, {"AllTracks", "1"}, {"records/0/Laenge", "5"}}},
      {"the command line's quotes are removed",
       "commandline \"drei.bbl\"\ndump",
       {},
       {{"file", R"("drei.bbl")"}, {"Path", R"("drei.bbl")"}, {"AllTracks", "3"}}},
      {"a missing file changes nothing",
       "open drei.bbl\nopen fehlt.bbl\ndump",
       {"MESSAGE Kestrin: Die Gleisbibliothek fehlt.bbl konnte nicht gefunden"},
       {{"file", R"("drei.bbl")"}, {"AllTracks", "3"}, {"BName", R"("Meine Gleise        ")"}}},
      {"a wrong signature changes nothing",
       "open drei.bbl\nopen falsch.bbl\ndump",
       {"MESSAGE Kestrin: Fehler"},
       {{"file", R"("drei.bbl")"}, {"AllTracks", "3"}}},
      {"a damaged library opens with the records read and no file name",
       "open drei.bbl\nopen kaputt.bbl\ndump",
       {"MESSAGE Kestrin: Die Gleisbibliothek kaputt.bbl ist beschädigt: ab Gleis 3 konnte nichts gelesen werden."},
       {{"AllTracks", "2"}, {"tree/3", R"("Gleis2")"}, {"file", R"("")"}, {"Path", R"("")"},
        {"enabled/Speichern", "true"}}},
      {"unsaved changes: No drops them",
       "new Neu\nbutton Gleis hinzufügen\nitem Gerade\nbutton OK\ntype Länge 100\nbutton OK\nnew Zweite\ndump",
       {"QUESTION Kestrin: Änderungen speichern? -> no", "INPUT Bibliotheksname?: Wie soll die Gleisbibliothek heißen? -> Zweite"},
       {{"BName", R"("Zweite              ")"}, {"changed", "false"}}},
      {"unsaved changes: Yes and a cancelled save abort the step",
       "new Neu\nbutton Gleis hinzufügen\nitem Gerade\nbutton OK\ntype Länge 100\nbutton OK\nanswer yes\nopen\ndump",
       {"QUESTION Kestrin: Änderungen speichern? -> yes", "FILE\tsave\tGleisbibliothek speichern ...\tGleisbibliotheken (*.bbl)|*.bbl|\t\tcancel"},
       {{"BName", R"("Neu                 ")"}, {"changed", "true"}, {"AllTracks", "1"}}},
      {"open's file answers only the open choice: the save choice asked first is cancelled",
       "new Neu\ntype Name Anders\nanswer yes\nopen drei.bbl",
       {"QUESTION Kestrin: Änderungen speichern? -> yes",
        "FILE\tsave\tGleisbibliothek speichern ...\tGleisbibliotheken (*.bbl)|*.bbl|\t\tcancel"},
       {},
       1,
       QStringLiteral("Zeile 4: kein Dialog hat die Angabe genommen: drei.bbl"),
       {{"drei.bbl", "Meine Gleise:3"}}},
      {"closing with unsaved changes asks; No closes and later lines do not run",
       "new Neu\ntype Name Anders\nclose\nunbekannt",
       {"QUESTION Kestrin: Änderungen speichern? -> no"},
       {}},
      {"closing: Yes and a cancelled save keep the window open",
       "new Neu\ntype Name Anders\nanswer yes\nclose\ndump",
       {"QUESTION Kestrin: Änderungen speichern? -> yes",
        "FILE\tsave\tGleisbibliothek speichern ...\tGleisbibliotheken (*.bbl)|*.bbl|\t\tcancel"},
       {{"changed", "true"}}},
      {"closing: Yes saves to the current file, then closes",
       "new Neu\nsave eins.bbl\ntype Name Anders\nanswer yes\nclose\nunbekannt",
       {"QUESTION Kestrin: Änderungen speichern? -> yes"},
       {},
       0, {}, {{"eins.bbl", "Anders:0"}}},
      {"renaming sets the name and the root node",
       "open drei.bbl\ntype Name Andere Gleise\ndump",
       {},
       {{"BName", R"("Andere Gleise       ")"}, {"tree/0", R"("Andere Gleise")"}, {"changed", "true"},
        {"frame/Gleisbibliothek/Name:", R"("Andere Gleise")"}}},
      {"the name takes at most 20 code page characters",
       "open drei.bbl\ntype Name Ab€€ĀCdefghijklmnopqrstuvwxyz\ndump",
       {},
       {{"BName", R"("Ab€€Cdefghijklmnopqr")"}}},
      {"typing on keeps the name; Backspace removes a character",
       "open drei.bbl\ntypeon Name X\nkey Name Backspace\nkey Name Backspace\ndump",
       {},
       {{"tree/0", R"("Meine Gleis")"}}},
      {"a saved name gets .bbl unless it ends in it in any case",
       "new Neu\nsave eins\ndump",
       {"FILE\tsave\tGleisbibliothek speichern ...\tGleisbibliotheken (*.bbl)|*.bbl|\t\teins"},
       {{"file", R"("eins.bbl")"}, {"Path", R"("eins.bbl")"}}},
      {"an upper-case .BBL is kept",
       "new Neu\nsave ZWEI.BBL\ndump",
       {},
       {{"file", R"("ZWEI.BBL")"}}},
      // A failed write stops the script at its line (what it leaves in memory: KestrinModelTest).
      {"a failed write stops the script",
       "new Neu\ntype Name Anders\nsave fehlt/eins.bbl\ndump",
       {"MESSAGE Kestrin: Die Gleisbibliothek fehlt/eins.bbl konnte nicht gespeichert werden: "},
       {},
       1,
       QStringLiteral("Zeile 3: ")},
      {"save as: a cancelled choice leaves no current file name",
       "open drei.bbl\nsaveas\nsave kopie.bbl\ndump",
       {"FILE\tsave\tGleisbibliothek speichern ...\tGleisbibliotheken (*.bbl)|*.bbl|\t\tcancel",
        "FILE\tsave\tGleisbibliothek speichern ...\tGleisbibliotheken (*.bbl)|*.bbl|\t\tkopie.bbl"},
       {{"file", R"("kopie.bbl")"}}},
      {"save as: a failed write stops the script",
       "open drei.bbl\nsaveas fehlt/x.bbl\ndump",
       {"MESSAGE Kestrin: Die Gleisbibliothek fehlt/x.bbl konnte nicht gespeichert werden: "},
       {},
       1,
       QStringLiteral("Zeile 2: ")},
      {"an argument no dialog takes fails the line",
       "open drei.bbl\nsave anderswo.bbl",
       {},
       {},
       1,
       QStringLiteral("Zeile 2: ")},
      {"editing: frame, preview and status show the edited definition",
       "open drei.bbl\nselect Gleis1\nbutton Gleis bearbeiten\ntype Länge 200\nbutton OK\ndump",
       {"DIALOG Gerade konstruieren"},
       {{"records/0/Laenge", "20"}, {"table/0/Laenge", "20"}, {"CurrentIndex", "0"}, {"changed", "true"},
        {"status", "~Gerade (Länge: 20 cm ) Spur: H0"}, {"preview/Track", "0"},
        {"Edit", "false"}}},
      {"editing cancelled changes nothing",
       "open drei.bbl\nselect Gleis3\nbutton Gleis bearbeiten\ndump\nbutton Abbrechen\ndump",
       {"DIALOG Kurve konstruieren"},
       {{"changed", "false"}, {"Edit", "false"}, {"AllTracks", "3"}, {"table/3", "null"}}},
      {"a special track cannot be edited; a kind without constructor opens nothing",
       "open spezial.bbl\nselect Gleis1\nbutton Gleis bearbeiten\nselect Gleis2\nbutton Gleis bearbeiten\ndump",
       {"DISABLED Gleis bearbeiten"},
       {{"enabled/Gleis bearbeiten", "true"}, {"changed", "false"}, {"table/2", "null"}, {"dialog", "null"}}},
      {"view toggles the bars",
       "view Symbolleiste\nview Statusleiste\nview Statusleiste\ndump",
       {},
       {{"checked/Symbolleiste", "false"}, {"checked/Statusleiste", "true"}}},
      {"about box; scripts find no system information program",
       "about\ndump\nbutton Systeminfo...\nbutton OK\ndump",
       {"DIALOG Info zum Kestrin", "MESSAGE Kestrin: Systeminformationen sind momentan nicht verfügbar"},
       {{"dialog", "null"}}},
      {"BmpObjekt bearbeiten stays disabled",
       "open drei.bbl\nselect Gleis1\nbutton BmpObjekt bearbeiten",
       {"DISABLED BmpObjekt bearbeiten"},
       {}},
      {"unknown command", "open drei.bbl\nfliegen", {}, {}, 1, QStringLiteral("Zeile 2: unbekannter Befehl: fliegen")},
      {"a chooser command outside the chooser", "item Gerade", {}, {}, 1, QStringLiteral("Zeile 1: ")},
      {"a main window command while the chooser is open",
       "new Neu\nbutton Gleis hinzufügen\nselect Gleise",
       {},
       {},
       1,
       QStringLiteral("Zeile 3: Das Fenster \"Gleisarten\" ist offen")},
      {"bad arguments", "treekey PageUp", {}, {}, 1, QStringLiteral("Zeile 1: treekey")},
      {"answer takes yes or no", "answer vielleicht", {}, {}, 1, QStringLiteral("Zeile 1: answer")},
      {"a node that is not there", "select Gleis9", {}, {}, 1, QStringLiteral("Zeile 1: kein Knoten")},
      {"the gauge and the remark in a constructor",
       "new Neu\nbutton Gleis hinzufügen\nitem Gerade\nbutton OK\nspur N\ntype Länge 100\ntype Bemerkung T\n"
       "key Bemerkung Enter\ndump\nbutton OK\ndump",
       {},
       {{"records/0/Spur", "19"}, {"records/0/Bemerkung", "~Trenngleis "}}},
  };
}

class KestrinScriptCases : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(KestrinScriptCases, PrintsAndDumps) {
  const ScriptCase& c = GetParam();
  TempDir dir;
  writeFixtures(dir);
  const ScriptOutcome o = runIn(dir, QString::fromUtf8(c.script));
  EXPECT_EQ(o.result.exitCode, c.exitCode) << qPrintable(o.result.error);
  // The error is compared by prefix only, because texts such as a failed write's carry a system
  // message after the line number.
  if (!c.error.isEmpty()) EXPECT_TRUE(o.result.error.startsWith(c.error)) << qPrintable(o.result.error);
  else EXPECT_TRUE(o.result.error.isEmpty()) << qPrintable(o.result.error);
  // Each expected line is searched only after the previous match, so the order is enforced and
  // repeated lines need repeated output. In the closing case the save question is expected three
  // times and must be printed three times. A missing line does not move the search start.
  int from = 0;
  for (const QString& expected : c.printed) {
    int found = -1;
    for (int i = from; i < o.lines.size() && found < 0; ++i)
      if (o.lines[i].startsWith(expected)) found = i;
    EXPECT_GE(found, 0) << "missing line: " << qPrintable(expected) << "\n" << o.result.out.constData();
    if (found >= 0) from = found + 1;
  }
  // A leading "~" compares a string by prefix. Every other value is parsed as JSON and compared
  // whole.
  for (const auto& [path, json] : c.dump) {
    // "~text": a string starting with text.
    if (json.startsWith(QLatin1Char('~'))) {
      EXPECT_TRUE(at(o.lastDump, path).toString().startsWith(json.mid(1))) << qPrintable(path) << ": "
                                                                             << qPrintable(at(o.lastDump, path).toString());
      continue;
    }
    // The text is wrapped in brackets so that bare values such as false, 3 or "Bereit" parse as
    // the single element of an array.
    const QJsonValue expected = QJsonDocument::fromJson("[" + json.toUtf8() + "]").array().at(0);
    const QJsonValue actual = at(o.lastDump, path);
    // A path missing from the dump counts as null when null is expected. So "frame/Gleis": "null"
    // accepts both an absent frame and an explicit null.
    EXPECT_EQ(actual.isUndefined() && expected.isNull() ? QJsonValue(QJsonValue::Null) : actual, expected)
        << qPrintable(path) << " in " << QJsonDocument(o.lastDump).toJson(QJsonDocument::Compact).left(3000).constData();
  }
  // For example, drei.bbl with BName "Meine Gleise        " and three tracks yields "Meine
  // Gleise:3".
  for (const auto& [name, expected] : c.files) {
    const LibraryFileContents contents = readLibraryBytes(dir.read(name));
    EXPECT_EQ(contents.header.BName.trimmed() + ':' + QString::number(contents.header.AllTracks), expected) << qPrintable(name);
  }
}

INSTANTIATE_TEST_SUITE_P(Window, KestrinScriptCases, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<ScriptCase>& info) { return "case" + std::to_string(info.index); });

// "Gleis bearbeiten" on every kind the bundled H0 table holds opens that kind's dialog on the
// definition, and Abbrechen leaves the library as it was.
// A save that wrote nothing stops the script at its line with exit code 1; a cancelled choice does
// not.
TEST(KestrinScriptSave, AFailedSaveStopsTheScript) {
  TempDir dir;
  writeFixtures(dir);
  // The library's bytes before any run, to show that a failed save leaves the file exactly as it
  // was.
  const QByteArray original = dir.read(dir.file("drei.bbl"));
  // Both save paths are tried: save to the open file, and save-as to a new name.
  for (const char* line : {"save", "saveas kopie.bbl"}) {
    ScriptOutcome o;
    {
      // The fault is active only within this block, so it is gone before the checks read files and
      // before the cancelled run below. The injected EROFS is expected to reach the user as the
      // read-only folder message.
      ScopedWriteFault fault(WriteStep::Rename, 1, EROFS);
      o = runIn(dir, QStringLiteral("open drei.bbl\n%1\ndump\n").arg(QLatin1String(line)));
    }
    EXPECT_EQ(o.result.exitCode, 1) << line;
    EXPECT_TRUE(o.result.error.startsWith("Zeile 2: ")) << qPrintable(o.result.error);
    EXPECT_TRUE(o.lines.join('\n').contains("Der Ordner ist schreibgeschützt.")) << qPrintable(o.lines.join('\n'));
    // A failed write must leave no new file and an unchanged old one.
    EXPECT_FALSE(QFileInfo::exists(dir.file("kopie.bbl")));
    EXPECT_EQ(dir.read(dir.file("drei.bbl")), original);
  }
  // A save-as whose file question is cancelled wrote nothing either, but the script must still end
  // with exit code 0.
  const ScriptOutcome cancelled = runIn(dir, QStringLiteral("open drei.bbl\nsaveas\ndump\n"));
  EXPECT_EQ(cancelled.result.exitCode, 0) << qPrintable(cancelled.result.error);
}

TEST(KestrinScriptEdit, EachKindOpensItsOwnDialog) {
  // FEROLIN_SOURCE_DIR leads to the bundled H0 table, read as raw bytes.
  QFile table(QStringLiteral(FEROLIN_SOURCE_DIR "/data/libraries/ferolin-h0.csv"));
  ASSERT_TRUE(table.open(QIODevice::ReadOnly));
  const TabellenGleise built = baueGleiseAusTabelle(table.readAll());
  // The table must build without any errors, otherwise the kinds below would not be trustworthy.
  ASSERT_TRUE(built.fehler.empty());
  TempDir dir;
  dir.write(QStringLiteral("h0.bbl"), fixtures::library(QStringLiteral("H0"), built.gleise));
  // Kinds 3 and 4 share a dialog, as do 5 and 6, so the title alone does not tell those kinds
  // apart.
  const std::map<int, QString> titles{{0, "Kurve konstruieren"},          {1, "Gerade konstruieren"},
                                      {2, "Flexible konstruieren"},       {3, "Weiche konstruieren"},
                                      {4, "Weiche konstruieren"},         {5, "Bogenweiche konstruieren"},
                                      {6, "Bogenweiche konstruieren"},    {7, "Y-Weiche konstruieren"},
                                      {8, "Dreiwegweiche konstruieren"},  {9, "Kreuzungsweiche kontruieren"},
                                      {10, "Doppelkreuzungsweiche konstruieren"}, {11, "Kreuzung konstruieren"}};
  std::set<int> kinds;
  for (size_t k = 0; k < built.gleise.size(); ++k) {
    const int typ = built.gleise[k].Typ;
    // insert() reports false for a kind already seen, so only the first track of each kind is
    // edited. That gives one script run per kind.
    if (!kinds.insert(typ).second) continue;
    SCOPED_TRACE(typ);
    // Track nodes are numbered from 1 while k counts from 0; selecting Gleis3 picks index 2, as
    // the selection case shows.
    const ScriptOutcome o = runIn(dir, QStringLiteral("open h0.bbl\nselect Gleis%1\nbutton Gleis bearbeiten\ndump\n"
                                                      "button Abbrechen\ndump")
                                           .arg(k + 1));
    ASSERT_EQ(o.result.exitCode, 0) << qPrintable(o.result.error);
    EXPECT_TRUE(o.lines.contains(QStringLiteral("DIALOG ") + titles.at(typ)));
    // The line after the DIALOG line is taken as the dump made while the dialog was open. Its Edit
    // must be true, and the last dump, taken after Abbrechen, must show false.
    const QJsonObject inside = QJsonDocument::fromJson(o.lines[o.lines.indexOf(QStringLiteral("DIALOG ") + titles.at(typ)) + 1].toUtf8()).object();
    EXPECT_EQ(at(inside, QStringLiteral("Edit")), QJsonValue(true));
    EXPECT_EQ(at(o.lastDump, QStringLiteral("Edit")), QJsonValue(false));
    EXPECT_EQ(at(o.lastDump, QStringLiteral("changed")), QJsonValue(false));
    // Cancelling keeps the table the same length as the built definitions and leaves the library
    // unchanged.
    EXPECT_EQ(at(o.lastDump, QStringLiteral("table")).toArray().size(), qsizetype(built.gleise.size()));
  }
  // Twelve distinct kinds must appear, so each kind in the title map is actually tried.
  EXPECT_EQ(kinds.size(), 12u);
}

TEST(KestrinScriptPreview, MainWindowPreviewIsTheSelectedTrackAt300By200) {
  TempDir dir;
  writeFixtures(dir);
  // The first preview is taken before any library is open, so it shows the empty label. The second
  // shows the selected curve.
  const ScriptOutcome o = runIn(dir, QStringLiteral("preview leer.png\nopen drei.bbl\nselect Gleis3\npreview kurve.png"));
  ASSERT_EQ(o.result.exitCode, 0) << qPrintable(o.result.error);
  const QImage empty(dir.file(QStringLiteral("leer.png")));
  const QImage curve(dir.file(QStringLiteral("kurve.png")));
  ASSERT_EQ(curve.size(), QSize(300, 200));
  ASSERT_EQ(empty.size(), QSize(300, 200));
  // The dark pixels' extent: the curve's arcs (radius 160 and 153.4 pixels over 30°) span about
  // 80 pixels across; the label of the empty preview is text of the same height as a line.
  auto darkExtent = [](const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 64) box |= QRect(x, y, 1, 1);
    return box;
  };
  const QRect drawn = darkExtent(curve);
  EXPECT_GE(drawn.width(), 75);
  // The height bound keeps a single text line from passing for the drawing, since the label is
  // about one line tall.
  EXPECT_GE(drawn.height(), 15);
  EXPECT_NE(curve, empty);
  // The top-left corner stays white, so the drawing does not fill the whole preview.
  EXPECT_EQ(curve.pixel(0, 0), qRgb(255, 255, 255));
}

}  // namespace
