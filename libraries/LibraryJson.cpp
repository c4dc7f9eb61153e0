#include "LibraryJson.h"

#include <QFile>
#include <QFileInfo>
#include <charconv>
#include <cmath>

#include "Descriptions.h"
#include "ErrorTexts.h"

namespace {
class JsonWriter {
 public:
  QByteArray out;

  void str(const QString& s) {
    out += '"';
    for (QChar c : s) {
      const char16_t u = c.unicode();
      switch (u) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
          if (u < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(u));
            out += buf;
          } else {
            out += QString(c).toUtf8();
          }
      }
    }
    out += '"';
  }
  void f32(float v) {
    if (!std::isfinite(v)) {
      str(std::isnan(v) ? QStringLiteral("NaN") : v > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity"));
      return;
    }
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr - buf);
  }
  void integer(long long v) { out += QByteArray::number(v); }
  void boolean(bool v) { out += v ? "true" : "false"; }

  // Members are written as "key": value with commas managed here.
  void key(const char* k) {
    if (needComma_) out += ',';
    out += '"';
    out += k;
    out += "\":";
    needComma_ = false;
  }
  void beginObject() { sep(); out += '{'; needComma_ = false; }
  void endObject() { out += '}'; needComma_ = true; }
  void beginArray() { sep(); out += '['; needComma_ = false; }
  void endArray() { out += ']'; needComma_ = true; }
  void value() { sep(); }
  void done() { needComma_ = true; }

 private:
  void sep() {
    if (needComma_) out += ',';
    needComma_ = false;
  }
  bool needComma_ = false;
};

void writeRecord(JsonWriter& w, const TrackDef& d) {
  w.beginObject();
  w.key("Bemerkung"); w.str(d.Bemerkung); w.done();
  w.key("BestNr"); w.str(d.BestNr); w.done();
  w.key("Typ"); w.integer(d.Typ); w.done();
  w.key("Reserve");
  w.beginArray();
  for (auto b : d.Reserve) { w.value(); w.integer(b); w.done(); }
  w.endArray();
  if (!d.isBitmapObject()) {
    w.key("AnzahlLinien"); w.integer(d.AnzahlLinien); w.done();
    w.key("Schwellenlinien"); w.integer(d.Schwellenlinien); w.done();
    w.key("BettStart"); w.integer(d.BettStart); w.done();
    w.key("HatLinien"); w.boolean(d.HatLinien); w.done();
    w.key("AnzahlBogen"); w.integer(d.AnzahlBogen); w.done();
    w.key("Reserve2"); w.integer(d.Reserve2); w.done();
    w.key("HatBogen"); w.boolean(d.HatBogen); w.done();
    w.key("Radius"); w.f32(d.Radius); w.done();
    w.key("Breite"); w.f32(d.Breite); w.done();
    w.key("Hoehe"); w.f32(d.Hoehe); w.done();
    w.key("Laenge"); w.f32(d.Laenge); w.done();
    w.key("Spur"); w.integer(d.Spur); w.done();
    w.key("Winkel"); w.f32(d.Winkel); w.done();
    w.key("AnzahlMpoints"); w.integer(d.AnzahlMpoints); w.done();
    w.key("Mpoints");
    w.beginArray();
    for (const auto& p : d.Mpoints) {
      w.beginObject();
      w.key("X"); w.f32(p.X); w.done();
      w.key("Y"); w.f32(p.Y); w.done();
      w.key("Winkel"); w.f32(p.Winkel); w.done();
      w.endObject();
    }
    w.endArray();
    w.key("Linien");
    w.beginArray();
    if (d.HatLinien) {
      for (const auto& l : d.Linien) {
        w.beginObject();
        w.key("X1"); w.f32(l.X1); w.done();
        w.key("Y1"); w.f32(l.Y1); w.done();
        w.key("X2"); w.f32(l.X2); w.done();
        w.key("Y2"); w.f32(l.Y2); w.done();
        w.key("Farbe"); w.integer(l.Farbe); w.done();
        w.endObject();
      }
    }
    w.endArray();
    w.key("Bogen");
    w.beginArray();
    if (d.HatBogen) {
      for (const auto& b : d.Bogen) {
        w.beginObject();
        w.key("Radius"); w.f32(b.Radius); w.done();
        w.key("X"); w.f32(b.X); w.done();
        w.key("Y"); w.f32(b.Y); w.done();
        w.key("EndWinkel"); w.f32(b.EndWinkel); w.done();
        w.key("StartWinkel"); w.f32(b.StartWinkel); w.done();
        w.key("Farbe"); w.integer(b.Farbe); w.done();
        w.endObject();
      }
    }
    w.endArray();
  }
  w.key("Gueltig"); w.boolean(d.Gueltig); w.done();
  w.key("Beschreibung"); w.str(GleisBeschreibung(d)); w.done();
  w.key("Kurzname"); w.str(GleisKurzname(d)); w.done();
  w.endObject();
}
}  // namespace

QByteArray libraryToJson(const LibraryFileContents& contents) {
  JsonWriter w;
  const LibraryHeader& h = contents.header;
  w.beginObject();
  w.key("BName"); w.str(h.BName); w.done();
  w.key("BVersion"); w.f32(h.BVersion); w.done();
  w.key("PrgVersNeed"); w.str(h.PrgVersNeed); w.done();
  w.key("AllTracks"); w.integer(h.AllTracks); w.done();
  w.key("AllBmpObjects"); w.integer(h.AllBmpObjects); w.done();
  w.key("AutomaticStart"); w.boolean(h.AutomaticStart); w.done();
  w.key("records");
  w.beginArray();
  for (const auto& record : contents.records) writeRecord(w, record);
  w.endArray();
  w.endObject();
  w.out += '\n';
  return w.out;
}

BatchResult dumpLibraryFile(const QString& path) {
  BatchResult r;
  QFile file(path);
  if (path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
    r.error = "Die Gleisbibliothek " + path + " konnte nicht gefunden werden.";
    r.exitCode = 1;
    return r;
  }
  const LibraryFileContents contents = readLibraryBytes(file.readAll());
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
