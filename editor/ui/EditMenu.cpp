#include "editor/ui/EditMenu.h"

#include <QMenu>

#include "editor/PlanEditor.h"
#include "editor/ui/PlanWindowEditor.h"

QMenu* createEditMenu(PlanWindowEditor& bridge, QWidget* parent) {
  PlanEditor* e = &bridge.editor();
  auto* menu = new QMenu(QStringLiteral("&Bearbeiten"), parent);
  QAction* undo = menu->addAction(QStringLiteral("&Rückgängig"));
  undo->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
  undo->setEnabled(false);  // the undo history enables it
  QObject::connect(undo, &QAction::triggered, menu, [e] { e->operations().undo(*e); });
  menu->addSeparator();
  QAction* swap = menu->addAction(QStringLiteral("&Anschlüsse tauschen"));
  QObject::connect(swap, &QAction::triggered, menu, [e] {
    e->operations().swapConnections(*e, e->GIndex);
    e->GIndex = PlanEditor::kNone;
  });
  QMenu* rotate = menu->addMenu(QStringLiteral("&Drehen"));
  QAction* custom = rotate->addAction(QStringLiteral("&Benutzerdefiniert"));
  custom->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
  QObject::connect(custom, &QAction::triggered, menu, [e] { e->operations().rotateDialog(*e); });
  const std::pair<const char*, float> angles[] = {{"&10 Grad", 10}, {"1&5 Grad", 15}, {"&30 Grad", 30},
                                                   {"&45 Grad", 45}, {"&90 Grad", 90}, {"1&80 Grad", 180}};
  for (const auto& [caption, degrees] : angles) {
    QAction* a = rotate->addAction(QString::fromUtf8(caption));
    const float d = degrees;
    QObject::connect(a, &QAction::triggered, menu, [e, d] { e->operations().rotateBy(*e, d); });
  }
  QAction* tunnel = menu->addAction(QStringLiteral("&Im Tunnel"));
  tunnel->setCheckable(true);
  QObject::connect(tunnel, &QAction::triggered, menu, [e](bool on) { e->operations().setTunnel(*e, on); });
  menu->addSeparator();
  QAction* remove = menu->addAction(QStringLiteral("&Löschen"));
  remove->setShortcut(QKeySequence(QKeySequence::Delete));
  QObject::connect(remove, &QAction::triggered, menu, [e] { e->operations().deleteSelection(*e); });
  QAction* cut = menu->addAction(QStringLiteral("&Ausschneiden"));
  cut->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
  QObject::connect(cut, &QAction::triggered, menu, [e] { e->operations().cutSelection(*e); });
  QAction* copy = menu->addAction(QStringLiteral("&Kopieren"));
  copy->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
  QObject::connect(copy, &QAction::triggered, menu, [e] { e->operations().copySelection(*e); });
  QAction* paste = menu->addAction(QStringLiteral("Ei&nfügen"));
  paste->setShortcut(QKeySequence(QStringLiteral("Ctrl+V")));
  QObject::connect(paste, &QAction::triggered, menu, [e] { e->operations().paste(*e); });
  menu->addSeparator();
  QAction* all = menu->addAction(QStringLiteral("&Alles markieren"));
  all->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
  QObject::connect(all, &QAction::triggered, menu, [e] { e->SelectAll(); });

  auto apply = [=](const EditCommandState& s) {
    undo->setText(e->operations().undoCaption());
    undo->setEnabled(e->operations().canUndo());
    swap->setEnabled(s.swapConnections);
    rotate->menuAction()->setEnabled(s.rotate);
    tunnel->setEnabled(s.tunnel);
    tunnel->setChecked(s.tunnelChecked);
    remove->setEnabled(s.remove);
    cut->setEnabled(s.cut);
    copy->setEnabled(s.copy);
    paste->setEnabled(s.paste);
  };
  apply(e->commandState());
  QObject::connect(&bridge, &PlanWindowEditor::commandsChanged, menu, apply);
  return menu;
}
