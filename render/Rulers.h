#pragma once
// The two centimetre rulers beside the plan picture. Positions along a ruler are plan units
// (a tick every centimetre, a long tick and a label every 10 cm); across it, ruler pixels.

#include <QFont>
#include <QPainter>

inline constexpr int kRulerSize = 30;

// Arial 8.25 points.
QFont rulerFont();

// Paints the horizontal ruler for a picture whose scale width is `extent` plan units at `zoom`
// pixels per plan unit; `offset` pixels are scrolled out on the left.
void WriteSkalaH(QPainter& painter, double extent, double zoom, int offset);
// The vertical ruler likewise, `offset` pixels scrolled out at the top.
void WriteSkalaV(QPainter& painter, double extent, double zoom, int offset);
