/*
 * Gives a plan its size from its tracks' far edges, in whole metres within fixed limits. A larger
 * size that the user chose is kept in the PlanSize section of the extension container. On saving,
 * the section data is left empty unless the size is larger than the tracks need. On loading, a
 * valid stored size widens the size the tracks need.
 */
#include "plan/PlanSize.h"

#include <algorithm>
#include <cmath>

#include "libraries/ByteIO.h"
#include "plan/PlanExtensions.h"

namespace {
int sizeFor(double farEdge) {
  // A far edge that is not finite, such as when nothing was measured, gives the smallest plan.
  if (!std::isfinite(farEdge)) return kSmallestPlanSize;
  // A far edge at 3000 units gives ceil(3200 / 400) * 400 = 3200 units, which is 8 m.
  const double wanted = std::ceil((farEdge + kPlanSizeMargin) / kPlanSizeStep) * kPlanSizeStep;
  return int(std::clamp(wanted, double(kSmallestPlanSize), double(kLargestPlanSize)));
}

int withinLimits(int v) { return std::clamp(v, kSmallestPlanSize, kLargestPlanSize); }
}  // namespace

QSize planSizeForExtent(double right, double bottom) { return {sizeFor(right), sizeFor(bottom)}; }

QByteArray planSizeSectionData(QSize size, QSize needed) {
  // Data is written only when the size is larger than needed in at least one direction.
  if (size.width() <= needed.width() && size.height() <= needed.height()) return {};
  ByteWriter out;
  out.i32(size.width());
  out.i32(size.height());
  return out.bytes();
}

std::optional<QSize> readPlanSizeSection(const QByteArray& data) {
  // Anything but exactly two 32-bit values is rejected.
  if (data.size() != 8) return std::nullopt;
  ByteReader in(data);
  const int w = in.i32();
  const int h = in.i32();
  // A value outside the limits rejects the whole section, not just that value.
  if (w < kSmallestPlanSize || w > kLargestPlanSize || h < kSmallestPlanSize || h > kLargestPlanSize) return std::nullopt;
  return QSize(w, h);
}

std::vector<PlanSection> sectionsWithPlanSize(QSize size, QSize needed, const std::vector<PlanSection>& sections) {
  std::vector<PlanSection> out = sections;
  setPlanSection(out, PlanSectionType::PlanSize, planSizeSectionData(size, needed));
  return out;
}

QSize loadedPlanSize(QSize needed, const std::vector<PlanSection>& sections) {
  QSize size = needed;
  if (const PlanSection* s = findPlanSection(sections, PlanSectionType::PlanSize))
    if (const std::optional<QSize> kept = readPlanSizeSection(s->data)) size = size.expandedTo(*kept);
  // Clamped again because `needed` is not checked against the limits.
  return {withinLimits(size.width()), withinLimits(size.height())};
}
