// Plan and library files registered with the desktop, by start-up and by the batch commands.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include "app/FerolinProgram.h"
#include "app/PlanFileType.h"
#include "creator/KestrinRegistration.h"
#include "support/RecordingDialogs.h"
#include "support/TempDir.h"

namespace {

const QString kStage = QStringLiteral(FEROLIN_STAGE_DIR "/");

// The options write below dataHome, and their starter runs nothing. It records each tool name when
// a list is given and reports success, so no desktop cache tool is started.
DesktopRegistrationOptions quietOptions(const QString& dataHome, QStringList* started = nullptr) {
  DesktopRegistrationOptions o;
  o.dataHome = dataHome;
  o.starter = [started](const QString& tool, const QStringList&) {
    if (started) *started << tool;
    return true;
  };
  return o;
}

struct RunResult {
  // Stays -1 when the process does not finish within the time limit.
  int exitCode = -1;
  QStringList out;
  QString error;
};

// Runs the staged programs with a data folder of their own and a PATH without the cache tools.
class RegistrationCommands : public ::testing::Test {
 protected:
  TempDir tmp;
  // The data folder the staged programs register into, inside this test's own temporary folder.
  const QString home = tmp.file("data");

  // The default overload uses home; the three-argument overload lets a test point at another data
  // folder.
  RunResult run(const QString& program, const QStringList& arguments) { return run(program, arguments, home); }
  RunResult run(const QString& program, const QStringList& arguments, const QString& dataHome);
};

RunResult RegistrationCommands::run(const QString& program, const QStringList& arguments, const QString& dataHome) {
  const QString noTools = tmp.file("bin");
  QDir().mkpath(noTools);
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_DATA_HOME", dataHome);
  // PATH holds only an empty folder, so the programs cannot find the desktop cache tools and must
  // register without them.
  env.insert("PATH", noTools);
  // The offscreen platform lets the programs start with no display.
  env.insert("QT_QPA_PLATFORM", "offscreen");
  p.setProcessEnvironment(env);
  p.start(program, arguments);
  RunResult r;
  if (!p.waitForFinished(60000)) return r;
  r.exitCode = p.exitCode();
  // The output is split into lines with empty ones dropped, so a trailing newline adds no entry.
  r.out = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  r.error = QString::fromUtf8(p.readAllStandardError());
  return r;
}

}  // namespace

TEST(FileTypeRegistration, BothTypesAsTheDesktopSeesThem) {
  TempDir tmp;
  // A folder name with a space, an apostrophe and double quotes tests how the Exec line is quoted.
  const QString oddFolder = tmp.path() + "/Mein Ordner/it's \"x\"/";
  const struct {
    FileTypeRegistration type;
    QStringList files;  // below the data folder
    QString magic;
    QString exec;
  } cases[] = {
      {planFileType(oddFolder + "ferolin", kStage + "Data/fileicon.ico"),
       {"mime/packages/lumvard-gleisplan.xml", "icons/hicolor/48x48/mimetypes/application-x-lumvard-gleisplan.png",
        "icons/hicolor/48x48/apps/lumvard-ferolin.png", "applications/lumvard-ferolin.desktop"},
       R"(<match type="string" offset="0" value="Lumvard Gleisplan"/>)",
       "Exec=\"" + tmp.path() + "/Mein Ordner/it's \\\\\"x\\\\\"/ferolin\" %f"},
      {kestrinFileType(kStage + "Data", oddFolder + "kestrin"),
       {"mime/packages/lumvard-gleisbibliothek.xml",
        "icons/hicolor/48x48/mimetypes/application-x-lumvard-gleisbibliothek.png",
        "icons/hicolor/48x48/apps/lumvard-kestrin.png", "applications/lumvard-kestrin.desktop"},
       R"(<match type="string" offset="0" value="Lumvex Gleisbibliothek   "/>)",
       "Exec=\"" + tmp.path() + "/Mein Ordner/it's \\\\\"x\\\\\"/kestrin\" %f"},
  };
  // Holds the type icon and then the program icon of each type, in case order.
  QList<QImage> icons;
  for (const auto& c : cases) {
    // Each type gets its own data folder, so the two file sets stay apart.
    const QString home = tmp.file("data-" + c.type.programName);
    const DesktopRegistrationResult r = registerFileType(c.type, quietOptions(home));
    ASSERT_TRUE(r.ok) << qPrintable(r.reason);
    QStringList expected;
    for (const QString& f : c.files) expected << home + "/" + f;
    // written lists the files in this order: MIME package, type icon, program icon, desktop entry.
    // The index checks below rely on that order.
    EXPECT_EQ(r.written, expected);

    const QString xml = QString::fromUtf8(tmp.read(expected[0]));
    // The MIME package matches files by text at offset 0, not only by glob.
    EXPECT_TRUE(xml.contains(c.magic)) << qPrintable(xml);
    EXPECT_TRUE(xml.contains(R"(<mime-type type=")" + c.type.mimeType + R"(">)"));
    // Indices 1 and 2 are the two icons, and both must be 48 by 48.
    for (int i : {1, 2}) {
      const QImage icon(expected[i], "PNG");
      EXPECT_EQ(icon.size(), QSize(48, 48)) << qPrintable(expected[i]);
      icons << icon;
    }
    const QStringList entry = QString::fromUtf8(tmp.read(expected[3])).split('\n');
    // The Exec line quotes the program path; in the entry's text each double quote inside it
    // appears as two backslashes and a quote, and %f passes one file.
    EXPECT_TRUE(entry.contains(c.exec)) << qPrintable(entry.join('\n'));
    EXPECT_TRUE(entry.contains("MimeType=" + c.type.mimeType + ";"));
    EXPECT_TRUE(entry.contains("Icon=" + c.type.programName));
  }
  EXPECT_EQ(cases[0].type.comment, "Lumvex Gleisplan");
  EXPECT_EQ(cases[0].type.glob, "*.glp");
  EXPECT_EQ(cases[1].type.comment, "Lumvex Gleisbibliothek");
  EXPECT_EQ(cases[1].type.glob, "*.bbl");
  // Each type has its own picture; file and program icon are the same one.
  ASSERT_EQ(icons.size(), 4);
  // icons[0] and icons[1] come from the plan type, icons[2] and icons[3] from the library type.
  EXPECT_EQ(icons[0], icons[1]);
  EXPECT_EQ(icons[2], icons[3]);
  EXPECT_NE(icons[0], icons[2]);
}

TEST(FileTypeRegistration, RegisterAndUnregisterAnswerAsStartUpExpects) {
  TempDir tmp;
  QStringList started;
  const auto options = quietOptions(tmp.file("data"), &started);
  // Unregistering before anything has been registered answers false.
  EXPECT_FALSE(UnregisterFileType(options));
  EXPECT_TRUE(RegisterFileType("/opt/ferolin/ferolin", kStage + "Data/fileicon.ico", options));
  // The first registration starts three tools through the starter.
  EXPECT_EQ(started.size(), 3);
  // Registering again at the next start rewrites nothing and starts no tool.
  started.clear();
  EXPECT_TRUE(RegisterFileType("/opt/ferolin/ferolin", kStage + "Data/fileicon.ico", options));
  // Registering again with the files unchanged rewrites nothing, so no tool is started.
  EXPECT_TRUE(started.isEmpty());
  EXPECT_TRUE(UnregisterFileType(options));
  // A second unregister finds nothing left and answers false.
  EXPECT_FALSE(UnregisterFileType(options));
  // A missing icon: the MIME package is in place, the entry is not, and the answer says so.
  EXPECT_FALSE(RegisterFileType("/opt/ferolin/ferolin", tmp.file("fehlt.ico"), options));
  // With the icon missing, the MIME package is still written but the desktop entry is not, and the
  // call answers false.
  EXPECT_TRUE(QFileInfo::exists(tmp.file("data/mime/packages/lumvard-gleisplan.xml")));
  EXPECT_FALSE(QFileInfo::exists(tmp.file("data/applications/lumvard-ferolin.desktop")));
}

TEST(FileTypeRegistration, StartUpRegistersThisProgramWithItsIcon) {
  TempDir app;
  app.write("Data/fileicon.ico", "icon");
  RecordingDialogs dialogs;
  // StartupEnvironment supplies the paths and the registerFileType hook, so start-up runs without
  // touching the real desktop.
  StartupEnvironment env;
  env.appPath = app.path();
  env.settingsFile = app.file("config/Lumvard.ini");
  env.programFile = "/opt/Mein Ordner/ferolin";
  QStringList calls;
  // The hook records the program path, the icon path, and whether Log.txt still exists at the
  // moment of the call.
  env.registerFileType = [&](const QString& program, const QString& icon) {
    // Settings are read by then, and the log of the last run is gone.
    calls << program << icon << (QFileInfo::exists(app.file("Log.txt")) ? "log" : "no log");
  };
  // An old log is written first, so the hook can tell whether start-up removed it before
  // registering.
  app.write("Log.txt", "alt");
  FerolinProgram program(env, dialogs);
  EXPECT_EQ(program.ProgInitialize(), FerolinProgram::StartOutcome::Ready);
  // The icon path is the app folder plus Data/fileicon.ico, and the program path passes through
  // with its space unchanged.
  EXPECT_EQ(calls, QStringList({"/opt/Mein Ordner/ferolin", app.folder() + "Data/fileicon.ico", "no log"}));

  // A missing icon ends start-up before anything is registered.
  calls.clear();
  QFile::remove(app.file("Data/fileicon.ico"));
  FerolinProgram ended(env, dialogs);
  // Without the icon, start-up ends and the hook is never called.
  EXPECT_EQ(ended.ProgInitialize(), FerolinProgram::StartOutcome::Ended);
  EXPECT_TRUE(calls.isEmpty());
}

TEST_F(RegistrationCommands, FerolinRegistersAndUnregistersEndToEnd) {
  const QString ferolin = kStage + "ferolin";
  // registrationPaths gives the four file paths of a type under home; the empty program and icon
  // arguments are enough to build the paths.
  const QStringList files = registrationPaths(planFileType({}, {}), home);

  RunResult r = run(ferolin, {"--register"});
  EXPECT_EQ(r.exitCode, 0) << qPrintable(r.error);
  EXPECT_EQ(r.out, files);
  // The desktop entry runs the staged program by its full path.
  EXPECT_TRUE(QString::fromUtf8(tmp.read(files[3])).contains("Exec=\"" + ferolin + "\" %f"));

  // The command writes every file, also those already in place.
  r = run(ferolin, {"--register"});
  // Unlike RegisterFileType at start-up, the command rewrites the files a second time and lists
  // them all again.
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, files);

  r = run(ferolin, {"--unregister"});
  EXPECT_EQ(r.exitCode, 0) << qPrintable(r.error);
  EXPECT_EQ(r.out, files);
  // Unregister lists the same files and removes each of them.
  for (const QString& f : files) EXPECT_FALSE(QFileInfo::exists(f));

  // Nothing left to remove.
  r = run(ferolin, {"--unregister"});
  // With nothing registered, the command exits with code 1 and writes its message only to stderr.
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.out.isEmpty());
  EXPECT_TRUE(r.error.contains("nicht eingetragen")) << qPrintable(r.error);

  // The data folder cannot be made: the reason, and the files written before it.
  tmp.write("blocked", "a file");
  // A plain file named blocked means blocked/data can never be created as a folder.
  r = run(ferolin, {"--register"}, tmp.file("blocked/data"));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.out.isEmpty());
  EXPECT_TRUE(r.error.contains("konnte nicht angelegt werden")) << qPrintable(r.error);

  r = run(ferolin, {"--register", "zuviel"});
  // An extra argument is a usage error, code 2.
  EXPECT_EQ(r.exitCode, 2);
}

TEST_F(RegistrationCommands, KestrinRegistersEndToEnd) {
  const QString kestrin = kStage + "Data/kestrin";
  const QStringList files = registrationPaths(kestrinFileType(kStage + "Data", {}), home);

  RunResult r = run(kestrin, {"--register"});
  EXPECT_EQ(r.exitCode, 0) << qPrintable(r.error);
  EXPECT_EQ(r.out, files);
  EXPECT_TRUE(QString::fromUtf8(tmp.read(files[3])).contains("Exec=\"" + kestrin + "\" %f"));

  // The icon folder is taken by a file: the MIME package is listed, then the reason and exit 3.
  QDir(home + "/icons").removeRecursively();
  // A file sits where the icons folder should be, so the MIME package is written but the first
  // icon cannot be.
  tmp.write("data/icons", "a file");
  r = run(kestrin, {"--register"});
  // Code 3 marks a registration that stopped part way: stdout lists only what was written, and
  // stderr starts with the path that failed.
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.out, files.mid(0, 1));
  EXPECT_TRUE(r.error.startsWith(files[1])) << qPrintable(r.error);

  const RunResult help = run(kestrin, {"--help"});
  // The help text must mention the register command.
  EXPECT_TRUE(help.out.join('\n').contains("kestrin --register")) << qPrintable(help.out.join('\n'));
}
