/*
 * Builds the gauge table once from a constant row list and answers lookups on it: a gauge's index
 * by name, half its gauge in centimetres, and the name of a kind code. The table is a
 * function-local static, so every caller shares one copy, filled on the first call of Spuren();
 * InitSpuren only makes that first call.
 */
#include "libraries/Spuren.h"

namespace {
SpurTable buildTable() {
  struct Row {
    const char* name;
    float scale;
    std::int16_t width;
  };
  // A row's position is its gauge index as stored in a definition's Spur, so reordering rows
  // changes the meaning of every stored gauge; counting from 0, index 16 (kFirstThinSpur) is
  // "TTm". Widths are in tenths of a millimetre.
  static constexpr Row rows[kSpurCount] = {
      {"II", 22.5f, 640}, {"IIm", 22.5f, 450}, {"IIe", 22.5f, 320}, {"IIf", 22.5f, 225},
      {"I", 32, 450},     {"Im", 32, 320},     {"Ie", 32, 220},     {"0", 45, 320},
      {"0m", 45, 220},    {"0e", 45, 165},     {"0f", 45, 120},     {"H0", 87, 165},
      {"H0m", 87, 120},   {"H0e", 87, 90},     {"H0f", 87, 65},     {"TT", 120, 120},
      {"TTm", 120, 90},   {"TTe", 120, 65},    {"TTf", 120, 55},    {"N", 160, 90},
      {"Nm", 160, 65},    {"Z", 220, 65},      {"Zm", 220, 45},     {"Zf", 220, 28}};
  SpurTable table;
  for (int i = 0; i < kSpurCount; ++i)
    table[i] = SpurInfo{QString::fromLatin1(rows[i].name), rows[i].scale, rows[i].width};
  return table;
}
}  // namespace

const SpurTable& Spuren() {
  static const SpurTable table = buildTable();
  return table;
}

void InitSpuren() { (void)Spuren(); }

// Exact, case-sensitive comparison; the first matching row wins.
int spurIndexByName(const QString& name) {
  for (int i = 0; i < kSpurCount; ++i)
    if (Spuren()[i].Name == name) return i;
  return -1;
}

float halbeSpurweiteCm(int spur) {
  if (spur < 0 || spur >= kSpurCount) return 0;
  // From tenths of a millimetre to half the gauge in cm: H0's 165 / 200 = 0.825 cm, which is half
  // of 1.65 cm.
  return float(Spuren()[spur].Spurweite) / 200.0f;
}

QString TypName(int typ) {
  switch (typ) {
    case TypKurve: return QStringLiteral("Kurve");
    case TypGerade: return QStringLiteral("Gerade");
    case TypFlexible: return QStringLiteral("Flexible");
    case TypWeicheL: return QStringLiteral("Weiche L");
    case TypWeicheR: return QStringLiteral("Weiche R");
    case TypBogenweicheL: return QStringLiteral("Bogenweiche L");
    case TypBogenweicheR: return QStringLiteral("Bogenweiche R");
    case TypWeicheY: return QStringLiteral("Weiche Y");
    case TypDreiwegweiche: return QStringLiteral("Dreiwegweiche");
    case TypKreuzungsweiche: return QStringLiteral("Kreuzungsweiche");
    case TypDoppelkreuzungsweiche: return QStringLiteral("Doppelkreuzungsweiche");
    case TypKreuzung: return QStringLiteral("Kreuzung");
    case TypSpezial: return QStringLiteral("Spezial");
    case TypPrellbock: return QStringLiteral("Prellbock");
    case TypBaum: return QStringLiteral("Baum");
    case TypGebaeude: return QStringLiteral("Gebäude");
    // Codes 16 and 22 both give "Spezial"; codes 12 to 15, 18, 19 and anything above 22 fall
    // through to the empty default.
    case TypSpezialBitmap: return QStringLiteral("Spezial");
    default: return {};
  }
}
