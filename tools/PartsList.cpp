/*
 * Counts the placed tracks into parts list rows and prints them. FillUp tallies non-flex tracks by
 * their position in the libraries' definition table and emits rows in table order. It then appends
 * the per-template rows from flexRows. textLines, the window's grid and printPartsList all read
 * the same rows. The printout goes through ListPage, which keeps the current line's y in
 * centimetres and turns the page when a line would pass the bottom.
 */
#include "tools/PartsList.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <exception>

#include "base/ErrorSink.h"
#include "base/NumberFormat.h"
#include "base/UserDialogs.h"
#include "libraries/Descriptions.h"
#include "libraries/LibrarySet.h"
#include "libraries/Spuren.h"
#include "plan/Plan.h"
#include "render/DrawTarget.h"

// The cells' order matches headings(), so the grid and the text lines line up with their column
// titles.
QStringList PartsListRow::cells() const {
  return {QString::number(count), library + QStringLiteral(" - ") + description, orderNumber};
}

QStringList PartsList::headings() {
  return {QStringLiteral("Anzahl"), QStringLiteral("Name"), QStringLiteral("Best. Nr.")};
}

QStringList PartsList::textLines() const {
  QStringList lines{headings().join(QLatin1Char('\t'))};
  for (const PartsListRow& row : rows) lines << row.cells().join(QLatin1Char('\t'));
  lines << QStringLiteral("Gleisanzahl: ") + QString::number(trackCount);
  return lines;
}

namespace {
// Flex track by template, in the order the tracks first use each: the stock pieces its total
// length needs. Without a template (an import) the pieces laid are counted.
std::vector<PartsListRow> flexRows(const Plan& plan) {
  struct Tally {
    FlexTemplate tmpl;
    double lengthCm = 0;
    int pieces = 0;
  };
  std::vector<Tally> tallies;
  for (const Track& t : plan.Tracks) {
    const std::optional<FlexDefinition> d = plan.flexLibrary().definitionOf(t);
    if (!d) continue;
    const FlexTemplate& k = d->piece.tmpl;
    // Two tracks share a tally only when library, number, stock length, spur and order number all
    // match.
    auto it = std::find_if(tallies.begin(), tallies.end(), [&k](const Tally& y) {
      return y.tmpl.library == k.library && y.tmpl.number == k.number && y.tmpl.stockLengthCm == k.stockLengthCm &&
             y.tmpl.spur == k.spur && y.tmpl.bestNr == k.bestNr;
    });
    if (it == tallies.end()) it = tallies.insert(tallies.end(), Tally{k, 0, 0});
    // Plan units are divided by 4 to get centimetres, the same factor PlanArea uses.
    it->lengthCm += d->piece.path.length() / 4;
    ++it->pieces;
  }
  // Rounds to one decimal with halves to even, then formats the value as a float.
  auto cm = [](double v) { return formatGeneral(float(roundOneDecimalHalfEven(v))); };
  std::vector<PartsListRow> rows;
  for (const Tally& y : tallies) {
    // An index outside the spur table gives an empty spur name rather than reading past the table.
    const QString spur = y.tmpl.spur < kSpurCount ? Spuren()[std::size_t(y.tmpl.spur)].Name.trimmed() : QString();
    PartsListRow row;
    if (y.tmpl.stockLengthCm > 0) {
      // Lengths to the tenth of a millimetre first, so 180 cm of 90 cm stock is 2, not 3.
      const double total = std::round(y.lengthCm * 100) / 100;
      // The 1e-9 keeps an exact multiple from rounding up: 180/90 gives 2. A length of 287 cm on
      // 90 cm stock gives 3.19, which rounds up to 4 pieces.
      row.count = int(std::ceil(total / double(y.tmpl.stockLengthCm) - 1e-9));
      row.description = QStringLiteral("Flexgleis %1 %2 cm: %3 cm").arg(spur, cm(y.tmpl.stockLengthCm), cm(y.lengthCm));
    } else {
      row.count = y.pieces;
      row.description = QStringLiteral("Flexgleis %1: %2 cm").arg(spur, cm(y.lengthCm));
    }
    row.library = y.tmpl.library.isEmpty() ? kFlexLibraryName : y.tmpl.library;
    // Padded to the stored width, like the library tracks' order numbers.
    row.orderNumber = y.tmpl.bestNr.leftJustified(TrackDef::kBestNrWidth, QLatin1Char(' '));
    rows.push_back(row);
  }
  return rows;
}

bool anyLibraryLoaded(const LibrarySet& libraries) {
  for (const GleisBibliothek& lib : libraries.Biblios)
    if (lib.Status == GleisBibliothek::kGeladen) return true;
  return false;
}
}  // namespace

std::optional<PartsList> FillUp(const Plan& plan, const LibrarySet& libraries, UserDialogs& dialogs) {
  // Nothing is listed if no library has the loaded status or the plan has no tracks.
  if (!anyLibraryLoaded(libraries) || plan.Trackanzahl() == 0) {
    dialogs.showMessage(MessageIcon::Information, QStringLiteral("Ferolin"), parts_list_texts::kNothingToList);
    return std::nullopt;
  }
  try {
    const size_t size = libraries.TrackDefs.size();
    // Both vectors are indexed by position in the definition table. `library` keeps the
    // BiblioIndex of the last track counted at that position.
    std::vector<int> count(size, 0);
    std::vector<int> library(size, 0);
    for (const Track& t : plan.Tracks) {
      if (plan.flexLibrary().holds(t)) continue;  // counted by length below
      const int g = libraries.position(t.BiblioIndex, t.TrackBiblioIndex);
      // A track whose definition lies outside the table has no row to count in.
      if (g < 0 || g >= int(size)) continue;
      ++count[size_t(g)];
      library[size_t(g)] = t.BiblioIndex;
    }
    PartsList list;
    // The total shown is CountTracks() plus one, the same figure trackCountText gives.
    list.trackCount = plan.CountTracks() + 1;
    for (size_t g = 0; g < size; ++g) {
      if (count[g] <= 0) continue;
      const TrackDef& def = libraries.TrackDefs[g];
      PartsListRow row;
      row.count = count[g];
      // at() throws std::out_of_range for a bad library index; the catch below reports it and
      // returns nothing.
      row.library = libraries.Biblios.at(size_t(library[g])).BName.trimmed();
      row.description = GleisKurzname(def);
      row.orderNumber = def.BestNr.leftJustified(TrackDef::kBestNrWidth, QLatin1Char(' '));
      list.rows.push_back(row);
    }
    // Flex rows always come after every library row.
    for (PartsListRow& row : flexRows(plan)) list.rows.push_back(std::move(row));
    return list;
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("FillUp"), QString::fromLocal8Bit(e.what()));
    return std::nullopt;
  }
}

namespace {

// Writes lines in centimetres, the printable area's corner at (2, 2), turning pages when full.
class ListPage {
 public:
  // Pixels per centimetre come from the vertical logical DPI; at 600 dpi that is about 236.2.
  // bottom_ adds 2 because positions are offset by the printable corner at (2, 2).
  ListPage(QPagedPaintDevice& device, QPainter& painter) : device_(&device), painter_(&painter) {
    pxPerCm_ = device.logicalDpiY() / 2.54;
    bottom_ = 2 + device.height() / pxPerCm_;
    width_ = device.width() / pxPerCm_;
  }
  double width() const { return width_; }
  // y starts at 4, which is 2 cm below the printable corner; fits() resets y to the same value on
  // a new page.
  double y = 4;
  enum class Font { Title, Heading, Body };
  void setFont(Font font) {
    QFont f(kTextFontFamily);
    f.setPointSizeF(font == Font::Title ? 15 : 10);
    f.setBold(font != Font::Body);
    f.setUnderline(font == Font::Heading);
    painter_->setFont(f);
  }
  double lineHeight() const { return QFontMetricsF(painter_->font(), device_).height() / pxPerCm_; }
  double textWidth(const QString& t) const {
    return QFontMetricsF(painter_->font(), device_).horizontalAdvance(t) / pxPerCm_;
  }
  // Room for one more line; false when the page had to be turned.
  bool fits() {
    // If the next line would pass the bottom, fits() turns the page and returns false so the
    // caller can repeat the headings.
    if (y + lineHeight() <= bottom_) return true;
    device_->newPage();
    y = 4;
    return false;
  }
  void text(double x, const QString& t) {
    const QFontMetricsF m(painter_->font(), device_);
    // Converts centimetres to device pixels relative to the corner at (2, 2). Adding the ascent
    // makes y the top of the line rather than its baseline.
    painter_->drawText(QPointF((x - 2) * pxPerCm_, (y - 2) * pxPerCm_ + m.ascent()), t);
  }
  void newLine() { y += lineHeight(); }

 private:
  QPagedPaintDevice* device_;
  QPainter* painter_;
  double pxPerCm_ = 1;
  double bottom_ = 0;
  double width_ = 0;
};

void columnHeadings(ListPage& page) {
  page.setFont(ListPage::Font::Heading);
  const QStringList h = PartsList::headings();
  page.text(4, h[0]);
  page.text(7, h[1]);
  page.text(15, h[2]);
  page.newLine();
  page.setFont(ListPage::Font::Body);
}

}  // namespace

bool printPartsList(QPagedPaintDevice& device, const PartsList& list) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  painter.setPen(Qt::black);
  ListPage page(device, painter);
  page.setFont(ListPage::Font::Title);
  // Centres the title: x = 2 + width/2 - textWidth/2.
  page.text(2 + page.width() / 2 - page.textWidth(parts_list_texts::kCaption) / 2, parts_list_texts::kCaption);
  page.newLine();
  page.newLine();
  columnHeadings(page);
  // A line that does not fit goes onto a new page under repeated column headings.
  auto nextLine = [&page] {
    // After a page turn the column headings are printed first; they take one line of the new page.
    if (!page.fits()) {
      columnHeadings(page);
    }
  };
  QString lastLibrary;
  for (const PartsListRow& row : list.rows) {
    // The heading is printed whenever the library differs from the previous row's, so a library
    // whose rows are not adjacent gets its heading again.
    if (row.library != lastLibrary) {
      nextLine();
      page.text(6.7, row.library + QLatin1Char(':'));
      page.newLine();
      lastLibrary = row.library;
    }
    nextLine();
    page.text(4, QString::number(row.count));
    page.text(7, row.description);
    page.text(15, row.orderNumber);
    page.newLine();
  }
  nextLine();
  page.text(4, parts_list_texts::kCountLabel + QString::number(list.trackCount));
  // The result of end() decides the return value after drawing.
  return painter.end();
}
