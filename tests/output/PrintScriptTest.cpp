// The print dialog, the print settings and the preview in a script: each prints its caption and
// takes the following lines, as on screen it waits for the user.

#include <gtest/gtest.h>

#include <QFile>

#include "editor/ScriptRunner.h"
#include "output/PrintCommands.h"
#include "support/PdfCheck.h"
#include "support/TempDir.h"
#include "tests/render/TwoTrackPlan.h"

namespace {

// The session's commands plus the three print commands, as the shell's menu calls them.
ScriptCommandTable printTable() {
  // Starts from the session's table so that load and answerfile stay available; the two print
  // entries go at its end.
  ScriptCommandTable t = sessionScriptCommands();
  // Wraps a plain tool command as a script command: a fresh context from the session, then the
  // command, then one summary line.
  auto tool = [](void (*command)(PlanToolContext&)) {
    return [command](ScriptSession& s, const QStringList&) -> QString {
      PlanToolContext c = s.toolContext();
      command(c);
      // The summary is printed after the command has run, so the last output line shows the stored
      // copies, header and raster; the two flags print as 0 or 1.
      s.print(QStringLiteral("COPIES %1 HEADER %2 RASTER %3").arg(c.printing->PrintCopies).arg(c.settings->Header).arg(c.settings->DrawRasterP));
      return {};
    };
  };
  // drucken opens the print dialog; vorschau opens the preview, whose own print action leads to
  // the same dialog.
  t.push_back({QStringLiteral("drucken"), QStringLiteral("drucken"), tool(printWithDialogCommand)});
  t.push_back({QStringLiteral("vorschau"), QStringLiteral("vorschau"), tool(printPreviewCommand)});
  return t;
}

// The first OK, with 0 copies, is refused with a message and the dialog stays open; the second,
// with 2 copies and no header, prints two pages into aus.pdf, the .pdf being added to the answered
// name.
TEST(PrintScript, DialogTakesPrinterCopiesChecksAndOkThenPrintsIntoTheAnsweredFile) {
  TempDir dir;
  const QString plan = render_fixtures::writeTwoTrackPlan(dir);
  const QString script = QStringLiteral(
                             "load %1\n"
                             "answerfile %2\n"
                             "drucken\n"
                             "print printer PDF-Datei\n"
                             "print copies 0\n"
                             "print ok\n"
                             "print copies 2\n"
                             "print check Kopfzeile drucken off\n"
                             "print ok\n")
                             .arg(plan, dir.file("aus"));
  const BatchResult r = runScriptText(script, dir.file("bib"), printTable());
  ASSERT_EQ(r.exitCode, 0) << r.error.toStdString();
  const QString out = QString::fromUtf8(r.out);
  EXPECT_TRUE(out.contains(QStringLiteral("DIALOG Drucken\n")));
  EXPECT_TRUE(out.contains(QStringLiteral(
      "MESSAGE Ferolin: Die Anzahl der Exemplare muss eine ganze Zahl von 1 bis 32767 sein.\n")));
  EXPECT_TRUE(out.contains(QStringLiteral("FILE\tsave\tPDF-Datei speichern ...\tPDF Dateien (*.pdf)\t")));
  EXPECT_TRUE(out.endsWith(QStringLiteral("COPIES 2 HEADER 0 RASTER 0\n"))) << out.toStdString();
  // Each "OK" prints under the progress window; the file is asked for while it shows.
  const QString printing = QStringLiteral("PROGRESS Gleisplan drucken...\tGleisplan wird an PDF-Datei gesendet...\t");
  // The PDF run shows progress 0, 1 and 3 of 5 before it asks for the file, so the save question
  // appears while the progress window is open.
  EXPECT_TRUE(out.contains(QStringLiteral("32767 sein.\n") + printing + QStringLiteral("0/5\n") + printing +
                           QStringLiteral("1/5\n") + printing + QStringLiteral("3/5\nFILE\tsave\t")))
      << out.toStdString();
  // Steps 4 and 5 and the hiding appear exactly once, because only one OK printed.
  EXPECT_EQ(out.count(printing + QStringLiteral("4/5\n") + printing + QStringLiteral("5/5\nPROGRESS hidden\n")), 1)
      << "the second OK; the first was refused";
  // Two copies give two pages.
  EXPECT_EQ(pdfcheck::pageTexts(dir.file("aus.pdf")).size(), 2);
}

// Cancelling ends the script with success, no file question and no file; an unknown printer name
// fails the script with exit code 1 and names the printer in the error.
TEST(PrintScript, CancelPrintsNothingAndAnUnknownLineStopsTheScript) {
  TempDir dir;
  const QString plan = render_fixtures::writeTwoTrackPlan(dir);
  BatchResult r = runScriptText(
      QStringLiteral("load %1\nanswerfile %2\ndrucken\nprint printer PDF-Datei\nprint cancel\n").arg(plan, dir.file("x")),
      dir.file("bib"), printTable());
  EXPECT_EQ(r.exitCode, 0) << r.error.toStdString();
  EXPECT_FALSE(QFile::exists(dir.file("x.pdf")));
  EXPECT_FALSE(r.out.contains("FILE\t"));
  // No plan is loaded here, yet the dialog still opens, and the unknown printer line ends the run.
  r = runScriptText(QStringLiteral("drucken\nprint printer Nirgendwo\n"), QString(), printTable());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.error.contains(QStringLiteral("Nirgendwo"))) << r.error.toStdString();
}

// The preview draws the page, the settings dialog switches on raster and order numbers and the
// page is drawn again, then preview print opens the print dialog, which is cancelled.
TEST(PrintScript, PreviewOpensTheSettingsAndPrintsThroughTheDialog) {
  TempDir dir;
  const QString plan = render_fixtures::writeTwoTrackPlan(dir);
  const QString script = QStringLiteral(
                             "load %1\n"
                             "vorschau\n"
                             "preview settings\n"
                             "print check Raster drucken on\n"
                             "print check Bestellnr. drucken on\n"
                             "print ok\n"
                             "preview print\n"
                             "print printer PDF-Datei\n"
                             "print cancel\n"
                             "preview close\n")
                             .arg(plan);
  const BatchResult r = runScriptText(script, dir.file("bib"), printTable());
  ASSERT_EQ(r.exitCode, 0) << r.error.toStdString();
  // The settings rebuild the page under the progress window, as the opening did.
  const QByteArray drawing =
      "PROGRESS Gleisplan zeichnen...\tGleisplan wird an die Druckvorschau gesendet...\t0/5\n"
      "PROGRESS Gleisplan zeichnen...\tGleisplan wird an die Druckvorschau gesendet...\t1/5\n"
      "PROGRESS Gleisplan zeichnen...\tGleisplan wird an die Druckvorschau gesendet...\t3/5\n"
      "PROGRESS Gleisplan zeichnen...\tGleisplan wird an die Druckvorschau gesendet...\t5/5\n"
      "PROGRESS hidden\n";
  // The order is drawing, preview, settings, drawing again, then the print dialog.
  EXPECT_TRUE(r.out.contains(drawing + "DIALOG Druckvorschau\nDIALOG Druckeinstellungen\n" + drawing + "DIALOG Drucken\n"))
      << r.out.toStdString();
  // Copies stay 1, the header keeps its default of on, and the raster was switched on in the
  // settings.
  EXPECT_TRUE(r.out.endsWith("COPIES 1 HEADER 1 RASTER 1\n")) << r.out.toStdString();
}

}  // namespace
