/*
 * Keeps the recent-plans list as cleaned absolute paths, newest first, each file once, and makes
 * its menu captions.
 */
#include "app/RecentPlans.h"

#include <QDir>
#include <QFileInfo>

#include "app/AppSettings.h"

namespace {
QString absolute(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }
}  // namespace

void rememberRecentPlan(QStringList& list, const QString& path) {
  if (path.isEmpty()) return;
  const QString entry = absolute(path);
  // Removing the cleaned path first keeps each file once: opening the third entry again moves it
  // to the top.
  list.removeAll(entry);
  list.prepend(entry);
  while (list.size() > kRecentPlanCount) list.removeLast();
}

// The path is matched as given, not made absolute.
void forgetRecentPlan(QStringList& list, const QString& path) { list.removeAll(path); }

QString recentPlanCaption(int index, const QString& path) {
  // A "&" in a folder name would be read as the entry's key otherwise.
  QString shown = QDir::toNativeSeparators(path);
  shown.replace(QLatin1Char('&'), QLatin1String("&&"));
  return QStringLiteral("&%1 %2").arg(index + 1).arg(shown);
}
