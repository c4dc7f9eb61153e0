/*
 * Implements UserDialogs with Qt's modal dialogs, each built over `parent_` and run with `exec` or
 * one of Qt's static choosers. The message boxes show their text as plain text and set German
 * button labels themselves. `qtFilter` turns the pipe-separated filters the callers pass into Qt's
 * ";;" form for both file choosers. A colour travels as a `long` with red in the lowest byte,
 * green in the next and blue in the third.
 */
#include "base/ui/QtDialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {
// Each listed MessageIcon maps to its QMessageBox icon; None, and any value outside the listed
// cases, leaves the switch and gets NoIcon.
QMessageBox::Icon qtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::Error:
      return QMessageBox::Critical;
    case MessageIcon::Question:
      return QMessageBox::Question;
    case MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}
}  // namespace

QString QtDialogs::qtFilter(const QString& filter) {
  if (!filter.contains(QLatin1Char('|'))) return filter;
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList entries;
  // Walks the parts in description and pattern pairs, so a last description without a pattern is
  // dropped: "Text|*.glp;*.bak|Rest" gives the one entry "Text (*.glp *.bak)".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString pattern = parts[i + 1];
    // Qt separates the patterns of one filter with spaces, not semicolons.
    pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
    const QString patterns = QStringLiteral(" (") + pattern + QLatin1Char(')');
    // A description that already names its patterns would show them twice.
    entries << (parts[i].endsWith(patterns) ? parts[i] : parts[i] + patterns);
  }
  // Two semicolons separate Qt's filters, e.g. "Text (*.glp);;Other (*.x)".
  return entries.join(QStringLiteral(";;"));
}

void QtDialogs::showMessage(MessageIcon icon, const QString& title, const QString& text) {
  QMessageBox box(qtIcon(icon), title, text, QMessageBox::Ok, parent_);
  // File names and failure descriptions may hold "<": never read them as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

bool QtDialogs::askYesNo(MessageIcon icon, const QString& title, const QString& text) {
  QMessageBox box(qtIcon(icon), title, text, QMessageBox::Yes | QMessageBox::No, parent_);
  box.setTextFormat(Qt::PlainText);
  // The programs speak German whatever Qt's translations installed here say.
  box.button(QMessageBox::Yes)->setText(QStringLiteral("&Ja"));
  box.button(QMessageBox::No)->setText(QStringLiteral("&Nein"));
  return box.exec() == QMessageBox::Yes;
}

DialogAnswer QtDialogs::askYesNoCancel(MessageIcon icon, const QString& title, const QString& text) {
  QMessageBox box(qtIcon(icon), title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent_);
  box.setTextFormat(Qt::PlainText);
  box.button(QMessageBox::Yes)->setText(QStringLiteral("&Ja"));
  box.button(QMessageBox::No)->setText(QStringLiteral("&Nein"));
  box.button(QMessageBox::Cancel)->setText(QStringLiteral("Abbrechen"));
  // Escape and the close box stop what asked, never discard.
  box.setEscapeButton(QMessageBox::Cancel);
  // Escape and the close box end as Cancel, so the default case covers them as well as the Cancel
  // button.
  switch (box.exec()) {
    case QMessageBox::Yes: return DialogAnswer::Yes;
    case QMessageBox::No: return DialogAnswer::No;
    default: return DialogAnswer::Cancel;
  }
}

// Qt's chooser returns an empty string when the user cancels, and that empty string is passed on
// unchanged.
QString QtDialogs::chooseOpenFile(const QString& title, const QString& folder, const QString& filter) {
  return QFileDialog::getOpenFileName(parent_, title, folder, qtFilter(filter));
}

QString QtDialogs::chooseSaveFile(const QString& title, const QString& folder, const QString& filter) {
  return QFileDialog::getSaveFileName(parent_, title, folder, qtFilter(filter));
}

QString QtDialogs::chooseFolder(const QString& title, const QString& folder) {
  return QFileDialog::getExistingDirectory(parent_, title, folder);
}

std::optional<QString> QtDialogs::askText(const QString& title, const QString& prompt, const QString& defaultText) {
  QInputDialog input(parent_);
  input.setWindowTitle(title);
  input.setLabelText(prompt);
  input.setTextValue(defaultText);
  // Both buttons get their labels here, as the message boxes do, instead of relying on Qt's
  // installed translation.
  input.setOkButtonText(QStringLiteral("OK"));
  input.setCancelButtonText(QStringLiteral("Abbrechen"));
  // A cancelled or closed dialog gives nullopt, which keeps it apart from an accepted empty text.
  if (input.exec() != QDialog::Accepted) return std::nullopt;
  return input.textValue();
}

long QtDialogs::chooseColor(const QString& title, long current) {
  // Bits 0–7 are red, 8–15 green and 16–23 blue, and higher bits are ignored; 0x00FF00 starts the
  // dialog on pure green.
  const QColor start(int(current & 0xFF), int((current >> 8) & 0xFF), int((current >> 16) & 0xFF));
  const QColor chosen = QColorDialog::getColor(start, parent_, title);
  // Qt returns an invalid colour when the dialog is cancelled, so -1 means no choice.
  if (!chosen.isValid()) return -1;
  // Packs the result in the same layout it was read in: red 255 and blue 1 give 255 | 65536 =
  // 65791.
  return long(chosen.red()) | (long(chosen.green()) << 8) | (long(chosen.blue()) << 16);
}
