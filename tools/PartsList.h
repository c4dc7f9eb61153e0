#pragma once
// The parts list: how many placed tracks use each library track, in the definition table's
// order (library load order, then the library's own order), then flex track per template with the
// stock pieces its length needs ("Flexgleis H0 90 cm: 287 cm", Anzahl 4), and its printout.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class LibrarySet;
class Plan;
class QPagedPaintDevice;
class UserDialogs;

namespace parts_list_texts {
inline const QString kCaption = QStringLiteral("Stückliste");
inline const QString kNothingToList =
    QStringLiteral("Die Stückliste kann nicht angezeigt werden, da noch keine Gleise verlegt sind");
inline const QString kCountLabel = QStringLiteral("Gleisanzahl:");
}  // namespace parts_list_texts

struct PartsListRow {
  int count = 0;
  QString library;      // trimmed library name
  QString description;  // short description
  QString orderNumber;  // the ten stored characters, trailing blanks included

  // The grid's cells: count, "library - description", order number.
  QStringList cells() const;
};

struct PartsList {
  std::vector<PartsListRow> rows;
  int trackCount = 0;

  static QStringList headings();
  // The lines of `--parts-list` and the script's `partslist`: headings, rows (cells joined by a
  // tab), then "Gleisanzahl: N".
  QStringList textLines() const;
};

// Fills the list. Nothing (message shown) without libraries or tracks; an unexpected failure is
// reported as "FillUp".
std::optional<PartsList> FillUp(const Plan& plan, const LibrarySet& libraries, UserDialogs& dialogs);

// Prints the list onto `device` (centimetres from the printable corner at (2, 2)): title, column
// headings, a library heading before each library's first row, the count; a full page continues
// on the next with the column headings repeated. False when the device would not open.
bool printPartsList(QPagedPaintDevice& device, const PartsList& list);

// Prints a list on the default printer: given by the shell (the printers live in another room).
using PartsListPrinter = std::function<void(const std::function<bool(QPagedPaintDevice&)>& paint)>;
