/*
 * Checks reading and writing of binary track library files: a 60-byte header of fixed-width text
 * and little-endian 16-bit fields, followed by records of varying length. Files are built with the
 * fixtures helpers, read with readLibraryBytes and written back with writeLibraryBytes. The tests
 * pin the byte offsets and record sizes, when a record counts as valid, and how far reading gets
 * in a rejected or damaged file.
 */
#include <gtest/gtest.h>

#include <limits>

#include "libraries/LibraryFile.h"
#include "support/LibraryBuilder.h"

namespace {
// Overwrites the two bytes at offset with value, low byte first, the order in which the header and
// record counts are stored.
QByteArray withHeaderField(QByteArray bytes, int offset, std::int16_t value) {
  bytes[offset] = char(value & 0xFF);
  bytes[offset + 1] = char((value >> 8) & 0xFF);
  return bytes;
}
}  // namespace

TEST(LibraryFile, HeaderLayoutAndRoundTripAreByteExact) {
  std::vector<TrackDef> defs = {fixtures::straight(10), fixtures::curve(36.325f, 30), fixtures::bitmapObject(21)};
  defs[0].Reserve = {1, 2, 3, 4};
  defs[1].Reserve2 = 2;
  const QByteArray bytes = fixtures::library(QStringLiteral("Testbibliothek"), defs);

  // Bytes 0 to 24 are the signature, 25 to 44 the name padded to 20 characters, 49 to 53 the
  // version text, 54 and 55 the record count 3, and 58 and 59 a flag that reads FF FF here.
  EXPECT_EQ(bytes.left(25), QByteArray("Lumvex Gleisbibliothek   "));
  EXPECT_EQ(bytes.mid(25, 20), QByteArray("Testbibliothek      "));
  EXPECT_EQ(bytes.mid(49, 5), QByteArray("0.9  "));
  EXPECT_EQ(bytes.mid(54, 2), QByteArray("\x03\x00", 2));
  EXPECT_EQ(bytes.mid(58, 2), QByteArray("\xff\xff", 2));
  // straight: 98 + 2 points + 4 lines; curve: 98 + 2 points + 2 arcs; bitmap: 65
  EXPECT_EQ(bytes.size(), 60 + (98 + 24 + 68) + (98 + 24 + 42) + 65);

  const LibraryFileContents read = readLibraryBytes(bytes);
  ASSERT_EQ(read.status, LibraryReadStatus::Ok);
  ASSERT_EQ(read.records.size(), 3u);
  EXPECT_EQ(read.header.BName, QStringLiteral("Testbibliothek      "));
  EXPECT_EQ(read.records[0].Reserve, (std::array<std::uint8_t, 4>{1, 2, 3, 4}));
  EXPECT_EQ(read.records[0].Linien, defs[0].Linien);
  EXPECT_EQ(read.records[1].Bogen, defs[1].Bogen);
  EXPECT_EQ(read.records[1].Reserve2, 2);
  EXPECT_EQ(read.records[0].Bemerkung.size(), TrackDef::kBemerkungWidth);
  // Writing the records that were read must reproduce every byte, Reserve fields and padding
  // included.
  EXPECT_EQ(writeLibraryBytes(read.header, read.records), bytes);
}

TEST(LibraryFile, BitmapRecordOccupies65BytesAndIsNotValid) {
  const QByteArray bytes =
      fixtures::library(QStringLiteral("B"), {fixtures::bitmapObject(20), fixtures::bitmapObject(22), fixtures::straight(5)});
  // Two 65-byte bitmap objects come before a straight of 98 + 24 + 68 bytes; reading stays aligned
  // past the short records, so the straight still reads its length 5.
  EXPECT_EQ(bytes.size(), 60 + 65 + 65 + 98 + 24 + 68);
  const auto read = readLibraryBytes(bytes);
  ASSERT_EQ(read.status, LibraryReadStatus::Ok);
  EXPECT_FALSE(read.records[0].Gueltig);
  EXPECT_FALSE(read.records[1].Gueltig);
  EXPECT_TRUE(read.records[2].Gueltig);
  EXPECT_EQ(read.records[2].Laenge, 5.0f);
}

TEST(LibraryFile, CountWithoutFlagIsKeptButNoEntriesAreRead) {
  TrackDef d = fixtures::curve(50, 15);
  // The line count 5 is written while HatLinien is false; the reader keeps the count but reads no
  // lines, so the arcs after the points and the next record are still found where they are.
  d.HatLinien = false;
  d.AnzahlLinien = 5;
  const QByteArray bytes = fixtures::library(QStringLiteral("C"), {d, fixtures::straight(3)});
  const auto read = readLibraryBytes(bytes);
  ASSERT_EQ(read.status, LibraryReadStatus::Ok);
  EXPECT_EQ(read.records[0].AnzahlLinien, 5);
  EXPECT_EQ(read.records[0].Linien.size(), 1u);
  EXPECT_EQ(read.records[0].Bogen, d.Bogen);  // the next field after the points was the first arc
  EXPECT_EQ(read.records[1].Laenge, 3.0f);
  EXPECT_EQ(writeLibraryBytes(read.header, read.records), bytes);
}

TEST(LibraryFile, NameIsCutToItsWidthAndFilled) {
  const QByteArray bytes = writeLibraryHeader(fixtures::header(QStringLiteral("Eine sehr lange Bibliothek"), 0));
  EXPECT_EQ(bytes.size(), kLibraryHeaderSize);
  EXPECT_EQ(bytes.mid(25, 20), QByteArray("Eine sehr lange Bibl"));
}

TEST(LibraryFile, RejectsWhatIsNotALibraryHeader) {
  const QByteArray good = fixtures::library(QStringLiteral("X"), {fixtures::straight(1)});
  QByteArray caseDiffers = good;
  caseDiffers[7] = 'g';  // "gleisbibliothek"
  struct Case {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"case of one letter", caseDiffers},
      {"empty file", QByteArray()},
      {"signature only", good.left(25)},
      {"truncated header", good.left(59)},
      {"negative record count", withHeaderField(good, 54, -1)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(readLibraryBytes(c.bytes).status, LibraryReadStatus::BadSignature) << c.name;
}

TEST(LibraryFile, DamageStopsReadingAndKeepsEarlierRecords) {
  const QByteArray good = fixtures::straightsLibrary(QStringLiteral("D"), 4);
  // Each straight from straightsLibrary takes 98 + 24 + 68 = 190 bytes, so record k starts at 60 +
  // 190 × k.
  const int recordSize = 98 + 24 + 68;
  struct Case {
    const char* name;
    QByteArray bytes;
    int damagedRecord;
  } cases[] = {
      {"cut inside record 3", good.left(60 + 2 * recordSize + 70), 2},
      {"cut inside the text of record 2", good.left(60 + recordSize + 10), 1},
      {"header claims more records", withHeaderField(good, 54, 32767), 4},
      {"line count beyond the file", withHeaderField(good, 60 + 65, 32000), 0},
      {"negative line count", withHeaderField(good, 60 + recordSize + 65, -3), 1},
  };
  for (const auto& c : cases) {
    const auto read = readLibraryBytes(c.bytes);
    EXPECT_EQ(read.status, LibraryReadStatus::Damaged) << c.name;
    EXPECT_EQ(read.damagedRecord, c.damagedRecord) << c.name;
    ASSERT_EQ(read.records.size(), size_t(c.damagedRecord)) << c.name;
    // Every record kept before the damage is valid.
    for (const auto& r : read.records) EXPECT_TRUE(r.Gueltig) << c.name;
  }
}

TEST(LibraryFile, MoreThanEightPointsLoadsButIsNotValid) {
  TrackDef d = fixtures::straight(10);
  // Nine points are stored while the count says 8; the record still reads and the next one is
  // found, but it is marked not valid.
  d.Mpoints.assign(9, DefMPoint{1, 2, 3});
  d.AnzahlMpoints = 8;
  const auto read = readLibraryBytes(fixtures::library(QStringLiteral("P"), {d, fixtures::straight(2)}));
  ASSERT_EQ(read.status, LibraryReadStatus::Ok);
  EXPECT_EQ(read.records[0].Mpoints.size(), 9u);
  EXPECT_FALSE(read.records[0].Gueltig);
  EXPECT_TRUE(read.records[1].Gueltig);
}

TEST(LibraryFile, APointThatIsNoNumberLoadsButIsNotValid) {
  // Such a point would carry NaN into placed tracks and from there into plan files.
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // NaN and both infinities, in X, Y and the third field in turn, each make only that record
  // invalid.
  for (const DefMPoint bad : {DefMPoint{nan, 0, 0}, DefMPoint{0, inf, 0}, DefMPoint{0, 0, -inf}}) {
    TrackDef d = fixtures::straight(10);
    d.Mpoints[1] = bad;
    const auto read = readLibraryBytes(fixtures::library(QStringLiteral("P"), {d, fixtures::straight(2)}));
    ASSERT_EQ(read.status, LibraryReadStatus::Ok);
    EXPECT_FALSE(read.records[0].Gueltig);
    EXPECT_TRUE(read.records[1].Gueltig);
  }
}

TEST(LibraryFile, ByteOrderIsLittleEndian) {
  TrackDef d = fixtures::straight(1);
  d.AnzahlLinien = 0x0102;
  d.HatLinien = false;
  d.Radius = 1.0f;  // 0x3F800000
  ByteWriter w;
  WriteBBD(d, w);
  const QByteArray b = w.bytes();
  // 0x0102 is stored as 02 01 at offset 65 and the float 1.0 as 00 00 80 3F at offset 76; the two
  // bytes at 69 read zero.
  EXPECT_EQ(b.mid(65, 2), QByteArray("\x02\x01", 2));
  EXPECT_EQ(b.mid(69, 2), QByteArray("\x00\x00", 2));
  EXPECT_EQ(b.mid(76, 4), QByteArray("\x00\x00\x80\x3f", 4));
}
