// The reasons for failed file operations as the messages show them: German for the common causes,
// the system's own words for the rest.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>

#include "base/AtomicWrite.h"
#include "base/SystemErrorText.h"
#include "support/TempDir.h"

// Each listed errno must give the same German sentence through both systemErrorText and
// writeErrorText. Two codes can share one sentence: EDQUOT gives ENOSPC's and EPERM gives
// EACCES's.
TEST(SystemErrorText, CommonCausesInGermanTheRestAsTheSystemSays) {
  const struct {
    int osError;
    const char* text;
  } cases[] = {
      {EROFS, "Der Ordner ist schreibgeschützt."},
      {ENOSPC, "Der Datenträger ist voll."},
      {EDQUOT, "Der Datenträger ist voll."},
      {EACCES, "Zugriff verweigert."},
      {EPERM, "Zugriff verweigert."},
      {ENOENT, "Die Datei oder der Ordner ist nicht vorhanden."},
      {ENOTDIR, "Ein Teil des Pfades ist kein Ordner."},
  };
  for (const auto& c : cases) {
    // Streaming osError into the failure names the failing row, since the table rows carry no
    // other label.
    EXPECT_EQ(systemErrorText(c.osError), QString::fromUtf8(c.text)) << c.osError;
    // Every write names its reason through the same words.
    EXPECT_EQ(writeErrorText(c.osError), QString::fromUtf8(c.text)) << c.osError;
  }
  // EPROTO has no German row, so the expected text is strerror's message decoded as local 8-bit,
  // the system's own words.
  EXPECT_EQ(systemErrorText(EPROTO), QString::fromLocal8Bit(std::strerror(EPROTO)));
}

TEST(SystemErrorText, AFileSaysWhyItDidNotOpen) {
  TempDir dir;
  QFile missing(dir.folder() + "fehlt.glp");
  ASSERT_FALSE(missing.open(QIODevice::ReadOnly));
  EXPECT_EQ(fileErrorText(missing), "Die Datei oder der Ordner ist nicht vorhanden.");

  // Writing into a folder that does not exist reports the same ENOENT sentence as reading a
  // missing file.
  QFile inMissingFolder(dir.folder() + "kein/ordner.glp");
  ASSERT_FALSE(inMissingFolder.open(QIODevice::WriteOnly));
  EXPECT_EQ(fileErrorText(inMissingFolder), "Die Datei oder der Ordner ist nicht vorhanden.");

  // The plain file "datei" makes the next path use a file as a folder, which must give the ENOTDIR
  // sentence.
  dir.write("datei", "x");
  QFile underAFile(dir.folder() + "datei/plan.glp");
  ASSERT_FALSE(underAFile.open(QIODevice::WriteOnly));
  EXPECT_EQ(fileErrorText(underAFile), "Ein Teil des Pfades ist kein Ordner.");
}

TEST(SystemErrorText, AFailedWriteNamesItsReasonInGerman) {
  TempDir dir;
  // The scoped fault makes the write step fail with EROFS, so the result's reason must carry that
  // errno's German sentence.
  ScopedWriteFault fault(WriteStep::Write, 1, EROFS);
  const AtomicWriteResult r = writeFileAtomically(dir.folder() + "a.glp", "abc");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.reason, "Der Ordner ist schreibgeschützt.");
}
