#pragma once
// Headless commands on plan files: print a plan as JSON, repair a plan.
// Exit codes: 0 success; 1 a missing, refused or unreadable file; 2 a damaged file (what was
// sound is printed or repaired).

#include <QByteArray>
#include <QString>

#include "base/BatchResult.h"
#include "plan/PlanFile.h"

class Plan;

// The file as stored: header, libraries, track records with their connection entries, baseboard.
QByteArray planFileToJson(const PlanFileContents& contents);
// The plan as loaded: per track also Index, Radius, BibliostartIndex and per point its plan
// position and direction, plus the messages the load showed.
QByteArray loadedPlanToJson(const Plan& plan, float version, const QStringList& messages);

// Without a library folder the file is printed as stored; with one, the libraries of that folder
// are discovered as at start-up and the plan is printed as the editor loads it.
BatchResult runPlanDump(const QString& file, const QString& libraryDir = QString());
// Loads `in` with the libraries of `libraryDir`, rebuilds all joints and saves to `out`. When the
// load left tracks out (libraries missing or damaged, plan full) nothing is written: exit code 2.
BatchResult runPlanRepair(const QString& in, const QString& out, const QString& libraryDir);
