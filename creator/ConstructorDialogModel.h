#pragma once
// The constructor dialogs as their windows and Kestrin's script see them, without widgets: field
// texts with caret and selection, keys typed through the number key filter and the remark
// completion, the gauge, the side, the buttons, the preview, and OK and Cancel on the table.
//
// Who does what around a dialog (the window's side):
//   new track:  append an empty work record to `table.TrackDefs` (or reset the table to one
//               entry), take `dialogs.dialog(kind)`, `show()`, run it modally until `!isOpen()`;
//   edit:       `Edit = true`, `EditIndex = CurrentIndex`, append an empty work record, take the
//               dialog for the definition's kind, `FillUp(CurrentIndex)`, `show()`, run it, then
//               `Edit = false`.
// OK replaces the definition at `EditIndex` (edit) or keeps the work record as the library's new
// last definition and calls `table.AddTrack` (new); Cancel removes the work record.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "creator/constructors/ConstructorBase.h"
#include "libraries/TrackDef.h"

struct CreatorTable;
class JsonText;

// The kinds the kind chooser offers; "Gerade" and "Flexible" share one dialog (`frmGerade`).
enum class ConstructorKind {
  Gerade,
  Flexible,
  Kurve,
  Weiche,
  Bogenweiche,
  YWeiche,
  Dreiwegweiche,
  Kreuzungsweiche,
  Doppelkreuzungsweiche,
  Kreuzung
};

// The chooser's item for a kind ("Gerade", …, "Y - Weiche", …) and back.
QString chooserItem(ConstructorKind kind);
std::optional<ConstructorKind> kindOfChooserItem(const QString& item);
// The dialog that edits a definition of kind code `typ`; nullopt for kinds without one.
std::optional<ConstructorKind> kindOfTyp(int typ);

// Keys a field takes besides typed characters. `Shift` stands for every key that only selects or
// chooses (Shift itself, Shift with an arrow, Up and Down in the remark box): it changes nothing
// when pressed, and its release completes the remark as any other key's does.
enum class DialogKey { Backspace, Delete, Enter, Left, Right, Home, End, Shift };
// "Backspace", "Delete", "Enter", "Left", "Right", "Home", "End", "Shift".
std::optional<DialogKey> dialogKeyByName(const QString& name);

// What a text field shows.
struct DialogField {
  QString label;    // as shown, with its colon: "Länge:", "X Diff.:", "Best.Nr.:", "Bemerkung:"
  QString text;
  QString unit;     // "mm", "°", or "" for the texts
  QString toolTip;  // "" when none
  int caret = 0;
  int selectionStart = 0;
  int selectionLength = 0;
  bool enabled = true;
  bool number = false;  // a parameter field behind the number key filter
  QString selectedText() const { return text.mid(selectionStart, selectionLength); }
};

// A button by its caption without "&": "OK", "Abbrechen", "Radius berechnen", and the option
// buttons "Links" and "Rechts" (`checked` tells which one is chosen).
struct DialogButton {
  QString caption;
  bool enabled = true;
  bool option = false;
  bool checked = false;
};

enum class PressResult { Done, Disabled, Unknown };

// The longest text a parameter field takes: ten characters hold any length, radius or angle a
// track needs, and keep every rebuild (one per key) cheap.
inline constexpr int kNumberFieldWidth = 10;

// Texts of the name, order number and remark fields: only characters of code page 1252, at most
// `maxChars` of them (what does not fit is dropped).
QString limitedCp1252Text(const QString& text, int maxChars);

class ConstructorDialogModel {
 public:
  virtual ~ConstructorDialogModel();

  // "frmGerade", "frmKurve", …
  virtual QString formName() const = 0;
  QString title() const { return title_; }
  // Only `frmGerade` has two titles; its DrawTrack stores Typ 1 for "Gerade konstruieren", else 2.
  void setTitle(const QString& title) { title_ = title; }

  // Edit mode: the fields from definition `index`, DrawTrack, and the table's `Edit` set.
  void FillUp(int index);
  // Rebuilds the work record (the table's last entry) from the fields; refreshes the preview.
  void DrawTrack();

  // The dialog is shown (modal) / hidden; shown again it keeps its fields and its picture.
  void show();
  bool isOpen() const { return open_; }

  // Text fields in screen order: the parameter fields of frame "Daten", then "Best.Nr.:" and
  // "Bemerkung:". A label is found with or without its colon.
  const std::vector<DialogField>& fields() const { return fields_; }
  const DialogField* field(const QString& label) const;
  // The frame's note, "" when none (the crossing's).
  QString note() const { return note_; }

  // Types `text` character by character (down, character, up) into the field; `keepCaretAndSelection`
  // false first clicks the field and selects all. False when the field does not exist.
  bool type(const QString& label, const QString& text, bool keepCaretAndSelection);
  // One key in a field, pressed and released. Enter in a number field or "Best.Nr.:" presses the
  // default button "OK"; in "Bemerkung:" it moves the caret right, and the release of every key but
  // Backspace and Delete completes the remark. False when the field does not exist.
  bool key(const QString& label, DialogKey key);
  // An edit the window's text box made itself (paste, cut, undo, dropping text): the new text
  // goes through the field's filter (number key filter, code page and length) before it is taken.
  // A parameter field never grows beyond kNumberFieldWidth characters (a longer value that
  // FillUp showed can still be shortened).
  bool edit(const QString& label, const QString& text, int caret);
  // Caret and selection moved in the window's text box (mouse, Shift+arrows, select all).
  bool select(const QString& label, int caret, int selectionStart, int selectionLength);

  // Buttons in screen order and pressing one by caption (without "&").
  std::vector<DialogButton> buttons() const;
  PressResult press(const QString& caption);
  bool okEnabled() const { return okEnabled_; }
  std::optional<Seite> side() const;

  // The gauge list (the 24 gauge names), the chosen position (kKeineSpur: none) and choosing one.
  static QStringList spurNames();
  int spur() const { return spur_; }
  bool chooseSpur(const QString& name);
  void chooseSpurIndex(int index);

  // The remark box's list; choosing an item puts it into the box.
  const QStringList& presets() const { return presets_; }
  void choosePreset(const QString& item);

  // The preview: the definition it shows (a copy of the work record at its last valid rebuild,
  // kept while the dialog is hidden; nullptr: "Kein Gleis ausgewählt"), and whether that is the
  // work record as it is now.
  const TrackDef* previewDefinition() const { return preview_ ? &*preview_ : nullptr; }
  bool previewIsCurrent() const { return previewCurrent_; }
  // The preview's picture at `size` (scripts use 300 × 200), drawn as Kestrin's previews draw.
  QImage previewImage(QSize size) const;

  // The dialog as the script's `dump` shows it: title, fields, Spur, side, presets, OK, work,
  // preview, note.
  void dumpJson(JsonText& out) const;
  QByteArray dumpJson() const;

  // Called after every change of what the dialog shows (the window refreshes itself).
  std::function<void()> changed;

 protected:
  explicit ConstructorDialogModel(CreatorTable& table);
  // Called once by the maker: fields, presets, note and side, then the first load (gauge H0,
  // which rebuilds).
  struct Layout {
    std::vector<DialogField> fields = {};  // the kind's number fields, in screen order
    QStringList presets = {};              // the remark box's list
    QString note = {};                     // a note under the fields, empty for none
    bool hasSide = false;             // "Links"/"Rechts"
    bool hasRadiusButton = false;     // "Radius berechnen"
  };
  void load(Layout layout);

  // Per kind: builds from the field values (empty fields are nullopt, text that does not convert
  // a NaN), restores them from a definition, computes the radius.
  struct Values {
    GemeinsameFelder gemeinsam;
    std::vector<Feld> felder;  // in the order of `fields()`' parameter fields
    Seite seite = Seite::Links;
  };
  virtual std::optional<TrackDef> build(const Values& v) const = 0;
  virtual Values fillUpValues(const TrackDef& def) const = 0;
  // "Radius berechnen": true when it changed the values.
  virtual bool radiusBerechnen(Values&) const { return false; }
  // The crossing leaves the work record's counts as they are when only the gauge is missing.
  virtual bool keepsCountsWithoutGauge() const { return false; }

  Values values() const;
  CreatorTable& table_;

 private:
  DialogField* findField(const QString& label);
  int parameterCount() const;
  void setFieldText(DialogField& f, const QString& text, int caret);
  void typeCharacter(DialogField& f, QChar c);
  void keyDown(DialogField& f, DialogKey key);
  // A key released; `deleting` for Backspace and Delete, which never complete.
  void keyUp(DialogField& f, bool deleting);
  void complete(DialogField& f);
  void ok();
  void cancel();
  void computeRadius();
  void notify();

  QString title_;
  std::vector<DialogField> fields_;
  QStringList presets_;
  QString note_;
  bool hasSide_ = false;
  bool hasRadiusButton_ = false;
  Seite seite_ = Seite::Links;
  int spur_ = kKeineSpur;
  bool okEnabled_ = false;
  bool open_ = false;
  QString remembered_;  // the remark text at the last completion
  std::optional<TrackDef> preview_;
  bool previewCurrent_ = false;
  bool rebuilding_ = false;
};

// The constructor dialogs of one Kestrin window, each made on first use and then kept: a dialog
// shown again keeps its state. Make a dialog only after the work record was appended: its first
// load selects the gauge, which rebuilds.
class ConstructorDialogs {
 public:
  explicit ConstructorDialogs(CreatorTable& table);
  ~ConstructorDialogs();

  // The dialog for `kind`, titled for it ("Gerade konstruieren", "Flexible konstruieren", …).
  ConstructorDialogModel& dialog(ConstructorKind kind);
  // The dialog shown now; nullptr when none is open.
  ConstructorDialogModel* openDialog() const;

 private:
  CreatorTable& table_;
  std::vector<std::unique_ptr<ConstructorDialogModel>> made_;  // by dialog, null until first use
};
