/*
 * Holds the behaviour of the print settings, print dialog and preview models without widgets. Each
 * dialog model copies the stored settings and run state when constructed, lets widgets or script
 * lines change its own fields, and writes back only in accept. PrintDialogModel builds on
 * PrintSettingsModel: its accept validates copies, overlap and correction before the base accept
 * stores the five check boxes and clears the run's cancelled flag, and script lines it does not
 * handle fall through to the base. PreviewModel either draws one full page or, at 1:1, builds a
 * template source and job whose pages it renders one at a time. The preview keeps toggled pages in
 * the run state's template choice, keyed by the job's grid; rebuild must run first, since paging
 * and toggling work on the job it creates.
 */
#include "output/PrintDialogs.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "base/NumberFormat.h"
#include "base/UserDialogs.h"
#include "output/PrintPage.h"
#include "output/Printers.h"
#include "output/TemplatePrint.h"
#include "plan/Plan.h"
#include "render/PlanPicture.h"
#include "render/PlanToolContext.h"
#include "render/PlanVectorDrawing.h"

namespace {

// Joins the arguments from index `from` onwards with single spaces, leaving out the last
// `dropLast`. For example, {"check","Raster","drucken","on"} with from 1 and dropLast 1 gives
// "Raster drucken", so captions made of several words can be matched.
QString rest(const QStringList& args, int from, int dropLast = 0) {
  return args.mid(from, args.size() - from - dropLast).join(QLatin1Char(' '));
}

QString unknownLine(const QStringList& args) {
  return QStringLiteral("Unbekannter Fensterbefehl: print ") + args.join(QLatin1Char(' '));
}

// "check NAME on|off" on `checks`.
QString setCheckFromScript(PrintChecks& checks, const QStringList& args, bool printDialog) {
  // The state is read before the size check; args.value yields an empty string for an empty list,
  // and the check below then rejects it.
  const QString state = args.value(args.size() - 1);
  if (args.size() < 3 || (state != QLatin1String("on") && state != QLatin1String("off")))
    return QStringLiteral("Aufruf: print check NAME on|off");
  // The name is every word between "check" and the final on/off.
  const QString name = rest(args, 1, 1);
  const int box = PrintChecks::boxNamed(name, printDialog);
  if (box < 0) return QStringLiteral("Kein Kontrollkästchen \"%1\"").arg(name);
  // Bed counts as locked unless Sleepers is checked, as enabled() says.
  if (!checks.enabled(box)) return QStringLiteral("\"%1\" ist gesperrt").arg(name);
  checks.checked[size_t(box)] = state == QLatin1String("on");
  return {};
}

// A number typed into a field within `low`..`high`.
std::optional<double> fieldNumber(const QString& text, double low, double high) {
  const auto v = parseDecimal(text);
  // The negated range test also rejects NaN, because every comparison with NaN is false.
  if (!v || !(*v >= low && *v <= high)) return std::nullopt;
  return v;
}

}  // namespace

QString percentFieldText(double percent) {
  // Rounds to one decimal, then puts a comma in place of the point, so 100 shows as "100,0".
  return QString::number(roundOneDecimalHalfEven(percent), 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString millimetreFieldText(double mm) { return formatGeneral(roundOneDecimalHalfEven(mm)); }

QString PrintChecks::caption(int box, bool printDialog) {
  switch (box) {
    case Raster: return QStringLiteral("Raster drucken");
    case OrderNumbers: return printDialog ? QStringLiteral("Artikelnr. drucken") : QStringLiteral("Bestellnr. drucken");
    case Sleepers: return QStringLiteral("Schwellen drucken");
    case Bed: return QStringLiteral("Gleisbett drucken");
    case Header: return QStringLiteral("Kopfzeile drucken");
    default: return {};
  }
}

// Compares against the caption of the given dialog, so "Artikelnr. drucken" is found only in the
// print dialog and "Bestellnr. drucken" only in the settings.
int PrintChecks::boxNamed(const QString& name, bool printDialog) {
  for (int box = 0; box < kCount; ++box)
    if (caption(box, printDialog) == name) return box;
  return -1;
}

PrintChecks PrintChecks::from(const PlanToolSettings& s) {
  PrintChecks c;
  // The order must follow the Box enum: raster, order numbers, sleepers, bed, header.
  c.checked = {s.DrawRasterP, s.DrawBestP, s.DrawSchwellenP, s.DrawBettP, s.Header};
  return c;
}

void PrintChecks::storeTo(PlanToolSettings& s) const {
  s.DrawRasterP = checked[Raster];
  s.DrawBestP = checked[OrderNumbers];
  s.DrawSchwellenP = checked[Sleepers];
  s.DrawBettP = checked[Bed];
  s.Header = checked[Header];
}

PrintSettingsModel::PrintSettingsModel(PlanToolSettings& settings, PrintRunState& state, bool printDialog)
    : settings_(&settings), state_(&state), printDialog_(printDialog) {
  // The boxes start from the stored settings; edits reach the settings only through accept.
  checks = PrintChecks::from(settings);
}

bool PrintSettingsModel::accept() {
  checks.storeTo(*settings_);
  // Sets both the shared run state's flag and the model's own, so callers can read the outcome
  // from either.
  state_->cancelled = cancelled_ = false;
  closed_ = true;
  return true;
}

void PrintSettingsModel::cancel() {
  state_->cancelled = cancelled_ = true;
  closed_ = true;
}

QString PrintSettingsModel::runScriptLine(const QString& name, const QStringList& args) {
  if (name != QLatin1String("print")) return kNotAWindowCommand;
  const QString what = args.value(0);
  if (what == QLatin1String("check")) return setCheckFromScript(checks, args, printDialog_);
  if (what == QLatin1String("ok") && args.size() == 1) {
    // accept is virtual, so in a PrintDialogModel this runs the validating override.
    accept();  // a refused OK keeps the dialog open, as on screen
    return {};
  }
  if (what == QLatin1String("cancel") && args.size() == 1) {
    cancel();
    return {};
  }
  return unknownLine(args);
}

PrintDialogModel::PrintDialogModel(PlanToolSettings& settings, PrintRunState& state, UserDialogs& dialogs,
                                   bool hasSelection)
    : PrintSettingsModel(settings, state, true),
      dialogs_(&dialogs),
      printers_(printerList(state)),
      hasSelection_(hasSelection) {
  // The dialog edits a copy of the template choice; the run state changes only in accept.
  choice = state.templateChoice;
  overlap = millimetreFieldText(choice.overlapMm);
  // Runs after `choice` is assigned so that a stored selection-only range is kept only when
  // markedEnabled holds now, that is at 1:1 with a selection.
  setMarked(choice.selectionOnly);
  // indexOf gives -1 when the current printer is not in the list; select ignores that and
  // selected_ stays -1, which the next line handles.
  select(int(printers_.indexOf(currentPrinter(state))));
  if (selected_ < 0) showCalibrationOf(QString());
}

void PrintDialogModel::select(int index) {
  if (index < 0 || index >= printers_.size()) return;
  selected_ = index;
  // The current printer changes at once in the run state, whatever the dialog's outcome.
  state_->currentPrinter = printers_[index];
  showCalibrationOf(printers_[index]);
}

void PrintDialogModel::showCalibrationOf(const QString& printer) {
  const PrinterCalibration c = calibrationOf(*settings_, printer);
  calibrationX = percentFieldText(c.x);
  calibrationY = percentFieldText(c.y);
}

void PrintDialogModel::setOneToOne(bool on) {
  choice.oneToOne = on;
  // markedEnabled depends on oneToOne, so switching to fit clears selectionOnly; switching back to
  // 1:1 does not restore it.
  setMarked(choice.selectionOnly);
}

std::optional<PrinterCalibration> PrintDialogModel::typedCalibration() {
  const auto x = fieldNumber(calibrationX, kMinCalibration, kMaxCalibration);
  const auto y = fieldNumber(calibrationY, kMinCalibration, kMaxCalibration);
  // Both fields are parsed before either is reported, so one message covers a bad X, a bad Y or
  // both.
  if (!x || !y) {
    dialogs_->showMessage(MessageIcon::Information, dialogs_->programTitle(), print_dialog_texts::kCalibrationRefused);
    return std::nullopt;
  }
  // The values are stored rounded to one decimal, as the fields show them.
  return PrinterCalibration{roundOneDecimalHalfEven(*x), roundOneDecimalHalfEven(*y)};
}

bool PrintDialogModel::testPage() {
  const auto calibration = typedCalibration();
  if (!calibration) return false;
  // With no callback or no printer selected the valid correction still returns true and nothing
  // prints.
  if (printTestPage && selected_ >= 0) printTestPage(printers_[selected_], *calibration);
  return true;
}

bool PrintDialogModel::selectNamed(const QString& name) {
  const int index = int(printers_.indexOf(name));
  if (index < 0) return false;
  select(index);
  return true;
}

QString PrintDialogModel::typeText() const { return printers_.value(selected_); }

QString PrintDialogModel::placeText() const {
  const QString name = printers_.value(selected_);
  // No location is asked for when no printer is selected or for the PDF printer.
  if (name.isEmpty() || name == printer_texts::kPdfPrinter) return {};
  return printerProvider().location(name);
}

QString PrintDialogModel::statusText() const {
  if (selected_ < 0) return {};
  // The name is trimmed before it is compared with the default printer's name.
  return printers_[selected_].trimmed() == printerProvider().defaultPrinter() ? printer_texts::kDefaultStatus
                                                                              : printer_texts::kReadyStatus;
}

bool PrintDialogModel::accept() {
  // One to five digits only, so signs and inner spaces are refused and toInt cannot overflow;
  // "99999" passes the pattern but fails the range check.
  static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
  const QString text = copies.trimmed();
  const int n = digits.match(text).hasMatch() ? text.toInt() : 0;
  if (n < 1 || n > 32767) {
    dialogs_->showMessage(MessageIcon::Information, dialogs_->programTitle(), print_dialog_texts::kCopiesRefused);
    return false;
  }
  const auto overlapMm = fieldNumber(overlap, 0, kMaxOverlapMm);
  // The overlap is checked only at 1:1; at fit scale a bad overlap text is ignored and the stored
  // overlap is kept.
  if (choice.oneToOne && !overlapMm) {
    dialogs_->showMessage(MessageIcon::Information, dialogs_->programTitle(), print_dialog_texts::kOverlapRefused);
    return false;
  }
  // The checks run in the order copies, overlap, correction, so a refused OK shows one message and
  // changes nothing.
  const auto calibration = typedCalibration();
  if (!calibration) return false;
  state_->PrintCopies = std::int16_t(n);
  if (overlapMm) choice.overlapMm = *overlapMm;
  // The preview's page lists and grid key are saved before the whole choice is overwritten.
  const QStringList pagesOff = state_->templateChoice.pagesOff, pagesOn = state_->templateChoice.pagesOn;
  const QString grid = state_->templateChoice.grid;
  state_->templateChoice = choice;
  // The preview's page choices stay with their grid (the print tells whether it is still the same).
  state_->templateChoice.pagesOff = pagesOff;
  state_->templateChoice.pagesOn = pagesOn;
  state_->templateChoice.grid = grid;
  if (selected_ >= 0) {
    const QString printer = printers_[selected_];
    // A correction equal to a value-initialised PrinterCalibration removes the printer's entry
    // instead of storing it.
    if (*calibration == PrinterCalibration{}) settings_->calibrations.remove(printer);
    else settings_->calibrations.insert(printer, *calibration);
  }
  // The base stores the check boxes, clears the cancelled flag and returns true.
  return PrintSettingsModel::accept();
}

QString PrintDialogModel::runScriptLine(const QString& name, const QStringList& args) {
  if (name != QLatin1String("print")) return kNotAWindowCommand;
  const QString what = args.value(0);
  if (what == QLatin1String("printer")) {
    // Printer names with spaces arrive split into several arguments and are joined again here.
    const QString printer = rest(args, 1);
    return selectNamed(printer) ? QString() : QStringLiteral("Kein Drucker \"%1\"").arg(printer);
  }
  if (what == QLatin1String("copies")) {
    // Copies are stored as typed and checked only on OK.
    copies = rest(args, 1);
    return {};
  }
  const auto locked = [](const QString& field) { return QStringLiteral("\"%1\" ist gesperrt").arg(field); };
  if (what == QLatin1String("scale")) {
    const QString scale = rest(args, 1);
    if (scale != QLatin1String("fit") && scale != QLatin1String("1:1")) return QStringLiteral("Aufruf: print scale fit|1:1");
    // Goes through setOneToOne so the range choice is checked again.
    setOneToOne(scale == QLatin1String("1:1"));
    return {};
  }
  if (what == QLatin1String("paper")) {
    const QString paper = rest(args, 1);
    if (!templatePaperNames().contains(paper)) return QStringLiteral("Aufruf: print paper A4|A3|Letter");
    if (!templateFieldsEnabled()) return locked(print_dialog_texts::kPaper);
    choice.paper = paper;
    return {};
  }
  if (what == QLatin1String("orientation")) {
    const QString o = rest(args, 1);
    if (o != print_dialog_texts::kPortrait && o != print_dialog_texts::kLandscape)
      return QStringLiteral("Aufruf: print orientation Hochformat|Querformat");
    // The locked message names the orientation that was typed.
    if (!templateFieldsEnabled()) return locked(o);
    choice.landscape = o == print_dialog_texts::kLandscape;
    return {};
  }
  if (what == QLatin1String("range")) {
    const QString range = rest(args, 1);
    if (range == QLatin1String("Alles")) {
      // "Alles" is always allowed; only "Markierung" depends on markedEnabled.
      setMarked(false);
      return {};
    }
    if (range != QLatin1String("Markierung")) return QStringLiteral("Aufruf: print range Alles|Markierung");
    if (!markedEnabled()) return locked(range);
    setMarked(true);
    return {};
  }
  if (what == QLatin1String("type") && args.size() >= 3) {
    // The field is every word between "type" and the last, without a trailing colon, so both
    // "Überlappung:" and "Korrektur X" match; "Y" is accepted because that field's caption is
    // "Y:".
    QString field = rest(args, 1, 1);
    if (field.endsWith(QLatin1Char(':'))) field.chop(1);
    const QString text = args.last();
    if (field == QStringLiteral("Überlappung")) {
      if (!templateFieldsEnabled()) return locked(field);
      overlap = text;
    } else if (field == QLatin1String("Korrektur X")) {
      calibrationX = text;
    } else if (field == QLatin1String("Korrektur Y") || field == QLatin1String("Y")) {
      calibrationY = text;
    } else {
      return QStringLiteral("Kein Eingabefeld \"%1\" (Überlappung, Korrektur X, Korrektur Y)").arg(field);
    }
    return {};
  }
  // Only the empty pages box is handled here; any other check name falls through to the five boxes
  // of the base.
  if (what == QLatin1String("check") && rest(args, 1, 1) == print_dialog_texts::kEmptyPages) {
    const QString state = args.last();
    if (state != QLatin1String("on") && state != QLatin1String("off")) return QStringLiteral("Aufruf: print check NAME on|off");
    if (!templateFieldsEnabled()) return locked(print_dialog_texts::kEmptyPages);
    choice.emptyPages = state == QLatin1String("on");
    return {};
  }
  if (what == QLatin1String("testpage") && args.size() == 1) {
    // A refused correction is reported by the message testPage shows, not by the returned line.
    testPage();
    return {};
  }
  return PrintSettingsModel::runScriptLine(name, args);
}

namespace {
// The preview's pictures of template pages: about a screen's resolution.
constexpr double kPreviewDotsPerMm = 96 / 25.4;
}  // namespace

PreviewModel::PreviewModel(PlanToolContext& context) : context_(&context) {}

PreviewModel::~PreviewModel() = default;

void PreviewModel::rebuild() {
  // Both are dropped first, so a fit-scale rebuild leaves no job; pageCount, pageTitle and the
  // paging methods test for that.
  job_.reset();
  source_.reset();
  const TemplateChoice& choice = context_->printing->templateChoice;
  if (!choice.oneToOne) {
    int orientation = 1;
    QImage page;
    // The orientation goes in as 1 and is read back after PrintFull has drawn the page.
    PrintFull(*context_, true, orientation, &page);
    orientation_ = orientation;
    page_ = page;
    pageNumber_ = 1;
    return;
  }
  PlanHooks fallback;
  // Without hooks, a local PlanHooks takes the busy calls.
  PlanHooks& hooks = context_->hooks ? *context_->hooks : fallback;
  hooks.setBusy(true);
  const QString printer = currentPrinter(*context_->printing);
  source_ = std::make_unique<TemplateSource>(*context_->plan,
                                             context_->picture ? context_->picture->settings() : DisplaySettings{},
                                             *context_->settings, templateTracks(*context_));
  const QSizeF area = templatePrintableArea(printer, choice);
  job_ = std::make_unique<TemplateJob>(makeTemplateJob(source_->drawing(), area, choice,
                                                       calibrationOf(*context_->settings, printer),
                                                       source_->planName(), source_->header()));
  // 2 means landscape and 1 portrait, as pageArea expects.
  orientation_ = choice.landscape ? 2 : 1;
  showTemplatePage();
  hooks.setBusy(false);
}

void PreviewModel::showTemplatePage() {
  // Keeps the page number valid after a rebuild; page 5 of a job that now has 3 pages becomes 3.
  pageNumber_ = std::clamp(pageNumber_, 1, pageCount());
  page_ = templatePagePicture(*job_, pageNumber_ - 1, kPreviewDotsPerMm);
}

// One page more than the printed ones, for the overview that comes first.
int PreviewModel::pageCount() const { return job_ ? job_->printedPages() + 1 : 1; }

QString PreviewModel::pageTitle() const {
  if (!job_) return {};
  if (pageNumber_ == 1) return QStringLiteral("Übersicht");
  // A page number with no printed page behind it (column below 0) gets an empty title.
  const auto [column, row] = printedPage(*job_, pageNumber_ - 1);
  return column < 0 ? QString() : pageName(column, row);
}

void PreviewModel::showPage(int number) {
  if (!job_ || number < 1 || number > pageCount() || number == pageNumber_) return;
  pageNumber_ = number;
  showTemplatePage();
}

void PreviewModel::storeToggle(int column, int row) {
  TemplateChoice& choice = context_->printing->templateChoice;
  // Page lists stored for a different grid are cleared before this grid's first toggle.
  const QString key = gridKey(job_->grid);
  if (choice.grid != key) {
    choice.pagesOff.clear();
    choice.pagesOn.clear();
    choice.grid = key;
  }
  const QString name = pageName(column, row);
  const bool printed = job_->isPrinted(column, row);
  // The name is removed from both lists and added to one, so it appears at most once: in pagesOff
  // when taken out, in pagesOn when put back.
  choice.pagesOff.removeAll(name);
  choice.pagesOn.removeAll(name);
  (printed ? choice.pagesOff : choice.pagesOn) << name;
  // Row-major index: column 2 of row 1 in a grid of 4 columns is 1*4+2 = 6.
  job_->printed[size_t(row * job_->grid.columns + column)] = !printed;
  showTemplatePage();
}

QString PreviewModel::clickAt(const QPointF& fraction) {
  if (!job_ || pageNumber_ != 1) return {};
  const QSizeF mm = job_->grid.printableMm;
  // The fraction is scaled to the overview's printable millimetres; (0.5, 0.25) on 190 × 277 mm
  // gives (95, 69.25).
  const auto [column, row] = overviewPageAt(*job_, QPointF(fraction.x() * mm.width(), fraction.y() * mm.height()));
  if (column < 0) return {};
  storeToggle(column, row);
  return pageName(column, row);
}

bool PreviewModel::togglePage(const QString& name) {
  if (!job_) return false;
  for (int row = 0; row < job_->grid.rows; ++row)
    for (int column = 0; column < job_->grid.columns; ++column)
      if (pageName(column, row) == name) {
        storeToggle(column, row);
        return true;
      }
  return false;
}

bool PreviewModel::isPrinted(const QString& name) const {
  if (!job_) return false;
  for (int row = 0; row < job_->grid.rows; ++row)
    for (int column = 0; column < job_->grid.columns; ++column)
      if (pageName(column, row) == name) return job_->isPrinted(column, row);
  return false;
}

double PreviewModel::proportion() const {
  // Without a picture the proportion falls back to √2, the height-to-width ratio of A-series paper
  // in portrait.
  return page_.isNull() || page_.width() == 0 ? std::sqrt(2.0) : double(page_.height()) / page_.width();
}

// Fits the page into the work area with a 10-pixel margin on every side. Landscape fits by height
// first and portrait by width first; each falls back to the other when the result overflows.
// Example: work 800 × 600, proportion 1.414, portrait: by width h = round(780 × 1.414) = 1103, too
// tall, so by height w = round(580 / 1.414) = 410, giving (195, 10, 410, 580).
QRect PreviewModel::pageArea(QSize work, int orientation, double p) {
  const int WW = work.width();
  const int WH = work.height();
  auto byWidth = [&] {
    const int h = int(std::lround((WW - 20) * p));
    return QRect(10, (WH - h) / 2, WW - 20, h);
  };
  auto byHeight = [&] {
    const int w = int(std::lround((WH - 20) / p));
    return QRect((WW - w) / 2, 10, w, WH - 20);
  };
  if (orientation == 2) {
    const QRect r = byHeight();
    return r.width() + 20 > WW ? byWidth() : r;
  }
  const QRect r = byWidth();
  return r.height() + 20 > WH ? byHeight() : r;
}

QString PreviewModel::runScriptLine(const QString& name, const QStringList& args, const std::function<void()>& print,
                                    const std::function<void()>& settings) {
  if (name != QLatin1String("preview")) return kNotAWindowCommand;
  const QString what = args.value(0);
  const auto where = [this] {
    // In scripts each move reports the new page, the page count and the title.
    if (context_->print) context_->print(QStringLiteral("PREVIEW %1/%2 %3").arg(pageNumber_).arg(pageCount()).arg(pageTitle()));
  };
  if (what == QLatin1String("page") && args.size() == 2) {
    bool ok = false;
    const int n = args[1].toInt(&ok);
    if (!ok || n < 1 || n > pageCount()) return QStringLiteral("Keine Seite %1 (1 bis %2)").arg(args[1]).arg(pageCount());
    showPage(n);
    where();
    return {};
  }
  if ((what == QLatin1String("next") || what == QLatin1String("previous")) && args.size() == 1) {
    const bool next = what == QLatin1String("next");
    // Paging past either end prints DISABLED but returns no error line.
    if (next ? !canGoNext() : !canGoBack()) {
      if (context_->print) context_->print(QStringLiteral("DISABLED ") + (next ? QStringLiteral("next") : QStringLiteral("previous")));
      return {};
    }
    showPage(pageNumber_ + (next ? 1 : -1));
    where();
    return {};
  }
  if (what == QLatin1String("toggle") && args.size() == 2) {
    if (!togglePage(args[1])) return QStringLiteral("Keine Seite %1 im Raster").arg(args[1]);
    if (context_->print)
      context_->print(QStringLiteral("PREVIEW %1 %2").arg(args[1], isPrinted(args[1]) ? QStringLiteral("an") : QStringLiteral("aus")));
    return {};
  }
  // Every remaining command takes no further argument.
  if (args.size() != 1) return QStringLiteral("Aufruf: preview print|settings|close|page N|next|previous|toggle NAME");
  if (what == QLatin1String("print")) print();
  else if (what == QLatin1String("settings")) settings();
  else if (what == QLatin1String("close")) closed = true;
  else return QStringLiteral("Aufruf: preview print|settings|close|page N|next|previous|toggle NAME");
  return {};
}
