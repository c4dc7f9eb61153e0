/*
 * Builds a Qt window around a ConstructorDialogModel and keeps the two in step. The constructor
 * creates a line edit for each number field, plus the buttons, the gauge box, the order-number
 * box, an editable remark combo and a preview. It routes edits, selections, clicks and filtered
 * key presses to the model. The model's changed callback runs showModel, which copies texts,
 * selections, enabled states, the gauge and the preview back into the widgets. While it does,
 * showing_ stops the selection signals those setters fire from reaching the model again.
 */
#include "creator/ui/ConstructorDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "base/ui/DialogFrame.h"
#include "base/ui/NumberKeyFilter.h"
#include "creator/ConstructorDialogModel.h"
#include "render/PreviewDrawing.h"
#include "render/ui/TrackViewer.h"

namespace {
const QString kBemerkung = QStringLiteral("Bemerkung:");
const QString kBestNr = QStringLiteral("Best.Nr.:");

// Maps a key to a DialogKey only when no modifier other than the keypad one is held. Shift+Left or
// Ctrl+Home therefore give nullopt and fall through to the character handling in eventFilter.
std::optional<DialogKey> plainKey(const QKeyEvent* k) {
  if (k->modifiers() & ~(Qt::KeypadModifier)) return std::nullopt;
  switch (k->key()) {
    case Qt::Key_Backspace: return DialogKey::Backspace;
    case Qt::Key_Delete: return DialogKey::Delete;
    case Qt::Key_Left: return DialogKey::Left;
    case Qt::Key_Right: return DialogKey::Right;
    case Qt::Key_Home: return DialogKey::Home;
    case Qt::Key_End: return DialogKey::End;
    case Qt::Key_Return:
    case Qt::Key_Enter: return DialogKey::Enter;
    default: return std::nullopt;
  }
}

// Keys the remark box handles itself (selecting with Shift, Up and Down choosing a preset): their
// release completes as any key's but Backspace's and Delete's does.
bool selectsOrChooses(const QKeyEvent* k) {
  switch (k->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Up:
    case Qt::Key_Down: return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    // Arrows, Home and End count only with Shift held, because only then do they extend a
    // selection.
    case Qt::Key_End: return (k->modifiers() & Qt::ShiftModifier) != 0;
    default: return false;
  }
}
}  // namespace

ConstructorDialog::ConstructorDialog(ConstructorDialogModel& model, QWidget* parent) : QDialog(parent), model_(model) {
  setObjectName(model.formName());
  auto* content = new QWidget(this);
  auto* columns = new QHBoxLayout(content);
  columns->setContentsMargins(0, 0, 0, 0);
  auto* left = new QVBoxLayout;
  columns->addLayout(left);

  auto* daten = new QGroupBox(QStringLiteral("Daten"), content);
  auto* grid = new QGridLayout(daten);
  int row = 0;
  // Creates a field's label and makes the box its buddy, so the label's mnemonic focuses the box.
  // It puts the tooltip on both and returns the label for the caller to place in the grid.
  const auto addBox = [&](const DialogField& f, QWidget* box) {
    auto* label = new QLabel(f.label, box->parentWidget());
    label->setBuddy(box);
    if (!f.toolTip.isEmpty()) {
      label->setToolTip(f.toolTip);
      box->setToolTip(f.toolTip);
    }
    return label;
  };
  for (const DialogField& f : model.fields()) {
    // Text fields are skipped here; Best.Nr. and Bemerkung get their own boxes in the common
    // section below.
    if (!f.number) continue;
    auto* box = new QLineEdit(daten);
    new NumberKeyFilter(box, false);
    grid->addWidget(addBox(f, box), row, 0);
    grid->addWidget(box, row, 1);
    grid->addWidget(new QLabel(f.unit, daten), row, 2);
    // Keyed by the label as shown, colon included; box() also finds it without the last character.
    boxes_[f.label] = box;
    // The first number field is the one showEvent focuses and selects.
    if (!first_) first_ = box;
    ++row;
  }
  auto* options = new QHBoxLayout;
  for (const DialogButton& b : model.buttons()) {
    // OK and Abbrechen come from layOutWithOkCancel, not from the model's button list.
    if (b.caption == QStringLiteral("OK") || b.caption == QStringLiteral("Abbrechen")) continue;
    QAbstractButton* button = nullptr;
    if (b.option) {
      button = new QRadioButton(b.caption, daten);
      options->addWidget(button);
    } else {
      auto* push = new QPushButton(b.caption, daten);
      push->setAutoDefault(false);
      // Push buttons take the row after the options row and span all three columns.
      grid->addWidget(push, row + 1, 0, 1, 3);
      button = push;
    }
    buttons_[b.caption] = button;
    connect(button, &QAbstractButton::clicked, this, [this, caption = b.caption] { model_.press(caption); });
  }
  // Radio buttons share one row right under the fields; the note, if there is one, goes two rows
  // lower.
  grid->addLayout(options, row, 0, 1, 3);
  if (!model.note().isEmpty()) {
    auto* note = new QLabel(model.note(), daten);
    note->setWordWrap(true);
    grid->addWidget(note, row + 2, 0, 1, 3);
  }
  left->addWidget(daten);

  auto* common = new QGridLayout;
  spur_ = new QComboBox(content);
  spur_->addItems(ConstructorDialogModel::spurNames());
  auto* spurLabel = new QLabel(QStringLiteral("Spur:"), content);
  spurLabel->setBuddy(spur_);
  common->addWidget(spurLabel, 0, 0);
  common->addWidget(spur_, 0, 1);
  // activated fires only when the user chooses, unlike currentIndexChanged, so setCurrentIndex in
  // showModel does not call back into the model.
  connect(spur_, &QComboBox::activated, this, [this](int index) { model_.chooseSpurIndex(index); });

  auto* bestNr = new QLineEdit(content);
  common->addWidget(addBox(*model.field(kBestNr), bestNr), 1, 0);
  common->addWidget(bestNr, 1, 1);
  boxes_[kBestNr] = bestNr;

  remark_ = new QComboBox(content);
  remark_->setEditable(true);
  // The model completes; the combo box's own completion and inserting on Enter stay off.
  remark_->setCompleter(nullptr);
  remark_->setInsertPolicy(QComboBox::NoInsert);
  remark_->addItems(model.presets());
  common->addWidget(addBox(*model.field(kBemerkung), remark_), 2, 0);
  common->addWidget(remark_, 2, 1);
  // The remark is edited through the combo's line edit, so it joins the boxes loop below like
  // every other text box.
  boxes_[kBemerkung] = remark_->lineEdit();
  connect(remark_, &QComboBox::activated, this, [this](int index) { model_.choosePreset(remark_->itemText(index)); });
  left->addLayout(common);
  left->addStretch();

  auto* right = new QVBoxLayout;
  right->addWidget(new QLabel(QStringLiteral("Gleisvorschau:"), content));
  preview_ = new TrackViewer(content);
  preview_->setDrawer(drawCreatorPreview);
  preview_->setMinimumSize(300, 200);
  // The viewer keeps a pointer to shown_, whose single entry at index 0 is the preview's
  // definition.
  shown_.resize(1);
  preview_->setDefinitions(&shown_);
  right->addWidget(preview_, 1);
  columns->addLayout(right, 1);

  layOutWithOkCancel(this, content);
  // The OK button belongs to the frame's button box and is found by its accept role, so showModel
  // can enable or disable it.
  const auto* box = findChild<QDialogButtonBox*>();
  for (QAbstractButton* b : box->buttons())
    if (box->buttonRole(b) == QDialogButtonBox::AcceptRole) ok_ = qobject_cast<QPushButton*>(b);

  for (const auto& [label, edit] : boxes_) {
    edit->installEventFilter(this);
    edit->setObjectName(label);
    // textEdited fires only for user edits, not for setText, so showModel's updates do not loop
    // back as edits.
    connect(edit, &QLineEdit::textEdited, this,
            [this, label = label, edit = edit](const QString& text) { model_.edit(label, text, edit->cursorPosition()); });
    const auto selection = [this, label = label, edit = edit] {
      // setSelection and setCursorPosition in showModel fire these signals too; showing_ keeps
      // them from reaching the model.
      if (showing_) return;
      // Without a selection the start is the caret, so the model gets a zero-length selection at
      // the caret.
      const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
      model_.select(label, edit->cursorPosition(), start, int(edit->selectedText().size()));
    };
    connect(edit, &QLineEdit::selectionChanged, this, selection);
    connect(edit, &QLineEdit::cursorPositionChanged, this, selection);
  }
  // The combo box hands its keys to its line edit directly, past the line edit's filters.
  remark_->installEventFilter(this);
  model_.changed = [this] { showModel(); };
  showModel();
}

// Clears the callback so that a model outliving the dialog does not call showModel on a destroyed
// window.
ConstructorDialog::~ConstructorDialog() { model_.changed = nullptr; }

QLineEdit* ConstructorDialog::box(const QString& label) const {
  // Accepts the label with or without its last character, so "Radius" finds the box shown as
  // "Radius:".
  for (const auto& [l, edit] : boxes_)
    if (l == label || l.chopped(1) == label) return edit;
  return nullptr;
}

QAbstractButton* ConstructorDialog::button(const QString& caption) const {
  const auto it = buttons_.find(caption);
  return it == buttons_.end() ? nullptr : it->second;
}

QString ConstructorDialog::labelOf(QObject* box) const {
  // Events watched on the combo box itself count as the remark field too.
  if (box == remark_) return kBemerkung;
  for (const auto& [label, edit] : boxes_)
    if (edit == box) return label;
  return {};
}

bool ConstructorDialog::eventFilter(QObject* watched, QEvent* event) {
  // Only the remark box cares about releases: releasing a selecting or choosing key is reported as
  // DialogKey::Shift. Auto-repeat releases are skipped, so a held key reports once, and the event
  // still reaches the box.
  if (event->type() == QEvent::KeyRelease && labelOf(watched) == kBemerkung) {
    const auto* k = static_cast<QKeyEvent*>(event);
    if (!k->isAutoRepeat() && selectsOrChooses(k)) model_.key(kBemerkung, DialogKey::Shift);
    return QDialog::eventFilter(watched, event);
  }
  // Releases in other boxes and all non-key events pass on unchanged.
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const QString label = labelOf(watched);
  // Watched objects that are not one of the boxes pass through.
  if (label.isEmpty()) return QDialog::eventFilter(watched, event);
  const auto* k = static_cast<QKeyEvent*>(event);
  const DialogField* f = model_.field(label);
  // Pasting is the box's own; the model filters the edited text (a key filter would see "v").
  if (k->matches(QKeySequence::Paste)) {
    box(label)->paste();
    return true;
  }
  if (const auto key = plainKey(k)) {
    // Enter confirms through the dialog's default button, except in the remark box.
    if (*key == DialogKey::Enter && label != kBemerkung) return false;
    // The model carries out Backspace, Delete, the arrows, Home, End and, in the remark box,
    // Enter; returning true keeps the box from acting on them as well.
    model_.key(label, *key);
    return true;
  }
  // Typed characters of the texts go through the model (code page, width, completion); the
  // number fields' key filter lets digits through to the box, whose edit the model then filters.
  const QString text = k->text();
  // Only single printable characters in text fields count; Ctrl, Alt or Meta shortcuts and number
  // fields fall through.
  if (!f->number && text.size() == 1 && text.at(0).unicode() >= 32 &&
      !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    model_.type(label, text, true);
    return true;
  }
  // Everything else, such as a digit in a number field or Shift+Left, is handled by the box
  // itself.
  return false;
}

void ConstructorDialog::showModel() {
  showing_ = true;
  setWindowTitle(model_.title());
  for (const auto& [label, edit] : boxes_) {
    const DialogField* f = model_.field(label);
    // A parameter field shows its width (a longer value FillUp showed stays whole).
    if (f->number) edit->setMaxLength(std::max(kNumberFieldWidth, int(f->text.size())));
    // Text is set only when it differs, because setText moves the caret to the end and drops the
    // selection.
    if (edit->text() != f->text) edit->setText(f->text);
    // When the caret sits at the selection's start, the selection is set backwards from its end so
    // the caret lands at the start; for example, start 2, length 3 and caret 2 give
    // setSelection(5, -3).
    if (f->selectionLength > 0 && f->caret == f->selectionStart)
      edit->setSelection(f->selectionStart + f->selectionLength, -f->selectionLength);
    else if (f->selectionLength > 0)
      edit->setSelection(f->selectionStart, f->selectionLength);
    else
      edit->setCursorPosition(f->caret);
    edit->setEnabled(f->enabled);
  }
  spur_->setCurrentIndex(model_.spur());
  for (const DialogButton& b : model_.buttons()) {
    if (QAbstractButton* button = this->button(b.caption)) {
      button->setEnabled(b.enabled);
      if (b.option) button->setChecked(b.checked);
    }
  }
  ok_->setEnabled(model_.okEnabled());
  const TrackDef* def = model_.previewDefinition();
  // With no definition the preview shows nothing.
  if (!def) {
    preview_->setTrack(-1);
  } else if (preview_->Track() != 0 || !(shown_[0] == *def)) {
    shown_[0] = *def;
    preview_->setTrack(-1);
    preview_->setTrack(0);
  }
  showing_ = false;
}

void ConstructorDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  first_->setFocus();
  first_->selectAll();
}

void ConstructorDialog::accept() {
  // OK goes to the model first; if the model stays open, for example to keep the input, the window
  // stays up.
  model_.press(QStringLiteral("OK"));
  if (!model_.isOpen()) QDialog::accept();
}

void ConstructorDialog::reject() {
  // Abbrechen is sent only while the model is still open, so a model already closed is not pressed
  // again; the window closes either way.
  if (model_.isOpen()) model_.press(QStringLiteral("Abbrechen"));
  QDialog::reject();
}

void execConstructorDialog(ConstructorDialogModel& model, QWidget* parent) {
  // The model is opened first, because the constructor reads its fields, buttons and presets.
  if (!model.isOpen()) model.show();
  ConstructorDialog dialog(model, parent);
  dialog.exec();
}
