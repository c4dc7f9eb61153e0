/*
 * Defines the 23 undo captions in the order of their code numbers, so `UndoLabels[kPlace]` is
 * "Gleis platzieren", `[kMove]` is "Gleise verschieben" and `[kAppend]` is "Gleis anfügen".
 */
#include "editor/commands/UndoList.h"


// Entry i is the caption for code i. Inserting or reordering entries shifts every code after that
// point. The size 23 must match the header's declaration.
const std::array<QString, 23> UndoList::UndoLabels = {
    QStringLiteral("Nicht möglich"),        QStringLiteral("Gleis platzieren"),
    QStringLiteral("Gleis löschen"),        QStringLiteral("Gleise löschen"),
    QStringLiteral("Gleis verschieben"),    QStringLiteral("Gleise verschieben"),
    QStringLiteral("Gleis drehen"),         QStringLiteral("Gleis rotieren"),
    QStringLiteral("BmpObjekt einfügen"),   QStringLiteral("BmpObjekt verschieben"),
    QStringLiteral("Gleise verbinden"),     QStringLiteral("Gleise trennen"),
    QStringLiteral("Adresse ändern"),       QStringLiteral("Zehnergruppe ändern"),
    QStringLiteral("Weiche ändern"),        QStringLiteral("Weichenart umschalten"),
    QStringLiteral("Ansicht löschen"),      QStringLiteral("BmpObjekt platzieren"),
    QStringLiteral("Gleise einfügen"),      QStringLiteral("Gleis einfügen"),
    QStringLiteral("Gleise rotieren"),      QStringLiteral("BmpObjekte verschieben"),
    QStringLiteral("Gleis anfügen"),
};
