/*
 * Helpers shared by the track constructors. spurmass derives the per-gauge constants from the
 * gauge table, and the trig helpers work in degrees. LinienListe collects lines and caps the
 * sleeper count. bogenSchwelle places sleepers across arcs. Each constructor calls fertig last: it
 * stamps the common fields and counts into the TrackDef and rejects any value its stored type
 * cannot hold. The FillUp side uses gemeinsameFelder, bogenVon and linieVon to read a stored
 * definition without indexing past its vectors.
 */
#include "creator/constructors/ConstructorBase.h"

#include <cmath>
#include <limits>

#include "base/NumberFormat.h"
#include "libraries/Spuren.h"

namespace konstruktion {

namespace {
// Sleepers beyond this do not fit into `Schwellenlinien` (unsigned 8-bit).
constexpr int kMaxSchwellen = std::numeric_limits<std::uint8_t>::max();
// Gauge positions from here on are narrow gauges with wider sleeper spacing.
constexpr int kErsteSchmalspur = 12;
// Narrow gauges widen both the straight sleeper pitch and the arc step by this factor.
constexpr double kSchmalspurFaktor = 1.3;

bool endlich(float v) { return std::isfinite(v); }
}  // namespace

double pi() {
  // atan(1) is π/4; computed once on first use.
  static const double value = 4.0 * std::atan(1.0);
  return value;
}

double RadSin(double r, double a) {
  // Exactly 90° returns r itself, avoiding sin's rounding.
  if (a / 90.0 == 1.0) return r;
  return r * std::sin(a * kDegToRad);
}

double RadCos(double r, double a) { return r * std::cos(a * kDegToRad); }

// One degree of arc spans 2πR/360 cm, so the step is 360/(2πR) scaled by G/165. For example, G =
// 165 and R ≈ 57.3 cm give a step of 1°.
double Spurmass::deltaOhneFaktor(double R) const { return 360.0 / (2.0 * pi() * R) * G / 165.0; }

double Spurmass::delta(double R) const {
  const double d = deltaOhneFaktor(R);
  return spur >= kErsteSchmalspur ? d * kSchmalspurFaktor : d;
}

// Rejects positions outside the table, kKeineSpur included.
std::optional<Spurmass> spurmass(int spur) {
  if (spur < 0 || spur >= kSpurCount) return std::nullopt;
  Spurmass s;
  s.spur = spur;
  s.G = Spuren()[spur].Spurweite;
  // g turns tenths of a millimetre into centimetres. p = G/41.25, so G = 165 gives p = 4 plan
  // units, or 5.2 for a narrow gauge.
  s.g = s.G / 100.0;
  s.h = s.G / 200.0;
  s.p = s.G / 41.25;
  if (spur >= kErsteSchmalspur) s.p *= kSchmalspurFaktor;
  return s;
}

// "abc" at width 5 becomes "abc  ", and "abcdef" becomes "abcde".
QString festeBreite(const QString& text, int width) { return text.left(width).leftJustified(width, QLatin1Char(' ')); }

// Round-trips the value through its text form; text that does not parse gives 0.
double alsFeldwert(float value) { return parseDecimal(formatGeneral(value)).value_or(0.0); }

void LinienListe::add(double x1, double y1, double x2, double y2, std::uint8_t farbe) {
  linien_.push_back(GleisLinie{float(x1), float(y1), float(x2), float(y2), farbe});
}

void LinienListe::schwelle(double x1, double y1, double x2, double y2) {
  // The cap counts every line collected so far. Each constructor here adds its sleepers first, so
  // this is the sleeper count. Once the cap is hit, later sleepers are dropped and ok() stays
  // false.
  if (zuViele_) return;
  if (int(linien_.size()) >= kMaxSchwellen) {
    zuViele_ = true;
    return;
  }
  add(x1, y1, x2, y2, FarbeSchwelle);
}

void LinienListe::abschluss(double x1, double y1, double x2, double y2) { add(x1, y1, x2, y2, FarbeAbschluss); }

void LinienListe::schiene(double x1, double y1, double x2, double y2) { add(x1, y1, x2, y2, FarbeSchiene); }

void bogenSchwelle(LinienListe& l, const Spurmass& s, double cx, double cy, double R, double a, bool abschluss) {
  // The sleeper reaches half a centimetre beyond each rail radius.
  const double aussen = R + 0.5;
  const double innen = R - s.g - 0.5;
  const double x1 = cx + 4 * RadSin(aussen, a), y1 = cy - 4 * RadCos(aussen, a);
  const double x2 = cx + 4 * RadSin(innen, a), y2 = cy - 4 * RadCos(innen, a);
  if (abschluss)
    l.abschluss(x1, y1, x2, y2);
  else
    l.schwelle(x1, y1, x2, y2);
}

void bogenSchwellenAbwaerts(LinienListe& l, const Spurmass& s, double cx, double cy, double R, double von,
                            double step, double bis) {
  // Both ends are inclusive: von 10, step 4, bis 0 gives 10, 6 and 2.
  for (double a = von; a >= bis && l.ok(); a -= step) bogenSchwelle(l, s, cx, cy, R, a, false);
}

GleisBogen bogen(double radius, double x, double y, double start, double end) {
  return GleisBogen{float(radius), float(x), float(y), float(end), float(start), FarbeSchiene};
}

DefMPoint punkt(double x, double y, double winkel) { return DefMPoint{float(x), float(y), float(winkel)}; }

std::optional<TrackDef> fertig(TrackDef def, const GemeinsameFelder& f, const LinienListe& l) {
  // Rejects a list that hit the cap, an empty one, a line count whose last index exceeds int16,
  // and a rail start past the 8-bit limit.
  if (!l.ok() || l.anzahl() == 0 || l.anzahl() - 1 > std::numeric_limits<std::int16_t>::max() ||
      l.bett() > kMaxSchwellen)
    return std::nullopt;
  def.Bemerkung = festeBreite(f.Bemerkung, TrackDef::kBemerkungWidth);
  def.BestNr = festeBreite(f.BestNr, TrackDef::kBestNrWidth);
  def.Spur = std::uint8_t(f.Spur);
  def.Reserve = {};
  def.Linien = l.linien();
  // Counts are stored as the highest index: 12 lines store 11, and two Mpoints store 1.
  def.AnzahlLinien = std::int16_t(l.anzahl() - 1);
  def.Schwellenlinien = std::uint8_t(l.schwellen());
  def.BettStart = std::uint8_t(l.bett());
  def.AnzahlMpoints = std::uint8_t(def.Mpoints.size() - 1);
  // A definition without arcs still stores one zero arc.
  if (def.Bogen.empty()) def.Bogen.assign(1, GleisBogen{});
  def.HatLinien = true;
  def.Gueltig = true;

  // Catches infinities and NaN, such as huge field values overflowing float.
  bool ok = endlich(def.Radius) && endlich(def.Breite) && endlich(def.Hoehe) && endlich(def.Laenge) &&
            endlich(def.Winkel);
  for (const auto& p : def.Mpoints) ok = ok && endlich(p.X) && endlich(p.Y) && endlich(p.Winkel);
  for (const auto& li : def.Linien) ok = ok && endlich(li.X1) && endlich(li.Y1) && endlich(li.X2) && endlich(li.Y2);
  for (const auto& b : def.Bogen)
    ok = ok && endlich(b.Radius) && endlich(b.X) && endlich(b.Y) && endlich(b.StartWinkel) && endlich(b.EndWinkel);
  if (!ok) return std::nullopt;
  return def;
}

GemeinsameFelder gemeinsameFelder(const TrackDef& def) {
  GemeinsameFelder f;
  // A gauge byte outside the table becomes kKeineSpur, so a rebuild fails in spurmass.
  f.Spur = def.Spur < kSpurCount ? def.Spur : kKeineSpur;
  f.BestNr = def.BestNr;
  f.Bemerkung = def.Bemerkung;
  return f;
}

// An index out of range yields a zero element, so FillUp on a short definition gives zeros instead
// of failing.
GleisBogen bogenVon(const TrackDef& def, int index) {
  return index >= 0 && index < int(def.Bogen.size()) ? def.Bogen[index] : GleisBogen{};
}

GleisLinie linieVon(const TrackDef& def, int index) {
  return index >= 0 && index < int(def.Linien.size()) ? def.Linien[index] : GleisLinie{};
}

// Zero passes here; each constructor tests zero itself where it matters.
bool gueltigerWert(const Feld& f) { return f.has_value() && std::isfinite(*f) && *f >= 0; }

}  // namespace konstruktion
