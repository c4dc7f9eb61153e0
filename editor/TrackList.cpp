/*
 * Keeps the track list window's state and reports choices to the editor through the
 * TrackListEditor interface. showLibrary is the central step: chooseLibrary and refill both go
 * through it, and it clears the chosen entry and the preview before telling the editor. Every
 * change that alters what the widget shows ends with trackListChanged on the editor's list view.
 * List positions are 0-based, while library definitions and the editor's chosen-track numbers are
 * 1-based, hence the +1 at each call into the library set.
 */
#include "editor/TrackList.h"

#include "editor/EditorSettings.h"
#include "editor/EditorView.h"
#include "libraries/Descriptions.h"
#include "base/ErrorSink.h"
#include "libraries/LibrarySet.h"
#include "libraries/Spuren.h"

// Does nothing while no libraries are present or while Wait is set; otherwise it keeps the name
// shown so that its index can be found again among the new entries.
void TrackList::RefreshEntrys() {
  const LibrarySet& libs = editor_->listLibraries();
  if (!libs.BibliosPresent || Wait) return;
  // The bounds check keeps an index left over from an older chooser list from reading outside
  // Entrys.
  const QString shown = ChooserIndex >= 0 && ChooserIndex < Entrys.size() ? Entrys[ChooserIndex] : QString();
  Entrys = libs.chooserEntries(Wait);
  // The library shown stays chosen when it is still listed.
  ChooserIndex = shown.isEmpty() ? -1 : FindItem(shown);
  editor_->listView().trackListChanged();
}

int TrackList::FindItem(const QString& Find) const { return int(Entrys.indexOf(Find)); }

void TrackList::chooseLibrary(int position) {
  if (position < 0 || position >= Entrys.size()) return;
  // The "more libraries" entry is not a library: ChooserIndex stays as it was, so the previous
  // library stays marked.
  if (Entrys[position] == LibrarySet::kMoreLibrariesEntry) {
    editor_->listView().showUnloadedLibraries();
    return;
  }
  ChooserIndex = position;
  showLibrary(Entrys[position]);
}

void TrackList::showLibrary(const QString& name) {
  const LibrarySet& libs = editor_->listLibraries();
  const int index = libs.indexOfName(name);
  // An unknown name is reported and the list keeps its old content.
  if (index < 0) {
    ReportError(QStringLiteral("Biblio_Change"), QStringLiteral("Bibliothek %1 nicht gefunden").arg(name));
    return;
  }
  const GleisBibliothek& b = libs.Biblios[size_t(index)];
  CurrentBiblio = b.BName.trimmed();
  // The chooser follows the library only when its trimmed name is one of the entries, so a refill
  // from elsewhere keeps them in step.
  if (FindItem(CurrentBiblio) >= 0) ChooserIndex = FindItem(CurrentBiblio);
  BiblioIndex = std::int16_t(index);
  // Stored one below the library's StartIndex, e.g. StartIndex 1 gives 0.
  BibliostartIndex = std::int16_t(b.StartIndex - 1);
  ListTrackAnzahl = b.AllTracks;
  Items.clear();
  const EditorSettings& s = editor_->listSettings();
  int widest = 0;
  // A missing definition still adds an empty row, so row numbers keep matching list positions.
  for (int e = 0; e < b.AllTracks; ++e) {
    const TrackDef* def = libs.definition(index, e + 1);
    QString text;
    if (def) {
      // Widths are measured only for names, not for order numbers; with no measureText the extent
      // stays 0.
      if (s.ShowListe == 1)
        text = def->BestNr.trimmed();
      else
        text = s.ExtInfos ? GleisKurzname(*def) : TypName(def->Typ);
    }
    Items << text;
    if (s.ShowListe != 1 && measureText) widest = std::max(widest, measureText(text));
  }
  ListToolTip = CurrentBiblio + QStringLiteral(" Bibliothek ( ") + QString::number(b.AllTracks) + QStringLiteral(" Gleise )");
  // Old positions refer to the previous library, so the preview and the selection are cleared.
  PreviewTrack = -1;
  ListIndex = -1;
  editor_->listLibraryShown();
  // Integer truncation: a widest text of 250 pixels gives an extent of 200.
  HorizontalExtent = int(widest / 1.25);
  editor_->listView().trackListChanged();
}

void TrackList::refill() {
  if (!CurrentBiblio.isEmpty()) showLibrary(CurrentBiblio);
}

QString TrackList::chosenText(const QString& description, const QString& bestNr) {
  return description + QStringLiteral("  Best.Nr.: ") + (bestNr.trimmed().isEmpty() ? QStringLiteral("Unbekannt") : bestNr);
}

void TrackList::chooseEntry(int position) {
  // Positions past the list are passed over; the one just past the end reads as invalid.
  if (position < 0 || position > ListTrackAnzahl) return;
  // For a list of 5 entries, position 5 gives ListIndex -1 and no definition, so the editor is
  // told 0 with kNoTrackChosen.
  ListIndex = position < ListTrackAnzahl ? position : -1;
  const LibrarySet& libs = editor_->listLibraries();
  const TrackDef* def = position < ListTrackAnzahl ? libs.definition(BiblioIndex, position + 1) : nullptr;
  // A definition that is present but not marked Gueltig also counts as nothing chosen.
  if (def && def->Gueltig) {
    PreviewTrack = libs.position(BiblioIndex, position + 1);
    editor_->listTrackChosen(position + 1, chosenText(GleisBeschreibung(*def), def->BestNr));
  } else {
    PreviewTrack = -1;
    editor_->listTrackChosen(0, kNoTrackChosen);
  }
  editor_->listView().trackListChanged();
}

void TrackList::clickEntry(int position) {
  // Placing ends only if the editor still places this entry: position 2 with ListIndex 2 ends it
  // only while listChosenTrack is 3.
  if (position >= 0 && position == ListIndex && editor_->listChosenTrack() == position + 1) {
    endChoice();
    return;
  }
  chooseEntry(position);
}

void TrackList::endChoice() {
  ListIndex = -1;
  PreviewTrack = -1;
  editor_->listChoiceEnded();
  editor_->listView().trackListChanged();
}

void TrackList::doubleClickEntry(int position) {
  // Choosing comes first so that placeListTrack acts on the entry that was double-clicked.
  chooseEntry(position);
  editor_->placeListTrack();
}

QString TrackList::toolTipForRow(int row) const {
  // A row without a definition falls back to the library tool tip.
  if (row >= 0 && row < ListTrackAnzahl) {
    if (const TrackDef* def = editor_->listLibraries().definition(BiblioIndex, row + 1))
      return chosenText(GleisBeschreibung(*def), def->BestNr);
  }
  return ListToolTip;
}
