/*
 * Builds the file properties dialog's fields from a plan and writes the edited ones back. The
 * constructor trims the author, takes the name from the save path, reads the file's date and size
 * from disk and takes the area from planArea. lines() pairs each field with the caption at the
 * same index. confirm() checks the edited name and asks before overwriting a different file. It
 * then saves under the new path and restores the old author if the save fails.
 */
#include "tools/FilePropertiesModel.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <cmath>

#include "base/NumberFormat.h"
#include "base/UserDialogs.h"
#include "plan/Plan.h"
#include "tools/PlanArea.h"
#include "render/PlanToolContext.h"

namespace {
// Without a slash, lastIndexOf gives -1, so mid(0) returns the whole path; "a/b/plan.glp" gives
// "plan.glp".
QString fileNameOf(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }
// Keeps the trailing slash ("a/b/plan.glp" gives "a/b/"); without a slash, left(0) is empty, so a
// new name is taken relative to the working folder.
QString folderOf(const QString& path) { return path.left(path.lastIndexOf(QLatin1Char('/')) + 1); }
}  // namespace

FilePropertiesModel::FilePropertiesModel(const Plan& plan) : tracks(QString::number(plan.Trackanzahl())) {
  // The file keeps the author in a field padded with blanks; the box shows it without them (a save
  // pads it again, so the file's bytes stay the same).
  author = plan.Autor;
  while (author.endsWith(QLatin1Char(' '))) author.chop(1);
  if (!plan.SavePath) {
    name = QStringLiteral("Unbenannt");
    area = kUnknown;
    size = QStringLiteral("0 Kilobytes");
    return;
  }
  const QString file = fileNameOf(plan.SavingPath);
  // Drops the last four characters, so "plan.glp" gives "plan"; a file name shorter than four
  // characters gives an empty name instead of a negative length.
  name = file.left(std::max(0, int(file.size()) - 4));
  const QFileInfo info(plan.SavingPath);
  if (info.exists()) {
    modified = info.lastModified();
    date = modified.toString(kDateFormat);
    // Bytes are divided by 1024, so a file of 2048 bytes shows as "2 Kilobytes".
    size = formatGeneral(double(info.size()) / 1024) + QStringLiteral(" Kilobytes");
  }
  // The same extents as the area dialog's.
  const PlanArea a = planArea(plan);
  area = a.empty ? kUnknown : QStringLiteral("X: %1cm Y: %2cm").arg(a.widthCm).arg(a.heightCm);
}

QString FilePropertiesModel::windowDate() const {
  return modified.isValid() ? QLocale::system().toString(modified, QLocale::ShortFormat) : QString();
}

const QStringList& FilePropertiesModel::captions() {
  static const QStringList c = {QStringLiteral("Name:"),       QStringLiteral("Autor:"),
                                QStringLiteral("Erstellt am:"), QStringLiteral("Dateigröße:"),
                                QStringLiteral("Geschätzte Fläche:"), QStringLiteral("Gleise:")};
  return c;
}

QStringList FilePropertiesModel::lines() const {
  // The order must match captions(), because lines() pairs them by index.
  const QString contents[] = {name, author, date, size, area, tracks};
  QStringList out;
  for (int i = 0; i < captions().size(); ++i) out << captions().at(i) + QLatin1Char(' ') + contents[i];
  return out;
}

bool FilePropertiesModel::confirm(PlanToolContext& context) const {
  Plan& plan = *context.plan;
  UserDialogs& dialogs = context.dialogs ? *context.dialogs : plan.dialogs();
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty() || trimmed.contains(QLatin1Char('/'))) {
    dialogs.showMessage(MessageIcon::Information, QStringLiteral("Ferolin"), kBadName);
    return false;
  }
  const QString fileName = trimmed + QStringLiteral(".glp");
  const QString path = (plan.SavePath ? folderOf(plan.SavingPath) : QString()) + fileName;
  const QFileInfo target(path);
  // Absolute paths are compared so that keeping the current name, even when written differently,
  // is not treated as replacing another file.
  const bool sameFile = plan.SavePath && target.absoluteFilePath() == QFileInfo(plan.SavingPath).absoluteFilePath();
  if (target.exists() && !sameFile &&
      !dialogs.askYesNo(MessageIcon::Question, kCaption, kReplace.arg(fileName)))
    return false;
  // The author goes into the plan before SaveFile because the save writes it out; on failure the
  // old author is put back, so a refused save leaves the plan as it was.
  const QString oldAuthor = plan.Autor;
  plan.Autor = author;
  if (!plan.SaveFile(path)) {
    plan.Autor = oldAuthor;
    return false;
  }
  plan.ChangeSinceLastSave = true;
  return true;
}
