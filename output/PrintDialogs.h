#pragma once
// The models of the print dialog ("Drucken"), the print settings ("Druckeinstellungen") and the
// preview ("Druckvorschau"): what they show and what their buttons do, without widgets. Their
// widgets only show them; in scripts the same models take the window's lines.

#include <QImage>
#include <QString>
#include <QStringList>
#include <array>

#include "base/ScriptLines.h"

struct PlanToolContext;
struct PlanToolSettings;
struct PrintRunState;
class UserDialogs;

namespace print_dialog_texts {
inline const QString kPrintCaption = QStringLiteral("Drucken");
inline const QString kSettingsCaption = QStringLiteral("Druckeinstellungen");
inline const QString kPreviewCaption = QStringLiteral("Druckvorschau");
inline const QString kHeaderToolTip = QStringLiteral("Name, Autor und Abmessungen mitdrucken");
inline const QString kCopiesRefused =
    QStringLiteral("Die Anzahl der Exemplare muss eine ganze Zahl von 1 bis 32767 sein.");
}  // namespace print_dialog_texts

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

// "Drucken": printer and copies besides the five settings.
class PrintDialogModel : public PrintSettingsModel {
 public:
  PrintDialogModel(PlanToolSettings& settings, PrintRunState& state, UserDialogs& dialogs);

  const QStringList& printers() const { return printers_; }
  int selected() const { return selected_; }
  // Choosing a printer makes it the current printer at once, also when the dialog is cancelled.
  void select(int index);
  bool selectNamed(const QString& name);
  QString typeText() const;
  QString placeText() const;
  QString statusText() const;

  QString copies = QStringLiteral("1");

  // "&OK": false (message shown, dialog stays open) for a copies text outside 1..32767.
  bool accept() override;
  // Also: print printer NAME|copies TEXT.
  QString runScriptLine(const QString& name, const QStringList& args) override;

 private:
  UserDialogs* dialogs_;
  QStringList printers_;
  int selected_ = -1;
};

// "Druckvorschau": the page as it would print on the current printer.
class PreviewModel {
 public:
  explicit PreviewModel(PlanToolContext& context);
  // Builds the page (on opening and after the settings changed).
  void rebuild();
  const QImage& page() const { return page_; }
  int orientation() const { return orientation_; }
  // Page proportion: printable height / printable width.
  double proportion() const;
  // Where the page area lies in a work area of `size` (pixels).
  static QRect pageArea(QSize work, int orientation, double proportion);

  bool closed = false;
  // The preview's script lines: preview print|settings|close; `print` and `settings` run the
  // commands given to it.
  QString runScriptLine(const QString& name, const QStringList& args, const std::function<void()>& print,
                        const std::function<void()>& settings);

 private:
  PlanToolContext* context_;
  QImage page_;
  int orientation_ = 1;
};
