#pragma once
// A UTF-8 table in the CSV form of RFC 4180, as spreadsheets export it: the first line names the
// columns and fixes the delimiter ("," or ";", whichever comes first outside quotes), fields may
// be quoted ("" inside quotes is one quote), records end with CRLF or LF. Every record remembers
// the line it starts on, so messages can name it.

#include <QByteArray>
#include <QString>
#include <QStringList>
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

struct CsvTabelle {
  QChar trenner = QLatin1Char(',');
  QStringList kopf;
  std::vector<CsvDatensatz> zeilen;  // without the header; records whose fields are all empty are left out
};

struct CsvErgebnis {
  CsvTabelle tabelle;
  std::optional<CsvFehler> fehler;  // set when the bytes are not UTF-8 or a quote is malformed
};

CsvErgebnis leseCsv(const QByteArray& utf8);
