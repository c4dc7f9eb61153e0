// Copies of unsaved work that survive a crash: naming, rights, locking, leftovers of ended runs,
// damaged copies moved aside, and the questions a start asks about them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>

#include <sys/stat.h>

#include "base/RecoveryOffer.h"
#include "base/RecoveryStore.h"
#include "support/RecordingDialogs.h"
#include "support/TempDir.h"

namespace {

// Checks RecoveryStore, which writes a crash copy of unsaved work and a JSON record into a state
// folder, named by program and pid, and holds a .lock beside them while the run lives. A later
// start claims the copies of ended runs and locks each one, so no other store takes it until
// release. Records without a copy are removed, and damaged copies go aside under .defekt names
// that never overwrite. offerRecovery asks once per readable copy with a record, then restores,
// removes or keeps it. The flag set in kPlans adds the start time to names.
const RecoveryStore::Naming kPlans{QStringLiteral("ferolin"), QStringLiteral("glp"), true};
const RecoveryStore::Naming kLibraries{QStringLiteral("kestrin"), QStringLiteral("bbl"), false};

// An empty file name gives the name Unbenannt; the library list is a single fixed entry.
RecoveryRecord recordOf(const QString& file, const QDateTime& time = QDateTime::currentDateTime()) {
  return RecoveryRecord{file, file.isEmpty() ? QStringLiteral("Unbenannt") : QFileInfo(file).fileName(), time,
                        {QStringLiteral("Ferolin H0")}};
}

// stat follows links, and only the permission bits are kept; 0 means stat failed.
unsigned modeOf(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? unsigned(st.st_mode & 0777) : 0u;
}

// Only regular files, sorted by name, so a leftover copy, record or lock would show up in the
// comparison.
QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

// A folder of copies as other runs left them: `base`.glp and its record, no lock.
void leaveCopy(const TempDir& dir, const QString& base, const QByteArray& bytes, const RecoveryRecord& record) {
  // Paths are relative to the TempDir, so the store below is pointed at its state/ folder.
  dir.write("state/" + base + ".glp", bytes);
  dir.write("state/" + base + ".json", recoveryRecordJson(record));
}

}  // namespace

TEST(RecoveryStore, WritesOwnerOnlyCopyAndRecordUnderThePidAndStartTime) {
  TempDir dir;
  // The folder does not exist yet; the store makes it, and the check below expects mode 0700 on
  // it.
  const QString folder = dir.file("state/lumvard/");
  RecoveryStore store(kPlans, folder);
  EXPECT_FALSE(store.holdsFile());
  const RecoveryRecord record = recordOf("/home/anna/oval.glp");
  ASSERT_EQ(store.write("PLAN", record).outcome, RecoveryStore::Outcome::Written);

  const QString pid = QString::number(QCoreApplication::applicationPid());
  const QRegularExpression name("^ferolin-" + pid + "-\\d{8}-\\d{6}\\.glp$");
  // The name must be ferolin-<pid>-<8 digits>-<6 digits>.glp, the digits holding the start date
  // and time.
  EXPECT_TRUE(name.match(QFileInfo(store.file()).fileName()).hasMatch()) << qPrintable(store.file());
  QString base = store.file();
  // chop(4) removes .glp, so the record and lock are found by the same base name.
  base.chop(4);
  EXPECT_EQ(dir.read(store.file()), "PLAN");
  EXPECT_EQ(recoveryRecordFromJson(dir.read(base + ".json")), record);
  EXPECT_TRUE(QFileInfo::exists(base + ".lock"));
  EXPECT_EQ(modeOf(store.file()), 0600u);
  EXPECT_EQ(modeOf(base + ".json"), 0600u);
  EXPECT_EQ(modeOf(folder), 0700u);

  // The same work is not written again; new work is.
  EXPECT_EQ(store.write("PLAN", recordOf("/home/anna/oval.glp")).outcome, RecoveryStore::Outcome::Unchanged);
  EXPECT_EQ(store.write("PLAN2", record).outcome, RecoveryStore::Outcome::Written);
  EXPECT_EQ(dir.read(store.file()), "PLAN2");

  // remove deletes copy, record and lock, which leaves the folder without files.
  store.remove();
  EXPECT_FALSE(store.holdsFile());
  EXPECT_EQ(filesIn(folder), QStringList());
}

TEST(RecoveryStore, RecordsReadBackAndGarbageIsNoRecord) {
  const RecoveryRecord r{QStringLiteral("/pläne/oval.glp"), QStringLiteral("oval.glp"),
                         QDateTime(QDate(2025, 3, 12), QTime(14, 7)), {QStringLiteral("A"), QStringLiteral("B")}};
  // A round trip through JSON must give an equal record, umlauts in the path included.
  EXPECT_EQ(recoveryRecordFromJson(recoveryRecordJson(r)), r);
  EXPECT_EQ(recoveryTimeText(r.time), "12.03.2025 14:07");
  // Rejected in turn: empty text, an array, a file that is not a string, a time that cannot be
  // parsed, and a library entry that is not a string.
  for (const char* bad : {"", "[]", "{\"file\":1}", "{\"file\":\"a\",\"name\":\"a\",\"time\":\"gestern\",\"libraries\":[]}",
                          "{\"file\":\"a\",\"name\":\"a\",\"time\":\"2025-03-12T14:07:00Z\",\"libraries\":[3]}"})
    EXPECT_FALSE(recoveryRecordFromJson(bad)) << bad;
}

TEST(RecoveryStore, ALiveRunsCopyIsNeverOfferedAndAnEndedRunsIs) {
  TempDir dir;
  const QString folder = dir.file("state/");
  // Built before the running store, so both work on the same folder while the copy's lock is held.
  RecoveryStore starting(kPlans, folder);
  {
    RecoveryStore running(kPlans, folder);
    ASSERT_EQ(running.write("PLAN", recordOf("")).outcome, RecoveryStore::Outcome::Written);
    // Its lock is held: another store (another process, or this one) leaves it alone.
    EXPECT_TRUE(starting.claimLeftovers().empty());
    // Even the store that holds the lock does not claim its own copy.
    EXPECT_TRUE(running.claimLeftovers().empty());
  }
  // The run ended without removing its copy, as a crash leaves it.
  std::vector<RecoveryStore::Leftover> found = starting.claimLeftovers();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].record->name, "Unbenannt");
  EXPECT_EQ(dir.read(found[0].dataFile), "PLAN");
  // Claimed: no second claim finds it while this one holds it.
  RecoveryStore other(kPlans, folder);
  EXPECT_TRUE(other.claimLeftovers().empty());
  // release gives up the claim's lock, so another store can then claim the same copy.
  starting.release(found[0]);
  EXPECT_EQ(other.claimLeftovers().size(), 1u);
}

TEST(RecoveryStore, AStaleLockOfADeadProcessIsTaken) {
  // A process that has ended, with its pid.
  QProcess ended;
  // true is started only to get the pid of a process that has ended before the lock is written.
  ended.start(QStringLiteral("true"), {});
  ASSERT_TRUE(ended.waitForStarted());
  const QByteArray pid = QByteArray::number(ended.processId());
  ASSERT_TRUE(ended.waitForFinished());
  TempDir dir;
  const QString base = "ferolin-" + QString::fromLatin1(pid) + "-20250312-140700";
  leaveCopy(dir, base, "PLAN", recordOf("/a/oval.glp"));
  // The lock file a killed process leaves: its pid, its program, this machine.
  dir.write("state/" + base + ".lock", pid + "\nferolin\n" + QSysInfo::machineHostName().toUtf8() + "\n" +
                                           QSysInfo::machineUniqueId() + "\n" + QSysInfo::bootUniqueId() + "\n");
  // The lock holds the dead pid and this machine's name and ids, so its holder can be found gone
  // here; the store takes the lock and claims the copy.
  RecoveryStore store(kPlans, dir.file("state/"));
  const std::vector<RecoveryStore::Leftover> found = store.claimLeftovers();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].dataFile, dir.file("state/" + base + ".glp"));
}

TEST(RecoveryStore, NeverWritesOverFilesItDidNotWrite) {
  TempDir dir;
  // A leftover of an earlier run whose pid this run got again.
  const QString base = "kestrin-" + QString::number(QCoreApplication::applicationPid());
  dir.write("state/" + base + ".bbl", "OLD");
  RecoveryStore store(kLibraries, dir.file("state/"));
  ASSERT_EQ(store.write("NEW", recordOf("")).outcome, RecoveryStore::Outcome::Written);
  // The store moves on to the name with -2 instead of writing over the old file.
  EXPECT_EQ(store.file(), dir.file("state/" + base + "-2.bbl"));
  EXPECT_EQ(dir.read("state/" + base + ".bbl"), "OLD");
}

TEST(RecoveryStore, LeftoversComeOldestFirstAndRecordsWithoutCopyGo) {
  TempDir dir;
  const QDateTime now = QDateTime::currentDateTime();
  // B is newer than A and its name sorts first, so A coming first shows the order follows the
  // record times, not file names or writing order.
  leaveCopy(dir, "ferolin-11-20250312-140700", "B", recordOf("/b.glp", now.addSecs(-60)));
  leaveCopy(dir, "ferolin-22-20250312-140700", "A", recordOf("/a.glp", now.addSecs(-3600)));
  dir.write("state/ferolin-33.json", recoveryRecordJson(recordOf("/c.glp")));  // its copy never got written
  dir.write("state/ferolin-44.glp.defekt", "X");                               // set aside before
  dir.write("state/kestrin-55.bbl", "L");                                      // the other program's
  RecoveryStore store(kPlans, dir.file("state/"));
  const std::vector<RecoveryStore::Leftover> found = store.claimLeftovers();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].record->file, "/a.glp");
  EXPECT_EQ(found[1].record->file, "/b.glp");
  // The record without a copy is deleted while claiming.
  EXPECT_FALSE(QFileInfo::exists(dir.file("state/ferolin-33.json")));
  // Copies already set aside and the other program's files are left as they are.
  EXPECT_TRUE(QFileInfo::exists(dir.file("state/ferolin-44.glp.defekt")));
  EXPECT_TRUE(QFileInfo::exists(dir.file("state/kestrin-55.bbl")));
}

TEST(RecoveryStore, SettingAsideNeverDeletesAndNeverOverwrites) {
  TempDir dir;
  for (int round = 0; round < 2; ++round) {
    // Each round leaves the same base name with new bytes, so the second setAside finds the first
    // round's .defekt file in place.
    leaveCopy(dir, "ferolin-7", QByteArray("KAPUTT") + char('0' + round), recordOf("/a.glp"));
    RecoveryStore store(kPlans, dir.file("state/"));
    std::vector<RecoveryStore::Leftover> found = store.claimLeftovers();
    ASSERT_EQ(found.size(), 1u);
    const QString moved = store.setAside(found[0]);
    // The second move gets .2 before .defekt instead of replacing the first.
    EXPECT_EQ(moved, dir.file(round == 0 ? "state/ferolin-7.glp.defekt" : "state/ferolin-7.glp.2.defekt"));
  }
  EXPECT_EQ(dir.read("state/ferolin-7.glp.defekt"), "KAPUTT0");
  EXPECT_EQ(dir.read("state/ferolin-7.glp.2.defekt"), "KAPUTT1");
  // The record moves aside with its copy under the same numbering.
  EXPECT_TRUE(QFileInfo::exists(dir.file("state/ferolin-7.json.2.defekt")));
  EXPECT_FALSE(QFileInfo::exists(dir.file("state/ferolin-7.glp")));
  // No lock is left after setAside.
  EXPECT_FALSE(QFileInfo::exists(dir.file("state/ferolin-7.lock")));
}

// ---- the questions at start

namespace {

// One start with a single copy named ferolin-9: what lies in the folder, the answer and what
// restore reports, then what must be seen afterwards.
struct OfferCase {
  const char* name;
  QByteArray bytes;         // the copy
  bool withRecord;          // its record beside it
  bool answer;              // Ja / Nein
  RecoveryOffer::Restored restored;
  int questions;            // asked
  int restores;             // copies opened
  bool copyStays;           // under its own name
  bool setAside;            // moved to ".defekt" with the message
};

class RecoveryOfferCases : public ::testing::TestWithParam<OfferCase> {};

TEST_P(RecoveryOfferCases, OneQuestionPerCopy) {
  const OfferCase& c = GetParam();
  TempDir dir;
  const QDateTime time(QDate(2025, 3, 12), QTime(14, 7));
  dir.write("state/ferolin-9.glp", c.bytes);
  if (c.withRecord) dir.write("state/ferolin-9.json", recoveryRecordJson(recordOf("/pläne/oval.glp", time)));
  RecoveryStore store(kPlans, dir.file("state/"));
  RecordingDialogs dialogs;
  // One yes/no answer is queued; cases that ask no question leave it unused.
  dialogs.yesNoAnswers = {c.answer};
  int restores = 0;
  RecoveryOffer offer;
  // The question text is built from the record, and the loop below checks it against the record's
  // name and time.
  offer.question = [](const RecoveryRecord& r) { return r.name + " vom " + recoveryTimeText(r.time); };
  // Only bytes starting with PLAN count as readable, so MÜLL is moved aside without a question.
  offer.readable = [](const QByteArray& bytes) { return bytes.startsWith("PLAN"); };
  offer.restore = [&](const RecoveryStore::Leftover& l) {
    ++restores;
    EXPECT_EQ(dir.read(l.dataFile), c.bytes);
    return c.restored;
  };
  // offerRecovery returns 1 for the single copy in every case, whether it was asked about or set
  // aside.
  EXPECT_EQ(offerRecovery(store, dialogs, offer), 1);

  int questions = 0;
  for (const auto& e : dialogs.entries)
    if (e.kind == "question") {
      ++questions;
      EXPECT_EQ(e.text, "oval.glp vom 12.03.2025 14:07");
    }
  EXPECT_EQ(questions, c.questions);
  EXPECT_EQ(restores, c.restores);
  EXPECT_EQ(QFileInfo::exists(dir.file("state/ferolin-9.glp")), c.copyStays);
  EXPECT_EQ(QFileInfo::exists(dir.file("state/ferolin-9.glp.defekt")), c.setAside);
  if (c.setAside)
    EXPECT_EQ(dialogs.messages(), QStringList{damagedRecoveryMessage(dir.file("state/ferolin-9.glp"),
                                                                     dir.file("state/ferolin-9.glp.defekt"))});
  else
    EXPECT_TRUE(dialogs.messages().isEmpty());
  // A copy kept for later is not offered again while this run holds it, and no lock is left over
  // otherwise.
  RecoveryStore later(kPlans, dir.file("state/"));
  EXPECT_TRUE(later.claimLeftovers().empty());
}

// Kept after Ja leaves the copy; Nein removes it without a restore; an unreadable copy or one
// without a record is moved aside and reported, and no question is asked.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecoveryOfferCases,
    ::testing::Values(
        OfferCase{"JaOpensAndTheCopyGoes", "PLAN", true, true, RecoveryOffer::Restored::Taken, 1, 1, false, false},
        OfferCase{"JaThatCouldNotOpenKeepsTheCopy", "PLAN", true, true, RecoveryOffer::Restored::Kept, 1, 1, true, false},
        OfferCase{"NeinRemovesTheCopy", "PLAN", true, false, RecoveryOffer::Restored::Taken, 1, 0, false, false},
        OfferCase{"UnreadableCopyIsMovedAside", "MÜLL", true, true, RecoveryOffer::Restored::Taken, 0, 0, false, true},
        OfferCase{"CopyWithoutRecordIsMovedAside", "PLAN", false, true, RecoveryOffer::Restored::Taken, 0, 0, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
