#include "editor/TrackList.h"

#include "editor/PlanEditor.h"
#include "libraries/Descriptions.h"
#include "base/ErrorSink.h"
#include "libraries/LibrarySet.h"
#include "libraries/Spuren.h"
#include "plan/Plan.h"

void TrackList::RefreshEntrys() {
  const LibrarySet& libs = editor_->plan().libraries();
  if (!libs.BibliosPresent || Wait) return;
  const QString shown = ChooserIndex >= 0 && ChooserIndex < Entrys.size() ? Entrys[ChooserIndex] : QString();
  Entrys = libs.chooserEntries(Wait);
  // The library shown stays chosen when it is still listed.
  ChooserIndex = shown.isEmpty() ? -1 : FindItem(shown);
  editor_->view().trackListChanged();
}

int TrackList::FindItem(const QString& Find) const { return int(Entrys.indexOf(Find)); }

void TrackList::chooseLibrary(int position) {
  if (position < 0 || position >= Entrys.size()) return;
  if (Entrys[position] == LibrarySet::kMoreLibrariesEntry) {
    editor_->view().showUnloadedLibraries();
    return;
  }
  ChooserIndex = position;
  showLibrary(Entrys[position]);
}

void TrackList::showLibrary(const QString& name) {
  const LibrarySet& libs = editor_->plan().libraries();
  const int index = libs.indexOfName(name);
  if (index < 0) {
    ReportError(QStringLiteral("Biblio_Change"), QStringLiteral("Bibliothek %1 nicht gefunden").arg(name));
    return;
  }
  const GleisBibliothek& b = libs.Biblios[size_t(index)];
  CurrentBiblio = b.BName.trimmed();
  if (FindItem(CurrentBiblio) >= 0) ChooserIndex = FindItem(CurrentBiblio);
  BiblioIndex = std::int16_t(index);
  BibliostartIndex = std::int16_t(b.StartIndex - 1);
  ListTrackAnzahl = b.AllTracks;
  Items.clear();
  const EditorSettings& s = editor_->settings();
  int widest = 0;
  for (int e = 0; e < b.AllTracks; ++e) {
    const TrackDef* def = libs.definition(index, e + 1);
    QString text;
    if (def) {
      if (s.ShowListe == 1)
        text = def->BestNr.trimmed();
      else
        text = s.ExtInfos ? GleisKurzname(*def) : TypName(def->Typ);
    }
    Items << text;
    if (s.ShowListe != 1 && measureText) widest = std::max(widest, measureText(text));
  }
  ListToolTip = CurrentBiblio + QStringLiteral(" Bibliothek ( ") + QString::number(b.AllTracks) + QStringLiteral(" Gleise )");
  PreviewTrack = -1;
  editor_->chooseTrack(0);
  editor_->setStatusText(kNoTrackChosen);
  editor_->SetMode(PlanEditor::kToolMode);
  ListIndex = -1;
  editor_->BauenVisibleFalse();
  HorizontalExtent = int(widest / 1.25);
  editor_->view().trackListChanged();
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
  ListIndex = position < ListTrackAnzahl ? position : -1;
  const LibrarySet& libs = editor_->plan().libraries();
  const TrackDef* def = position < ListTrackAnzahl ? libs.definition(BiblioIndex, position + 1) : nullptr;
  if (def && def->Gueltig) {
    editor_->chooseTrack(position + 1);
    PreviewTrack = libs.position(BiblioIndex, position + 1);
    editor_->setStatusText(chosenText(GleisBeschreibung(*def), def->BestNr));
  } else {
    editor_->chooseTrack(0);
    PreviewTrack = -1;
    editor_->SetMode(PlanEditor::kToolMode);
    editor_->setStatusText(kNoTrackChosen);
  }
  editor_->view().trackListChanged();
}

void TrackList::doubleClickEntry(int position) {
  chooseEntry(position);
  if (editor_->ChosenTrack == 0) return;
  const EditorSettings& s = editor_->settings();
  if (editor_->SelectTrack == PlanEditor::kNone && s.DoPositioning) {
    const Viewport v = editor_->view().viewport();
    editor_->PlaceTrack(float(v.hValue + v.visibleWidth / 2), float(v.vValue + v.visibleHeight / 2), 0);
  } else if (editor_->SelectTrack != PlanEditor::kNone && s.DoAdding) {
    // Without a free point nothing is appended (no unconnected track at the origin).
    const int point = editor_->lowestFreePoint(editor_->SelectTrack);
    if (point >= 0) editor_->bauen_MouseUp(point, kLeftButton, 0);
  }
}

QString TrackList::toolTipForRow(int row) const {
  if (row >= 0 && row < ListTrackAnzahl) {
    if (const TrackDef* def = editor_->plan().libraries().definition(BiblioIndex, row + 1))
      return chosenText(GleisBeschreibung(*def), def->BestNr);
  }
  return ListToolTip;
}
