/*
 * PrinterProvider answers from QPrinterInfo, and a file-level pointer selects which provider is
 * used. setPrinterProvider swaps that pointer, with null meaning the system provider. The list,
 * default and current printer are built on the provider, and every one of them is empty when
 * noPrinters is set. currentPrinter falls back to defaultPrinter, which falls back to the PDF
 * entry.
 */
#include "output/Printers.h"

#include <QPrinter>
#include <QPrinterInfo>

#include "base/UserDialogs.h"
#include "render/PlanToolContext.h"

QStringList PrinterProvider::printers() const { return QPrinterInfo::availablePrinterNames(); }

QString PrinterProvider::defaultPrinter() const { return QPrinterInfo::defaultPrinterName(); }

QString PrinterProvider::location(const QString& name) const { return QPrinterInfo::printerInfo(name).location(); }

std::unique_ptr<QPagedPaintDevice> PrinterProvider::open(const QString& name) const {
  const QPrinterInfo info = QPrinterInfo::printerInfo(name);
  if (info.isNull()) return nullptr;
  // Opened at high resolution; null when the name is unknown or the printer is not valid.
  auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  if (!printer->isValid()) return nullptr;
  return printer;
}

namespace {
PrinterProvider systemProvider;
// Never null: setPrinterProvider substitutes the system provider for null.
PrinterProvider* current = &systemProvider;
}  // namespace

PrinterProvider& printerProvider() { return *current; }

PrinterProvider* setPrinterProvider(PrinterProvider* provider) {
  PrinterProvider* previous = current;
  current = provider ? provider : &systemProvider;
  return previous;
}

QStringList printerList(const PrintRunState& state) {
  if (state.noPrinters) return {};
  QStringList list = printerProvider().printers();
  list << printer_texts::kPdfPrinter;
  return list;
}

QString defaultPrinter(const PrintRunState& state) {
  if (state.noPrinters) return {};
  const QString system = printerProvider().defaultPrinter();
  // The system default must also appear in printers(). A default name missing from the list gives
  // the PDF entry.
  if (!system.isEmpty() && printerProvider().printers().contains(system)) return system;
  return printer_texts::kPdfPrinter;
}

QString currentPrinter(const PrintRunState& state) {
  if (state.noPrinters) return {};
  // A remembered printer that is no longer listed is dropped in favour of the default.
  if (!state.currentPrinter.isEmpty() && printerList(state).contains(state.currentPrinter)) return state.currentPrinter;
  return defaultPrinter(state);
}

bool PrinterAvailable(const PrintRunState& state) { return !currentPrinter(state).isEmpty(); }

bool checkPrinter(const PrintRunState& state, UserDialogs& dialogs) {
  if (PrinterAvailable(state)) return true;
  dialogs.showMessage(MessageIcon::Error, dialogs.programTitle(), printer_texts::kNoPrinter);
  return false;
}
