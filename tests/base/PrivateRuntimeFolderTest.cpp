// The runtime folder of batch commands: what another user may have left under its name is never
// changed and never used.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "base/PrivateRuntimeFolder.h"
#include "support/TempDir.h"

namespace {

// Checks that the folder for a run's runtime files is named runtime-<uid> under the given parent,
// belongs to the current user with mode exactly 0700, and outlives its object so the next run gets
// the same path. When something else already sits under that name, each planted case checks that
// the folder reports fresh() and uses a new folder whose path is the name plus a dash and more.
// That new folder must go when its object goes. The planted entry, the victim and the victim's
// folder must keep their modes and content. The helpers use lstat, so a symbolic link is judged as
// itself, not by what it points at.
mode_t modeOf(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

// Masking with 07777 keeps the setuid, setgid and sticky bits, so a folder with mode 1700 fails
// and only exactly 0700 passes.
bool isPrivateFolderOfUs(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
         (st.st_mode & 07777) == 0700;
}

struct PlantedCase {
  const char* name;
  // Puts something under `named` inside `tmp`; `victim` is a file or folder elsewhere.
  std::function<bool(const QString& named, const QString& victim)> plant;
};

class PrivateRuntimeFolderPlanted : public ::testing::TestWithParam<PlantedCase> {};

}  // namespace

TEST(PrivateRuntimeFolder, MadeByUserIdPrivateAndKeptForTheNextRun) {
  TempDir tmp;
  const QString named = tmp.file(QStringLiteral("runtime-%1").arg(::getuid()));
  {
    const PrivateRuntimeFolder folder(tmp.path());
    EXPECT_EQ(folder.path(), named);
    // A folder made under the plain name is not fresh; fresh() is true only for the dash-suffixed
    // folder used when the plain name is taken.
    EXPECT_FALSE(folder.fresh());
    EXPECT_TRUE(isPrivateFolderOfUs(named));
  }
  // Runs after the first object is destroyed, so getting the same path again depends on the plain
  // folder staying in place.
  const PrivateRuntimeFolder again(tmp.path());
  EXPECT_EQ(again.path(), named);
  EXPECT_TRUE(QFileInfo(named).isDir());
}

TEST_P(PrivateRuntimeFolderPlanted, IsLeftAloneAndAFreshFolderIsUsed) {
  TempDir tmp;
  TempDir elsewhere;
  const QString named = tmp.file(QStringLiteral("runtime-%1").arg(::getuid()));
  const QString victim = elsewhere.write("opfer", "geheim");
  // The victim gets a known mode, so a chmod made through a followed link would show up as a
  // changed mode.
  ASSERT_EQ(::chmod(QFile::encodeName(victim).constData(), 0644), 0);
  // A case that cannot be set up here, such as giving a folder to another user without root, is
  // skipped rather than failed.
  if (!GetParam().plant(named, victim)) GTEST_SKIP() << "cannot plant this here";
  // Modes are taken before the folder object is built; modeOf yields 0 when lstat fails, so a
  // removed entry shows up as a changed value in the checks after the scope.
  const mode_t plantedMode = modeOf(named);
  const mode_t victimMode = modeOf(victim);
  const mode_t victimFolderMode = modeOf(elsewhere.path());

  QString fresh;
  {
    const PrivateRuntimeFolder folder(tmp.path());
    fresh = folder.path();
    EXPECT_TRUE(folder.fresh());
    EXPECT_TRUE(fresh.startsWith(named + "-")) << fresh.toStdString();
    EXPECT_TRUE(isPrivateFolderOfUs(fresh));
  }
  EXPECT_FALSE(QFileInfo::exists(fresh)) << "the fresh folder goes with its run";
  EXPECT_EQ(modeOf(named), plantedMode);
  EXPECT_EQ(modeOf(victim), victimMode);
  EXPECT_EQ(modeOf(elsewhere.path()), victimFolderMode);
  EXPECT_EQ(elsewhere.read("opfer"), "geheim");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrivateRuntimeFolderPlanted,
    ::testing::Values(
        PlantedCase{"LinkToAFile",
                    [](const QString& named, const QString& victim) { return QFile::link(victim, named); }},
        PlantedCase{"DanglingLink",
                    [](const QString& named, const QString& victim) {
                      // The link target does not exist, so only the link itself sits under the
                      // name.
                      return QFile::link(victim + ".neu", named);
                    }},
        PlantedCase{"LinkToAFolder",
                    [](const QString& named, const QString& victim) {
                      // Points at the folder holding the victim, so anything made or changed
                      // through the link would land in elsewhere.
                      return QFile::link(QFileInfo(victim).absolutePath(), named);
                    }},
        PlantedCase{"FolderOpenToOthers",
                    [](const QString& named, const QString&) {
                      // A real folder of the current user, but mode 0777, so it fails the 0700
                      // rule and must still keep that mode afterwards.
                      return QDir().mkdir(named) && ::chmod(QFile::encodeName(named).constData(), 0777) == 0;
                    }},
        PlantedCase{"AnotherUsersFolder",
                    [](const QString& named, const QString&) {
                      // Only root can give a folder away.
                      return ::geteuid() == 0 && QDir().mkdir(named) &&
                             ::chmod(QFile::encodeName(named).constData(), 0700) == 0 &&
                             ::chown(QFile::encodeName(named).constData(), 65534, 65534) == 0;
                    }},
        PlantedCase{"AFile", [](const QString& named, const QString&) {
                      QFile f(named);
                      return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
                    }}),
    [](const auto& info) { return std::string(info.param.name); });
