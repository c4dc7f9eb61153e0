#pragma once
// Qt's own dialogs (the file dialog, the colour chooser) in German, as the rest of the programs.

class QCoreApplication;
class QTranslator;

// Installs Qt's German translation (`qtbase_de` from Qt's translations folder), owned by `app`;
// null when it is not installed, and Qt's texts stay English.
QTranslator* installGermanQtTranslation(QCoreApplication& app);
