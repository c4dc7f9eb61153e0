#pragma once
// The settings that drawing reads. The application maps its settings record onto this value;
// nothing in this room reads the settings store itself.

#include <QColor>
#include <array>
#include <cstdint>

// Colours are 0x00BBGGRR (red in the lowest byte), as the settings store keeps them.
using ColorRef = std::int32_t;

constexpr ColorRef rgbRef(int r, int g, int b) { return ColorRef(r | (g << 8) | (b << 16)); }
inline QColor toQColor(ColorRef c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

inline constexpr ColorRef kNoOverrideColor = -1;
inline constexpr ColorRef kWhite = rgbRef(255, 255, 255);
inline constexpr ColorRef kLabelColor = rgbRef(64, 200, 64);
inline constexpr ColorRef kRasterColor = rgbRef(216, 216, 216);

struct DisplaySettings {
  ColorRef ColorLines = rgbRef(0, 0, 0);          // rails
  ColorRef ColorBorder = rgbRef(0, 128, 0);       // end sleepers
  ColorRef ColorSchwellen = rgbRef(128, 64, 0);   // sleepers
  ColorRef ColorBett = rgbRef(190, 190, 190);     // bed
  ColorRef ColorSelect = rgbRef(255, 0, 0);
  ColorRef ColHighlight = rgbRef(150, 170, 240);
  ColorRef BackColor = rgbRef(255, 255, 255);
  bool Raster = true;
  int RasterAbstand = 200;  // plan units
  bool DrawText = false;
  std::uint8_t GraphicDetails = 1;  // 0 rails and end sleepers, 1 with sleepers, 2 with bed
  std::uint8_t Mark = 0;            // selection display: 0 frame, 1 colour, 2 frame and colour
  bool Lineale = true;
  std::uint8_t JPEGQuality = 90;
  ColorRef ColorSteil = rgbRef(255, 128, 0);  // tracks steeper than the plan's maximum grade
  bool ShowHeights = false;  // "Höhen anzeigen": steep tracks in ColorSteil

  // Colour per drawing class `Farbe` (0 rails, 1 end sleepers, 2 sleepers, 3 bed).
  std::array<ColorRef, 4> ColorTable() const { return {ColorLines, ColorBorder, ColorSchwellen, ColorBett}; }
};
