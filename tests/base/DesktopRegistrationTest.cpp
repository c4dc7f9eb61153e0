#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include "base/AtomicWrite.h"
#include "base/DesktopRegistration.h"
#include "support/TempDir.h"

namespace {

// A program folder with a blank and a quote in its name, and a data folder of its own.
struct RegistrationSetup {
  TempDir tmp;
  QStringList started;  // the cache tools asked for, never run
  DesktopRegistrationOptions options;
  FileTypeRegistration type;

  RegistrationSetup() {
    options.dataHome = tmp.file("data");
    options.starter = [this](const QString& tool, const QStringList&) {
      started << tool;
      return true;
    };
    type.packageName = "test-plan";
    type.mimeType = "application/x-test-plan";
    type.comment = "Test Plan";
    type.glob = "*.tpl";
    type.magic = "Test Plan";
    type.programName = "test-editor";
    type.programTitle = "Editor";
    type.executable = tmp.file("Mein Ordner/it's \"here\"/editor");
    type.iconFile = writeIcon("Mein Ordner/it's \"here\"/icon.ico", 32, Qt::red);
  }

  // An .ico of one square picture of `side` pixels.
  QString writeIcon(const QString& name, int side, QColor color) {
    const QString path = tmp.file(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(color);
    QImageWriter writer(path, "ico");
    EXPECT_TRUE(writer.write(image)) << qPrintable(writer.errorString());
    return path;
  }
  QStringList paths() const { return registrationPaths(type, options.dataHome); }
};

class Registration : public ::testing::Test, protected RegistrationSetup {};

QDateTime modified(const QString& path) { return QFileInfo(path).lastModified(); }

}  // namespace

TEST(DesktopExecArgument, QuotesAndEscapesAsTheDesktopEntryRulesAsk) {
  const struct {
    const char* path;
    const char* exec;
  } cases[] = {
      {"/opt/ferolin/ferolin", R"("/opt/ferolin/ferolin")"},
      {"/opt/Mein Ordner/ferolin", R"("/opt/Mein Ordner/ferolin")"},
      {"/opt/it's/ferolin", R"("/opt/it's/ferolin")"},
      // A quote takes a backslash inside the quotes; the key file doubles that backslash.
      {"/opt/\"a\"/ferolin", R"("/opt/\\"a\\"/ferolin")"},
      {"/opt/$HOME/`x`/ferolin", R"("/opt/\\$HOME/\\`x\\`/ferolin")"},
      // A literal backslash: escaped once for the quotes and both for the key file.
      {"/opt/a\\b/ferolin", R"("/opt/a\\\\b/ferolin")"},
      {"/opt/100%/ferolin", R"("/opt/100%%/ferolin")"},
  };
  for (const auto& c : cases) EXPECT_EQ(desktopExecArgument(QString::fromUtf8(c.path)), QString::fromUtf8(c.exec)) << c.path;
}

TEST_F(Registration, WritesTheFourFilesInOrder) {
  const DesktopRegistrationResult r = registerFileType(type, options);
  ASSERT_TRUE(r.ok) << qPrintable(r.reason);
  const QString home = options.dataHome;
  const QStringList expected = {home + "/mime/packages/test-plan.xml",
                                home + "/icons/hicolor/48x48/mimetypes/application-x-test-plan.png",
                                home + "/icons/hicolor/48x48/apps/test-editor.png",
                                home + "/applications/test-editor.desktop"};
  EXPECT_EQ(r.written, expected);
  EXPECT_EQ(r.refreshed, QStringList({"update-mime-database", "gtk-update-icon-cache", "update-desktop-database"}));

  const QString xml = QString::fromUtf8(tmp.read(expected[0]));
  EXPECT_TRUE(xml.contains(R"(<mime-type type="application/x-test-plan">)")) << qPrintable(xml);
  EXPECT_TRUE(xml.contains("<comment>Test Plan</comment>"));
  EXPECT_TRUE(xml.contains(R"(<glob pattern="*.tpl"/>)"));
  EXPECT_TRUE(xml.contains(R"(<match type="string" offset="0" value="Test Plan"/>)"));

  for (const QString& png : {expected[1], expected[2]}) {
    const QImage icon(png, "PNG");
    EXPECT_EQ(icon.size(), QSize(48, 48)) << qPrintable(png);
    EXPECT_EQ(icon.pixelColor(24, 24), QColor(Qt::red));
  }

  const QStringList entry = QString::fromUtf8(tmp.read(expected[3])).split('\n');
  EXPECT_TRUE(entry.contains("[Desktop Entry]"));
  EXPECT_TRUE(entry.contains("Exec=\"" + tmp.path() + "/Mein Ordner/it's \\\\\"here\\\\\"/editor\" %f"))
      << qPrintable(entry.join('\n'));
  EXPECT_TRUE(entry.contains("MimeType=application/x-test-plan;"));
  EXPECT_TRUE(entry.contains("Icon=test-editor"));
  EXPECT_TRUE(entry.contains("Name=Editor"));
}

TEST_F(Registration, MagicOfAnyBytesSurvivesTheXml) {
  type.magic = QByteArray("A<&\"\\ \x01\xe4  ", 10);
  const QString xml = QString::fromUtf8(mimePackageXml(type));
  // Markup characters as entities, the backslash doubled, bytes outside printable ASCII as \xNN,
  // trailing blanks kept.
  EXPECT_TRUE(xml.contains(R"(value="A&lt;&amp;&quot;\\ \x01\xe4  ")")) << qPrintable(xml);
}

TEST_F(Registration, RewritesOnlyWhatDiffers) {
  ASSERT_TRUE(registerFileType(type, options).ok);
  const QStringList files = paths();
  // Back-date everything so that a rewrite shows in the time stamps.
  const QDateTime past = QDateTime::currentDateTime().addDays(-2);
  for (const QString& f : files) {
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(past, QFileDevice::FileModificationTime));
  }
  started.clear();

  DesktopRegistrationResult again = registerFileType(type, options);
  EXPECT_TRUE(again.ok);
  EXPECT_TRUE(again.written.isEmpty());
  EXPECT_TRUE(started.isEmpty());
  for (const QString& f : files) EXPECT_EQ(modified(f), past) << qPrintable(f);

  // The program moved: only the desktop entry changes, and only its cache is refreshed.
  type.executable = tmp.file("elsewhere/editor");
  again = registerFileType(type, options);
  EXPECT_EQ(again.written, QStringList{files[3]});
  EXPECT_EQ(started, QStringList{"update-desktop-database"});
  EXPECT_EQ(modified(files[0]), past);
  EXPECT_NE(modified(files[3]), past);

  // Another icon: both pictures, nothing else.
  started.clear();
  type.iconFile = writeIcon("other.ico", 48, Qt::blue);
  again = registerFileType(type, options);
  EXPECT_EQ(again.written, files.mid(1, 2));
  EXPECT_EQ(started, QStringList{"gtk-update-icon-cache"});

  // A picture file that no longer shows the icon (here: not a picture at all) is put back alone.
  {
    QFile broken(files[2]);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("not a picture");
  }
  started.clear();
  again = registerFileType(type, options);
  EXPECT_EQ(again.written, QStringList{files[2]});
  EXPECT_EQ(QImage(files[2], "PNG").size(), QSize(48, 48));

  // Asked to write everything, it does.
  options.rewriteAll = true;
  EXPECT_EQ(registerFileType(type, options).written, files);
}

TEST_F(Registration, StopsAtTheFirstFileThatFails) {
  struct Case {
    const char* what;
    std::function<void(RegistrationSetup&)> breakIt;
    int failing;  // index into the paths
  };
  const Case cases[] = {
      {"no data folder", [](RegistrationSetup& t) { t.tmp.write("data", "a file where the folder belongs"); }, 0},
      {"icon folder blocked", [](RegistrationSetup& t) { t.tmp.write("data/icons", "a file"); }, 1},
      {"icon unreadable", [](RegistrationSetup& t) { t.type.iconFile = t.tmp.write("broken.ico", "no picture"); }, 1},
      {"entry is a folder", [](RegistrationSetup& t) { QDir().mkpath(t.paths()[3] + "/x"); }, 3},
  };
  for (const Case& c : cases) {
    RegistrationSetup t;
    c.breakIt(t);
    const QStringList files = t.paths();
    const DesktopRegistrationResult r = registerFileType(t.type, t.options);
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_EQ(r.failedPath, files[c.failing]) << c.what;
    EXPECT_FALSE(r.reason.isEmpty()) << c.what;
    EXPECT_EQ(r.written, files.mid(0, c.failing)) << c.what;
    // Nothing after the failing file was attempted.
    for (int i = c.failing + 1; i < files.size(); ++i) EXPECT_FALSE(QFileInfo::exists(files[i])) << c.what << " " << i;
    // What was written still reaches the caches.
    EXPECT_EQ(t.started.contains("update-mime-database"), c.failing > 0) << c.what;
    EXPECT_FALSE(t.started.contains("update-desktop-database")) << c.what;
  }

  // A full disk while writing the program icon: the atomic write's reason, nothing after it.
  ScopedWriteFault full(WriteStep::Write, 3);
  const DesktopRegistrationResult r = registerFileType(type, options);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.failedPath, paths()[2]);
  EXPECT_EQ(r.reason, "Der Datenträger ist voll.");
  EXPECT_FALSE(QFileInfo::exists(paths()[2]));
  EXPECT_FALSE(QFileInfo::exists(paths()[3]));
}

// Another user (or an old installation) may have put links into the data folder. Registering writes
// our own files in their place, never through them, and goes through no linked folder.
TEST_F(Registration, LinksInThePlaceOfFilesAreReplacedNotFollowed) {
  TempDir elsewhere;
  const QString victim = elsewhere.write("opfer.desktop", "fremd");
  const QStringList files = paths();
  QDir().mkpath(QFileInfo(files[0]).absolutePath());
  QDir().mkpath(QFileInfo(files[3]).absolutePath());
  ASSERT_TRUE(QFile::link(elsewhere.file("fehlt.xml"), files[0]));
  ASSERT_TRUE(QFile::link(victim, files[3]));

  const DesktopRegistrationResult r = registerFileType(type, options);
  EXPECT_TRUE(r.ok) << qPrintable(r.reason);
  EXPECT_EQ(r.written, files);
  EXPECT_EQ(elsewhere.read("opfer.desktop"), "fremd");
  EXPECT_FALSE(QFileInfo::exists(elsewhere.file("fehlt.xml")));
  for (const QString& f : {files[0], files[3]}) EXPECT_FALSE(QFileInfo(f).isSymLink()) << qPrintable(f);
  EXPECT_EQ(tmp.read(files[3]), desktopEntry(type));
  EXPECT_EQ(tmp.read(files[0]), mimePackageXml(type));
}

TEST_F(Registration, ALinkedFolderOnTheWayIsRefusedByName) {
  const struct {
    const char* folder;  // below the data folder
    int failing;         // the first file below it
  } cases[] = {{"applications", 3}, {"icons/hicolor", 1}, {"mime", 0}};
  for (const auto& c : cases) {
    RegistrationSetup t;
    TempDir elsewhere;
    const QString linked = t.options.dataHome + "/" + c.folder;
    QDir().mkpath(QFileInfo(linked).absolutePath());
    ASSERT_TRUE(QFile::link(elsewhere.path(), linked));
    const QStringList files = t.paths();

    const DesktopRegistrationResult r = registerFileType(t.type, t.options);
    EXPECT_FALSE(r.ok) << c.folder;
    EXPECT_EQ(r.failedPath, files[c.failing]) << c.folder;
    EXPECT_EQ(r.reason, "Der Ordner " + linked + " ist eine Verknüpfung; durch sie wird nicht geschrieben.") << c.folder;
    EXPECT_EQ(r.written, files.mid(0, c.failing)) << c.folder;
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList())
        << c.folder;
  }

  // Unregistering removes nothing behind a linked folder either.
  TempDir elsewhere;
  const QString entry = elsewhere.write(type.programName + ".desktop", "fremd");
  QDir().mkpath(options.dataHome);
  ASSERT_TRUE(QFile::link(elsewhere.path(), options.dataHome + "/applications"));
  const DesktopRegistrationResult r = unregisterFileType(type, options);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.failedPath, paths()[3]);
  EXPECT_EQ(elsewhere.read(entry), "fremd");
}

TEST_F(Registration, UnregisterIsTrueOnlyWhenPackageAndEntryWereThere) {
  const QStringList files = paths();
  // Nothing registered.
  DesktopRegistrationResult r = unregisterFileType(type, options);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.written.isEmpty());
  EXPECT_FALSE(r.reason.isEmpty());
  EXPECT_TRUE(started.isEmpty());

  ASSERT_TRUE(registerFileType(type, options).ok);
  started.clear();
  r = unregisterFileType(type, options);
  EXPECT_TRUE(r.ok) << qPrintable(r.reason);
  EXPECT_EQ(r.written, files);
  for (const QString& f : files) EXPECT_FALSE(QFileInfo::exists(f));
  EXPECT_EQ(started, QStringList({"update-mime-database", "gtk-update-icon-cache", "update-desktop-database"}));

  // Only half of it there: what is there goes, but the answer is false.
  for (int missing : {0, 3}) {
    ASSERT_TRUE(registerFileType(type, options).ok);
    QFile::remove(files[missing]);
    r = unregisterFileType(type, options);
    EXPECT_FALSE(r.ok) << missing;
    EXPECT_EQ(r.written.size(), 3) << missing;
    for (const QString& f : files) EXPECT_FALSE(QFileInfo::exists(f));
  }
}

TEST(DesktopDataHome, FollowsXdgDataHomeUnlessRelative) {
  const QByteArray saved = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", "/somewhere/share/");
  EXPECT_EQ(desktopDataHome(), "/somewhere/share");
  qputenv("XDG_DATA_HOME", "relative/share");
  EXPECT_EQ(desktopDataHome(), QDir::homePath() + "/.local/share");
  qunsetenv("XDG_DATA_HOME");
  EXPECT_EQ(desktopDataHome(), QDir::homePath() + "/.local/share");
  DesktopRegistrationOptions given;
  given.dataHome = "/given";
  EXPECT_EQ(desktopDataHome(given), "/given");
  qputenv("XDG_DATA_HOME", saved);
}

// An installed package's MIME package and desktop entry in a system data folder make the per-user
// registration at start unnecessary; half of them (or only the user's own) do not.
TEST(DesktopRegistration, SystemHasTheTypeOnlyWithPackageAndEntryInASystemFolder) {
  RegistrationSetup s;
  const QString first = s.tmp.file("local/share");
  const QString second = s.tmp.file("share");
  DesktopRegistrationOptions options;
  options.systemDataDirs = {first, second + "/"};
  const QStringList relative = registrationPaths(s.type, QString());
  EXPECT_FALSE(systemHasFileType(s.type, options));

  // The user's own registration is not the system's.
  for (const QString& path : s.paths()) s.tmp.write(path, "x");
  EXPECT_FALSE(systemHasFileType(s.type, options));

  s.tmp.write(second + relative.first(), "mime");
  EXPECT_FALSE(systemHasFileType(s.type, options));
  s.tmp.write(first + relative.last(), "entry in another folder");
  EXPECT_FALSE(systemHasFileType(s.type, options));
  s.tmp.write(second + relative.last(), "entry");
  EXPECT_TRUE(systemHasFileType(s.type, options));

  // Without folders of its own the check reads $XDG_DATA_DIRS; relative entries do not count.
  const QByteArray saved = qgetenv("XDG_DATA_DIRS");
  qputenv("XDG_DATA_DIRS", QByteArray("share:") + first.toUtf8() + ':' + second.toUtf8());
  EXPECT_TRUE(systemHasFileType(s.type));
  qputenv("XDG_DATA_DIRS", QByteArray("share:") + first.toUtf8());
  EXPECT_FALSE(systemHasFileType(s.type));
  qputenv("XDG_DATA_DIRS", saved);
}
