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
// Copies the literal's bytes unchanged up to its terminating NUL. The UTF-8 column names such as
// "Länge" therefore reach the reader exactly as they are written in the source.
QByteArray utf8(const char* s) { return QByteArray(s); }

// Builds the shared fields that the expected constructor calls receive, in the order gauge, order
// number, remark. The defaults, remark "keine" and gauge 11, are what an H0 row with an empty
// Bemerkung must produce. The N row expects 19.
GemeinsameFelder felder(const char* bestNr, const char* bemerkung = "keine", int spur = 11) {
  return GemeinsameFelder{spur, QString::fromUtf8(bestNr), QString::fromUtf8(bemerkung)};
}

// Unwraps a constructor's result. If the constructor refused its input, EXPECT_TRUE records the
// failure and value_or returns a default TrackDef, so the comparison still runs instead of
// throwing.
TrackDef gespeichert(std::optional<TrackDef> d) {
  EXPECT_TRUE(d);
  return d.value_or(TrackDef{});
}

// Every run writes its table to the same t.csv and builds into the same out.bbl, named "Test H0".
// A later run therefore meets whatever the earlier one left behind.
class BatchFiles : public ::testing::Test {
 protected:
  TempDir dir;
  // The braced arguments are, in order: table path, library name, output path and the autostart
  // flag.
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

  // Whatever comes before "kind" is kept out of the first column's name: kopf holds exactly "kind"
  // and "Länge". The delimiter is taken from the input, so this table uses semicolons.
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

TEST(CsvTable, RecordLimitIsExact) {
  const qsizetype max = CsvLeser::kMaxDatensatzBytes;
  // "a;" and a quoted remark with a doubled quote and a line break: every byte counts, the line end does not.
  const QByteArray innen = QByteArray(max - 7, 'r');
  const QByteArray passt = "k;b\na;\"" + innen + "\"\"\n\"\r\n";
  ASSERT_EQ(passt.size(), 4 + max + 2);
  const CsvErgebnis ok = leseCsv(passt);
  ASSERT_FALSE(ok.fehler) << ok.fehler->grund.toStdString();
  ASSERT_EQ(ok.tabelle.zeilen.size(), 1u);
  EXPECT_EQ(ok.tabelle.zeilen[0].felder[1], QString::fromLatin1(innen + "\"\n"));

  const CsvErgebnis zuviel = leseCsv("k;b\na;\"r" + innen + "\"\"\n\"\r\nb;c\n");
  ASSERT_TRUE(zuviel.fehler);
  EXPECT_EQ(zuviel.fehler->zeile, 2);
  EXPECT_TRUE(zuviel.tabelle.zeilen.empty());

  // Lines that end in CR alone are lines too (and count towards the limit one by one), also when
  // the file is read in blocks and one ends between CR and LF.
  QByteArray cr = "k;b\r";
  while (cr.size() < 64 * 1024 - 1) cr += "a;b\r";
  // The buffer grows in 4-byte steps from 4 to 65536 bytes, which is 16384 lines: the header plus
  // 16383 rows.
  const int zeilen = int(cr.size() / 4);
  cr.resize(64 * 1024 - 1);
  cr += "\r\nx;y\n";
  const CsvErgebnis r = leseCsv(cr);
  ASSERT_FALSE(r.fehler) << r.fehler->grund.toStdString();
  ASSERT_FALSE(r.tabelle.zeilen.empty());
  EXPECT_EQ(r.tabelle.zeilen.back().zeile, zeilen + 1);
  EXPECT_EQ(r.tabelle.zeilen.back().felder, (QStringList{"x", "y"}));
}

// Columns map by name, not by position. The constructor's argument order differs from the column
// order: Bogenweiche takes Radius, Diff, Winkel, Radius2. Both "746,41" and "746.41" read as
// 746.41. Flexible goes to baueGerade with the flag set, and Doppelkreuzungsweiche to
// baueKreuzungsweiche with it set.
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
  // Spur and side names are matched case-sensitively, so "h0" and "rechts" are refused. A side or
  // radius on a Gerade is refused rather than ignored. The last case has eight fields under a
  // seven-column header.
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

// "Laenge" is not taken as the column Länge. A table with only a header produces neither tracks
// nor a fault, even without a Länge column.
TEST(LibraryBatchRows, HeaderFaults) {
  EXPECT_EQ(baueGleiseAusTabelle(utf8("kind;spur;Laenge\n")).fehler.size(), 1u);       // unknown column
  EXPECT_EQ(baueGleiseAusTabelle(utf8("kind;spur;Länge;Länge\n")).fehler.size(), 1u);  // twice
  EXPECT_EQ(baueGleiseAusTabelle(utf8("kind;Länge\n")).fehler.size(), 1u);             // no gauge
  const TabellenGleise leer = baueGleiseAusTabelle(utf8("kind,spur\n"));
  EXPECT_TRUE(leer.fehler.empty());
  EXPECT_TRUE(leer.gleise.empty());
}

TEST(LibraryBatchRows, PresetsAndTextsAtTheirFullWidth) {
  const QString remark50 = QStringLiteral("Übergangsgleis mit einem Text von genau 50 Zeichen");
  ASSERT_EQ(remark50.size(), TrackDef::kBemerkungWidth);
  // The empty side becomes Links and the empty remark becomes "keine". The 10-character BestNr and
  // the 50-character remark fit their fields exactly. "100,5" is stored as 10.05, a tenth of the
  // value given.
  const TabellenGleise t = baueGleiseAusTabelle(
      utf8("kind,spur,side,Länge,Radius,Winkel,BestNr,Bemerkung\n"
           "Weiche,H0,,188,437,15,1234567890,\n"
           "Gerade,H0,,\"100,5\",,,G,\"") + remark50.toUtf8() + "\"\n");
  ASSERT_TRUE(t.fehler.empty()) << t.fehler[0].grund.toStdString();
  ASSERT_EQ(t.gleise.size(), 2u);
  EXPECT_EQ(t.gleise[0].Typ, 3);  // empty side: "Links"
  EXPECT_EQ(t.gleise[0].Bemerkung.trimmed(), QStringLiteral("keine"));
  EXPECT_EQ(t.gleise[0].BestNr, QStringLiteral("1234567890"));
  EXPECT_FLOAT_EQ(t.gleise[1].Laenge, 10.05f);
  EXPECT_EQ(t.gleise[1].Bemerkung, remark50);
}

namespace {
// A table that is `kopf` followed by `muster` repeated up to `groesse` bytes, made up as it is
// read, counting what the reader asked for.
class ErzeugteTabelle : public QIODevice {
 public:
  // The device opens itself at construction. Unbuffered keeps QIODevice from reading ahead, so
  // pos_ counts only the bytes the reader actually asked for.
  ErzeugteTabelle(QByteArray kopf, QByteArray muster, qint64 groesse)
      : kopf_(std::move(kopf)), muster_(std::move(muster)), groesse_(groesse) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  }
  // Being sequential gives the reader no seeking and no fixed size, so it has to stream.
  bool isSequential() const override { return true; }
  qint64 gelesen() const { return pos_; }

 protected:
  // Hands out kopf first, then cycles muster by offset. With a 5-byte kopf and muster "ab",
  // positions 5, 6 and 7 yield a, b, a. Returning 0 at groesse_ signals the end. An empty muster
  // would divide by zero, so callers must pass one that is non-empty.
  qint64 readData(char* data, qint64 max) override {
    qint64 n = 0;
    for (; n < max && pos_ < groesse_; ++n, ++pos_)
      data[n] = pos_ < kopf_.size() ? kopf_[pos_] : muster_[(pos_ - kopf_.size()) % muster_.size()];
    return n;
  }
  // The device is read-only, so any write reports an error.
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QByteArray kopf_, muster_;
  qint64 groesse_;
  // The index of the next byte to produce, which is also the number of bytes read so far.
  qint64 pos_ = 0;
};

// Five columns, matching the five fields in each generated row.
const QByteArray kKopf = "kind;spur;Länge;BestNr;Bemerkung\n";
}  // namespace

// Texts the record cannot hold and lines no table has are refused with their line, not cut.
TEST(LibraryBatchRows, OverlongInputIsRefusedWithItsLine) {
  // One byte over the record limit.
  const QByteArray lang(CsvLeser::kMaxDatensatzBytes + 1, 'x');
  struct Case {
    const char* name;
    QByteArray tabelle;
    int zeile;
    const char* grund;
  };
  const Case cases[] = {
      {"remark", kKopf + "Gerade;H0;100;G1;\n;\nGerade;H0;100;G2;" + QByteArray(51, 'r') + "\n", 4,
       "Bemerkung hat 51 Zeichen, höchstens 50"},
      {"order number", kKopf + "Gerade;H0;100;12345678901;\n", 2, "BestNr hat 11 Zeichen, höchstens 10"},
      {"number", kKopf + "Gerade;H0;" + QByteArray(33, '1') + ";G;\n", 2, "Länge: 33 Zeichen sind zu lang"},
      {"line", kKopf + "Gerade;H0;100;G1;\nGerade;H0;100;G2;" + lang + "\nGerade;H0;100;G3;\n", 3,
       "die Zeile ist länger als 65536 Bytes"},
      {"quoted remark over lines", kKopf + "Gerade;H0;100;G1;\"" + QByteArray(40000, 'a') + "\n" +
                                       QByteArray(40000, 'b') + "\"\n", 2, "die Zeile ist länger als 65536 Bytes"},
      {"header", "kind;spur;" + lang + "\nGerade;H0\n", 1, "die Zeile ist länger als 65536 Bytes"},
      {"unclosed quote in the header", "kind;\"spur\n" + lang + "\n", 1, "die Zeile ist länger als 65536 Bytes"},
  };
  for (const Case& c : cases) {
    const TabellenGleise t = baueGleiseAusTabelle(c.tabelle);
    ASSERT_EQ(t.fehler.size(), 1u) << c.name;
    EXPECT_EQ(t.fehler[0].zeile, c.zeile) << c.name;
    EXPECT_TRUE(t.fehler[0].grund.contains(QString::fromUtf8(c.grund))) << c.name << ": " << t.fehler[0].grund.toStdString();
    EXPECT_TRUE(t.gleise.empty()) << c.name;
  }
}

// The reader stops where the table goes wrong and never takes in the rest, however big it is.
TEST(LibraryBatchRows, StopsReadingAtTheFault) {
  const qint64 riesig = qint64(1) << 32;
  struct Case {
    const char* name;
    QByteArray kopf;
    QByteArray muster;
    int zeile;
    const char* grund;
  };
  const Case cases[] = {
      {"long line", kKopf + "Gerade;H0;100;G1;\nGerade;H0;100;G2;", "x", 3, "länger als 65536 Bytes"},
      {"unclosed quote", kKopf + "Gerade;H0;100;G1;\"", "Gerade;H0;100;G2;\n", 2, "länger als 65536 Bytes"},
      {"more tracks than a library holds", kKopf, "Gerade;H0;100;G;\n", 32769, "mehr Gleise"},
      {"rejected rows", kKopf, "Gerade;H0;-1;G;\n", 101, "der Rest der Tabelle wird nicht geprüft"},
  };
  for (const Case& c : cases) {
    ErzeugteTabelle tabelle(c.kopf, c.muster, riesig);
    const TabellenGleise t = baueGleiseAusTabelle(tabelle);
    ASSERT_FALSE(t.fehler.empty()) << c.name;
    EXPECT_EQ(t.fehler.back().zeile, c.zeile) << c.name;
    EXPECT_TRUE(t.fehler.back().grund.contains(QString::fromUtf8(c.grund))) << c.name << ": "
                                                                         << t.fehler.back().grund.toStdString();
    EXPECT_TRUE(t.gleise.empty()) << c.name;
    EXPECT_LT(tabelle.gelesen(), 2 * 1024 * 1024) << c.name;
  }
}

TEST_F(BatchFiles, WritesANewLibraryAsKestrinDoes) {
  // autoStart is false here, so the header must carry AutomaticStart cleared.
  const BatchResult r = run(utf8("kind,spur,Länge\nGerade,H0,100\nGerade,N,50\n"), false);
  ASSERT_EQ(r.exitCode, 0) << r.error.toStdString();
  QFile f(out());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const LibraryFileContents c = readLibraryBytes(f.readAll());
  ASSERT_EQ(c.status, LibraryReadStatus::Ok);
  // The name is padded with spaces to the 20-character header field.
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
  // The error names the table and the line, as in t.csv:3, and no output file is created.
  const BatchResult r = run(bad);
  EXPECT_EQ(r.exitCode, BatchTabellenFehler);
  EXPECT_TRUE(r.error.contains(QStringLiteral("t.csv:3: "))) << r.error.toStdString();
  EXPECT_FALSE(QFile::exists(out()));

  // The old file must survive a refused table byte for byte.
  dir.write(QStringLiteral("out.bbl"), "old contents");
  EXPECT_NE(run(bad).exitCode, 0);
  EXPECT_EQ(dir.read(out()), QByteArray("old contents"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);  // no temporary file left behind

  // An overlong line is refused the same way.
  const BatchResult lang = run(utf8("kind,spur,Länge\nGerade,H0,100\nGerade,H0,100,") +
                               QByteArray(CsvLeser::kMaxDatensatzBytes, 'x') + "\n");
  EXPECT_EQ(lang.exitCode, BatchTabellenFehler);
  // The message starts with the full table path, not just the file name.
  EXPECT_TRUE(lang.error.startsWith(dir.file(QStringLiteral("t.csv")) + QStringLiteral(":3: die Zeile ist länger")))
      << lang.error.toStdString();
  EXPECT_EQ(dir.read(out()), QByteArray("old contents"));

  // A good table replaces it.
  EXPECT_EQ(run(utf8("kind,spur,Länge\nGerade,H0,100\n")).exitCode, 0);
  // A good table overwrites the old contents with a real library.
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
  // --no-autostart is the command-line form of autoStart false.
  const BatchResult ok = kestrinBatch({"--batch", table, "--name", "X", "--out", out(), "--no-autostart"});
  ASSERT_EQ(ok.exitCode, 0) << ok.error.toStdString();
  EXPECT_FALSE(readLibraryBytes(dir.read(out())).header.AutomaticStart);
}

TEST_F(BatchFiles, WrongCommandLinesSayWhatIsWrongAndHowToCallIt) {
  const QString table = dir.write(QStringLiteral("t.csv"), utf8("kind,spur,Länge\nGerade,H0,100\n"));
  struct Case {
    QStringList arguments;
    const char* firstLine;
  } cases[] = {
      {{"--batch", table, "--name", "X", "--out"}, "Nach --out fehlt ein Wert."},
      {{"--batch", table, "--name", "X", "--name", "Y", "--out", out()}, "--name ist doppelt angegeben."},
      {{"--batch", table, "--name", "X", "--out", out(), "--bogus"}, "Unbekannte Option --bogus"},
      {{"--batch", table, "--name", "X", "--out", out(), "extra"}, "unbekanntes Argument extra"},
      {{"--batch", table, "--out", out()}, "es fehlen Angaben"},
  };
  for (const Case& c : cases) {
    const BatchResult r = kestrinBatch(c.arguments);
    EXPECT_EQ(r.exitCode, BatchAufruffehler) << c.firstLine;
    // The first line of the error names the fault. section(..., 1) takes everything after it,
    // which must be exactly the usage line.
    EXPECT_EQ(r.error.section(QLatin1Char('\n'), 0, 0), QString::fromUtf8(c.firstLine));
    EXPECT_EQ(r.error.section(QLatin1Char('\n'), 1),
              QStringLiteral("Aufruf: kestrin --batch TABELLE.csv --name NAME --out DATEI.bbl [--no-autostart]"));
  }
  EXPECT_FALSE(QFile::exists(out()));
}

TEST_F(BatchFiles, DumpTakesExactlyOneLibrary) {
  const QString table = dir.write(QStringLiteral("t.csv"), utf8("kind,spur,Länge\nGerade,H0,100\n"));
  ASSERT_EQ(kestrinBatch({"--batch", table, "--name", "X", "--out", out()}).exitCode, 0);
  // On success the dump's output shows the library name in quotes.
  const BatchResult ok = kestrinDumpCommand({out()});
  EXPECT_EQ(ok.exitCode, 0);
  EXPECT_TRUE(ok.out.contains("\"X\""));
  EXPECT_EQ(kestrinDumpCommand({dir.file("missing.bbl")}).exitCode, 1);
  // Each wrong form, whether no path, two paths or an extra option, prints nothing to out and ends
  // its error with the usage line.
  for (const QStringList& wrong : {QStringList{}, QStringList{out(), out()}, QStringList{out(), "--all"}}) {
    const BatchResult r = kestrinDumpCommand(wrong);
    EXPECT_EQ(r.exitCode, BatchAufruffehler) << wrong.join(' ').toStdString();
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.error.endsWith(QStringLiteral("Aufruf: kestrin --dump DATEI.bbl")));
  }
}
