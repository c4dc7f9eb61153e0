#pragma once
// "Plan &prüfen" without a window: what a plan would get wrong when built.
//   steigung      a track steeper than "Maximale Steigung" (per route; the steepest counts)
//   radius        a curve, or a turnout's curved route, below "Minimaler Radius" on its centre line
//   lichte-hoehe  two tracks crossing in plan view (or whose beds overlap) with rail heights less
//                 than "Lichte Höhe" apart, but not at one height
//   kollision     two tracks crossing at one height (a crossing piece crosses itself, not others)
//   ueberlappung  two tracks at one height whose beds overlap by more than 2 mm
//   offenes-ende  a free connection point
//   luecke        two free points of different tracks within 5 mm, or a joint whose points lie more
//                 than 0,5 mm apart or more than 0,5° off
// Radius and clearance are set for H0; other gauges scale them by 87 / their scale, rounded down
// to whole centimetres and millimetres (N: 19 cm, 35 mm). Tracks next to each other along joints
// (joined, or both joined to one track) are not compared for overlapping beds: they meet there.
//
// The findings come sorted by kind in the order above, then by their tracks, then by place. The
// window lists them; scripts and `ferolin --check` print checkLine().

#include <QPointF>
#include <QString>
#include <vector>

class Plan;
struct PlanSettings;

enum class CheckKind { Steigung, Radius, LichteHoehe, Kollision, Ueberlappung, OffenesEnde, Luecke };
enum class CheckUnit { None, Percent, Centimetre, Millimetre, Degree };

struct CheckFinding {
  CheckKind kind = CheckKind::OffenesEnde;
  std::vector<int> tracks;  // indices, ascending
  QPointF place;            // plan units
  double value = 0;         // measured, in `unit`
  double limit = 0;
  CheckUnit unit = CheckUnit::None;
};

// The limits for a gauge (index into the gauge table): radius in cm, clearance in mm. The H0
// values stand for every gauge of scale 87; a gauge beyond the table takes them too.
double minimumRadiusCm(const PlanSettings& settings, int spur);
double clearanceMm(const PlanSettings& settings, int spur);

std::vector<CheckFinding> checkPlan(const Plan& plan);

// The kind's word in the printed lines ("steigung", ...).
QString checkKindWord(CheckKind kind);
// `CHECK <kind>⇥<tracks>⇥<x cm>⇥<y cm>⇥<value>⇥<limit>`: indices joined by ",", numbers with one
// decimal and a decimal point, value and limit with their unit (%, cm, mm, °; both empty for an
// open end).
QString checkLine(const CheckFinding& finding);
// The finding as the window shows and copies it, in German: what, where in cm, the tracks by
// number, order number and description, and the value against the limit.
QString findingText(const CheckFinding& finding, const Plan& plan);
