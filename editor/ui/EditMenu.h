#pragma once
// The main window's "&Bearbeiten" menu, bound to the editor: its entries follow the command
// enabling and call the editor's commands. Entries whose operation is not there yet stay disabled.

class PlanWindowEditor;
class QMenu;
class QWidget;

QMenu* createEditMenu(PlanWindowEditor& bridge, QWidget* parent);
