#pragma once
// The models of the print dialog ("Drucken"), the print settings ("Druckeinstellungen") and the
// preview ("Druckvorschau"): what they show and what their buttons do, without widgets. Their
// widgets only show them; in scripts the same models take the window's lines.

#include <QImage>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "base/ScriptLines.h"
#include "render/PlanToolContext.h"

class TemplateSource;
struct TemplateJob;
class UserDialogs;

namespace print_dialog_texts {
inline const QString kPrintCaption = QStringLiteral("Drucken");
inline const QString kSettingsCaption = QStringLiteral("Druckeinstellungen");
inline const QString kPreviewCaption = QStringLiteral("Druckvorschau");
inline const QString kHeaderToolTip = QStringLiteral("Name, Autor und Abmessungen mitdrucken");
inline const QString kCopiesRefused =
    QStringLiteral("Die Anzahl der Exemplare muss eine ganze Zahl von 1 bis 32767 sein.");
// The frame "Maßstab".
inline const QString kScaleFrame = QStringLiteral("Maßstab");
inline const QString kScaleFit = QStringLiteral("Auf eine Seite anpassen");
inline const QString kScaleOneToOne = QStringLiteral("1:1 (Bauvorlage)");
inline const QString kPaper = QStringLiteral("Papier:");
inline const QString kPortrait = QStringLiteral("Hochformat");
inline const QString kLandscape = QStringLiteral("Querformat");
inline const QString kOverlap = QStringLiteral("Überlappung:");
inline const QString kEmptyPages = QStringLiteral("Leere Seiten drucken");
inline const QString kCalibrationX = QStringLiteral("Korrektur X:");
inline const QString kCalibrationY = QStringLiteral("Y:");
inline const QString kTestPage = QStringLiteral("Testseite drucken");
inline const QString kOverlapRefused = QStringLiteral("Die Überlappung muss zwischen 0 und 50 mm liegen.");
inline const QString kCalibrationRefused = QStringLiteral("Die Korrektur muss zwischen 90 und 110 % liegen.");
inline const QString kAll = QStringLiteral("&Alles");
inline const QString kMarked = QStringLiteral("&Markierung");
}  // namespace print_dialog_texts

// A percentage as the dialog shows it: one decimal, decimal comma ("100,0").
QString percentFieldText(double percent);
// A length in millimetres as the dialog shows it ("10", "12,5").
QString millimetreFieldText(double mm);

// The five print check boxes of both dialogs. Index: raster, order numbers, sleepers, bed, header.
struct PrintChecks {
  enum Box { Raster, OrderNumbers, Sleepers, Bed, Header, kCount };
  std::array<bool, kCount> checked{};

  // Captions: the print dialog names the order numbers "Artikelnr.", the settings "Bestellnr.".
  static QString caption(int box, bool printDialog);
  // "Gleisbett drucken" only together with "Schwellen drucken".
  bool enabled(int box) const { return box != Bed || checked[Sleepers]; }
  // The box named `name` (caption without "&"), -1 for none.
  static int boxNamed(const QString& name, bool printDialog);

  static PrintChecks from(const PlanToolSettings& s);
  void storeTo(PlanToolSettings& s) const;
};

// "Druckeinstellungen": the five settings. OK stores them, "&Abbrechen" keeps them; both set the
// run's cancelled flag accordingly.
class PrintSettingsModel {
 public:
  PrintSettingsModel(PlanToolSettings& settings, PrintRunState& state, bool printDialog = false);
  virtual ~PrintSettingsModel() = default;
  PrintChecks checks;
  // "&OK"; false when the dialog refused it and stays open.
  virtual bool accept();
  void cancel();
  bool closed() const { return closed_; }
  bool cancelled() const { return cancelled_; }
  // print check NAME on|off|ok|cancel
  virtual QString runScriptLine(const QString& name, const QStringList& args);

 protected:
  PlanToolSettings* settings_;
  PrintRunState* state_;

 private:
  bool printDialog_;
  bool closed_ = false;
  bool cancelled_ = false;
};

// "Drucken": printer and copies besides the five settings, and the frame "Maßstab": the scale
// ("Auf eine Seite anpassen" or "1:1 (Bauvorlage)"), and for 1:1 the paper, its orientation,
// the overlap, empty pages, the range ("&Markierung": only the selected tracks); the printer's
// correction and its test page. The scale's choices take effect with OK; the correction is kept
// by printer name.
class PrintDialogModel : public PrintSettingsModel {
 public:
  PrintDialogModel(PlanToolSettings& settings, PrintRunState& state, UserDialogs& dialogs, bool hasSelection = false);

  const QStringList& printers() const { return printers_; }
  int selected() const { return selected_; }
  // Choosing a printer makes it the current printer at once, also when the dialog is cancelled.
  void select(int index);
  bool selectNamed(const QString& name);
  QString typeText() const;
  QString placeText() const;
  QString statusText() const;

  QString copies = QStringLiteral("1");

  // The frame "Maßstab". `choice` holds the scale, paper, orientation, empty pages and range.
  TemplateChoice choice;
  QString overlap;       // "Überlappung:" in mm
  QString calibrationX;  // "Korrektur X:" in percent
  QString calibrationY;
  void setOneToOne(bool on);
  // Paper, orientation, overlap and empty pages count for 1:1 only.
  bool templateFieldsEnabled() const { return choice.oneToOne; }
  // "&Markierung": for 1:1 with a selection.
  bool markedEnabled() const { return choice.oneToOne && hasSelection_; }
  void setMarked(bool on) { choice.selectionOnly = on && markedEnabled(); }
  // "Testseite drucken" runs this with the chosen printer and the typed correction.
  std::function<void(const QString& printer, const PrinterCalibration& calibration)> printTestPage;
  // False (message shown) when the typed correction is out of range.
  bool testPage();

  // "&OK": false (message shown, dialog stays open) for a copies text outside 1..32767, an
  // overlap outside 0..50 mm or a correction outside 90..110 %.
  bool accept() override;
  // Also: print printer NAME|copies TEXT|scale fit|1:1|paper NAME|orientation Hochformat|Querformat|
  // range Alles|Markierung|type FIELD TEXT|check Leere Seiten drucken on|off|testpage.
  QString runScriptLine(const QString& name, const QStringList& args) override;

 private:
  // The typed correction, or std::nullopt (message shown) when it is out of range.
  std::optional<PrinterCalibration> typedCalibration();
  void showCalibrationOf(const QString& printer);
  UserDialogs* dialogs_;
  QStringList printers_;
  int selected_ = -1;
  bool hasSelection_ = false;
};

// "Druckvorschau": the page as it would print on the current printer. At 1:1 the pages of the
// template: first the overview with the page grid, on which a click takes a page out of the print
// or puts it back (greyed pages are not printed), then each chosen page; "&Nächste" and
// "&Vorherige" page through them.
class PreviewModel {
 public:
  explicit PreviewModel(PlanToolContext& context);
  ~PreviewModel();
  // Builds the page (on opening and after the settings changed).
  void rebuild();
  const QImage& page() const { return page_; }
  int orientation() const { return orientation_; }
  // Page proportion: printable height / printable width.
  double proportion() const;
  // Where the page area lies in a work area of `size` (pixels).
  static QRect pageArea(QSize work, int orientation, double proportion);

  // Pages: 1 for the one-page print; the overview and the chosen pages at 1:1.
  int pageCount() const;
  int pageNumber() const { return pageNumber_; }  // from 1
  // "Übersicht", the page's name ("B3"), empty for the one-page print.
  QString pageTitle() const;
  bool canGoNext() const { return pageNumber_ < pageCount(); }
  bool canGoBack() const { return pageNumber_ > 1; }
  void showPage(int number);
  // A click at `fraction` of the shown picture (0..1 each way): on the overview, toggles the
  // page under it. Returns the page's name, empty when nothing changed.
  QString clickAt(const QPointF& fraction);
  // Takes the page named `name` out of the print or puts it back; false for no such page.
  bool togglePage(const QString& name);
  // Whether the page named `name` is printed.
  bool isPrinted(const QString& name) const;

  bool closed = false;
  // The preview's script lines: preview print|settings|close|page N|next|previous|toggle NAME;
  // `print` and `settings` run the commands given to it.
  QString runScriptLine(const QString& name, const QStringList& args, const std::function<void()>& print,
                        const std::function<void()>& settings);

 private:
  void showTemplatePage();
  void storeToggle(int column, int row);
  PlanToolContext* context_;
  QImage page_;
  int orientation_ = 1;
  int pageNumber_ = 1;
  std::unique_ptr<TemplateSource> source_;
  std::unique_ptr<TemplateJob> job_;
};
