#pragma once
// Crossing (`frmKreuzung`, Typ 11): a main straight crossed at its middle by a second straight.

#include "creator/constructors/ConstructorBase.h"

struct KreuzungFelder {
  GemeinsameFelder gemeinsam;
  Feld Laenge;   // "Länge:" mm, the main straight
  Feld Laenge2;  // "Länge2:" mm, the crossing straight
  Feld Winkel;   // "Winkel:" °
  bool operator==(const KreuzungFelder&) const = default;
};

std::optional<TrackDef> baueKreuzung(const KreuzungFelder& f);
// The crossing straight's own length is not stored: "Länge2:" comes back equal to "Länge:".
KreuzungFelder fillUpKreuzung(const TrackDef& def);
