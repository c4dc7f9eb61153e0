#pragma once
// Kestrin's own drawing of a definition in its previews (window and constructor dialogs): the
// preview control's centring and scroll bars, but no sleepers and everything in one dark colour,
// so the rails and ends of a track under construction stand out.

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QSize>
#include <functional>

#include "libraries/TrackDef.h"
#include "render/DisplaySettings.h"

// Draws a definition with its top-left corner at `origin` (pixels) onto a preview's picture.
using PreviewDrawer = std::function<void(const TrackDef& def, QPainter& painter, QPointF origin)>;

// The colour value Kestrin's previews draw in (red 4: practically black).
inline constexpr ColorRef kCreatorPreviewColor = 4;

// Angle 0, scale 1: lines from `Schwellenlinien` on (sleepers are left out), end sleepers 2 pixels
// wide and rails 1 (all lines 1 for the narrow gauges above position 15), arcs 1 pixel wide,
// counter-clockwise from `StartWinkel` to `EndWinkel`, negative angles taken plus 360.
void drawCreatorPreview(const TrackDef& def, QPainter& painter, QPointF origin);

// A preview control's picture of `size` without its scroll bars, as the control shows it with
// both bars at 0: white, the definition centred (from the 2/3-pixel margin where it is larger)
// and drawn by `draw`; with no drawable definition the text "Kein Gleis ausgewählt" centred.
QImage previewPicture(const TrackDef* def, QSize size, const PreviewDrawer& draw);
