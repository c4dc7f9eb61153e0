#pragma once
// The baseboard dialog's preview: a schematic sketch of the chosen shape (not to scale) with the
// letters of its lengths beside the edges they stand for.

class QPainter;

// Clears a preview of width x height pixels and draws the sketch of shape list entry `entry`
// ("keine", "Viereck", "Kreis", "L-Form", "U-Form").
void drawBaseboardSketch(QPainter& painter, int entry, int width, int height);
