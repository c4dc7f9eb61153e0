#pragma once
// The libraries of the library folder and the one definition table they share.
//
// Each library owns a fixed slice of `TrackDefs` whether or not its records are loaded, so
// placed tracks can refer to definitions by position. Libraries are opened from the last listed
// name to the first; the first opened gets StartIndex 1, each accepted one advances it by AllTracks.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "libraries/LibraryFile.h"
#include "libraries/TrackDef.h"

class UserDialogs;

// Definition positions are 16-bit in placed tracks and plan files: all slices together hold at most
// this many definitions. A library that would pass it is refused when it is opened.
inline constexpr int kMaxTrackDefs = 32767;

// What loading reports: its progress and status. The application decides what shows them (the
// splash window, the status bar, the track list); every call may be left empty.
class LibraryLoadObserver {
 public:
  virtual ~LibraryLoadObserver() = default;
  // Progress over the library files.
  virtual void setProgressMaximum(int /*max*/) {}
  virtual void advanceProgress() {}
  // Libraries are being opened; `text` says so. `announce`: this library wants the loading seen.
  virtual void loadingStarted(const QString& /*text*/, bool /*announce*/) {}
  // What is loaded now ("Bibliothek 'X' wird geladen...").
  virtual void statusChanged(const QString& /*text*/) {}
  // Lets pending window events run between records.
  virtual void processEvents() {}
  // A reload of the libraries starts (true) or ends (false); then the set changed.
  virtual void reloading(bool /*active*/) {}
  virtual void librariesChanged() {}
  virtual void setBusy(bool /*busy*/) {}
};

class GleisBibliothek {
 public:
  static inline const QString kNichtGeladen = QStringLiteral("Nicht geladen");
  static inline const QString kGeoeffnet = QStringLiteral("Geöffnet");
  static inline const QString kGeladen = QStringLiteral("Geladen");

  QString Path;
  QString Status = kNichtGeladen;
  // 1-based position of the first definition in TrackDefs. Wider than the 16-bit positions it
  // stands for, so that the sum of the slices before it can never wrap round.
  int StartIndex = 0;
  bool ShowWindow = true;
  bool AutomaticStart = false;
  QString BName;
  float BVersion = 0;
  QString PrgVersNeed;
  std::int16_t AllTracks = 0;
  std::int16_t AllBmpObjects = 0;
  // Memory only: the open plan's own library (LibrarySet::planLibrary), no file of the folder.
  bool PlanOwned = false;

  LibraryHeader header() const;
  // Opens the file as this library (number `Number` in Biblios); with Ignore the library's own
  // AutomaticStart stays. Reads the records into `TrackDefs` when AutomaticStart is set.
  bool OpenBiblio(const QString& Pfad, int Number, bool Ignore, std::vector<TrackDef>& TrackDefs,
                  UserDialogs& dialogs, LibraryLoadObserver* observer = nullptr);
  // Writes the header and, when loaded, the slice's records over the start of the file.
  // Reports a failure to the user and returns false.
  bool SaveAs(const QString& Pfad, const std::vector<TrackDef>& TrackDefs, UserDialogs& dialogs) const;
};

// Names of the files in a folder (no sub-folders, hidden files included), sorted case-insensitively
// and then by bytes, so that slices come out the same on every machine. Empty when there is no folder.
QStringList GetFiles(const QString& Pfad);

class LibrarySet;
// Discovers and opens the libraries of `folder` as start-up does. When `folder` is the user's
// library folder of the running installed program, the system's libraries are read beside it
// (base/ProgramLayout).
void discoverLibraries(LibrarySet& libraries, const QString& folder);

class LibrarySet {
 public:
  LibrarySet(UserDialogs& dialogs, LibraryLoadObserver* observer = nullptr)
      : dialogs_(&dialogs), observer_(observer) {}

  std::vector<GleisBibliothek> Biblios;
  std::vector<TrackDef> TrackDefs = std::vector<TrackDef>(1);
  bool BibliosPresent = false;
  QString BiblioPath;  // the library folder, ending with a separator
  // The system's read-only library folder of an installed program, read beside BiblioPath; empty
  // when there is none. A file of BiblioPath hides the system's file of the same name, and the
  // names of both folders are listed together, so slices depend on the names alone.
  QString SystemBiblioPath;

  void setObserver(LibraryLoadObserver* observer) { observer_ = observer; }
  UserDialogs& dialogs() const { return *dialogs_; }

  // Resets the table to one empty entry and forgets all libraries.
  void reset();
  // Discovers the .bbl files of BiblioPath (and SystemBiblioPath) and opens them (loading those
  // marked for start-up).
  void LoadAllBiblios();
  // The library files discovery opens, in listing order: the .bbl files of both folders.
  QStringList libraryFiles() const;
  // The file a change of library `index` is written to. A library read from the system's folder
  // is first copied into BiblioPath under its own name and read from there on, so the installed
  // file stays as it is. Empty, with the reason, when no copy can be made.
  QString writablePath(int index, QString* reason = nullptr);

  // The definition at a 0-based table position, or nullptr outside the table.
  const TrackDef* definition(int position) const;
  // The table position of definition `number` (1-based) of library `library` (its slice starts
  // at the library's StartIndex), or -1 for no such library.
  int position(int library, int number) const;
  // Definition `number` (1-based) of library `library`, or nullptr.
  const TrackDef* definition(int library, int number) const;

  // Which library a name means when several carry it: a plan names its libraries by name and
  // takes the last one listed; the chooser and the options list show the first.
  enum class NameMatch { First, Last };
  // Index in Biblios of the library of the folder whose trimmed name is `name` (trimmed), or -1.
  int indexOfName(const QString& name, NameMatch rule = NameMatch::First) const;

  // The open plan's own library (its flex pieces): loaded, the last of Biblios, its slice after
  // every folder library's; a reload of the folder keeps it. Never matched by name, listed in the
  // chooser or counted among the libraries not loaded. -1 while the plan has none.
  int planLibrary() const;
  // Creates it, empty, unless it exists; its index in Biblios.
  int attachPlanLibrary(const QString& name);
  // Appends a definition to it (attached first); its 1-based number there, or -1 when the
  // table's 16-bit positions cannot take one more.
  int addPlanDefinition(const TrackDef& def);
  void removePlanLibrary();

  // Gives the libraries their slices of TrackDefs, from the last listed to the first: each gets
  // the next free StartIndex (1 for the first) and is opened by `open`; one that `open` accepts
  // advances the next start by its AllTracks. With `openedOnly` a library never opened (no
  // path) is passed over and keeps its StartIndex.
  void assignSlices(bool openedOnly, const std::function<bool(int number, GleisBibliothek& lib)>& open);

  // Entries of the track list's library chooser: names of loaded libraries, each once, and "..."
  // when one is only opened. Empty while libraries are absent or the track list waits.
  QStringList chooserEntries(bool trackListWaiting = false) const;
  static inline const QString kMoreLibrariesEntry = QStringLiteral("...");

  // The dialog "Nicht geladene Gleisbibliotheken": indices of the libraries it lists.
  std::vector<int> unloadedLibraries() const;
  // Its "&Laden": marks the chosen libraries for start-up in their files and reloads everything.
  void loadLibraries(const std::vector<int>& chosen);

 private:
  // Puts the plan library behind the folder's slices (after a reload of the folder too).
  void placePlanLibrary();

  UserDialogs* dialogs_;
  LibraryLoadObserver* observer_;
  bool planAttached_ = false;
  QString planName_;
  std::vector<TrackDef> planDefinitions_;
};
