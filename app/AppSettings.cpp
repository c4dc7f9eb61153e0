#include "app/AppSettings.h"

#include <QSettings>
#include <QStandardPaths>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <type_traits>
#include <utility>

#include "app/SystemInfo.h"
#include "base/AtomicWrite.h"
#include "base/NumberFormat.h"
#include "base/ProgramLayout.h"

namespace {
const QString kSettings = QStringLiteral("Settings");
const QString kSteuerung = QStringLiteral("Steuerung");

// One entry of the recent plans; the reader appends what it finds, the writer removes the keys of
// entries the list no longer has.
template <class List>
struct RecentPlanSlot {
  List& list;
  int index;
};

constexpr const char* kRecentPlanKeys[kRecentPlanCount] = {"RecentPlan1", "RecentPlan2", "RecentPlan3",
                                                           "RecentPlan4", "RecentPlan5", "RecentPlan6",
                                                           "RecentPlan7", "RecentPlan8"};

// Calls `v(section, key, member)` for every stored member, in reading order. Load and save share it,
// so no key can be read without being written or the other way round.
template <class Settings, class Visitor>
void visitKeys(Settings& s, Visitor& v) {
  v(kSettings, "AutoConnect", s.AutoConnect);
  v(kSettings, "ColorBest", s.ColorBest);
  v(kSettings, "BiblioPath", s.BiblioPath);
  v(kSettings, "ColorBett", s.ColorBett);
  v(kSettings, "ColorBorder", s.ColorBorder);
  v(kSettings, "ColorLines", s.ColorLines);
  v(kSettings, "ColorSchwellen", s.ColorSchwellen);
  v(kSettings, "ColorSelect", s.ColorSelect);
  v(kSettings, "ConToleranz", s.ConToleranz);
  v(kSettings, "GraphicDetails", s.GraphicDetails);
  v(kSettings, "Author", s.Author);
  v(kSettings, "Raster", s.Raster);
  v(kSettings, "RasterAbstand", s.RasterAbstand);
  v(kSettings, "SaveBiblios", s.SaveBiblios);
  v(kSettings, "SoundPath", s.SoundPath);
  v(kSettings, "DrawText", s.DrawText);
  v(kSettings, "Mark", s.Mark);
  v(kSettings, "DrawByMove", s.DrawByMove);
  v(kSettings, "LastMP", s.LastMP);
  v(kSettings, "Arrows", s.Arrows);
  v(kSettings, "ReactTime", s.ReactTime);
  v(kSettings, "WaitTime", s.WaitTime);
  v(kSettings, "LastPath", s.LastPath);
  v(kSettings, "Lineale", s.Lineale);
  v(kSettings, "DrawBestP", s.DrawBestP);
  v(kSettings, "DrawBettP", s.DrawBettP);
  v(kSettings, "DrawLinealsP", s.DrawLinealsP);
  v(kSettings, "DrawRasterP", s.DrawRasterP);
  v(kSettings, "DrawSchwellenP", s.DrawSchwellenP);
  v(kSettings, "Rotate", s.Rotate);
  v(kSettings, "Header", s.Header);
  v(kSettings, "ShowTips", s.ShowTips);
  v(kSettings, "TipNumber", s.TipNumber);
  v(kSettings, "ShowTrennstellen", s.ShowTrennstellen);
  v(kSettings, "JPEGQuality", s.JPEGQuality);
  v(kSettings, "ShowListe", s.ShowListe);
  v(kSettings, "DoPositioning", s.DoPositioning);
  v(kSettings, "DoAdding", s.DoAdding);
  v(kSettings, "ExtInfos", s.ExtInfos);
  v(kSettings, "UseTextur", s.UseTextur);
  v(kSettings, "BackColor", s.BackColor);
  v(kSettings, "Textur", s.Textur);
  v(kSettings, "ColHighlight", s.ColHighlight);
  v(kSettings, "ShowGP", s.ShowGP);
  v(kSettings, "SysLeiste", s.SysLeiste);
  v(kSettings, "WLeiste", s.WLeiste);
  v(kSettings, "LastBiblio", s.LastBiblio);

  v(kSteuerung, "AnzCboxes", s.AnzCboxes);
  v(kSteuerung, "AnzExtBoxes", s.AnzExtBoxes);
  v(kSteuerung, "BetriebState", s.BetriebState);
  v(kSteuerung, "CheckForEvents", s.CheckForEvents);
  v(kSteuerung, "Port", s.Port);
  v(kSteuerung, "ResetState", s.ResetState);
  v(kSteuerung, "AutoSearch", s.AutoSearch);
  v(kSteuerung, "UseAuto", s.UseAuto);

  v(kSettings, "MainWindowState", s.MainWindowState);
  v(kSettings, "MainWidth", s.MainWidth);
  v(kSettings, "MainHeight", s.MainHeight);
  v(kSettings, "MainLeft", s.MainLeft);
  v(kSettings, "MainTop", s.MainTop);
  v(kSettings, "GLPWindowState", s.GLPWindowState);
  v(kSettings, "GLPLeft", s.GLPLeft);
  v(kSettings, "GLPTop", s.GLPTop);
  v(kSettings, "GLPWidth", s.GLPWidth);
  v(kSettings, "GLPHeight", s.GLPHeight);
  for (int i = 0; i < kRecentPlanCount; ++i)
    v(kSettings, kRecentPlanKeys[i], RecentPlanSlot<std::remove_reference_t<decltype((s.RecentPlans))>>{s.RecentPlans, i});
}

QString keyPath(const QString& section, const char* key) { return section + QLatin1Char('/') + QLatin1String(key); }

// The shortest German text that reads back to the same 32-bit float.
QString floatText(float value) {
  for (int digits = 7; digits <= 9; ++digits) {
    QString s = QString::number(double(value), 'g', digits);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    const auto back = parseDecimal(s);
    if (back && float(*back) == value) return s;
  }
  return formatGeneral(value);
}

// The values the program's dialogs can give a setting; a stored value outside them (edited by hand,
// or by another tool) reads as unreadable and the default stays. Keys not listed take their type's range.
struct KeyRange {
  const char* key;
  long long min;
  long long max;
};
constexpr KeyRange kKeyRanges[] = {
    {"ConToleranz", 0, std::numeric_limits<std::int32_t>::max()},    // options: a whole number of mm
    {"RasterAbstand", 0, std::numeric_limits<std::int32_t>::max()},  // options: cm × 4, not negative
    {"GraphicDetails", 0, 2},                                        // rails; sleepers; sleepers and bed
    {"Mark", 0, 2},                                                  // frame; colour; both
    {"LastMP", 0, 5},                                                // the rotate dialog's pivots
    {"ShowListe", 0, 1},                                             // kind or order number
    {"JPEGQuality", 0, 100},
    {"LastBiblio", -1, std::numeric_limits<std::int16_t>::max()},    // a chooser position, -1 for none
    {"MainWindowState", 0, 2},                                       // normal, minimised, maximised
    {"GLPWindowState", 0, 2},
};

bool inRange(const char* key, long long value) {
  for (const KeyRange& r : kKeyRanges)
    if (std::strcmp(r.key, key) == 0) return value >= r.min && value <= r.max;
  return true;
}

// Longer values are no setting of ours: they are passed over rather than carried through the run.
constexpr qsizetype kLongestValue = 64 * 1024;

std::optional<long long> integerText(const QString& text) {
  bool ok = false;
  const long long v = text.trimmed().toLongLong(&ok);
  return ok ? std::optional<long long>(v) : std::nullopt;
}

// Reads each key's text from `source`; `taken` counts the values that were read.
struct Reader {
  std::function<std::optional<QString>(const QString& section, const char* key)> source;
  int taken = 0;

  std::optional<QString> text(const QString& section, const char* key) {
    std::optional<QString> t = source(section, key);
    if (t && t->size() > kLongestValue) return std::nullopt;
    return t;
  }
  template <class T>
  void take(T& member, T value) {
    member = value;
    ++taken;
  }
  void operator()(const QString& section, const char* key, bool& member) {
    const auto t = text(section, key);
    if (!t) return;
    if (t->trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) take(member, true);
    if (t->trimmed().compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) take(member, false);
  }
  // Colours: only 24-bit values are colours.
  void operator()(const QString& section, const char* key, long& member) {
    const auto t = text(section, key);
    if (!t) return;
    const auto v = integerText(*t);
    if (v && *v >= 0 && *v <= 0xFFFFFF) take(member, long(*v));
  }
  template <class Int>
  void integer(const QString& section, const char* key, Int& member) {
    const auto t = text(section, key);
    if (!t) return;
    const auto v = integerText(*t);
    if (v && *v >= std::numeric_limits<Int>::min() && *v <= std::numeric_limits<Int>::max() && inRange(key, *v))
      take(member, Int(*v));
  }
  void operator()(const QString& section, const char* key, std::uint8_t& member) { integer(section, key, member); }
  void operator()(const QString& section, const char* key, std::int16_t& member) { integer(section, key, member); }
  void operator()(const QString& section, const char* key, std::int32_t& member) { integer(section, key, member); }
  void operator()(const QString& section, const char* key, float& member) {
    const auto t = text(section, key);
    if (!t) return;
    const auto v = parseDecimal(*t);
    if (v && std::abs(*v) <= double(std::numeric_limits<float>::max())) take(member, float(*v));
  }
  void operator()(const QString& section, const char* key, std::optional<float>& member) {
    float value = std::numeric_limits<float>::quiet_NaN();
    (*this)(section, key, value);
    if (!std::isnan(value)) member = value;
  }
  void operator()(const QString& section, const char* key, QString& member) {
    if (const auto t = text(section, key)) take(member, *t);
  }
  // Read in order into an empty list, empty entries and gaps close up.
  void operator()(const QString& section, const char* key, RecentPlanSlot<QStringList> slot) {
    const auto t = text(section, key);
    if (!t || t->isEmpty()) return;
    if (slot.index < slot.list.size())
      slot.list[slot.index] = *t;
    else if (slot.list.size() < kRecentPlanCount)
      slot.list << *t;
    ++taken;
  }
};

Reader storeReader(QSettings& store) {
  return Reader{[&store](const QString& section, const char* key) -> std::optional<QString> {
    const QVariant v = store.value(keyPath(section, key));
    if (!v.isValid()) return std::nullopt;
    // An unquoted value with commas (as another tool may write "1,5") comes back as a list.
    if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(QLatin1Char(','));
    return v.toString();
  }};
}

struct Writer {
  std::function<void(const QString& section, const char* key, const QString& text)> put;
  // A key the store must not hold (an entry the list no longer has); may be left empty.
  std::function<void(const QString& section, const char* key)> remove;

  void operator()(const QString& section, const char* key, bool member) {
    put(section, key, member ? QStringLiteral("True") : QStringLiteral("False"));
  }
  void operator()(const QString& section, const char* key, long member) { put(section, key, QString::number(member)); }
  void operator()(const QString& section, const char* key, std::uint8_t member) {
    put(section, key, QString::number(member));
  }
  void operator()(const QString& section, const char* key, std::int16_t member) {
    put(section, key, QString::number(member));
  }
  void operator()(const QString& section, const char* key, std::int32_t member) {
    put(section, key, QString::number(member));
  }
  void operator()(const QString& section, const char* key, float member) { put(section, key, floatText(member)); }
  void operator()(const QString& section, const char* key, const std::optional<float>& member) {
    if (member) put(section, key, floatText(*member));
  }
  void operator()(const QString& section, const char* key, const QString& member) { put(section, key, member); }
  void operator()(const QString& section, const char* key, RecentPlanSlot<const QStringList> slot) {
    if (slot.index < slot.list.size())
      put(section, key, slot.list[slot.index]);
    else if (remove)
      remove(section, key);
  }
};

QString storeFile(const QString& file) { return file.isEmpty() ? defaultSettingsFile() : file; }
}  // namespace

AppSettings defaultSettings(const QString& appPath) {
  AppSettings s;
  // The program's own "Bibliotheken/", or an installed program's folder for this user.
  s.BiblioPath = ProgramLayout::ofProgramFolder(appPath).libraryFolder;
  s.SoundPath = appPath + QStringLiteral("Sounds/");
  s.LastPath = appPath;
  s.Author = UserName();
  return s;
}

QString defaultSettingsFile() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/Lumvard/Lumvard.ini");
}

void LoadSettings(AppSettings& settings, const QString& appPath, const QString& file) {
  settings = defaultSettings(appPath);
  QSettings store(storeFile(file), QSettings::IniFormat);
  Reader reader = storeReader(store);
  visitKeys(settings, reader);
}

namespace {
// Every key in the order it is written, the installation keys last.
void writeAll(const AppSettings& settings, const QString& appPath, Writer& writer) {
  visitKeys(settings, writer);
  // The installation as a separate update program expects to find it.
  writer.put(QStringLiteral("Main"), "PrgPath", appPath);
  writer.put(QStringLiteral("Main"), "PrgVers", formatGeneral(kStoredProgramVersion));
  writer.put(QStringLiteral("Updates"), "LANConnection", QStringLiteral("False"));
  for (const char* key : {"#0001", "#0002", "#0003"}) writer.put(QStringLiteral("Updates"), key, QStringLiteral("Installed"));
}
}  // namespace

std::vector<std::pair<QString, QString>> storedSettingTexts(const AppSettings& settings, const QString& appPath) {
  std::vector<std::pair<QString, QString>> lines;
  Writer writer{[&lines](const QString& section, const char* key, const QString& text) {
    lines.emplace_back(keyPath(section, key), text);
  }, {}};
  writeAll(settings, appPath, writer);
  return lines;
}

SettingTextResult setStoredSettingText(AppSettings& settings, const QString& key, const QString& text) {
  bool known = false;
  Reader reader{[&](const QString&, const char* name) -> std::optional<QString> {
    if (QLatin1String(name) != key) return std::nullopt;
    known = true;
    return text;
  }};
  AppSettings changed = settings;
  visitKeys(changed, reader);
  if (!known) return SettingTextResult::UnknownKey;
  if (reader.taken == 0) return SettingTextResult::Unreadable;
  settings = changed;
  return SettingTextResult::Set;
}

namespace {
// The store's new text: what it holds now (other tools' keys stay) with every key of ours set, laid
// out by Qt's INI writer on a private copy and read back before it is trusted: a writer that ran
// out of room may leave an empty file and say nothing.
std::optional<QByteArray> storeText(const AppSettings& settings, const QString& appPath, const QString& target) {
  const QTemporaryDir scratch;
  if (!scratch.isValid()) return std::nullopt;
  const QString copy = scratch.filePath(QStringLiteral("Lumvard.ini"));
  QFile old(target);
  if (QFileInfo(target).isFile() && old.open(QIODevice::ReadOnly)) {
    QFile to(copy);
    if (!to.open(QIODevice::WriteOnly) || to.write(old.readAll()) != old.size() || !to.flush()) return std::nullopt;
  }
  std::vector<std::pair<QString, QString>> texts;
  {
    QSettings store(copy, QSettings::IniFormat);
    Writer writer{[&](const QString& section, const char* key, const QString& text) {
                    store.setValue(keyPath(section, key), text);
                    texts.emplace_back(keyPath(section, key), text);
                  },
                  [&store](const QString& section, const char* key) { store.remove(keyPath(section, key)); }};
    writeAll(settings, appPath, writer);
    store.sync();
    if (store.status() != QSettings::NoError) return std::nullopt;
  }
  QFile written(copy);
  if (!written.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = written.readAll();
  // Read from a file of another name: Qt keeps what it wrote to a file and would answer from that.
  const QString check = scratch.filePath(QStringLiteral("Probe.ini"));
  QFile probe(check);
  if (!probe.open(QIODevice::WriteOnly) || probe.write(bytes) != bytes.size() || !probe.flush()) return std::nullopt;
  probe.close();
  QSettings back(check, QSettings::IniFormat);
  Reader reader = storeReader(back);
  for (const auto& [key, text] : texts) {
    const qsizetype slash = key.indexOf(QLatin1Char('/'));
    const std::optional<QString> stored = reader.source(key.left(slash), key.mid(slash + 1).toLatin1().constData());
    if (!stored || *stored != text) return std::nullopt;
  }
  return bytes;
}
}  // namespace

bool SaveSettings(AppSettings& settings, const QString& appPath, const QString& file, QString* reason) {
  const QString target = storeFile(file);
  auto fail = [reason](const QString& why) {
    if (reason) *reason = why;
    return false;
  };
  const std::optional<QByteArray> text = storeText(settings, appPath, target);
  if (settings.Port == 0) settings.Port = 888;
  if (!text) return fail(QStringLiteral("Der Text der Einstellungen konnte nicht zusammengestellt werden."));
  const QString folder = QFileInfo(target).absolutePath();
  if (!QDir().mkpath(folder)) return fail(QStringLiteral("Der Ordner %1 konnte nicht angelegt werden.").arg(folder));
  const AtomicWriteResult written = writeFileAtomically(target, *text);
  return written ? true : fail(written.reason);
}
