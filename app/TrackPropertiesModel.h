#pragma once
// "Eigenschaften" of one placed track: its library, description, order number and the
// definition the preview shows.

#include <QString>

class LibrarySet;
class Plan;
class UserDialogs;

struct TrackProperties {
  QString library;      // "Gleisbibliothek:"
  QString description;  // "Beschreibung:"
  QString orderNumber;  // "Bestellnr:", the stored 10 characters; "Unbekannt" when all blank
  int preview = -1;     // position of the definition in the table; -1 shows none
};

// The fields for track `track` of `plan`: empty for no track (30000 or beyond the plan); with no
// library loaded the user is told so through `dialogs` and the fields stay empty.
TrackProperties trackPropertiesOf(const Plan& plan, const LibrarySet& libraries, int track, UserDialogs& dialogs);
