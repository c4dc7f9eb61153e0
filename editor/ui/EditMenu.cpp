/*
 * Turns menu descriptions into Qt actions and keeps items_ and actions_ index-aligned, so that
 * refresh() and action() can pair each description with its action. refresh() applies the caption,
 * enabled and checked state that menuEntry derives from the editor state.
 */
#include "editor/ui/EditMenu.h"

#include <QMenu>

#include "editor/PlanEditor.h"

MenuActions::MenuActions(QMenu* menu, std::vector<MenuItem> items, PlanEditor& editor) : items_(std::move(items)) {
  QMenu* current = menu;
  for (const MenuItem& item : items_) {
    // A depth-0 item goes back to the top menu; after a submenu item, the following items go into
    // that submenu until then.
    if (item.depth == 0) current = menu;
    if (item.separatorBefore) current->addSeparator();
    QAction* a = nullptr;
    if (item.submenu) {
      QMenu* sub = current->addMenu(item.caption);
      a = sub->menuAction();
      current = sub;
    } else {
      a = current->addAction(item.caption);
      if (!item.shortcut.isEmpty()) a->setShortcuts(QKeySequence::listFromString(item.shortcut));
      a->setCheckable(item.checkable);
      if (item.action) {
        const auto run = item.action;
        PlanEditor* e = &editor;
        // The lambda keeps its own copy of the command and the editor's address; the top menu is
        // the connection's context, so the connection ends with it.
        QObject::connect(a, &QAction::triggered, menu, [run, e] { run(*e); });
      }
    }
    actions_.push_back(a);
  }
  // The first refresh gives the new entries their state-dependent captions and enabling before the
  // menu is ever shown.
  refresh(editor);
}

void MenuActions::refresh(const EditorState& state) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const MenuEntry e = menuEntry(items_[i], state);
    QAction* a = actions_[i];
    a->setText(e.caption);
    a->setEnabled(e.enabled);
    if (items_[i].checkable) a->setChecked(e.checked);
  }
}

QAction* MenuActions::action(const QString& caption) const {
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].caption == caption) return actions_[i];
  return nullptr;
}
