#pragma once
// Ferolin's automatic copies of unsaved work (base/RecoveryStore): the shell's plan, written as a
// save writes it, to `ferolin-<pid>-<time>.glp` in the user's state folder while it holds unsaved
// tracks; the copy goes when the work is saved or given up ("&Neu", opening another plan, closing
// without saving, quitting). At the next start the copies of crashed runs are offered back. The
// window drives `autosave` with its timer (base/AutoSaveSchedule); `ferolin --script` with
// `autosave`, `recover` and `crash`.

#include <QString>

#include "base/RecoveryOffer.h"
#include "base/RecoveryStore.h"

class LibrarySet;
class Plan;
class UserDialogs;

class PlanRecovery {
 public:
  // What the copies need of the shell that owns them (Shell implements it).
  class Owner {
   public:
    virtual ~Owner() = default;
    // Whether the plan holds tracks that are not saved (what the close check asks about).
    virtual bool hasUnsavedWork() const = 0;
    virtual Plan& plan() const = 0;
    virtual LibrarySet& libraries() const = 0;
    virtual UserDialogs& dialogs() const = 0;
    // Opens the copy `copy` as the plan, with unsaved changes under `file` (empty: "Unbenannt").
    virtual bool recoverPlan(const QString& copy, const QString& file) = 0;
  };

  // `folder` ends with "/" ($XDG_STATE_HOME/lumvard/ in the program).
  PlanRecovery(Owner& owner, const QString& folder);

  enum class Autosave {
    Written,    // the plan's unsaved work is in the copy now
    Unchanged,  // the copy held it already
    Nothing,    // no unsaved work: no copy (one there was is gone)
    Failed      // the copy could not be written; the user was told once
  };
  Autosave autosave();
  // The plan's work was saved or given up: its copy goes.
  void discard();
  // The copies that crashed runs left behind, one question each (Ja opens it as the plan, with
  // unsaved changes under its own file name; Nein removes it). Returns how many there were.
  int offerLeftovers();

  RecoveryStore& store() { return store_; }
  // "Ferolin wurde nicht ordnungsgemäß beendet. Soll der automatisch gesicherte Stand von '<Name>'
  // vom <Datum Uhrzeit> wiederhergestellt werden?"
  static QString question(const RecoveryRecord& record);
  // What the question calls a plan: its file's name, "Unbenannt" for one never saved.
  static QString planName(const QString& file);

 private:
  RecoveryOffer::Restored restore(const RecoveryStore::Leftover& leftover);

  Owner& shell_;
  RecoveryStore store_;
  bool failureShown_ = false;
};
