// The atomic write: the target holds the old bytes or the new ones, never anything else, and a
// failure at any step leaves no temporary file behind.

#include "base/AtomicWrite.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// Lists every file, hidden and system ones included, sorted by name, so a leftover temporary file
// shows up whatever it is called.
QStringList entries(const TempDir& dir) {
  return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

TEST(AtomicWrite, ReplacesAndCreates) {
  TempDir dir;
  const QString target = dir.write("plan.glp", "old bytes");
  ASSERT_TRUE(writeFileAtomically(target, "new", nullptr));
  EXPECT_EQ(dir.read(target), QByteArray("new"));
  const QString fresh = dir.file("fresh.bbl");
  // 3 chunks plus 7 bytes makes the write loop run several full chunks and a short last one.
  ASSERT_TRUE(writeFileAtomically(fresh, QByteArray(3 * kAtomicWriteChunk + 7, 'x'), nullptr));
  EXPECT_EQ(dir.read(fresh).size(), 3 * kAtomicWriteChunk + 7);
  EXPECT_EQ(entries(dir), QStringList({"fresh.bbl", "plan.glp"}));
}

// Writing through a symbolic link changes the linked file's contents while the link stays a link
// and the file keeps its 0640 mode.
TEST(AtomicWrite, KeepsPermissionsAndSymbolicLinks) {
  TempDir dir;
  const QString real = dir.write("real.glp", "old");
  ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
  const QString link = dir.file("link.glp");
  ASSERT_TRUE(QFile::link(real, link));
  ASSERT_TRUE(writeFileAtomically(link, "new", nullptr));
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(dir.read(real), QByteArray("new"));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  // A new file gets what the umask allows, as any other program's new file.
  const mode_t before = ::umask(027);
  const bool written = writeFileAtomically(dir.file("neu.glp"), "new", nullptr);
  ::umask(before);
  ASSERT_TRUE(written);
  ASSERT_EQ(::stat(QFile::encodeName(dir.file("neu.glp")).constData(), &st), 0);
  // A creation mode of 0666 masked by umask 027 gives 0640.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// Names the write step to fail, which call of that step fails (1 for the first), the errno to
// inject and the exact reason text expected.
struct FaultCase {
  const char* name;
  WriteStep step;
  int nth;
  int osError;
  const char* reason;
};

class AtomicWriteFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(AtomicWriteFault, LeavesTargetAndNoTemporaryFile) {
  const FaultCase& c = GetParam();
  TempDir dir;
  const QByteArray previous("the previous plan, byte for byte");
  const QString target = dir.write("plan.glp", previous);
  // For this scope, the nth call of the chosen step fails with osError.
  ScopedWriteFault fault(c.step, c.nth, c.osError);
  QString reason;
  // 2 chunks plus 1 byte needs three write calls, so the case with nth 3 on Write fails the last,
  // one-byte write.
  EXPECT_FALSE(writeFileAtomically(target, QByteArray(2 * kAtomicWriteChunk + 1, 'n'), &reason));
  // hits at least nth shows the injected failure was really reached and not skipped by an earlier
  // return.
  EXPECT_GE(fault.hits(), c.nth);
  EXPECT_EQ(reason, QString::fromUtf8(c.reason));
  EXPECT_EQ(dir.read(target), previous);
  EXPECT_EQ(entries(dir), QStringList({"plan.glp"}));
}

// EACCES, ENOSPC, EIO and EDQUOT map to German reasons, EDQUOT sharing the full-disk text; EXDEV
// has no German text and reports the system's own message.
INSTANTIATE_TEST_SUITE_P(
    EveryStep, AtomicWriteFault,
    ::testing::Values(FaultCase{"Open", WriteStep::Open, 1, EACCES, "Zugriff verweigert."},
                      FaultCase{"FirstWrite", WriteStep::Write, 1, ENOSPC, "Der Datenträger ist voll."},
                      FaultCase{"LastWrite", WriteStep::Write, 3, ENOSPC, "Der Datenträger ist voll."},
                      FaultCase{"Flush", WriteStep::Flush, 1, EIO, "Der Datenträger meldet einen Lese- oder Schreibfehler."},
                      FaultCase{"Sync", WriteStep::Sync, 1, EDQUOT, "Der Datenträger ist voll."},
                      FaultCase{"Rename", WriteStep::Rename, 1, EXDEV, "Invalid cross-device link"}),
    [](const auto& info) { return std::string(info.param.name); });

// Replacing writes the name itself: a link there, dangling or not, becomes the written file and
// its target stays as it was (or absent).
TEST(AtomicWrite, ReplacingTakesTheLinksPlace) {
  TempDir dir;
  TempDir elsewhere;
  const QString target = elsewhere.write("ziel", "fremd");
  ASSERT_TRUE(QFile::link(target, dir.file("link")));
  ASSERT_TRUE(QFile::link(elsewhere.file("fehlt"), dir.file("dangling")));
  for (const char* name : {"link", "dangling"}) {
    ASSERT_TRUE(replaceFileAtomically(dir.file(name), "eigen").ok) << name;
    EXPECT_FALSE(QFileInfo(dir.file(name)).isSymLink()) << name;
    EXPECT_EQ(dir.read(name), "eigen") << name;
  }
  // The link's target keeps its contents, and the dangling link's missing target is not created.
  EXPECT_EQ(elsewhere.read("ziel"), "fremd");
  EXPECT_FALSE(QFileInfo::exists(elsewhere.file("fehlt")));
  EXPECT_EQ(entries(dir), QStringList({"dangling", "link"}));
}

// A missing parent folder makes the write fail with the not-found reason.
TEST(AtomicWrite, MissingFolderIsReported) {
  TempDir dir;
  QString reason;
  EXPECT_FALSE(writeFileAtomically(dir.file("missing/plan.glp"), "x", &reason));
  EXPECT_EQ(reason, QStringLiteral("Die Datei oder der Ordner ist nicht vorhanden."));
}

}  // namespace
