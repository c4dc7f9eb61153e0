#pragma once
// What the shell hands the plan tools (printing and its preview, the 3D view, the baseboard,
// the parts list, the statistics, the file properties): the parts they read and the settings
// they read and write. Never the editor's workspace: the tools see the plan and its picture,
// nothing of the editing. The window and the headless script fill in the same record.

#include <QMap>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class LibrarySet;
class Plan;
class PlanHooks;
class PlanPicture;
class QWidget;
class ScriptModal;
class UserDialogs;

// A printer's correction for prints at full size: what it prints too short or too long, in
// percent (101 stretches the plan by one percent).
struct PrinterCalibration {
  double x = 100;
  double y = 100;
  bool operator==(const PrinterCalibration&) const = default;
};

// The settings the tools read and write; the shell maps them from and to its settings record.
struct PlanToolSettings {
  // Printing.
  bool DrawRasterP = false;
  bool DrawSchwellenP = true;
  bool DrawBettP = false;
  bool DrawBestP = false;
  bool Header = true;
  // Corrections by printer name; a printer without one prints at 100 %.
  QMap<QString, PrinterCalibration> calibrations;
  // The 3D view.
  bool ShowGP = true;
  // Start folder of file choices, ending with "/".
  QString LastPath;
};

// The scale of a print and what a building template at full size is made of; kept while the
// program runs.
struct TemplateChoice {
  bool oneToOne = false;  // "1:1 (Bauvorlage)"; otherwise "Auf eine Seite anpassen"
  QString paper = QStringLiteral("A4");
  bool landscape = false;
  double overlapMm = 10;
  bool emptyPages = false;     // "Leere Seiten drucken"
  bool selectionOnly = false;  // "&Markierung": only the selected tracks
  // Pages the preview took out of the print or put into it ("B3"), for the grid named `grid`.
  QStringList pagesOff;
  QStringList pagesOn;
  QString grid;
};

// What printing keeps while the program runs.
struct PrintRunState {
  // Copies of the last confirmed print dialog; 1 before the first (0 would print nothing).
  std::int16_t PrintCopies = 1;
  // Name of the current printer; empty until chosen (then the system default, else the PDF file).
  QString currentPrinter;
  // Set by "&Abbrechen" of the print dialogs, cleared by their OK.
  bool cancelled = false;
  // No printer and no PDF file: what tests and the script's `printer off` ask for.
  bool noPrinters = false;
  TemplateChoice templateChoice;
};

struct PlanToolContext {
  QWidget* parent = nullptr;  // the main window; null in scripts
  Plan* plan = nullptr;
  PlanPicture* picture = nullptr;
  LibrarySet* libraries = nullptr;
  UserDialogs* dialogs = nullptr;
  PlanHooks* hooks = nullptr;  // progress window, busy pointer, redrawing the plan window
  PlanToolSettings* settings = nullptr;
  PrintRunState* printing = nullptr;
  // The tracks selected in the plan window, by index; empty without a selection.
  std::vector<int> selection;
  // Set in scripts: a window a tool opens takes the following script lines instead of waiting.
  ScriptModal* script = nullptr;
  // Prints one line of a script's output; empty in the program.
  std::function<void(const QString&)> print;
  // Records a change a tool made to the plan as one undo step with this label; empty where no
  // editor keeps a history.
  std::function<void(const QString& label)> recordChange;
};

// The undo label of a changed baseboard.
inline const QString kBaseboardStepLabel = QStringLiteral("Grundplatte ändern");

// A script command a tool brings; `run` returns an error text, empty when the line succeeded.
struct PlanToolScriptCommand {
  QString name;
  QString usage;
  std::function<QString(PlanToolContext& context, const QStringList& args)> run;
};
using PlanToolScriptTable = std::vector<PlanToolScriptCommand>;
