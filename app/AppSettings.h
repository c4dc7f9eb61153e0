#pragma once
// Every persistent setting of Ferolin, read once at start and written once at exit.
//
// The store is a per-user INI file of the application "Lumvard". Values are text: flags "True"/"False",
// colours as decimal 0x00BBGGRR, floats in the German number format, strings as they are. A missing
// or unreadable key yields its default, and so does a value outside what the program's dialogs can
// set (a raster of -200, pivot 99) or one longer than 64 KiB.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

struct AppSettings {
  // Section "Settings", in reading order.
  bool AutoConnect = true;
  long ColorBest = 16711680;
  QString BiblioPath;  // default AppPath + "Bibliotheken/"; installed, the user's own (ProgramLayout)
  long ColorBett = 12500670;
  long ColorBorder = 32768;
  long ColorLines = 0;
  long ColorSchwellen = 16512;
  long ColorSelect = 255;
  std::int32_t ConToleranz = 10;
  std::uint8_t GraphicDetails = 1;
  QString Author;  // default: the user's login name
  bool Raster = true;
  std::int32_t RasterAbstand = 200;
  bool SaveBiblios = true;
  QString SoundPath;  // default AppPath + "Sounds/"
  bool DrawText = false;
  std::uint8_t Mark = 0;
  bool DrawByMove = true;
  std::uint8_t LastMP = 0;
  bool Arrows = true;
  std::int16_t ReactTime = 80;
  std::int16_t WaitTime = 80;
  QString LastPath;  // default AppPath
  bool Lineale = true;
  bool DrawBestP = false;
  bool DrawBettP = false;
  bool DrawLinealsP = false;
  bool DrawRasterP = false;
  bool DrawSchwellenP = true;
  bool Rotate = true;
  bool Header = true;
  bool ShowTips = true;
  std::int16_t TipNumber = 0;
  bool ShowTrennstellen = true;
  std::uint8_t JPEGQuality = 90;
  std::uint8_t ShowListe = 0;
  bool DoPositioning = true;
  bool DoAdding = true;
  bool ExtInfos = true;
  bool UseTextur = false;
  long BackColor = 16777215;
  QString Textur;
  long ColHighlight = 15772310;
  bool ShowGP = true;
  bool SysLeiste = true;
  bool WLeiste = true;
  std::int16_t LastBiblio = 1;  // track list: position of the library shown last

  // Section "Steuerung": kept for other tools sharing the store; the editor does not use them.
  std::uint8_t AnzCboxes = 1;
  std::uint8_t AnzExtBoxes = 0;
  std::uint8_t BetriebState = 0;
  bool CheckForEvents = false;
  std::int16_t Port = 888;
  std::uint8_t ResetState = 0;
  bool AutoSearch = true;
  bool UseAuto = true;

  // Window geometry (section "Settings"), lengths in twips.
  std::int16_t MainWindowState = 2;  // 0 normal, 1 minimised, 2 maximised
  float MainWidth = 6500;
  float MainHeight = 6500;
  float MainLeft = 0;
  float MainTop = 0;
  std::int32_t GLPWindowState = 2;
  // Their defaults depend on the windows around the plan: empty until stored.
  std::optional<float> GLPLeft;
  std::optional<float> GLPTop;
  std::optional<float> GLPWidth;
  std::optional<float> GLPHeight;

  // Datei › "Zuletzt geöffnet": the plans opened or saved last, newest first, at most
  // kRecentPlanCount (section "Settings", keys "RecentPlan1" to "RecentPlan8"; only the entries
  // there are, so a store without any holds no such key).
  QStringList RecentPlans;

  bool operator==(const AppSettings&) const = default;
};

inline constexpr int kRecentPlanCount = 8;

// The settings of an empty store for a program in folder `appPath` (ending with a separator).
AppSettings defaultSettings(const QString& appPath);

// The user's store: "Lumvard/Lumvard.ini" in the user's configuration folder (XDG_CONFIG_HOME).
QString defaultSettingsFile();

// Reads every key; `file` empty means the user's store.
void LoadSettings(AppSettings& settings, const QString& appPath, const QString& file = QString());
// Writes every key, then the installation keys of "Main" and "Updates"; keys of other tools in the
// store stay. The store is replaced as a whole (base/AtomicWrite): a failed write leaves the old
// store as it was. Returns false, with the reason in *reason, when the store could not be written.
bool SaveSettings(AppSettings& settings, const QString& appPath, const QString& file = QString(),
                  QString* reason = nullptr);

// What the user is told when SaveSettings failed for `reason`.
inline QString settingsNotSavedText(const QString& reason) {
  return QStringLiteral("Die Einstellungen konnten nicht gespeichert werden: ") + reason;
}

// The program version written as "PrgVers" for the update program.
inline constexpr double kStoredProgramVersion = 1.17;

// Every key as SaveSettings writes it, in its order ("Settings/AutoConnect", "True"), the
// installation keys of "Main" and "Updates" last.
std::vector<std::pair<QString, QString>> storedSettingTexts(const AppSettings& settings, const QString& appPath);

// Sets the key with the bare name `key` ("RasterAbstand") from its stored text ("True", "1,5").
enum class SettingTextResult { Set, UnknownKey, Unreadable };
SettingTextResult setStoredSettingText(AppSettings& settings, const QString& key, const QString& text);
