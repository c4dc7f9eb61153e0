#pragma once
// The main window's menus and toolbar, described once and free of widgets: caption, shortcut,
// the rule that enables and checks each entry, and the command it runs on the shell. The Edit
// menu's entries and the track context menu come from the editor's descriptions
// (editor/EditMenus.h). The window builds its menu bar and toolbar from these lists; the
// headless runner prints and triggers them. Other rooms add rows here.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "editor/EditMenus.h"

class Shell;

struct ShellMenuItem {
  QString caption;   // as the menu shows it, "&" included
  QString shortcut;  // key sequence text ("Ctrl+S"), empty for none
  int depth = 0;     // 0 a menu of the bar, 1 its entry, 2 an entry of a submenu
  bool submenu = false;  // a depth-1 entry that opens the depth-2 entries following it
  bool checkable = false;
  bool separatorBefore = false;
  std::function<bool(const Shell&)> enabled;  // empty: always enabled
  std::function<bool(const Shell&)> checked;  // empty: never checked
  std::function<QString(const Shell&)> text;  // the caption when it follows the state
  // The command; an entry without one (other than a menu or submenu) shows disabled.
  std::function<void(Shell&)> action;
  bool windowList = false;  // a menu followed by a line per open window ("&Fenster")
  // A submenu whose entries are the plans opened last ("&Zuletzt geöffnet"), one per entry of
  // `Shell::recentPlans()`, captioned by `recentPlanCaption`.
  bool recentList = false;
};

struct ToolbarButton {
  QString key;
  QString toolTip;
  int group = 0;  // buttons of one group stand together, groups apart
  bool checkable = false;
  std::function<bool(const Shell&)> enabled;
  std::function<bool(const Shell&)> pressed;
  std::function<void(Shell&)> action;  // none: shown disabled
};

const std::vector<ShellMenuItem>& shellMenuItems();
const std::vector<ToolbarButton>& toolbarButtons();
// The track context menu with the shell's commands ("&Grundplatte bearbeiten", "E&igenschaften").
ContextMenuActions shellContextMenuActions(Shell& shell);

// One entry as it shows for the shell's state.
MenuEntry shellMenuEntry(const ShellMenuItem& item, const Shell& shell);
bool buttonEnabled(const ToolbarButton& button, const Shell& shell);
bool buttonPressed(const ToolbarButton& button, const Shell& shell);

// A caption without "&" and outer blanks: how paths name entries ("Inf&o " -> "Info").
QString plainCaption(const QString& caption);
// "Bearbeiten>Rückgängig": the fixed captions from the menu down, joined by ">".
QString menuPath(const std::vector<ShellMenuItem>& items, std::size_t index);
// The entry a path names, -1 for none.
int findMenuItem(const std::vector<ShellMenuItem>& items, const QString& path);
// "Datei>Zuletzt geöffnet>2": the recent plan's index (0-based) a path names, -1 when the path
// names none (another entry, or no whole number from 1 to kRecentPlanCount after the submenu).
int recentPlanOfPath(const QString& path);
// The same for the editor's menu descriptions (the context menu).
int findMenuItem(const std::vector<MenuItem>& items, const QString& path);

// The menu bar, one line per menu, entry and submenu entry (two blanks per depth): caption,
// "an"/"aus", " [x]" when checked, " {Ctrl+S}" for a shortcut; the recent plans' submenu lists
// them; the window menu ends with `windowTitles`.
QStringList describeMenuBar(const Shell& shell, const QStringList& windowTitles);
// One line per button, "key⇥tool tip⇥an|aus⇥pressed 0|1", "-" between groups.
QStringList describeToolbar(const Shell& shell);
