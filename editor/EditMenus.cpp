/*
 * Describes the Edit menu and the plan's context menu as lists of MenuItem, each with a caption,
 * shortcut, depth, rules for enabling and checking read from EditorState, and the PlanEditor call
 * it triggers. menuEntry() turns an item into what a menu shows for a given state, menuEntries()
 * does so for a whole list, and describeMenu() writes such entries as indented text lines.
 */
#include "editor/EditMenus.h"

#include "editor/PlanEditor.h"

namespace {

using Rule = std::function<bool(const EditorState&)>;

// Shared rules that read flags the editor prepared in its menu state.
const Rule kTrackCommands = [](const EditorState& s) { return s.menu.trackCommands; };
const Rule kSwap = [](const EditorState& s) { return s.menu.swapEnabled; };
const Rule kPaste = [](const EditorState& s) { return s.menu.pasteEnabled; };

// "&Drehen" and its submenu: the dialog, then the fixed angles about LastMP.
void addRotate(std::vector<MenuItem>& items, const Rule& enabled) {
  // The submenu's header at depth 0 with a no-op action, so it counts as enabled whenever its rule
  // holds; its entries follow at depth 1.
  items.push_back({QStringLiteral("&Drehen"), {}, 0, true, false, false, enabled, {}, {}, [](PlanEditor&) {}});
  items.push_back({QStringLiteral("&Benutzerdefiniert"), QStringLiteral("Ctrl+D"), 1, false, false, false, enabled, {}, {},
                   [](PlanEditor& e) { e.rotateDialog(); }});
  const std::pair<const char*, float> angles[] = {{"&10 Grad", 10}, {"1&5 Grad", 15}, {"&30 Grad", 30},
                                                   {"&45 Grad", 45}, {"&90 Grad", 90}, {"1&80 Grad", 180}};
  for (const auto& [caption, degrees] : angles) {
    // Copied into its own variable so the lambda captures the value.
    const float d = degrees;
    items.push_back({QString::fromUtf8(caption), {}, 1, false, false, false, enabled, {}, {},
                     [d](PlanEditor& e) { e.rotateBy(d); }});
  }
}

// Builds a top-level item; fields not set here keep MenuItem's defaults.
MenuItem entry(const char* caption, const char* shortcut, Rule enabled, std::function<void(PlanEditor&)> action,
               bool separatorBefore = false) {
  MenuItem m;
  m.caption = QString::fromUtf8(caption);
  m.shortcut = QString::fromLatin1(shortcut);
  m.enabled = std::move(enabled);
  m.action = std::move(action);
  m.separatorBefore = separatorBefore;
  return m;
}

MenuItem tunnel(Rule enabled, Rule checked, bool fromContext) {
  // fromContext tells toggleTunnel() which menu's tunnel entry was used.
  MenuItem m = entry("&Im Tunnel", "", std::move(enabled), [fromContext](PlanEditor& e) { e.toggleTunnel(fromContext); });
  m.checkable = true;
  m.checked = std::move(checked);
  return m;
}

}  // namespace

std::vector<MenuItem> editMenuItems() {
  std::vector<MenuItem> items;
  MenuItem undo = entry("&Rückgängig", "Ctrl+Z", [](const EditorState& s) { return s.undo.canUndo(); },
                        [](PlanEditor& e) { e.MakeUndo(); });
  // The shown caption comes from the undo list instead of the fixed one.
  undo.text = [](const EditorState& s) { return s.undo.caption(); };
  items.push_back(undo);
  // Two key sequences, separated by "; ", both trigger redo.
  MenuItem redo = entry("&Wiederholen", "Ctrl+Y; Ctrl+Shift+Z", [](const EditorState& s) { return s.undo.canRedo(); },
                        [](PlanEditor& e) { e.MakeRedo(); });
  redo.text = [](const EditorState& s) { return s.undo.redoCaption(); };
  items.push_back(redo);
  items.push_back(entry("&Anschlüsse tauschen", "", kSwap, [](PlanEditor& e) { e.swapAtGIndex(); }, true));
  addRotate(items, kTrackCommands);
  items.push_back(tunnel(kTrackCommands, [](const EditorState& s) { return s.menu.tunnelChecked; }, false));
  items.push_back(entry("&Löschen", "Del", kTrackCommands, [](PlanEditor& e) { e.deleteSelection(); }, true));
  items.push_back(entry("&Ausschneiden", "Ctrl+X", kTrackCommands, [](PlanEditor& e) { e.cutSelection(); }));
  items.push_back(entry("&Kopieren", "Ctrl+C", kTrackCommands, [](PlanEditor& e) { e.copySelection(); }));
  items.push_back(entry("Ei&nfügen", "Ctrl+V", kPaste, [](PlanEditor& e) { e.paste(); }));
  // No rule: enabled as long as it has an action.
  items.push_back(entry("&Alles markieren", "Ctrl+A", {}, [](PlanEditor& e) { e.SelectAll(); }, true));
  return items;
}

std::vector<MenuItem> contextMenuItems(const ContextMenuActions& later) {
  std::vector<MenuItem> items;
  // The right-clicked track: RefreshMenu prepared the swap for it in GIndex, as for the Edit menu.
  items.push_back(entry("&Anschlüsse tauschen", "", kSwap, [](PlanEditor& e) { e.swapAtGIndex(); }));
  // In the context menu the rotate entries carry no rule, so they do not depend on the track
  // commands' flag.
  addRotate(items, {});
  items.push_back(entry("&Löschen", "", kTrackCommands, [](PlanEditor& e) { e.deleteSelection(); }));
  items.push_back(entry("&Ausschneiden", "", kTrackCommands, [](PlanEditor& e) { e.cutSelection(); }, true));
  items.push_back(entry("&Kopieren", "", kTrackCommands, [](PlanEditor& e) { e.copySelection(); }));
  items.push_back(entry("&Einfügen", "", kPaste, [](PlanEditor& e) { e.pasteAtContextMenu(); }));
  items.push_back(entry("In den &Hintergrund", "", {}, [](PlanEditor& e) { e.sendToBack(); }, true));
  items.push_back(entry("In den &Vordergrund", "", {}, [](PlanEditor& e) { e.bringToFront(); }));
  items.push_back(tunnel({}, [](const EditorState& s) { return s.menu.contextTunnelChecked; }, true));
  // The actions in `later` may be empty; menuEntry() then shows the entry disabled.
  items.push_back(entry("&Grundplatte bearbeiten", "", {}, later.editBaseboard, true));
  items.push_back(entry("Gleisplan ver&schieben", "", {}, [](PlanEditor& e) { e.movePlanDialog(); }));
  items.push_back(entry("E&igenschaften", "", {}, later.properties, true));
  return items;
}

MenuEntry menuEntry(const MenuItem& item, const EditorState& s) {
  MenuEntry e;
  e.caption = item.text ? item.text(s) : item.caption;
  // Enabled only with an action and, when there is a rule, only when it holds; an empty rule
  // counts as yes.
  e.enabled = bool(item.action) && (!item.enabled || item.enabled(s));
  // Unchecked whenever no check rule is set.
  e.checked = item.checked && item.checked(s);
  e.depth = item.depth;
  return e;
}

std::vector<MenuEntry> menuEntries(const std::vector<MenuItem>& items, const EditorState& s) {
  std::vector<MenuEntry> out;
  for (const MenuItem& item : items) out.push_back(menuEntry(item, s));
  return out;
}

std::vector<MenuEntry> editMenuEntries(const EditorState& s) { return menuEntries(editMenuItems(), s); }

std::vector<MenuEntry> contextMenuEntries(const EditorState& s, const ContextMenuActions& later) {
  return menuEntries(contextMenuItems(later), s);
}

QString describeMenu(const std::vector<MenuEntry>& entries) {
  QString out;
  for (const MenuEntry& e : entries) {
    // Two spaces per depth level, then " an" or " aus"; a depth 1 entry that is enabled gives "
    // &10 Grad an".
    out += QString(e.depth * 2, QLatin1Char(' ')) + e.caption + (e.enabled ? QStringLiteral(" an") : QStringLiteral(" aus"));
    if (e.checked) out += QStringLiteral(" [x]");
    out += QLatin1Char('\n');
  }
  return out;
}
