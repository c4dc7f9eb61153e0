#pragma once
// Opening a document the way the desktop does: with the program set up for its type, or, where
// none is, through the desktop's "open with" choice (the desktop portal's chooser), so that the
// user can pick a program instead of being told that there is none.

#include <QString>

// Opens `path` with the program the desktop has for its type. False when the desktop says it has
// none (`xdg-mime`), or when no opener could be started.
bool openWithDefaultProgram(const QString& path);

// Asks the desktop to let the user choose the program that opens `path` ("Öffnen mit"). False
// when the desktop offers no such choice (no portal on the session bus).
bool openWithChosenProgram(const QString& path);
