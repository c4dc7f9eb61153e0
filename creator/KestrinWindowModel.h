#pragma once
// Kestrin's main window without widgets: the open library, the tree that mirrors it, the two
// frames, the status text and what is enabled. One method per menu entry, button, tree event and
// timer tick; the widgets (creator/ui) and `kestrin --script` call the same methods.
//
// The library is written whole, through the atomic write, to its file ("&Speichern" only) and to
// a temporary file of this run, the work file: adding, editing and deleting change memory and the
// work file, from which the tree refresh reads the library back. Failures leave memory as it was.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "creator/ConstructorDialogModel.h"
#include "creator/CreatorTable.h"

class QTemporaryFile;
class UserDialogs;
class KindChooserModel;
class KestrinAboutModel;

enum class KestrinNodeRole { NoLibrary, Root, Tracks, Track, BmpObjects };

struct KestrinTreeNode {
  KestrinNodeRole role = KestrinNodeRole::NoLibrary;
  QString text;
  int depth = 0;
  int definition = -1;  // Track nodes: the table index
};

// The modal windows the main window opens, on screen or in a script; each returns when its
// window closed. Empty ones open nothing (a constructor left open counts as cancelled).
struct KestrinWindows {
  std::function<void(KindChooserModel&)> chooser;
  std::function<void(ConstructorDialogModel&)> constructor;
  std::function<void(KestrinAboutModel&)> about;
};

using LabelledTexts = std::vector<std::pair<QString, QString>>;

class KestrinWindowModel {
 public:
  static inline const QString kNoLibraryNode = QStringLiteral("Keine Gleisbibliothek geladen");
  static inline const QString kReady = QStringLiteral("Bereit");
  static inline const QString kFilter = QStringLiteral("Gleisbibliotheken (*.bbl)|*.bbl|");
  static inline const QString kSaveQuestion = QStringLiteral("Änderungen speichern?");
  static inline const QString kEmptyName = QStringLiteral("Bitte geben Sie einen Namen ein.");
  static inline const QString kNameTooLong = QStringLiteral("Der Name darf höchstens 20 Zeichen lang sein.");
  // Menu entries and buttons, as `enabled()` and the scripts name them (without "&").
  static const QStringList& captions();

  explicit KestrinWindowModel(UserDialogs& dialogs);
  ~KestrinWindowModel();
  KestrinWindowModel(const KestrinWindowModel&) = delete;
  KestrinWindowModel& operator=(const KestrinWindowModel&) = delete;

  KestrinWindows windows;
  // The constructor dialogs, made on first use and kept for the run.
  ConstructorDialogs& constructors() { return *constructors_; }
  // Set where the about box must not look for programs (scripts).
  bool findSystemInfo = true;
  // Where the next file choice starts: the folder of the library last chosen, opened or saved; at
  // first the user's home, never the program's folder. Scripts start from their working folder
  // (empty), so a bare file name they answer keeps it empty.
  QString fileFolder;
  // Called with each status text a long step shows before it ends (reading a library record by
  // record), so the window can show how far it got.
  std::function<void(const QString&)> statusShown;
  // An installed Kestrin's library folders (base/ProgramLayout): a save dialog that would start
  // in the read-only system folder starts in the user's own, and "&Speichern" of a library read
  // from the system's folder writes the user's copy of the same name instead, which Ferolin then
  // reads in its place. Both empty in a program folder of its own.
  QString userLibraryFolder;
  QString systemLibraryFolder;

  // The library and the flags the constructors share.
  CreatorTable Table;
  int CurrentIndex = kNoDefinition;
  // True while the tree refresh reads the temporary file.
  bool Temp = false;
  // The file the library was last read from or saved to; empty when there is none.
  QString Path;
  // "Nicht geladen", "Geöffnet", "Geladen".
  QString Status = QStringLiteral("Nicht geladen");

  // Menu entries and toolbar.
  void newLibrary();
  void openLibrary();
  bool save();
  bool saveAs();
  // "&Beenden" or the window's close button; false when the window stays open ("Abbrechen" on
  // "Änderungen speichern?", or a save the user asked for failed or was cancelled).
  bool requestClose();
  void toggleToolbar();
  void toggleStatusBar();
  void showAbout();
  // Start-up's command-line step: one library file name, surrounding quotes removed.
  void commandLine(const QString& text);

  // Buttons.
  void addTrack();
  void deleteTrack();
  void editTrack();

  // Tree events: a click on node `index`, a key released in the tree.
  enum class TreeKey { Up, Down, Home, End };
  void selectNode(int index);
  void treeKey(TreeKey key);
  // The name field changed.
  void rename(const QString& text);
  // The 100 ms check: refreshes when the tree and the library disagree (never while a
  // constructor is open: the refresh would drop its work record).
  void timerTick();
  // The tree rebuilt from a fresh reading of the library (through the temporary file).
  void RefreshTreeView();

  // What the window shows.
  bool libraryExists() const { return libraryExists_; }
  const std::vector<KestrinTreeNode>& tree() const { return tree_; }
  int selectedNode() const { return selectedNode_; }
  const QString& statusText() const { return statusText_; }
  const QString& currentFile() const { return currentFile_; }
  // The window's title: "Kestrin" before any library, else the file's name ("Unbenannt" before the
  // first save) with Qt's "[*]" marker, which shows "*" while there are unsaved changes.
  QString windowTitle() const;
  bool changed() const { return changed_; }
  bool closed() const { return closed_; }
  bool constructorOpen() const { return constructorOpen_; }
  bool toolbarVisible() const { return toolbar_; }
  bool statusBarVisible() const { return statusBar_; }
  // The frame "Gleisbibliothek" ("Name:", "Version:", ...); the frame "Gleis" when shown.
  LabelledTexts libraryFrame() const;
  const std::optional<LabelledTexts>& trackFrame() const { return trackFrame_; }
  // The name field's text.
  QString nameField() const;
  // The definition the preview shows, -1 for none.
  int previewTrack() const { return previewTrack_; }
  bool enabled(const QString& caption) const;
  // The temporary file's name, empty while there is none.
  QString tempFileName() const;
  // What "&Speichern" would write now.
  QByteArray libraryBytes() const;

  // Removes the temporary file (closing, a script's end).
  void removeTempFile();

 private:
  enum class ReadOutcome { Ok, Failed, Damaged };
  bool confirmDiscard();
  std::optional<QString> askNewName();
  void rememberFolder(const QString& file);
  // The folder a save choice starts in: the last one used, unless that is the system's read-only
  // library folder, which gives the user's own.
  QString saveFolder() const;
  void setStatus(const QString& text);
  bool writeLibrary(const QString& path, const QByteArray& bytes);
  bool saveTo(QString path);
  ReadOutcome readLibraryFile(const QString& name);
  void openFile(const QString& name);
  void showOpened();
  void rebuildTree();
  void showTrack(int k);
  void clearTrack();
  QString ensureTempFile();
  void addTrackOk(const QString& item);
  void runConstructor(ConstructorDialogModel& dialog);
  void onAddTrack();
  template <typename F>
  void guarded(const char* procName, F&& step);

  UserDialogs& dialogs_;
  std::unique_ptr<QTemporaryFile> temp_;
  std::unique_ptr<ConstructorDialogs> constructors_;
  std::vector<KestrinTreeNode> tree_;
  int selectedNode_ = -1;
  QString statusText_ = kReady;
  QString currentFile_;
  std::optional<LabelledTexts> trackFrame_;
  int previewTrack_ = -1;
  bool libraryExists_ = false;
  bool changed_ = false;
  bool closed_ = false;
  bool constructorOpen_ = false;
  bool toolbar_ = true;
  bool statusBar_ = true;
  bool saveEnabled_ = false;
  bool saveAsEnabled_ = false;
  bool saveAsLockedForRun_ = false;
  bool addEnabled_ = false;
  bool deleteEnabled_ = false;
  bool editEnabled_ = false;
};
