/*
 * Holds the parts list and area windows, plus the partsListCommand and areaCommand that open them,
 * or print their lines in a script. The parts list window fills a read-only three-column grid from
 * each row's cells and sizes the columns whenever it is shown or resized. The area window draws
 * the sketch box with a board frame scaled to the plan's proportions, and its create button calls
 * back into createBaseboardCommand.
 */
#include "tools/ui/PartsListWindow.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/UserDialogs.h"
#include "plan/Plan.h"
#include "tools/StatisticsCommands.h"

namespace {
// Column widths are given in twips; the plan's screen has 15 twips to a pixel.
constexpr int kTwipsPerPixel = 15;
}  // namespace

PartsListWindow::PartsListWindow(const PartsList& list, std::function<void()> print, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(parts_list_texts::kCaption);
  auto* layout = new QVBoxLayout(this);
  auto* frame = new QGroupBox(parts_list_texts::kCaption, this);
  auto* frameLayout = new QVBoxLayout(frame);
  // One grid row per list row; the track count is shown below the grid, not inside it.
  grid_ = new QTableWidget(int(list.rows.size()), 3, frame);
  grid_->setHorizontalHeaderLabels(PartsList::headings());
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->setWordWrap(false);
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
  for (int r = 0; r < int(list.rows.size()); ++r) {
    const QStringList cells = list.rows[size_t(r)].cells();
    // Each row supplies exactly three cells, matching the three columns.
    for (int c = 0; c < 3; ++c) grid_->setItem(r, c, new QTableWidgetItem(cells[c]));
  }
  frameLayout->addWidget(grid_);
  auto* countRow = new QHBoxLayout;
  countRow->addWidget(new QLabel(parts_list_texts::kCountLabel, frame));
  countRow->addWidget(new QLabel(QString::number(list.trackCount), frame));
  countRow->addStretch();
  frameLayout->addLayout(countRow);
  layout->addWidget(frame);

  auto* buttons = new QHBoxLayout;
  auto* printButton = new QPushButton(QStringLiteral("&Drucken"), this);
  auto* ok = new QPushButton(QStringLiteral("&OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("&Abbrechen"), this);
  ok->setDefault(true);
  printButton->setAutoDefault(false);
  buttons->addWidget(printButton);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(printButton, &QPushButton::clicked, this, [print] { print(); });
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  resize(560, 420);
}

void PartsListWindow::sizeColumns() {
  // The narrow columns grow to their headings ("Anzahl" is wider than 500 twips in our font).
  const QHeaderView* header = grid_->horizontalHeader();
  // The minimums are 500/15 = 33 and 1000/15 = 66 pixels. The name column takes the rest, less 20
  // pixels (300/15), and is never under 20. For a width of 560 with hints 50 and 70, it gets 560 -
  // 20 - 50 - 70 = 420.
  const int count = std::max(500 / kTwipsPerPixel, header->sectionSizeHint(0));
  const int order = std::max(1000 / kTwipsPerPixel, header->sectionSizeHint(2));
  grid_->setColumnWidth(0, count);
  grid_->setColumnWidth(2, order);
  grid_->setColumnWidth(1, std::max(20, grid_->width() - 300 / kTwipsPerPixel - count - order));
}

void PartsListWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The grid's width is only known after layout, so the columns are recomputed on every resize and
  // again on show.
  sizeColumns();
}

void PartsListWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  sizeColumns();
}

AreaWindow::AreaWindow(const PlanArea& area, std::function<void()> create, QWidget* parent) : QDialog(parent) {
  setWindowTitle(area_texts::kCaption);
  auto* layout = new QVBoxLayout(this);
  auto* frame = new QGroupBox(area_texts::kFrame, this);
  auto* frameLayout = new QVBoxLayout(frame);
  auto* explanation = new QLabel(area_texts::kExplanation, frame);
  explanation->setWordWrap(true);
  frameLayout->addWidget(explanation);
  frameLayout->addWidget(new QLabel(QStringLiteral("Skizze:"), frame));
  auto* sketch = new QFrame(frame);
  sketch->setFrameShape(QFrame::Box);
  sketch->setFixedSize(kSketchFrame);
  auto* label = new QLabel(area.sketchLabel, sketch);
  label->setAlignment(Qt::AlignCenter);
  // Without tracks, the label is centred in the box at three lines' height. Otherwise it moves
  // inside the board frame and fills it, so it centres on the board.
  if (area.empty) {
    const QSize hint = label->sizeHint();
    label->setGeometry((kSketchFrame.width() - hint.width()) / 2, (kSketchFrame.height() - 3 * hint.height()) / 2,
                       hint.width(), 3 * hint.height());
  } else {
    auto* board = new QFrame(sketch);
    board->setFrameShape(QFrame::Box);
    board->setGeometry(area.sketch);
    label->setParent(board);
    label->setGeometry(0, 0, area.sketch.width(), area.sketch.height());
  }
  frameLayout->addWidget(sketch, 0, Qt::AlignHCenter);
  frameLayout->addWidget(new QLabel(area.sizeText, frame));
  layout->addWidget(frame);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("&Abbrechen"), this);
  auto* createButton = new QPushButton(area_texts::kCreateBaseboard, this);
  // Without tracks there is no size to make a board of.
  createButton->setEnabled(!area.empty);
  ok->setDefault(true);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(createButton);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(createButton, &QPushButton::clicked, this, [create] { create(); });
}

void partsListCommand(PlanToolContext& c, const PartsListPrinter& print) {
  // In a script no window opens; the list's lines are printed instead.
  if (c.script) {
    printPartsListLines(c);
    return;
  }
  const auto list = FillUp(*c.plan, *c.libraries, *c.dialogs);
  if (!list) return;
  // The print callback hands the printer a painter function over *list, which stays alive until
  // exec() returns.
  PartsListWindow window(*list, [&] { print([&](QPagedPaintDevice& d) { return printPartsList(d, *list); }); }, c.parent);
  window.exec();
}

void areaCommand(PlanToolContext& c) {
  if (c.script) {
    printAreaLines(c);
    return;
  }
  // The area is computed once when the window opens, so creating a board does not change the
  // figures shown.
  AreaWindow window(planArea(*c.plan), [&c] { createBaseboardCommand(c); }, c.parent);
  window.exec();
}
