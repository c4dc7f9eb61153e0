#pragma once
// Kestrin's batch mode: a library built from a table with one track per row.
//
//   kestrin --batch TABLE.csv --name NAME --out FILE.bbl [--no-autostart]
//
// Columns (header names exact): kind, spur, side, the dialog fields by their labels without the
// colon (Länge, Länge2, Radius, Radius2, Winkel, Winkel2, X Diff., Diff, XDiff, XDiff2), BestNr,
// Bemerkung. Every row goes through the constructor of its kind; the output file is written only
// when every row was accepted, through a temporary file renamed into place.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <vector>

#include "base/BatchResult.h"
#include "libraries/TrackDef.h"

struct BatchZeilenFehler {
  int zeile = 0;
  QString grund;
};

struct TabellenGleise {
  std::vector<TrackDef> gleise;            // in row order, only when there are no errors
  std::vector<BatchZeilenFehler> fehler;   // every rejected row (and header or encoding faults)
};

// Builds the tracks of a UTF-8 CSV table, read record by record: a line too long for a table, more
// tracks than a library holds, or too many rejected rows stop the reading where they are found.
TabellenGleise baueGleiseAusTabelle(QIODevice& csv);
TabellenGleise baueGleiseAusTabelle(const QByteArray& csv);

struct BatchAuftrag {
  QString tabelle;
  QString name;
  QString ausgabe;
  bool automatischLaden = true;
};

// Exit codes of the batch mode.
enum BatchExit { BatchOk = 0, BatchTabellenFehler = 1, BatchAufruffehler = 2, BatchDateiFehler = 3 };

// Builds the library of `auftrag` and writes it; messages name the table's file and line.
BatchResult baueBibliothek(const BatchAuftrag& auftrag);

// The command line after the program name, starting with "--batch".
BatchResult kestrinBatch(const QStringList& argumente);

// `kestrin --dump FILE.bbl`: the library as JSON; `operands` is the command line after "--dump".
BatchResult kestrinDumpCommand(const QStringList& operands);
