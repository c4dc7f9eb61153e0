/*
 * Copies fields between the one AppSettings record and the smaller settings structs that the
 * display, plan, editor and plan tools read, and copies back what those parts change at run time.
 * It also chooses the library folder and the file dialogs' start folder, and builds the stored
 * settings over the defaults.
 */
#include "app/SettingsMapping.h"

#include <QDir>
#include <QFileInfo>

#include "base/ProgramLayout.h"
#include <algorithm>
#include <limits>

DisplaySettings displaySettingsOf(const AppSettings& s) {
  DisplaySettings d;
  // The values are copied, so later edits of the record reach the display only through another
  // call.
  d.ColorLines = ColorRef(s.ColorLines);
  d.ColorBorder = ColorRef(s.ColorBorder);
  d.ColorSchwellen = ColorRef(s.ColorSchwellen);
  d.ColorBett = ColorRef(s.ColorBett);
  d.ColorSelect = ColorRef(s.ColorSelect);
  d.ColHighlight = ColorRef(s.ColHighlight);
  d.BackColor = ColorRef(s.BackColor);
  d.Raster = s.Raster;
  d.RasterAbstand = s.RasterAbstand;
  d.DrawText = s.DrawText;
  d.GraphicDetails = s.GraphicDetails;
  d.Mark = s.Mark;
  d.Lineale = s.Lineale;
  d.JPEGQuality = s.JPEGQuality;
  return d;
}

EditorSettings editorSettingsOf(const AppSettings& s) {
  EditorSettings e;
  e.DrawByMove = s.DrawByMove;
  e.Arrows = s.Arrows;
  e.Rotate = s.Rotate;
  e.AutoConnect = s.AutoConnect;
  e.ShowListe = s.ShowListe;
  e.ExtInfos = s.ExtInfos;
  e.DoPositioning = s.DoPositioning;
  e.DoAdding = s.DoAdding;
  e.LastMP = s.LastMP;
  e.LastBiblio = s.LastBiblio;
  return e;
}

void storeEditorSettings(AppSettings& s, const EditorSettings& e) {
  // Only the fields the editor changes while running are written here; DrawByMove, Arrows, Rotate
  // and AutoConnect are left to storeWorkspaceSettings.
  s.ShowListe = e.ShowListe;
  s.ExtInfos = e.ExtInfos;
  s.DoPositioning = e.DoPositioning;
  s.DoAdding = e.DoAdding;
  s.LastMP = e.LastMP;
  // The stored field is 16-bit: values below -1 become -1, and values above 32767 become 32767, so
  // 40000 is stored as 32767.
  s.LastBiblio = std::int16_t(std::clamp(e.LastBiblio, -1, int(std::numeric_limits<std::int16_t>::max())));
}

void storeWorkspaceSettings(AppSettings& s, PlanWorkspace& w) {
  const EditorSettings& e = w.editor().settings();
  storeEditorSettings(s, e);
  // Mark and GraphicDetails come from the picture's settings and ConToleranz from the plan's, not
  // from the editor.
  s.Mark = w.picture().settings().Mark;
  s.DrawByMove = e.DrawByMove;
  s.Arrows = e.Arrows;
  s.Rotate = e.Rotate;
  s.AutoConnect = e.AutoConnect;
  s.GraphicDetails = w.picture().settings().GraphicDetails;
  s.ConToleranz = w.plan().settings().ConToleranz;
}

PlanToolSettings planToolSettingsOf(const AppSettings& s) {
  PlanToolSettings t;
  t.DrawRasterP = s.DrawRasterP;
  t.DrawSchwellenP = s.DrawSchwellenP;
  t.DrawBettP = s.DrawBettP;
  t.DrawBestP = s.DrawBestP;
  t.Header = s.Header;
  t.ShowGP = s.ShowGP;
  t.LastPath = s.LastPath;
  return t;
}

void storePlanToolSettings(AppSettings& s, const PlanToolSettings& t) {
  s.DrawRasterP = t.DrawRasterP;
  s.DrawSchwellenP = t.DrawSchwellenP;
  s.DrawBettP = t.DrawBettP;
  s.DrawBestP = t.DrawBestP;
  s.Header = t.Header;
  s.ShowGP = t.ShowGP;
  s.LastPath = t.LastPath;
}

PlanSettings planSettingsOf(const AppSettings& s) {
  PlanSettings p;
  p.ConToleranz = s.ConToleranz;
  p.Arrows = s.Arrows;
  p.Author = s.Author;
  return p;
}

WorkspaceSettings workspaceSettingsOf(const AppSettings& s) {
  return WorkspaceSettings{planSettingsOf(s), displaySettingsOf(s), editorSettingsOf(s)};
}

QString effectiveLibraryFolder(const QString& biblioPath, const QString& appPath) {
  // A stored folder wins only while it still is a directory; otherwise the program layout decides.
  if (!biblioPath.isEmpty() && QFileInfo(biblioPath).isDir()) return biblioPath;
  const ProgramLayout layout = ProgramLayout::ofProgramFolder(appPath);
  // An installed program's folder for the user is made when something is first written into it;
  // until then the system's libraries are read beside it all the same.
  if (layout.installed) return layout.libraryFolder;
  // When the program is not installed, its own library folder is used only if it exists; otherwise
  // the empty string means no libraries.
  return QFileInfo(layout.libraryFolder).isDir() ? layout.libraryFolder : QString();
}

QString dialogStartFolder(const QString& lastPath, const QString& appPath) {
  // Canonical paths compare equal across symlinks and '..' parts.
  const auto same = [](const QString& a, const QString& b) {
    return QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
  };
  if (!lastPath.isEmpty() && QFileInfo(lastPath).isDir() && !same(lastPath, appPath)) return lastPath;
  // The trailing slash keeps the rule that folders end with "/".
  return QDir::homePath() + QLatin1Char('/');
}

AppSettings storedSettings(const QString& appPath) {
  // Defaults are filled in first, and LoadSettings then works on that record.
  AppSettings s = defaultSettings(appPath);
  LoadSettings(s, appPath);
  return s;
}
