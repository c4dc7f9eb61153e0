#pragma once
// Curve (`frmKurve`): centre-line radius and angle; bends towards +y.

#include "creator/constructors/ConstructorBase.h"

struct KurveFelder {
  GemeinsameFelder gemeinsam;
  Feld Radius;  // "Radius:" mm, centre line
  Feld Winkel;  // "Winkel:" °
  bool operator==(const KurveFelder&) const = default;
};

std::optional<TrackDef> baueKurve(const KurveFelder& f);
KurveFelder fillUpKurve(const TrackDef& def);
