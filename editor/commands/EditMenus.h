#pragma once
// The entries of the track context menu and of the Edit menu with their enabled and checked
// states, as RefreshMenu and the right click leave them; the windows build their menus from
// these lists, and the headless runner prints them.

#include <QString>
#include <vector>

#include "editor/commands/CommandContext.h"

namespace editcmd {

struct MenuEntry {
  QString caption;
  bool enabled = true;
  bool checked = false;
  int depth = 0;  // 1 for the entries of a submenu
  bool operator==(const MenuEntry&) const = default;
};

std::vector<MenuEntry> contextMenuEntries(const CommandState& s);
std::vector<MenuEntry> editMenuEntries(const CommandState& s);
// One line per entry: caption, "an"/"aus", and "[x]" when checked; submenu entries indented.
QString describeMenu(const std::vector<MenuEntry>& entries);

// A right click on track t: t becomes SelectTrack and is selected unless it already belongs to
// the selection; the context menu's tunnel mark follows t's flag; RefreshMenu(t).
void prepareContextMenu(CommandContext& c, int t);
// Choosing "&Im Tunnel" in the context menu (fromContext) or in the Edit menu: that entry's mark
// flips, the other entry takes the same mark, and the flag is set accordingly.
void toggleTunnelFromMenu(CommandContext& c, bool fromContext);

}  // namespace editcmd
