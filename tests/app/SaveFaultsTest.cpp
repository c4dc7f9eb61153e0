// Every file the programs write, overwritten under a failing write: the previous file stays byte
// for byte, no temporary file is left, and the user is told. Once through the fault seam of the
// atomic write at each of its steps, once on a real full file system where the machine allows it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>

#include <cerrno>
#include <functional>
#include <memory>
#include <optional>
#include <unistd.h>

#include "base/AtomicWrite.h"
#include "creator/LibraryBatch.h"
#include "editor/ScriptRunner.h"
#include "libraries/LibrarySet.h"
#include "plan/Plan.h"
#include "plan/PlanBatch.h"
#include "plan/PlanFile.h"
#include "app/AppSettings.h"
#include "app/CommandLine.h"
#include "app/PlanExport.h"
#include "render/ImageExport.h"
#include "support/LibraryBuilder.h"
#include "support/RecordingDialogs.h"
#include "support/TempDir.h"

namespace {

// Every writer that tells the reason must include this text. The full-disk test also expects it at
// the end of each message.
const QString kDiskFull = QStringLiteral("Der Datenträger ist voll.");

// What the user learnt from one attempt to overwrite.
struct Outcome {
  bool reported = false;               // a message, or an exit code other than 0
  QString text;                        // the message or error text
  std::optional<bool> changeKept;      // plans: ChangeSinceLastSave afterwards
};

// A plan of `tracks` straights of library "Alpha" strewn over the plan (enough to need several
// chunks of the write, also as a picture).
QByteArray planBytes(int tracks) {
  PlanFileContents c;
  c.Libraries = {{0, "Alpha"}};
  PlanTrackRecord r;
  r.AnzahlMpoints = 1;
  r.TrackBiblioIndex = 3;
  // A fixed seed gives the same plan bytes on every call. The fault runs depend on this, because
  // each one writes what the clean run measured in size.
  QRandomGenerator random(11);
  for (int i = 0; i < tracks; ++i) {
    r.PosX = float(random.bounded(100, 2700));
    r.PosY = float(random.bounded(100, 2700));
    r.Winkel = std::int16_t(random.bounded(360));
    c.Tracks.push_back(r);
  }
  // TrackMax holds the last index, the count minus one. Two points are reserved per track: 2000
  // tracks give 4000 points and an MpointMax of 3999.
  c.TrackMax = std::int16_t(tracks - 1);
  c.MPoints.resize(std::size_t(2 * tracks));
  c.MpointMax = std::int16_t(2 * tracks - 1);
  return writePlanBytes(c);
}

QImage noise(int side) {
  QImage image(side, side, QImage::Format_RGB32);
  QRandomGenerator random(7);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) image.setPixel(x, y, random.generate() | 0xff000000u);
  return image;
}

// One writer of the programs: `prepare` puts its inputs into the folder, `run` overwrites `target`.
struct Writer {
  const char* name;
  bool tellsReason;  // whether its message form carries the system's reason
  std::function<void(const TempDir&)> prepare;
  QString target;    // relative to the folder
  std::function<Outcome(const TempDir&, const QString& target)> run;
};

// Each writer's target already exists with content that differs from what the writer produces, so
// a replacement can be seen and a failed one can be compared byte for byte.
std::vector<Writer> writers() {
  std::vector<Writer> w;
  // The editor's save (as the window's Save runs it) of a plan loaded from the target.
  w.push_back({"EditorSave", true,
               [](const TempDir& dir) {
                 dir.write("bib/alpha.bbl", fixtures::straightsLibrary("Alpha", 3));
                 dir.write("plan.glp", planBytes(2000));
               },
               "plan.glp",
               [](const TempDir& dir, const QString& target) {
                 ScriptSession session(dir.file("bib"));
                 Plan& plan = session.plan();
                 EXPECT_TRUE(plan.LoadFile(target));
                 // Removing a track makes the save a real change. A successful save must clear
                 // ChangeSinceLastSave, and a failed one must keep it set.
                 plan.RemoveTrack(0);  // a change to save
                 EXPECT_TRUE(plan.ChangeSinceLastSave);
                 // Drops the messages from loading, so only those of the save are counted.
                 session.takeMessages();
                 plan.hooks().runSaveCommand();
                 const QStringList messages = session.takeMessages();
                 return Outcome{!messages.isEmpty(), messages.join('\n'), plan.ChangeSinceLastSave};
               }});
  w.push_back({"RepairOut", true,
               [](const TempDir& dir) {
                 dir.write("bib/alpha.bbl", fixtures::straightsLibrary("Alpha", 3));
                 dir.write("in.glp", planBytes(2000));
                 dir.write("out.glp", "the previous repaired plan");
               },
               "out.glp",
               [](const TempDir& dir, const QString& target) {
                 const BatchResult r = runPlanRepair(dir.file("in.glp"), target, dir.file("bib"));
                 return Outcome{r.exitCode != 0, r.error, std::nullopt};
               }});
  // 1500 tracks make the library file large enough for several write chunks.
  w.push_back({"LibrarySaveAs", true,
               [](const TempDir& dir) { dir.write("bib/alpha.bbl", fixtures::straightsLibrary("Alpha", 1500)); },
               "bib/alpha.bbl",
               [](const TempDir& dir, const QString&) {
                 RecordingDialogs dialogs;
                 LibrarySet libs(dialogs);
                 libs.BiblioPath = dir.file("bib/");
                 libs.LoadAllBiblios();
                 GleisBibliothek& lib = libs.Biblios.at(0);
                 EXPECT_EQ(lib.Status, GleisBibliothek::kGeladen);
                 lib.AutomaticStart = false;
                 // Saving to its own path overwrites the file the library was loaded from.
                 lib.SaveAs(lib.Path, libs.TrackDefs, dialogs);
                 return Outcome{!dialogs.messages().isEmpty(), dialogs.messages().join('\n'), std::nullopt};
               }});
  // Loading an opened library marks it for loading at start-up: only its header is rewritten.
  w.push_back({"LibraryHeader", true,
               [](const TempDir& dir) {
                 dir.write("bib/alpha.bbl", fixtures::straightsLibrary("Alpha", 1500, false));
               },
               "bib/alpha.bbl",
               [](const TempDir& dir, const QString&) {
                 RecordingDialogs dialogs;
                 LibrarySet libs(dialogs);
                 libs.BiblioPath = dir.file("bib/");
                 libs.LoadAllBiblios();
                 // This library is only opened (kGeoeffnet), unlike the loaded one above. Loading
                 // it is what triggers the rewrite of its header.
                 EXPECT_EQ(libs.Biblios.at(0).Status, GleisBibliothek::kGeoeffnet);
                 libs.loadLibraries({0});
                 return Outcome{!dialogs.messages().isEmpty(), dialogs.messages().join('\n'), std::nullopt};
               }});
  w.push_back({"KestrinBatch", true,
               [](const TempDir& dir) {
                 QByteArray table("kind,spur,Länge\n");
                 // Lengths run as 10 + i % 200: row 1 gives 11, row 199 gives 209, row 200 gives
                 // 10.
                 for (int i = 1; i <= 1500; ++i) table += "Gerade,H0," + QByteArray::number(10 + i % 200) + "\n";
                 dir.write("t.csv", table);
                 dir.write("neu.bbl", "the previous library");
               },
               "neu.bbl",
               [](const TempDir& dir, const QString& target) {
                 const BatchResult r =
                     kestrinBatch({"--batch", dir.file("t.csv"), "--name", "Neu", "--out", target});
                 // Only success or a file error is expected. Any other code means the batch
                 // stopped before it reached the write.
                 EXPECT_TRUE(r.exitCode == BatchOk || r.exitCode == BatchDateiFehler) << r.exitCode;
                 return Outcome{r.exitCode != 0, r.error, std::nullopt};
               }});
  w.push_back({"ExportPng", true,
               [](const TempDir& dir) {
                 dir.write("bib/alpha.bbl", fixtures::straightsLibrary("Alpha", 3));
                 dir.write("plan.glp", planBytes(2000));
                 dir.write("bild.png", "the previous picture");
               },
               "bild.png",
               [](const TempDir& dir, const QString& target) {
                 PlanExportRequest request;
                 request.planFile = dir.file("plan.glp");
                 request.outFile = target;
                 request.libraryDir = dir.file("bib");
                 const BatchResult r = runPlanExport(request);
                 return Outcome{r.exitCode != 0, r.error, std::nullopt};
               }});
  w.push_back({"ExportBmp", true, [](const TempDir& dir) { dir.write("bild.bmp", "the previous picture"); },
               "bild.bmp",
               [](const TempDir&, const QString& target) {
                 RecordingDialogs dialogs;
                 writeBitmapFile(noise(300), target, dialogs);
                 return Outcome{!dialogs.messages().isEmpty(), dialogs.messages().join('\n'), std::nullopt};
               }});
  w.push_back({"ExportJpeg", true, [](const TempDir& dir) { dir.write("bild.jpg", "the previous picture"); },
               "bild.jpg",
               [](const TempDir&, const QString& target) {
                 RecordingDialogs dialogs;
                 // JPEG quality 95 on 300 by 300 noise keeps the file large.
                 writeJpegFile(noise(300), target, 95, dialogs);
                 return Outcome{!dialogs.messages().isEmpty(), dialogs.messages().join('\n'), std::nullopt};
               }});
  w.push_back({"PrintPdf", true,
               [](const TempDir& dir) {
                 dir.write("bib/alpha.bbl", fixtures::straightsLibrary("Alpha", 3));
                 dir.write("plan.glp", planBytes(2000));
                 dir.write("plan.pdf", "the previous document");
               },
               "plan.pdf",
               [](const TempDir& dir, const QString& target) {
                 const BatchResult r = *runBatchCommand(
                     {"ferolin", "--print", dir.file("plan.glp"), target, "--library-dir", dir.file("bib")});
                 return Outcome{r.exitCode != 0, r.error, std::nullopt};
               }});
  // The settings at quit; other tools' keys make the store large enough for several chunks.
  w.push_back({"Settings", true,
               [](const TempDir& dir) {
                 QByteArray ini("[Settings]\nRaster=False\n[Andere]\n");
                 // Each added line is about 55 bytes, so 2500 of them come to roughly 135 KB,
                 // several chunks of the atomic write.
                 for (int i = 0; i < 2500; ++i) ini += "Schluessel" + QByteArray::number(i) + "=" + QByteArray(40, 'w') + "\n";
                 dir.write("Lumvard.ini", ini);
               },
               "Lumvard.ini",
               [](const TempDir&, const QString& target) {
                 AppSettings s = defaultSettings(QStringLiteral("/opt/ferolin/"));
                 QString reason;
                 // Returns false when saving fails, with the reason text written to reason.
                 const bool saved = SaveSettings(s, QStringLiteral("/opt/ferolin/"), target, &reason);
                 return Outcome{!saved, reason, std::nullopt};
               }});
  return w;
}

QStringList filesIn(const QString& folder) {
  // Hidden and system entries are listed too, sorted by name, so a leftover temporary file shows
  // up even if it is hidden.
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Which step of the atomic write fails, and on which of its calls (nth, counting from 1).
struct FaultPoint {
  const char* name;
  WriteStep step;
  int nth;
};

// SecondWrite can only be reached when the new file is larger than one chunk; the test below
// checks this before using that point.
const FaultPoint kFaultPoints[] = {
    {"Open", WriteStep::Open, 1},   {"FirstWrite", WriteStep::Write, 1}, {"SecondWrite", WriteStep::Write, 2},
    {"Flush", WriteStep::Flush, 1}, {"Sync", WriteStep::Sync, 1},        {"Rename", WriteStep::Rename, 1},
};

}  // namespace

// Each writer first runs once without a fault. It must replace the file and report nothing, and
// the size it writes decides which fault points it can reach. Each fault point then runs in a
// fresh folder prepared the same way.
TEST(SaveFaults, EveryWriterKeepsThePreviousFileAtEveryFailingStep) {
  for (const Writer& writer : writers()) {
    SCOPED_TRACE(writer.name);
    // Without a fault the writer replaces the file: the faults below are what stops it.
    qint64 newSize = 0;
    {
      TempDir dir;
      writer.prepare(dir);
      const QString target = dir.file(writer.target);
      const QByteArray previous = dir.read(target);
      const Outcome ok = writer.run(dir, target);
      EXPECT_FALSE(ok.reported) << ok.text.toStdString();
      if (ok.changeKept) {
        EXPECT_FALSE(*ok.changeKept);
      }
      const QByteArray now = dir.read(target);
      EXPECT_NE(now, previous);
      newSize = now.size();
    }
    for (const FaultPoint& point : kFaultPoints) {
      SCOPED_TRACE(point.name);
      // For nth = 2 the new file must be larger than one chunk. Otherwise the second write never
      // happens and the fault would pass unnoticed, so the case is reported as a failure instead.
      if (point.nth > 1 && newSize <= kAtomicWriteChunk * (point.nth - 1)) {
        ADD_FAILURE() << "the file (" << newSize << " bytes) is too small to reach write " << point.nth;
        continue;
      }
      TempDir dir;
      writer.prepare(dir);
      const QString target = dir.file(writer.target);
      const QString folder = QFileInfo(target).absolutePath();
      const QByteArray previous = dir.read(target);
      const QStringList before = filesIn(folder);
      Outcome outcome;
      {
        // While in scope, the nth call of the step fails with ENOSPC. The braces end the fault
        // before the files are read back.
        const ScopedWriteFault fault(point.step, point.nth, ENOSPC);
        outcome = writer.run(dir, target);
        // At least nth hits shows that the writer went through the atomic write and reached the
        // failing step.
        EXPECT_GE(fault.hits(), point.nth) << "the writer went past the atomic write";
      }
      EXPECT_EQ(dir.read(target), previous);
      // The same listing as before means no temporary file was left and no file was removed.
      EXPECT_EQ(filesIn(folder), before);
      EXPECT_TRUE(outcome.reported);
      if (writer.tellsReason) {
        EXPECT_TRUE(outcome.text.contains(kDiskFull)) << outcome.text.toStdString();
      }
      if (outcome.changeKept) {
        // A plan whose save failed must stay marked as changed.
        EXPECT_TRUE(*outcome.changeKept);
      }
    }
  }
}

namespace {

// A small tmpfs mounted for one test and unmounted (and removed) however the test ends.
class SmallDisk {
 public:
  explicit SmallDisk(qint64 bytes) {
    // Mounting needs root; without it the test skips with this reason.
    if (::geteuid() != 0) {
      why_ = QStringLiteral("not running as root");
      return;
    }
    // mkdtemp replaces the XXXXXX with a unique name and creates the folder, which becomes the
    // mount point.
    char pattern[] = "/tmp/ferolin-full-XXXXXX";
    if (!::mkdtemp(pattern)) {
      why_ = QStringLiteral("no folder to mount on");
      return;
    }
    path_ = QString::fromLocal8Bit(pattern);
    QProcess mount;
    mount.start(QStringLiteral("mount"), {"-t", "tmpfs", "-o", QStringLiteral("size=%1").arg(bytes), "tmpfs", path_});
    // A timeout, a crash or a non-zero exit all leave mounted_ false, so the test skips and the
    // destructor only removes the folder.
    if (!mount.waitForFinished(30000) || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0) {
      why_ = QStringLiteral("mount -t tmpfs failed: ") + QString::fromLocal8Bit(mount.readAllStandardError());
      return;
    }
    mounted_ = true;
  }
  ~SmallDisk() {
    // A lazy unmount (-l) detaches the file system even if something still holds it open. The
    // empty mount point is then removed, also when mounting failed.
    if (mounted_) QProcess::execute(QStringLiteral("umount"), {"-l", path_});
    if (!path_.isEmpty()) QDir().rmdir(path_);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }
  QString why() const { return why_; }
  QString file(const QString& name) const { return QDir(path_).filePath(name); }

  // Writes a filler file until the system says the disk is full; true when it did.
  bool fill() const {
    QFile filler(file(QStringLiteral(".filler")));
    // Unbuffered, so each write goes straight to the file descriptor and a short write shows at
    // once.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size()) {
    }
    // After the 4096-byte blocks no longer fit, single bytes use up what room remains.
    while (filler.write("f", 1) == 1) {
    }
    const int fd = filler.handle();
    errno = 0;
    // errno is cleared first, so only an ENOSPC from this final raw write counts. Any other error
    // makes fill() return false.
    const bool full = ::write(fd, "f", 1) < 0 && errno == ENOSPC;
    return full;
  }

 private:
  QString path_;
  QString why_;
  bool mounted_ = false;
};

}  // namespace

TEST(SaveFaults, AFullDiskLeavesPlanLibraryAndPictureAsTheyWere) {
  // 2 MiB, 2,097,152 bytes: room for the four files written first, then filled up.
  const SmallDisk disk(2 * 1024 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << "no small file system to fill: " << disk.why().toStdString();

  // The inputs stay readable from the ordinary disk once the small one is full.
  TempDir dir;  // inputs live on the ordinary disk
  dir.write("bib/alpha.bbl", fixtures::straightsLibrary("Alpha", 3));
  const QString input = dir.write("in.glp", planBytes(300));
  dir.write("t.csv", "kind,spur,Länge\nGerade,H0,100\nGerade,H0,50\n");

  // The existing files, written by the programs while there is room.
  const QString plan = disk.file("plan.glp");
  const QString library = disk.file("gleise.bbl");
  const QString picture = disk.file("bild.png");
  const QString settings = disk.file("Lumvard.ini");
  // Each target is created by the programs themselves while there is still room.
  ASSERT_EQ(runPlanRepair(input, plan, dir.file("bib")).exitCode, 0);
  AppSettings stored = defaultSettings(dir.folder());
  ASSERT_TRUE(SaveSettings(stored, dir.folder(), settings));
  ASSERT_EQ(kestrinBatch({"--batch", dir.file("t.csv"), "--name", "Alt", "--out", library}).exitCode, 0);
  PlanExportRequest request;
  request.planFile = input;
  request.outFile = picture;
  request.libraryDir = dir.file("bib");
  ASSERT_EQ(runPlanExport(request).exitCode, 0);
  QMap<QString, QByteArray> before;
  // Snapshot of the four files, compared again at the end.
  for (const QString& f : {plan, library, picture, settings}) {
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    before[f] = file.readAll();
  }

  // Filled only after all targets exist, so every later write is an overwrite of a file that must
  // survive.
  ASSERT_TRUE(disk.fill());

  // The editor's save of the plan, Kestrin's batch onto the library, the export onto the picture.
  ScriptSession session(dir.file("bib"));
  ASSERT_TRUE(session.plan().LoadFile(plan));
  session.plan().RemoveTrack(0);
  session.takeMessages();
  session.plan().hooks().runSaveCommand();
  const QStringList saveMessages = session.takeMessages();
  ASSERT_EQ(saveMessages.size(), 1);
  // The message ends with the disk-full text, and the plan stays marked as changed.
  EXPECT_TRUE(saveMessages[0].endsWith(kDiskFull)) << saveMessages[0].toStdString();
  EXPECT_TRUE(session.plan().ChangeSinceLastSave);

  const BatchResult batch = kestrinBatch({"--batch", dir.file("t.csv"), "--name", "Neu", "--out", library});
  // Kestrin's batch reports a full disk as a file error.
  EXPECT_EQ(batch.exitCode, BatchDateiFehler);
  EXPECT_TRUE(batch.error.endsWith(kDiskFull)) << batch.error.toStdString();

  // This time the export reads the plan from the small disk and writes the picture there.
  request.planFile = plan;
  const BatchResult exported = runPlanExport(request);
  EXPECT_EQ(exported.exitCode, 1);
  EXPECT_TRUE(exported.error.endsWith(kDiskFull)) << exported.error.toStdString();

  // The settings at quit: Qt's own writer left an empty store here and said nothing.
  stored.Raster = false;
  QString reason;
  EXPECT_FALSE(SaveSettings(stored, dir.folder(), settings, &reason));
  EXPECT_EQ(reason, kDiskFull);

  for (const QString& f : {plan, library, picture, settings}) {
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before[f]) << f.toStdString();
  }
  // Only the filler and the four targets remain, so no write left a temporary file behind.
  EXPECT_EQ(QDir(disk.file(".")).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
            (QStringList{".filler", "Lumvard.ini", "bild.png", "gleise.bbl", "plan.glp"}));
}
