/*
 * Builds the numbered German error messages for one file name, inserting f into each message that
 * names a file, and picks one of them by number.
 */
#include "libraries/ErrorTexts.h"

ErrorTextTable BuildErrorTexts(const QString& f) {
  ErrorTextTable t;
  t[1] = QStringLiteral("ERROR(1): Es ist ein schwergwiegender Fehler aufgetreten!");
  t[2] = "ERROR(2): Die Datei ' " + f +
         " ' konnte nicht gefunden werden. Sie wurde gelöscht oder verschoben. Installieren sie das "
         "Modelleisenbahnprogramm erneut!";
  t[3] = "ERROR(3): Die Datei ' " + f + " ' ist beschädigt. Installieren sie das Modelleisenbahnprogramm erneut!";
  t[4] = "ERROR(4): Die Datei ' " + f + " ' ist beschädigt. Installieren sie die Gleisbibliotheken erneut!";
  t[5] = "ERROR(5): Die Datei ' " + f +
         " ' konnte nicht gefunden werden. Installieren sie die Gleisbibliotheken erneut!";
  t[6] = "ERROR(6): Die Datei ' " + f +
         " ' wurde mit einem älterem Programm erstellt. Deswegen kann sie nicht eingelesen werden! Installieren "
         "sie das neuste Upgrade, um den Fehler zu beheben.";
  t[7] = "ERROR(7): Die Datei ' " + f + " ' ist beschädigt.";
  t[8] = "ERROR(8): Der Gleisplan ' " + f +
         " ' wurde nicht vom Ferolin erstellt, sondern von einem anderem Gleisplanerstellungsprogramm. ";
  t[9] = "ERROR(9): Die Gleisbibliothek " + f +
         " wurde von einem älterem Programm erstellt oder sie ist beschädigt!";
  return t;
}

// Numbers outside 1..kErrorTextCount give an empty string. Every call rebuilds the whole table for
// f, so ErrorText(9, path) builds nine messages and returns the last.
QString ErrorText(int n, const QString& f) {
  if (n < 1 || n > kErrorTextCount) return {};
  return BuildErrorTexts(f)[n];
}
