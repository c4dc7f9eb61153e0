#pragma once
// The four drawing colours, indexed by a line's drawing class `Farbe`.

#include <array>

struct AppSettings;

// 0 rails (ColorLines), 1 end sleepers (ColorBorder), 2 sleepers (ColorSchwellen), 3 bed (ColorBett);
// colours as 0x00BBGGRR.
using ColorTable = std::array<long, 4>;

// Fills the table from the settings.
void ApplyColors(const AppSettings& settings, ColorTable& table);
