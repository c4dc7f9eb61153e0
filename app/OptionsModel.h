#pragma once
// "Optionen": a working copy of the settings the dialog edits and of every library's automatic
// loading flag, kept until "Ü&bernehmen" or "OK" applies it. The dialog widget and the script's
// `opt` commands drive the same model, so both behave alike.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

#include "app/AppSettings.h"
#include "editor/commands/DialogModels.h"

class LibrarySet;
class Plan;
class UserDialogs;

// What applying and the buttons reach beyond the working copy.
struct OptionsTarget {
  AppSettings* settings = nullptr;
  LibrarySet* libraries = nullptr;  // null: no libraries
  UserDialogs* dialogs = nullptr;
  Plan* plan = nullptr;  // the open plan; null without a plan window
  QString appPath{};     // the program folder, ending with "/"
  // After the settings were applied: the shell hands them on and redraws the plan.
  std::function<void()> applied{};
};

// One control as `opt show` prints it: NAME=value, enabled or not.
struct OptionsControl {
  QString name;
  QString value;
  bool enabled = true;
};

class OptionsModel {
 public:
  enum Tab { Allgemein = 0, Darstellung = 1, Gleisbibliotheken = 2, Konstruktion = 3, Pruefen = 4 };
  static constexpr int kNoLibrary = 30000;
  static constexpr int kColorCount = 8;

  // The tab captions in the order the tabs stand.
  static const QStringList& tabNames();
  // The colour list's entries.
  static const QStringList& colorNames();

  OptionsModel(const AppSettings& settings, const LibrarySet* libraries);

  int tab = Allgemein;

  // "Allgemein"
  QString Author;
  bool SaveBiblios = true;
  QString BiblioPath;
  QString SoundPath;  // shown only, never written back
  NumberBox UndoSteps{QString(), false};        // "Rückgängig-Schritte:", 3 to 1000
  NumberBox AutoSaveMinutes{QString(), false};  // "Automatisch sichern alle … Minuten", 0 = never
  // "Darstellung"
  bool Schwellen = true;
  bool Bett = false;
  bool Raster = true;
  NumberBox RasterAbstand{QString(), false};  // centimetres
  bool DrawText = false;
  bool DrawByMove = true;
  int Mark = 0;
  std::array<long, kColorCount> colors{};  // in the order of colorNames()
  int selectedColor = -1;                  // none until the list is clicked
  // "Gleisbibliotheken"
  QStringList libraryList;
  std::vector<bool> autoLoad;  // working flags, indexed like the library set's Biblios
  int selectedLibrary = kNoLibrary;
  QString libraryName, libraryStatus, libraryGauge, libraryTracks;
  bool autoLoadChecked = false;
  // "Konstruktion"
  bool AutoConnect = true;
  NumberBox ConToleranz{QString(), false};  // millimetres
  bool Rotate = true;
  bool Arrows = true;
  // "Prüfen": the design checks' limits (radius and clearance for H0).
  NumberBox MaxSteigung{QString(), false};  // percent
  NumberBox MinRadius{QString(), false};    // cm
  NumberBox LichteHoehe{QString(), false};  // mm

  enum class Outcome { Done, Disabled, Unknown };
  // Whether the control called `name` (as controls() names it) takes input now.
  bool enabled(const QString& name) const;
  // A check box set by the user; "AutomatischLaden" sets the selected library's working flag.
  Outcome setCheck(const QString& name, bool on);
  // A text box now holds `text` (the widget filtered the keys).
  Outcome setText(const QString& name, const QString& text);
  // A text box emptied, then `keys` typed into it through its key filter.
  Outcome typeText(const QString& name, const QString& keys);
  void setMark(int mark);
  // Colour list click.
  void clickColor(int index);
  // "Farbe ändern": the colour chooser for the selected entry. False when disabled.
  bool changeColor(UserDialogs& dialogs);
  // "Suchen...": the folder browser for the library folder, starting in the program folder.
  void searchLibraryFolder(UserDialogs& dialogs, const QString& appPath);
  // Library list click on `entry`; false when the list holds no such entry.
  bool clickLibrary(const QString& entry);
  // A click on "Automatisch Laden": inverts the selected library's working flag.
  void clickAutoLoad();

  // Applies the working copy. False when a number is invalid: the warning was shown and nothing
  // changed.
  bool apply(OptionsTarget& target);

  // Every control, tab by tab, as `opt show` prints it.
  std::vector<OptionsControl> controls() const;

 private:
  // The number box called `name`; null for any other control.
  NumberBox* numberBox(const QString& name);

  const LibrarySet* libraries_;
};

// "&Bibliothek hinzufügen": a library file copied into the library folder, to be loaded at the
// next start. Messages go through `target.dialogs`; the file choice moves `LastPath`.
void addLibraryFile(OptionsTarget& target);

// The gauge name shown under "Spur:" for library `index`: its first valid definition's gauge,
// for a library whose records are not loaded its file's first record; empty when there is none.
QString libraryGaugeName(const LibrarySet& libraries, int index);

// Writes automatic-loading flag `on` into the header of the library file at `path`, changing no
// other byte, after checking that the file is a library. False with a reason when it could not.
bool writeAutoLoadFlag(const QString& path, bool on, QString* reason);
