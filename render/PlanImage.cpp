/*
 * Sizes, fit checks and drawing for exporting the whole plan as one image. The image is the plan's
 * size times the scale, rounded up, and at most kLargestExportPixels pixels; largestFittingScale
 * finds the scale that keeps within that. drawPlanImage builds a separate PlanPicture with dialogs
 * that stay silent, gives it the tracks, baseboard and settings, and copies the exported part of
 * its picture.
 */
#include "render/PlanImage.h"

#include <algorithm>
#include <cmath>

#include "base/UserDialogs.h"
#include "render/PlanPicture.h"

QSize exportImageSize(QSize planSize, double scale) {
  // Rounding up keeps fractional edge pixels, and the floor of 1 means a zero-sized plan still
  // gives a 1 × 1 image.
  return {std::max(1, int(std::ceil(planSize.width() * scale))), std::max(1, int(std::ceil(planSize.height() * scale)))};
}

bool exportFits(QSize planSize, double scale) {
  const QSize s = exportImageSize(planSize, scale);
  return qint64(s.width()) * s.height() <= kLargestExportPixels;
}

double largestFittingScale(QSize planSize) {
  // Start from the square root of the pixel ratio, cut down to two decimals: 40000 × 20000 units
  // gives sqrt(0.5) = 0.707, so 0.70 and 28000 × 14000 = 392 megapixels. Rounding up in
  // exportImageSize can still overflow, so the loop steps down by 0.01.
  double scale = std::floor(std::sqrt(double(kLargestExportPixels) / (double(planSize.width()) * planSize.height())) * 100) / 100;
  scale = std::clamp(scale, 0.01, 1.0);
  while (scale > 0.01 && !exportFits(planSize, scale)) scale -= 0.01;
  return scale;
}

QImage drawPlanImage(const TrackStore& tracks, const Grundplatte* baseboard, const DisplaySettings& display,
                     QSize planSize, double scale) {
  SilentDialogs quiet;
  PlanPicture picture(quiet);
  picture.setSettings(display);
  // The picture only reads the tracks.
  picture.setTracks(const_cast<TrackStore*>(&tracks));
  picture.setBaseboard(baseboard);
  picture.createPlan(planSize.width(), planSize.height());
  if (scale != 1.0) picture.drawAtFactor(scale);
  // Only the top-left part of exportImageSize is kept, the region the scaled drawing fills.
  return picture.Gleisplan.copy(QRect(QPoint(0, 0), exportImageSize(planSize, scale)));
}

QString exportTooLargeText(QSize planSize, double scale) {
  const QSize s = exportImageSize(planSize, scale);
  return QStringLiteral("Das Bild wäre %1 × %2 Pixel groß, mehr als 400 Megapixel.").arg(s.width()).arg(s.height());
}
