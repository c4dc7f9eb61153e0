/*
 * Builds a track library from a CSV table without the window. baueGleiseAusTabelle reads the
 * header and then each row, checking the row's kind, spur, texts, side and number cells against
 * that kind's entry in gleisarten(). Only then does it build a TrackDef with that kind's builder.
 * baueBibliothek checks the library name and reads the table file. It writes the header and tracks
 * through writeFileAtomically only when no row was rejected. kestrinBatch turns the command line
 * into a BatchAuftrag, and kestrinDumpCommand passes one file name to dumpLibraryFile. Failures
 * come back as text with line numbers and an exit code.
 */
#include "creator/LibraryBatch.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <functional>
#include <limits>
#include <map>
#include <optional>

#include "creator/CsvTable.h"
#include "creator/constructors/Bogenweiche.h"
#include "creator/constructors/Dreiwegweiche.h"
#include "creator/constructors/Gerade.h"
#include "creator/constructors/Kreuzung.h"
#include "creator/constructors/Kreuzungsweiche.h"
#include "creator/constructors/Kurve.h"
#include "creator/constructors/Weiche.h"
#include "creator/constructors/YWeiche.h"
#include "base/AtomicWrite.h"
#include "base/CommandOperands.h"
#include "libraries/Cp1252.h"
#include "libraries/LibraryFile.h"
#include "libraries/LibraryJson.h"
#include "base/NumberFormat.h"
#include "libraries/Spuren.h"

namespace {

const QString kKind = QStringLiteral("kind");
const QString kSpur = QStringLiteral("spur");
const QString kSide = QStringLiteral("side");
const QString kBestNr = QStringLiteral("BestNr");
const QString kBemerkung = QStringLiteral("Bemerkung");

// The dialogs' number fields by their labels without the colon.
const QStringList& zahlenSpalten() {
  // Both "X Diff." and "XDiff" are listed: Weiche reads the first and Dreiwegweiche the second, so
  // a Weiche row with a filled XDiff cell is rejected as a column that does not apply.
  static const QStringList names = {QStringLiteral("Länge"),   QStringLiteral("Länge2"),  QStringLiteral("Radius"),
                                    QStringLiteral("Radius2"), QStringLiteral("Winkel"),  QStringLiteral("Winkel2"),
                                    QStringLiteral("X Diff."), QStringLiteral("Diff"),    QStringLiteral("XDiff"),
                                    QStringLiteral("XDiff2")};
  return names;
}

// What a row of one kind reads: its number fields (required ones must not be empty), whether it
// has a side, and how it is built from the values.
class Zeile;
using Bauer = std::function<std::optional<TrackDef>(const Zeile&)>;
struct Gleisart {
  QStringList pflicht;    // empty is invalid, as in the dialog
  QStringList optional;   // empty counts as 0
  bool mitSeite = false;
  Bauer baue;
};

// One row's parsed values: the shared fields, the side (Links unless the cell says Rechts) and
// each number that parsed, keyed by its column name; wert returns std::nullopt for a column that
// was blank or absent.
class Zeile {
 public:
  GemeinsameFelder gemeinsam;
  Seite seite = Seite::Links;
  std::map<QString, Feld> werte;
  Feld wert(const QString& name) const {
    const auto it = werte.find(name);
    return it == werte.end() ? std::nullopt : it->second;
  }
};

const std::map<QString, Gleisart>& gleisarten() {
  const QString laenge = QStringLiteral("Länge"), laenge2 = QStringLiteral("Länge2"), radius = QStringLiteral("Radius"),
                radius2 = QStringLiteral("Radius2"), winkel = QStringLiteral("Winkel"), winkel2 = QStringLiteral("Winkel2");
  // Built once, on the first call; a row's kind cell must equal a key exactly (for example
  // "Y-Weiche", with no spaces), and each builder copies the labels it reads.
  static const std::map<QString, Gleisart> arten = {
      {QStringLiteral("Gerade"),
       {{laenge}, {}, false, [=](const Zeile& z) { return baueGerade({z.gemeinsam, false, z.wert(laenge)}); }}},
      {QStringLiteral("Flexible"),
       {{laenge}, {}, false, [=](const Zeile& z) { return baueGerade({z.gemeinsam, true, z.wert(laenge)}); }}},
      {QStringLiteral("Kurve"),
       {{radius, winkel}, {}, false,
        [=](const Zeile& z) { return baueKurve({z.gemeinsam, z.wert(radius), z.wert(winkel)}); }}},
      {QStringLiteral("Weiche"),
       {{laenge, radius, winkel}, {QStringLiteral("X Diff.")}, true,
        [=](const Zeile& z) {
          return baueWeiche({z.gemeinsam, z.wert(laenge), z.wert(radius), z.wert(winkel),
                             z.wert(QStringLiteral("X Diff.")), z.seite});
        }}},
      {QStringLiteral("Bogenweiche"),
       {{radius, QStringLiteral("Diff"), winkel, radius2}, {}, true,
        [=](const Zeile& z) {
          return baueBogenweiche({z.gemeinsam, z.wert(radius), z.wert(QStringLiteral("Diff")), z.wert(winkel),
                                  z.wert(radius2), z.seite});
        }}},
      {QStringLiteral("Y-Weiche"),
       {{radius, winkel}, {}, false,
        [=](const Zeile& z) { return baueYWeiche({z.gemeinsam, z.wert(radius), z.wert(winkel)}); }}},
      {QStringLiteral("Dreiwegweiche"),
       {{laenge, radius, winkel, winkel2, radius2}, {QStringLiteral("XDiff"), QStringLiteral("XDiff2")}, false,
        [=](const Zeile& z) {
          return baueDreiwegweiche({z.gemeinsam, z.wert(laenge), z.wert(radius), z.wert(winkel), z.wert(winkel2),
                                    z.wert(radius2), z.wert(QStringLiteral("XDiff")), z.wert(QStringLiteral("XDiff2"))});
        }}},
      {QStringLiteral("Kreuzungsweiche"),
       {{laenge, radius, winkel}, {}, false,
        [=](const Zeile& z) {
          return baueKreuzungsweiche({z.gemeinsam, false, z.wert(laenge), z.wert(radius), z.wert(winkel)});
        }}},
      {QStringLiteral("Doppelkreuzungsweiche"),
       {{laenge, radius, winkel}, {}, false,
        [=](const Zeile& z) {
          // Same builder as Kreuzungsweiche; the flag set to true marks the double kind.
          return baueKreuzungsweiche({z.gemeinsam, true, z.wert(laenge), z.wert(radius), z.wert(winkel)});
        }}},
      {QStringLiteral("Kreuzung"),
       {{laenge, laenge2, winkel}, {}, false,
        [=](const Zeile& z) { return baueKreuzung({z.gemeinsam, z.wert(laenge), z.wert(laenge2), z.wert(winkel)}); }}},
  };
  return arten;
}

// A number as the dialogs' key filter lets it in: digits with at most one "," or "." between them.
std::optional<double> leseZahl(const QString& text, QString* grund) {
  // Checks run in order on the trimmed text: any minus sign, then the pattern, then parseDecimal.
  // For example "12," and ",5" pass the pattern, while "1.2.3" and "1e3" do not. Each refusal sets
  // *grund, so the caller must pass a valid pointer.
  const QString t = text.trimmed();
  if (t.contains(QLatin1Char('-'))) {
    *grund = QStringLiteral("Minuszeichen sind nicht erlaubt");
    return std::nullopt;
  }
  static const QRegularExpression form(QStringLiteral("^(\\d+([.,]\\d*)?|[.,]\\d+)$"));
  if (!form.match(t).hasMatch()) {
    *grund = QStringLiteral("keine Zahl");
    return std::nullopt;
  }
  const auto v = parseDecimal(t);
  // Text can pass the pattern and still be refused by parseDecimal, so this case gets a reason
  // too.
  if (!v) *grund = QStringLiteral("keine Zahl");
  return v;
}

// Far beyond any number a float keeps (a spreadsheet writes some 17 digits at most), short
// enough that nobody's paste of a whole column lands in one cell unnoticed.
constexpr qsizetype kMaxZahlZeichen = 32;
// A library counts its tracks in 16 bits.
constexpr size_t kMaxGleise = size_t(std::numeric_limits<std::int16_t>::max());
// Enough to show what is wrong with a table; the rest is not read, so the messages stay small.
constexpr size_t kMaxFehler = 100;

QString zitiert(const QString& s) { return QStringLiteral("\"") + s + QStringLiteral("\""); }

}  // namespace

TabellenGleise baueGleiseAusTabelle(QIODevice& csv) {
  TabellenGleise out;
  CsvLeser leser(csv);
  const QStringList kopf = leser.kopf();
  // A header that cannot be read ends the run with the reader's own line and reason.
  if (leser.fehler()) {
    out.fehler.push_back({leser.fehler()->zeile, leser.fehler()->grund});
    return out;
  }

  // Header: every column known, none twice, kind and spur present.
  std::map<QString, int> spalte;
  const QStringList bekannt = QStringList{kKind, kSpur, kSide, kBestNr, kBemerkung} + zahlenSpalten();
  for (int i = 0; i < kopf.size(); ++i) {
    const QString name = kopf[i].trimmed();
    if (!bekannt.contains(name))
      out.fehler.push_back({1, QStringLiteral("unbekannte Spalte %1").arg(zitiert(name))});
    else if (spalte.count(name))
      out.fehler.push_back({1, QStringLiteral("Spalte %1 kommt zweimal vor").arg(zitiert(name))});
    else
      spalte[name] = i;
  }
  // Only kind and spur are required columns; any other known column may be missing, and its cells
  // then read as empty.
  for (const QString& pflicht : {kKind, kSpur})
    if (!spalte.count(pflicht)) out.fehler.push_back({1, QStringLiteral("Spalte %1 fehlt").arg(zitiert(pflicht))});
  // Header errors stop the run before any row is read.
  if (!out.fehler.empty()) return out;

  std::vector<TrackDef> gleise;
  size_t angenommen = 0;
  while (const auto gelesen = leser.naechster()) {
    const CsvDatensatz& ds = *gelesen;
    QStringList gruende;
    // Extra fields are reported but the row is still checked, so its other reasons join the same
    // message. A row shorter than the header is allowed, and its missing cells read as empty.
    if (ds.felder.size() > kopf.size())
      gruende << QStringLiteral("%1 Felder, die Kopfzeile nennt nur %2").arg(ds.felder.size()).arg(kopf.size());
    // Gives an empty string for a column absent from the header or beyond the row's last field.
    auto zelle = [&](const QString& name) -> QString {
      const auto it = spalte.find(name);
      return it == spalte.end() || it->second >= ds.felder.size() ? QString() : ds.felder[it->second];
    };

    const QString kind = zelle(kKind);
    const auto art = gleisarten().find(kind);
    if (art == gleisarten().end()) gruende << QStringLiteral("unbekannte Gleisart %1").arg(zitiert(kind));
    const int spur = spurIndexByName(zelle(kSpur));
    if (spur < 0) gruende << QStringLiteral("unbekannte Spur %1").arg(zitiert(zelle(kSpur)));

    Zeile z;
    // A negative spur is stored but never built, since its reason keeps gruende non-empty.
    z.gemeinsam.Spur = spur;
    z.gemeinsam.BestNr = zelle(kBestNr);
    // An empty Bemerkung becomes "keine", while BestNr stays empty. The width check below still
    // reads the raw cell.
    z.gemeinsam.Bemerkung = zelle(kBemerkung).isEmpty() ? QStringLiteral("keine") : zelle(kBemerkung);
    // The record keeps these texts in fixed widths; a longer text would be cut without a word.
    for (const auto& [text, breite] : {std::pair{kBestNr, TrackDef::kBestNrWidth},
                                       std::pair{kBemerkung, TrackDef::kBemerkungWidth}}) {
      if (!isCp1252(zelle(text)))
        gruende << QStringLiteral("%1 enthält Zeichen außerhalb von Windows-1252").arg(text);
      // Width is counted in QChar units of the cell's text.
      if (zelle(text).size() > breite)
        gruende << QStringLiteral("%1 hat %2 Zeichen, höchstens %3 passen in die Bibliothek")
                       .arg(text)
                       .arg(zelle(text).size())
                       .arg(breite);
    }

    const QString seite = zelle(kSide);
    // Matching is exact and case-sensitive: empty or "Links" gives Links, "Rechts" gives Rechts,
    // and anything else is rejected.
    if (seite == QStringLiteral("Rechts")) z.seite = Seite::Rechts;
    else if (!seite.isEmpty() && seite != QStringLiteral("Links"))
      gruende << QStringLiteral("unbekannte Seite %1 (Links oder Rechts)").arg(zitiert(seite));

    // Blank cells are skipped here. A cell longer than kMaxZahlZeichen is reported without being
    // parsed, and a parsed value is stored under its column name.
    for (const QString& name : zahlenSpalten()) {
      const QString text = zelle(name).trimmed();
      if (text.isEmpty()) continue;
      QString grund;
      if (text.size() > kMaxZahlZeichen) {
        gruende << QStringLiteral("%1: %2 Zeichen sind zu lang für eine Zahl").arg(name).arg(text.size());
        continue;
      }
      const auto v = leseZahl(text, &grund);
      if (!v) gruende << QStringLiteral("%1: %2 (%3)").arg(name, grund, zitiert(text));
      else z.werte[name] = *v;
    }

    // Kind-specific checks run only for a known kind; an unknown kind has already added its
    // reason.
    if (art != gleisarten().end()) {
      const Gleisart& a = art->second;
      // A side cell on a kind without sides is rejected even when it says "Links".
      if (!a.mitSeite && !seite.isEmpty()) gruende << QStringLiteral("%1 hat keine Seite").arg(kind);
      for (const QString& name : zahlenSpalten()) {
        // For example, a Kurve row with a Länge cell gets "Spalte "Länge" gilt nicht für Kurve". A
        // blank required cell gets "ist leer", while a filled one that failed to parse was already
        // reported above.
        const bool gilt = a.pflicht.contains(name) || a.optional.contains(name);
        if (!gilt && !zelle(name).trimmed().isEmpty())
          gruende << QStringLiteral("Spalte %1 gilt nicht für %2").arg(zitiert(name), kind);
        if (a.pflicht.contains(name) && zelle(name).trimmed().isEmpty())
          gruende << QStringLiteral("Feld %1 ist leer").arg(zitiert(name));
      }
      // The builder runs only for a row with no reasons at all, so it never sees an unknown spur
      // or a missing required value.
      if (gruende.isEmpty()) {
        const auto def = a.baue(z);
        if (!def)
          gruende << QStringLiteral("die Werte ergeben kein gültiges Gleis (etwa eine Länge oder ein Winkel 0 "
                                    "oder ein Radius kleiner als die Spurweite)");
        else if (++angenommen > kMaxGleise) {
          out.fehler.push_back({ds.zeile, QStringLiteral("mehr Gleise, als eine Bibliothek fassen kann (höchstens %1)")
                                              .arg(kMaxGleise)});
          return out;
        } else if (out.fehler.empty())  // once a row is rejected, nothing will be written
          gleise.push_back(*def);
      }
    }
    // All of a row's reasons become one entry with the row's line. Reaching kMaxFehler adds a
    // closing note and returns, so the list can hold kMaxFehler + 1 entries.
    if (!gruende.isEmpty()) {
      out.fehler.push_back({ds.zeile, gruende.join(QStringLiteral("; "))});
      if (out.fehler.size() >= kMaxFehler) {
        out.fehler.push_back({ds.zeile, QStringLiteral("%1 abgelehnte Zeilen; der Rest der Tabelle wird nicht geprüft")
                                            .arg(kMaxFehler)});
        return out;
      }
    }
  }
  // A read error met while reading rows is added after the row errors.
  if (leser.fehler()) out.fehler.push_back({leser.fehler()->zeile, leser.fehler()->grund});
  // Tracks are handed out only when nothing was reported; otherwise out.gleise stays empty.
  if (out.fehler.empty()) out.gleise = std::move(gleise);
  return out;
}

// Wraps in-memory CSV bytes in a read-only QBuffer and reads them as a device.
TabellenGleise baueGleiseAusTabelle(const QByteArray& csv) {
  QBuffer puffer;
  puffer.setData(csv);
  puffer.open(QIODevice::ReadOnly);
  return baueGleiseAusTabelle(puffer);
}

BatchResult baueBibliothek(const BatchAuftrag& auftrag) {
  BatchResult r;
  // The name is checked before the table file is even opened.
  if (auftrag.name.isEmpty() || !isCp1252(auftrag.name)) {
    r.error = QStringLiteral("Der Bibliotheksname muss aus Zeichen von Windows-1252 bestehen und darf nicht leer sein.");
    r.exitCode = BatchAufruffehler;
    return r;
  }
  QFile in(auftrag.tabelle);
  if (!in.open(QIODevice::ReadOnly)) {
    r.error = QStringLiteral("%1: kann nicht gelesen werden: %2").arg(auftrag.tabelle, in.errorString());
    r.exitCode = BatchDateiFehler;
    return r;
  }
  const TabellenGleise t = baueGleiseAusTabelle(in);
  if (!t.fehler.empty()) {
    QStringList lines;
    // Each error becomes one "table:line: reason" line.
    for (const auto& f : t.fehler) lines << QStringLiteral("%1:%2: %3").arg(auftrag.tabelle).arg(f.zeile).arg(f.grund);
    r.error = lines.join(QLatin1Char('\n'));
    r.exitCode = BatchTabellenFehler;
    return r;
  }

  // As Kestrin sets up a new library.
  const LibraryHeader header{auftrag.name, 1.0f, QStringLiteral("0.9"), std::int16_t(t.gleise.size()), 0,
                             auftrag.automatischLaden};
  const QByteArray bytes = writeLibraryBytes(header, t.gleise);
  QString grund;
  // Nothing is written unless every row was accepted; the reason from writeFileAtomically ends up
  // in the error text.
  if (!writeFileAtomically(auftrag.ausgabe, bytes, &grund)) {
    r.error = QStringLiteral("%1: kann nicht geschrieben werden: %2").arg(auftrag.ausgabe, grund);
    r.exitCode = BatchDateiFehler;
    return r;
  }
  return r;
}

BatchResult kestrinBatch(const QStringList& argumente) {
  const QString batch = QStringLiteral("--batch"), name = QStringLiteral("--name"), out = QStringLiteral("--out");
  const QString noAutostart = QStringLiteral("--no-autostart");
  // --batch, --name and --out take values, while --no-autostart is a bare flag.
  const CommandOperands o = parseCommandOperands(argumente, {batch, name, out}, {noAutostart});
  QString fehler = o.error;
  // A positional operand is an error, and all three value options are required.
  if (fehler.isEmpty() && !o.positional.isEmpty()) fehler = QStringLiteral("unbekanntes Argument %1").arg(o.positional.first());
  if (fehler.isEmpty() && !(o.options.contains(batch) && o.options.contains(name) && o.options.contains(out)))
    fehler = QStringLiteral("es fehlen Angaben");
  if (!fehler.isEmpty()) {
    BatchResult r;
    // Every call error ends with the usage line.
    r.error = fehler + QStringLiteral(
                           "\nAufruf: kestrin --batch TABELLE.csv --name NAME --out DATEI.bbl [--no-autostart]");
    r.exitCode = BatchAufruffehler;
    return r;
  }
  BatchAuftrag auftrag;
  auftrag.tabelle = o.options.value(batch);
  auftrag.name = o.options.value(name);
  auftrag.ausgabe = o.options.value(out);
  // The library loads automatically unless --no-autostart was given.
  auftrag.automatischLaden = !o.options.contains(noAutostart);
  return baueBibliothek(auftrag);
}

// Exactly one positional operand is accepted, and no options at all.
BatchResult kestrinDumpCommand(const QStringList& operands) {
  const CommandOperands o = parseCommandOperands(operands, {});
  if (o.error.isEmpty() && o.positional.size() == 1) return dumpLibraryFile(o.positional.first());
  BatchResult r;
  // The parser's own error takes precedence over the generic one, and the usage line is appended
  // to either.
  r.error = (o.error.isEmpty() ? QStringLiteral("--dump erwartet eine Gleisbibliothek.") : o.error) +
            QStringLiteral("\nAufruf: kestrin --dump DATEI.bbl");
  r.exitCode = BatchAufruffehler;
  return r;
}
