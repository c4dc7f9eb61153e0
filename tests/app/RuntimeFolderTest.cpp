// The staged programs' batch commands in a temporary folder where another user planted links
// under the runtime folder's names: nothing outside is changed, and nothing but the command's own
// output is printed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include <sys/stat.h>
#include <unistd.h>

#include "support/LibraryBuilder.h"
#include "support/TempDir.h"

namespace {

mode_t modeOf(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

struct ProgramCase {
  const char* name;
  const char* program;  // below the staged folder
  QStringList (*arguments)(const TempDir& dir);
  const char* out;      // what stdout starts with
};

class RuntimeFolderPlanted : public ::testing::TestWithParam<ProgramCase> {};

}  // namespace

TEST_P(RuntimeFolderPlanted, LinksUnderItsNameChangeNothing) {
  const ProgramCase& c = GetParam();
  TempDir dir;
  TempDir tmp;
  const QString victim = dir.write("opfer.txt", "geheim");
  ASSERT_EQ(::chmod(QFile::encodeName(victim).constData(), 0644), 0);
  // Under the login name (as the folder was once named) and under the user id.
  ASSERT_TRUE(QFile::link(victim, tmp.file("runtime-planer")));
  ASSERT_TRUE(QFile::link(victim, tmp.file(QStringLiteral("runtime-%1").arg(::getuid()))));

  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("XDG_RUNTIME_DIR");
  env.remove("QT_QPA_PLATFORM");
  env.insert("TMPDIR", tmp.path());
  env.insert("USER", "planer");
  env.insert("XDG_CONFIG_HOME", dir.file("config"));
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(dir.path());
  p.start(QStringLiteral(FEROLIN_STAGE_DIR "/") + QString::fromUtf8(c.program), c.arguments(dir));
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 0);
  EXPECT_TRUE(p.readAllStandardOutput().startsWith(c.out));
  EXPECT_EQ(p.readAllStandardError(), QByteArray());

  EXPECT_EQ(modeOf(victim), mode_t(0644));
  EXPECT_EQ(dir.read("opfer.txt"), "geheim");
  // The fresh folder of the run is gone; the links are as they were.
  EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RuntimeFolderPlanted,
    ::testing::Values(ProgramCase{"FerolinDump", "ferolin",
                                  [](const TempDir& dir) {
                                    return QStringList{"--dump",
                                                       dir.write("a.bbl", fixtures::straightsLibrary("A", 1))};
                                  },
                                  "{"},
                      ProgramCase{"KestrinScript", "Data/kestrin",
                                  [](const TempDir& dir) {
                                    return QStringList{"--script", dir.write("s.txt", "about\nbutton OK\n")};
                                  },
                                  "DIALOG Info zum Kestrin"}),
    [](const auto& info) { return std::string(info.param.name); });
