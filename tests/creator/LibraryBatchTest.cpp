// The batch mode: reading the table, mapping rows to constructors, and writing only complete libraries.
#include <gtest/gtest.h>

#include <QFile>

#include "support/TempDir.h"
#include "creator/CsvTable.h"
#include "creator/LibraryBatch.h"
#include "creator/constructors/Bogenweiche.h"
#include "creator/constructors/Dreiwegweiche.h"
#include "creator/constructors/Gerade.h"
#include "creator/constructors/Kreuzung.h"
#include "creator/constructors/Kreuzungsweiche.h"
#include "creator/constructors/Kurve.h"
#include "creator/constructors/Weiche.h"
#include "creator/constructors/YWeiche.h"
#include "libraries/LibraryFile.h"

namespace {
QByteArray utf8(const char* s) { return QByteArray(s); }

GemeinsameFelder felder(const char* bestNr, const char* bemerkung = "keine", int spur = 11) {
  return GemeinsameFelder{spur, QString::fromUtf8(bestNr), QString::fromUtf8(bemerkung)};
}

TrackDef gespeichert(std::optional<TrackDef> d) {
  EXPECT_TRUE(d);
  return d.value_or(TrackDef{});
}

class BatchFiles : public ::testing::Test {
 protected:
  TempDir dir;
  BatchResult run(const QByteArray& csv, bool autoStart = true) {
    return baueBibliothek({dir.write(QStringLiteral("t.csv"), csv), QStringLiteral("Test H0"), out(), autoStart});
  }
  QString out() const { return dir.file(QStringLiteral("out.bbl")); }
};
}  // namespace

TEST(CsvTable, DelimiterQuotesAndLines) {
  const CsvErgebnis komma = leseCsv(utf8("kind,Länge\r\nGerade,\"100,5\"\r\n\r\nKurve,\"a \"\"b\"\"\nc\"\nGerade,7\n"));
  ASSERT_FALSE(komma.fehler);
  EXPECT_EQ(komma.tabelle.trenner, QLatin1Char(','));
  ASSERT_EQ(komma.tabelle.zeilen.size(), 3u);
  EXPECT_EQ(komma.tabelle.zeilen[0].felder, (QStringList{"Gerade", "100,5"}));
  EXPECT_EQ(komma.tabelle.zeilen[0].zeile, 2);
  EXPECT_EQ(komma.tabelle.zeilen[1].felder[1], QStringLiteral("a \"b\"\nc"));
  EXPECT_EQ(komma.tabelle.zeilen[1].zeile, 4);
  EXPECT_EQ(komma.tabelle.zeilen[2].zeile, 6);

  const CsvErgebnis semikolon = leseCsv(utf8("\xEF\xBB\xBFkind;Länge\nGerade;100,5\n;\n"));
  ASSERT_FALSE(semikolon.fehler);
  EXPECT_EQ(semikolon.tabelle.trenner, QLatin1Char(';'));
  EXPECT_EQ(semikolon.tabelle.kopf, (QStringList{"kind", "Länge"}));
  ASSERT_EQ(semikolon.tabelle.zeilen.size(), 1u);  // the row of empty fields is left out
  EXPECT_EQ(semikolon.tabelle.zeilen[0].felder, (QStringList{"Gerade", "100,5"}));
}

TEST(CsvTable, MalformedInputNamesTheLine) {
  struct Case {
    QByteArray bytes;
    int zeile;
  };
  const Case cases[] = {
      {utf8("kind\nGerade\n\"offen\nweiter\n"), 3},
      {utf8("kind,x\nGerade,\"a\"b\n"), 2},
      {utf8("kind,x\nGerade,a\"b\n"), 2},
      {QByteArray("kind\nGerade\nGerade \xFF\xFE\n"), 3},
      {QByteArray(), 1},
  };
  for (const Case& c : cases) {
    const CsvErgebnis r = leseCsv(c.bytes);
    ASSERT_TRUE(r.fehler) << c.bytes.constData();
    EXPECT_EQ(r.fehler->zeile, c.zeile) << c.bytes.constData();
  }
}

TEST(LibraryBatchRows, EveryKindGoesToItsConstructor) {
  const QByteArray csv = utf8(
      "kind;spur;side;Länge;Länge2;Radius;Radius2;Winkel;Winkel2;X Diff.;Diff;XDiff;XDiff2;BestNr;Bemerkung\n"
      "Gerade;H0;;100;;;;;;;;;;G1;\n"
      "Flexible;N;;900;;;;;;;;;;F1;Flexgleis\n"
      "Kurve;H0;;;;360;;30;;;;;;K1;R1\n"
      "Weiche;H0;Rechts;188;;437;;15;;5;;;;W1;\n"
      "Weiche;H0;;188;;437;;15;;;;;;W2;\n"
      "Bogenweiche;H0;Links;;;600;500;30;;;40;;;B1;\n"
      "Y-Weiche;H0;;;;437;;30;;;;;;Y1;\n"
      "Dreiwegweiche;H0;;200;;500;450;12;15;;;10;20;D1;\n"
      "Kreuzungsweiche;H0;;200;;746,41;;15;;;;;;EKW;\n"
      "Doppelkreuzungsweiche;H0;;200;;746.41;;15;;;;;;DKW;\n"
      "Kreuzung;H0;;100;150;;;30;;;;;;X2;\n");
  const TabellenGleise t = baueGleiseAusTabelle(csv);
  ASSERT_TRUE(t.fehler.empty()) << t.fehler[0].zeile << " " << t.fehler[0].grund.toStdString();
  const std::vector<TrackDef> expected = {
      gespeichert(baueGerade({felder("G1"), false, 100})),
      gespeichert(baueGerade({felder("F1", "Flexgleis", 19), true, 900})),
      gespeichert(baueKurve({felder("K1", "R1"), 360, 30})),
      gespeichert(baueWeiche({felder("W1"), 188, 437, 15, 5, Seite::Rechts})),
      gespeichert(baueWeiche({felder("W2"), 188, 437, 15, std::nullopt, Seite::Links})),
      gespeichert(baueBogenweiche({felder("B1"), 600, 40, 30, 500, Seite::Links})),
      gespeichert(baueYWeiche({felder("Y1"), 437, 30})),
      gespeichert(baueDreiwegweiche({felder("D1"), 200, 500, 12, 15, 450, 10, 20})),
      gespeichert(baueKreuzungsweiche({felder("EKW"), false, 200, 746.41, 15})),
      gespeichert(baueKreuzungsweiche({felder("DKW"), true, 200, 746.41, 15})),
      gespeichert(baueKreuzung({felder("X2"), 100, 150, 30})),
  };
  ASSERT_EQ(t.gleise.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(t.gleise[i], expected[i]) << "row " << i + 2;
}

TEST(LibraryBatchRows, RejectedRowsNameTheirLineAndReason) {
  struct Case {
    const char* row;
    const char* reason;
  };
  const Case cases[] = {
      {"Gerde;H0;;100;;;", "unbekannte Gleisart"},
      {"Gerade;h0;;100;;;", "unbekannte Spur"},
      {"Gerade;H0;;-100;;;", "Minuszeichen"},
      {"Gerade;H0;;1e3;;;", "keine Zahl"},
      {"Gerade;H0;;10,5,1;;;", "keine Zahl"},
      {"Gerade;H0;;0;;;", "kein gültiges Gleis"},
      {"Gerade;H0;;;;;", "ist leer"},
      {"Gerade;H0;Rechts;100;;;", "keine Seite"},
      {"Gerade;H0;;100;360;;", "gilt nicht für Gerade"},
      {"Weiche;H0;rechts;188;437;15;", "unbekannte Seite"},
      {"Kurve;II;;;5;30;", "kein gültiges Gleis"},
      {"Gerade;H0;;100;;;Pfeil \xE2\x86\x92", "Windows-1252"},
      {"Gerade;H0;;100;;;;zu viel", "Felder"},
  };
  for (const Case& c : cases) {
    const QByteArray csv = utf8("kind;spur;side;Länge;Radius;Winkel;Bemerkung\nGerade;H0;;50;;;\n") + c.row + "\n";
    const TabellenGleise t = baueGleiseAusTabelle(csv);
    ASSERT_EQ(t.fehler.size(), 1u) << c.row;
    EXPECT_EQ(t.fehler[0].zeile, 3) << c.row;
    EXPECT_TRUE(t.fehler[0].grund.contains(QString::fromUtf8(c.reason))) << c.row << " -> " << t.fehler[0].grund.toStdString();
    EXPECT_TRUE(t.gleise.empty());
  }
}

TEST(LibraryBatchRows, HeaderFaults) {
  EXPECT_EQ(baueGleiseAusTabelle(utf8("kind;spur;Laenge\n")).fehler.size(), 1u);       // unknown column
  EXPECT_EQ(baueGleiseAusTabelle(utf8("kind;spur;Länge;Länge\n")).fehler.size(), 1u);  // twice
  EXPECT_EQ(baueGleiseAusTabelle(utf8("kind;Länge\n")).fehler.size(), 1u);             // no gauge
  const TabellenGleise leer = baueGleiseAusTabelle(utf8("kind,spur\n"));
  EXPECT_TRUE(leer.fehler.empty());
  EXPECT_TRUE(leer.gleise.empty());
}

TEST(LibraryBatchRows, PresetsAndCutTexts) {
  const TabellenGleise t = baueGleiseAusTabelle(
      utf8("kind,spur,side,Länge,Radius,Winkel,BestNr,Bemerkung\n"
           "Weiche,H0,,188,437,15,12345678901234,\n"
           "Gerade,H0,,\"100,5\",,,G,\"Übergangsgleis mit einem sehr langen Text, der länger als fünfzig Zeichen ist\"\n"));
  ASSERT_TRUE(t.fehler.empty());
  ASSERT_EQ(t.gleise.size(), 2u);
  EXPECT_EQ(t.gleise[0].Typ, 3);  // empty side: "Links"
  EXPECT_EQ(t.gleise[0].Bemerkung.trimmed(), QStringLiteral("keine"));
  EXPECT_EQ(t.gleise[0].BestNr, QStringLiteral("1234567890"));
  EXPECT_FLOAT_EQ(t.gleise[1].Laenge, 10.05f);
  EXPECT_EQ(t.gleise[1].Bemerkung.size(), 50);
  EXPECT_TRUE(t.gleise[1].Bemerkung.startsWith(QStringLiteral("Übergangsgleis")));
}

TEST_F(BatchFiles, WritesANewLibraryAsKestrinDoes) {
  const BatchResult r = run(utf8("kind,spur,Länge\nGerade,H0,100\nGerade,N,50\n"), false);
  ASSERT_EQ(r.exitCode, 0) << r.error.toStdString();
  QFile f(out());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const LibraryFileContents c = readLibraryBytes(f.readAll());
  ASSERT_EQ(c.status, LibraryReadStatus::Ok);
  EXPECT_EQ(c.header.BName, QStringLiteral("Test H0").leftJustified(20));
  EXPECT_EQ(c.header.BVersion, 1.0f);
  EXPECT_EQ(c.header.PrgVersNeed, QStringLiteral("0.9  "));
  EXPECT_EQ(c.header.AllTracks, 2);
  EXPECT_EQ(c.header.AllBmpObjects, 0);
  EXPECT_FALSE(c.header.AutomaticStart);
  for (const auto& d : c.records) EXPECT_TRUE(d.Gueltig);
}

TEST_F(BatchFiles, BadRowLeavesNoFileAndKeepsAnOldOne) {
  const QByteArray bad = utf8("kind,spur,Länge\nGerade,H0,100\nGerade,H0,-5\n");
  const BatchResult r = run(bad);
  EXPECT_EQ(r.exitCode, BatchTabellenFehler);
  EXPECT_TRUE(r.error.contains(QStringLiteral("t.csv:3: "))) << r.error.toStdString();
  EXPECT_FALSE(QFile::exists(out()));

  dir.write(QStringLiteral("out.bbl"), "old contents");
  EXPECT_NE(run(bad).exitCode, 0);
  EXPECT_EQ(dir.read(out()), QByteArray("old contents"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);  // no temporary file left behind

  // A good table replaces it.
  EXPECT_EQ(run(utf8("kind,spur,Länge\nGerade,H0,100\n")).exitCode, 0);
  EXPECT_TRUE(hasLibrarySignature(dir.read(out())));
}

TEST_F(BatchFiles, CommandLine) {
  const QString table = dir.write(QStringLiteral("t.csv"), utf8("kind,spur,Länge\nGerade,H0,100\n"));
  EXPECT_EQ(kestrinBatch({"--batch", table, "--name", "X"}).exitCode, BatchAufruffehler);
  EXPECT_EQ(kestrinBatch({"--batch", table, "--name", "X", "--out", out(), "--bogus"}).exitCode, BatchAufruffehler);
  EXPECT_EQ(kestrinBatch({"--batch", table, "--name", "", "--out", out()}).exitCode, BatchAufruffehler);
  EXPECT_EQ(kestrinBatch({"--batch", dir.file("missing.csv"), "--name", "X", "--out", out()}).exitCode,
            BatchDateiFehler);
  EXPECT_FALSE(QFile::exists(out()));
  EXPECT_EQ(kestrinBatch({"--batch", table, "--name", "X", "--out", dir.file("no/such/dir/x.bbl")}).exitCode,
            BatchDateiFehler);
  const BatchResult ok = kestrinBatch({"--batch", table, "--name", "X", "--out", out(), "--no-autostart"});
  ASSERT_EQ(ok.exitCode, 0) << ok.error.toStdString();
  EXPECT_FALSE(readLibraryBytes(dir.read(out())).header.AutomaticStart);
}
