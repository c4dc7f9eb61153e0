/*
 * Builds the German long and short description texts of a track definition. Both texts first
 * derive the same display measures (Symbols) from the raw fields, taking half the gauge off the
 * radii and scaling widths and line ends by a quarter. Each text then chooses its wording by track
 * kind. The long text adds the gauge name and the remark after the kind part. The short text
 * prints lengths in the rounded one-decimal form.
 */
#include "libraries/Descriptions.h"

#include <optional>

#include "base/NumberFormat.h"
#include "libraries/Spuren.h"

namespace {
QString num(float v) { return formatGeneral(v); }
// Only the short text uses this rounded form; the long text prints the full value.
QString num1d(float v) { return formatGeneral(float(roundOneDecimalHalfEven(double(v)))); }

struct Symbols {
  float R, W, L, B, R0;
  std::optional<float> X;  // three-way turnout: the bed line's end; missing when BettStart names no line
};

Symbols symbolsOf(const TrackDef& d) {
  // Radii are reduced by h, the value halbeSpurweiteCm gives for the record's gauge: Radius 60
  // with h 0.8 gives R 59.2.
  const float h = halbeSpurweiteCm(d.Spur);
  Symbols s{};
  s.R = d.Radius - h;
  s.W = d.Winkel;
  s.L = d.Laenge;
  // Breite is stored at four times the displayed size, so Breite 100 shows as B 25.
  s.B = d.Breite / 4.0f;
  // The first arc's radius is quartered before h is taken off: 240 with h 0.8 gives 59.2. Without
  // arcs R0 becomes -h.
  s.R0 = (d.Bogen.empty() ? 0.0f : d.Bogen[0].Radius) / 4.0f - h;
  // X is set only when BettStart indexes an existing line, so the three-way turnout texts can tell
  // a missing line from a zero end.
  if (d.BettStart < d.Linien.size()) s.X = d.Linien[d.BettStart].X2 / 4.0f;
  return s;
}

const QString kDeg = QStringLiteral("°");

// Kind part of the long text; nullopt where it cannot be built.
std::optional<QString> longKindPart(const TrackDef& d) {
  const Symbols s = symbolsOf(d);
  // Shared ending of the curve-like kinds: " cm Winkel: ", the angle, the degree sign and " )".
  const QString curveTail = QStringLiteral(" cm Winkel: ") + num(s.W) + kDeg + QStringLiteral(" )");
  switch (d.Typ) {
    case TypKurve: return "Kurve (Radius: " + num(s.R) + curveTail;
    case TypGerade: return "Gerade (Länge: " + num(s.L) + " cm )";
    case TypFlexible: return "Flexible (Länge: " + num(s.L) + " cm )";
    case TypWeicheL: return "Weiche Links (Länge: " + num(s.B) + " cm Radius:  " + num(s.R0) + curveTail;
    case TypWeicheR: return "Weiche Rechts (Länge: " + num(s.B) + " cm Radius:  " + num(s.R0) + curveTail;
    case TypBogenweicheL: return "Bogenweiche Links (Radius: " + num(s.R) + curveTail;
    case TypBogenweicheR: return "Bogenweiche Rechts (Radius: " + num(s.R) + curveTail;
    // The Y turnout prints twice the stored angle, so Winkel 15 shows as 30°.
    case TypWeicheY: return "Y-Weiche (Radius: " + num(s.R) + " cm Winkel: " + num(2 * s.W) + kDeg + " )";
    case TypDreiwegweiche:
      if (!s.X) return std::nullopt;
      return "Dreiwegweiche (Länge: " + num(*s.X) + " cm Radius: " + num(s.R0) + curveTail;
    case TypKreuzungsweiche: return "Kreuzungsweiche (Länge: " + num(s.L) + curveTail;
    case TypDoppelkreuzungsweiche: return "Doppelkreuzungsweiche (Länge: " + num(s.L) + curveTail;
    case TypKreuzung: return "Kreuzung (Länge: " + num(s.L) + curveTail;
    case TypSpezial:
    case TypSpezialBitmap: return QStringLiteral("Spezial");
    case TypPrellbock: return QStringLiteral("Prellbock");
    case TypBaum: return QStringLiteral("Baum");
    case TypGebaeude: return QStringLiteral("Gebäude");
    // Unknown kinds give an empty kind part, while a three-way turnout without its line gives
    // nullopt. GleisBeschreibung treats both as empty.
    default: return QString();
  }
}
}  // namespace

QString GleisBeschreibung(const TrackDef& d) {
  QString text = longKindPart(d).value_or(QString());
  // The gauge name is looked up only for indexes below kSpurCount, so an out-of-range Spur drops
  // the gauge part. The remark part is always appended.
  if (d.Spur < kSpurCount) text += " Spur: " + Spuren()[d.Spur].Name.trimmed();
  text += " Bemerkung: " + d.Bemerkung.trimmed();
  return text;
}

QString GleisKurzname(const TrackDef& d) {
  const Symbols s = symbolsOf(d);
  const QString angle = num(s.W) + kDeg;
  switch (d.Typ) {
    case TypKurve: return "Kurve " + num1d(s.R) + "cm " + angle;
    case TypGerade: return "Gerade " + num1d(s.L) + "cm";
    case TypFlexible: return "Flexible " + num1d(s.L) + "cm";
    case TypWeicheL: return "Weiche L " + num1d(s.B) + "cm " + angle;
    case TypWeicheR: return "Weiche R " + num1d(s.B) + "cm " + angle;
    case TypBogenweicheL: return "Bogenweiche L " + num1d(s.R) + "cm " + angle;
    case TypBogenweicheR: return "Bogenweiche R " + num1d(s.R) + "cm " + angle;
    case TypWeicheY: return "Weiche Y " + num1d(s.R) + "cm " + num(2 * s.W) + kDeg;
    case TypDreiwegweiche:
      // Without the bed line the short text is empty, whereas the long text still carries the
      // gauge and the remark.
      if (!s.X) return {};
      return "Dreiwegweiche " + num1d(*s.X) + "cm " + num1d(s.R0) + "cm " + angle;
    case TypKreuzungsweiche: return "Kreuzungsweiche " + num1d(s.L) + "cm " + angle;
    case TypDoppelkreuzungsweiche: return "Doppelkreuzungsweiche " + num1d(s.L) + "cm " + angle;
    case TypKreuzung: return "Kreuzung " + num1d(s.L) + "cm " + angle;
    case TypSpezial:
    case TypSpezialBitmap: return QStringLiteral("Spezial");
    case TypPrellbock: return QStringLiteral("Prellbock");
    case TypBaum: return QStringLiteral("Baum");
    case TypGebaeude: return QStringLiteral("Gebäude");
    default: return {};
  }
}
