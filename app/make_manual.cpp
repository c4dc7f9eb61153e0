// Sets the German manual (docs/manual/DokLumvex.html) as a PDF: every <h1> starts a new page,
// pictures are taken from beside the source and must exist, so a renamed screenshot fails the build
// instead of leaving a hole in the manual.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <cstdio>

namespace {
int fail(const QString& text) {
  std::fprintf(stderr, "make_manual: %s\n", qUtf8Printable(text));
  return 1;
}
}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_manual SOURCE.html OUT.pdf\n");
    return 2;
  }
  const QString source = QString::fromLocal8Bit(argv[1]);
  const QString target = QString::fromLocal8Bit(argv[2]);
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) return fail(source + ": " + in.errorString());
  // Comments may show markup as an example; only what is set counts.
  static const QRegularExpression comment(QStringLiteral("<!--.*?-->"), QRegularExpression::DotMatchesEverythingOption);
  const QString html = QString::fromUtf8(in.readAll()).remove(comment);

  QTextDocument doc;
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPointSizeF(10.5);
  doc.setDefaultFont(font);
  doc.setDefaultStyleSheet(QStringLiteral("h1 { font-size: 20pt; margin-bottom: 12px; } "
                                          "h3 { font-size: 12pt; margin-top: 14px; } "
                                          "th { background-color: #e6e6e6; text-align: left; }"));

  const QDir folder = QFileInfo(source).absoluteDir();
  static const QRegularExpression image(QStringLiteral(R"re(<img\s[^>]*src="([^"]+)")re"));
  for (auto it = image.globalMatch(html); it.hasNext();) {
    const QString name = it.next().captured(1);
    const QImage picture(folder.filePath(name));
    if (picture.isNull()) return fail(source + ": Bild " + name + " fehlt oder ist nicht lesbar");
    doc.addResource(QTextDocument::ImageResource, QUrl(name), picture);
  }
  doc.setHtml(html);

  // Each chapter on a page of its own.
  QTextCursor cursor(&doc);
  bool first = true;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() != 1) continue;
    if (first) {
      first = false;
      continue;
    }
    QTextBlockFormat format = block.blockFormat();
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.setPosition(block.position());
    cursor.setBlockFormat(format);
  }

  // QTextDocument::print keeps a margin of its own (2 cm) and puts the page numbers into it.
  QPdfWriter writer(target);
  writer.setTitle(doc.metaInformation(QTextDocument::DocumentTitle));
  writer.setCreator(QStringLiteral("Ferolin"));
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                   QPageLayout::Millimeter));
  doc.print(&writer);
  if (!QFileInfo(target).isFile() || QFileInfo(target).size() == 0) return fail(target + " wurde nicht geschrieben");
  return 0;
}
