#pragma once
// The plan: its placed tracks in placing order, the joints between them, the baseboard, and the
// plan-level operations new, load, save and repair. A track's position in `Tracks` is its Index
// and the number other tracks refer to it by.

#include <QByteArray>
#include <QRectF>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "plan/ExtensionArrows.h"
#include "plan/FlexLibrary.h"
#include "plan/Grundplatte.h"
#include "plan/PlanExtensions.h"
#include "plan/PlanFile.h"
#include "plan/PlanHooks.h"
#include "plan/PlanSettings.h"
#include "plan/Track.h"

class LibrarySet;
class UserDialogs;
enum class MessageIcon;
struct TrackDef;

class Plan {
 public:
  // A plan file counts tracks and connection points in 16 bits, and 30000 means no track.
  static constexpr int kMaxTracks = 29999;
  static constexpr int kMaxConnectionPoints = 32767;
  static inline const QString kFullMessage = QStringLiteral("Der Gleisplan kann keine weiteren Gleise aufnehmen.");
  static constexpr int kDefaultSize = 2800;  // 700 cm in plan units

  Plan(LibrarySet& libraries, UserDialogs& dialogs, PlanSettings settings = {}, PlanHooks* hooks = nullptr);

  std::vector<Track> Tracks;
  bool ChangeSinceLastSave = false;
  bool SavePath = false;    // the plan has a file name
  QString SavingPath;       // that file name
  QString Autor;
  Grundplatte Platte;       // the baseboard
  // Sections of the plan file's extension container that the plan carries on to its next save
  // (PlanExtensions.h); what the model keeps itself is written from the model when saving.
  std::vector<PlanSection> extensionSections;
  int ScaleWidth = kDefaultSize;   // plan size in plan units (PlanSize.h)
  int ScaleHeight = kDefaultSize;
  bool ConnectTracks = false;      // the connect tool is active
  int AnzMpoints = 0;              // highest point index of the track whose arrows are shown
  ExtensionArrows Arrows{};        // the eight append arrows

  int Trackanzahl() const { return int(Tracks.size()); }
  // Highest index of Tracks, -1 without tracks.
  std::int16_t CountTracks() const { return std::int16_t(int(Tracks.size()) - 1); }
  // Whether point `point` of `track`, when joined, is joined to an existing point of another
  // place that is joined back to it. Every joint of a plan keeps this; a free point holds it too.
  bool jointPointsBack(int track, int point) const;

  const PlanSettings& settings() const { return settings_; }
  void setSettings(const PlanSettings& s) { settings_ = s; }
  void setHooks(PlanHooks* hooks);
  PlanHooks& hooks() const { return *hooks_; }
  LibrarySet& libraries() const { return *libs_; }
  UserDialogs& dialogs() const { return *dialogs_; }

  // The definition a track refers to, or nullptr when the reference lies outside the table.
  const TrackDef* definitionOf(const Track& track) const;
  // The plan's own library of flex pieces (stored in the plan file).
  FlexLibrary& flexLibrary() { return flex_; }
  const FlexLibrary& flexLibrary() const { return flex_; }

  // Capacity: true when `tracks` more tracks with `points` more connection points fit.
  bool hasRoomFor(int tracks, int points) const;
  // The same, telling the user when they do not fit.
  bool checkRoomFor(int tracks, int points);
  int totalConnectionPoints() const;

  // Creates a track for definition `trackBiblioIndex` (1-based) of library `biblioIndex` and
  // appends it: points free with the definition's unrotated offsets. Returns its Index, or -1
  // when the plan is full (message shown) or the definition does not exist.
  int AddTrack(int biblioIndex, int trackBiblioIndex);

  // Adds a flex piece's definition to the plan library and a track of it where the piece lies
  // (points free). Its Index, or -1 when the plan or the definition table is full (message shown).
  int AddFlexTrack(const PlacedFlexPiece& piece);
  // Gives flex track `track` a new definition of its own at the same place (the old one stays for
  // whatever still refers to it); false when the definition table is full (message shown).
  bool replaceFlexDefinition(int track, const FlexDefinition& definition);

  // Turns and moves track `self` so that its point MyMpoint lies on point ZielMpoint of track
  // TrackIndex and joins them (see the editor's append). False when nothing was joined.
  bool ConnectToTrack(int self, int TrackIndex, int MyMpoint, int ZielMpoint, bool Unten, bool Ignore);
  // Joins every free point of track `self` to a free point of another track that meets it
  // within the tolerance in position and direction. Positions do not change.
  void SearchConnectedTracks(int self);
  // Places the append arrows at the free points of track `self`; true when they are shown.
  bool PositioniereExtensionButtons(int self);
  void HideExtensionArrows();

  // Point offsets of one or all tracks recomputed from their definitions (as drawing does).
  void UpdatePointOffsets(int index);
  void UpdateAllPointOffsets();
  // The hit rectangle of a track as drawing would set it; null when nothing can be measured.
  QRectF TrackRect(int index) const;

  // `FirstTrack` and every track joined to it, directly or through others, in order of discovery.
  void GetConnectedTracks(std::vector<std::int16_t>& list, int FirstTrack) const;

  // Makes point `point` of `track` free (no partner); the partner's side is left as it is.
  void freePoint(int track, int point);
  // Frees every joint between a track of `tracks` and a track outside it, on both sides.
  void cutLoose(const std::vector<std::int16_t>& tracks);

  // Deletes one track: frees its partners' points, moves the later tracks down and renumbers
  // every reference. An index outside the plan is passed over.
  void RemoveTrack(int TrIndex);

  // Replaces the plan by an empty one of Hoehe x Breite cm (size kept with IgnoreSize). Unsaved
  // tracks are offered for saving first ("Speichern?" with Ja/Nein/Abbrechen); false when the plan
  // was kept: Abbrechen, or Ja with nothing written.
  bool Neu(int Hoehe, int Breite, bool IgnoreSize);
  // Discards all tracks and the baseboard.
  void RemoveAllTracks();
  // Replaces the plan by the file's content. False when the file was refused or unreadable, or
  // when the user kept the old plan at the save question.
  bool LoadFile(const QString& Pfad);
  // Writes the plan to Pfad through a temporary file; the old file stays untouched on failure.
  // When the last load left tracks out, asks first (No: nothing written, false).
  bool SaveFile(const QString& Pfad);
  // Rebuilds every joint of the plan from the positions of the points.
  void RepairFile();
  // The plan's file name becomes `Pfad` (none when empty) without reading or writing anything:
  // `SavePath`, `SavingPath` and the caption follow ("Unbenannt" without a name). For a plan read
  // from a copy of another file.
  void setFileName(const QString& Pfad);

  // The bytes a save writes.
  QByteArray planFileBytes() const;

  // The plan's size (PlanSize.h). Grows the plan to what its tracks need, never shrinks it, and
  // redraws when it grew: what placing, pasting and moving tracks call. True when it grew.
  bool growToTracks();
  // The size the tracks need: their box plus 50 cm, whole metres, 7 m to 100 m (PlanSize.h).
  QSize sizeForTracks() const;
  // Sets the size in centimetres, each 700 to 10 000 and never smaller than the tracks need
  // (which then wins); marks the plan changed when the size changed. False for a value out of
  // range (nothing changed).
  bool setPlanSize(int widthCm, int heightCm);

  // Whether the last LoadFile left out records (libraries missing, damaged file).
  bool lastLoadIncomplete() const { return lastLoadIncomplete_; }
  float lastLoadVersion() const { return lastLoadVersion_; }
  // Tracks the last load left out because their libraries were missing or did not match. Kept
  // until the plan is saved once or replaced (new or loaded plan); while it is not zero a save
  // asks first, since the file would lose them.
  int tracksLeftOut() const { return tracksLeftOut_; }
  // Saves that wrote nothing for a reason the user was told (no libraries, the write failed; not
  // a save the user declined), and that message of the last: scripts stop at the line that
  // caused one.
  int failedSaves() const { return failedSaves_; }
  const QString& lastSaveFailure() const { return lastSaveFailure_; }
  // Whether the last load stopped taking tracks at the plan's capacity.
  bool lastLoadOverfull() const { return lastLoadOverfull_; }


 private:
  // A save that wrote nothing: tells the user and counts it.
  void saveFailed(MessageIcon icon, const QString& message);
  // The steps of LoadFile.
  struct LoadCounts {
    int skipped = 0;    // tracks whose library is missing or does not match
    bool full = false;  // tracks left out at the plan's capacity
  };
  struct PlacedRecords {
    std::vector<int> loadedIndex;  // file index -> index in Tracks, -1 when left out
    std::vector<std::array<PlanMPointRecord, Track::kMaxPoints>> stored;  // per loaded track
  };
  std::optional<PlanFileContents> readPlanFile(const QString& Pfad);
  bool takeFlexLibrary(const std::vector<PlanSection>& sections);
  std::vector<int> mapStoredLibraries(const PlanFileContents& c) const;
  PlacedRecords placeStoredTracks(const PlanFileContents& c, const std::vector<int>& mapped, LoadCounts& counts);
  void translateStoredJoints(const PlacedRecords& placed);
  void dropOneSidedJoints();
  void takeBaseboard(const Grundplatte& stored);
  void finishLoad(const QString& Pfad, bool damaged, const LoadCounts& counts);

  void reloadLibrariesFor(const std::vector<int>& mapped);
  // Takes `size` (plan units); the picture follows without drawing.
  void takeSize(QSize size);
  void join(int a, int pa, int b, int pb);

  LibrarySet* libs_;
  UserDialogs* dialogs_;
  FlexLibrary flex_;
  PlanSettings settings_;
  PlanHooks defaultHooks_;
  PlanHooks* hooks_;
  bool lastLoadIncomplete_ = false;
  float lastLoadVersion_ = 0;
  int tracksLeftOut_ = 0;
  int failedSaves_ = 0;
  QString lastSaveFailure_;
  bool lastLoadOverfull_ = false;
};
