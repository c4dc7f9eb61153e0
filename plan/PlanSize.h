#pragma once
// How large a plan is. A new plan is 700 cm × 700 cm. A plan is as large as its tracks need:
// their box plus 50 cm, rounded up to whole metres, in each direction on its own, at most
// 100 m × 100 m (tracks lie within ±40 000 plan units, PlanBounds.h). A size chosen larger than
// the tracks need is kept with the plan in section 3 (plan size) of the plan file's extension
// container: width and height in plan units, two 32-bit little-endian integers.

#include <QByteArray>
#include <QSize>
#include <optional>
#include <vector>

struct PlanSection;

inline constexpr int kSmallestPlanSize = 2800;  // plan units: 700 cm
inline constexpr int kLargestPlanSize = 40000;  // 100 m
inline constexpr int kPlanSizeMargin = 200;     // 50 cm beyond the tracks
inline constexpr int kPlanSizeStep = 400;       // whole metres

// The size tracks reaching `right` and `bottom` (plan units) need, within the smallest and the
// largest plan (`Plan::sizeForTracks` measures a plan's tracks).
QSize planSizeForExtent(double right, double bottom);

// Section 3 for a plan of `size` whose tracks need `needed`: empty (no section) when the plan is
// no larger than that.
QByteArray planSizeSectionData(QSize size, QSize needed);
// The size a section holds, when it is whole and within the limits.
std::optional<QSize> readPlanSizeSection(const QByteArray& data);

// A plan's sections for saving: `sections` with section 3 written for a plan of `size` whose
// tracks need `needed`.
std::vector<PlanSection> sectionsWithPlanSize(QSize size, QSize needed, const std::vector<PlanSection>& sections);
// The size a loaded plan takes: what its tracks need (`needed`), or its section 3 when that is larger.
QSize loadedPlanSize(QSize needed, const std::vector<PlanSection>& sections);
