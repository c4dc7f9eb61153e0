// The nine constructor dialogs: per kind its fields, presets and the calls into its constructor.

#include <cmath>

#include "creator/ConstructorDialogModel.h"
#include "creator/CreatorTable.h"
#include "creator/constructors/Bogenweiche.h"
#include "creator/constructors/Dreiwegweiche.h"
#include "creator/constructors/Gerade.h"
#include "creator/constructors/Kreuzung.h"
#include "creator/constructors/Kreuzungsweiche.h"
#include "creator/constructors/Kurve.h"
#include "creator/constructors/Weiche.h"
#include "creator/constructors/YWeiche.h"

namespace {
const QString kMm = QStringLiteral("mm");
const QString kGrad = QStringLiteral("°");

// Takes label and tooltip as UTF-8; text and number are left at their defaults here, because load
// later marks every parameter field as a number field showing "0".
DialogField feld(const char* label, const QString& unit, const char* toolTip = "") {
  DialogField f;
  f.label = QString::fromUtf8(label);
  f.unit = unit;
  f.toolTip = QString::fromUtf8(toolTip);
  return f;
}

// Remark presets of the straight and curve dialogs, built once on the first call; its first entry
// "keine" is also the remark text that load starts with.
const QStringList& geradenListe() {
  static const QStringList items = {
      QStringLiteral("keine"),          QStringLiteral("Trenngleis"),     QStringLiteral("Anschlussgleis"),
      QStringLiteral("Auffahrgleis"),   QStringLiteral("Entkupplungsgleis"), QStringLiteral("Prellbock"),
      QStringLiteral("Übergangsgleis"), QStringLiteral("Schaltgleis"),    QStringLiteral("Holzschwellen"),
      QStringLiteral("Betonschwellen"), QStringLiteral("Distanzgleis"),   QStringLiteral("Distanzstück"),
      QStringLiteral("Unterbrechergleis"), QStringLiteral("elektr. Entkupplungsgleis")};
  return items;
}

// Remark presets of the turnout dialogs; the slip dialogs append kreuzendListe to it.
const QStringList& weichenListe() {
  static const QStringList items = {QStringLiteral("keine"),         QStringLiteral("Holzschwellen"),
                                    QStringLiteral("Betonschwellen"), QStringLiteral("Handweiche"),
                                    QStringLiteral("polarisiert"),    QStringLiteral("E-Weiche")};
  return items;
}

const QStringList kreuzendListe = {QStringLiteral("links kreuzend"), QStringLiteral("rechts kreuzend")};

// One object serves both Gerade and Flexible; ConstructorDialogs::dialog retitles it on each
// request, and the title decides what build makes.
class GeradeDialog : public ConstructorDialogModel {
 public:
  explicit GeradeDialog(CreatorTable& t) : ConstructorDialogModel(t) {
    setTitle(QStringLiteral("Gerade konstruieren"));
    load({.fields = {feld("Länge:", kMm)}, .presets = geradenListe()});
  }
  QString formName() const override { return QStringLiteral("frmGerade"); }

 protected:
  std::optional<TrackDef> build(const Values& v) const override {
    // The flag is true whenever the title is not the straight's title, so after dialog() retitles
    // it "Flexible konstruieren" the same length field builds a flexible track.
    return baueGerade({v.gemeinsam, title() != QStringLiteral("Gerade konstruieren"), v.felder[0]});
  }
  Values fillUpValues(const TrackDef& def) const override {
    const GeradeFelder f = fillUpGerade(def);
    // This dialog has no side buttons, so Links is returned only to fill the side in Values.
    return {f.gemeinsam, {f.Laenge}, Seite::Links};
  }
};

class KurveDialog : public ConstructorDialogModel {
 public:
  explicit KurveDialog(CreatorTable& t) : ConstructorDialogModel(t) {
    setTitle(QStringLiteral("Kurve konstruieren"));
    load({.fields = {feld("Radius:", kMm), feld("Winkel:", kGrad)}, .presets = geradenListe()});
  }
  QString formName() const override { return QStringLiteral("frmKurve"); }

 protected:
  std::optional<TrackDef> build(const Values& v) const override {
    // v.felder follows the order of the fields given to load, so index 0 is the radius and 1 the
    // angle; an empty box arrives as nullopt.
    return baueKurve({v.gemeinsam, v.felder[0], v.felder[1]});
  }
  Values fillUpValues(const TrackDef& def) const override {
    const KurveFelder f = fillUpKurve(def);
    return {f.gemeinsam, {f.Radius, f.Winkel}, Seite::Links};
  }
};

class WeicheDialog : public ConstructorDialogModel {
 public:
  explicit WeicheDialog(CreatorTable& t) : ConstructorDialogModel(t) {
    setTitle(QStringLiteral("Weiche konstruieren"));
    // Only this dialog and the curved turnout set hasSide, which adds Links and Rechts buttons
    // whose choice reaches the constructor as v.seite.
    load({.fields = {feld("Länge:", kMm, "Länge des geraden Gleises"), feld("Radius:", kMm), feld("Winkel:", kGrad),
          feld("X Diff.:", kMm, "X - Verschiebung der Kurve auf dem geraden Gleis")}, .presets = weichenListe(), .hasSide = true});
  }
  QString formName() const override { return QStringLiteral("frmWeiche"); }

 protected:
  std::optional<TrackDef> build(const Values& v) const override {
    return baueWeiche({v.gemeinsam, v.felder[0], v.felder[1], v.felder[2], v.felder[3], v.seite});
  }
  Values fillUpValues(const TrackDef& def) const override {
    const WeicheFelder f = fillUpWeiche(def);
    // The side is read back from the definition, so editing a right-hand turnout reopens with
    // Rechts chosen.
    return {f.gemeinsam, {f.Laenge, f.Radius, f.Winkel, f.XDiff}, f.seite};
  }
};

class BogenweicheDialog : public ConstructorDialogModel {
 public:
  explicit BogenweicheDialog(CreatorTable& t) : ConstructorDialogModel(t) {
    setTitle(QStringLiteral("Bogenweiche konstruieren"));
    load({.fields = {feld("Radius:", kMm, "Radius der äußeren Kurve"), feld("Diff:", kMm, "X-Verschiebung der aüßeren Kurve"),
          feld("Winkel:", kGrad, "Winkel der Bogenweiche"), feld("Radius2:", kMm, "Innenradius")}, .presets = weichenListe(), .hasSide = true});
  }
  QString formName() const override { return QStringLiteral("frmBogenweiche"); }

 protected:
  std::optional<TrackDef> build(const Values& v) const override {
    return baueBogenweiche({v.gemeinsam, v.felder[0], v.felder[1], v.felder[2], v.felder[3], v.seite});
  }
  Values fillUpValues(const TrackDef& def) const override {
    const BogenweicheFelder f = fillUpBogenweiche(def);
    return {f.gemeinsam, {f.Radius, f.Diff, f.Winkel, f.Radius2}, f.seite};
  }
};

class YWeicheDialog : public ConstructorDialogModel {
 public:
  explicit YWeicheDialog(CreatorTable& t) : ConstructorDialogModel(t) {
    setTitle(QStringLiteral("Y-Weiche konstruieren"));
    load({.fields = {feld("Radius:", kMm), feld("Winkel:", kGrad)}, .presets = weichenListe()});
  }
  QString formName() const override { return QStringLiteral("frmYWeiche"); }

 protected:
  std::optional<TrackDef> build(const Values& v) const override {
    return baueYWeiche({v.gemeinsam, v.felder[0], v.felder[1]});
  }
  Values fillUpValues(const TrackDef& def) const override {
    const YWeicheFelder f = fillUpYWeiche(def);
    return {f.gemeinsam, {f.Radius, f.Winkel}, Seite::Links};
  }
};

class DreiwegweicheDialog : public ConstructorDialogModel {
 public:
  explicit DreiwegweicheDialog(CreatorTable& t) : ConstructorDialogModel(t) {
    setTitle(QStringLiteral("Dreiwegweiche konstruieren"));
    // Seven parameter fields; their order must match both the argument order in build and the
    // vector order in fillUpValues.
    load({.fields = {feld("Länge:", kMm, "Länge der Gerade"), feld("Radius:", kMm, "Radius des unteren Abzweigs"),
          feld("Winkel:", kGrad, "Winkel für oberen Abzweig"), feld("Winkel2:", kGrad, "Winkel für den unteren Abzweig"),
          feld("Radius2:", kMm, "Radius für den oberen Abzweig"), feld("XDiff:", kMm, "X-Differenz für oberen Abzweig"),
          feld("XDiff2:", kMm, "X-Differenz für unteren Abzweig")}, .presets = weichenListe()});
  }
  QString formName() const override { return QStringLiteral("frmDreiwegweiche"); }

 protected:
  std::optional<TrackDef> build(const Values& v) const override {
    const auto& f = v.felder;
    return baueDreiwegweiche({v.gemeinsam, f[0], f[1], f[2], f[3], f[4], f[5], f[6]});
  }
  Values fillUpValues(const TrackDef& def) const override {
    const DreiwegweicheFelder f = fillUpDreiwegweiche(def);
    return {f.gemeinsam, {f.Laenge, f.Radius, f.Winkel, f.Winkel2, f.Radius2, f.XDiff, f.XDiff2}, Seite::Links};
  }
};

class KreuzungDialog : public ConstructorDialogModel {
 public:
  explicit KreuzungDialog(CreatorTable& t) : ConstructorDialogModel(t) {
    setTitle(QStringLiteral("Kreuzung konstruieren"));
    // The presets are "keine" plus the two crossing directions, and the note tells which length
    // belongs to the crossing straight.
    load({.fields = {feld("Länge:", kMm, "Länge der geraden Gleise"), feld("Länge2:", kMm, "Länge der geraden Gleise"),
          feld("Winkel:", kGrad)}, .presets = QStringList{QStringLiteral("keine")} + kreuzendListe, .note = QStringLiteral("Bemerkung: Länge2 ist die Länge der kreuzenden Gerade.")});
  }
  QString formName() const override { return QStringLiteral("frmKreuzung"); }

 protected:
  std::optional<TrackDef> build(const Values& v) const override {
    return baueKreuzung({v.gemeinsam, v.felder[0], v.felder[1], v.felder[2]});
  }
  Values fillUpValues(const TrackDef& def) const override {
    const KreuzungFelder f = fillUpKreuzung(def);
    return {f.gemeinsam, {f.Laenge, f.Laenge2, f.Winkel}, Seite::Links};
  }
  // When no gauge is chosen and the build fails, DrawTrack leaves the work record's line and arc
  // counts as they are for this kind instead of zeroing them.
  bool keepsCountsWithoutGauge() const override { return true; }
};

// Single and double slip share fields, presets and "Radius berechnen".
class KreuzungsweicheDialog : public ConstructorDialogModel {
 public:
  // doppel picks the double slip; it changes the title, the form name and the flag passed to the
  // constructor, while fields and presets are the same for both.
  KreuzungsweicheDialog(CreatorTable& t, bool doppel) : ConstructorDialogModel(t), doppel_(doppel) {
    // The single slip's title is spelt as its users know it.
    setTitle(doppel ? QStringLiteral("Doppelkreuzungsweiche konstruieren")
                    : QStringLiteral("Kreuzungsweiche kontruieren"));
    // hasRadiusButton adds "Radius berechnen", which press routes through computeRadius to
    // radiusBerechnen below.
    load({.fields = {feld("Länge:", kMm), feld("Radius:", kMm), feld("Winkel:", kGrad)}, .presets = weichenListe() + kreuzendListe, .hasRadiusButton = true});
  }
  QString formName() const override {
    return doppel_ ? QStringLiteral("frmDoppelkreuzungsweiche") : QStringLiteral("frmKreuzungsweiche");
  }

 protected:
  // Maps the three fields, in load order, to the constructor's input, placing doppel_ after the
  // common values.
  KreuzungsweicheFelder felder(const Values& v) const {
    return {v.gemeinsam, doppel_, v.felder[0], v.felder[1], v.felder[2]};
  }
  std::optional<TrackDef> build(const Values& v) const override { return baueKreuzungsweiche(felder(v)); }
  Values fillUpValues(const TrackDef& def) const override {
    const KreuzungsweicheFelder f = fillUpKreuzungsweiche(def);
    return {f.gemeinsam, {f.Laenge, f.Radius, f.Winkel}, Seite::Links};
  }
  // Fills v.felder[1], the radius box, from length and angle; false leaves the dialog unchanged,
  // and true lets computeRadius write the new text.
  bool radiusBerechnen(Values& v) const override {
    KreuzungsweicheFelder f = felder(v);
    // Length and angle must both be numbers other than 0, else the button does nothing.
    const auto zahl = [](const Feld& x) { return x && std::isfinite(*x) && *x != 0; };
    // An empty box, text that did not parse (NaN) or a 0 stops here; only finite non-zero length
    // and angle reach the global radiusBerechnen.
    if (!zahl(f.Laenge) || !zahl(f.Winkel)) return false;
    ::radiusBerechnen(f);
    // Only the radius is copied back; any other change the global call makes to f is dropped.
    v.felder[1] = f.Radius;
    return true;
  }

 private:
  bool doppel_;
};

// The dialogs by form: frmGerade serves "Gerade" and "Flexible".
int formIndex(ConstructorKind kind) {
  // Flexible shares form 0 with Gerade, so nine forms cover ten kinds; each index must match the
  // same case in make.
  switch (kind) {
    case ConstructorKind::Gerade:
    case ConstructorKind::Flexible: return 0;
    case ConstructorKind::Kurve: return 1;
    case ConstructorKind::Weiche: return 2;
    case ConstructorKind::Bogenweiche: return 3;
    case ConstructorKind::YWeiche: return 4;
    case ConstructorKind::Dreiwegweiche: return 5;
    case ConstructorKind::Kreuzungsweiche: return 6;
    case ConstructorKind::Doppelkreuzungsweiche: return 7;
    case ConstructorKind::Kreuzung: return 8;
  }
  // Reached only for a value outside the listed enumerators, which then falls back to the straight
  // form.
  return 0;
}
// Number of distinct forms: the size of made_ and one more than the highest index formIndex
// returns.
constexpr int kForms = 9;

// Any index outside 0 to 7, 8 included, gives the crossing dialog.
std::unique_ptr<ConstructorDialogModel> make(int form, CreatorTable& t) {
  switch (form) {
    case 0: return std::make_unique<GeradeDialog>(t);
    case 1: return std::make_unique<KurveDialog>(t);
    case 2: return std::make_unique<WeicheDialog>(t);
    case 3: return std::make_unique<BogenweicheDialog>(t);
    case 4: return std::make_unique<YWeicheDialog>(t);
    case 5: return std::make_unique<DreiwegweicheDialog>(t);
    case 6: return std::make_unique<KreuzungsweicheDialog>(t, false);
    case 7: return std::make_unique<KreuzungsweicheDialog>(t, true);
    default: return std::make_unique<KreuzungDialog>(t);
  }
}
}  // namespace

// made_ starts with kForms empty slots; each dialog is created only when it is first asked for.
ConstructorDialogs::ConstructorDialogs(CreatorTable& table) : table_(table), made_(kForms) {}
ConstructorDialogs::~ConstructorDialogs() = default;

// Returns the cached dialog of the kind's form, creating it on first use; the shared straight form
// is retitled on every call for Gerade or Flexible, because its title decides which track it
// builds.
ConstructorDialogModel& ConstructorDialogs::dialog(ConstructorKind kind) {
  auto& slot = made_[size_t(formIndex(kind))];
  if (!slot) slot = make(formIndex(kind), table_);
  if (kind == ConstructorKind::Gerade) slot->setTitle(QStringLiteral("Gerade konstruieren"));
  if (kind == ConstructorKind::Flexible) slot->setTitle(QStringLiteral("Flexible konstruieren"));
  return *slot;
}

// Returns the first created dialog that reports itself open, or nullptr; slots never asked for
// stay null and are skipped.
ConstructorDialogModel* ConstructorDialogs::openDialog() const {
  for (const auto& d : made_)
    if (d && d->isOpen()) return d.get();
  return nullptr;
}
