#include "app/PlanRecovery.h"

#include <QFileInfo>

#include "base/UserDialogs.h"
#include "libraries/LibrarySet.h"
#include "plan/Plan.h"
#include "plan/PlanFile.h"

namespace {
// The libraries the plan's tracks come from, by name, in the order they first occur.
QStringList librariesOf(const Plan& plan, const LibrarySet& libraries) {
  QStringList names;
  for (const Track& t : plan.Tracks) {
    if (t.BiblioIndex < 0 || t.BiblioIndex >= int(libraries.Biblios.size())) continue;
    const QString name = libraries.Biblios[std::size_t(t.BiblioIndex)].BName.trimmed();
    if (!names.contains(name)) names << name;
  }
  return names;
}
}  // namespace

PlanRecovery::PlanRecovery(Owner& owner, const QString& folder)
    : shell_(owner), store_(RecoveryStore::Naming{QStringLiteral("ferolin"), QStringLiteral("glp"), true}, folder) {}

QString PlanRecovery::planName(const QString& file) {
  return file.isEmpty() ? QStringLiteral("Unbenannt") : QFileInfo(file).fileName();
}

QString PlanRecovery::question(const RecoveryRecord& record) {
  return QStringLiteral("Ferolin wurde nicht ordnungsgemäß beendet. Soll der automatisch gesicherte Stand von '%1' vom "
                        "%2 wiederhergestellt werden?")
      .arg(record.name, recoveryTimeText(record.time));
}

PlanRecovery::Autosave PlanRecovery::autosave() {
  if (!shell_.hasUnsavedWork()) {
    store_.remove();
    return Autosave::Nothing;
  }
  const Plan& plan = shell_.plan();
  RecoveryRecord record;
  // Whole: the next start may run in another folder than the one a relative name came from.
  record.file = plan.SavePath && !plan.SavingPath.isEmpty() ? QFileInfo(plan.SavingPath).absoluteFilePath() : QString();
  record.name = planName(record.file);
  record.time = QDateTime::currentDateTime();
  record.libraries = librariesOf(plan, shell_.libraries());
  const RecoveryStore::WriteResult r = store_.write(plan.planFileBytes(), record);
  switch (r.outcome) {
    case RecoveryStore::Outcome::Written:
      failureShown_ = false;
      return Autosave::Written;
    case RecoveryStore::Outcome::Unchanged:
      return Autosave::Unchanged;
    case RecoveryStore::Outcome::Failed:
      break;
  }
  // Once, not at every tick: the user knows the work is not backed up until a copy succeeds.
  if (!failureShown_) {
    failureShown_ = true;
    shell_.dialogs().showMessage(MessageIcon::Warning, shell_.dialogs().programTitle(),
                                 QStringLiteral("Die automatische Sicherung konnte nicht geschrieben werden: ") + r.reason);
  }
  return Autosave::Failed;
}

void PlanRecovery::discard() { store_.remove(); }

RecoveryOffer::Restored PlanRecovery::restore(const RecoveryStore::Leftover& leftover) {
  if (!shell_.recoverPlan(leftover.dataFile, leftover.record->file)) return RecoveryOffer::Restored::Kept;
  // Tracks whose libraries are missing now are not in the plan: the copy keeps them for a later
  // start with the libraries in place.
  if (shell_.plan().tracksLeftOut() > 0) return RecoveryOffer::Restored::Kept;
  // The work is this run's now: the old copy goes only once the new one holds it.
  const Autosave own = autosave();
  return own == Autosave::Written || own == Autosave::Unchanged ? RecoveryOffer::Restored::Taken
                                                                : RecoveryOffer::Restored::Kept;
}

int PlanRecovery::offerLeftovers() {
  RecoveryOffer offer;
  offer.question = &PlanRecovery::question;
  offer.readable = [](const QByteArray& bytes) { return readPlanBytes(bytes).status == PlanReadStatus::Ok; };
  offer.restore = [this](const RecoveryStore::Leftover& leftover) { return restore(leftover); };
  return offerRecovery(store_, shell_.dialogs(), offer);
}
