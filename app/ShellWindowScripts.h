#pragma once
// The script side of the shell's own windows: the lines their windows take while open and what
// they print. The entry functions in app/ui/ShellWindows hand these to the script's `runModal`.

#include <QString>
#include <QStringList>
#include <functional>

#include "app/OptionsModel.h"
#include "app/TipsModel.h"
#include "app/TrackPropertiesModel.h"

using ScriptPrinter = std::function<void(const QString& line)>;

// One line while the options are open: `opt tab NAME`, `opt check NAME on|off`, `opt mark 0|1|2`,
// `opt type NAME TEXT`, `opt color N`, `opt changecolor`, `opt search`, `opt library NAME`,
// `opt autoload`, `opt add`, `opt apply|ok|cancel`, `opt show`. A disabled control prints
// `DISABLED NAME` and changes nothing. Sets `closed` on ok (when applied) and cancel.
QString runOptionsCommand(OptionsModel& model, OptionsTarget& target, const QString& name, const QStringList& args,
                          const ScriptPrinter& print, bool& closed);

// `TIP⇥index⇥counter⇥0|1⇥text`
QString tipLine(const TipsModel& model);
// One line while the tips are open: `tip next|prev|close`, `tip check on|off`; each prints the
// tip line. `tip close` stores into `settings` and sets `closed`.
QString runTipsCommand(TipsModel& model, AppSettings& settings, const QString& name, const QStringList& args,
                       const ScriptPrinter& print, bool& closed);

// What the about box prints: `Version=` and `Website=`.
QStringList aboutLines();
// What the properties window prints: `Gleisbibliothek=`, `Beschreibung=`, `Bestellnr=`, `Vorschau=`.
QStringList trackPropertiesLines(const TrackProperties& properties);
