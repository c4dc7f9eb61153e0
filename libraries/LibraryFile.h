#pragma once
// The library file (.bbl): a 60-byte header and `AllTracks` records without length prefixes.
// Readers work on the whole file in memory and report damage as a value.

#include <QByteArray>
#include <QString>
#include <vector>

#include "libraries/ByteIO.h"
#include "libraries/TrackDef.h"

inline constexpr char kLibrarySignature[] = "Lumvex Gleisbibliothek   ";
inline constexpr int kLibrarySignatureSize = 25;
inline constexpr int kLibraryHeaderSize = 60;
inline constexpr int kBitmapRecordSize = 65;

struct LibraryHeader {
  static constexpr int kBNameWidth = 20;
  static constexpr int kPrgVersNeedWidth = 5;

  QString BName;
  float BVersion = 0;
  QString PrgVersNeed;
  std::int16_t AllTracks = 0;
  std::int16_t AllBmpObjects = 0;
  bool AutomaticStart = false;
  bool operator==(const LibraryHeader&) const = default;

  // The header of a library this program writes anew (an import, the plan's own flex pieces):
  // version 1, readable from program version 0.9 on, loaded at start.
  static LibraryHeader forNewLibrary(const QString& name, int count) {
    LibraryHeader h;
    h.BName = name;
    h.BVersion = 1;
    h.PrgVersNeed = QStringLiteral("0.9");
    h.AllTracks = std::int16_t(count);
    h.AutomaticStart = true;
    return h;
  }
};

enum class RecordReadResult { Ok, Damaged };

// Reads one record at the reader's position into `def` (whose arrays the caller has reset).
// A truncated record or a count that cannot be sized gives Damaged; `def` keeps what was read.
// A record with more connection points than a placed track can hold is read but not valid.
RecordReadResult ReadTrackDef(ByteReader& in, TrackDef& def);

// Writes one record in the file layout.
void WriteBBD(const TrackDef& def, ByteWriter& out);

enum class LibraryReadStatus {
  Ok,
  BadSignature,  // wrong signature, truncated header or a negative record count
  Damaged        // header fine, a record could not be read; records before it are kept
};

struct LibraryFileContents {
  LibraryReadStatus status = LibraryReadStatus::Ok;
  LibraryHeader header;
  std::vector<TrackDef> records;  // with readRecords: the records read, in file order
  int damagedRecord = -1;         // 0-based index of the record that could not be read
};

// True when the bytes start with a library header (signature compared exactly).
bool hasLibrarySignature(const QByteArray& bytes);

// Parses a whole library file. Without readRecords only the header is read.
LibraryFileContents readLibraryBytes(const QByteArray& bytes, bool readRecords = true);

QByteArray writeLibraryHeader(const LibraryHeader& header);
// Header followed by the records, exactly as a new file holds them.
QByteArray writeLibraryBytes(const LibraryHeader& header, const std::vector<TrackDef>& records);

// Writes `bytes` over the start of the file at `path`, keeping any old bytes beyond them, through
// a temporary file renamed into place, so a failed write never leaves a half-written library.
// Returns false (with a reason in *error) when the file could not be written.
bool overwriteFileStart(const QString& path, const QByteArray& bytes, QString* error = nullptr);
