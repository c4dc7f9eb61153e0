/*
 * Checks how the batch command layer tells library files from other files, dumps a library as
 * JSON, words its errors for files it cannot use, and decides whether a command line is a batch
 * run or a normal program start. runBatchCommand returns no value when the arguments should start
 * the program; otherwise it returns a result holding an exit code, the output and the error text.
 */
#include <gtest/gtest.h>

#include "support/LibraryBuilder.h"
#include "support/TempDir.h"
#include "app/CommandLine.h"
#include "libraries/ErrorTexts.h"

TEST(CommandLine, FileKindComesFromTheSignatureNotTheName) {
  TempDir dir;
  // The kind comes from the content: a library fixture saved as .txt is still a library, while
  // .bbl files with other, shorter or lower-case leading text are Other.
  EXPECT_EQ(fileKindOf(dir.write("gleise.txt", fixtures::straightsLibrary("A", 2))), FileKind::Library);
  EXPECT_EQ(fileKindOf(dir.write("plan.bbl", "Lumvex Gleisplan")), FileKind::Other);
  EXPECT_EQ(fileKindOf(dir.write("klein.bbl", "Lumvex")), FileKind::Other);
  EXPECT_EQ(fileKindOf(dir.write("case.bbl", "lumvex gleisbibliothek   ")), FileKind::Other);
  // Missing covers a file that does not exist, a folder, and an empty path.
  EXPECT_EQ(fileKindOf(dir.file("missing.bbl")), FileKind::Missing);
  EXPECT_EQ(fileKindOf(dir.path()), FileKind::Missing);
  EXPECT_EQ(fileKindOf(QString()), FileKind::Missing);
}

TEST(CommandLine, DumpsALibraryWhateverItsName) {
  TempDir dir;
  const QString path = dir.write("gleise.dat", fixtures::straightsLibrary("Meine", 3));
  const auto r = runBatchCommand({"ferolin", "--dump", path});
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->exitCode, 0);
  EXPECT_TRUE(r->error.isEmpty());
  EXPECT_TRUE(r->out.startsWith("{"));
  EXPECT_TRUE(r->out.contains("\"BName\""));
}

TEST(CommandLine, DumpRefusesMissingAndForeignFiles) {
  TempDir dir;
  struct Case {
    QString path;
    QString error;
  };
  // Neither a library nor a plan of ours: the plan reader refuses it.
  const QString foreign = dir.write("plan.glp", QByteArray("Lumvex Gleisplan").append(100, '\0'));
  const QString missing = dir.file("missing.bbl");
  // A file that cannot be read is named by its extension.
  const QString missingPlan = dir.file("missing.GLP");
  const QString missingOther = dir.file("missing.txt");
  const Case cases[] = {
      {foreign, ErrorText(6, foreign)},
      {missing, "Die Gleisbibliothek " + missing + " konnte nicht gefunden werden."},
      {missingPlan, "Der Gleisplan " + missingPlan + " konnte nicht gefunden werden."},
      {missingOther, "Die Datei " + missingOther + " konnte nicht gefunden werden."},
  };
  for (const Case& c : cases) {
    const auto r = runBatchCommand({"ferolin", "--dump", c.path});
    ASSERT_TRUE(r.has_value());
    // Each failing file gives exit code 1 and writes nothing to out.
    EXPECT_EQ(r->exitCode, 1) << c.path.toStdString();
    EXPECT_TRUE(r->out.isEmpty());
    EXPECT_EQ(r->error, c.error);
  }
  const auto noFile = runBatchCommand({"ferolin", "--dump"});
  // A missing argument is a usage error with code 2, unlike a file that cannot be used, which
  // gives code 1.
  EXPECT_EQ(noFile->exitCode, 2);
  EXPECT_TRUE(noFile->error.startsWith("--dump erwartet eine Datei."));
}

TEST(CommandLine, DispatchesBetweenBatchAndProgram) {
  // No value means the arguments belong to the interactive program: either no arguments at all, or
  // a plain file path.
  EXPECT_FALSE(runBatchCommand({"ferolin"}).has_value());
  EXPECT_FALSE(runBatchCommand({"ferolin", "/home/u/plan.glp"}).has_value());
  // A quoted file path is not a batch line either.
  EXPECT_FALSE(isBatchCommandLine({"ferolin", "\"mein plan.glp\""}));

  // An unknown option is still treated as a batch call; it fails with code 1 and the error names
  // both the option and a known command.
  const auto unknown = runBatchCommand({"ferolin", "--bogus"});
  ASSERT_TRUE(unknown.has_value());
  EXPECT_EQ(unknown->exitCode, 1);
  EXPECT_TRUE(unknown->out.isEmpty());
  EXPECT_TRUE(unknown->error.contains("--bogus"));
  EXPECT_TRUE(unknown->error.contains("--dump"));

  const auto help = runBatchCommand({"ferolin", "--help"});
  ASSERT_TRUE(help.has_value());
  EXPECT_EQ(help->exitCode, 0);
  // Help must list every name from batchCommands(), so a newly added command is covered without
  // changing this test.
  for (const auto& command : batchCommands()) EXPECT_TRUE(help->out.contains(command.name.toUtf8()));
}
