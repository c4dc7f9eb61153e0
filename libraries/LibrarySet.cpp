/*
 * Keeps the track libraries of the user folder and the system folder in one shared definition
 * table, TrackDefs, where each library owns a contiguous slice starting at its 1-based StartIndex.
 * LoadAllBiblios lists the files, and assignSlices hands out slices from the last file backwards.
 * For each file OpenBiblio reads the header and, for libraries loaded at start, the records into
 * the slice. A plan's own definitions live in an extra PlanOwned library placed after all held
 * slices. loadLibraries marks chosen libraries for start, saves them (copying system files into
 * the user folder first) and rebuilds the set.
 */
#include "libraries/LibrarySet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

#include "libraries/ErrorTexts.h"
#include "base/AtomicWrite.h"
#include "base/ProgramLayout.h"
#include "base/UserDialogs.h"

namespace {
const QString kDamaged = QStringLiteral("Dise Gleisbibliothek ist beschädigt!");

// The whole file, mapped where possible; empty with ok=false when it cannot be read.
struct FileBytes {
  QFile file;
  QByteArray copy;
  const char* data = nullptr;
  qsizetype size = 0;
  bool ok = false;

  // Maps the file when possible and otherwise reads it into copy. data then points into one of
  // them and is valid only while this object lives, so readers built on it must not outlive it. An
  // empty file counts as ok with null data.
  explicit FileBytes(const QString& path) : file(path) {
    if (!file.open(QIODevice::ReadOnly)) return;
    size = file.size();
    if (size == 0) {
      ok = true;
      return;
    }
    if (uchar* mapped = file.map(0, size)) {
      data = reinterpret_cast<const char*>(mapped);
    } else {
      copy = file.readAll();
      data = copy.constData();
      size = copy.size();
    }
    ok = true;
  }
  ~FileBytes() { file.close(); }  // also unmaps
};

QString tableFullReason() {
  return QStringLiteral("Alle Gleisbibliotheken zusammen dürfen höchstens %1 Gleise haben.").arg(kMaxTrackDefs);
}

// Only grows, so a smaller size never drops the definitions of other libraries.
void growTo(std::vector<TrackDef>& defs, qsizetype size) {
  if (qsizetype(defs.size()) < size) defs.resize(size);
}
}  // namespace

LibraryHeader GleisBibliothek::header() const {
  return LibraryHeader{BName, BVersion, PrgVersNeed, AllTracks, AllBmpObjects, AutomaticStart};
}

bool GleisBibliothek::OpenBiblio(const QString& Pfad, int Number, bool Ignore, std::vector<TrackDef>& TrackDefs,
                                 UserDialogs& dialogs, LibraryLoadObserver* observer) {
  Q_UNUSED(Number);
  if (Pfad.isEmpty() || !QFileInfo(Pfad).isFile()) {
    dialogs.showMessage(MessageIcon::None, dialogs.programTitle(),
                        "Die Gleisbibliothek " + Pfad + " konnte nicht gefunden werden.");
    return false;
  }
  FileBytes file(Pfad);
  // Only the first header bytes are wrapped, without copying. A short file gives fewer bytes,
  // which readLibraryBytes rejects.
  const QByteArray headerBytes =
      file.ok ? QByteArray::fromRawData(file.data, std::min<qsizetype>(file.size, kLibraryHeaderSize)) : QByteArray();
  const LibraryFileContents head = readLibraryBytes(headerBytes, false);
  if (!file.ok || head.status != LibraryReadStatus::Ok) {
    dialogs.showMessage(MessageIcon::Error, dialogs.programTitle(), ErrorText(9, Pfad));
    return false;
  }
  // Example: StartIndex 1 with 500 tracks ends at position 500, which must not exceed
  // kMaxTrackDefs. A StartIndex below 1 is refused as well.
  if (StartIndex < 1 || StartIndex + int(head.header.AllTracks) - 1 > kMaxTrackDefs) {
    // Positions in the table and in plan files are 16-bit: a library beyond that cannot get a slice.
    dialogs.showMessage(MessageIcon::Error, dialogs.programTitle(),
                        "Die Gleisbibliothek " + Pfad + " passt nicht mehr in die Gleistabelle: " +
                            tableFullReason());
    return false;
  }
  BName = head.header.BName;
  BVersion = head.header.BVersion;
  PrgVersNeed = head.header.PrgVersNeed;
  AllTracks = head.header.AllTracks;
  AllBmpObjects = head.header.AllBmpObjects;
  // With Ignore the AutomaticStart already set on this object is kept instead of the file's flag.
  if (!Ignore) AutomaticStart = head.header.AutomaticStart;

  Path = Pfad;
  Status = kGeoeffnet;
  if (observer) observer->loadingStarted(QStringLiteral("Gleisbibliotheken werden geladen..."), ShowWindow);

  const qsizetype first = qsizetype(StartIndex) - 1;  // 0-based table position of record 1
  // Without AutomaticStart only the header is kept and the slice is filled with default
  // definitions, so the positions of later libraries stay unchanged; Status stays kGeoeffnet.
  if (!AutomaticStart) {
    growTo(TrackDefs, first + AllTracks);
    return true;
  }

  if (observer) observer->statusChanged("Bibliothek '" + BName + "' wird geladen...");
  ByteReader in(file.data, file.size);
  in.raw(kLibraryHeaderSize);
  // The whole slice exists up front, so damage that stops the reading leaves it complete.
  growTo(TrackDefs, first + AllTracks);
  bool damaged = false;
  for (int k = 0; k < AllTracks && !damaged; ++k) {
    const int i = StartIndex + k;
    if (observer) {
      observer->advanceProgress();
      if (i > 1)
        observer->statusChanged("Bibliothek '" + BName + "' - Datei 'Track" + QString::number(k + 1) +
                                ".bbd' wird geladen...");
    }
    TrackDef& def = TrackDefs[i - 1];
    // Each slot is reset first, because ReadTrackDef expects arrays the caller has reset.
    def = TrackDef{};
    if (ReadTrackDef(in, def) == RecordReadResult::Damaged) {
      // One message per library: the records after a damaged one cannot be found anyway.
      dialogs.showMessage(MessageIcon::Error, dialogs.programTitle(), kDamaged);
      damaged = true;
    }
    if (observer) observer->processEvents();
  }
  if (observer)
    observer->statusChanged(
        QStringLiteral("Sie können Gleise einer Bibliothek wählen und platzieren. Es ist kein Gleis gewählt."));
  // Even after damage the library counts as loaded; slots not reached keep what they held.
  Status = kGeladen;
  return true;
}

bool GleisBibliothek::SaveAs(const QString& Pfad, const std::vector<TrackDef>& TrackDefs, UserDialogs& dialogs) const {
  ByteWriter out;
  out.raw(writeLibraryHeader(header()));
  // Records are written only for a loaded library. For an opened-only library just the header goes
  // over the file start, and overwriteFileStart keeps the old records after it.
  if (Status == kGeladen) {
    for (int k = 0; k < AllTracks; ++k) {
      const qsizetype p = qsizetype(StartIndex) - 1 + k;
      // Positions outside the table write a default record, so the file still holds AllTracks
      // records.
      WriteBBD(p >= 0 && p < qsizetype(TrackDefs.size()) ? TrackDefs[p] : TrackDef{}, out);
    }
  }
  QString error;
  if (!overwriteFileStart(Pfad, out.bytes(), &error)) {
    dialogs.showMessage(MessageIcon::Error, dialogs.programTitle(),
                        "Die Gleisbibliothek " + Pfad + " konnte nicht gespeichert werden: " + error);
    return false;
  }
  return true;
}

namespace {
// Case-insensitive, then by bytes: the same on every machine.
bool listingOrder(const QString& a, const QString& b) {
  // Example: "a.bbl" and "A.bbl" are equal ignoring case; then by UTF-8 bytes "A.bbl" comes first,
  // since 0x41 < 0x61.
  const int c = a.compare(b, Qt::CaseInsensitive);
  if (c != 0) return c < 0;
  return a.toUtf8() < b.toUtf8();
}
}  // namespace

QStringList GetFiles(const QString& Pfad) {
  QDir dir(Pfad);
  if (Pfad.isEmpty() || !dir.exists()) return {};
  // NoSort leaves the whole order to listingOrder, so it does not depend on how the system lists
  // the folder.
  QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
  std::sort(names.begin(), names.end(), listingOrder);
  return names;
}

void LibrarySet::reset() {
  Biblios.clear();
  // The table keeps one default entry at position 0 until a slice overwrites it.
  TrackDefs.assign(1, TrackDef{});
  BibliosPresent = false;
  planAttached_ = false;
  planDefinitions_.clear();
}

QStringList LibrarySet::libraryFiles() const {
  const auto libraryNames = [](const QString& folder) {
    QStringList names = GetFiles(folder);
    names.erase(std::remove_if(names.begin(), names.end(), [](const QString& n) { return !n.endsWith(".bbl"); }),
                names.end());
    return names;
  };
  QStringList names = libraryNames(BiblioPath);
  // A name present in both folders is taken from the user folder only, so a user copy hides the
  // system file of that name.
  const QSet<QString> own(names.begin(), names.end());
  for (const QString& name : libraryNames(SystemBiblioPath))
    if (!own.contains(name)) names << name;
  // The list is sorted again only when system names were appended, merging both folders into one
  // order.
  if (names.size() > own.size()) std::sort(names.begin(), names.end(), listingOrder);
  QStringList files;
  for (const QString& name : names)
    files << QDir(own.contains(name) ? BiblioPath : SystemBiblioPath).filePath(name);
  return files;
}

void LibrarySet::LoadAllBiblios() {
  const QStringList files = libraryFiles();
  if (files.isEmpty()) return;

  Biblios.assign(files.size(), GleisBibliothek{});
  if (observer_) observer_->setProgressMaximum(int(files.size()));
  // k is the file index, so Biblios[k] is opened from files[k].
  assignSlices(false, [&](int k, GleisBibliothek& lib) {
    return lib.OpenBiblio(files[k], k, false, TrackDefs, *dialogs_, observer_);
  });
  BibliosPresent = true;
  // An attached plan library is placed again behind the newly assigned slices.
  if (planAttached_) placePlanLibrary();
}

void discoverLibraries(LibrarySet& libraries, const QString& folder) {
  QString cleaned = QDir::cleanPath(folder);
  // BiblioPath always ends with a slash.
  if (!cleaned.endsWith(QLatin1Char('/'))) cleaned += QLatin1Char('/');
  libraries.BiblioPath = cleaned;
  libraries.SystemBiblioPath = ProgramLayout::current().systemLibrariesBeside(cleaned);
  libraries.LoadAllBiblios();
}

QString LibrarySet::writablePath(int index, QString* reason) {
  if (index < 0 || index >= int(Biblios.size())) return {};
  GleisBibliothek& lib = Biblios[std::size_t(index)];
  const QFileInfo file(lib.Path);
  // Only files in the system folder are copied; any other path is written in place.
  if (SystemBiblioPath.isEmpty() || !sameFolder(file.absolutePath(), SystemBiblioPath)) return lib.Path;
  const QString copy = QDir(BiblioPath).filePath(file.fileName());
  QFile source(lib.Path);
  QString why;
  if (BiblioPath.isEmpty()) {
    why = QStringLiteral("Es gibt keinen Ordner für die eigenen Gleisbibliotheken.");
  } else if (!QDir().mkpath(BiblioPath)) {
    why = QStringLiteral("Der Ordner %1 konnte nicht angelegt werden.").arg(BiblioPath);
  } else if (!source.open(QIODevice::ReadOnly)) {
    why = source.errorString();
  } else if (writeFileAtomically(copy, source.readAll(), &why)) {
    // On success Path points to the copy, so the following save and reload use the user folder.
    lib.Path = copy;
    return copy;
  }
  if (reason) *reason = why;
  return {};
}

void LibrarySet::assignSlices(bool openedOnly, const std::function<bool(int number, GleisBibliothek& lib)>& open) {
  int nextStart = 1;
  // Slices are given from the last library backwards: with libraries of 10, 20 and 5 tracks, the
  // last starts at 1, the middle at 6 and the first at 26.
  for (int k = int(Biblios.size()) - 1; k >= 0; --k) {
    GleisBibliothek& lib = Biblios[std::size_t(k)];
    if (openedOnly && lib.Path.isEmpty()) continue;  // never opened: it holds no slice
    lib.StartIndex = nextStart;
    // A library that fails to open keeps its StartIndex but takes no room, so the next one starts
    // at the same position.
    if (open(k, lib)) nextStart += lib.AllTracks;
  }
}

const TrackDef* LibrarySet::definition(int position) const {
  if (position < 0 || position >= int(TrackDefs.size())) return nullptr;
  return &TrackDefs[position];
}

int LibrarySet::position(int library, int number) const {
  if (library < 0 || library >= int(Biblios.size())) return -1;
  // number is 1-based within the library: StartIndex 6 with number 1 gives position 5. A negative
  // result makes definition() return null.
  return int(Biblios[std::size_t(library)].StartIndex) - 1 + number - 1;
}

const TrackDef* LibrarySet::definition(int library, int number) const {
  const int p = position(library, number);
  return p < 0 ? nullptr : definition(p);
}

int LibrarySet::indexOfName(const QString& name, NameMatch rule) const {
  const QString wanted = name.trimmed();
  int found = -1;
  for (int i = 0; i < int(Biblios.size()); ++i) {
    // Plan libraries never match. Names are compared with surrounding blanks trimmed on both
    // sides; First returns the earliest match, otherwise the last match is returned.
    if (Biblios[std::size_t(i)].PlanOwned || Biblios[std::size_t(i)].BName.trimmed() != wanted) continue;
    if (rule == NameMatch::First) return i;
    found = i;
  }
  return found;
}

QStringList LibrarySet::chooserEntries(bool trackListWaiting) const {
  QStringList entries;
  // Nothing is offered before libraries are present or while a track list is waiting.
  if (!BibliosPresent || trackListWaiting) return entries;
  bool anyOpened = false;
  for (const auto& lib : Biblios) {
    if (lib.PlanOwned) continue;
    if (lib.Status == GleisBibliothek::kGeladen) {
      const QString name = lib.BName.trimmed();
      // A name shared by several loaded libraries is listed once.
      if (!entries.contains(name)) entries << name;
    } else if (lib.Status == GleisBibliothek::kGeoeffnet) {
      anyOpened = true;
    }
  }
  // One extra entry is appended when any library is opened but not loaded.
  if (anyOpened) entries << kMoreLibrariesEntry;
  return entries;
}

std::vector<int> LibrarySet::unloadedLibraries() const {
  std::vector<int> result;
  for (int i = 0; i < int(Biblios.size()); ++i)
    if (Biblios[i].Status == GleisBibliothek::kGeoeffnet) result.push_back(i);
  return result;
}

int LibrarySet::planLibrary() const {
  if (!planAttached_) return -1;
  // Searched from the end, since placePlanLibrary appends the plan library.
  for (int i = int(Biblios.size()) - 1; i >= 0; --i)
    if (Biblios[std::size_t(i)].PlanOwned) return i;
  return -1;
}

int LibrarySet::attachPlanLibrary(const QString& name) {
  if (!planAttached_ || planName_ != name) {
    planAttached_ = true;
    planName_ = name;
    placePlanLibrary();
  }
  return planLibrary();
}

int LibrarySet::addPlanDefinition(const TrackDef& def) {
  // Uses the current name, or an empty one when nothing is attached. Attaching always places a
  // plan library, so index is valid here.
  const int index = attachPlanLibrary(planAttached_ ? planName_ : QString());
  GleisBibliothek& lib = Biblios[std::size_t(index)];
  const int position = int(lib.StartIndex) - 1 + int(planDefinitions_.size());  // 0-based
  // Positions beyond the 16-bit range are refused: position 32767 would be number 32768, so -1 is
  // returned and nothing is stored.
  if (position + 1 > std::numeric_limits<std::int16_t>::max()) return -1;
  planDefinitions_.push_back(def);
  growTo(TrackDefs, qsizetype(position) + 1);
  TrackDefs[std::size_t(position)] = def;
  // The returned count is also the 1-based number of the new definition within the plan library.
  lib.AllTracks = std::int16_t(planDefinitions_.size());
  return lib.AllTracks;
}

void LibrarySet::removePlanLibrary() {
  planAttached_ = false;
  planDefinitions_.clear();
  std::erase_if(Biblios, [](const GleisBibliothek& b) { return b.PlanOwned; });
}

void LibrarySet::placePlanLibrary() {
  std::erase_if(Biblios, [](const GleisBibliothek& b) { return b.PlanOwned; });
  // Only opened or loaded libraries hold slices. Slices 1..5 and 6..25 give end 25, so the plan
  // library starts at 26.
  int end = 0;  // the folder's slices end here (1-based position of their last definition)
  for (const GleisBibliothek& b : Biblios)
    if (b.Status != GleisBibliothek::kNichtGeladen) end = std::max(end, int(b.StartIndex) + int(b.AllTracks) - 1);
  GleisBibliothek lib;
  lib.PlanOwned = true;
  lib.Status = GleisBibliothek::kGeladen;
  lib.AutomaticStart = true;
  lib.BName = planName_;
  lib.BVersion = 1;
  lib.StartIndex = std::int16_t(std::min(end + 1, int(std::numeric_limits<std::int16_t>::max())));
  lib.AllTracks = std::int16_t(planDefinitions_.size());
  const std::size_t first = std::size_t(lib.StartIndex) - 1;
  growTo(TrackDefs, qsizetype(first + planDefinitions_.size()));
  // The stored plan definitions are copied into the new slice, so the plan keeps them after a
  // reload moves its start.
  std::copy(planDefinitions_.begin(), planDefinitions_.end(), TrackDefs.begin() + qsizetype(first));
  Biblios.push_back(lib);
}

void LibrarySet::loadLibraries(const std::vector<int>& chosen) {
  if (observer_) {
    observer_->setBusy(true);
    observer_->reloading(true);
  }
  for (int i : chosen) {
    if (i < 0 || i >= int(Biblios.size())) continue;
    QString reason;
    const QString path = writablePath(i, &reason);
    GleisBibliothek& lib = Biblios[i];
    if (path.isEmpty()) {
      dialogs_->showMessage(MessageIcon::Error, dialogs_->programTitle(),
                            "Die Gleisbibliothek " + lib.Path + " konnte nicht gespeichert werden: " + reason);
      continue;
    }
    // Marked for start, so the reload below reads its records into the table.
    lib.AutomaticStart = true;
    lib.SaveAs(path, TrackDefs, *dialogs_);
  }
  // The whole set is rebuilt, so the newly marked libraries are read and every slice is assigned
  // again.
  Biblios.clear();
  LoadAllBiblios();
  if (observer_) {
    observer_->reloading(false);
    observer_->librariesChanged();
    observer_->setBusy(false);
  }
}
