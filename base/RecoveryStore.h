#pragma once
// Copies of unsaved work that survive a crash: one file of the document's own format per running
// process, with a small JSON record beside it, in the user's state folder ($XDG_STATE_HOME/lumvard/,
// folder 0700, files 0600). Each file is held with a lock file (QLockFile) while its process runs;
// a file whose lock is stale (its process died, or the machine restarted) is a leftover that the
// next start offers back. Knows no plan and no library: the programs give the bytes and say whether
// bytes they find can be read.
//
//   ferolin-<pid>-<yyyyMMdd-HHmmss>.glp   the plan as a save writes it
//   ferolin-<pid>-<yyyyMMdd-HHmmss>.json  its record: own file name, time, libraries
//   ferolin-<pid>-<yyyyMMdd-HHmmss>.lock  held while the process runs
//
// A name whose files exist already (a leftover of another process with the same pid) is never
// written over: "-2", "-3", ... is added.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class QLockFile;

struct RecoveryRecord {
  QString file;           // the document's own file; empty for one never saved
  QString name;           // how the recovery question names the document
  QDateTime time;         // when the copy was written
  QStringList libraries;  // the libraries it needs, by name

  bool operator==(const RecoveryRecord&) const = default;
};

// The record as stored, and read back; nothing for text that is no record.
QByteArray recoveryRecordJson(const RecoveryRecord& record);
std::optional<RecoveryRecord> recoveryRecordFromJson(const QByteArray& json);

// "12.03.2025 14:07": how the questions give a copy's time.
QString recoveryTimeText(const QDateTime& time);

class RecoveryStore {
 public:
  struct Naming {
    QString program;    // "ferolin"
    QString extension;  // "glp", without the dot
    bool withTime = false;  // the process's start time follows the pid in the name
  };
  // `folder` ends with "/"; the folder is made when the first copy is written.
  RecoveryStore(Naming naming, QString folder);
  ~RecoveryStore();  // lets go of the locks; the files stay for the next start
  RecoveryStore(const RecoveryStore&) = delete;
  RecoveryStore& operator=(const RecoveryStore&) = delete;

  const QString& folder() const { return folder_; }
  // This process's copy; empty while it has none.
  QString file() const;
  bool holdsFile() const { return !ownBase_.isEmpty() && written_; }

  enum class Outcome { Written, Unchanged, Failed };
  struct WriteResult {
    Outcome outcome = Outcome::Written;
    QString reason;  // why it failed, in German words
  };
  // Writes this process's copy: the record first, then the bytes, each through the atomic write.
  // Bytes and record as last written are not written again (`Unchanged`).
  WriteResult write(const QByteArray& bytes, const RecoveryRecord& record);
  // Removes this process's copy, its record and its lock.
  void remove();

  // A copy another process left behind, locked by this store from now on.
  struct Leftover {
    QString dataFile;
    QString recordFile;
    std::optional<RecoveryRecord> record;  // nothing when the record is missing or unreadable
    std::shared_ptr<QLockFile> lock;
  };
  // The leftovers whose lock could be taken (its process is gone), oldest first. Records without
  // their copy hold nothing and are removed on the way.
  std::vector<Leftover> claimLeftovers();
  // Removes a leftover's files.
  void discard(Leftover& leftover);
  // Renames a leftover that cannot be read to "<name>.defekt" (its record too) and returns the
  // new name of the copy; empty when even that failed.
  QString setAside(Leftover& leftover);
  // Keeps a leftover's files and holds its lock for the rest of this run, so no other process
  // offers it meanwhile; the next start offers it again.
  void keep(Leftover& leftover);
  // Keeps a leftover's files and lets go of its lock at once.
  void release(Leftover& leftover);

 private:
  bool takeOwnName();
  QString path(const QString& base, const QString& suffix) const;

  Naming naming_;
  QString folder_;
  QString startTime_;
  QString ownBase_;  // file name without extension, once chosen
  std::unique_ptr<QLockFile> ownLock_;
  bool written_ = false;
  QByteArray lastBytes_;
  std::optional<RecoveryRecord> lastRecord_;  // time aside
  std::vector<std::shared_ptr<QLockFile>> kept_;
};
