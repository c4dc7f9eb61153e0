/*
 * Records each start and step in the headless progress's fields and, when `line` is set, prints
 * them as one tab-separated PROGRESS line. start resets value and finished, but not steps.
 */
#include "output/PrintProgress.h"

void HeadlessPrintProgress::start(const QString& c, const QString& t, int m) {
  caption = c;
  text = t;
  maximum = m;
  value = 0;
  finished = false;
  if (line) line(QStringLiteral("PROGRESS %1\t%2\t%3/%4").arg(caption, text).arg(value).arg(maximum));
}

void HeadlessPrintProgress::step(const QString& t, int v) {
  text = t;
  value = v;
  // steps counts step calls over the object's whole life.
  ++steps;
  if (line) line(QStringLiteral("PROGRESS %1\t%2\t%3/%4").arg(caption, text).arg(value).arg(maximum));
}

QString pageProgressText(int page, int pages) { return QStringLiteral("Seite %1 von %2").arg(page).arg(pages); }
