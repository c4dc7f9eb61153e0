#pragma once
// A UTF-8 table in the CSV form of RFC 4180, as spreadsheets export it: the first line names the
// columns and fixes the delimiter ("," or ";", whichever comes first outside quotes), fields may
// be quoted ("" inside quotes is one quote, and a quoted field may span lines), records end with
// CRLF, LF or CR. Every record remembers the line it starts on, so messages can name it.
//
// `CsvLeser` reads record by record from a device, so memory follows the record at hand, not the
// file; it refuses a record longer than `kMaxDatensatzBytes` as soon as it gets there and reads
// nothing after a fault.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

struct CsvDatensatz {
  int zeile = 0;  // 1-based line on which the record starts
  QStringList felder;
};

struct CsvFehler {
  int zeile = 0;
  QString grund;
};

class CsvLeser {
 public:
  // A track row is some 15 short fields; 64 KiB leaves room for any sane remark or quoting many
  // times over, while a file that is not a table (or a runaway quote) is stopped before it fills
  // the memory.
  static constexpr qsizetype kMaxDatensatzBytes = 64 * 1024;

  explicit CsvLeser(QIODevice& quelle);

  // The header line; empty with `fehler()` set when the table has none or it cannot be read.
  // Reads it on the first call, also when `naechster()` is called first.
  const QStringList& kopf();
  QChar trenner();

  // The next record that has a non-empty field (rows of empty fields are skipped); nothing at the
  // end of the table or after a fault.
  std::optional<CsvDatensatz> naechster();

  const std::optional<CsvFehler>& fehler() const { return fehler_; }

 private:
  enum class Zustand { Feld, Zitat, ZitatZeichen };  // ZitatZeichen: a quote seen inside quotes

  std::optional<QByteArray> physischeZeile();  // the next line with its line end; nullopt at the end
  bool kopfLesen();
  void fuettern(const QByteArray& zeile);      // decodes one line and runs it through the parser
  void zeichen(QChar c);
  void feldEnde();
  void datensatzEnde();
  void abschluss();
  void fehlerBei(int zeile, const QString& grund);

  QIODevice& quelle_;
  QByteArray puffer_;
  qsizetype pos_ = 0;
  bool quelleZuEnde_ = false;
  bool kopfGelesen_ = false;
  bool ersteZeile_ = true;
  bool fertig_ = false;

  QChar trenner_ = QLatin1Char(',');
  QStringList kopf_;
  std::optional<CsvFehler> fehler_;
  std::deque<CsvDatensatz> bereit_;

  Zustand zustand_ = Zustand::Feld;
  CsvDatensatz aktuell_;
  QString feld_;
  int zeile_ = 1;
  int zitatBeginn_ = 1;
  bool inhalt_ = false;   // anything seen since the record started (to skip blank lines)
  bool nachCr_ = false;   // the previous character ended a record with CR; a following LF belongs to it
  qsizetype datensatzBytes_ = 0;
};

struct CsvTabelle {
  QChar trenner = QLatin1Char(',');
  QStringList kopf;
  std::vector<CsvDatensatz> zeilen;  // without the header; records whose fields are all empty are left out
};

struct CsvErgebnis {
  CsvTabelle tabelle;
  std::optional<CsvFehler> fehler;  // set when the bytes are not UTF-8, a quote is malformed or a record too long
};

// The whole table at once (small tables and tests).
CsvErgebnis leseCsv(const QByteArray& utf8);
