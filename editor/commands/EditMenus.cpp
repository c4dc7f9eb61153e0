/*
 * Builds the entry lists of the track context menu and the Edit menu from the menu state that
 * RefreshMenu leaves, and prints such a list as text. It also handles the right click that
 * prepares the context menu and the tunnel entry both menus share. The two tunnel marks are always
 * set equal, so either menu shows the state the last toggle gave.
 */
#include "editor/commands/EditMenus.h"

#include "editor/commands/EditorBasics.h"
#include "editor/commands/StackingCommands.h"
#include "plan/Plan.h"
#include "render/PlanPicture.h"

namespace editcmd {

namespace {
// Returns the seven rotate entries, all at depth 1, and all enabled or all disabled as `enabled`
// says.
std::vector<MenuEntry> rotateSubmenu(bool enabled) {
  std::vector<MenuEntry> e;
  for (const char* caption : {"&Benutzerdefiniert", "&10 Grad", "1&5 Grad", "&30 Grad", "&45 Grad", "&90 Grad", "1&80 Grad"})
    e.push_back({QString::fromUtf8(caption), enabled, false, 1});
  return e;
}
}  // namespace

std::vector<MenuEntry> contextMenuEntries(const CommandState& s) {
  const EditMenuState& m = s.menu;
  std::vector<MenuEntry> e = {{QStringLiteral("&Anschlüsse tauschen"), m.swapEnabled},
                              {QStringLiteral("&Drehen"), true}};
  // In the context menu the rotate entries are always enabled; in the Edit menu they follow
  // trackCommands.
  for (const MenuEntry& r : rotateSubmenu(true)) e.push_back(r);
  e.push_back({QStringLiteral("&Löschen"), m.trackCommands});
  e.push_back({QStringLiteral("&Ausschneiden"), m.trackCommands});
  e.push_back({QStringLiteral("&Kopieren"), m.trackCommands});
  e.push_back({QStringLiteral("&Einfügen"), m.pasteEnabled});
  e.push_back({QStringLiteral("In den &Hintergrund"), true});
  e.push_back({QStringLiteral("In den &Vordergrund"), true});
  e.push_back({QStringLiteral("&Im Tunnel"), true, m.contextTunnelChecked});
  e.push_back({QStringLiteral("&Grundplatte bearbeiten"), true});
  e.push_back({QStringLiteral("Gleisplan ver&schieben"), true});
  e.push_back({QStringLiteral("E&igenschaften"), true});
  return e;
}

std::vector<MenuEntry> editMenuEntries(const CommandState& s) {
  const EditMenuState& m = s.menu;
  std::vector<MenuEntry> e = {{s.undo.caption(), s.undo.canUndo()},
                              {QStringLiteral("&Anschlüsse tauschen"), m.swapEnabled},
                              {QStringLiteral("&Drehen"), m.trackCommands}};
  for (const MenuEntry& r : rotateSubmenu(m.trackCommands)) e.push_back(r);
  e.push_back({QStringLiteral("&Im Tunnel"), m.trackCommands, m.tunnelChecked});
  e.push_back({QStringLiteral("&Löschen"), m.trackCommands});
  e.push_back({QStringLiteral("&Ausschneiden"), m.trackCommands});
  e.push_back({QStringLiteral("&Kopieren"), m.trackCommands});
  e.push_back({QStringLiteral("Ei&nfügen"), m.pasteEnabled});
  e.push_back({QStringLiteral("&Alles markieren"), true});
  return e;
}

QString describeMenu(const std::vector<MenuEntry>& entries) {
  QString out;
  for (const MenuEntry& e : entries) {
    // Example: a disabled entry at depth 1 prints two spaces, its caption and " aus".
    out += QString(e.depth * 2, QLatin1Char(' ')) + e.caption + (e.enabled ? QStringLiteral(" an") : QStringLiteral(" aus"));
    if (e.checked) out += QStringLiteral(" [x]");
    out += QLatin1Char('\n');
  }
  return out;
}

void prepareContextMenu(CommandContext& c, int t) {
  if (!isTrack(c, t)) return;
  CommandSelection& sel = c.s.sel;
  sel.SelectTrack = std::int16_t(t);
  sel.Ignore = true;
  // A track already in the selection keeps the whole selection, so the menu acts on all of it. Any
  // other track replaces the selection as its only entry, framed as frame 0 by the picture without
  // the colour step that markTrack adds.
  if (!(sel.Segment && sel.contains(t))) {
    clearSelectionDisplay(c);
    sel.SegmentTracks = {std::int16_t(t)};
    sel.Segment = true;
    c.picture.MarkTrack(t, 0, false);
  }
  c.s.menu.contextTunnelChecked = c.plan.Tracks[std::size_t(t)].Tunnel;
  RefreshMenu(c, t);
}

void toggleTunnelFromMenu(CommandContext& c, bool fromContext) {
  EditMenuState& m = c.s.menu;
  // The mark of the menu that was used decides the new state, even if the two marks had differed.
  const bool state = !(fromContext ? m.contextTunnelChecked : m.tunnelChecked);
  m.contextTunnelChecked = state;
  m.tunnelChecked = state;
  SetTunnel(c, state);
  c.hooks.menuChanged(m);
}

}  // namespace editcmd
