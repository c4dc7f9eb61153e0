#pragma once
// What a program does at start with the copies crashed runs left behind (base/RecoveryStore): one
// question per copy; Ja opens it, Nein removes it. A copy that cannot be read is moved aside as
// "….defekt" with a message, never deleted. The windows at start and the scripts' `recover` run it
// alike.

#include <QByteArray>
#include <QString>
#include <functional>

#include "base/RecoveryStore.h"

class UserDialogs;

struct RecoveryOffer {
  // The question for one copy ("Ferolin wurde nicht ordnungsgemäß beendet. ...").
  std::function<QString(const RecoveryRecord& record)> question;
  // Whether a copy's bytes can be read as a document of the program.
  std::function<bool(const QByteArray& bytes)> readable;
  // Ja: the program opens the copy. `Taken` once it holds the work and has written a copy of its
  // own (the old copy goes); `Kept` when it could not (the old copy stays for the next start).
  enum class Restored { Taken, Kept };
  std::function<Restored(const RecoveryStore::Leftover& leftover)> restore;
};

// "Die automatische Sicherung '<Datei>' ist beschädigt und wurde nach '<neu>' verschoben."
QString damagedRecoveryMessage(const QString& file, const QString& movedTo);

// Offers every leftover of `store`, oldest first; returns how many were found.
int offerRecovery(RecoveryStore& store, UserDialogs& dialogs, const RecoveryOffer& offer);
