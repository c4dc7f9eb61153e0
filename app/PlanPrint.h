#pragma once
// Headless printing (`ferolin --print`) and the parts list (`ferolin --parts-list`): the plan
// loaded as `--export` loads it, printed by the print run's own code into a PDF file.

#include <QStringList>

#include "base/BatchResult.h"

struct PlanToolSettings;
struct DisplaySettings;

inline const QString kPrintUsage = QStringLiteral(
    "--print PLAN.glp AUSGABE.pdf [--copies N] [--library-dir ORDNER]   druckt den Gleisplan mit den gespeicherten "
    "Druckeinstellungen in eine PDF-Datei");
inline const QString kPartsListUsage = QStringLiteral(
    "--parts-list PLAN.glp [--library-dir ORDNER] [--pdf AUSGABE.pdf]   gibt die Stückliste aus (mit --pdf auch "
    "gedruckt)");

// The words after "--print": PLAN OUT [--copies N] [--library-dir DIR]. Stdout: one JSON object
// {"pages":N,"orientation":1|2,"pagePicture":[W,H],"header":TEXT|null}.
BatchResult runPrintCommand(const QStringList& operands, const PlanToolSettings& settings,
                            const DisplaySettings& display, const QString& defaultLibraryDir);
// The words after "--parts-list": PLAN [--library-dir DIR] [--pdf OUT]. Stdout: the list's lines.
BatchResult runPartsListCommand(const QStringList& operands, const QString& defaultLibraryDir);

// The two commands with the stored settings and library folder, as the command line runs them.
BatchResult printCommand(const QStringList& operands);
BatchResult partsListBatchCommand(const QStringList& operands);
