/*
 * Holds the options dialog's working copy. The constructor copies AppSettings and every library's
 * automatic-loading flag into plain fields and number boxes. The setters and click handlers change
 * only that copy, while enabled() gates the dependent controls. apply() validates the two numbers
 * before writing anything back into the settings, the open plan's author and changed library
 * files, and controls() renders the same state as name, value and enabled triples. The free
 * functions copy a chosen library file into the library folder after checking it, find a library's
 * gauge and rewrite one header flag in place.
 */
#include "app/OptionsModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cmath>
#include <limits>
#include <optional>

#include "app/FerolinProgram.h"
#include "app/PathText.h"
#include "app/SettingsMapping.h"
#include "base/AtomicWrite.h"
#include "base/SystemErrorText.h"
#include "base/NumberFormat.h"
#include "base/UserDialogs.h"
#include "libraries/ByteIO.h"
#include "libraries/LibraryFile.h"
#include "libraries/LibrarySet.h"
#include "libraries/Spuren.h"
#include "plan/Plan.h"

namespace {
const QString kAddTitle = QStringLiteral("Gleisbibliothek hinzufügen...");
const QString kAddNoAccess = QStringLiteral(
    "Die Gleisbibliothek konnte nicht hinzugefügt werden, da auf die Datei nicht zugegriffen werden kann.");

QString flagText(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

QString withTrailingSlash(QString folder) {
  if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

// A number box read as a whole number of `factor` units: empty, unreadable, negative or too
// large for the setting gives nothing. Halves go to the even neighbour.
std::optional<std::int32_t> wholeUnits(const QString& text, double factor) {
  // Example: text read as 2.6 with factor 4 gives 10.4, rounded to 10 units; 3.5 with factor 1
  // gives 4.
  const std::optional<double> v = parseDecimal(text);
  if (!v || !std::isfinite(*v) || *v < 0) return std::nullopt;
  const double units = std::nearbyint(*v * factor);
  // The range test must come before the cast, since converting a double above the int32 range is
  // undefined behaviour in C++.
  if (units > double(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
  return std::int32_t(units);
}

// The libraries the list shows: those whose header was read.
bool headerRead(const GleisBibliothek& lib) { return !lib.Path.isEmpty(); }

// A gauge index outside the table gives an empty name instead of reading past Spuren().
QString gaugeOf(const TrackDef& def) { return def.Spur < kSpurCount ? Spuren()[def.Spur].Name : QString(); }

// Why `bytes`, to be added to `folder` as `name`, would not be loaded there as a library; empty
// when it would.
QString refusalOfLibrary(const QByteArray& bytes, const QString& name, const QString& folder) {
  // The name is checked before any byte is parsed, since files without the extension are never
  // loaded.
  if (!name.endsWith(QLatin1String(".bbl")))
    return QStringLiteral("Der Dateiname endet nicht auf \".bbl\"; nur solche Dateien werden geladen.");
  const LibraryFileContents library = readLibraryBytes(bytes);
  if (library.status == LibraryReadStatus::BadSignature)
    return QStringLiteral("Die Datei ist keine Gleisbibliothek.");
  if (library.status == LibraryReadStatus::Damaged)
    return QStringLiteral("Die Gleisbibliothek ist beschädigt: Gleis %1 kann nicht gelesen werden.")
        .arg(library.damagedRecord + 1);
  // The libraries that stay beside it, by their headers.
  int tracks = library.header.AllTracks;
  const QDir dir(folder);
  for (const QString& other : GetFiles(folder)) {
    // The file of the same name is left out because the copy replaces it. Example: with A holding
    // 200 tracks and B 300, adding a new B with 400 counts 400 + 200 = 600.
    if (!other.endsWith(QLatin1String(".bbl")) || other == name) continue;
    QFile file(dir.filePath(other));
    // Each other library file adds its header's track count; a file that cannot be opened or whose
    // header does not read Ok adds nothing.
    if (!file.open(QIODevice::ReadOnly)) continue;
    const LibraryFileContents head = readLibraryBytes(file.read(kLibraryHeaderSize), false);
    if (head.status == LibraryReadStatus::Ok) tracks += head.header.AllTracks;
  }
  if (tracks > kMaxTrackDefs)
    return QStringLiteral("Mit ihr hätten die Gleisbibliotheken im Ordner zusammen %1 Gleise; es dürfen höchstens %2 sein.")
        .arg(tracks)
        .arg(kMaxTrackDefs);
  return {};
}
}  // namespace

const QStringList& OptionsModel::tabNames() {
  static const QStringList names{QStringLiteral("Allgemein"), QStringLiteral("Darstellung"),
                                 QStringLiteral("Gleisbibliotheken"), QStringLiteral("Konstruktion")};
  return names;
}

const QStringList& OptionsModel::colorNames() {
  static const QStringList names{QStringLiteral("Gleisschienen"),    QStringLiteral("Abschlussschwellen"),
                                 QStringLiteral("Gleisschwellen"),   QStringLiteral("Gleisbett"),
                                 QStringLiteral("Markierungsfarbe"), QStringLiteral("Bestellnr. Farbe"),
                                 QStringLiteral("HighLight Farbe")};
  return names;
}

OptionsModel::OptionsModel(const AppSettings& s, const LibrarySet* libraries) : libraries_(libraries) {
  Author = s.Author;
  SaveBiblios = s.SaveBiblios;
  BiblioPath = s.BiblioPath;
  SoundPath = s.SoundPath;
  // GraphicDetails 0, 1 or 2 splits into two boxes: sleepers for anything but 0, bed only for 2.
  Schwellen = s.GraphicDetails != 0;
  Bett = s.GraphicDetails == 2;
  Raster = s.Raster;
  // The setting holds quarters of the shown unit: a stored 10 appears as 2.5.
  RasterAbstand.setText(formatGeneral(s.RasterAbstand / 4.0));
  DrawText = s.DrawText;
  DrawByMove = s.DrawByMove;
  Mark = s.Mark;
  colors = {s.ColorLines, s.ColorBorder, s.ColorSchwellen, s.ColorBett, s.ColorSelect, s.ColorBest, s.ColHighlight};
  AutoConnect = s.AutoConnect;
  ConToleranz.setText(QString::number(s.ConToleranz));
  Rotate = s.Rotate;
  Arrows = s.Arrows;
  // Without a library set, the library list and autoLoad stay empty, and the library loop in apply
  // never runs.
  if (!libraries) return;
  for (const GleisBibliothek& lib : libraries->Biblios) {
    // autoLoad gets an entry for every library, read or not, so its indices match Biblios; the
    // list gets each trimmed name of a read header only once.
    autoLoad.push_back(lib.AutomaticStart);
    const QString name = lib.BName.trimmed();
    if (headerRead(lib) && !libraryList.contains(name)) libraryList << name;
  }
}

// Dependent controls follow the box or selection they hang on; any other name, unknown ones
// included, counts as enabled.
bool OptionsModel::enabled(const QString& name) const {
  if (name == QLatin1String("Bett")) return Schwellen;
  if (name == QLatin1String("RasterAbstand")) return Raster;
  if (name == QLatin1String("ConToleranz")) return AutoConnect;
  if (name == QLatin1String("Farbwert")) return selectedColor >= 0;
  if (name == QLatin1String("AutomatischLaden")) return selectedLibrary != kNoLibrary;
  return true;
}

OptionsModel::Outcome OptionsModel::setCheck(const QString& name, bool on) {
  bool* box = nullptr;
  if (name == QLatin1String("SaveBiblios")) box = &SaveBiblios;
  else if (name == QLatin1String("Schwellen")) box = &Schwellen;
  else if (name == QLatin1String("Bett")) box = &Bett;
  else if (name == QLatin1String("Raster")) box = &Raster;
  else if (name == QLatin1String("DrawText")) box = &DrawText;
  else if (name == QLatin1String("DrawByMove")) box = &DrawByMove;
  else if (name == QLatin1String("AutoConnect")) box = &AutoConnect;
  else if (name == QLatin1String("Rotate")) box = &Rotate;
  else if (name == QLatin1String("Arrows")) box = &Arrows;
  else if (name == QLatin1String("AutomatischLaden")) box = &autoLoadChecked;
  // An unknown name is reported before the enabled test, so it never comes back as Disabled.
  if (!box) return Outcome::Unknown;
  if (!enabled(name)) return Outcome::Disabled;
  *box = on;
  // The box and the selected library's working flag are kept equal; enabled() required a
  // selection, so the index is one clickLibrary set.
  if (box == &autoLoadChecked) autoLoad[std::size_t(selectedLibrary)] = on;
  return Outcome::Done;
}

OptionsModel::Outcome OptionsModel::setText(const QString& name, const QString& text) {
  // The plain text fields take any text without an enabled test; only the two number boxes are
  // gated.
  if (name == QLatin1String("Author")) Author = text;
  else if (name == QLatin1String("BiblioPath")) BiblioPath = text;
  else if (name == QLatin1String("SoundPath")) SoundPath = text;
  else if (name == QLatin1String("RasterAbstand") || name == QLatin1String("ConToleranz")) {
    if (!enabled(name)) return Outcome::Disabled;
    (name == QLatin1String("RasterAbstand") ? RasterAbstand : ConToleranz).setText(text);
  } else {
    return Outcome::Unknown;
  }
  return Outcome::Done;
}

OptionsModel::Outcome OptionsModel::typeText(const QString& name, const QString& keys) {
  NumberBox* box = name == QLatin1String("RasterAbstand") ? &RasterAbstand
                   : name == QLatin1String("ConToleranz") ? &ConToleranz
                                                          : nullptr;
  // Text fields without a key filter take the keys as their whole new text.
  if (!box) return setText(name, keys);
  if (!enabled(name)) return Outcome::Disabled;
  box->typeText(keys);
  return Outcome::Done;
}

void OptionsModel::setMark(int mark) { Mark = mark; }

void OptionsModel::clickColor(int index) {
  // An index outside the range is ignored and the earlier selection stays.
  if (index >= 0 && index < kColorCount) selectedColor = index;
}

bool OptionsModel::changeColor(UserDialogs& dialogs) {
  if (selectedColor < 0) return false;
  // A negative result from the chooser leaves the colour as it was; the method still returns true
  // because the button was enabled.
  const long chosen = dialogs.chooseColor(QStringLiteral("Farbe ändern"), colors[std::size_t(selectedColor)]);
  if (chosen >= 0) colors[std::size_t(selectedColor)] = chosen;
  return true;
}

void OptionsModel::searchLibraryFolder(UserDialogs& dialogs, const QString& appPath) {
  const QString chosen = dialogs.chooseFolder(QStringLiteral("Ordner für die Gleisbibliotheken suchen..."), appPath);
  // An empty answer keeps the path; a chosen folder gets its trailing slash.
  if (!chosen.isEmpty()) BiblioPath = withTrailingSlash(chosen);
}

bool OptionsModel::clickLibrary(const QString& entry) {
  if (!libraryList.contains(entry)) return false;
  // The detail fields are cleared first so nothing of the earlier selection survives the search.
  selectedLibrary = kNoLibrary;
  libraryName.clear();
  libraryStatus.clear();
  libraryGauge.clear();
  libraryTracks.clear();
  autoLoadChecked = false;
  // The first in load order is the one shown and edited when several share the name.
  for (int i = 0; libraries_ && i < int(libraries_->Biblios.size()); ++i) {
    const GleisBibliothek& lib = libraries_->Biblios[std::size_t(i)];
    if (!headerRead(lib) || lib.BName.trimmed() != entry) continue;
    libraryName = lib.BName.trimmed();
    libraryStatus = lib.Status;
    libraryTracks = QString::number(lib.AllTracks);
    libraryGauge = libraryGaugeName(*libraries_, i);
    // The check box shows the working flag, not the file's, so earlier clicks are kept when
    // switching libraries.
    autoLoadChecked = autoLoad[std::size_t(i)];
    selectedLibrary = i;
    break;
  }
  return true;
}

void OptionsModel::clickAutoLoad() {
  if (selectedLibrary == kNoLibrary) return;
  const std::size_t i = std::size_t(selectedLibrary);
  autoLoad[i] = !autoLoad[i];
  autoLoadChecked = autoLoad[i];
}

bool OptionsModel::apply(OptionsTarget& target) {
  AppSettings& s = *target.settings;
  UserDialogs& dialogs = *target.dialogs;
  // Numbers first: a value that cannot be taken stops the whole apply.
  std::optional<std::int32_t> raster;
  // With the grid off, its box is not parsed, so leftover invalid text there cannot stop the
  // apply, and the stored spacing stays.
  if (Raster) raster = wholeUnits(RasterAbstand.text(), 4);
  const std::optional<std::int32_t> tolerance = wholeUnits(ConToleranz.text(), 1);
  // When both numbers are bad, only the grid spacing is named.
  const QString invalid = Raster && !raster ? QStringLiteral("Rasterabstand")
                          : !tolerance      ? QStringLiteral("Toleranz")
                                            : QString();
  if (!invalid.isEmpty()) {
    dialogs.showMessage(MessageIcon::Warning, kProgramTitle,
                        QStringLiteral("Der Wert für %1 ist ungültig.").arg(invalid));
    return false;
  }

  // A missing library folder only warns: the rest is applied and apply still returns true, with
  // the old library path kept.
  if (!BiblioPath.isEmpty() && QFileInfo(BiblioPath).isDir()) {
    s.BiblioPath = withTrailingSlash(BiblioPath);
  } else {
    dialogs.showMessage(MessageIcon::Warning, kProgramTitle,
                        QStringLiteral("Warnung: Der Pfad der Gleisbibliotheken wurde nicht gefunden. Der Wert "
                                       "wird nicht übernommen."));
  }
  // A bed checked while sleepers are off is dropped here and gives 0.
  s.GraphicDetails = !Schwellen ? 0 : Bett ? 2 : 1;
  s.Raster = Raster;
  if (raster) s.RasterAbstand = *raster;
  s.DrawText = DrawText;
  s.Mark = std::uint8_t(Mark);
  s.Author = Author;
  if (target.plan) target.plan->Autor = Author;
  s.SaveBiblios = SaveBiblios;
  s.ColorLines = colors[0];
  s.ColorBorder = colors[1];
  s.ColorSchwellen = colors[2];
  s.ColorBett = colors[3];
  s.ColorSelect = colors[4];
  s.ColorBest = colors[5];
  s.ColHighlight = colors[6];
  s.DrawByMove = DrawByMove;
  s.AutoConnect = AutoConnect;
  // tolerance always holds a value here, since a missing one returned above.
  s.ConToleranz = *tolerance;
  s.Rotate = Rotate;
  s.Arrows = Arrows;

  // Only a flag the user changed is written, into the file the library was read from (an installed
  // system library: into the user's copy of it).
  if (target.libraries) {
    auto& libs = target.libraries->Biblios;
    // Both bounds matter: autoLoad was sized from the set the model was built with, which may
    // differ from the target's.
    for (std::size_t i = 0; i < libs.size() && i < autoLoad.size(); ++i) {
      GleisBibliothek& lib = libs[i];
      // Unchanged flags cause no write; a library without a read header is never written.
      if (!headerRead(lib) || lib.AutomaticStart == autoLoad[i]) continue;
      QString reason;
      const QString path = target.libraries->writablePath(int(i), &reason);
      // On failure the in-memory flag keeps its old value, so it still differs from the working
      // flag and the next apply tries again.
      if (!path.isEmpty() && writeAutoLoadFlag(path, autoLoad[i], &reason)) {
        lib.AutomaticStart = autoLoad[i];
      } else {
        dialogs.showMessage(MessageIcon::Error, kProgramTitle,
                            "Die Gleisbibliothek " + lib.Path + " konnte nicht gespeichert werden: " + reason);
      }
    }
  }
  // The callback runs even after library write errors, since the settings themselves were applied.
  if (target.applied) target.applied();
  return true;
}

std::vector<OptionsControl> OptionsModel::controls() const {
  auto check = [this](const char* name, bool on) {
    const QString n = QLatin1String(name);
    return OptionsControl{n, flagText(on), enabled(n)};
  };
  // With no colour selected, both colour fields are empty and the value field is disabled.
  const bool colorChosen = selectedColor >= 0;
  // The order follows the tabs; the library names form one value joined with '|'.
  return {
      {QStringLiteral("Author"), Author, true},
      check("SaveBiblios", SaveBiblios),
      {QStringLiteral("BiblioPath"), BiblioPath, true},
      {QStringLiteral("SoundPath"), SoundPath, true},
      check("Schwellen", Schwellen),
      check("Bett", Bett),
      check("Raster", Raster),
      {QStringLiteral("RasterAbstand"), RasterAbstand.text(), enabled(QStringLiteral("RasterAbstand"))},
      check("DrawText", DrawText),
      check("DrawByMove", DrawByMove),
      {QStringLiteral("Mark"), QString::number(Mark), true},
      {QStringLiteral("Farbe"), colorChosen ? colorNames()[selectedColor] : QString(), true},
      {QStringLiteral("Farbwert"), colorChosen ? QString::number(colors[std::size_t(selectedColor)]) : QString(),
       colorChosen},
      {QStringLiteral("Bibliotheken"), libraryList.join(QLatin1Char('|')), true},
      {QStringLiteral("Name"), libraryName, true},
      {QStringLiteral("Status"), libraryStatus, true},
      {QStringLiteral("Spur"), libraryGauge, true},
      {QStringLiteral("Gleise"), libraryTracks, true},
      check("AutomatischLaden", autoLoadChecked),
      check("AutoConnect", AutoConnect),
      {QStringLiteral("ConToleranz"), ConToleranz.text(), enabled(QStringLiteral("ConToleranz"))},
      check("Rotate", Rotate),
      check("Arrows", Arrows),
  };
}

void addLibraryFile(OptionsTarget& target) {
  UserDialogs& dialogs = *target.dialogs;
  AppSettings& s = *target.settings;
  auto fail = [&](const QString& reason) {
    dialogs.showMessage(MessageIcon::Warning, kProgramTitle,
                        QStringLiteral("Die Gleisbibliothek konnte nicht hinzugefügt werden: ") + reason);
  };
  // effectiveLibraryFolder decides the target; with none the user is told and no file dialog
  // opens.
  const QString folder = effectiveLibraryFolder(s.BiblioPath, target.appPath);
  if (folder.isEmpty()) {
    fail(QStringLiteral("Es gibt keinen Ordner für die Gleisbibliotheken."));
    return;
  }
  // An installed program's folder for the user is made when first written.
  QDir().mkpath(folder);
  const QString file = dialogs.chooseOpenFile(kAddTitle, s.LastPath, QStringLiteral("Gleisbibliotheken (*.bbl)"));
  if (file.isEmpty()) return;
  // LastPath moves as soon as a file is chosen, even when the copy is refused later.
  s.LastPath = FolderOf(file);
  const QString name = FileNameOf(file);
  const QString destination = QDir(folder).filePath(name);
  // A file that cannot be read, or a copy that may not be written or is in use, is the failure the
  // user is told about in these words; any other (a full disk) names its reason.
  auto refused = [&] { dialogs.showMessage(MessageIcon::Warning, kProgramTitle, kAddNoAccess); };
  QFile source(file);
  if (!source.open(QIODevice::ReadOnly)) {
    refused();
    return;
  }
  // The bytes read once are both checked and written, so the copy is exactly what was checked.
  const QByteArray bytes = source.readAll();
  source.close();
  // Read first: whatever lies in the library folder is loaded at every start.
  if (const QString reason = refusalOfLibrary(bytes, name, folder); !reason.isEmpty()) {
    fail(reason);
    return;
  }
  // Replacing is asked only after the file passed the checks; declining leaves the folder
  // unchanged.
  if (QFileInfo::exists(destination) &&
      !dialogs.askYesNo(MessageIcon::Question, kAddTitle,
                        "Die Datei '" + name + "' ist bereits vorhanden. Möchten Sie sie ersetzen?"))
    return;
  if (const AtomicWriteResult written = writeFileAtomically(destination, bytes); !written) {
    // The OS error picks the message: permission, busy or text-busy errors get the no-access text,
    // others the writer's own reason.
    const int e = written.osError;
    if (e == EACCES || e == EPERM || e == EBUSY || e == ETXTBSY)
      refused();
    else
      fail(written.reason);
    return;
  }
  dialogs.showMessage(MessageIcon::Information, kProgramTitle,
                      "Die Gleisbibliothek '" + name + "' wird beim nächstem Programmstart verfügbar sein!");
}

QString libraryGaugeName(const LibrarySet& libraries, int index) {
  if (index < 0 || index >= int(libraries.Biblios.size())) return {};
  const GleisBibliothek& lib = libraries.Biblios[std::size_t(index)];
  if (lib.Status == GleisBibliothek::kGeladen) {
    // Loaded libraries are searched through their definitions, numbered from 1 to AllTracks, for
    // the first valid one.
    for (int k = 1; k <= lib.AllTracks; ++k) {
      const TrackDef* def = libraries.definition(index, k);
      if (def && def->Gueltig) return gaugeOf(*def);
    }
    return {};
  }
  // Otherwise the file is read again and only its first record past the header is looked at.
  if (!headerRead(lib)) return {};
  QFile file(lib.Path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  const LibraryFileContents head = readLibraryBytes(bytes, false);
  // A library with no tracks has no record to take a gauge from.
  if (head.status != LibraryReadStatus::Ok || head.header.AllTracks < 1) return {};
  ByteReader in(bytes);
  in.raw(kLibraryHeaderSize);
  TrackDef first;
  if (ReadTrackDef(in, first) != RecordReadResult::Ok || !first.Gueltig) return {};
  return gaugeOf(first);
}

bool writeAutoLoadFlag(const QString& path, bool on, QString* reason) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (reason) *reason = fileErrorText(file);
    return false;
  }
  QByteArray bytes = file.readAll();
  file.close();
  // Only the header is checked, so a file whose records are damaged can still have its flag
  // changed.
  if (readLibraryBytes(bytes.left(kLibraryHeaderSize), false).status != LibraryReadStatus::Ok) {
    if (reason) *reason = QStringLiteral("Die Datei ist keine Gleisbibliothek.");
    return false;
  }
  // The flag is the header's last field.
  ByteWriter flag;
  flag.flag16(on);
  // Example: the bytes at kLibraryHeaderSize - 2 and kLibraryHeaderSize - 1 are replaced in the
  // full content, and the whole file is then rewritten atomically.
  bytes.replace(kLibraryHeaderSize - 2, 2, flag.bytes());
  return writeFileAtomically(path, bytes, reason);
}
