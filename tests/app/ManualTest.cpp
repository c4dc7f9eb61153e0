// The help document the build puts into the program folder: one chapter per menu of the main
// window, each starting on a page of its own, with the screenshots set into it.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace {

const QString kManual = QStringLiteral(FEROLIN_STAGE_DIR "/DokLumvex.pdf");

QString runTool(const QString& tool, const QStringList& arguments) {
  QProcess p;
  p.start(tool, arguments);
  if (!p.waitForFinished(60000) || p.exitCode() != 0) {
    ADD_FAILURE() << qPrintable(tool) << " failed (poppler-utils installed?): " << p.readAllStandardError().constData();
    return {};
  }
  return QString::fromUtf8(p.readAllStandardOutput());
}

int pageCount() {
  static const QRegularExpression pages(QStringLiteral(R"(^Pages:\s+(\d+)$)"), QRegularExpression::MultilineOption);
  return pages.match(runTool("pdfinfo", {kManual})).captured(1).toInt();
}

}  // namespace

TEST(Manual, HasAChapterOfItsOwnForEveryMenuOfTheMainWindow) {
  ASSERT_TRUE(QFileInfo(kManual).isFile()) << qPrintable(kManual);
  const int pages = pageCount();
  const QStringList menus = {"Datei", "Bearbeiten", "Ansicht", "Werkzeuge", "Extras", "Fenster", "?"};
  ASSERT_GT(pages, menus.size());

  // The page each menu's chapter starts on: its heading is the first line there.
  QList<int> startPages;
  QStringList found;
  for (int page = 1; page <= pages; ++page) {
    const QString text = runTool("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), kManual, "-"});
    const QString firstLine = text.trimmed().section('\n', 0, 0).trimmed();
    for (const QString& menu : menus)
      if (firstLine == QStringLiteral("Das Menü „%1“").arg(menu)) {
        startPages << page;
        found << menu + "@" + QString::number(page);
      }
  }
  ASSERT_EQ(startPages.size(), menus.size()) << "chapters found: " << qPrintable(found.join(", "));
  // In the order of the menu bar, each on pages of its own.
  for (int i = 1; i < startPages.size(); ++i) EXPECT_GT(startPages[i], startPages[i - 1]);
}

TEST(Manual, CarriesTheScreenshots) {
  // One line per picture after the two header lines.
  const QStringList lines = runTool("pdfimages", {"-list", kManual}).split('\n', Qt::SkipEmptyParts);
  EXPECT_GE(lines.size() - 2, 5);
}
