#pragma once
// The track list window's logic (`frmWleiste`): the library chooser, the list of the library's
// tracks, choosing and double-clicking entries, the tool tips. The widget only shows this state
// and forwards clicks.

#include <QString>
#include <QStringList>
#include <cstdint>

class EditorView;
class LibrarySet;
struct EditorSettings;

// What choosing in the list does to the editor. The editor implements it; the list knows no
// more of the editor than this.
class TrackListEditor {
 public:
  virtual const LibrarySet& listLibraries() const = 0;
  virtual const EditorSettings& listSettings() const = 0;
  virtual EditorView& listView() const = 0;
  // Definition `number` of the library shown was chosen, 0 for none: the editor's chosen track,
  // its mode and the status text.
  virtual void listTrackChosen(int number, const QString& statusText) = 0;
  // Another library is shown: nothing is chosen, the append arrows go.
  virtual void listLibraryShown() = 0;
  // A double-click places the chosen track: in the middle of the view, or at the selection.
  virtual void placeListTrack() = 0;
  // The definition the editor places (1-based position in the list shown), 0 for none.
  virtual int listChosenTrack() const = 0;
  // Nothing is chosen any more: placing ends, the append arrows go, clicks select again.
  virtual void listChoiceEnded() = 0;

 protected:
  ~TrackListEditor() = default;
};

class TrackList {
 public:
  static inline const QString kNoTrackChosen =
      QStringLiteral("Sie können Gleise einer Bibliothek wählen und platzieren. Es ist kein Gleis gewählt.");
  static inline const QString kChooserToolTip = QStringLiteral("Alle geladenden Gleisbibliotheken");
  static inline const QString kPreviewToolTip = QStringLiteral("Vorschau des ausgewählten Gleises");
  // Beside the status text while a track is chosen: how placing ends.
  static inline const QString kLeavePlacing =
      QStringLiteral("Esc oder ein Klick auf das gewählte Gleis beendet das Verlegen.");

  explicit TrackList(TrackListEditor& editor) : editor_(&editor) {}

  // Library chooser entries (`Biblio`) and the one shown.
  QStringList Entrys;
  int ChooserIndex = -1;
  // The list `trks`.
  QStringList Items;
  int ListIndex = -1;           // selected entry, -1 for none
  QString ListToolTip;          // name + " Bibliothek ( n Gleise )"
  int HorizontalExtent = 0;     // scrolling extent of the list in pixels
  int PreviewTrack = -1;        // definition position the preview shows, -1 for none
  QString CurrentBiblio;        // trimmed name of the library shown
  std::int16_t BiblioIndex = -1;
  std::int16_t BibliostartIndex = 0;
  std::int16_t ListTrackAnzahl = 0;
  bool Wait = false;            // while set the chooser is not refilled

  // Refills the chooser from the library set.
  void RefreshEntrys();
  // Position of the chooser entry equal to `Find`, -1 if none.
  int FindItem(const QString& Find) const;
  // The chooser shows entry `position` (a click or change); "..." opens the not-loaded dialog.
  void chooseLibrary(int position);
  // Fills the list for the library named `name` (what showing a library does).
  void showLibrary(const QString& name);
  // Rebuilds the list of the library shown, as after the customisation dialog.
  void refill();
  // Chooses list entry `position` (0-based), as a click on an entry not chosen does.
  void chooseEntry(int position);
  // A click on list entry `position`: the chosen entry again ends placing, any other is chosen.
  void clickEntry(int position);
  // Nothing chosen (a click on the chosen entry, Escape): no entry marked, no preview, and the
  // editor stops placing.
  void endChoice();
  // A double-click on list entry `position`.
  void doubleClickEntry(int position);
  // Tool tip of list row `row` (0-based; rows below the last entry give the library tool tip).
  QString toolTipForRow(int row) const;
  // Status text for a chosen definition: description + "  Best.Nr.: " + order number.
  static QString chosenText(const QString& description, const QString& bestNr);

  // Measures the width of an entry text in pixels; the widget sets it (headless: none).
  int (*measureText)(const QString&) = nullptr;

 private:
  TrackListEditor* editor_;
};
