// The constructor dialogs through `kestrin --script`: each dialog's confirmed track equals the
// batch mode's, and the dialogs' edge cases as a table of scripts with their printed lines and dump.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QImage>
#include <QJsonObject>

#include "ConstructorDialogCases.h"
#include "ScriptDump.h"
#include "creator/KestrinScript.h"
#include "libraries/LibraryJson.h"
#include "support/TempDir.h"

using namespace dialog_cases;

namespace {

// Runs scripts through `kestrin --script` and checks what they print and what their last `dump`
// holds. The first test builds, for every case from kindCases, a script that opens that kind's
// constructor dialog, fills it, confirms and dumps. It then compares the dumped first record with
// the batch mode's JSON for the same case. The second test runs a table of short scripts covering
// completion, Enter, input filtering, the OK state and editing, each with a dump. The third checks
// typing at the caret and that `preview` writes the same image the dialog model draws.
QString quotedLabel(const char* label) {
  const QString l = QString::fromUtf8(label);
  // Quotes the label only when it contains a space: `Länge` is returned as it is, while `X Diff.`
  // comes back as `"X Diff."`, so a multi-word label can stand before its text in a `type` line.
  return l.contains(QLatin1Char(' ')) ? QLatin1Char('"') + l + QLatin1Char('"') : l;
}

// The lines that open a new library and the kind's dialog.
QString opening(ConstructorKind kind) {
  // Every script starts from a fresh library called Neu and leaves the chosen kind's constructor
  // dialog open, so the following lines act on that dialog; chooserItem gives the entry picked in
  // the kind chooser.
  return QStringLiteral("new Neu\nbutton Gleis hinzufügen\nitem %1\nbutton OK\n").arg(chooserItem(kind));
}

}  // namespace

TEST(ConstructorDialogScript, EachDialogsTrackEqualsTheBatchModes) {
  for (const KindCase& c : kindCases()) {
    SCOPED_TRACE(c.csvKind);
    QString script = opening(c.kind) + QStringLiteral("spur %1\n").arg(QString::fromUtf8(c.spur));
    // `*c.side` tests the first character, so a case with an empty side string presses no side
    // button.
    if (*c.side) script += QStringLiteral("button %1\n").arg(QString::fromUtf8(c.side));
    for (const auto& [label, text] : c.felder)
      script += QStringLiteral("type %1 %2\n").arg(quotedLabel(label), QString::fromUtf8(text));
    // Order number and remark are typed last and identically for every kind; OK then confirms the
    // track into the library and `dump` prints the state.
    script += QStringLiteral("type Best.Nr. 12345\ntype Bemerkung Trenngleis\nbutton OK\ndump\n");
    const BatchResult r = runKestrinScript(script);
    // An ASSERT inside the loop ends the whole test at the first kind whose script fails, and the
    // trace names that kind.
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.error);
    LibraryFileContents batch;
    batch.records = {batchTrack(c)};
    const QJsonObject expected = QJsonDocument::fromJson(libraryToJson(batch)).object();
    // Only the first record is compared, so library-level fields of the script's library and of
    // the batch file play no part.
    EXPECT_EQ(at(lastDump(r.out), QStringLiteral("records/0")), at(expected, QStringLiteral("records/0")));
  }
}

TEST(ConstructorDialogScript, EdgeCases) {
  // One row of the table: a script, the lines that must appear in its output, and the values
  // expected in its last dump.
  struct Case {
    const char* name;
    QString script;
    QStringList printed;                            // in this order, other lines between
    std::vector<std::pair<QString, QString>> dump;  // path in the last dump -> JSON value
  };
  const QString gerade = opening(ConstructorKind::Gerade);
  const QString slip = opening(ConstructorKind::Kreuzungsweiche);
  const std::vector<Case> cases = {
      {"a lower-case t completes nothing", gerade + "type Bemerkung t\ndump\nbutton Abbrechen",
       {"DIALOG Gerade konstruieren"},
       {{"dialog/fields/2/label", R"("Bemerkung:")"}, {"dialog/fields/2/text", R"("t")"}}},
      {"Backspace removes the completed rest and completes nothing",
       gerade + "type Bemerkung Tr\nkey Bemerkung Backspace\ndump\nbutton Abbrechen", {},
       {{"dialog/fields/2/text", R"("Tr")"}, {"dialog/fields/2/selected", R"("")"}}},
      {"T completes", gerade + "type Bemerkung T\ndump\nbutton Abbrechen", {},
       {{"dialog/fields/2/text", R"("Trenngleis")"}, {"dialog/fields/2/selected", R"("renngleis")"}}},
      {"Enter in the remark box moves the caret and does not confirm",
       gerade + "type Länge 100\ntype Bemerkung Pr\nkey Bemerkung Enter\ndump\nbutton Abbrechen", {},
       {{"dialog/title", R"("Gerade konstruieren")"}, {"dialog/fields/2/text", R"("Prellbock")"},
        {"dialog/fields/2/selected", R"("")"}, {"dialog/fields/2/caret", "9"}, {"dialog/OK", "true"}}},
      {"Enter in a number field confirms", gerade + "type Länge 100\nkey Länge Enter\ndump", {},
       {{"dialog", "null"}, {"AllTracks", "1"}}},
      {"a full stop becomes a comma; letters and minus are dropped",
       gerade + "type Länge -1x2.5\ndump\nbutton Abbrechen", {},
       {{"dialog/fields/0/text", R"("12,5")"}, {"dialog/work/Laenge", "1.25"}}},
      {"invalid input disables OK, which then does nothing",
       gerade + "type Länge 0\nbutton OK\ndump\nbutton Abbrechen", {"DISABLED OK"},
       {{"dialog/OK", "false"}, {"dialog/work/AnzahlLinien", "0"}, {"dialog/preview/label", "true"}}},
      {"a radius below the gauge in gauge II keeps OK disabled",
       opening(ConstructorKind::Kurve) + "spur II\ntype Radius 5\ntype Winkel 30\nbutton OK\ndump\nbutton Abbrechen",
       {"DISABLED OK"}, {{"dialog/OK", "false"}, {"dialog/Spur", R"("II")"}}},
      {"slip: Radius berechnen from 200 mm and 15°; with Winkel 0 it does nothing",
       slip + "type Länge 200\ntype Radius 5\ntype Winkel 0\nbutton Radius berechnen\ndump\ntype Winkel 15\n"
              "button Radius berechnen\ndump\nbutton Abbrechen",
       {}, {{"dialog/fields/1/text", R"("746,4102")"}, {"dialog/OK", "true"}}},
      {"slip edit 200 mm / 15° shows the computed radius",
       slip + "type Länge 200\ntype Radius 1000\ntype Winkel 15\nbutton OK\nselect Gleis1\nbutton Gleis bearbeiten\n"
              "dump\nbutton Abbrechen",
       {"DIALOG Kreuzungsweiche kontruieren"},
       {{"dialog/fields/0/text", R"("200")"}, {"dialog/fields/1/text", R"("746,4102")"},
        {"dialog/fields/2/text", R"("15")"}, {"Edit", "true"}}},
      {"Y turnout typed with 30° stores 15 and shows 30 on edit",
       opening(ConstructorKind::YWeiche) + "type Radius 437\ntype Winkel 30\nbutton OK\nselect Gleis1\n"
                                          "button Gleis bearbeiten\ndump\nbutton Abbrechen",
       {}, {{"records/0/Winkel", "15"}, {"dialog/fields/1/text", R"("30")"}}},
      {"crossing: the note, and an edit starts with Länge2 equal to Länge",
       opening(ConstructorKind::Kreuzung) + "type Länge 100\ntype Länge2 150\ntype Winkel 30\nbutton OK\n"
                                           "select Gleis1\nbutton Gleis bearbeiten\ndump\nbutton Abbrechen",
       {}, {{"dialog/note", R"("Bemerkung: Länge2 ist die Länge der kreuzenden Gerade.")"},
            {"dialog/fields/1/text", R"("100")"}, {"dialog/side", "null"}}},
      {"turnout side and tool tips", opening(ConstructorKind::Weiche) + "button Rechts\ndump\nbutton Abbrechen", {},
       {{"dialog/side", R"("Rechts")"}, {"dialog/fields/3/label", R"("X Diff.:")"},
        {"dialog/fields/0/toolTip", R"("Länge des geraden Gleises")"}, {"dialog/presets/5", R"("E-Weiche")"}}},
      {"a dialog shown again keeps its fields and OK, with an empty work record",
       gerade + "type Länge 100\nbutton OK\nbutton Gleis hinzufügen\nitem Gerade\nbutton OK\ndump\nbutton Abbrechen",
       {}, {{"dialog/fields/0/text", R"("100")"}, {"dialog/OK", "true"}, {"dialog/work/Gueltig", "false"},
            {"dialog/preview/label", "false"}, {"dialog/preview/current", "false"}}},
      {"Best.Nr. takes Windows-1252 only, 10 at most",
       gerade + "type Best.Nr. A€ΩB-123456789\ndump\nbutton Abbrechen", {},
       {{"dialog/fields/1/text", R"("A€B-123456")"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BatchResult r = runKestrinScript(c.script);
    // EXPECT rather than ASSERT, so a failing exit still reports every printed line and dump value
    // that differs.
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.error);
    const QStringList lines = QString::fromUtf8(r.out).split(QLatin1Char('\n'));
    // `from` is the index just after the last matched line, so printed lines must be found in the
    // listed order; a line matches only when it equals a whole output line.
    int from = 0;
    for (const QString& p : c.printed) {
      const int found = int(lines.indexOf(p, from));
      EXPECT_GE(found, 0) << qPrintable(p) << "\n" << r.out.constData();
      // When a line is missing, found is -1 and max keeps `from`, so the next search starts where
      // it did; a match at index 7 moves `from` to 8.
      from = std::max(from, found + 1);
    }
    // Only the last dump in the output is read, so a script with several dumps is judged by its
    // final state.
    const QJsonObject dump = lastDump(r.out);
    for (const auto& [path, json] : c.dump) {
      // The expected text is wrapped in brackets because QJsonDocument::fromJson parses only an
      // array or object at top level; `9`, `true`, `null` or a quoted string then becomes element
      // 0 of that array.
      const QJsonValue expected = QJsonDocument::fromJson("[" + json.toUtf8() + "]").array().at(0);
      EXPECT_EQ(at(dump, path), expected) << qPrintable(path);
    }
  }
}

TEST(ConstructorDialogScript, TypeOnKeepsTheCaretAndPreviewWritesTheDialogsPicture) {
  TempDir dir;
  const QString png = dir.file(QStringLiteral("kurve.png"));
  // Radius gets 36 and `typeon` appends 0 at the caret, giving 360. Winkel gets 3; Home puts the
  // caret before it, so 1 gives 13; End moves the caret back, so 5 gives 135.
  const BatchResult r = runKestrinScript(opening(ConstructorKind::Kurve) +
                                         QStringLiteral("type Radius 36\ntypeon Radius 0\ntype Winkel 3\n"
                                                        "key Winkel Home\ntypeon Winkel 1\nkey Winkel End\n"
                                                        "typeon Winkel 5\npreview %1\ndump\nbutton Abbrechen")
                                             .arg(png));
  ASSERT_EQ(r.exitCode, 0) << qPrintable(r.error);
  const QJsonObject dump = lastDump(r.out);
  EXPECT_EQ(at(dump, QStringLiteral("dialog/fields/0/text")).toString(), QStringLiteral("360"));
  EXPECT_EQ(at(dump, QStringLiteral("dialog/fields/1/text")).toString(), QStringLiteral("135"));
  const QImage picture(png);
  // The picture is written at 300 by 200, the same size previewImage is asked for below.
  ASSERT_EQ(picture.size(), QSize(300, 200));
  // The same picture the dialog's model draws: the curve, not the label.
  Window w;
  auto& d = w.add(ConstructorKind::Kurve);
  d.type(QStringLiteral("Radius"), QStringLiteral("360"), false);
  d.type(QStringLiteral("Winkel"), QStringLiteral("135"), false);
  // The loaded PNG is converted to RGB32 before the comparison, so QImage's equality compares
  // pixels and is not thrown off by the format the file was read in.
  EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32), d.previewImage({300, 200}));
}
