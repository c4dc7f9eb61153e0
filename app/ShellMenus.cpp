/*
 * Builds the main window's menu bar and toolbar as flat lists, where each item's place in the tree
 * comes only from its depth and its position in the list. Each item holds rules (enabled, checked,
 * text) and an action, and these take the `Shell` as an argument, so one static list serves
 * whichever shell asks. The Edit menu's entries come from the editor's own list and are wrapped so
 * they depend on `HaveGLP`. The describe functions turn the menus and buttons into text lines, and
 * items are found by paths like "Datei>Exportieren>Jpeg Format", compared with their '&' removed.
 */
#include "app/ShellMenus.h"

#include "app/RecentPlans.h"
#include "app/Shell.h"
#include "editor/PlanEditor.h"

namespace {

using Rule = std::function<bool(const Shell&)>;
using Action = std::function<void(Shell&)>;

// True only while there is a plan to work on (`HaveGLP`); shared by every plan-dependent entry and
// button.
const Rule kPlan = [](const Shell& s) { return s.HaveGLP; };

// A top-level heading; depth is left at the item's default, and entries under it get depth 1 or
// more.
ShellMenuItem menu(const char* caption, bool windowList = false) {
  ShellMenuItem m;
  m.caption = QString::fromUtf8(caption);
  m.windowList = windowList;
  return m;
}

// An empty `enabled` rule counts as always enabled in `shellMenuEntry`. An empty action leaves a
// plain entry disabled. Depth 1 sits directly under a heading and depth 2 under the submenu before
// it.
ShellMenuItem entry(const char* caption, const char* shortcut, Rule enabled, Action action, bool separatorBefore = false,
                    int depth = 1) {
  ShellMenuItem m;
  m.caption = QString::fromUtf8(caption);
  m.shortcut = QString::fromLatin1(shortcut);
  m.depth = depth;
  m.enabled = std::move(enabled);
  m.action = std::move(action);
  m.separatorBefore = separatorBefore;
  return m;
}

// A submenu has no action of its own; `shellMenuEntry` opens and enables it through the `submenu`
// flag and its `enabled` rule.
ShellMenuItem submenu(const char* caption, Rule enabled = {}, bool separatorBefore = false) {
  ShellMenuItem m = entry(caption, "", std::move(enabled), {}, separatorBefore);
  m.submenu = true;
  return m;
}

// Check entries have no enabled rule, so they are always enabled; the `checked` rule is asked each
// time the entry is shown.
ShellMenuItem check(const char* caption, Rule checked, Action action) {
  ShellMenuItem m = entry(caption, "", {}, std::move(action));
  m.checkable = true;
  m.checked = std::move(checked);
  return m;
}

// Captures a pointer to member rather than a command, so the command is read from the asking
// shell's `tools()` on each run, not when the static list is built.
Action tool(PlanTools::Command PlanTools::*command) {
  return [command](Shell& s) { s.runTool(s.tools().*command); };
}

// An editor entry as a shell entry: it acts only on a plan window's plan.
ShellMenuItem fromEditor(const MenuItem& item, int depthOffset) {
  ShellMenuItem m;
  m.caption = item.caption;
  m.shortcut = item.shortcut;
  m.depth = item.depth + depthOffset;
  m.submenu = item.submenu;
  m.checkable = item.checkable;
  m.separatorBefore = item.separatorBefore;
  // The editor's own rule is asked only while `HaveGLP` holds, because `&&` stops at false.
  m.enabled = [item](const Shell& s) { return s.HaveGLP && menuEntry(item, s.editor()).enabled; };
  if (item.checked) m.checked = [rule = item.checked](const Shell& s) { return rule(s.editor()); };
  if (item.text) m.text = [text = item.text](const Shell& s) { return text(s.editor()); };
  // Submenus never get an action, so they stay openers and match `shellMenuEntry`'s rule.
  if (item.action && !item.submenu) m.action = [run = item.action](Shell& s) { run(s.editor()); };
  return m;
}

// The Edit menu's entry with this caption.
MenuItem editItem(const QString& caption) {
  // Matches the exact caption, '&' included; with no match, the empty `MenuItem` gives
  // `editButton` no action, so its button stays disabled.
  for (const MenuItem& item : editMenuItems())
    if (item.caption == caption) return item;
  return {};
}

// Order is structure: an item's parent is the nearest earlier item with a smaller depth, so
// inserting between a submenu and its depth-2 entries moves them under the new item.
std::vector<ShellMenuItem> buildMenus() {
  std::vector<ShellMenuItem> m;
  m.push_back(menu("&Datei"));
  m.push_back(entry("&Neu", "Ctrl+N", {}, [](Shell& s) { s.newPlan(); }));
  m.push_back(entry("Ö&ffnen...", "Ctrl+O", {}, [](Shell& s) { s.openPlan(); }));
  // Enabled only when the list has entries. `recentList` marks where `describeMenuBar` and
  // `recentPlanOfPath` place the plans, which are not items of this vector.
  ShellMenuItem recent = submenu("&Zuletzt geöffnet", [](const Shell& s) { return !s.recentPlans().isEmpty(); });
  recent.recentList = true;
  m.push_back(recent);
  m.push_back(entry("&Speichern", "Ctrl+S", kPlan, [](Shell& s) { s.savePlan(); }, true));
  m.push_back(entry("Speichern &unter...", "", kPlan, [](Shell& s) { s.savePlanAs(); }));
  m.push_back(submenu("E&xportieren", kPlan, true));
  // These have no rule of their own; the `kPlan` rule on "E&xportieren" keeps them out of reach
  // without a plan.
  m.push_back(entry("&Bitmap Format", "", {}, [](Shell& s) { s.exportBitmap(); }, false, 2));
  m.push_back(entry("&Jpeg Format", "", {}, [](Shell& s) { s.exportJpeg(); }, false, 2));
  m.push_back(entry("&Importieren...", "", {}, [](Shell& s) { s.importLayout(); }));
  m.push_back(entry("Reparieren", "", {}, [](Shell& s) { s.repair(); }));
  m.push_back(entry("Seitenansic&ht", "", kPlan, tool(&PlanTools::printPreview), true));
  m.push_back(entry("&Drucken...", "Ctrl+P", kPlan, tool(&PlanTools::printWithDialog)));
  m.push_back(entry("Ei&genschaften", "", kPlan, tool(&PlanTools::fileProperties), true));
  m.push_back(entry("&Beenden", "", {}, [](Shell& s) { s.quit(); }, true));

  m.push_back(menu("&Bearbeiten"));
  // Editor depths shift by one, so its entries sit under the "&Bearbeiten" heading.
  for (const MenuItem& item : editMenuItems()) m.push_back(fromEditor(item, 1));

  m.push_back(menu("&Ansicht"));
  m.push_back(check("&Symbolleiste", [](const Shell& s) { return s.settings().SysLeiste; },
                    [](Shell& s) { s.toggleToolbar(); }));
  m.push_back(check("Werkzeugleiste", [](const Shell& s) { return s.listShown; }, [](Shell& s) { s.toggleTrackList(); }));
  m.push_back(check("&Lineale", [](const Shell& s) { return s.settings().Lineale; }, [](Shell& s) { s.toggleRulers(); }));
  m.push_back(submenu("&Anpassen", {}, true));
  m.push_back(entry("&Werkzeugleiste", "", {}, [](Shell& s) { s.host().trackListOptions(); }, false, 2));
  m.push_back(entry("&3D Ansicht", "", kPlan, tool(&PlanTools::view3d), true));
  // A negative step enlarges: "&Vergrößern" passes -50 and "Ver&kleinern" +50.
  m.push_back(entry("&Vergrößern", "", kPlan, [](Shell& s) { s.zoom(-Shell::kWheelZoom); }, true));
  m.push_back(entry("Ver&kleinern", "", kPlan, [](Shell& s) { s.zoom(Shell::kWheelZoom); }));
  m.push_back(entry("&Standardgröße", "", kPlan, [](Shell& s) { s.resetZoom(); }));
  m.push_back(entry("&Aktualisieren", "F5", kPlan, [](Shell& s) { s.redrawAll(); }, true));
  m.push_back(entry("Löschen", "", kPlan, [](Shell& s) { s.removeAllTracks(); }));

  m.push_back(menu("&Werkzeuge"));
  m.push_back(entry("Gleis &verlegen", "Ctrl+L", kPlan, [](Shell& s) { s.editor().positionDialog(); }));
  m.push_back(entry("Gleise ve&rbinden", "", kPlan, [](Shell& s) { s.editor().startConnectTool(); }, true));
  m.push_back(entry("Gleisverbindung &suchen", "", kPlan, [](Shell& s) { s.editor().searchConnections(); }));
  m.push_back(entry("Gleise &trennen", "Ctrl+T", kPlan, [](Shell& s) { s.editor().disconnectTracks(); }));
  m.push_back(entry("Gleisplan ver&schieben", "", kPlan, [](Shell& s) { s.editor().movePlanDialog(); }, true));
  m.push_back(entry("&Grundplatte einfügen/bearbeiten", "", kPlan, tool(&PlanTools::baseboard)));

  m.push_back(menu("E&xtras"));
  m.push_back(entry("&Stückliste", "", kPlan, tool(&PlanTools::partsList)));
  m.push_back(entry("&Gleise zählen", "", kPlan, tool(&PlanTools::countTracks)));
  m.push_back(entry("&Distanzinfo", "", kPlan, [](Shell& s) { s.distanceInfo(); }));
  m.push_back(entry("Geschätzte &Fläche", "", kPlan, tool(&PlanTools::area)));
  m.push_back(submenu("&Tools", {}, true));
  m.push_back(entry("&Kestrin", "", {}, [](Shell& s) { s.startKestrin(); }, false, 2));
  m.push_back(entry("&Tipps anzeigen", "", {}, [](Shell& s) { s.windows().tips(s); }, true));
  m.push_back(entry("&Optionen", "", {}, [](Shell& s) { s.windows().options(s, 0); }));

  // `windowList`: `describeMenuBar` appends the host's window titles after this menu's last entry.
  m.push_back(menu("&Fenster", true));
  m.push_back(entry("Über&lappend", "", {}, [](Shell& s) { s.host().arrangeWindows(WindowArrangement::Cascade); }));
  m.push_back(entry("&Nebeneinander", "", {}, [](Shell& s) { s.host().arrangeWindows(WindowArrangement::SideBySide); }));
  m.push_back(entry("Ü&bereinander", "", {}, [](Shell& s) { s.host().arrangeWindows(WindowArrangement::Stacked); }));
  // Kept in its place, without a command.
  m.push_back(entry("&Symbole anordnen", "", {}, {}));

  m.push_back(menu("&?"));
  m.push_back(entry("&Inhalt", "F1", {}, [](Shell& s) { s.openHelp(); }));
  m.push_back(entry("Inf&o ", "", {}, [](Shell& s) { s.windows().about(s); }));
  return m;
}

// `group` only splits the toolbar into sections; `describeToolbar` prints "-" where it changes.
ToolbarButton button(int group, const char* key, const char* tip, Rule enabled, Action action) {
  ToolbarButton b;
  b.group = group;
  b.key = QString::fromUtf8(key);
  b.toolTip = QString::fromUtf8(tip);
  b.enabled = std::move(enabled);
  b.action = std::move(action);
  return b;
}

// A button that runs an Edit menu entry, enabled as that entry.
ToolbarButton editButton(int group, const char* key, const char* tip, const char* editCaption) {
  // Going through `fromEditor` gives the button the same `HaveGLP` and editor rules as the Edit
  // menu entry it names.
  const ShellMenuItem item = fromEditor(editItem(QString::fromUtf8(editCaption)), 1);
  return button(group, key, tip, item.enabled, item.action);
}

std::vector<ToolbarButton> buildButtons() {
  std::vector<ToolbarButton> b;
  b.push_back(button(0, "Neuer Gleisplan", "Neuen Gleisplan erstellen", {}, [](Shell& s) { s.newPlan(); }));
  b.push_back(button(0, "Gleisplan Öffnen", "Vorhandenden Gleisplan öffnen", {}, [](Shell& s) { s.openPlan(); }));
  b.push_back(button(0, "Gleisplan Speichern", "Gleisplan speichern", kPlan, [](Shell& s) { s.savePlan(); }));
  b.push_back(button(1, "Gleisplan Drucken", "Gleisplan drucken", kPlan, tool(&PlanTools::printAtOnce)));
  b.push_back(button(1, "Druckvorschau", "Seitenansicht anzeigen", kPlan, tool(&PlanTools::printPreview)));
  b.push_back(editButton(2, "Ausschneiden", "Gleis(e) ausschneiden", "&Ausschneiden"));
  b.push_back(editButton(2, "Kopieren", "Gleis(e) kopieren", "&Kopieren"));
  b.push_back(editButton(2, "Einfügen", "Gleis(e) einfügen", "Ei&nfügen"));
  b.push_back(editButton(3, "Rückgängig", "Letzte Aktion rückgängig machen", "&Rückgängig"));
  // No action, so `buttonEnabled` always reports it disabled.
  b.push_back(button(3, "Wiederherstellen", "Letzte Aktion wiederherstellen", {}, {}));
  // The fourth tab, "Konstruktion", as it always opened.
  b.push_back(button(4, "Bibliothek Laden", "Liste aller Gleisbibliotheken anzeigen", {},
                     [](Shell& s) { s.windows().options(s, 3); }));
  // Checkable, and shown pressed while the track list is shown.
  ToolbarButton list = button(4, "Werkzeugleiste", "Werkzeugleiste anzeigen/verbergen", {}, [](Shell& s) { s.toggleTrackList(); });
  list.checkable = true;
  list.pressed = [](const Shell& s) { return s.listShown; };
  b.push_back(list);
  b.push_back(button(4, "Grundplatte festlegen", "Grundplatte einfügen/bearbeiten", kPlan, tool(&PlanTools::baseboard)));
  // Sets `DrawText` to the opposite of its current setting; the pressed state reads the same
  // setting back.
  ToolbarButton text = button(4, "Text", "Bestellnummern ein/ausblenden", kPlan,
                              [](Shell& s) { s.setDrawText(!s.settings().DrawText); });
  text.checkable = true;
  text.pressed = [](const Shell& s) { return s.settings().DrawText; };
  b.push_back(text);
  b.push_back(button(4, "3D", "3D-Ansicht anzeigen", kPlan, tool(&PlanTools::view3d)));
  b.push_back(button(5, "Hilfe", "Hilfe anzeigen", {}, [](Shell& s) { s.openHelp(); }));
  return b;
}

// The leading space separates the word from the caption in described lines.
QString onOff(bool on) { return on ? QStringLiteral(" an") : QStringLiteral(" aus"); }

// Keeps `at` as the caption path of the branch being walked, trimmed to the item's level before
// its caption is pushed. For "Datei>Exportieren>Jpeg Format": after "Bitmap Format" it is [Datei,
// Exportieren, Bitmap Format], and "Jpeg Format" trims it to two and matches. Returns the first
// match, or -1.
template <class Item>
int findPath(const std::vector<Item>& items, const QString& path, int firstDepth) {
  const QStringList wanted = path.split(QLatin1Char('>'));
  QStringList at;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const int level = items[i].depth - firstDepth;
    if (level < 0) continue;
    while (at.size() > level) at.removeLast();
    at << plainCaption(items[i].caption);
    if (at == wanted) return int(i);
  }
  return -1;
}

}  // namespace

// Built on the first call and then shared by every shell.
const std::vector<ShellMenuItem>& shellMenuItems() {
  static const std::vector<ShellMenuItem> items = buildMenus();
  return items;
}

const std::vector<ToolbarButton>& toolbarButtons() {
  static const std::vector<ToolbarButton> buttons = buildButtons();
  return buttons;
}

// The actions keep a raw pointer, so the shell must outlive them.
ContextMenuActions shellContextMenuActions(Shell& shell) {
  ContextMenuActions a;
  Shell* s = &shell;
  a.editBaseboard = [s](PlanEditor&) { s->runTool(s->tools().baseboard); };
  a.properties = [s](PlanEditor&) { s->windows().trackProperties(*s, s->selectedTrack()); };
  return a;
}

// Headings and submenus may open without an action, while other entries need one; then the
// `enabled` rule applies, where empty means yes. "&Symbole anordnen" thus reports disabled. With
// no `checked` rule, the entry is unchecked.
MenuEntry shellMenuEntry(const ShellMenuItem& item, const Shell& shell) {
  MenuEntry e;
  e.caption = item.text ? item.text(shell) : item.caption;
  const bool opens = item.depth == 0 || item.submenu;
  e.enabled = (opens || bool(item.action)) && (!item.enabled || item.enabled(shell));
  e.checked = item.checked && item.checked(shell);
  e.depth = item.depth;
  return e;
}

bool buttonEnabled(const ToolbarButton& b, const Shell& shell) {
  return bool(b.action) && (!b.enabled || b.enabled(shell));
}

bool buttonPressed(const ToolbarButton& b, const Shell& shell) { return b.pressed && b.pressed(shell); }

// "Inf&o " becomes "Info", so trailing spaces and mnemonics never take part in a path.
QString plainCaption(const QString& caption) {
  QString plain = caption;
  plain.remove(QLatin1Char('&'));
  return plain.trimmed();
}

// Walks backwards and takes each earlier item with a smaller depth as the next ancestor, stopping
// after depth 0. From "&Jpeg Format" it skips "&Bitmap Format" (same depth), takes "E&xportieren"
// and then "&Datei". `index` must be within `items`.
QString menuPath(const std::vector<ShellMenuItem>& items, std::size_t index) {
  QStringList parts;
  int depth = items[index].depth;
  parts << plainCaption(items[index].caption);
  for (std::size_t i = index; i-- > 0 && depth > 0;)
    if (items[i].depth < depth) {
      depth = items[i].depth;
      parts.prepend(plainCaption(items[i].caption));
    }
  return parts.join(QLatin1Char('>'));
}

int findMenuItem(const std::vector<ShellMenuItem>& items, const QString& path) { return findPath(items, path, 0); }

// "Datei>Zuletzt geöffnet>2" gives 1: the number is 1-based, up to `kRecentPlanCount`. Only the
// first `recentList` item is tried, and a path outside it gives -1.
int recentPlanOfPath(const QString& path) {
  const auto& items = shellMenuItems();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!items[i].recentList) continue;
    const QString prefix = menuPath(items, i) + QLatin1Char('>');
    if (!path.startsWith(prefix)) return -1;
    bool ok = false;
    const int n = path.mid(prefix.size()).toInt(&ok);
    return ok && n >= 1 && n <= kRecentPlanCount ? n - 1 : -1;
  }
  return -1;
}
int findMenuItem(const std::vector<MenuItem>& items, const QString& path) { return findPath(items, path, 0); }

// Each line has two spaces per depth, then the caption, " an" or " aus", " [x]" when checked and
// the shortcut in braces. Recent plans go one level deeper, always " an".
QStringList describeMenuBar(const Shell& shell, const QStringList& windowTitles) {
  QStringList lines;
  const auto& items = shellMenuItems();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const ShellMenuItem& item = items[i];
    const MenuEntry e = shellMenuEntry(item, shell);
    QString line = QString(e.depth * 2, QLatin1Char(' ')) + e.caption + onOff(e.enabled);
    if (e.checked) line += QStringLiteral(" [x]");
    if (!item.shortcut.isEmpty()) line += QStringLiteral(" {%1}").arg(item.shortcut);
    lines << line;
    if (item.recentList) {
      const QString indent(2 * (e.depth + 1), QLatin1Char(' '));
      const QStringList& recent = shell.recentPlans();
      for (int k = 0; k < recent.size(); ++k) lines << indent + recentPlanCaption(k, recent[k]) + onOff(true);
    }
    // A menu ends at the list's end or before the next depth-0 heading; the walk back then finds
    // its heading to check `windowList`.
    const bool lastOfMenu = i + 1 == items.size() || items[i + 1].depth == 0;
    if (lastOfMenu) {
      std::size_t m = i;
      while (items[m].depth > 0) --m;
      if (items[m].windowList)
        for (const QString& title : windowTitles) lines << QStringLiteral("  ") + title + onOff(true);
    }
  }
  return lines;
}

// One tab-separated line per button: key, tooltip, "an"/"aus" and pressed 1 or 0, with "-" between
// groups.
QStringList describeToolbar(const Shell& shell) {
  QStringList lines;
  int group = -1;
  for (const ToolbarButton& b : toolbarButtons()) {
    if (group >= 0 && b.group != group) lines << QStringLiteral("-");
    group = b.group;
    lines << QStringLiteral("%1\t%2\t%3\tpressed %4")
                 .arg(b.key, b.toolTip, buttonEnabled(b, shell) ? QStringLiteral("an") : QStringLiteral("aus"))
                 .arg(buttonPressed(b, shell) ? 1 : 0);
  }
  return lines;
}
