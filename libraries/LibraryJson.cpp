/*
 * Turns library contents into JSON text for the batch interface. writeTrackDefJson emits one
 * record's fields in file order, plus the validity flag and both description texts.
 * writeLibraryJsonFields adds the header fields and the records array to an object already open,
 * and libraryToJson wraps that in its own object. dumpLibraryFile reads a file, maps the read
 * result to an exit code and an error text, and still prints what was read from a damaged library.
 */
#include "libraries/LibraryJson.h"

#include <QFile>
#include <QFileInfo>

#include "libraries/Descriptions.h"
#include "base/JsonText.h"
#include "libraries/ErrorTexts.h"

void writeTrackDefJson(JsonText& w, const TrackDef& d) {
  w.beginObject();
  w.key("Bemerkung"); w.str(d.Bemerkung);
  w.key("BestNr"); w.str(d.BestNr);
  w.key("Typ"); w.integer(d.Typ);
  w.key("Reserve");
  w.beginArray();
  for (auto b : d.Reserve) { w.integer(b); }
  w.endArray();
  // Bitmap objects carry only the common fields, as in the file, so the geometry keys are absent
  // for them.
  if (!d.isBitmapObject()) {
    w.key("AnzahlLinien"); w.integer(d.AnzahlLinien);
    w.key("Schwellenlinien"); w.integer(d.Schwellenlinien);
    w.key("BettStart"); w.integer(d.BettStart);
    w.key("HatLinien"); w.boolean(d.HatLinien);
    w.key("AnzahlBogen"); w.integer(d.AnzahlBogen);
    w.key("Reserve2"); w.integer(d.Reserve2);
    w.key("HatBogen"); w.boolean(d.HatBogen);
    w.key("Radius"); w.f32(d.Radius);
    w.key("Breite"); w.f32(d.Breite);
    w.key("Hoehe"); w.f32(d.Hoehe);
    w.key("Laenge"); w.f32(d.Laenge);
    w.key("Spur"); w.integer(d.Spur);
    w.key("Winkel"); w.f32(d.Winkel);
    w.key("AnzahlMpoints"); w.integer(d.AnzahlMpoints);
    w.key("Mpoints");
    w.beginArray();
    for (const auto& p : d.Mpoints) {
      w.beginObject();
      w.key("X"); w.f32(p.X);
      w.key("Y"); w.f32(p.Y);
      w.key("Winkel"); w.f32(p.Winkel);
      w.endObject();
    }
    w.endArray();
    w.key("Linien");
    w.beginArray();
    // The Linien and Bogen keys are always written. Their arrays stay empty when the flag is off,
    // even though the definition holds one default element.
    if (d.HatLinien) {
      for (const auto& l : d.Linien) {
        w.beginObject();
        w.key("X1"); w.f32(l.X1);
        w.key("Y1"); w.f32(l.Y1);
        w.key("X2"); w.f32(l.X2);
        w.key("Y2"); w.f32(l.Y2);
        w.key("Farbe"); w.integer(l.Farbe);
        w.endObject();
      }
    }
    w.endArray();
    w.key("Bogen");
    w.beginArray();
    if (d.HatBogen) {
      for (const auto& b : d.Bogen) {
        w.beginObject();
        w.key("Radius"); w.f32(b.Radius);
        w.key("X"); w.f32(b.X);
        w.key("Y"); w.f32(b.Y);
        w.key("EndWinkel"); w.f32(b.EndWinkel);
        w.key("StartWinkel"); w.f32(b.StartWinkel);
        w.key("Farbe"); w.integer(b.Farbe);
        w.endObject();
      }
    }
    w.endArray();
  }
  // Gueltig, Beschreibung and Kurzname are not stored in the file: Gueltig is set while reading
  // and the texts are built from the fields.
  w.key("Gueltig"); w.boolean(d.Gueltig);
  w.key("Beschreibung"); w.str(GleisBeschreibung(d));
  w.key("Kurzname"); w.str(GleisKurzname(d));
  w.endObject();
}

void writeLibraryJsonFields(JsonText& w, const LibraryFileContents& contents) {
  const LibraryHeader& h = contents.header;
  w.key("BName"); w.str(h.BName);
  w.key("BVersion"); w.f32(h.BVersion);
  w.key("PrgVersNeed"); w.str(h.PrgVersNeed);
  w.key("AllTracks"); w.integer(h.AllTracks);
  w.key("AllBmpObjects"); w.integer(h.AllBmpObjects);
  w.key("AutomaticStart"); w.boolean(h.AutomaticStart);
  w.key("records");
  w.beginArray();
  for (const auto& record : contents.records) writeTrackDefJson(w, record);
  w.endArray();
}

QByteArray libraryToJson(const LibraryFileContents& contents) {
  JsonText w;
  w.beginObject();
  writeLibraryJsonFields(w, contents);
  w.endObject();
  w.out += '\n';
  return w.out;
}

BatchResult dumpLibraryFile(const QString& path) {
  BatchResult r;
  QFile file(path);
  // An empty path, a directory or an unreadable file all give exit code 1 with the same not-found
  // message.
  if (path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
    r.error = "Die Gleisbibliothek " + path + " konnte nicht gefunden werden.";
    r.exitCode = 1;
    return r;
  }
  const LibraryFileContents contents = readLibraryBytes(file.readAll());
  // A rejected file gives message 9 and no JSON. A damaged one below still prints JSON with the
  // records before the damage, with exit code 2.
  if (contents.status == LibraryReadStatus::BadSignature) {
    r.error = ErrorText(9, path);
    r.exitCode = 1;
    return r;
  }
  r.out = libraryToJson(contents);
  if (contents.status == LibraryReadStatus::Damaged) {
    r.error = QStringLiteral("Dise Gleisbibliothek ist beschädigt!");
    r.exitCode = 2;
  }
  return r;
}
