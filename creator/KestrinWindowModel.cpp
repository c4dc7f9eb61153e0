/*
 * Keeps the state of Kestrin's main window without widgets: the library header and track
 * definitions in Table, the tree built from them, the detail frames, the status text and the
 * enabled flags of menu entries and buttons. Menu entries ask through UserDialogs and run inside
 * guarded, which reports std::exception failures via ReportError. Adding and editing tracks open
 * dialogs through the `windows` callbacks. After a change, RefreshTreeView writes the library to a
 * temporary work file and reads it back, so the tree and table show what a file would hold.
 * timerTick triggers that refresh when the tree's size no longer fits the track count.
 */
#include "creator/KestrinWindowModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <exception>

#include "base/AtomicWrite.h"
#include "base/ErrorSink.h"
#include "base/NumberFormat.h"
#include "base/ProgramLayout.h"
#include "base/UserDialogs.h"
#include "creator/KestrinAbout.h"
#include "creator/KindChooserModel.h"
#include "libraries/ByteIO.h"
#include "libraries/Descriptions.h"
#include "libraries/LibraryFile.h"
#include "libraries/Spuren.h"

namespace {

// Captions of menu entries and buttons; enabled() and script lines compare against these exact
// texts.
const QString kNeu = QStringLiteral("Neu");
const QString kOeffnen = QStringLiteral("Öffnen...");
const QString kSpeichern = QStringLiteral("Speichern");
const QString kSpeichernUnter = QStringLiteral("Speichern unter...");
const QString kBeenden = QStringLiteral("Beenden");
const QString kSymbolleiste = QStringLiteral("Symbolleiste");
const QString kStatusleiste = QStringLiteral("Statusleiste");
const QString kInfo = QStringLiteral("Info");
const QString kHinzufuegen = QStringLiteral("Gleis hinzufügen");
const QString kLoeschen = QStringLiteral("Gleis löschen");
const QString kBearbeiten = QStringLiteral("Gleis bearbeiten");
const QString kBmpObjekt = QStringLiteral("BmpObjekt bearbeiten");
const QString kGleisbibliothek = QStringLiteral("Gleisbibliothek");

// The manufacturer shown for a library: its trimmed name up to and including the first blank.
QString manufacturerOf(const QString& name) {
  // Example: "  Xy Gleise " gives "Xy " with its blank; a name without a blank gives an empty
  // text.
  const QString trimmed = name.trimmed();
  const int blank = trimmed.indexOf(QLatin1Char(' '));
  return blank < 0 ? QString() : trimmed.left(blank + 1);
}

}  // namespace

const QStringList& KestrinWindowModel::captions() {
  // enabled() is true for every listed caption that has no flag of its own, and false for any text
  // not listed.
  static const QStringList list{kNeu,         kOeffnen,  kSpeichern,  kSpeichernUnter, kBeenden,
                                kSymbolleiste, kStatusleiste, kInfo,   kHinzufuegen,    kLoeschen,
                                kBearbeiten,  kBmpObjekt, kGleisbibliothek};
  return list;
}

KestrinWindowModel::KestrinWindowModel(UserDialogs& dialogs)
    : fileFolder(QDir::homePath()), dialogs_(dialogs), constructors_(std::make_unique<ConstructorDialogs>(Table)) {
  // The table's AddTrack hook reports new tracks through onAddTrack.
  Table.AddTrack = [this] { onAddTrack(); };
  // Without a library the tree holds only the NoLibrary node.
  rebuildTree();
}

KestrinWindowModel::~KestrinWindowModel() { removeTempFile(); }

template <typename F>
void KestrinWindowModel::guarded(const char* procName, F&& step) {
  try {
    step();
  } catch (const std::exception& e) {
    ReportError(QString::fromLatin1(procName), QString::fromLocal8Bit(e.what()));
  }
}

bool KestrinWindowModel::enabled(const QString& caption) const {
  if (caption == kSpeichern) return saveEnabled_;
  if (caption == kSpeichernUnter) return saveAsEnabled_;
  if (caption == kHinzufuegen) return addEnabled_;
  if (caption == kLoeschen) return deleteEnabled_;
  if (caption == kBearbeiten) return editEnabled_;
  if (caption == kBmpObjekt) return false;
  if (caption == kGleisbibliothek) return libraryExists_;
  return captions().contains(caption);
}

LabelledTexts KestrinWindowModel::libraryFrame() const {
  // The same five labels in either case, with empty texts when there is no library.
  if (!libraryExists_)
    return {{QStringLiteral("Name:"), {}}, {QStringLiteral("Version:"), {}}, {QStringLiteral("ProgVersNeed:"), {}},
            {QStringLiteral("Gleisanzahl:"), {}}, {QStringLiteral("BmpObjekzAnzahl:"), {}}};
  const LibraryHeader& h = Table.library;
  return {{QStringLiteral("Name:"), h.BName.trimmed()},
          {QStringLiteral("Version:"), formatGeneral(h.BVersion)},
          {QStringLiteral("ProgVersNeed:"), h.PrgVersNeed.trimmed()},
          {QStringLiteral("Gleisanzahl:"), QString::number(h.AllTracks)},
          {QStringLiteral("BmpObjekzAnzahl:"), QString::number(h.AllBmpObjects)}};
}

QString KestrinWindowModel::nameField() const { return libraryExists_ ? Table.library.BName.trimmed() : QString(); }

QString KestrinWindowModel::windowTitle() const {
  const QString program = QStringLiteral("Kestrin");
  if (!libraryExists_) return program;
  // An unsaved library is called "Unbenannt"; "[*]" is Qt's placeholder for the modified mark.
  const QString file = currentFile_.isEmpty() ? QStringLiteral("Unbenannt") : QFileInfo(currentFile_).fileName();
  return file + QStringLiteral("[*] - ") + program;
}

void KestrinWindowModel::rememberFolder(const QString& file) {
  const QString folder = QFileInfo(file).path();
  // A bare file name has path ".", which is cleared so the next choice starts where the program
  // runs.
  fileFolder = folder == QLatin1String(".") ? QString() : folder;
}

QString KestrinWindowModel::saveFolder() const {
  // When the file's folder is the system library folder, saving is offered in the user library
  // folder.
  if (!systemLibraryFolder.isEmpty() && !userLibraryFolder.isEmpty() && !fileFolder.isEmpty() &&
      sameFolder(fileFolder, systemLibraryFolder))
    return userLibraryFolder;
  return fileFolder;
}

void KestrinWindowModel::setStatus(const QString& text) {
  statusText_ = text;
  // The statusShown callback is optional.
  if (statusShown) statusShown(text);
}

QString KestrinWindowModel::tempFileName() const { return temp_ ? temp_->fileName() : QString(); }

QByteArray KestrinWindowModel::libraryBytes() const {
  // AllTracks can lag behind the table while an empty slot waits for a constructor. Example:
  // AllTracks 3 with 4 definitions writes 3; a negative count writes none.
  const int n = std::clamp<int>(Table.library.AllTracks, 0, int(Table.TrackDefs.size()));
  return writeLibraryBytes(Table.library, std::vector<TrackDef>(Table.TrackDefs.begin(), Table.TrackDefs.begin() + n));
}

void KestrinWindowModel::removeTempFile() { temp_.reset(); }

QString KestrinWindowModel::ensureTempFile() {
  if (!temp_) {
    // Created by the system with owner-only rights under a name of its own; the atomic write
    // keeps those rights when it replaces the file.
    auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/kestrin-XXXXXX.bbl"));
    // On failure an empty name is returned, which writeLibrary reports as the temporary file not
    // being created.
    if (!file->open()) return {};
    // Closed so the atomic write can replace it. The QTemporaryFile object is kept, so resetting
    // temp_ removes the file.
    file->close();
    temp_ = std::move(file);
  }
  return temp_->fileName();
}

// ---- the tree and the frames

void KestrinWindowModel::rebuildTree() {
  tree_.clear();
  // Rebuilding always drops the selection.
  selectedNode_ = -1;
  if (!libraryExists_) {
    tree_.push_back({KestrinNodeRole::NoLibrary, kNoLibraryNode, 0, -1});
    return;
  }
  // Root, "Gleise", one "GleisN" node per track with definition N-1, then "Bmp-Objekte": AllTracks
  // + 3 nodes. For 2 tracks that is 5 nodes.
  tree_.push_back({KestrinNodeRole::Root, Table.library.BName.trimmed(), 0, -1});
  tree_.push_back({KestrinNodeRole::Tracks, QStringLiteral("Gleise"), 1, -1});
  for (int k = 0; k < Table.library.AllTracks; ++k)
    tree_.push_back({KestrinNodeRole::Track, QStringLiteral("Gleis") + QString::number(k + 1), 2, k});
  tree_.push_back({KestrinNodeRole::BmpObjects, QStringLiteral("Bmp-Objekte"), 1, -1});
}

void KestrinWindowModel::showTrack(int k) {
  // k must lie inside TrackDefs; callers check it.
  const TrackDef& def = Table.TrackDefs[size_t(k)];
  trackFrame_ = LabelledTexts{{QStringLiteral("Gleisart:"), TypName(def.Typ)},
                              {QStringLiteral("Hersteller:"), manufacturerOf(Table.library.BName)},
                              {QStringLiteral("Bestellnummer:"), def.BestNr},
                              {QStringLiteral("Spur:"), def.Spur < kSpurCount ? Spuren()[def.Spur].Name : QString()}};
  previewTrack_ = k;
  statusText_ = GleisBeschreibung(def);
  deleteEnabled_ = true;
  // Definitions of TypSpezial cannot be edited.
  editEnabled_ = def.Typ != TypSpezial;
  // CurrentIndex is the definition that edit and delete act on.
  CurrentIndex = k;
}

void KestrinWindowModel::clearTrack() {
  trackFrame_.reset();
  previewTrack_ = -1;
  deleteEnabled_ = editEnabled_ = false;
  // Set directly, not through setStatus, so statusShown is not called.
  statusText_ = kReady;
  CurrentIndex = kNoDefinition;
}

void KestrinWindowModel::selectNode(int index) {
  // An out-of-range index leaves the selection as it was.
  if (index < 0 || index >= int(tree_.size())) return;
  selectedNode_ = index;
  const KestrinTreeNode& node = tree_[size_t(index)];
  // Selecting the NoLibrary node leaves the frames untouched.
  if (node.role == KestrinNodeRole::NoLibrary) return;
  // A track node whose definition lies past the table is treated like any other node.
  if (node.role == KestrinNodeRole::Track && node.definition < int(Table.TrackDefs.size()))
    showTrack(node.definition);
  else
    clearTrack();
}

void KestrinWindowModel::treeKey(TreeKey key) {
  // From no selection, Up and Down go to node 0; both are clamped at the ends. With 5 nodes and
  // node 4 selected, Down stays at 4.
  const int last = int(tree_.size()) - 1;
  int to = selectedNode_;
  switch (key) {
    case TreeKey::Up: to = to < 0 ? 0 : std::max(0, to - 1); break;
    case TreeKey::Down: to = to < 0 ? 0 : std::min(last, to + 1); break;
    case TreeKey::Home: to = 0; break;
    case TreeKey::End: to = last; break;
  }
  selectNode(to);
}

void KestrinWindowModel::rename(const QString& text) {
  if (!libraryExists_) return;
  // The name is cut to the field's width and code page; an unchanged result sets no change flag.
  const QString name = limitedCp1252Text(text, LibraryHeader::kBNameWidth);
  if (name == Table.library.BName) return;
  Table.library.BName = name;
  tree_.front().text = name.trimmed();
  changed_ = true;
}

// ---- reading and writing

bool KestrinWindowModel::writeLibrary(const QString& path, const QByteArray& bytes) {
  QString reason;
  // An empty path means the temporary file could not be created. The method returns true only
  // after a successful atomic write; every other case shows a warning.
  if (path.isEmpty()) reason = QStringLiteral("Die temporäre Datei konnte nicht angelegt werden.");
  else if (writeFileAtomically(path, bytes, &reason)) return true;
  dialogs_.showMessage(MessageIcon::Warning, dialogs_.programTitle(),
                       QStringLiteral("Die Gleisbibliothek ") + path + QStringLiteral(" konnte nicht gespeichert werden: ") + reason);
  return false;
}

KestrinWindowModel::ReadOutcome KestrinWindowModel::readLibraryFile(const QString& name) {
  const QString title = dialogs_.programTitle();
  // An empty name or a path that is not a file is reported as not found.
  if (name.isEmpty() || !QFileInfo(name).isFile()) {
    dialogs_.showMessage(MessageIcon::None, title, QStringLiteral("Die Gleisbibliothek ") + name + QStringLiteral(" konnte nicht gefunden"));
    return ReadOutcome::Failed;
  }
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) {
    // Qt's error text is followed by its numeric error code.
    dialogs_.showMessage(MessageIcon::None, title, file.errorString() + QString::number(int(file.error())));
    return ReadOutcome::Failed;
  }
  const QByteArray bytes = file.readAll();
  const LibraryFileContents contents = readLibraryBytes(bytes, false);
  // Only a bad signature rejects the file; otherwise the header is taken.
  if (contents.status == LibraryReadStatus::BadSignature) {
    dialogs_.showMessage(MessageIcon::None, title, QStringLiteral("Fehler"));
    return ReadOutcome::Failed;
  }
  Table.library = contents.header;
  Path = name;
  Status = QStringLiteral("Geöffnet");
  const QString library = QStringLiteral("Bibliothek '") + contents.header.BName.trimmed();
  setStatus(library + QStringLiteral("' wird geladen..."));
  // Record by record, so the status bar can tell how far a long library got.
  std::vector<TrackDef> records;
  ByteReader in(bytes);
  // Skips the header, then reads the records one by one.
  in.raw(kLibraryHeaderSize);
  int damaged = -1;
  for (int k = 0; k < contents.header.AllTracks; ++k) {
    if (k > 0) setStatus(library + QStringLiteral("' - Datei 'Track") + QString::number(k + 1) + QStringLiteral(".bbd' wird geladen..."));
    TrackDef def;
    // A damaged record ends the read, and earlier records are kept. Example: AllTracks 5 with the
    // third damaged gives 2 records, AllTracks 2 and the message "ab Gleis 3".
    if (ReadTrackDef(in, def) == RecordReadResult::Damaged) {
      damaged = k;
      break;
    }
    records.push_back(std::move(def));
  }
  // AllTracks now counts only the records actually read.
  Table.library.AllTracks = std::int16_t(records.size());
  Table.TrackDefs = std::move(records);
  Status = QStringLiteral("Geladen");
  if (damaged >= 0) {
    dialogs_.showMessage(MessageIcon::None, title,
                         QStringLiteral("Die Gleisbibliothek ") + name + QStringLiteral(" ist beschädigt: ab Gleis ") +
                             QString::number(damaged + 1) + QStringLiteral(" konnte nichts gelesen werden."));
    // Path is cleared, and openFile leaves no current file, so the next save asks for a name.
    Path.clear();
    return ReadOutcome::Damaged;
  }
  return ReadOutcome::Ok;
}

// The window after a library was read (or rebuilt from memory).
void KestrinWindowModel::showOpened() {
  libraryExists_ = true;
  saveEnabled_ = true;
  // After "Neu", "Speichern unter..." stays disabled for the rest of the run.
  saveAsEnabled_ = !saveAsLockedForRun_;
  rebuildTree();
  addEnabled_ = true;
  clearTrack();
  Table.HasTracks = true;
}

bool KestrinWindowModel::confirmDiscard() {
  // An unchanged library needs no question. Yes returns the save's result, and Cancel keeps the
  // library.
  if (!changed_) return true;
  switch (dialogs_.askYesNoCancel(MessageIcon::Question, dialogs_.programTitle(), kSaveQuestion)) {
    case DialogAnswer::Yes: return save();
    case DialogAnswer::No: return true;
    case DialogAnswer::Cancel: break;
  }
  return false;
}

void KestrinWindowModel::openFile(const QString& name) {
  // On failure the old status is restored, so "Bibliothek laden..." does not remain.
  const QString before = statusText_;
  setStatus(QStringLiteral("Bibliothek laden..."));
  const ReadOutcome outcome = readLibraryFile(name);
  if (outcome == ReadOutcome::Failed) {
    statusText_ = before;
    return;
  }
  // A damaged library stays open, but under no file name.
  currentFile_ = outcome == ReadOutcome::Ok ? name : QString();
  changed_ = false;
  showOpened();
}

// ---- menu entries

// The name input of "&Neu", asked again after a name the library cannot hold (starting from what
// was typed, so it can be mended); nothing when cancelled.
std::optional<QString> KestrinWindowModel::askNewName() {
  // Repeats until a valid name comes or the input is cancelled. An empty answer asks again with
  // "Bibliothek"; a too-long one asks again with what was typed. The length check counts
  // characters before the code-page limit.
  QString proposal = QStringLiteral("Bibliothek");
  for (;;) {
    const std::optional<QString> answer =
        dialogs_.askText(QStringLiteral("Bibliotheksname?"), QStringLiteral("Wie soll die Gleisbibliothek heißen?"), proposal);
    if (!answer) return std::nullopt;
    const QString name = answer->trimmed();
    if (!name.isEmpty() && name.size() <= LibraryHeader::kBNameWidth) return name;
    dialogs_.showMessage(MessageIcon::Information, dialogs_.programTitle(), name.isEmpty() ? kEmptyName : kNameTooLong);
    if (!name.isEmpty()) proposal = name;
  }
}

void KestrinWindowModel::newLibrary() {
  guarded("Neu", [&] {
    if (!confirmDiscard()) return;
    const std::optional<QString> answer = askNewName();
    if (!answer) return;
    // One empty slot with AllTracks 0. HasTracks is false, so the first added track replaces it.
    Table.TrackDefs.assign(1, TrackDef{});
    Table.library = LibraryHeader{};
    Table.library.AllBmpObjects = 0;
    Table.library.AllTracks = 0;
    Table.library.BName = limitedCp1252Text(*answer, LibraryHeader::kBNameWidth);
    Table.library.BVersion = 1;
    Table.library.PrgVersNeed = QStringLiteral("0.9");
    Table.library.AutomaticStart = true;
    Status = QStringLiteral("Geladen");
    libraryExists_ = true;
    rebuildTree();
    addEnabled_ = true;
    saveEnabled_ = true;
    // The lock is set here and nothing in this file clears it.
    saveAsLockedForRun_ = true;
    saveAsEnabled_ = false;
    clearTrack();
    Table.HasTracks = false;
    currentFile_.clear();
    // The library exists in memory only: a later deletion writes to the temporary file.
    Path.clear();
    changed_ = false;
  });
}

void KestrinWindowModel::openLibrary() {
  guarded("Oeffnen", [&] {
    if (!confirmDiscard()) return;
    const QString name = dialogs_.chooseOpenFile(QStringLiteral("Gleisbibliothek öffnen ..."), fileFolder, kFilter);
    if (name.isEmpty()) return;
    rememberFolder(name);
    openFile(name);
  });
}

void KestrinWindowModel::commandLine(const QString& text) {
  QString name = text;
  // Surrounding quotes are stripped only when both are present: "\"a b.bbl\"" becomes "a b.bbl".
  if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"'))) name = name.mid(1, name.size() - 2);
  guarded("Kommandozeile", [&] {
    if (!confirmDiscard()) return;
    // The folder is remembered even when the open then fails.
    rememberFolder(name);
    openFile(name);
  });
}

bool KestrinWindowModel::saveTo(QString path) {
  // ".bbl" is added unless present in any case: "lib" becomes "lib.bbl", while "X.BBL" is kept.
  if (!path.endsWith(QStringLiteral(".bbl"), Qt::CaseInsensitive)) path += QStringLiteral(".bbl");
  if (!writeLibrary(path, libraryBytes())) return false;
  currentFile_ = path;
  Path = path;
  changed_ = false;
  return true;
}

bool KestrinWindowModel::save() {
  if (!saveEnabled_) return false;
  bool ok = false;
  guarded("SaveAs", [&] {
    // With a current file there is no dialog.
    QString name = currentFile_;
    if (name.isEmpty()) {
      name = dialogs_.chooseSaveFile(QStringLiteral("Gleisbibliothek speichern ..."), saveFolder(), kFilter);
      if (name.isEmpty()) return;
      rememberFolder(name);
    }
    // A target in the system library folder is moved, under the same file name, into the user
    // library folder, which is created first.
    if (!systemLibraryFolder.isEmpty() && !userLibraryFolder.isEmpty() &&
        sameFolder(QFileInfo(name).absolutePath(), systemLibraryFolder)) {
      QDir().mkpath(userLibraryFolder);
      name = QDir(userLibraryFolder).filePath(QFileInfo(name).fileName());
    }
    ok = saveTo(name);
  });
  return ok;
}

bool KestrinWindowModel::saveAs() {
  if (!saveAsEnabled_) return false;
  bool ok = false;
  guarded("SaveAs", [&] {
    const QString name = dialogs_.chooseSaveFile(QStringLiteral("Gleisbibliothek speichern ..."), saveFolder(), kFilter);
    // A cancelled choice leaves no current file name: the next "&Speichern" asks again.
    if (name.isEmpty()) {
      currentFile_.clear();
      return;
    }
    rememberFolder(name);
    ok = saveTo(name);
  });
  return ok;
}

bool KestrinWindowModel::requestClose() {
  // Closing again after closing returns true with no question.
  if (closed_) return true;
  if (!confirmDiscard()) return false;
  removeTempFile();
  closed_ = true;
  return true;
}

void KestrinWindowModel::toggleToolbar() { toolbar_ = !toolbar_; }
void KestrinWindowModel::toggleStatusBar() { statusBar_ = !statusBar_; }

void KestrinWindowModel::showAbout() {
  // The about model is local, so the callback must run the window to its end.
  KestrinAboutModel about(dialogs_, findSystemInfo);
  if (windows.about) windows.about(about);
}

// ---- buttons

void KestrinWindowModel::addTrack() {
  if (!addEnabled_) return;
  KindChooserModel chooser;
  // The chooser is local, so the callback must run it to its end before addTrack returns.
  chooser.onOk = [this](const QString& item) { addTrackOk(item); };
  if (windows.chooser) windows.chooser(chooser);
}

void KestrinWindowModel::runConstructor(ConstructorDialogModel& dialog) {
  // While this flag is set, timerTick skips its refresh.
  constructorOpen_ = true;
  dialog.show();
  if (windows.constructor) windows.constructor(dialog);
  // A dialog the callback leaves open is cancelled.
  if (dialog.isOpen()) dialog.press(QStringLiteral("Abbrechen"));
  constructorOpen_ = false;
}

void KestrinWindowModel::addTrackOk(const QString& item) {
  const std::optional<ConstructorKind> kind = kindOfChooserItem(item);
  if (!kind) return;
  guarded("AddTrack", [&] {
    // A new library without tracks replaces its placeholder slot; otherwise an empty slot is added
    // for the constructor to fill.
    if (Table.HasTracks) Table.TrackDefs.push_back(TrackDef{});
    else Table.TrackDefs.assign(1, TrackDef{});
    runConstructor(constructors_->dialog(*kind));
    // onAddTrack acts only when the constructor set GotTrack; the tree is then refreshed again.
    onAddTrack();
    RefreshTreeView();
  });
}

void KestrinWindowModel::onAddTrack() {
  // GotTrack is cleared, so each added track is counted once.
  if (!Table.GotTrack) return;
  Table.GotTrack = false;
  changed_ = true;
  RefreshTreeView();
}

void KestrinWindowModel::editTrack() {
  if (!editEnabled_) return;
  const int k = CurrentIndex;
  // Nothing happens without a current definition inside the table.
  if (k == kNoDefinition || k >= int(Table.TrackDefs.size())) return;
  const std::optional<ConstructorKind> kind = kindOfTyp(Table.TrackDefs[size_t(k)].Typ);
  if (!kind) return;
  guarded("EditTrack", [&] {
    // The copy is compared after the dialog to decide whether the library changed.
    const TrackDef before = Table.TrackDefs[size_t(k)];
    Table.Edit = true;
    Table.EditIndex = k;
    // The extra empty slot is not written, because libraryBytes stops at AllTracks.
    Table.TrackDefs.push_back(TrackDef{});
    ConstructorDialogModel& dialog = constructors_->dialog(*kind);
    dialog.FillUp(k);
    runConstructor(dialog);
    Table.Edit = false;
    if (!(Table.TrackDefs[size_t(k)] == before)) changed_ = true;
    // Frame, preview and status text show the definition as it is now.
    showTrack(k);
  });
}

void KestrinWindowModel::deleteTrack() {
  if (!deleteEnabled_) return;
  const int k = CurrentIndex;
  // The index must be below both AllTracks and the table size.
  if (k == kNoDefinition || k >= Table.library.AllTracks || k >= int(Table.TrackDefs.size())) return;
  // The question names the selected track node's text, or otherwise "Gleis" followed by k+1.
  const QString node = selectedNode_ >= 0 && tree_[size_t(selectedNode_)].role == KestrinNodeRole::Track
                          ? tree_[size_t(selectedNode_)].text
                          : QStringLiteral("Gleis") + QString::number(k + 1);
  if (!dialogs_.askYesNo(MessageIcon::Question, dialogs_.programTitle(),
                         QStringLiteral("Soll das Gleis '") + node + QStringLiteral("' gelöscht werden?")))
    return;
  guarded("DeleteTrack", [&] {
    // The deletion is made on a copy first: a failed write leaves the library as it was. It goes
    // to the work file only; the library's own file changes at "&Speichern".
    LibraryHeader header = Table.library;
    // Only the first AllTracks definitions are copied, so an empty slot is dropped.
    std::vector<TrackDef> defs(Table.TrackDefs.begin(), Table.TrackDefs.begin() + header.AllTracks);
    defs.erase(defs.begin() + k);
    header.AllTracks = std::int16_t(header.AllTracks - 1);
    const QString work = ensureTempFile();
    if (!writeLibrary(work, writeLibraryBytes(header, defs))) return;
    Table.library = header;
    Table.TrackDefs = std::move(defs);
    changed_ = true;
    // Reading back sets Path to the work file.
    readLibraryFile(work);
    showOpened();
  });
}

// ---- the tree's refresh

void KestrinWindowModel::RefreshTreeView() {
  // Does nothing until the library has tracks, as after "Neu".
  if (!Table.HasTracks) return;
  guarded("RefreshTreeView", [&] {
    const QString temp = ensureTempFile();
    if (!writeLibrary(temp, libraryBytes())) {
      // Nothing is read back: the tree shows what memory holds.
      showOpened();
      return;
    }
    // Temp is true only while the work file is read back.
    Temp = true;
    setStatus(QStringLiteral("Bibliothek aktualisieren..."));
    readLibraryFile(temp);
    showOpened();
    Temp = false;
  });
}

void KestrinWindowModel::timerTick() {
  if (constructorOpen_ || closed_) return;
  // The tree should hold AllTracks + 3 nodes. With no library it holds 1 while 3 are expected, and
  // RefreshTreeView then returns at once because HasTracks is false.
  if (int(tree_.size()) != Table.library.AllTracks + 3) RefreshTreeView();
}
