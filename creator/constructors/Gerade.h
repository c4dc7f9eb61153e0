#pragma once
// Straight and flexible track (`frmGerade`): one length field; both kinds share the geometry.

#include "creator/constructors/ConstructorBase.h"

struct GeradeFelder {
  GemeinsameFelder gemeinsam;
  bool flexibel = false;  // "Flexible konstruieren" stores Typ 2, "Gerade konstruieren" Typ 1
  Feld Laenge;            // "Länge:" mm
  bool operator==(const GeradeFelder&) const = default;
};

std::optional<TrackDef> baueGerade(const GeradeFelder& f);
GeradeFelder fillUpGerade(const TrackDef& def);
