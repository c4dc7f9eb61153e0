/*
 * Fills the properties dialog's fields for one placed track from the plan and the loaded
 * libraries, returning the default fields whenever a step cannot go on.
 */
#include "app/TrackPropertiesModel.h"

#include "app/FerolinProgram.h"
#include "base/UserDialogs.h"
#include "libraries/Descriptions.h"
#include "libraries/LibrarySet.h"
#include "plan/Plan.h"

TrackProperties trackPropertiesOf(const Plan& plan, const LibrarySet& libraries, int track, UserDialogs& dialogs) {
  TrackProperties p;
  // An index outside 0 to Trackanzahl() - 1 yields the defaults, with preview left at -1, so no
  // definition is shown.
  if (track < 0 || track >= plan.Trackanzahl()) return p;
  if (!libraries.BibliosPresent) {
    dialogs.showMessage(MessageIcon::Information, kProgramTitle,
                        QStringLiteral("Die Eigenschaften können nicht angezeigt werden, da keine Gleisbibliotheken "
                                       "geladen sind."));
    return p;
  }
  const Track& t = plan.Tracks[std::size_t(track)];
  const TrackDef* def = plan.definitionOf(t);
  // A track whose definition the plan cannot find also gets empty fields, and no message is shown.
  if (!def) return p;
  p.description = GleisBeschreibung(*def);
  p.library = libraries.Biblios[std::size_t(t.BiblioIndex)].BName.trimmed();
  // The ten characters as the library stores them, blanks included (as the parts list shows them).
  p.orderNumber = def->BestNr.trimmed().isEmpty() ? QStringLiteral("Unbekannt") : def->BestNr;
  p.preview = libraries.position(t.BiblioIndex, t.TrackBiblioIndex);
  return p;
}
