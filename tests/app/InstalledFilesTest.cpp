// The files an installation gives the desktop (packaging/) say what the per-user registration at
// start says, so the system's registration can stand in for it; the manual pages name every
// option the programs take.
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>

#include "app/PlanFileType.h"
#include "creator/KestrinRegistration.h"

namespace {

// Folder of the installable desktop files in the source tree; the path comes from a definition
// given at build time.
const QString kPackaging = QStringLiteral(FEROLIN_SOURCE_DIR "/packaging/");
// Staging folder of the built programs; only the manual page test runs programs from it.
const QString kStage = QStringLiteral(FEROLIN_STAGE_DIR "/");

// A failed open is recorded as a non-fatal failure that names the file. readAll then gives empty
// bytes, so the comparisons that follow fail as well instead of the test stopping here.
QByteArray packagingFile(const QString& name) {
  QFile file(kPackaging + name);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(name);
  return file.readAll();
}

// Splits each line at its first '=', so "Exec=a=b" gives the key "Exec" and the value "a=b". Lines
// without '=', or starting with it (eq <= 0), are skipped, and a group header is one of them. A
// key that appears again replaces the earlier value.
QMap<QString, QString> entryKeys(const QByteArray& entry) {
  QMap<QString, QString> keys;
  for (const QString& line : QString::fromUtf8(entry).split('\n', Qt::SkipEmptyParts)) {
    const qsizetype eq = line.indexOf('=');
    if (eq > 0) keys.insert(line.left(eq), line.mid(eq + 1));
  }
  return keys;
}

// One installed program: the command it is run by, its file-type registration, and the names of
// its manual page and metainfo files in the packaging folder.
struct Program {
  const char* command;
  FileTypeRegistration type;
  QString manualPage;
  QString metainfo;
};

// The order matters: ManualPagesNameEveryOptionOfTheHelp pairs these entries with its executable
// paths by position.
std::vector<Program> programs() {
  return {{"ferolin", planFileType("/any/ferolin", "/any/fileicon.ico"), "ferolin.1", "example.ferolin.Ferolin.metainfo.xml"},
          {"kestrin", kestrinFileType("/any/Data", "/any/kestrin"), "kestrin.1", "example.ferolin.Kestrin.metainfo.xml"}};
}

}  // namespace

// The installed MIME package must equal the generated XML byte for byte, so any change to
// mimePackageXml needs the packaging file regenerated.
TEST(InstalledFiles, MimePackagesAreTheRegistrations) {
  for (const Program& p : programs())
    EXPECT_EQ(packagingFile(p.type.packageName + ".xml"), mimePackageXml(p.type)) << p.command;
}

TEST(InstalledFiles, DesktopEntriesSayWhatTheRegistrationSays) {
  for (const Program& p : programs()) {
    // Only the listed keys are compared. Exec is checked on its own because the installed entry
    // names the bare command, found on the search path, followed by the %f file argument.
    const QMap<QString, QString> installed = entryKeys(packagingFile(p.type.programName + ".desktop"));
    const QMap<QString, QString> registered = entryKeys(desktopEntry(p.type));
    for (const char* key : {"Type", "Name", "Comment", "Icon", "MimeType", "Terminal", "Categories"})
      EXPECT_EQ(installed.value(key), registered.value(key)) << p.command << " " << key;
    // The installed program is found on the search path.
    EXPECT_EQ(installed.value("Exec"), QString(p.command) + " %f");
    // The metainfo names the same desktop entry and type.
    const QString metainfo = QString::fromUtf8(packagingFile(p.metainfo));
    // These checks are exact substring matches on the markup, so extra whitespace inside the
    // elements makes them fail.
    EXPECT_TRUE(metainfo.contains("<launchable type=\"desktop-id\">" + p.type.programName + ".desktop</launchable>"));
    EXPECT_TRUE(metainfo.contains("<mediatype>" + p.type.mimeType + "</mediatype>"));
    EXPECT_TRUE(metainfo.contains(QString("<binary>") + p.command + "</binary>"));
  }
}

TEST(InstalledFiles, ManualPagesNameEveryOptionOfTheHelp) {
  const QStringList paths = {kStage + "ferolin", kStage + "Data/kestrin"};
  // i indexes both programs() and paths, so both lists must keep the same order and length.
  for (std::size_t i = 0; i < programs().size(); ++i) {
    const Program p = programs()[i];
    QProcess help;
    // The offscreen platform lets --help run without a display.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    help.setProcessEnvironment(env);
    help.start(paths[int(i)], {"--help"});
    // A run longer than 60 seconds, or a non-zero exit, stops this test.
    ASSERT_TRUE(help.waitForFinished(60000));
    ASSERT_EQ(help.exitCode(), 0) << p.command;
    const QString usage = QString::fromUtf8(help.readAllStandardOutput());
    const QString page = QString::fromUtf8(packagingFile(p.manualPage));
    QStringList options;
    // Collects every long option token in the usage text, such as "--library-dir". The first
    // character must be a letter or a digit, so a bare "--" is not counted.
    for (const auto& match : QRegularExpression("--[a-z0-9][a-z0-9-]*").globalMatch(usage)) options << match.captured();
    options.removeDuplicates();
    // At least six distinct options must be found, so a usage text that lists none cannot pass the
    // loop below with nothing to check.
    EXPECT_GE(options.size(), 6) << qPrintable(usage);
    for (const QString& option : options)
      EXPECT_TRUE(page.contains(QString(option).replace('-', "\\-"))) << p.command << " " << qPrintable(option);
  }
}
