#pragma once
// The whole plan as one image, for the image export: the picture as the window has it, or the
// plan drawn afresh at a smaller scale when its full size would not fit in memory.

#include <QImage>
#include <QSize>
#include <QString>

#include "render/DisplaySettings.h"

struct Grundplatte;
class TrackStore;

// More pixels than this are not exported in one image (1,6 GB of pixels).
inline constexpr qint64 kLargestExportPixels = 400'000'000;

// The image of a plan of `planSize` plan units at `scale` pixels per plan unit.
QSize exportImageSize(QSize planSize, double scale);
bool exportFits(QSize planSize, double scale);
// The largest scale of two decimals at which the plan fits (at most 1).
double largestFittingScale(QSize planSize);

// The plan of `planSize` plan units drawn afresh at `scale` (0 < scale <= 1) with `display`.
QImage drawPlanImage(const TrackStore& tracks, const Grundplatte* baseboard, const DisplaySettings& display,
                     QSize planSize, double scale);

// What the export says when the plan is too large at `scale`.
QString exportTooLargeText(QSize planSize, double scale);
