#pragma once
// The printers the print dialog lists: the installed printers in the system's order and, always
// last, the PDF file. Tests and the script's `printer on|off` replace the list through the
// provider; `PrintRunState::noPrinters` takes even the PDF file away.

#include <QString>
#include <QStringList>
#include <memory>

class QPagedPaintDevice;
struct PrintRunState;
class UserDialogs;

namespace printer_texts {
inline const QString kPdfPrinter = QStringLiteral("PDF-Datei");
// What the printer check shows when nothing can print.
inline const QString kNoPrinter = QStringLiteral(
    "Keine Druckerinformationen verfügbar.\nStellen Sie sicher, daß der Drucker richtigt installiert ist.\n\n"
    "Evtl. wurde noch gar kein Drucker installiert.");
// A chosen printer that cannot be opened.
inline const QString kPrinterInfoFailed = QStringLiteral(
    "Die Druckerinformationen können nicht vom System abgerufen werden. Stellen Sie sicher, daß der Drucker "
    "richtig installiert ist.");
inline const QString kDefaultStatus = QStringLiteral("Standarddrucker; Bereit");
inline const QString kReadyStatus = QStringLiteral("Bereit");
}  // namespace printer_texts

// The installed printers. The program asks the system; tests put their own in place.
class PrinterProvider {
 public:
  virtual ~PrinterProvider() = default;
  // Device names in the system's order.
  virtual QStringList printers() const;
  // The system's default printer; empty when there is none.
  virtual QString defaultPrinter() const;
  // Where the printer stands ("Ort:").
  virtual QString location(const QString& name) const;
  // A device printing on `name`; null when it cannot be opened.
  virtual std::unique_ptr<QPagedPaintDevice> open(const QString& name) const;
};

// The provider in use; `set` returns the previous one (null restores the system's).
PrinterProvider& printerProvider();
PrinterProvider* setPrinterProvider(PrinterProvider* provider);

// The print dialog's list: the installed printers, then the PDF file; empty with `noPrinters`.
QStringList printerList(const PrintRunState& state);
// The current printer: the one chosen last while it is still listed, else the system default,
// else the PDF file. Empty when nothing prints.
QString currentPrinter(const PrintRunState& state);
// The printer for lists printed without a dialog: the system default, else the PDF file.
QString defaultPrinter(const PrintRunState& state);

// True when a printer or the PDF file can print; otherwise the printer message is shown.
bool PrinterAvailable(const PrintRunState& state);
bool checkPrinter(const PrintRunState& state, UserDialogs& dialogs);
