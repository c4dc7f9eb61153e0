/*
 * Shows the model's fields in two group boxes and writes each edit back into the model as it is
 * typed. "&OK" goes through the model's confirm, and the dialog closes only when that succeeds.
 * showFileProperties hands runFilePropertiesCommand a callback that runs this dialog modally on
 * the model it was given.
 */
#include "tools/ui/FilePropertiesDialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "base/ui/DialogFrame.h"
#include "plan/PlanFile.h"
#include "tools/FilePropertiesCommand.h"
#include "tools/ToolWindows.h"

FilePropertiesDialog::FilePropertiesDialog(FilePropertiesModel& model, PlanToolContext& context, QWidget* parent)
    : QDialog(parent), model_(model), context_(context) {
  setWindowTitle(FilePropertiesModel::kCaption);
  // Index order here matches lines() in the model, so the script output and the window show the
  // same captions.
  const QStringList& captions = FilePropertiesModel::captions();
  auto* frames = new QWidget(this);
  auto* column = new QVBoxLayout(frames);
  column->setContentsMargins(0, 0, 0, 0);

  auto* summary = new QGroupBox(QStringLiteral("Zusammenfassung"), frames);
  auto* summaryForm = new QFormLayout(summary);
  txtName = new QLineEdit(model_.name, summary);
  txtAutor = new QLineEdit(model_.author, summary);
  txtAutor->setMaxLength(kAutorWidth);  // what the plan file holds
  // The window shows the date in the system's format, unlike the fixed format that scripts print.
  lbldate = new QLabel(model_.windowDate(), summary);
  lblLen = new QLabel(model_.size, summary);
  summaryForm->addRow(captions.at(0), txtName);
  summaryForm->addRow(captions.at(1), txtAutor);
  summaryForm->addRow(captions.at(2), lbldate);
  summaryForm->addRow(captions.at(3), lblLen);

  auto* statistics = new QGroupBox(QStringLiteral("Statistik"), frames);
  auto* statisticsForm = new QFormLayout(statistics);
  lblFlaeche = new QLabel(model_.area, statistics);
  lblGleise = new QLabel(model_.tracks, statistics);
  statisticsForm->addRow(captions.at(4), lblFlaeche);
  statisticsForm->addRow(captions.at(5), lblGleise);

  column->addWidget(summary);
  column->addWidget(statistics);
  layOutWithOkCancel(this, frames);
  setMinimumWidth(360);

  // Every keystroke updates the model, so confirm() always sees the current text.
  connect(txtName, &QLineEdit::textChanged, this, [this](const QString& t) { model_.name = t; });
  connect(txtAutor, &QLineEdit::textChanged, this, [this](const QString& t) { model_.author = t; });
}

void FilePropertiesDialog::accept() {
  // When confirm() fails the dialog stays open with the user's edits.
  if (model_.confirm(context_)) QDialog::accept();
}

void showFileProperties(PlanToolContext& context) {
  runFilePropertiesCommand(context, [&context](FilePropertiesModel& model) {
    // The dialog lives on the stack and holds references to the model and context, which must
    // outlive exec().
    FilePropertiesDialog window(model, context, context.parent);
    window.exec();
  });
}
