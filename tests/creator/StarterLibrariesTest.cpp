// The libraries staged into the program folder at build time: readable, every record valid, and
// a complete range of kinds in the H0 and N sets.
#include <gtest/gtest.h>

#include <QFile>
#include <set>

#include "libraries/LibraryFile.h"
#include "libraries/Spuren.h"

namespace {
// One staged library and what its header and records must show; fullRange asks for every kind from
// 0 to 11, which the H0m entry does not.
struct Starter {
  const char* file;
  const char* name;
  const char* spur;
  bool autoStart;
  bool fullRange;
};

// EXPECT rather than ASSERT: a file that fails to open still goes through readLibraryBytes with
// whatever readAll returned, and the status check in the test then judges it.
LibraryFileContents readStaged(const char* file) {
  QFile f(QStringLiteral(FEROLIN_STAGE_DIR "/Bibliotheken/") + QLatin1String(file));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file;
  return readLibraryBytes(f.readAll());
}
}  // namespace

TEST(StarterLibraries, StagedAndValid) {
  const Starter starters[] = {
      {"ferolin-h0.bbl", "Ferolin H0", "H0", true, true},
      {"ferolin-n.bbl", "Ferolin N", "N", true, true},
      {"ferolin-h0m.bbl", "Ferolin H0m", "H0m", false, false},
  };
  for (const Starter& s : starters) {
    const LibraryFileContents c = readStaged(s.file);
    ASSERT_EQ(c.status, LibraryReadStatus::Ok) << s.file;
    EXPECT_EQ(c.header.BName.trimmed(), QLatin1String(s.name));
    EXPECT_EQ(c.header.AutomaticStart, s.autoStart) << s.file;
    EXPECT_EQ(c.header.PrgVersNeed.trimmed(), QStringLiteral("0.9"));
    ASSERT_GT(c.records.size(), 0u);
    std::set<int> kinds;
    std::set<QString> bestNr;
    for (const TrackDef& d : c.records) {
      EXPECT_TRUE(d.Gueltig) << s.file << " " << d.BestNr.toStdString();
      EXPECT_EQ(d.Spur, spurIndexByName(QLatin1String(s.spur)));
      // std::set::insert gives false in .second when the order number was already there, so a
      // duplicate within one file fails here.
      EXPECT_TRUE(bestNr.insert(d.BestNr).second) << "order number twice: " << d.BestNr.toStdString();
      kinds.insert(d.Typ);
    }
    if (s.fullRange) {
      // Every kind from 0 through 11 must turn up in at least one record of the file.
      for (int typ = 0; typ <= 11; ++typ) EXPECT_TRUE(kinds.count(typ)) << s.file << " lacks kind " << typ;
    }
  }
}
