#include "editor/ui/frmWleiste.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QToolTip>
#include <QVBoxLayout>
#include <utility>

#include "editor/PlanEditor.h"
#include "editor/ui/frmWleisteProps.h"
#include "libraries/LibrarySet.h"
#include "plan/Plan.h"
#include "render/ui/TrackViewer.h"

namespace {
const QFont* gPanelFont = nullptr;
int measurePanelText(const QString& text) { return gPanelFont ? QFontMetrics(*gPanelFont).horizontalAdvance(text) : 0; }
}  // namespace

frmWleiste::frmWleiste(PlanEditor& editor, QWidget* parent) : QWidget(parent, Qt::Tool), editor_(&editor) {
  setWindowTitle(QStringLiteral("Gleisliste"));
  setMaximumWidth(4000 / 15);  // 4000 twips
  panel_ = new QWidget(this);
  panel_->setObjectName(QStringLiteral("Trackmode"));
  lblBiblio_ = new QLabel(QStringLiteral("Gleisbibliothek:"), panel_);
  biblio_ = new QComboBox(panel_);
  biblio_->setToolTip(TrackList::kChooserToolTip);
  lblPreview_ = new QLabel(QStringLiteral("Gleisvorschau:"), panel_);
  preview_ = new TrackViewer(panel_);
  preview_->setToolTip(TrackList::kPreviewToolTip);
  preview_->setDefinitions(&editor.plan().libraries().TrackDefs);
  preview_->setMinimumHeight(120);
  lblTracks_ = new QLabel(QStringLiteral("Vorhandende Gleise:"), panel_);
  trks_ = new QListWidget(panel_);
  trks_->setMouseTracking(true);
  trks_->viewport()->installEventFilter(this);
  trks_->installEventFilter(this);
  auto* layout = new QVBoxLayout(panel_);
  layout->setContentsMargins(4, 4, 4, 5);
  layout->addWidget(lblBiblio_);
  layout->addWidget(biblio_);
  layout->addWidget(lblPreview_);
  layout->addWidget(preview_);
  layout->addWidget(lblTracks_);
  layout->addWidget(trks_, 1);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 140 / 15, 0);  // the panel is 140 twips narrower than the window
  outer->addWidget(panel_);

  mnutrks_ = new QMenu(this);
  QAction* adjust = mnutrks_->addAction(QStringLiteral("&Anpassen"));
  connect(adjust, &QAction::triggered, this, [this] { showProps(true); });
  for (QWidget* w : {panel_, static_cast<QWidget*>(trks_), static_cast<QWidget*>(lblBiblio_), static_cast<QWidget*>(lblTracks_)}) {
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(w, &QWidget::customContextMenuRequested, this,
            [this, w](const QPoint& pos) { mnutrks_->popup(w->mapToGlobal(pos)); });
  }

  gPanelFont = &panel_->font();
  editor.trackList().measureText = measurePanelText;

  connect(biblio_, &QComboBox::activated, this, [this](int index) {
    if (!updating_) editor_->trackList().chooseLibrary(index);
  });
  // A click chooses its entry once: a press that moves the current row chooses it there (below),
  // and the click that follows leaves it; a click on the chosen entry again ends placing.
  connect(trks_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (std::exchange(chosenSincePress_, false)) return;
    editor_->trackList().clickEntry(trks_->row(item));
  });
  // Moving through the list with the keyboard (arrow keys, a typed letter) or the mouse chooses
  // the entry it lands on.
  connect(trks_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (updating_ || row < 0 || row == editor_->trackList().ListIndex) return;
    editor_->trackList().chooseEntry(row);
    chosenSincePress_ = true;
  });
  connect(trks_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    editor_->trackList().doubleClickEntry(trks_->row(item));
  });
}

void frmWleiste::loadWindow() {
  show();
  RefreshMode();
  TrackList& list = editor_->trackList();
  list.RefreshEntrys();
  const int position = editor_->settings().LastBiblio;
  // Opening the window never opens the dialog behind "...".
  if (position >= 0 && position < list.Entrys.size() && list.Entrys[position] != LibrarySet::kMoreLibrariesEntry)
    list.chooseLibrary(position);
  refreshFromModel();
}

void frmWleiste::unloadWindow() {
  EditorSettings s = editor_->settings();
  s.LastBiblio = biblio_->currentIndex();
  editor_->setSettings(s);
}

void frmWleiste::refreshFromModel() {
  const TrackList& list = editor_->trackList();
  updating_ = true;
  QStringList current;
  for (int i = 0; i < biblio_->count(); ++i) current << biblio_->itemText(i);
  if (current != list.Entrys) {
    biblio_->clear();
    biblio_->addItems(list.Entrys);
  }
  biblio_->setCurrentIndex(list.ChooserIndex);
  QStringList items;
  for (int i = 0; i < trks_->count(); ++i) items << trks_->item(i)->text();
  if (items != list.Items) {
    trks_->clear();
    trks_->addItems(list.Items);
  }
  trks_->setCurrentRow(list.ListIndex);
  if (list.ListIndex < 0) trks_->clearSelection();
  trks_->setToolTip(list.ListToolTip);
  preview_->setTrack(list.PreviewTrack);
  updating_ = false;
}

void frmWleiste::RefreshMode() {
  panel_->setVisible(true);
  panel_->raise();
}

void frmWleiste::showProps(bool refill) {
  frmWleisteProps dialog(editor_->settings(), this);
  if (dialog.exec() == QDialog::Accepted) {
    editor_->setSettings(dialog.settings());
    emit settingsChanged();
  }
  if (refill) editor_->trackList().refill();
}

bool frmWleiste::eventFilter(QObject* watched, QEvent* event) {
  // Escape in the list ends placing as it does on the plan.
  if (watched == trks_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && editor_->ChosenTrack != 0) {
    editor_->endPlacing();
    return true;
  }
  // Only what this press changes counts for its click. The click that ends a double-click (its
  // release may even arrive while the double-click still places, as drawing lets events run) is
  // the double-click's own: the entry stays chosen.
  if (watched == trks_->viewport() && event->type() == QEvent::MouseButtonPress) chosenSincePress_ = false;
  if (watched == trks_->viewport() && event->type() == QEvent::MouseButtonDblClick) chosenSincePress_ = true;
  if (watched == trks_->viewport() && event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    // The row under the pointer; below the last entry the library's tool tip.
    const QModelIndex under = trks_->indexAt(help->pos());
    const int row = under.isValid() ? under.row() : editor_->trackList().ListTrackAnzahl;
    QToolTip::showText(help->globalPos(), editor_->trackList().toolTipForRow(row), trks_);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void frmWleiste::mouseDoubleClickEvent(QMouseEvent* event) {
  QWidget::mouseDoubleClickEvent(event);
  emit dockRequested();
}

void frmWleiste::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  trks_->setMinimumWidth(0);
}
