/*
 * Holds the widget-free state of one track-constructor dialog: parameter fields plus Best.Nr. and
 * remark, presets, gauge and side. Simulated keys and edits change field texts, and each text,
 * gauge or side change calls DrawTrack, which builds a definition through the subclass's build and
 * writes it into the table's work record. ok either adds that record to the library or writes it
 * over the definition being edited, and cancel discards it. Typing in the remark box completes
 * from the presets. dumpJson reports the whole state, and the changed callback is called after
 * each change.
 */
#include "creator/ConstructorDialogModel.h"

#include <cmath>
#include <limits>

#include "base/JsonText.h"
#include "base/KeyFilter.h"
#include "base/NumberFormat.h"
#include "creator/CreatorTable.h"
#include "libraries/Cp1252.h"
#include "libraries/LibraryJson.h"
#include "libraries/Spuren.h"
#include "render/PreviewDrawing.h"

namespace {
const QString kOk = QStringLiteral("OK");
const QString kAbbrechen = QStringLiteral("Abbrechen");
const QString kRadiusBerechnen = QStringLiteral("Radius berechnen");
const QString kLinks = QStringLiteral("Links");
const QString kRechts = QStringLiteral("Rechts");
const QString kBestNrLabel = QStringLiteral("Best.Nr.:");
const QString kBemerkungLabel = QStringLiteral("Bemerkung:");
const QString kRadiusLabel = QStringLiteral("Radius:");

// Key codes that FilterNumberKey can hand back; typeCharacter turns them into Backspace and Enter
// key presses.
constexpr int kEnterKey = 13;
constexpr int kBackspaceKey = 8;

struct KindName {
  ConstructorKind kind;
  const char* item;
};
// Chooser captions by kind, searched in both directions by chooserItem and kindOfChooserItem; each
// kind and each caption appears exactly once.
constexpr KindName kChooserItems[] = {
    {ConstructorKind::Gerade, "Gerade"},
    {ConstructorKind::Flexible, "Flexible"},
    {ConstructorKind::Kurve, "Kurve"},
    {ConstructorKind::Weiche, "Weiche"},
    {ConstructorKind::Bogenweiche, "Bogenweiche"},
    {ConstructorKind::YWeiche, "Y - Weiche"},
    {ConstructorKind::Dreiwegweiche, "Dreiwegweiche"},
    {ConstructorKind::Kreuzungsweiche, "Kreuzungsweiche"},
    {ConstructorKind::Doppelkreuzungsweiche, "Doppelkreuzungsweiche"},
    {ConstructorKind::Kreuzung, "Kreuzung"},
};

// Best.Nr. and the remark take TrackDef's fixed widths, and every parameter field takes
// kNumberFieldWidth.
int maxChars(const DialogField& f) {
  if (f.label == kBestNrLabel) return TrackDef::kBestNrWidth;
  if (f.label == kBemerkungLabel) return TrackDef::kBemerkungWidth;
  return kNumberFieldWidth;
}

// The stored fixed-width texts without the blanks that fill them up: shown with them, the box
// would be full and take no further character.
QString withoutPadding(QString text) {
  while (text.endsWith(QLatin1Char(' '))) text.chop(1);
  return text;
}

QString withoutColon(const QString& label) { return label.endsWith(QLatin1Char(':')) ? label.chopped(1) : label; }
}  // namespace

QString chooserItem(ConstructorKind kind) {
  for (const auto& k : kChooserItems)
    if (k.kind == kind) return QString::fromUtf8(k.item);
  return {};
}

std::optional<ConstructorKind> kindOfChooserItem(const QString& item) {
  for (const auto& k : kChooserItems)
    if (item == QString::fromUtf8(k.item)) return k.kind;
  return std::nullopt;
}

// Maps a stored definition's type to the dialog that edits it; left and right variants share a
// dialog, and unknown types give nullopt.
std::optional<ConstructorKind> kindOfTyp(int typ) {
  switch (typ) {
    case TypKurve: return ConstructorKind::Kurve;
    case TypGerade: return ConstructorKind::Gerade;
    case TypFlexible: return ConstructorKind::Flexible;
    case TypWeicheL:
    case TypWeicheR: return ConstructorKind::Weiche;
    case TypBogenweicheL:
    case TypBogenweicheR: return ConstructorKind::Bogenweiche;
    case TypWeicheY: return ConstructorKind::YWeiche;
    case TypDreiwegweiche: return ConstructorKind::Dreiwegweiche;
    case TypKreuzungsweiche: return ConstructorKind::Kreuzungsweiche;
    case TypDoppelkreuzungsweiche: return ConstructorKind::Doppelkreuzungsweiche;
    case TypKreuzung: return ConstructorKind::Kreuzung;
    default: return std::nullopt;
  }
}

std::optional<DialogKey> dialogKeyByName(const QString& name) {
  static const std::pair<const char*, DialogKey> keys[] = {
      {"Backspace", DialogKey::Backspace}, {"Delete", DialogKey::Delete}, {"Enter", DialogKey::Enter},
      {"Left", DialogKey::Left},           {"Right", DialogKey::Right},   {"Home", DialogKey::Home},
      {"End", DialogKey::End},             {"Shift", DialogKey::Shift}};
  for (const auto& [n, k] : keys)
    if (name == QLatin1String(n)) return k;
  return std::nullopt;
}

// Keeps characters from code 32 upward that isCp1252 accepts, stopping once maxChars are kept;
// dropped characters do not count, so "a\tb" with a limit of 2 gives "ab".
QString limitedCp1252Text(const QString& text, int maxChars) {
  QString out;
  for (QChar c : text) {
    if (out.size() >= maxChars) break;
    if (c.unicode() >= 32 && isCp1252(QString(c))) out += c;
  }
  return out;
}

ConstructorDialogModel::ConstructorDialogModel(CreatorTable& table) : table_(table) {}
ConstructorDialogModel::~ConstructorDialogModel() = default;

// Each given field becomes a number field showing "0", then Best.Nr. (empty) and the remark
// ("keine") are appended, so the parameters always come first and these two last.
void ConstructorDialogModel::load(Layout layout) {
  std::vector<DialogField>& fields = layout.fields;
  for (auto& f : fields) {
    f.number = true;
    f.text = QStringLiteral("0");
  }
  DialogField bestNr;
  bestNr.label = kBestNrLabel;
  DialogField bemerkung;
  bemerkung.label = kBemerkungLabel;
  bemerkung.text = QStringLiteral("keine");
  fields.push_back(bestNr);
  fields.push_back(bemerkung);
  fields_ = std::move(fields);
  presets_ = std::move(layout.presets);
  note_ = std::move(layout.note);
  hasSide_ = layout.hasSide;
  hasRadiusButton_ = layout.hasRadiusButton;
  // The first load fills the gauge list and selects H0, which rebuilds.
  chooseSpurIndex(kDefaultSpur);
}

int ConstructorDialogModel::parameterCount() const { return int(fields_.size()) - 2; }

DialogField* ConstructorDialogModel::findField(const QString& label) {
  const QString wanted = withoutColon(label);
  for (auto& f : fields_)
    if (withoutColon(f.label) == wanted) return &f;
  return nullptr;
}

const DialogField* ConstructorDialogModel::field(const QString& label) const {
  // findField changes nothing; the cast only lets the const accessor share its search.
  return const_cast<ConstructorDialogModel*>(this)->findField(label);
}

// Converts parameter texts in field order: an empty text gives nullopt, and text that parseDecimal
// rejects gives NaN. Gauge, Best.Nr., remark and side complete the values.
ConstructorDialogModel::Values ConstructorDialogModel::values() const {
  Values v;
  for (int i = 0; i < parameterCount(); ++i) {
    const QString& t = fields_[size_t(i)].text;
    if (t.isEmpty()) {
      v.felder.push_back(std::nullopt);
      continue;
    }
    // Text that does not convert makes the rebuild fail, as an invalid value does.
    v.felder.push_back(parseDecimal(t).value_or(std::numeric_limits<double>::quiet_NaN()));
  }
  v.gemeinsam.Spur = spur_;
  v.gemeinsam.BestNr = field(kBestNrLabel)->text;
  v.gemeinsam.Bemerkung = field(kBemerkungLabel)->text;
  v.seite = seite_;
  return v;
}

void ConstructorDialogModel::notify() {
  if (changed) changed();
}

// OK is enabled only after a successful build; every path ends in notify, so a view can redraw.
void ConstructorDialogModel::DrawTrack() {
  // Without a work record behind the library's definitions there is nothing this dialog may write.
  if (table_.TrackDefs.empty() || int(table_.TrackDefs.size()) <= table_.library.AllTracks) {
    okEnabled_ = false;
    notify();
    return;
  }
  TrackDef& work = table_.workRecord();
  const auto def = build(values());
  if (!def) {
    if (!(keepsCountsWithoutGauge() && spur_ == kKeineSpur)) {
      // A failed build zeroes the work record's drawing counts, while preview_ keeps the last
      // successful definition with previewCurrent_ false.
      work.AnzahlLinien = 0;
      work.AnzahlBogen = 0;
    }
    okEnabled_ = false;
    previewCurrent_ = false;
    notify();
    return;
  }
  work = *def;
  work.Gueltig = true;
  preview_ = work;
  previewCurrent_ = true;
  okEnabled_ = true;
  notify();
}

// Loads a stored definition for editing: numbers through formatGeneral, empty where the
// constructor gives none; Best.Nr. and remark without trailing blanks and cut to width; then
// gauge, side and a rebuild. An index out of range does nothing.
void ConstructorDialogModel::FillUp(int index) {
  if (index < 0 || index >= int(table_.TrackDefs.size())) return;
  const Values v = fillUpValues(table_.TrackDefs[size_t(index)]);
  // Both limits apply: values beyond the layout's parameter fields are ignored.
  for (int i = 0; i < parameterCount() && i < int(v.felder.size()); ++i) {
    const Feld& f = v.felder[size_t(i)];
    DialogField& d = fields_[size_t(i)];
    d.text = f ? formatGeneral(*f) : QString();
    d.caret = d.selectionStart = d.selectionLength = 0;
  }
  DialogField* bestNr = findField(kBestNrLabel);
  bestNr->text = limitedCp1252Text(withoutPadding(v.gemeinsam.BestNr), maxChars(*bestNr));
  DialogField* bemerkung = findField(kBemerkungLabel);
  bemerkung->text = limitedCp1252Text(withoutPadding(v.gemeinsam.Bemerkung), maxChars(*bemerkung));
  for (DialogField* d : {bestNr, bemerkung}) d->caret = d->selectionStart = d->selectionLength = 0;
  spur_ = v.gemeinsam.Spur;
  seite_ = v.seite;
  DrawTrack();
  // ok reads Edit to write the work record over the definition at EditIndex instead of adding it,
  // and cancel reads it to drop the work record.
  table_.Edit = true;
}

void ConstructorDialogModel::show() {
  open_ = true;
  notify();
}

// Setting the caret clears any selection; callers that want one, such as complete, set it
// afterwards.
void ConstructorDialogModel::setFieldText(DialogField& f, const QString& text, int caret) {
  const bool changedText = text != f.text;
  f.text = text;
  f.caret = std::clamp(caret, 0, int(text.size()));
  f.selectionStart = f.caret;
  f.selectionLength = 0;
  // Every change of a field rebuilds.
  if (changedText) DrawTrack();
}

// Number fields pass each key through FilterNumberKey: 0 drops it, the Backspace and Enter codes
// become those keys, and any other returned code is what gets inserted. Text fields take only
// printable Windows-1252 characters.
void ConstructorDialogModel::typeCharacter(DialogField& f, QChar c) {
  int code = c.unicode();
  if (f.number) {
    code = FilterNumberKey(code, false);
    if (code == 0) return;
    if (code == kBackspaceKey) return keyDown(f, DialogKey::Backspace);
    if (code == kEnterKey) return keyDown(f, DialogKey::Enter);
  } else if (c.unicode() < 32 || !isCp1252(QString(c))) {
    return;
  }
  const int start = f.selectionLength > 0 ? f.selectionStart : f.caret;
  const int length = f.selectionLength;
  // A full field takes a key only when the selection frees room; for example, a field at its width
  // accepts a character only if at least one character is selected.
  if (f.text.size() - length + 1 > maxChars(f)) return;
  QString text = f.text;
  text.replace(start, length, QChar(code));
  setFieldText(f, text, start + 1);
}

void ConstructorDialogModel::keyDown(DialogField& f, DialogKey key) {
  const int selEnd = f.selectionStart + f.selectionLength;
  switch (key) {
    case DialogKey::Backspace:
    case DialogKey::Delete: {
      QString text = f.text;
      int caret = f.caret;
      // A selection is removed whole for either key; otherwise Backspace deletes before the caret
      // and Delete after it, and at either end the text stays the same, so setFieldText does not
      // rebuild.
      if (f.selectionLength > 0) {
        text.remove(f.selectionStart, f.selectionLength);
        caret = f.selectionStart;
      } else if (key == DialogKey::Backspace && caret > 0) {
        text.remove(--caret, 1);
      } else if (key == DialogKey::Delete && caret < text.size()) {
        text.remove(caret, 1);
      }
      setFieldText(f, text, caret);
      break;
    }
    case DialogKey::Left:
      // With a selection, Left and Right jump to its start or end instead of moving one step.
      f.caret = f.selectionLength > 0 ? f.selectionStart : std::max(0, f.caret - 1);
      break;
    case DialogKey::Right:
      f.caret = f.selectionLength > 0 ? selEnd : std::min(int(f.text.size()), f.caret + 1);
      break;
    case DialogKey::Home:
      f.caret = 0;
      break;
    case DialogKey::End:
      f.caret = int(f.text.size());
      break;
    case DialogKey::Shift:
      return;
    case DialogKey::Enter:
      // Enter in the remark box moves the caret instead of confirming the dialog.
      if (f.label == kBemerkungLabel) return keyDown(f, DialogKey::Right);
      // Anywhere else, Enter confirms only while OK is enabled.
      if (okEnabled_) ok();
      return;
  }
  if (key != DialogKey::Backspace && key != DialogKey::Delete) {
    f.selectionStart = f.caret;
    f.selectionLength = 0;
  }
}

// Completion runs after every key in the remark box except Backspace and Delete, so deleting a
// completed tail does not bring it back.
void ConstructorDialogModel::keyUp(DialogField& f, bool deleting) {
  if (f.label != kBemerkungLabel || deleting) return;
  complete(f);
}

void ConstructorDialogModel::complete(DialogField& f) {
  // Text that has not changed since the last completion is not completed again.
  if (f.text == remembered_) return;
  const QString typed = f.text;
  // A literal, case-sensitive prefix: "?", "*" and "[" are plain characters.
  for (const QString& item : presets_) {
    if (!item.startsWith(typed, Qt::CaseSensitive)) continue;
    remembered_ = typed;
    // A whole item stays as it is: a key that only moved the caret keeps caret and selection.
    if (item == typed) return;
    // What follows the typed text is selected, so typing on replaces it.
    const int from = int(typed.size());
    setFieldText(f, item, from);
    f.selectionStart = from;
    f.selectionLength = int(item.size()) - from;
    f.caret = int(item.size());
    return;
  }
}

// Unless keepCaretAndSelection is set, the whole text is selected first so the typing replaces it;
// each character then takes the same keyDown and keyUp path as a keystroke. Returns false when no
// field has that label.
bool ConstructorDialogModel::type(const QString& label, const QString& text, bool keepCaretAndSelection) {
  DialogField* f = findField(label);
  if (!f) return false;
  if (!keepCaretAndSelection) select(label, int(f->text.size()), 0, int(f->text.size()));
  for (QChar c : text) {
    typeCharacter(*f, c);
    keyUp(*f, false);
  }
  notify();
  return true;
}

bool ConstructorDialogModel::key(const QString& label, DialogKey key) {
  DialogField* f = findField(label);
  if (!f) return false;
  keyDown(*f, key);
  keyUp(*f, key == DialogKey::Backspace || key == DialogKey::Delete);
  notify();
  return true;
}

bool ConstructorDialogModel::edit(const QString& label, const QString& text, int caret) {
  DialogField* f = findField(label);
  if (!f) return false;
  // A number field may hold a longer value that FillUp showed; it shrinks, but never grows past
  // the field's width.
  const int width = f->number ? std::max(maxChars(*f), int(f->text.size())) : maxChars(*f);
  const auto filter = [f, width](const QString& t) {
    if (!f->number) return limitedCp1252Text(t, width);
    // Pasted text goes through the key filter character by character.
    QString out;
    for (QChar c : t) {
      if (out.size() >= width) break;
      const int code = FilterNumberKey(c.unicode(), false);
      if (code != 0 && code != kBackspaceKey && code != kEnterKey) out += QChar(code);
    }
    return out;
  };
  // The caret stays behind what was kept of the text before it.
  setFieldText(*f, filter(text), int(filter(text.left(caret)).size()));
  notify();
  return true;
}

// Example: with a text of 5 characters, start 3 and length 9, the length becomes 2.
bool ConstructorDialogModel::select(const QString& label, int caret, int selectionStart, int selectionLength) {
  DialogField* f = findField(label);
  if (!f) return false;
  const int size = int(f->text.size());
  f->caret = std::clamp(caret, 0, size);
  f->selectionStart = std::clamp(selectionStart, 0, size);
  f->selectionLength = std::clamp(selectionLength, 0, size - f->selectionStart);
  notify();
  return true;
}

std::vector<DialogButton> ConstructorDialogModel::buttons() const {
  std::vector<DialogButton> out;
  if (hasSide_) {
    out.push_back({kLinks, true, true, seite_ == Seite::Links});
    out.push_back({kRechts, true, true, seite_ == Seite::Rechts});
  }
  if (hasRadiusButton_) out.push_back({kRadiusBerechnen, true, false, false});
  out.push_back({kOk, okEnabled_, false, false});
  out.push_back({kAbbrechen, true, false, false});
  return out;
}

std::optional<Seite> ConstructorDialogModel::side() const {
  if (!hasSide_) return std::nullopt;
  return seite_;
}

// Ampersands are removed, so a caption given with a mnemonic marker still matches. A disabled OK
// and any caption this layout does not show return without notify.
PressResult ConstructorDialogModel::press(const QString& caption) {
  QString c = caption;
  c.remove(QLatin1Char('&'));
  if (c == kOk) {
    if (!okEnabled_) return PressResult::Disabled;
    ok();
  } else if (c == kAbbrechen) {
    cancel();
  } else if (hasRadiusButton_ && c == kRadiusBerechnen) {
    computeRadius();
  } else if (hasSide_ && (c == kLinks || c == kRechts)) {
    seite_ = c == kLinks ? Seite::Links : Seite::Rechts;
    DrawTrack();
  } else {
    return PressResult::Unknown;
  }
  notify();
  return PressResult::Done;
}

// If the subclass declines, nothing changes. Otherwise the new radius goes into the Radius box
// through setFieldText, which rebuilds; an unchanged text calls DrawTrack directly so the rebuild
// still happens.
void ConstructorDialogModel::computeRadius() {
  Values v = values();
  if (!radiusBerechnen(v)) return;
  DialogField* radius = findField(kRadiusLabel);
  // The field's position in fields_ is also its index in v.felder, because values lists the
  // parameters in field order.
  const int index = int(radius - fields_.data());
  const Feld& r = v.felder[size_t(index)];
  const QString text = r ? formatGeneral(*r) : QString();
  if (text == radius->text)
    DrawTrack();
  else
    setFieldText(*radius, text, 0);
}

void ConstructorDialogModel::ok() {
  DrawTrack();
  if (!okEnabled_) return;
  auto& defs = table_.TrackDefs;
  // When editing, the work record is the last entry: it overwrites the definition at EditIndex
  // when that lies before it, and is then popped.
  if (table_.Edit) {
    if (table_.EditIndex >= 0 && table_.EditIndex < int(defs.size()) - 1)
      defs[size_t(table_.EditIndex)] = defs.back();
    defs.pop_back();
  } else {
    // The work record stays as the library's new last definition.
    table_.library.AllTracks = std::int16_t(table_.library.AllTracks + 1);
    table_.HasTracks = true;
    table_.GotTrack = true;
    if (table_.AddTrack) table_.AddTrack();
  }
  previewCurrent_ = false;
  open_ = false;
}

// A work record exists only beyond the library's AllTracks definitions; while editing it is always
// dropped, and edit mode ends.
void ConstructorDialogModel::cancel() {
  auto& defs = table_.TrackDefs;
  const bool hasWork = int(defs.size()) > table_.library.AllTracks && !defs.empty();
  if (table_.Edit) {
    table_.Edit = false;
    if (hasWork) defs.pop_back();
  } else if (hasWork) {
    // A new library keeps its one unconfirmed entry for the next track; a library that was
    // opened appends its next track behind its definitions, so no stale entry may stay there.
    if (defs.size() > 1 || table_.HasTracks) defs.pop_back();
  }
  previewCurrent_ = false;
  open_ = false;
}

QStringList ConstructorDialogModel::spurNames() {
  QStringList names;
  for (const auto& s : Spuren()) names << s.Name;
  return names;
}

bool ConstructorDialogModel::chooseSpur(const QString& name) {
  const int index = spurIndexByName(name);
  if (index < 0) return false;
  chooseSpurIndex(index);
  return true;
}

void ConstructorDialogModel::chooseSpurIndex(int index) {
  // An index out of range selects no gauge, which dumpJson writes as null.
  spur_ = index >= 0 && index < kSpurCount ? index : kKeineSpur;
  DrawTrack();
}

void ConstructorDialogModel::choosePreset(const QString& item) {
  DialogField* f = findField(kBemerkungLabel);
  // The caret is set to the item's full length; setFieldText clamps it when the item was cut to
  // the field's width.
  setFieldText(*f, limitedCp1252Text(item, maxChars(*f)), int(item.size()));
  notify();
}

QImage ConstructorDialogModel::previewImage(QSize size) const {
  return previewPicture(previewDefinition(), size, drawCreatorPreview);
}

// Writes one JSON object: fields with text, selection and caret, gauge name or null, side or null,
// presets, OK and each button's enabled state by caption, note, the work record when one exists,
// and the preview flags.
void ConstructorDialogModel::dumpJson(JsonText& w) const {
  w.beginObject();
  w.key("title");
  w.str(title_);
  w.key("fields");
  w.beginArray();
  for (const auto& f : fields_) {
    w.beginObject();
    w.key("label");
    w.str(f.label);
    w.key("text");
    w.str(f.text);
    w.key("unit");
    w.str(f.unit);
    w.key("toolTip");
    w.str(f.toolTip);
    w.key("selected");
    w.str(f.selectedText());
    w.key("caret");
    w.integer(f.caret);
    w.endObject();
  }
  w.endArray();
  w.key("Spur");
  if (spur_ == kKeineSpur)
    w.null();
  else
    w.str(Spuren()[size_t(spur_)].Name);
  w.key("side");
  if (hasSide_)
    w.str(seite_ == Seite::Links ? kLinks : kRechts);
  else
    w.null();
  w.key("presets");
  w.beginArray();
  for (const auto& p : presets_) w.str(p);
  w.endArray();
  w.key("OK");
  w.boolean(okEnabled_);
  w.key("buttons");
  w.beginObject();
  for (const auto& b : buttons()) {
    w.key(b.caption.toUtf8().constData());
    w.boolean(b.enabled);
  }
  w.endObject();
  w.key("note");
  w.str(note_);
  w.key("work");
  if (int(table_.TrackDefs.size()) > table_.library.AllTracks && !table_.TrackDefs.empty())
    writeTrackDefJson(w, table_.TrackDefs.back());
  else
    w.null();
  w.key("preview");
  w.beginObject();
  w.key("label");
  // True until a build succeeds, since DrawTrack is the only place shown here that fills preview_.
  w.boolean(!preview_);
  w.key("current");
  w.boolean(previewCurrent_);
  w.endObject();
  w.endObject();
}

QByteArray ConstructorDialogModel::dumpJson() const {
  JsonText w;
  dumpJson(w);
  return w.out;
}
