/*
 * Copies the four line colours from the settings into the drawing table.
 */
#include "app/ColorTable.h"

#include "app/AppSettings.h"

void ApplyColors(const AppSettings& settings, ColorTable& table) {
  table = {settings.ColorLines, settings.ColorBorder, settings.ColorSchwellen, settings.ColorBett};
}
