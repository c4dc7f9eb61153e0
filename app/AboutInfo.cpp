/*
 * Builds the two texts of the about box: a version line filled from the build's version numbers
 * and a fixed release date, and a fixed German notice.
 */
#include "app/AboutInfo.h"

namespace {
const QString kReleaseDate = QStringLiteral("8.03.2008");
}

QString aboutVersionLabel() {
  // The padding after the colon is part of the label; arg fills %1 to %4 in order, so the date
  // takes %4.
  return QStringLiteral("Version:               %1.%2.%3 - %4")
      .arg(FEROLIN_VERSION_MAJOR)
      .arg(FEROLIN_VERSION_MINOR)
      .arg(FEROLIN_VERSION_PATCH)
      .arg(kReleaseDate);
}

QString aboutNotice() {
  return QStringLiteral(
      "Ferolin ist Freeware: Sie dürfen das Programm kostenlos benutzen und unverändert weitergeben, "
      "aber nicht verkaufen. Für Schäden, die durch die Benutzung entstehen, wird keine Haftung "
      "übernommen.\n\nFragen, Fehlerberichte und Vorschläge sind über die Website willkommen.\n\n"
      "Vielen Dank an alle, die Gleisbibliotheken erstellt und das Programm getestet haben.");
}
