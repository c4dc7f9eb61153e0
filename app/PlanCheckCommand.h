#pragma once
// `ferolin --check PLAN.glp [--library-dir DIR]`: the design checks with the limits of the stored
// settings and the libraries of DIR (else the folder start-up would use).

#include <QString>
#include <QStringList>

#include "base/BatchResult.h"

inline const QString kCheckUsage = QStringLiteral(
    "--check PLAN.glp [--library-dir ORDNER]   prüft den Gleisplan (Steigung, Radius, lichte Höhe, "
    "Überlappung, offene Enden, Lücken) und gibt je Befund eine Zeile CHECK aus");

// Exit code 2 also for a wrong command line.
BatchResult planCheckCommand(const QStringList& operands);
