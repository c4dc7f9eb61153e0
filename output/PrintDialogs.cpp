#include "output/PrintDialogs.h"

#include <QRegularExpression>
#include <cmath>

#include "base/UserDialogs.h"
#include "output/PrintPage.h"
#include "output/Printers.h"
#include "render/PlanToolContext.h"

namespace {

QString rest(const QStringList& args, int from, int dropLast = 0) {
  return args.mid(from, args.size() - from - dropLast).join(QLatin1Char(' '));
}

QString unknownLine(const QStringList& args) {
  return QStringLiteral("Unbekannter Fensterbefehl: print ") + args.join(QLatin1Char(' '));
}

// "check NAME on|off" on `checks`.
QString setCheckFromScript(PrintChecks& checks, const QStringList& args, bool printDialog) {
  const QString state = args.value(args.size() - 1);
  if (args.size() < 3 || (state != QLatin1String("on") && state != QLatin1String("off")))
    return QStringLiteral("Aufruf: print check NAME on|off");
  const QString name = rest(args, 1, 1);
  const int box = PrintChecks::boxNamed(name, printDialog);
  if (box < 0) return QStringLiteral("Kein Kontrollkästchen \"%1\"").arg(name);
  if (!checks.enabled(box)) return QStringLiteral("\"%1\" ist gesperrt").arg(name);
  checks.checked[size_t(box)] = state == QLatin1String("on");
  return {};
}

}  // namespace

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

int PrintChecks::boxNamed(const QString& name, bool printDialog) {
  for (int box = 0; box < kCount; ++box)
    if (caption(box, printDialog) == name) return box;
  return -1;
}

PrintChecks PrintChecks::from(const PlanToolSettings& s) {
  PrintChecks c;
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
  checks = PrintChecks::from(settings);
}

bool PrintSettingsModel::accept() {
  checks.storeTo(*settings_);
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
    accept();  // a refused OK keeps the dialog open, as on screen
    return {};
  }
  if (what == QLatin1String("cancel") && args.size() == 1) {
    cancel();
    return {};
  }
  return unknownLine(args);
}

PrintDialogModel::PrintDialogModel(PlanToolSettings& settings, PrintRunState& state, UserDialogs& dialogs)
    : PrintSettingsModel(settings, state, true), dialogs_(&dialogs), printers_(printerList(state)) {
  select(int(printers_.indexOf(currentPrinter(state))));
}

void PrintDialogModel::select(int index) {
  if (index < 0 || index >= printers_.size()) return;
  selected_ = index;
  state_->currentPrinter = printers_[index];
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
  if (name.isEmpty() || name == printer_texts::kPdfPrinter) return {};
  return printerProvider().location(name);
}

QString PrintDialogModel::statusText() const {
  if (selected_ < 0) return {};
  return printers_[selected_].trimmed() == printerProvider().defaultPrinter() ? printer_texts::kDefaultStatus
                                                                              : printer_texts::kReadyStatus;
}

bool PrintDialogModel::accept() {
  static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
  const QString text = copies.trimmed();
  const int n = digits.match(text).hasMatch() ? text.toInt() : 0;
  if (n < 1 || n > 32767) {
    dialogs_->showMessage(MessageIcon::Information, dialogs_->programTitle(), print_dialog_texts::kCopiesRefused);
    return false;
  }
  state_->PrintCopies = std::int16_t(n);
  return PrintSettingsModel::accept();
}

QString PrintDialogModel::runScriptLine(const QString& name, const QStringList& args) {
  if (name != QLatin1String("print")) return kNotAWindowCommand;
  const QString what = args.value(0);
  if (what == QLatin1String("printer")) {
    const QString printer = rest(args, 1);
    return selectNamed(printer) ? QString() : QStringLiteral("Kein Drucker \"%1\"").arg(printer);
  }
  if (what == QLatin1String("copies")) {
    copies = rest(args, 1);
    return {};
  }
  return PrintSettingsModel::runScriptLine(name, args);
}

PreviewModel::PreviewModel(PlanToolContext& context) : context_(&context) {}

void PreviewModel::rebuild() {
  int orientation = 1;
  QImage page;
  PrintFull(*context_, true, orientation, &page);
  orientation_ = orientation;
  page_ = page;
}

double PreviewModel::proportion() const {
  return page_.isNull() || page_.width() == 0 ? std::sqrt(2.0) : double(page_.height()) / page_.width();
}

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
  if (args.size() != 1) return QStringLiteral("Aufruf: preview print|settings|close");
  if (what == QLatin1String("print")) print();
  else if (what == QLatin1String("settings")) settings();
  else if (what == QLatin1String("close")) closed = true;
  else return QStringLiteral("Aufruf: preview print|settings|close");
  return {};
}
