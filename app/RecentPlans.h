#pragma once
// Datei › "Zuletzt geöffnet": the plans opened or saved last, newest first, as the settings keep
// them (`AppSettings::RecentPlans`). Entries are absolute paths, each once.

#include <QString>
#include <QStringList>

// `path` becomes the newest entry; an older entry of the same file goes, the list keeps at most
// kRecentPlanCount entries.
void rememberRecentPlan(QStringList& list, const QString& path);
// Removes the entry of `path` (a file that is gone).
void forgetRecentPlan(QStringList& list, const QString& path);
// The menu caption of entry `index` (0-based): "&1 /home/anna/Pläne/oval.glp".
QString recentPlanCaption(int index, const QString& path);
