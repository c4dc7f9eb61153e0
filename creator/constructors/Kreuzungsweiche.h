#pragma once
// Single slip (`frmKreuzungsweiche`, Typ 9) and double slip (`frmDoppelkreuzungsweiche`, Typ 10):
// a crossing of two equally long straights with one or two connecting curves.

#include "creator/constructors/ConstructorBase.h"

struct KreuzungsweicheFelder {
  GemeinsameFelder gemeinsam;
  bool doppel = false;  // double slip
  Feld Laenge;          // "Länge:" mm, both straights
  Feld Radius;          // "Radius:" mm, the connecting curve(s)
  Feld Winkel;          // "Winkel:" °
  bool operator==(const KreuzungsweicheFelder&) const = default;
};

std::optional<TrackDef> baueKreuzungsweiche(const KreuzungsweicheFelder& f);

// "Radius berechnen": Länge·cos w / sin w as the field shows it; nothing changes when length or
// angle is empty or 0.
void radiusBerechnen(KreuzungsweicheFelder& f);

// Fills the fields and then computes the radius, so a radius typed before never survives an edit.
KreuzungsweicheFelder fillUpKreuzungsweiche(const TrackDef& def);
