#pragma once
// Gauges and kind codes.

#include <QString>
#include <array>
#include <cstdint>

struct SpurInfo {
  QString Name;           // up to 50 characters
  float Massstab = 0;     // scale denominator
  std::int16_t Spurweite = 0;  // distance between the rails, tenths of a millimetre
};

inline constexpr int kSpurCount = 24;
// Gauges from this index on are drawn with one-pixel lines.
inline constexpr int kFirstThinSpur = 16;

using SpurTable = std::array<SpurInfo, kSpurCount>;

// The gauge table; filled on first use (InitSpuren only makes that explicit at start-up).
const SpurTable& Spuren();
void InitSpuren();

// Index of the gauge with this exact name, or -1.
int spurIndexByName(const QString& name);

// Half the gauge in cm for a definition's Spur; 0 beyond the table.
float halbeSpurweiteCm(int spur);

// The kind name of a code; empty for codes without a name.
QString TypName(int typ);

// Kind codes.
enum TrackTyp : std::uint8_t {
  TypKurve = 0, TypGerade = 1, TypFlexible = 2, TypWeicheL = 3, TypWeicheR = 4,
  TypBogenweicheL = 5, TypBogenweicheR = 6, TypWeicheY = 7, TypDreiwegweiche = 8,
  TypKreuzungsweiche = 9, TypDoppelkreuzungsweiche = 10, TypKreuzung = 11,
  TypSpezial = 16, TypPrellbock = 17, TypBaum = 20, TypGebaeude = 21, TypSpezialBitmap = 22
};
