/*
 * Reads a UTF-8 CSV table in two layers. physischeZeile cuts the device's bytes into lines that
 * keep their line ends. fuettern decodes each line and hands its characters to the state machine
 * in zeichen, which builds fields and records and queues each finished record in bereit_.
 * kopfLesen must run before any record is taken; kopf, trenner and naechster each trigger it on
 * first use. A fault goes through fehlerBei, which sets fertig_ so every reading loop stops.
 */
#include "creator/CsvTable.h"

#include <QBuffer>
#include <QStringDecoder>

namespace {
// Bytes asked of the device at a time.
constexpr qint64 kBlock = 64 * 1024;

// Returns the first "," or ";" outside quotes on the first logical line, so `"a,b";c` gives ';'. A
// quote toggles the quoted state. A line end outside quotes, or a header with neither delimiter,
// gives the default ','.
QChar trennerAusKopf(const QString& text) {
  bool quoted = false;
  for (QChar c : text) {
    if (c == QLatin1Char('"')) quoted = !quoted;
    else if (!quoted && (c == QLatin1Char('\n') || c == QLatin1Char('\r'))) break;
    else if (!quoted && (c == QLatin1Char(',') || c == QLatin1Char(';'))) return c;
  }
  return QLatin1Char(',');
}

// The bytes `c` takes in UTF-8 (a surrogate is half of a four-byte character).
int utf8Bytes(QChar c) {
  const char16_t u = c.unicode();
  if (u < 0x80) return 1;
  if (u < 0x800 || c.isSurrogate()) return 2;
  return 3;
}

// The message for a record over kMaxDatensatzBytes; both the line reader and the parser use it.
QString zuLang() {
  return QStringLiteral("die Zeile ist länger als %1 Bytes").arg(CsvLeser::kMaxDatensatzBytes);
}
}  // namespace

CsvLeser::CsvLeser(QIODevice& quelle) : quelle_(quelle) {}

// Only the first fault is kept with its line; a later one only sets fertig_ again.
void CsvLeser::fehlerBei(int zeile, const QString& grund) {
  if (!fehler_) fehler_ = CsvFehler{zeile, grund};
  fertig_ = true;
}

std::optional<QByteArray> CsvLeser::physischeZeile() {
  for (;;) {
    const char* d = puffer_.constData();
    const qsizetype n = puffer_.size();
    qsizetype j = pos_;
    while (j < n && d[j] != '\n' && d[j] != '\r') ++j;
    // A CRLF split between two reads comes out as two lines; the parser drops the LF after a CR.
    if (j < n) {
      // A CR directly followed by LF in the buffer is taken with it, so "a\r\nb" yields "a\r\n"
      // and then "b".
      qsizetype ende = j + 1;
      if (d[j] == '\r' && ende < n && d[ende] == '\n') ++ende;
      QByteArray zeile = puffer_.mid(pos_, ende - pos_);
      pos_ = ende;
      return zeile;
    }
    // A remainder with no line end that is already over the limit cannot become an allowed record,
    // so reading stops instead of growing the buffer further.
    if (n - pos_ > kMaxDatensatzBytes + 2) {  // +2: room for the line end
      fehlerBei(aktuell_.zeile, zuLang());
      return std::nullopt;
    }
    // At the source's end the last line may lack a line end and is returned as it is; nullopt
    // comes only once nothing is left.
    if (quelleZuEnde_) {
      if (pos_ == n) return std::nullopt;
      QByteArray zeile = puffer_.mid(pos_);
      pos_ = n;
      return zeile;
    }
    // Keep only the unread part, then read the next block.
    puffer_.remove(0, pos_);
    pos_ = 0;
    const qsizetype alt = puffer_.size();
    puffer_.resize(alt + kBlock);
    const qint64 gelesen = quelle_.read(puffer_.data() + alt, kBlock);
    // A failed read (negative) keeps the buffer as it was and reports the device's error. Zero
    // bytes marks the source as ended, and the next pass returns the rest.
    puffer_.resize(alt + (gelesen > 0 ? gelesen : 0));
    if (gelesen < 0) {
      fehlerBei(aktuell_.zeile, QStringLiteral("die Tabelle kann nicht weiter gelesen werden: %1").arg(quelle_.errorString()));
      return std::nullopt;
    }
    if (gelesen == 0) quelleZuEnde_ = true;
  }
}

void CsvLeser::fuettern(const QByteArray& zeile) {
  // A line end is never part of a multi-byte sequence, so every line decodes on its own.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder.decode(zeile);
  if (decoder.hasError()) {
    fehlerBei(zeile_, QStringLiteral("keine gültige UTF-8-Kodierung"));
    return;
  }
  // Only the very first line loses a leading byte order mark; one on a later line stays in the
  // text.
  if (ersteZeile_ && text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  ersteZeile_ = false;
  // Stops as soon as a fault set fertig_, so nothing after the faulty character is parsed.
  for (QChar c : text) {
    if (fertig_) return;
    zeichen(c);
  }
}

void CsvLeser::feldEnde() {
  aktuell_.felder.append(feld_);
  feld_.clear();
}

// Every record end closes its last field. A record without content (a blank line) is dropped, and
// the next record starts with a byte count of zero.
void CsvLeser::datensatzEnde() {
  feldEnde();
  if (inhalt_) bereit_.push_back(std::move(aktuell_));
  aktuell_ = CsvDatensatz{};
  inhalt_ = false;
  datensatzBytes_ = 0;
}

void CsvLeser::zeichen(QChar c) {
  // An LF right after a CR that ended a record is swallowed, so CRLF counts as one line end.
  if (nachCr_) {
    nachCr_ = false;
    if (c == QLatin1Char('\n')) return;
  }
  // Counts the record's UTF-8 bytes, quotes and delimiters included but not line ends outside
  // quotes; passing the limit reports the record's first line.
  auto zaehlen = [&] {
    datensatzBytes_ += utf8Bytes(c);
    if (datensatzBytes_ > kMaxDatensatzBytes) fehlerBei(aktuell_.zeile, zuLang());
  };
  switch (zustand_) {
    case Zustand::Zitat:
      // A quoted field runs to the next quote that is not doubled; it may span lines.
      zaehlen();
      if (c == QLatin1Char('"')) {
        zustand_ = Zustand::ZitatZeichen;
        return;
      }
      // Inside quotes only LF advances the line count, so a quoted CRLF counts as one line.
      if (c == QLatin1Char('\n')) ++zeile_;
      feld_.append(c);
      return;
    case Zustand::ZitatZeichen:
      if (c == QLatin1Char('"')) {  // doubled: one quote in the field
        zaehlen();
        feld_.append(c);
        zustand_ = Zustand::Zitat;
        return;
      }
      // After a closing quote only a delimiter or a line end may follow. Either one falls through
      // to the handling below, so in `"a",b` the comma ends field a.
      zustand_ = Zustand::Feld;
      if (c != trenner_ && c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
        fehlerBei(zeile_, QStringLiteral("Zeichen nach dem schließenden Anführungszeichen"));
        return;
      }
      break;
    case Zustand::Feld:
      break;
  }
  if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
    datensatzEnde();
    ++zeile_;
    aktuell_.zeile = zeile_;
    nachCr_ = c == QLatin1Char('\r');
    return;
  }
  zaehlen();
  // A quote opens quoting only as the field's first character; zitatBeginn_ keeps its line for the
  // message about an unclosed quote.
  if (c == QLatin1Char('"') && feld_.isEmpty()) {
    zustand_ = Zustand::Zitat;
    zitatBeginn_ = zeile_;
    inhalt_ = true;
  } else if (c == trenner_) {
    inhalt_ = true;
    feldEnde();
  } else if (c == QLatin1Char('"')) {
    fehlerBei(zeile_, QStringLiteral("Anführungszeichen mitten in einem Feld ohne Anführungszeichen"));
  } else {
    inhalt_ = true;
    feld_.append(c);
  }
}

// At the end of input an open quote is a fault; otherwise a last record without a line end is
// still completed.
void CsvLeser::abschluss() {
  if (zustand_ == Zustand::Zitat) {
    fehlerBei(zitatBeginn_, QStringLiteral("Anführungszeichen wird nicht geschlossen"));
    return;
  }
  if (inhalt_ || !feld_.isEmpty()) datensatzEnde();
  fertig_ = true;
}

bool CsvLeser::kopfLesen() {
  kopfGelesen_ = true;
  aktuell_.zeile = 1;
  // The delimiter is the first "," or ";" of the header outside quotes, so the header's lines
  // are gathered (up to the end of its last quoted field) before any is parsed.
  std::vector<QByteArray> zeilen;
  QByteArray kopfBytes;
  while (!fertig_) {
    auto z = physischeZeile();
    if (!z) break;
    kopfBytes += *z;
    zeilen.push_back(std::move(*z));
    // An even number of quotes means every quoted field is closed, so the header is complete. An
    // unclosed quote makes it read on until the size limit stops it.
    if (kopfBytes.count('"') % 2 == 0) break;
    if (kopfBytes.size() > kMaxDatensatzBytes + 2) fehlerBei(1, zuLang());
  }
  if (fertig_) return false;
  trenner_ = trennerAusKopf(QString::fromUtf8(kopfBytes));
  for (const QByteArray& z : zeilen) fuettern(z);
  // Reads on until the header record is finished; blank lines before it give no record and are
  // passed over.
  while (bereit_.empty() && !fertig_) {
    auto z = physischeZeile();
    if (z) fuettern(*z);
    else if (!fertig_) abschluss();
  }
  if (bereit_.empty()) {
    fehlerBei(1, QStringLiteral("die Tabelle hat keine Kopfzeile"));
    return false;
  }
  kopf_ = bereit_.front().felder;
  bereit_.pop_front();
  return true;
}

const QStringList& CsvLeser::kopf() {
  if (!kopfGelesen_) kopfLesen();
  return kopf_;
}

QChar CsvLeser::trenner() {
  kopf();
  return trenner_;
}

std::optional<CsvDatensatz> CsvLeser::naechster() {
  if (!kopfGelesen_ && !kopfLesen()) return std::nullopt;
  for (;;) {
    while (!bereit_.empty()) {
      CsvDatensatz ds = std::move(bereit_.front());
      bereit_.pop_front();
      bool leer = true;
      // A record whose fields are all empty or only whitespace is passed over, e.g. the row " , ".
      for (const QString& f : ds.felder) leer = leer && f.trimmed().isEmpty();
      if (!leer) return ds;
    }
    // The queue is emptied before fertig_ is checked, so records finished before a fault or the
    // end are still returned.
    if (fertig_) return std::nullopt;
    const auto z = physischeZeile();
    if (z) fuettern(*z);
    else if (!fertig_) abschluss();
  }
}

// Reads the header, then every record. After a fault the table holds what was read before it, and
// the header stays empty when it could not be read.
CsvErgebnis leseCsv(const QByteArray& utf8) {
  CsvErgebnis result;
  QBuffer puffer;
  puffer.setData(utf8);
  puffer.open(QIODevice::ReadOnly);
  CsvLeser leser(puffer);
  result.tabelle.kopf = leser.kopf();
  result.tabelle.trenner = leser.trenner();
  while (auto ds = leser.naechster()) result.tabelle.zeilen.push_back(std::move(*ds));
  result.fehler = leser.fehler();
  return result;
}
