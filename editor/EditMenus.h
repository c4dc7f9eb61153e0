#pragma once
// The entries of the Edit menu and of the track context menu, described once: caption, shortcut,
// the rule that enables and checks them, and the editor command they run. The windows build their
// menus from these lists, the headless runner prints them, and the shell's menu table takes the
// Edit menu's entries from here.

#include <QString>
#include <functional>
#include <vector>

struct EditorState;
class PlanEditor;

struct MenuItem {
  QString caption;
  QString shortcut;            // key sequence text ("Ctrl+C"), empty for none
  int depth = 0;               // 1 for the entries of a submenu
  bool submenu = false;        // opens the depth-1 entries that follow
  bool checkable = false;
  bool separatorBefore = false;
  std::function<bool(const EditorState&)> enabled;  // empty: always enabled
  std::function<bool(const EditorState&)> checked;  // empty: never checked
  std::function<QString(const EditorState&)> text;  // the caption when it follows the state
  // The command; an entry whose command a later room owns has none and stays disabled.
  std::function<void(PlanEditor&)> action;
};

// Commands of the context menu that rooms above the editor supply.
struct ContextMenuActions {
  std::function<void(PlanEditor&)> editBaseboard;  // "&Grundplatte bearbeiten"
  std::function<void(PlanEditor&)> properties;     // "E&igenschaften"
};

std::vector<MenuItem> editMenuItems();
std::vector<MenuItem> contextMenuItems(const ContextMenuActions& later = {});

// One entry as it shows for a state.
struct MenuEntry {
  QString caption;
  bool enabled = true;
  bool checked = false;
  int depth = 0;
  bool operator==(const MenuEntry&) const = default;
};

MenuEntry menuEntry(const MenuItem& item, const EditorState& s);
std::vector<MenuEntry> menuEntries(const std::vector<MenuItem>& items, const EditorState& s);
std::vector<MenuEntry> editMenuEntries(const EditorState& s);
std::vector<MenuEntry> contextMenuEntries(const EditorState& s, const ContextMenuActions& later = {});
// One line per entry: caption, "an"/"aus", and "[x]" when checked; submenu entries indented.
QString describeMenu(const std::vector<MenuEntry>& entries);
