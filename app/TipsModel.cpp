/*
 * Holds the startup tips: a text for each index, a current index that wraps in both directions,
 * and a show-at-start flag. The constructor takes the place and flag from the settings, and close
 * writes them back, so the next start goes on from there.
 */
#include "app/TipsModel.h"

#include <array>

#include "app/AboutInfo.h"
#include "app/AppSettings.h"

// Indexes inside the fixed table return its texts. Index kTipCount - 1 builds its text around
// kFerolinWebsite. Any other index gives an empty text.
QString TipsModel::tipText(int index) {
  static const std::array<QString, kTipCount - 1> fixed{
      QStringLiteral("dass man Gleise markieren kann, indem man die STRG-Taste gedrückt hält und dann die entsprechenden Gleise anklickt. Weiterhin ist es möglich Gleise mit einem Markierungsrahmen einzufangen."),
      QStringLiteral("dass man Gleise auf den Zehntelmillimeter genau verlegen kann, indem man den 'Gleis verlegen' Dialog im Menü 'Werkzeuge' aufruft. Dort kann man auch gleich den Winkel des Gleise festlegen."),
      QStringLiteral("dass man die Gleispläne auch in Bildformate exportieren kann. Dazu gehen Sie in das 'Datei' Menü und wählen Exportieren. Dort können Sie zwischen dem Bitmap- und dem Jpeg Format entscheiden."),
      QStringLiteral("dass Sie sich eine Stückliste anzeigen lassen können. Dazu gehen Sie in das 'Extras' Menü. Diese lässt sich auch ausdrucken."),
      QStringLiteral("dass Sie sich schon im Voraus die Fläche, die für den Aufbau des Gleisplans gebraucht wird, anzeigen können. Dazu gehen Sie in das 'Extras' Menü. Dort sehen Sie nun die geschätzten Werte und eine Skizze."),
      QStringLiteral("dass man komplette Gleispläne kopieren kann. Diese werden dann in der Zwischenablage gespeichert und können zu einem späterem Zeitpunkt wieder eingefügt werden."),
      QStringLiteral("dass Sie Gleise um jeden beliebigen Winkel drehen können. Dazu markieren Sie die gewünschten Gleise und klicken mit der rechten Maustaste auf diese. Nun erscheint ein Kontextmenü in dem Sie 'Drehen' und 'Benutzerdefiniert' wählen können."),
      QStringLiteral("dass Sie sich eine exakte Beschreibung der Gleise mit allen Daten anzeigen können, indem Sie auf das gewünschte Gleis mit rechts klicken. Und im Kontextmenü 'Eigenschaften' wählen."),
      QStringLiteral("dass Sie viele Aktionen wieder rückgängig machen können, indem Sie im 'Bearbeiten' Menü Rückgängig wählen. Oder das entsprechende Symbol in der Symbolleiste anklicken."),
      QStringLiteral("dass Sie den Detailgrad der Gleise festlegen können. Dazu gehen Sie in das 'Extras' Menü und wählen Optionen. Dort können Sie in der Registerkarte 'Darstellung' genau festlegen wie die Gleise gezeichnet werden sollen. "),
      QStringLiteral("dass man festlegen kann, ob eine Gleisbibliothek beim Starten des Programms geladen wird. Dazu öffnen Sie die Optionen und gehen zur Registerkarte 'Gleisbibliotheken'. Dort können Sie für jede Gleisbibliothek die Eigenschaft 'Automatisch Laden' bestimmen."),
      QStringLiteral("dass es ist möglich bei Gleisen kennzuzeichnen, dass diese sich im Tunnel befinden. Der zugehörige Befehl 'Im Tunnel' befindet sich im Kontextmenü jedes Gleises. Die Gleise, die sich im Tunnel befinden, werden dann ohne Schwellen und bloß gestrichelt angezeigt."),
      QStringLiteral("dass wenn man die Shift-Taste gedrückt hält und auf ein Gleis klickt, alle mit diesem Gleis verbundenden Gleise automatisch markiert werden."),
      QStringLiteral("dass es möglich ist sich eine 3D-Ansicht des Gleisplans anzuschauen. Dazu wählen Sie den Menüpunkt '3D -Ansicht' im Ansicht Menü."),
      QStringLiteral("dass Sie die Werkzeugleiste ganz nach ihren Wünschen anpassen können. Dazu klicken Sie mit rechts in die Werkzeugleiste und wählen 'Anpassen'."),
      QStringLiteral("dass Sie eine Grundplatte für Ihren Gleisplan in vielen geometrischen Formen erstellen können. Der entsprechende Befehl ist im Werkzeuge Menü zu finden."),
      QStringLiteral("dass man mit dem Update Assistent im Hilfe-Menü nach neuen Upgrades und Bibliotheken suchen kann. Diese werden dann automatisch runtergeladen und installiert."),
      QStringLiteral("dass man ganze Gleissegmente miteinander verbinden kann mit dem Werkzeug 'Gleise verbinden'. Dazu markiert man zuerst die Gleise, die beim Verbinden verschoben werden sollen. Weitere Anweisungen findet man dann in der Statusleiste."),
      QStringLiteral("dass es für einige Konstruktionsbefehle Hotkeys gibt: [A] - Anschlüsse tauschen, [T] - Gleise trennen, [V] - Gleise verbinden, [D] - Gleise drehen, [P] - Gleis positionieren."),
      QStringLiteral("dass Sie eigene Gleisbibliotheken erstellen können. Dies geht mit dem Tool 'Kestrin'. Diesen finden Sie im 'Extras' Menü."),
      QStringLiteral("dass man auch Gleise verlegen/anfügen kann, wenn man auf ein Gleis in der Gleisliste doppelt klickt."),
  };
  if (index >= 0 && index < int(fixed.size())) return fixed[std::size_t(index)];
  if (index == kTipCount - 1)
    return QStringLiteral("dass die nächste große Version von Ferolin bald fertig ist. Neuigkeiten dazu finden Sie unter ") +
           kFerolinWebsite + QStringLiteral(".");
  return {};
}

// A stored TipNumber outside 0 to kTipCount - 1 starts at tip 0.
TipsModel::TipsModel(const AppSettings& settings)
    : index(settings.TipNumber >= 0 && settings.TipNumber < kTipCount ? settings.TipNumber : 0),
      showAtStart(settings.ShowTips) {}

// Counts from 1 for display: index 0 shows "Tipp 1 von kTipCount".
QString TipsModel::counter() const { return QStringLiteral("Tipp %1 von %2").arg(index + 1).arg(kTipCount); }

// From the last index, kTipCount - 1, it wraps to 0.
void TipsModel::next() { index = (index + 1) % kTipCount; }

// Adding kTipCount keeps the left side of % non-negative, so index 0 goes to kTipCount - 1 and not
// to -1.
void TipsModel::previous() { index = (index + kTipCount - 1) % kTipCount; }

// Stores the next tip's index, so the next start shows a new tip. After the last tip the stored
// kTipCount is out of range, and the constructor starts at 0.
void TipsModel::close(AppSettings& settings) const {
  settings.ShowTips = showAtStart;
  settings.TipNumber = std::int16_t(index + 1);
}
