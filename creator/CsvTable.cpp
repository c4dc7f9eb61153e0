#include "CsvTable.h"

#include <QStringDecoder>

namespace {
// The first line whose bytes are not valid UTF-8 (1-based).
int ersteFalscheZeile(const QByteArray& bytes) {
  const QList<QByteArray> lines = bytes.split('\n');
  for (int i = 0; i < lines.size(); ++i) {
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = dec.decode(lines[i]);
    if (dec.hasError()) return i + 1;
  }
  return 1;
}

QChar trennerAusKopf(const QString& text) {
  bool quoted = false;
  for (QChar c : text) {
    if (c == QLatin1Char('"')) quoted = !quoted;
    else if (!quoted && (c == QLatin1Char('\n') || c == QLatin1Char('\r'))) break;
    else if (!quoted && (c == QLatin1Char(',') || c == QLatin1Char(';'))) return c;
  }
  return QLatin1Char(',');
}
}  // namespace

CsvErgebnis leseCsv(const QByteArray& utf8) {
  CsvErgebnis result;
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder.decode(utf8);
  if (decoder.hasError()) {
    result.fehler = CsvFehler{ersteFalscheZeile(utf8), QStringLiteral("keine gültige UTF-8-Kodierung")};
    return result;
  }
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);

  const QChar trenner = trennerAusKopf(text);
  result.tabelle.trenner = trenner;

  std::vector<CsvDatensatz> records;
  CsvDatensatz current;
  QString field;
  int line = 1;
  current.zeile = 1;
  bool recordHasContent = false;  // anything seen since the record started (to skip blank lines)
  const qsizetype n = text.size();
  qsizetype i = 0;

  auto endField = [&] {
    current.felder.append(field);
    field.clear();
  };
  auto endRecord = [&] {
    endField();
    if (recordHasContent) records.push_back(current);
    current = CsvDatensatz{};
    recordHasContent = false;
  };

  while (i < n) {
    const QChar c = text[i];
    if (c == QLatin1Char('"') && field.isEmpty()) {
      // A quoted field: runs to the next quote that is not doubled; may span lines.
      const int start = line;
      recordHasContent = true;
      ++i;
      bool closed = false;
      while (i < n) {
        const QChar q = text[i];
        if (q == QLatin1Char('"')) {
          if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
            field.append(q);
            i += 2;
            continue;
          }
          closed = true;
          ++i;
          break;
        }
        if (q == QLatin1Char('\n')) ++line;
        field.append(q);
        ++i;
      }
      if (!closed) {
        result.fehler = CsvFehler{start, QStringLiteral("Anführungszeichen wird nicht geschlossen")};
        return result;
      }
      if (i < n && text[i] != trenner && text[i] != QLatin1Char('\r') && text[i] != QLatin1Char('\n')) {
        result.fehler = CsvFehler{line, QStringLiteral("Zeichen nach dem schließenden Anführungszeichen")};
        return result;
      }
      continue;
    }
    if (c == trenner) {
      recordHasContent = true;
      endField();
      ++i;
      continue;
    }
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) ++i;
      ++i;
      endRecord();
      ++line;
      current.zeile = line;
      continue;
    }
    if (c == QLatin1Char('"')) {
      result.fehler = CsvFehler{line, QStringLiteral("Anführungszeichen mitten in einem Feld ohne Anführungszeichen")};
      return result;
    }
    recordHasContent = true;
    field.append(c);
    ++i;
  }
  if (recordHasContent || !field.isEmpty()) endRecord();

  if (records.empty()) {
    result.fehler = CsvFehler{1, QStringLiteral("die Tabelle hat keine Kopfzeile")};
    return result;
  }
  result.tabelle.kopf = records.front().felder;
  for (size_t k = 1; k < records.size(); ++k) {
    bool allEmpty = true;
    for (const QString& f : records[k].felder) allEmpty = allEmpty && f.trimmed().isEmpty();
    if (!allEmpty) result.tabelle.zeilen.push_back(records[k]);
  }
  return result;
}
