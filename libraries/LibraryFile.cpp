/*
 * Reads and writes the library file format: a fixed header followed by back-to-back track records
 * whose length follows from their own counts and flags. ReadTrackDef and WriteBBD mirror each
 * other field by field, so a field added to one must be added to the other at the same place.
 * readLibraryBytes parses a buffer already in memory with a ByteReader and stops at the first
 * damaged record. The writers build bytes with a ByteWriter, and overwriteFileStart puts them over
 * the start of an existing file.
 */
#include "libraries/LibraryFile.h"

#include "base/AtomicWrite.h"
#include "base/SystemErrorText.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace {
// Byte sizes of one element: three floats for a point; four floats and a colour byte for a line;
// five floats and a colour byte for an arc.
constexpr int kMpointBytes = 12;
constexpr int kLinieBytes = 17;
constexpr int kBogenBytes = 21;

// Elements for a highest index `last`, or -1 when that count cannot be sized from the bytes left.
qsizetype elementsFor(int last, int elementBytes, const ByteReader& in) {
  if (last < 0) return -1;
  // Counts are stored as the highest index, so last 0 means one element. The total is checked
  // against the bytes left before anything is resized: last 3 with 12-byte points needs 48 bytes.
  const qsizetype n = qsizetype(last) + 1;
  return in.canRead(n * elementBytes) ? n : -1;
}
}  // namespace

RecordReadResult ReadTrackDef(ByteReader& in, TrackDef& def) {
  // Each array starts with one default element, so a record whose flags skip lines or arcs still
  // has a first entry. Gueltig starts false, so bitmap and damaged records stay unchosen.
  def.Linien.assign(1, GleisLinie{});
  def.Bogen.assign(1, GleisBogen{});
  def.Gueltig = false;

  def.Bemerkung = in.text(TrackDef::kBemerkungWidth);
  def.BestNr = in.text(TrackDef::kBestNrWidth);
  def.Typ = in.u8();
  for (auto& b : def.Reserve) b = in.u8();
  // This check covers the part every record shares; bitmap objects end after it.
  if (!in.ok()) return RecordReadResult::Damaged;
  if (def.isBitmapObject()) return RecordReadResult::Ok;

  def.AnzahlLinien = in.i16();
  def.Schwellenlinien = in.u8();
  def.BettStart = in.u8();
  def.HatLinien = in.flag16();
  def.AnzahlBogen = in.i16();
  def.Reserve2 = in.u8();
  def.HatBogen = in.flag16();
  def.Radius = in.f32();
  def.Breite = in.f32();
  def.Hoehe = in.f32();
  def.Laenge = in.f32();
  def.Spur = in.u8();
  def.Winkel = in.f32();
  def.AnzahlMpoints = in.u8();
  if (!in.ok()) return RecordReadResult::Damaged;

  // Each element block is checked as a whole before anything is sized, then decoded in place.
  const qsizetype points = elementsFor(def.AnzahlMpoints, kMpointBytes, in);
  if (points < 0) return RecordReadResult::Damaged;
  def.Mpoints.resize(points);
  // block is called only after elementsFor has confirmed the bytes exist, and f32At decodes at
  // fixed offsets inside each element.
  const char* p = in.block(points * kMpointBytes);
  for (auto& m : def.Mpoints) {
    m = DefMPoint{ByteReader::f32At(p), ByteReader::f32At(p + 4), ByteReader::f32At(p + 8)};
    p += kMpointBytes;
  }
  // Lines and arcs are in the file only when their flag is set; otherwise the single default
  // element from the top stays.
  if (def.HatLinien) {
    const qsizetype lines = elementsFor(def.AnzahlLinien, kLinieBytes, in);
    if (lines < 0) return RecordReadResult::Damaged;
    def.Linien.resize(lines);
    p = in.block(lines * kLinieBytes);
    for (auto& l : def.Linien) {
      l = GleisLinie{ByteReader::f32At(p), ByteReader::f32At(p + 4), ByteReader::f32At(p + 8),
                     ByteReader::f32At(p + 12), std::uint8_t(p[16])};
      p += kLinieBytes;
    }
  }
  if (def.HatBogen) {
    const qsizetype arcs = elementsFor(def.AnzahlBogen, kBogenBytes, in);
    if (arcs < 0) return RecordReadResult::Damaged;
    def.Bogen.resize(arcs);
    p = in.block(arcs * kBogenBytes);
    for (auto& b : def.Bogen) {
      b = GleisBogen{ByteReader::f32At(p),      ByteReader::f32At(p + 4),  ByteReader::f32At(p + 8),
                     ByteReader::f32At(p + 12), ByteReader::f32At(p + 16), std::uint8_t(p[20])};
      p += kBogenBytes;
    }
  }
  // A placed track holds at most eight points, and its place follows from the points: a record
  // with more, or with a point that is no number, is kept but cannot be chosen.
  def.Gueltig = def.AnzahlMpoints < kMaxTrackMpoints &&
                std::all_of(def.Mpoints.begin(), def.Mpoints.end(), [](const DefMPoint& m) {
                  return std::isfinite(m.X) && std::isfinite(m.Y) && std::isfinite(m.Winkel);
                });
  return RecordReadResult::Ok;
}

void WriteBBD(const TrackDef& def, ByteWriter& out) {
  out.text(def.Bemerkung, TrackDef::kBemerkungWidth);
  out.text(def.BestNr, TrackDef::kBestNrWidth);
  out.u8(def.Typ);
  for (auto b : def.Reserve) out.u8(b);
  if (def.isBitmapObject()) return;

  out.i16(def.AnzahlLinien);
  out.u8(def.Schwellenlinien);
  out.u8(def.BettStart);
  out.flag16(def.HatLinien);
  out.i16(def.AnzahlBogen);
  out.u8(def.Reserve2);
  out.flag16(def.HatBogen);
  out.f32(def.Radius);
  out.f32(def.Breite);
  out.f32(def.Hoehe);
  out.f32(def.Laenge);
  out.u8(def.Spur);
  out.f32(def.Winkel);
  out.u8(def.AnzahlMpoints);
  // The counts decide how many elements the file holds; missing elements are written as zeros.
  auto element = [](const auto& v, int i) { return i < int(v.size()) ? v[i] : typename std::decay_t<decltype(v)>::value_type{}; };
  // The loops run to the highest index inclusive, as the reader does: AnzahlMpoints 2 writes three
  // points.
  for (int i = 0; i <= def.AnzahlMpoints; ++i) {
    const DefMPoint p = element(def.Mpoints, i);
    out.f32(p.X);
    out.f32(p.Y);
    out.f32(p.Winkel);
  }
  if (def.HatLinien) {
    for (int i = 0; i <= def.AnzahlLinien; ++i) {
      const GleisLinie l = element(def.Linien, i);
      out.f32(l.X1);
      out.f32(l.Y1);
      out.f32(l.X2);
      out.f32(l.Y2);
      out.u8(l.Farbe);
    }
  }
  if (def.HatBogen) {
    for (int i = 0; i <= def.AnzahlBogen; ++i) {
      const GleisBogen b = element(def.Bogen, i);
      out.f32(b.Radius);
      out.f32(b.X);
      out.f32(b.Y);
      out.f32(b.EndWinkel);
      out.f32(b.StartWinkel);
      out.u8(b.Farbe);
    }
  }
}

bool hasLibrarySignature(const QByteArray& bytes) {
  return bytes.size() >= kLibrarySignatureSize &&
         std::memcmp(bytes.constData(), kLibrarySignature, kLibrarySignatureSize) == 0;
}

LibraryFileContents readLibraryBytes(const QByteArray& bytes, bool readRecords) {
  LibraryFileContents result;
  // The signature and the full header length are both checked before reading, so every header
  // field below lies inside the buffer.
  if (!hasLibrarySignature(bytes) || bytes.size() < kLibraryHeaderSize) {
    result.status = LibraryReadStatus::BadSignature;
    return result;
  }
  ByteReader in(bytes);
  // Steps over the signature bytes already compared.
  in.raw(kLibrarySignatureSize);
  LibraryHeader& h = result.header;
  h.BName = in.text(LibraryHeader::kBNameWidth);
  h.BVersion = in.f32();
  h.PrgVersNeed = in.text(LibraryHeader::kPrgVersNeedWidth);
  h.AllTracks = in.i16();
  h.AllBmpObjects = in.i16();
  h.AutomaticStart = in.flag16();
  // A negative record count is reported like a foreign file, not as damage.
  if (h.AllTracks < 0) {
    result.status = LibraryReadStatus::BadSignature;
    return result;
  }
  // Header-only mode stops here with the records empty and the status Ok.
  if (!readRecords) return result;

  // No record is shorter than a bitmap record: the count cannot make us reserve more than the bytes allow.
  result.records.reserve(std::min<qsizetype>(h.AllTracks, in.remaining() / kBitmapRecordSize + 1));
  for (int i = 0; i < h.AllTracks; ++i) {
    TrackDef def;
    if (ReadTrackDef(in, def) == RecordReadResult::Damaged) {
      result.status = LibraryReadStatus::Damaged;
      // The damaged record itself is not added, so records.size() equals damagedRecord.
      result.damagedRecord = i;
      break;
    }
    result.records.push_back(std::move(def));
  }
  return result;
}

QByteArray writeLibraryHeader(const LibraryHeader& h) {
  ByteWriter out;
  out.raw(QByteArray(kLibrarySignature, kLibrarySignatureSize));
  out.text(h.BName, LibraryHeader::kBNameWidth);
  out.f32(h.BVersion);
  out.text(h.PrgVersNeed, LibraryHeader::kPrgVersNeedWidth);
  out.i16(h.AllTracks);
  out.i16(h.AllBmpObjects);
  out.flag16(h.AutomaticStart);
  return out.bytes();
}

QByteArray writeLibraryBytes(const LibraryHeader& header, const std::vector<TrackDef>& records) {
  ByteWriter out;
  out.raw(writeLibraryHeader(header));
  for (const auto& def : records) WriteBBD(def, out);
  return out.bytes();
}

bool overwriteFileStart(const QString& path, const QByteArray& bytes, QString* error) {
  // When no file exists yet, the new bytes are written as they are.
  QByteArray content = bytes;
  QFile old(path);
  if (old.exists()) {
    if (!old.open(QIODevice::ReadOnly)) {
      if (error) *error = fileErrorText(old);
      return false;
    }
    const QByteArray previous = old.readAll();
    old.close();
    // Bytes beyond the new content stay, as when the file is written without truncation.
    if (previous.size() > content.size()) content.append(previous.constData() + content.size(), previous.size() - content.size());
  }
  return writeFileAtomically(path, content, error);
}
