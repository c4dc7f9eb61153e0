#pragma once
// Headless printing (`ferolin --print`) and the parts list (`ferolin --parts-list`): the plan
// loaded as `--export` loads it, printed by the print run's own code into a PDF file.

#include <QStringList>

#include "base/BatchResult.h"

struct PlanToolSettings;
struct DisplaySettings;

inline const QString kPrintUsage = QStringLiteral(
    "--print PLAN.glp AUSGABE.pdf [--copies N] [--scale 1:1] [--paper A4|A3|Letter] [--landscape] [--overlap MM] "
    "[--calibrate X,Y] [--selection I,J,...] [--empty-pages] [--library-dir ORDNER]   druckt den Gleisplan mit den "
    "gespeicherten Druckeinstellungen in eine PDF-Datei (mit --scale 1:1 als Bauvorlage in Originalgröße)");
inline const QString kPrintTestUsage = QStringLiteral(
    "--print-test AUSGABE.pdf [--calibrate X,Y]   druckt die Testseite zum Einmessen des Druckers in eine PDF-Datei");
inline const QString kPartsListUsage = QStringLiteral(
    "--parts-list PLAN.glp [--library-dir ORDNER] [--pdf AUSGABE.pdf]   gibt die Stückliste aus (mit --pdf auch "
    "gedruckt)");

// The words after "--print": PLAN OUT [--copies N] [--library-dir DIR]. Stdout: one JSON object
// {"pages":N,"orientation":1|2,"pagePicture":[W,H],"header":TEXT|null}. With "--scale 1:1" the
// building template (and its options: --paper, --landscape, --overlap MM, --calibrate X,Y in
// percent with a decimal point, --selection of 0-based track indices, --empty-pages):
// {"pages":P,"orientation":1|2,"scale":"1:1","grid":[C,R],"printed":N,"skipped":K,"header":…}
// with P = (N + 1) × copies (the overview first).
BatchResult runPrintCommand(const QStringList& operands, const PlanToolSettings& settings,
                            const DisplaySettings& display, const QString& defaultLibraryDir);
// The words after "--print-test": OUT [--calibrate X,Y]. Stdout: {"pages":1}.
BatchResult runPrintTestCommand(const QStringList& operands);
// The words after "--parts-list": PLAN [--library-dir DIR] [--pdf OUT]. Stdout: the list's lines.
BatchResult runPartsListCommand(const QStringList& operands, const QString& defaultLibraryDir);

// The two commands with the stored settings and library folder, as the command line runs them.
BatchResult printCommand(const QStringList& operands);
BatchResult partsListBatchCommand(const QStringList& operands);
