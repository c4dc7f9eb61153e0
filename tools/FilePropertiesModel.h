#pragma once
// What the file properties dialog shows and does apart from its widgets: the plan's name, author,
// file date and size, its estimated area and track count; "&OK" renames and saves the plan.

#include <QDateTime>
#include <QString>
#include <QStringList>

class Plan;
struct PlanToolContext;

class FilePropertiesModel {
 public:
  static inline const QString kCaption = QStringLiteral("Datei Eigenschaften");
  static inline const QString kBadName =
      QStringLiteral("Der Name darf nicht leer sein und keinen '/' enthalten.");
  // The question before another file is replaced; %1 is the file's name.
  static inline const QString kReplace =
      QStringLiteral("Die Datei '%1' ist bereits vorhanden. Möchten Sie sie ersetzen?");
  static inline const QString kUnknown = QStringLiteral("Unbekannt");
  // How scripts print the date, the same on every machine; the window shows the system's own.
  static inline const QString kDateFormat = QStringLiteral("dd.MM.yyyy HH:mm:ss");

  // Opens on the plan: a saved plan shows its file's name, date, size and area, an unsaved one
  // "Unbenannt". A step that fails (the file is gone) leaves its field empty.
  explicit FilePropertiesModel(const Plan& plan);

  QString name;    // editable
  QString author;  // editable
  QDateTime modified;  // the file's last change; invalid for an unsaved plan or a file gone
  QString date;        // `modified` in kDateFormat, as scripts print it
  QString size;
  QString area;
  QString tracks;

  // `modified` as the window shows it: the system's date and time text; empty without a date.
  QString windowDate() const;

  // The six fields as "<caption> <content>", top to bottom ("Name: Unbenannt").
  QStringList lines() const;
  static const QStringList& captions();

  // "&OK": checks the name, asks before replacing another file, sets the author and saves the
  // plan under the new name beside its old file (an unsaved plan: in the working folder), then
  // marks it changed. True when the dialog closes; false when it stays open (bad name, replace
  // refused, save failed: the plan keeps its name and author).
  bool confirm(PlanToolContext& context) const;
};
