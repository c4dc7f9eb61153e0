#pragma once
// What every track constructor shares: the dialog's common fields, the gauge-dependent constants,
// the trigonometric helpers and the collector that fills `Linien` in the common order.
// Geometry is computed in double and stored as 32-bit floats, as the library file holds it.

#include <QString>
#include <optional>
#include <vector>

#include "base/Angles.h"
#include "libraries/TrackDef.h"

// One number field of a dialog: empty (nullopt) or the value typed, in mm or degrees.
using Feld = std::optional<double>;

// The gauge position that the dialogs preselect (H0).
inline constexpr int kDefaultSpur = 11;
// "no gauge chosen"
inline constexpr int kKeineSpur = -1;

// Fields every constructor dialog carries besides its parameters.
struct GemeinsameFelder {
  int Spur = kDefaultSpur;  // position in the gauge table, kKeineSpur when none is chosen
  QString BestNr;
  QString Bemerkung = QStringLiteral("keine");
  bool operator==(const GemeinsameFelder&) const = default;
};

enum class Seite { Links, Rechts };

namespace konstruktion {

// π as the constructors compute it.
double pi();

// r·sin a (a in degrees), exactly r when a/90 is 1.
double RadSin(double r, double a);
// r·cos a (a in degrees).
double RadCos(double r, double a);

// The constants of one gauge, in the units the constructors use.
struct Spurmass {
  int spur = 0;
  double G = 0;  // gauge width, tenths of a millimetre
  double g = 0;  // gauge in cm; 4g plan units between the rails
  double h = 0;  // half the gauge in cm
  double p = 0;  // sleeper pitch on straights, plan units

  // Angle between sleepers on an arc of outer radius R cm (degrees).
  double delta(double R) const;
  // The same without the narrow-gauge factor (the three-way turnout's upper branch).
  double deltaOhneFaktor(double R) const;
};

// The constants of a gauge position, or nullopt when the position names no gauge.
std::optional<Spurmass> spurmass(int spur);

// A text cut or blank-filled to a fixed field width.
QString festeBreite(const QString& text, int width);

// A stored value as a dialog's text field shows it (seven significant digits) and reads it back.
double alsFeldwert(float value);

// Collects the lines of a definition in the common order. Stops taking sleepers once more than
// fit into `Schwellenlinien`, so loops over absurd inputs end quickly; such a track is invalid.
class LinienListe {
 public:
  void schwelle(double x1, double y1, double x2, double y2);
  void abschluss(double x1, double y1, double x2, double y2);
  void schiene(double x1, double y1, double x2, double y2);
  // Marks the end of the sleepers (their count becomes `Schwellenlinien`).
  void schwellenEnde() { schwellen_ = int(linien_.size()); }
  // Marks the first rail line (`BettStart`).
  void bettStart() { bettStart_ = int(linien_.size()); }
  // For kinds whose `BettStart` is stated as a fixed index.
  void bettStartAuf(int index) { bettStart_ = index; }
  int anzahl() const { return int(linien_.size()); }
  // False once too many sleepers were added; loops check it to stop.
  bool ok() const { return !zuViele_; }

  int schwellen() const { return schwellen_; }
  int bett() const { return bettStart_; }
  const std::vector<GleisLinie>& linien() const { return linien_; }

 private:
  void add(double x1, double y1, double x2, double y2, std::uint8_t farbe);
  std::vector<GleisLinie> linien_;
  int schwellen_ = 0;
  int bettStart_ = 0;
  bool zuViele_ = false;
};

// A sleeper across an arc about (cx, cy) at angle a, from radius R + 0.5 to R − g − 0.5 (cm),
// points (cx + 4·RadSin(ρ, a), cy − 4·RadCos(ρ, a)).
void bogenSchwelle(LinienListe& l, const Spurmass& s, double cx, double cy, double R, double a, bool abschluss);

// Sleepers on an arc for a = von, von − step, … while a ≥ bis.
void bogenSchwellenAbwaerts(LinienListe& l, const Spurmass& s, double cx, double cy, double R, double von,
                            double step, double bis);

GleisBogen bogen(double radius, double x, double y, double start, double end);
DefMPoint punkt(double x, double y, double winkel);

// Fills the common fields and the lines into `def`, then checks that every value fits its stored
// type: a non-finite number or a count beyond its field makes the track invalid (nullopt).
std::optional<TrackDef> fertig(TrackDef def, const GemeinsameFelder& f, const LinienListe& l);

// The common fields restored from a definition (texts as stored, with their blanks).
GemeinsameFelder gemeinsameFelder(const TrackDef& def);

// Elements of a stored definition for FillUp; a zero element where the index is out of range.
GleisBogen bogenVon(const TrackDef& def, int index);
GleisLinie linieVon(const TrackDef& def, int index);

// A field holds a usable value: present, finite and not negative (the key filter lets no minus in).
bool gueltigerWert(const Feld& f);

}  // namespace konstruktion
