/*
 * Builds the creator's main window and keeps it in step with KestrinWindowModel. Every menu
 * action, button, tree click, tree key release and name edit goes through forward(): it runs the
 * model step, closes the window when the model reports itself closed, and redraws the whole window
 * through showModel(). showModel() copies the model's title, changed flag, selected node, frame
 * texts, enabling, bar visibility and preview track into the widgets. A 100 ms timer lets the
 * model check its state and rebuilds the tree only when the node list differs from shownTree_. The
 * model reaches back through hooks set in the constructor to open the kind chooser, constructor
 * and about dialogs and to draw progress text.
 */
#include "creator/ui/KestrinMainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QValidator>
#include <QVBoxLayout>

#include "creator/KestrinAbout.h"
#include "creator/KindChooserModel.h"
#include "creator/ui/KestrinAboutDialog.h"
#include "creator/ui/KindChooserDialog.h"
#include "libraries/Cp1252.h"
#include "render/PreviewDrawing.h"
#include "render/ui/TrackViewer.h"

namespace {

// The name field takes code page 1252 characters only (its length is the field's maximum).
class Cp1252Validator : public QValidator {
 public:
  using QValidator::QValidator;
  // Any edit that would put a character outside code page 1252 into the field is rejected as
  // Invalid, not Intermediate, so the line edit never holds such text even for a moment; the
  // cursor position argument is not used.
  State validate(QString& input, int&) const override { return isCp1252(input) ? Acceptable : Invalid; }
};

// Captions of the library frame's rows; each caption is also the key under which frameValue()
// finds the row's label and under which showModel() matches the pairs from model_.libraryFrame().
// "Name:" gets the editable line instead of a label.
const QStringList kLibraryLabels{QStringLiteral("Name:"), QStringLiteral("Version:"), QStringLiteral("ProgVersNeed:"),
                                 QStringLiteral("Gleisanzahl:"), QStringLiteral("BmpObjekzAnzahl:")};
// Captions of the track frame's rows; showModel() clears all four labels before filling them, so a
// row the model's track frame leaves out shows empty.
const QStringList kTrackLabels{QStringLiteral("Gleisart:"), QStringLiteral("Hersteller:"),
                               QStringLiteral("Bestellnummer:"), QStringLiteral("Spur:")};

}  // namespace

// The model's window hooks run each dialog modally with this window as parent, so the model's call
// returns only after the dialog is closed.
KestrinMainWindow::KestrinMainWindow(UserDialogs& dialogs, QWidget* parent) : QMainWindow(parent), model_(dialogs) {
  model_.windows.chooser = [this](KindChooserModel& chooser) {
    KindChooserDialog dialog(chooser, this);
    dialog.exec();
  };
  model_.windows.constructor = [this](ConstructorDialogModel& dialog) {
    // A constructor dialog asked for while another modal dialog is open goes over that dialog,
    // otherwise over this window; without runConstructorDialog set, nothing opens.
    QWidget* over = QApplication::activeModalWidget();
    if (runConstructorDialog) runConstructorDialog(dialog, over ? over : this);
  };
  model_.windows.about = [this](KestrinAboutModel& about) {
    KestrinAboutDialog dialog(about, this);
    dialog.exec();
  };
  // While a library is read the status bar tells how far it got; drawn at once (no events run
  // in between, so nothing can act on a half-read library), at most every 50 ms.
  model_.statusShown = [this](const QString& text) {
    // Skipped before the label exists, while it is hidden, and within 50 ms of the last draw:
    // texts sent at 0, 30 and 60 ms draw the first and the third only.
    if (!status_ || !status_->isVisible() || (statusDrawn_.isValid() && !statusDrawn_.hasExpired(50))) return;
    status_->setText(text);
    // repaint() paints at once instead of queuing an update for the event loop, which does not run
    // while the library is read.
    status_->repaint();
    statusDrawn_.start();
  };
  buildMenus();
  buildCentre();
  // Created only after both builders, which is why statusShown checks status_ for null.
  status_ = new QLabel(this);
  statusBar()->addWidget(status_, 1);
  timer_ = new QTimer(this);
  timer_->setInterval(100);
  // Each tick lets the model check its state; showTree() then rebuilds the widgets only if the
  // node list changed.
  connect(timer_, &QTimer::timeout, this, [this] {
    model_.timerTick();
    showTree();
  });
  timer_->start();
  resize(820, 560);
  // Runs last, because showModel() needs the tree, the frames, the toolbar and the status label to
  // exist.
  showModel();
}

KestrinMainWindow::~KestrinMainWindow() = default;

// The one path for user events: the step changes the model, a model that reports itself closed
// closes the window, which in Qt goes through closeEvent(), and then everything is redrawn from
// the model.
void KestrinMainWindow::forward(const std::function<void()>& step) {
  step();
  if (model_.closed()) close();
  showModel();
}

void KestrinMainWindow::buildMenus() {
  // Adds a menu entry whose trigger is forwarded to the model and registers it under `caption`,
  // the text without its mnemonic marker, which model_.enabled() and action() look it up by.
  auto add = [this](QMenu* menu, const QString& text, const QString& caption, const std::function<void()>& step) {
    QAction* a = menu->addAction(text);
    connect(a, &QAction::triggered, this, [this, step] { forward(step); });
    actions_.emplace_back(caption, a);
    return a;
  };
  QMenu* file = menuBar()->addMenu(QStringLiteral("&Datei"));
  QAction* neu = add(file, QStringLiteral("&Neu"), QStringLiteral("Neu"), [this] { model_.newLibrary(); });
  neu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  QAction* open = add(file, QStringLiteral("Ö&ffnen..."), QStringLiteral("Öffnen..."), [this] { model_.openLibrary(); });
  file->addSeparator();
  QAction* save = add(file, QStringLiteral("&Speichern"), QStringLiteral("Speichern"), [this] { model_.save(); });
  save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  add(file, QStringLiteral("Speichern &unter..."), QStringLiteral("Speichern unter..."), [this] { model_.saveAs(); });
  file->addSeparator();
  // "Beenden" is not forwarded: it calls close() directly, so the model is asked in closeEvent();
  // it is still registered so showModel() sets its enabling.
  QAction* quit = file->addAction(QStringLiteral("&Beenden"));
  connect(quit, &QAction::triggered, this, &QWidget::close);
  actions_.emplace_back(QStringLiteral("Beenden"), quit);

  QMenu* view = menuBar()->addMenu(QStringLiteral("&Ansicht"));
  // Checkable, but showModel() sets the check from model_.toolbarVisible() after every toggle, so
  // the model decides what is shown.
  add(view, QStringLiteral("&Symbolleiste"), QStringLiteral("Symbolleiste"), [this] { model_.toggleToolbar(); })->setCheckable(true);
  add(view, QStringLiteral("Status&leiste"), QStringLiteral("Statusleiste"), [this] { model_.toggleStatusBar(); })->setCheckable(true);
  QMenu* help = menuBar()->addMenu(QStringLiteral("&?"));
  add(help, QStringLiteral("Inf&o "), QStringLiteral("Info"), [this] { model_.showAbout(); });

  // The toolbar's buttons are the menu's own entries, so they follow their enabling.
  toolbar_ = addToolBar(QStringLiteral("Symbolleiste"));
  toolbar_->setMovable(false);
  // Hiding the toolbar's own toggle and turning off the window's context menu leave the
  // "Symbolleiste" entry as the only way to show or hide the toolbar.
  toolbar_->toggleViewAction()->setVisible(false);
  setContextMenuPolicy(Qt::NoContextMenu);
  neu->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
  open->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
  save->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  neu->setIconText(QStringLiteral("Neu"));
  open->setIconText(QStringLiteral("Öffnen"));
  save->setIconText(QStringLiteral("Speichern"));
  // The toolbar holds the same QAction objects as the menu, so the enabling showModel() sets
  // applies to both at once.
  toolbar_->addAction(neu);
  toolbar_->addAction(open);
  toolbar_->addAction(save);
}

void KestrinMainWindow::buildCentre() {
  auto* centre = new QWidget(this);
  auto* grid = new QGridLayout(centre);

  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("Bibliotheksstruktur:"), centre));
  tree_ = new QTreeWidget(centre);
  tree_->setObjectName(QStringLiteral("trBibliothek"));
  tree_->setHeaderHidden(true);
  tree_->setRootIsDecorated(true);
  tree_->setIndentation(17);  // 250 twips
  // Lets eventFilter() see key releases in the tree and turn them into selections.
  tree_->installEventFilter(this);
  connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    // Each item carries its index into model_.tree() as user data, set by showTree().
    const int index = item->data(0, Qt::UserRole).toInt();
    forward([this, index] { model_.selectNode(index); });
  });
  left->addWidget(tree_, 1);
  auto* buttonRow = new QGridLayout;
  const QStringList captions{QStringLiteral("Gleis hinzufügen"), QStringLiteral("Gleis löschen"),
                             QStringLiteral("Gleis bearbeiten"), QStringLiteral("BmpObjekt bearbeiten")};
  const std::vector<std::function<void()>> steps{[this] { model_.addTrack(); }, [this] { model_.deleteTrack(); },
                                                 [this] { model_.editTrack(); }, [] {}};
  for (int i = 0; i < captions.size(); ++i) {
    auto* b = new QPushButton(captions[i], centre);
    connect(b, &QPushButton::clicked, this, [this, step = steps[size_t(i)]] { forward(step); });
    // Two buttons per row: i = 0, 1, 2, 3 land in cells (0,0), (0,1), (1,0), (1,1).
    buttonRow->addWidget(b, i / 2, i % 2);
    buttons_.emplace_back(captions[i], b);
  }
  left->addLayout(buttonRow);
  grid->addLayout(left, 0, 0, 3, 1);

  auto* previewBox = new QVBoxLayout;
  previewBox->addWidget(new QLabel(QStringLiteral("Vorschau:"), centre));
  preview_ = new TrackViewer(centre);
  preview_->setObjectName(QStringLiteral("trkVorschau"));
  preview_->setDrawer(drawCreatorPreview);
  preview_->setMinimumSize(360, 220);
  previewBox->addWidget(preview_, 1);
  grid->addLayout(previewBox, 0, 1);

  auto makeFrame = [&](const QString& title, const QStringList& labels) {
    auto* box = new QGroupBox(title, centre);
    auto* form = new QFormLayout(box);
    for (const QString& label : labels) {
      if (label == QLatin1String("Name:")) {
        name_ = new QLineEdit(box);
        // Length limit and validator together keep the field to at most LibraryHeader::kBNameWidth
        // code page 1252 characters.
        name_->setMaxLength(LibraryHeader::kBNameWidth);
        name_->setToolTip(QStringLiteral("Höchstens %1 Zeichen").arg(LibraryHeader::kBNameWidth));
        name_->setValidator(new Cp1252Validator(name_));
        // textEdited fires only on user edits, not on the setText() in showModel(), so redrawing
        // never loops back into rename().
        connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) { forward([this, text] { model_.rename(text); }); });
        form->addRow(label, name_);
        continue;
      }
      auto* value = new QLabel(box);
      value->setFrameShape(QFrame::StyledPanel);
      value->setFrameShadow(QFrame::Sunken);
      value->setTextInteractionFlags(Qt::TextSelectableByMouse);
      form->addRow(label, value);
      // Every non-name row is registered by its caption for frameValue().
      values_.emplace_back(label, value);
    }
    return box;
  };
  libraryFrame_ = makeFrame(QStringLiteral("Gleisbibliothek"), kLibraryLabels);
  trackFrame_ = makeFrame(QStringLiteral("Gleis"), kTrackLabels);
  // The hidden frame keeps its place, so the library frame does not jump.
  QSizePolicy keep = trackFrame_->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  trackFrame_->setSizePolicy(keep);
  auto* frames = new QHBoxLayout;
  frames->addWidget(libraryFrame_, 1);
  frames->addWidget(trackFrame_, 1);
  grid->addLayout(frames, 1, 1);
  // The preview row takes the spare height, and the width is shared 2:3 between the tree column
  // and the preview and frames.
  grid->setRowStretch(0, 1);
  grid->setColumnStretch(0, 2);
  grid->setColumnStretch(1, 3);
  setCentralWidget(centre);
}

// Linear search by caption; nullptr when no button has it, as with action() and frameValue().
QPushButton* KestrinMainWindow::button(const QString& caption) const {
  for (const auto& [c, b] : buttons_)
    if (c == caption) return b;
  return nullptr;
}

QAction* KestrinMainWindow::action(const QString& caption) const {
  for (const auto& [c, a] : actions_)
    if (c == caption) return a;
  return nullptr;
}

QLabel* KestrinMainWindow::frameValue(const QString& label) const {
  for (const auto& [l, v] : values_)
    if (l == label) return v;
  return nullptr;
}

void KestrinMainWindow::showTree() {
  // A rebuild happens only when the list of roles and texts differs from the one shown last.
  std::vector<std::pair<KestrinNodeRole, QString>> nodes;
  for (const KestrinTreeNode& node : model_.tree()) nodes.emplace_back(node.role, node.text);
  if (nodes != shownTree_) {
    // Stored before rebuilding so that showModel() below, which calls showTree() again, finds no
    // change and the recursion stops there.
    shownTree_ = nodes;
    // No tree signals while clearing and refilling, so the rebuild does not reach the model as a
    // selection.
    const QSignalBlocker block(tree_);
    tree_->clear();
    std::vector<QTreeWidgetItem*> parents;
    for (size_t i = 0; i < model_.tree().size(); ++i) {
      const KestrinTreeNode& node = model_.tree()[i];
      // parents holds the last item at each depth; cutting it to node.depth leaves the parent
      // last. Depths 0, 1, 1, 0 give root A, children B and C of A, then root D.
      parents.resize(size_t(node.depth));
      auto* item = parents.empty() ? new QTreeWidgetItem(tree_) : new QTreeWidgetItem(parents.back());
      item->setText(0, node.text);
      item->setData(0, Qt::UserRole, int(i));
      parents.push_back(item);
    }
    tree_->expandAll();
    // A changed tree means the model read the library again; the other parts follow.
    showModel();
  }
}

void KestrinMainWindow::showModel() {
  // The tree comes first, so the selection search below walks the current items.
  showTree();
  setWindowTitle(model_.windowTitle());
  setWindowModified(model_.changed());
  // With signals blocked, setting the current item does not come back as a user selection.
  const QSignalBlocker block(tree_);
  QTreeWidgetItemIterator it(tree_);
  QTreeWidgetItem* selected = nullptr;
  for (; *it; ++it)
    if ((*it)->data(0, Qt::UserRole).toInt() == model_.selectedNode()) selected = *it;
  if (selected) tree_->setCurrentItem(selected);
  else tree_->clearSelection();

  const bool exists = model_.libraryExists();
  libraryFrame_->setEnabled(exists);
  for (const auto& [label, text] : model_.libraryFrame())
    if (QLabel* value = frameValue(label)) value->setText(text);
  // Compared after trimming, so while the user types trailing spaces the line is not reset and the
  // cursor keeps its place; only a real difference is written back.
  if (name_->text().trimmed() != model_.nameField()) name_->setText(model_.nameField());
  trackFrame_->setVisible(model_.trackFrame().has_value());
  // Cleared first so rows the track frame omits do not keep an earlier track's values.
  for (const QString& label : kTrackLabels) frameValue(label)->clear();
  if (model_.trackFrame())
    for (const auto& [label, text] : *model_.trackFrame())
      if (QLabel* value = frameValue(label)) value->setText(text);

  // Each button and action takes the model's answer for its registered caption.
  for (const auto& [caption, b] : buttons_) b->setEnabled(model_.enabled(caption));
  for (const auto& [caption, a] : actions_) a->setEnabled(model_.enabled(caption));
  // Both actions exist, since buildMenus() registers them under these captions.
  action(QStringLiteral("Symbolleiste"))->setChecked(model_.toolbarVisible());
  action(QStringLiteral("Statusleiste"))->setChecked(model_.statusBarVisible());
  toolbar_->setVisible(model_.toolbarVisible());
  statusBar()->setVisible(model_.statusBarVisible());
  status_->setText(model_.statusText());

  // The table may have been replaced: the control gets it again and draws anew.
  preview_->setDefinitions(&model_.Table.TrackDefs);
  // Setting -1 first makes the viewer see a change even when previewTrack() returns the same
  // index, so it draws from the newly set table.
  preview_->setTrack(-1);
  preview_->setTrack(model_.previewTrack());
}

bool KestrinMainWindow::eventFilter(QObject* watched, QEvent* event) {
  // Every key released in the tree selects what is current then, as a click does.
  if (watched == tree_ && event->type() == QEvent::KeyRelease) {
    if (QTreeWidgetItem* item = tree_->currentItem()) {
      const int index = item->data(0, Qt::UserRole).toInt();
      forward([this, index] { model_.selectNode(index); });
    }
  }
  // The event still goes on to the base class, so the tree handles the key as usual.
  return QMainWindow::eventFilter(watched, event);
}

void KestrinMainWindow::closeEvent(QCloseEvent* event) {
  // A refusal from the model keeps the window open and redraws it; otherwise the timer stops so no
  // further tick reaches the model after closing.
  if (!model_.requestClose()) {
    event->ignore();
    showModel();
    return;
  }
  timer_->stop();
  event->accept();
}
