#pragma once
// Y turnout (`frmYWeiche`, Typ 7): two branches bending to either side by half the typed angle.

#include "creator/constructors/ConstructorBase.h"

struct YWeicheFelder {
  GemeinsameFelder gemeinsam;
  Feld Radius;  // "Radius:" mm, both branches
  Feld Winkel;  // "Winkel:" °, the total angle between the branches
  bool operator==(const YWeicheFelder&) const = default;
};

std::optional<TrackDef> baueYWeiche(const YWeicheFelder& f);
YWeicheFelder fillUpYWeiche(const TrackDef& def);
