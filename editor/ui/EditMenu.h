#pragma once
// Qt menus built from the editor's menu descriptions (EditMenus.h): the main window's
// "&Bearbeiten" menu and the track context menu. The entries follow the command enabling.

#include <QString>
#include <vector>

#include "editor/EditMenus.h"

class QAction;
class QMenu;
class QWidget;

// The actions of one menu built from its description, kept for refreshing.
class MenuActions {
 public:
  // Adds `items` to `menu`; triggering an entry runs its command on `editor`.
  MenuActions(QMenu* menu, std::vector<MenuItem> items, PlanEditor& editor);
  // Captions, enabled and checked states for `state`.
  void refresh(const EditorState& state) const;
  // The entry with this fixed caption, nullptr if none.
  QAction* action(const QString& caption) const;

 private:
  std::vector<MenuItem> items_;
  std::vector<QAction*> actions_;
};
