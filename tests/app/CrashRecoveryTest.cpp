// The real programs killed with SIGKILL after an automatic copy, and started again: the copy is
// offered once its process is gone (never while it runs); Ja brings the work back unsaved, Nein
// removes the copy. Both programs run with their state, settings and data folders in a temporary
// folder, so no user's copies are touched.
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include <csignal>
#include <sys/types.h>

#include "support/TempDir.h"

namespace {

const QString kFerolin = QStringLiteral(FEROLIN_STAGE_DIR "/ferolin");
const QString kKestrin = QStringLiteral(FEROLIN_STAGE_DIR "/Data/kestrin");
const QString kLibraries = QStringLiteral(FEROLIN_STAGE_DIR "/Bibliotheken");

// One program's surroundings: a working folder and XDG folders of its own.
class CrashRun {
 public:
  explicit CrashRun(QString program) : program_(std::move(program)) {
    QDir().mkpath(work());
    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert("QT_QPA_PLATFORM", "offscreen");
    env_.insert("XDG_STATE_HOME", dir_.file("state"));
    env_.insert("XDG_CONFIG_HOME", dir_.file("config"));
    env_.insert("XDG_DATA_HOME", dir_.file("data"));
    env_.insert("LC_ALL", "C.UTF-8");
  }

  QString work() const { return dir_.file("work"); }
  QString state() const { return dir_.file("state/lumvard"); }
  const TempDir& dir() const { return dir_; }

  // The copies, records and locks in the state folder.
  QStringList stateFiles() const { return QDir(state()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

  QStringList arguments(const QString& script, const QStringList& extra) const {
    return QStringList{"--script", dir_.write("work/" + script + ".txt", script_.value(script).toUtf8())} + extra;
  }
  void setScript(const QString& name, const QString& text) { script_[name] = text; }

  // Runs a script to its end; its output.
  QByteArray run(const QString& script, const QStringList& extra = {}) {
    QProcess p;
    p.setProcessEnvironment(env_);
    p.setWorkingDirectory(work());
    p.start(program_, arguments(script, extra));
    EXPECT_TRUE(p.waitForFinished(60000)) << script.toStdString();
    const QByteArray err = p.readAllStandardError();
    EXPECT_EQ(p.exitCode(), 0) << script.toStdString() << ": " << err.toStdString();
    return p.readAllStandardOutput();
  }

  // Starts a script that ends with `wait`, waits for its `AUTOSAVE written`, runs `whileAlive`
  // and kills the process with SIGKILL; its output.
  QByteArray runAndKill(const QString& script, const QStringList& extra, const std::function<void()>& whileAlive) {
    QProcess p;
    p.setProcessEnvironment(env_);
    p.setWorkingDirectory(work());
    p.start(program_, arguments(script, extra));
    QByteArray out;
    // A bound, not a measure: the program prints its lines at `wait`.
    for (int i = 0; i < 600 && !out.contains("AUTOSAVE written") && p.state() != QProcess::NotRunning; ++i) {
      p.waitForReadyRead(100);
      out += p.readAllStandardOutput();
    }
    EXPECT_TRUE(out.contains("AUTOSAVE written")) << out.toStdString() << p.readAllStandardError().toStdString();
    EXPECT_EQ(p.state(), QProcess::Running);
    if (whileAlive) whileAlive();
    ::kill(pid_t(p.processId()), SIGKILL);
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
    return out;
  }

 private:
  QString program_;
  TempDir dir_;
  QProcessEnvironment env_;
  QMap<QString, QString> script_;
};

QString copyOf(const CrashRun& run, const QString& pattern) {
  const QStringList copies = QDir(run.state()).entryList({pattern}, QDir::Files);
  return copies.size() == 1 ? run.state() + "/" + copies.first() : QString();
}

QString lineStarting(const QByteArray& out, const QString& start) {
  for (const QString& line : QString::fromUtf8(out).split('\n'))
    if (line.startsWith(start)) return line;
  return {};
}

const QRegularExpression kDate(QStringLiteral(" vom \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d wiederhergestellt werden\\?"));

// Ferolin, killed after `autosave` on a loaded plan turned by 15°; the next start answers yes or no.
class FerolinCrash : public ::testing::TestWithParam<bool> {};

TEST_P(FerolinCrash, TheCopyOfTheKilledRunIsOfferedOnce) {
  const bool ja = GetParam();
  CrashRun run(kFerolin);
  const QString own = run.dir().write("work/oval.glp", TempDir().read(FEROLIN_SOURCE_DIR "/tests/golden/plans/oval.glp"));
  const QByteArray saved = run.dir().read(own);
  ASSERT_FALSE(saved.isEmpty());
  const QStringList libraries{"--library-dir", kLibraries};
  run.setScript("crash", "load oval.glp\nselectall\nrotate 15\nstate\nautosave\nwait\n");
  run.setScript("look", "answer yes\nrecover\nstate\n");
  run.setScript("next", QString(ja ? "answer yes\n" : "answer no\n") + "recover\nstate\n" +
                            (ja ? "menu Datei>Speichern\nstate\n" : ""));

  QByteArray whileRunning;
  const QByteArray crashed = run.runAndKill("crash", libraries, [&] { whileRunning = run.run("look", libraries); });
  const QString before = lineStarting(crashed, "Trackanzahl=");
  ASSERT_TRUE(before.contains("Trackanzahl=16 ")) << before.toStdString();
  // While the first run lived, its copy was not offered to another.
  EXPECT_FALSE(whileRunning.contains("QUESTION")) << whileRunning.toStdString();
  EXPECT_TRUE(lineStarting(whileRunning, "Trackanzahl=").startsWith("Trackanzahl=0 "));

  const QString copy = copyOf(run, "ferolin-*.glp");
  ASSERT_FALSE(copy.isEmpty()) << run.stateFiles().join(' ').toStdString();
  const QByteArray copied = run.dir().read(copy);
  EXPECT_NE(copied, saved);
  EXPECT_EQ(run.dir().read(own), saved);

  const QByteArray next = run.run("next", libraries);
  const QString question = lineStarting(next, "QUESTION ");
  EXPECT_TRUE(question.startsWith("QUESTION Ferolin: Ferolin wurde nicht ordnungsgemäß beendet. Soll der automatisch "
                                  "gesicherte Stand von 'oval.glp' vom "))
      << next.toStdString();
  EXPECT_TRUE(kDate.match(question).hasMatch()) << question.toStdString();
  EXPECT_EQ(QString::fromUtf8(next).count("QUESTION "), 1);
  const QString after = lineStarting(next, "Trackanzahl=");
  if (ja) {
    // Every track back, as the copy held them, and unsaved until "Speichern" writes the plan's own file.
    EXPECT_TRUE(after.contains("Trackanzahl=16 ")) << after.toStdString();
    EXPECT_TRUE(after.contains(" ChangeSinceLastSave=1 ")) << after.toStdString();
    EXPECT_EQ(run.dir().read(own), copied);
  } else {
    EXPECT_TRUE(after.startsWith("Trackanzahl=0 ")) << after.toStdString();
    EXPECT_TRUE(after.contains(" ChangeSinceLastSave=0 ")) << after.toStdString();
    EXPECT_EQ(run.dir().read(own), saved);
  }
  // Either way nothing is left to offer: the killed run's copy, record and lock are gone.
  EXPECT_EQ(run.stateFiles(), QStringList()) << run.stateFiles().join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Answers, FerolinCrash, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Ja" : "Nein"); });

// The n-th `dump` a script printed; -1: the last.
QJsonObject dumpOf(const QByteArray& out, int n) {
  QList<QJsonObject> dumps;
  for (const QByteArray& line : out.split('\n'))
    if (line.startsWith('{')) dumps << QJsonDocument::fromJson(line).object();
  return dumps.value(n < 0 ? dumps.size() - 1 : n);
}

// Kestrin, killed after `autosave` with a new library of one straight; the next start answers yes
// or no.
class KestrinCrash : public ::testing::TestWithParam<bool> {};

TEST_P(KestrinCrash, TheCopyOfTheKilledRunIsOfferedOnce) {
  const bool ja = GetParam();
  CrashRun run(kKestrin);
  run.setScript("crash",
                "new Neu\nbutton Gleis hinzufügen\nitem Gerade\nbutton OK\ntype Länge 100\nbutton OK\n"
                "autosave\nwait\n");
  run.setScript("look", "answer yes\nrecover\ndump\n");
  run.setScript("next", QString(ja ? "answer yes\n" : "answer no\n") + "recover\ndump\n" +
                            (ja ? "saveas wieder.bbl\ndump\n" : ""));

  QByteArray whileRunning;
  run.runAndKill("crash", {}, [&] { whileRunning = run.run("look"); });
  EXPECT_FALSE(whileRunning.contains("QUESTION")) << whileRunning.toStdString();
  const QString copy = copyOf(run, "kestrin-*.bbl");
  ASSERT_FALSE(copy.isEmpty()) << run.stateFiles().join(' ').toStdString();
  const QByteArray copied = run.dir().read(copy);

  const QByteArray next = run.run("next");
  const QString question = lineStarting(next, "QUESTION ");
  EXPECT_TRUE(question.startsWith("QUESTION Kestrin: Kestrin wurde nicht ordnungsgemäß beendet. Soll die ungesicherte "
                                  "Bibliothek 'Neu' vom "))
      << next.toStdString();
  EXPECT_TRUE(kDate.match(question).hasMatch()) << question.toStdString();
  EXPECT_EQ(QString::fromUtf8(next).count("QUESTION "), 1);
  const QJsonObject recovered = dumpOf(next, 0);
  if (ja) {
    EXPECT_EQ(recovered.value("AllTracks").toInt(), 1) << next.toStdString();
    EXPECT_TRUE(recovered.value("changed").toBool());
    EXPECT_FALSE(dumpOf(next, -1).value("changed").toBool());
    EXPECT_EQ(run.dir().read(run.work() + "/wieder.bbl"), copied);
  } else {
    EXPECT_EQ(recovered.value("AllTracks").toInt(), 0) << next.toStdString();
    EXPECT_FALSE(recovered.value("changed").toBool());
  }
  EXPECT_EQ(run.stateFiles(), QStringList()) << run.stateFiles().join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Answers, KestrinCrash, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Ja" : "Nein"); });

}  // namespace
