// The file properties' model: what it shows for saved and unsaved plans, and what "&OK" does with
// the name: checked, asked before replacing another file, saved beside the old file.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "support/TempDir.h"
#include "tools/PlanArea.h"
#include "tools/FilePropertiesModel.h"
#include "tools/ToolFixture.h"

namespace {

using toolfixtures::ToolPlan;

// Runs a test in a folder of its own as the working directory.
class WorkingFolder {
 public:
  // Members are built in declaration order, so `dir` exists before the body switches into it, and
  // `old_` captures the previous path before the switch.
  WorkingFolder() : old_(QDir::currentPath()) { QDir::setCurrent(dir.path()); }
  // The destructor body runs before `dir` is destroyed, so the old folder is restored while the
  // temporary folder is still the current directory.
  ~WorkingFolder() { QDir::setCurrent(old_); }
  TempDir dir;

 private:
  QString old_;
};

// With no path, the name falls back to "Unbenannt", the date is empty and the size is "0
// Kilobytes". The area stays unknown even though a track lies. The expected list also fixes the
// order of the lines.
TEST(FileProperties, AnUnsavedPlanShowsNameUnknownAreaAndNoSize) {
  ToolPlan t;
  t.plan.Autor = QStringLiteral("Eva");
  t.place(planfixtures::Straight, 100, 100, 0);
  const FilePropertiesModel m(t.plan);
  EXPECT_EQ(m.lines(), (QStringList{"Name: Unbenannt", "Autor: Eva", "Erstellt am: ", "Dateigröße: 0 Kilobytes",
                                    "Geschätzte Fläche: Unbekannt", "Gleise: 1"}));
}

// One file length in bytes and the size text the model must show for it.
struct SizeCase {
  int bytes;
  const char* shown;
};

class FilePropertiesSize : public ::testing::TestWithParam<SizeCase> {};

// `SavePath` set to true makes the model read the file at `SavingPath`, which holds exactly
// `bytes` characters.
TEST_P(FilePropertiesSize, ShowsKilobytesUnrounded) {
  TempDir dir;
  ToolPlan t;
  t.plan.SavePath = true;
  t.plan.SavingPath = dir.write(QStringLiteral("Anlage.glp"), QByteArray(GetParam().bytes, 'x'));
  EXPECT_EQ(FilePropertiesModel(t.plan).size, QString::fromUtf8(GetParam().shown));
}

// Sizes are bytes / 1024 with a decimal comma and no rounding: 1536 / 1024 shows as "1,5" and 1000
// / 1024 shows in full as "0,9765625".
INSTANTIATE_TEST_SUITE_P(Cases, FilePropertiesSize,
                         ::testing::Values(SizeCase{2048, "2 Kilobytes"}, SizeCase{1536, "1,5 Kilobytes"},
                                           SizeCase{1000, "0,9765625 Kilobytes"}, SizeCase{0, "0 Kilobytes"}));

TEST(FileProperties, ASavedPlanShowsItsFileNameDateAndArea) {
  TempDir dir;
  ToolPlan t;
  t.plan.Autor = QStringLiteral("Eva");
  // A 10 cm straight (40 plan units long) at (400, 400): measured as drawing measures it.
  const int i = t.place(planfixtures::Straight, 400, 400, 0);
  // The expectation is built from the plan's own track rectangle, so it follows whatever bounds
  // the drawing code computes.
  const QRectF r = t.plan.TrackRect(i);
  ASSERT_FALSE(r.isNull());
  t.plan.SavePath = true;
  t.plan.SavingPath = dir.write(QStringLiteral("Bahnhof Nord.glp"), QByteArray(10, 'x'));
  QFile f(t.plan.SavingPath);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  const QDateTime when(QDate(2024, 3, 9), QTime(7, 5, 3));
  // A fixed modification time, so the date text can be checked digit for digit, leading zeros
  // included.
  ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
  f.close();

  const FilePropertiesModel m(t.plan);
  // The name is the file name without its folder and ".glp", with the inner blank kept.
  EXPECT_EQ(m.name, QStringLiteral("Bahnhof Nord"));
  EXPECT_EQ(m.author, QStringLiteral("Eva"));
  EXPECT_EQ(m.date, QStringLiteral("09.03.2024 07:05:03"));
  // 10 plan units of margin on each side in the extents, 20 more in the size.
  const double w = r.width() + 20 + 20;
  const double h = r.height() + 20 + 20;
  // Four plan units make one centimetre, and nearbyint rounds halves to even. For example, a
  // 40-unit-wide rectangle gives 80 units, which shows as "X: 20cm".
  EXPECT_EQ(m.area, QStringLiteral("X: %1cm Y: %2cm").arg(std::lround(std::nearbyint(w / 4))).arg(std::lround(std::nearbyint(h / 4))));
  EXPECT_EQ(m.tracks, QStringLiteral("1"));
}

// The second track is turned 30 degrees, so the extent is not a plain sum of widths. The area
// dialog's text has two blanks before "Y" where the file model has one.
TEST(FileProperties, AreaIsTheAreaDialogsExtent) {
  TempDir dir;
  ToolPlan t;
  t.place(planfixtures::Short, 500, 500, 0);
  t.place(planfixtures::Short, 713, 402, 30);
  t.plan.SavePath = true;
  t.plan.SavingPath = dir.write(QStringLiteral("Zwei.glp"), QByteArray(10, 'x'));
  const FilePropertiesModel m(t.plan);
  const PlanArea a = planArea(t.plan);
  ASSERT_FALSE(a.empty);
  EXPECT_EQ(m.area, QStringLiteral("X: %1cm Y: %2cm").arg(a.widthCm).arg(a.heightCm));
  EXPECT_TRUE(a.sizeText.endsWith(QStringLiteral("X: %1cm  Y: %2cm").arg(a.widthCm).arg(a.heightCm)));
}

TEST(FileProperties, AreaRoundsHalvesToEven) {
  TempDir dir;
  // Two straights side by side, the second moved so that the width plus margins is 202 or 206
  // plan units: 50,5 cm shows as 50, 51,5 cm as 52.
  for (const auto& [total, shown] : {std::pair{202.0, 50}, std::pair{206.0, 52}}) {
    ToolPlan t;
    t.place(planfixtures::Straight, 400, 400, 0);
    const int second = t.place(planfixtures::Straight, 400, 400, 0);
    // `span` is the width of one straight plus 40 units of margin. Shifting the second track by
    // `total - span` makes the whole width exactly `total`. For example, 202 / 4 = 50.5 rounds to
    // 50, and 206 / 4 = 51.5 rounds to 52.
    const double span = t.plan.TrackRect(0).width() + 40;
    t.plan.Tracks[std::size_t(second)].PosX = float(400 + (total - span));
    t.plan.SavePath = true;
    // Each round writes the same file name again, so each plan has a saved file whose area can be
    // shown.
    t.plan.SavingPath = dir.write(QStringLiteral("p.glp"), QByteArray(1, 'x'));
    // On failure, the streamed text shows the area that was actually produced.
    EXPECT_TRUE(FilePropertiesModel(t.plan).area.startsWith(QStringLiteral("X: %1cm Y: ").arg(shown)))
        << FilePropertiesModel(t.plan).area.toStdString();
  }
}

// A saved file alone does not give an area: with no tracks, the area is unknown and the count is
// "0".
TEST(FileProperties, ASavedPlanWithoutTracksHasAnUnknownArea) {
  TempDir dir;
  ToolPlan t;
  t.plan.SavePath = true;
  t.plan.SavingPath = dir.write(QStringLiteral("leer.glp"), QByteArray(5, 'x'));
  const FilePropertiesModel m(t.plan);
  EXPECT_EQ(m.area, FilePropertiesModel::kUnknown);
  EXPECT_EQ(m.tracks, QStringLiteral("0"));
}

// The path is only built and never written. The name still comes from it, but the date and size
// are empty strings rather than "0 Kilobytes".
TEST(FileProperties, AFileThatIsGoneLeavesDateAndSizeEmpty) {
  TempDir dir;
  ToolPlan t;
  t.plan.SavePath = true;
  t.plan.SavingPath = dir.file(QStringLiteral("weg.glp"));
  const FilePropertiesModel m(t.plan);
  EXPECT_EQ(m.name, QStringLiteral("weg"));
  EXPECT_EQ(m.date, QString());
  EXPECT_EQ(m.size, QString());
}

// Names that must be refused: empty, only blanks, or containing a slash. " ../x " still contains a
// slash after trimming.
class FilePropertiesBadName : public ::testing::TestWithParam<const char*> {};

// The test runs inside an empty working folder, so any file written by mistake would show up in
// the check at the end.
TEST_P(FilePropertiesBadName, IsRefusedAndTheDialogStaysOpen) {
  WorkingFolder w;
  ToolPlan t;
  FilePropertiesModel m(t.plan);
  m.name = QString::fromUtf8(GetParam());
  m.author = QStringLiteral("Neu");
  // A false return keeps the dialog open. Exactly one information message is shown, and the plan's
  // path, author and folder stay untouched.
  EXPECT_FALSE(m.confirm(t.context));
  ASSERT_EQ(t.dialogs.entries.size(), 1u);
  EXPECT_EQ(t.dialogs.entries[0].icon, MessageIcon::Information);
  EXPECT_EQ(t.dialogs.entries[0].title, QStringLiteral("Ferolin"));
  EXPECT_EQ(t.dialogs.entries[0].text, FilePropertiesModel::kBadName);
  EXPECT_FALSE(t.plan.SavePath);
  EXPECT_EQ(t.plan.Autor, QString());
  EXPECT_TRUE(QDir(w.dir.path()).entryList(QDir::Files).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, FilePropertiesBadName, ::testing::Values("", "   ", "a/b", "/", " ../x "));

TEST(FileProperties, AnUnsavedPlanIsSavedTrimmedInTheWorkingFolderAndMarkedChanged) {
  WorkingFolder w;
  ToolPlan t;
  t.place(planfixtures::Straight, 100, 100, 0);
  FilePropertiesModel m(t.plan);
  m.name = QStringLiteral("  Meine Anlage ");
  m.author = QStringLiteral("Eva");
  // An unsaved plan has no folder of its own, so the trimmed name is saved relative to the working
  // directory.
  ASSERT_TRUE(m.confirm(t.context));
  // The stored path stays relative: only the trimmed name plus ".glp".
  EXPECT_EQ(t.plan.SavingPath, QStringLiteral("Meine Anlage.glp"));
  EXPECT_TRUE(QFileInfo::exists(w.dir.file(QStringLiteral("Meine Anlage.glp"))));
  EXPECT_TRUE(t.plan.ChangeSinceLastSave);  // marked after the save, as every save here does
  EXPECT_EQ(t.plan.Autor, QStringLiteral("Eva"));
  EXPECT_TRUE(t.dialogs.entries.empty());
  // The file holds the author.
  ToolPlan again;
  // The saved file is read back into a fresh plan, to show the author was written into it.
  ASSERT_TRUE(again.plan.LoadFile(w.dir.file(QStringLiteral("Meine Anlage.glp"))));
  EXPECT_TRUE(again.plan.Autor.startsWith(QStringLiteral("Eva")));
  // The file pads the author with blanks; the dialog shows it without them.
  EXPECT_EQ(FilePropertiesModel(again.plan).author, QStringLiteral("Eva"));
}

TEST(FileProperties, ASavedPlanIsRenamedBesideItsOldFile) {
  TempDir dir;
  ToolPlan t;
  t.plan.SavePath = true;
  // The old file lies in a subfolder, and the renamed file must land in that same folder.
  t.plan.SavingPath = dir.write(QStringLiteral("sub/alt.glp"), QByteArray("x"));
  FilePropertiesModel m(t.plan);
  m.name = QStringLiteral("neu");
  ASSERT_TRUE(m.confirm(t.context));
  EXPECT_EQ(t.plan.SavingPath, dir.file(QStringLiteral("sub/neu.glp")));
  EXPECT_TRUE(QFileInfo::exists(t.plan.SavingPath));
  EXPECT_TRUE(t.plan.ChangeSinceLastSave);
  // Saving under the same name again replaces its own file without asking.
  FilePropertiesModel same(t.plan);
  // The model is built from the renamed plan, so "neu.glp" is the plan's own file and no replace
  // question is asked.
  ASSERT_TRUE(same.confirm(t.context));
  EXPECT_TRUE(t.dialogs.entries.empty());
}

// The answer given to the replace question, and whether `confirm` is then expected to return true.
struct ReplaceCase {
  bool answer;
  bool closes;
};

class FilePropertiesReplace : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(FilePropertiesReplace, AsksBeforeReplacingAnotherFile) {
  TempDir dir;
  ToolPlan t;
  t.plan.SavePath = true;
  t.plan.SavingPath = dir.write(QStringLiteral("alt.glp"), QByteArray("x"));
  const QString other = dir.write(QStringLiteral("andere.glp"), QByteArray("fremd"));
  // The recording dialogs hand out this answer to the next yes/no question.
  t.dialogs.yesNoAnswers = {GetParam().answer};
  FilePropertiesModel m(t.plan);
  m.name = QStringLiteral("andere");
  m.author = QStringLiteral("Neu");
  EXPECT_EQ(m.confirm(t.context), GetParam().closes);
  ASSERT_EQ(t.dialogs.entries.size(), 1u);
  EXPECT_EQ(t.dialogs.entries[0].kind, QStringLiteral("question"));
  EXPECT_EQ(t.dialogs.entries[0].title, QStringLiteral("Datei Eigenschaften"));
  EXPECT_EQ(t.dialogs.entries[0].text,
            QStringLiteral("Die Datei 'andere.glp' ist bereits vorhanden. Möchten Sie sie ersetzen?"));
  // Answering yes overwrites the other file's contents; answering no leaves "fremd" in place.
  EXPECT_EQ(dir.read(other) == QByteArray("fremd"), !GetParam().answer);
  EXPECT_EQ(t.plan.SavingPath, GetParam().answer ? other : dir.file(QStringLiteral("alt.glp")));
  // On no, neither the path nor the author changes.
  EXPECT_EQ(t.plan.Autor, GetParam().answer ? QStringLiteral("Neu") : QString());
}

INSTANTIATE_TEST_SUITE_P(Cases, FilePropertiesReplace,
                         ::testing::Values(ReplaceCase{true, true}, ReplaceCase{false, false}));

TEST(FileProperties, AFailedSaveKeepsTheOldNameAndAuthor) {
  TempDir dir;
  ToolPlan t;
  t.plan.Autor = QStringLiteral("Alt");
  t.plan.SavePath = true;
  // The folder of the old file is gone: the new file cannot be written beside it.
  t.plan.SavingPath = dir.file(QStringLiteral("fehlt/alt.glp"));
  FilePropertiesModel m(t.plan);
  m.name = QStringLiteral("neu");
  m.author = QStringLiteral("Neu");
  // A failed write returns false and keeps the old path and author. The change flag stays false,
  // and one error message is shown.
  EXPECT_FALSE(m.confirm(t.context));
  EXPECT_EQ(t.plan.SavingPath, dir.file(QStringLiteral("fehlt/alt.glp")));
  EXPECT_EQ(t.plan.Autor, QStringLiteral("Alt"));
  EXPECT_FALSE(t.plan.ChangeSinceLastSave);
  ASSERT_EQ(t.dialogs.entries.size(), 1u);
  EXPECT_EQ(t.dialogs.entries[0].icon, MessageIcon::Error);
}

}  // namespace
