#pragma once
// The long and the short description texts of a track definition.

#include <QString>

#include "libraries/TrackDef.h"

// Long text: kind part, " Spur: " + gauge, " Bemerkung: " + remark (tool tips, properties).
QString GleisBeschreibung(const TrackDef& def);
// Short text without gauge and remark (track list, parts list).
QString GleisKurzname(const TrackDef& def);
