/*
 * Checks dumpLibraryFile, which reads a library file and prints its header and records as JSON.
 * Text fields keep their padding, floats are printed as briefly as single precision allows, and
 * each record adds its validity and its two descriptions. The exit code is 0 for a complete file,
 * 1 for a missing or refused one with nothing printed, and 2 for a damaged one whose readable
 * records are still printed.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "libraries/LibraryJson.h"
#include "support/LibraryBuilder.h"
#include "support/TempDir.h"

TEST(LibraryJson, DumpHoldsEveryFieldWithShortestFloats) {
  TempDir dir;
  TrackDef s = fixtures::straight(10);
  s.Laenge = 0.1f;
  s.Reserve = {0, 7, 0, 255};
  // The final false leaves AutomaticStart unset, which the dump shows as false.
  const QString path = dir.write("x.bin", fixtures::library("Start", {s, fixtures::bitmapObject(21)}, false));

  const BatchResult r = dumpLibraryFile(path);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.error.isEmpty());
  // Shortest text that reads back to the same single-precision value.
  EXPECT_TRUE(r.out.contains("\"Laenge\":0.1,")) << r.out.constData();

  QJsonParseError err;
  const QJsonObject o = QJsonDocument::fromJson(r.out, &err).object();
  ASSERT_EQ(err.error, QJsonParseError::NoError) << qPrintable(err.errorString());
  EXPECT_EQ(o["BName"].toString(), "Start               ");
  EXPECT_EQ(o["PrgVersNeed"].toString(), "0.9  ");
  EXPECT_EQ(o["AllTracks"].toInt(), 2);
  EXPECT_EQ(o["AutomaticStart"].toBool(true), false);
  const QJsonArray records = o["records"].toArray();
  ASSERT_EQ(records.size(), 2);
  const QJsonObject t = records[0].toObject();
  EXPECT_EQ(t["Reserve"].toArray(), (QJsonArray{0, 7, 0, 255}));
  EXPECT_EQ(t["HatLinien"].toBool(), true);
  EXPECT_EQ(t["Linien"].toArray().size(), 4);
  EXPECT_EQ(t["Mpoints"].toArray()[1].toObject()["X"].toDouble(), 40.0);
  EXPECT_EQ(t["Gueltig"].toBool(), true);
  EXPECT_EQ(t["Kurzname"].toString(), "Gerade 0,1cm");
  EXPECT_TRUE(t["Beschreibung"].toString().startsWith("Gerade (Länge: 0,1 cm ) Spur: H0"));
  const QJsonObject b = records[1].toObject();
  EXPECT_EQ(b["Typ"].toInt(), 21);
  // A bitmap record is printed without point and geometry fields and is never valid.
  EXPECT_FALSE(b.contains("Mpoints"));
  EXPECT_FALSE(b.contains("Radius"));
  EXPECT_EQ(b["Gueltig"].toBool(true), false);
}

TEST(LibraryJson, ExitCodesForMissingRejectedAndDamagedFiles) {
  TempDir dir;
  const QByteArray good = fixtures::straightsLibrary("D", 3);
  // Cutting 10 bytes off the end damages the third straight, so the dump still lists two records.
  const QString damaged = dir.write("d.bbl", good.left(good.size() - 10));
  // Only a signature, with one letter in another case, which is refused with ERROR(9).
  const QString rejected = dir.write("r.bbl", "Lumvex gleisbibliothek   ");

  const BatchResult missing = dumpLibraryFile(dir.file("none.bbl"));
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_TRUE(missing.out.isEmpty());
  EXPECT_TRUE(missing.error.contains("konnte nicht gefunden werden"));

  const BatchResult bad = dumpLibraryFile(rejected);
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_TRUE(bad.out.isEmpty());
  EXPECT_TRUE(bad.error.startsWith("ERROR(9)"));

  const BatchResult part = dumpLibraryFile(damaged);
  EXPECT_EQ(part.exitCode, 2);
  EXPECT_EQ(part.error, QStringLiteral("Dise Gleisbibliothek ist beschädigt!"));
  EXPECT_EQ(QJsonDocument::fromJson(part.out).object()["records"].toArray().size(), 2);
}
