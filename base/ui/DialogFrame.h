#pragma once
// The layout the editor's small dialogs share: their input frame above "&OK" and "&Abbrechen".

class QDialog;
class QWidget;

// Lays out `frame` and the two buttons in `dialog`; OK is the default button and accepts.
void layOutWithOkCancel(QDialog* dialog, QWidget* frame);
