/*
 * Runs the start-up recovery dialogue over the leftovers the store claims. Each copy is checked,
 * then asked about, then restored, discarded or kept. Every branch hands the leftover back through
 * setAside, discard or keep, so each claimed lock ends up either released or held by the store.
 */
#include "base/RecoveryOffer.h"

#include <QFile>

#include "base/UserDialogs.h"

QString damagedRecoveryMessage(const QString& file, const QString& movedTo) {
  return QStringLiteral("Die automatische Sicherung '%1' ist beschädigt und wurde nach '%2' verschoben.").arg(file, movedTo);
}

int offerRecovery(RecoveryStore& store, UserDialogs& dialogs, const RecoveryOffer& offer) {
  std::vector<RecoveryStore::Leftover> leftovers = store.claimLeftovers();
  for (RecoveryStore::Leftover& leftover : leftovers) {
    QFile file(leftover.dataFile);
    // A leftover without a parsed record counts as damaged even if its data file would open.
    const bool readable = leftover.record && file.open(QIODevice::ReadOnly) && offer.readable(file.readAll());
    file.close();
    if (!readable) {
      const QString moved = store.setAside(leftover);
      dialogs.showMessage(MessageIcon::Warning, dialogs.programTitle(),
                          moved.isEmpty() ? QStringLiteral("Die automatische Sicherung '%1' ist beschädigt.").arg(leftover.dataFile)
                                          : damagedRecoveryMessage(leftover.dataFile, moved));
      continue;
    }
    // Answering Nein deletes the copy and its record at once.
    if (!dialogs.askYesNo(MessageIcon::Question, dialogs.programTitle(), offer.question(*leftover.record))) {
      store.discard(leftover);
      continue;
    }
    if (offer.restore(leftover) == RecoveryOffer::Restored::Taken)
      store.discard(leftover);
    else
      store.keep(leftover);
  }
  // The count includes damaged and refused copies, not only the restored ones.
  return int(leftovers.size());
}
