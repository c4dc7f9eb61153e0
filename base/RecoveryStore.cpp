/*
 * Manages crash-recovery copies in one folder. Each running process takes a base name made from
 * program, pid, an optional start time and an optional counter, guards it with a QLockFile, and
 * writes a JSON record and then the data file under that name. At the next start, claimLeftovers
 * locks the bases that no live process holds and returns them oldest first. Each leftover must
 * then go through discard, setAside or keep, which either release its lock or park it in kept_ so
 * this run does not offer it again.
 */
#include "base/RecoveryStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QRegularExpression>
#include <algorithm>

#include "base/AtomicWrite.h"

namespace {

const QString kRecordSuffix = QStringLiteral(".json");
const QString kLockSuffix = QStringLiteral(".lock");
const QString kDamagedSuffix = QStringLiteral(".defekt");

// Only the pid can tell a live process from a dead one: a lock held for hours is not stale.
std::unique_ptr<QLockFile> lockOf(const QString& path) {
  auto lock = std::make_unique<QLockFile>(path);
  lock->setStaleLockTime(0);
  return lock;
}

bool makeFolder(const QString& folder, QString& reason) {
  if (!QDir().mkpath(folder)) {
    reason = QStringLiteral("Der Ordner %1 konnte nicht angelegt werden.").arg(folder);
    return false;
  }
  // The copies are the user's work: no one else may look into the folder.
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return true;
}

// `name` + suffix, or "name.2" + suffix, ... when taken.
QString freeName(const QString& name, const QString& suffix) {
  QString candidate = name + suffix;
  // For example, with "a.x.defekt" taken, the next names tried are "a.x.2.defekt", then
  // "a.x.3.defekt", and so on.
  for (int n = 2; QFileInfo::exists(candidate); ++n) candidate = name + QLatin1Char('.') + QString::number(n) + suffix;
  return candidate;
}

QDateTime timeOf(const RecoveryStore::Leftover& l) {
  // Without a record, the data file's modification time stands in.
  if (l.record && l.record->time.isValid()) return l.record->time;
  return QFileInfo(l.dataFile).lastModified();
}

}  // namespace

QByteArray recoveryRecordJson(const RecoveryRecord& record) {
  QJsonObject o;
  o.insert(QStringLiteral("file"), record.file);
  o.insert(QStringLiteral("name"), record.name);
  // The time is stored in UTC with milliseconds, so it reads back through ISODateWithMs in any
  // time zone.
  o.insert(QStringLiteral("time"), record.time.toUTC().toString(Qt::ISODateWithMs));
  o.insert(QStringLiteral("libraries"), QJsonArray::fromStringList(record.libraries));
  return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

std::optional<RecoveryRecord> recoveryRecordFromJson(const QByteArray& json) {
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
  const QJsonObject o = doc.object();
  const QJsonValue file = o.value(QStringLiteral("file"));
  const QJsonValue name = o.value(QStringLiteral("name"));
  const QJsonValue libraries = o.value(QStringLiteral("libraries"));
  RecoveryRecord r;
  r.time = QDateTime::fromString(o.value(QStringLiteral("time")).toString(), Qt::ISODateWithMs);
  // A missing field, a wrong type or an unreadable time rejects the whole record.
  if (!file.isString() || !name.isString() || !libraries.isArray() || !r.time.isValid()) return std::nullopt;
  r.file = file.toString();
  r.name = name.toString();
  for (const QJsonValue& v : libraries.toArray()) {
    // One non-string library name rejects the record rather than just that entry.
    if (!v.isString()) return std::nullopt;
    r.libraries << v.toString();
  }
  return r;
}

QString recoveryTimeText(const QDateTime& time) {
  return time.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

RecoveryStore::RecoveryStore(Naming naming, QString folder)
    : naming_(std::move(naming)),
      folder_(std::move(folder)),
      startTime_(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))) {
  if (!folder_.isEmpty() && !folder_.endsWith(QLatin1Char('/'))) folder_ += QLatin1Char('/');
}

RecoveryStore::~RecoveryStore() = default;

QString RecoveryStore::path(const QString& base, const QString& suffix) const { return folder_ + base + suffix; }

QString RecoveryStore::file() const {
  return holdsFile() ? path(ownBase_, QLatin1Char('.') + naming_.extension) : QString();
}

bool RecoveryStore::takeOwnName() {
  if (ownLock_ && ownLock_->isLocked()) return true;
  const QString data = QLatin1Char('.') + naming_.extension;
  QString stem = naming_.program + QLatin1Char('-') + QString::number(QCoreApplication::applicationPid());
  if (naming_.withTime) stem += QLatin1Char('-') + startTime_;
  QStringList candidates;
  // The previous base is tried first, so after remove has unlocked it, the next write takes the
  // same name back.
  if (!ownBase_.isEmpty()) candidates << ownBase_;
  candidates << stem;
  // The candidates are the bare stem, then stem-2 to stem-100; when all are used or locked, write
  // fails.
  for (int n = 2; n <= 100; ++n) candidates << stem + QLatin1Char('-') + QString::number(n);
  for (const QString& base : candidates) {
    const bool mine = base == ownBase_;
    // Files under this name that this process did not write belong to someone else.
    if (!mine && (QFileInfo::exists(path(base, data)) || QFileInfo::exists(path(base, kRecordSuffix)))) continue;
    auto lock = lockOf(path(base, kLockSuffix));
    // tryLock(0) does not wait, so a base locked elsewhere is skipped at once.
    if (!lock->tryLock(0)) continue;
    ownBase_ = base;
    ownLock_ = std::move(lock);
    return true;
  }
  return false;
}

RecoveryStore::WriteResult RecoveryStore::write(const QByteArray& bytes, const RecoveryRecord& record) {
  WriteResult result;
  RecoveryRecord same = record;
  // The time is cleared in the record that is compared and remembered, so a write that differs
  // only in time counts as Unchanged and touches no file.
  same.time = QDateTime();
  if (holdsFile() && ownLock_ && ownLock_->isLocked() && lastRecord_ == same && bytes == lastBytes_) {
    result.outcome = Outcome::Unchanged;
    return result;
  }
  auto fail = [&result](const QString& reason) {
    result.outcome = Outcome::Failed;
    result.reason = reason;
    return result;
  };
  QString reason;
  if (!makeFolder(folder_, reason)) return fail(reason);
  if (!takeOwnName()) return fail(QStringLiteral("Im Ordner %1 konnte keine Sperrdatei angelegt werden.").arg(folder_));
  // The record first: a copy without its record could not be named at the next start.
  if (const AtomicWriteResult r = writePrivateFileAtomically(path(ownBase_, kRecordSuffix), recoveryRecordJson(record)); !r)
    return fail(r.reason);
  if (const AtomicWriteResult r = writePrivateFileAtomically(path(ownBase_, QLatin1Char('.') + naming_.extension), bytes); !r)
    return fail(r.reason);
  // The bytes and record are remembered only after both files are written; the next write compares
  // against them.
  written_ = true;
  lastBytes_ = bytes;
  lastRecord_ = same;
  return result;
}

void RecoveryStore::remove() {
  if (ownBase_.isEmpty()) return;
  QFile::remove(path(ownBase_, QLatin1Char('.') + naming_.extension));
  QFile::remove(path(ownBase_, kRecordSuffix));
  // The lock goes only after the files, so no other process can claim this base while its files
  // still exist.
  if (ownLock_) ownLock_->unlock();
  written_ = false;
  lastBytes_.clear();
  lastRecord_.reset();
}

std::vector<RecoveryStore::Leftover> RecoveryStore::claimLeftovers() {
  std::vector<Leftover> found;
  const QDir dir(folder_);
  if (!dir.exists()) return found;
  const QString extension = QLatin1Char('.') + naming_.extension;
  // Matches exactly the names takeOwnName builds, with the data extension or ".json"; capture 1 is
  // the base. With program "P" and extension "x", "P-123-2.x" gives base "P-123-2". Names ending
  // in .lock or .defekt never match, so damaged copies are not offered again.
  const QRegularExpression pattern(QStringLiteral("^(%1-\\d+(?:-\\d{8}-\\d{6})?(?:-\\d+)?)\\.(?:%2|json)$")
                                       .arg(QRegularExpression::escape(naming_.program),
                                            QRegularExpression::escape(naming_.extension)));
  QStringList bases;
  for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
    const QRegularExpressionMatch m = pattern.match(name);
    // A base that has both a data file and a record is collected once.
    if (m.hasMatch() && !bases.contains(m.captured(1))) bases << m.captured(1);
  }
  for (const QString& base : bases) {
    if (base == ownBase_) continue;
    const bool kept = std::any_of(kept_.begin(), kept_.end(),
                                  [&](const auto& lock) { return lock->fileName() == path(base, kLockSuffix); });
    if (kept) continue;
    std::shared_ptr<QLockFile> lock = lockOf(path(base, kLockSuffix));
    // A live process holds its lock: its copy is its own business.
    if (!lock->tryLock(0)) continue;
    Leftover l{path(base, extension), path(base, kRecordSuffix), std::nullopt, lock};
    if (!QFileInfo::exists(l.dataFile)) {
      // A record whose copy was never written holds nothing to offer.
      QFile::remove(l.recordFile);
      lock->unlock();
      continue;
    }
    QFile record(l.recordFile);
    // At most 64 KiB of the record is read. A longer record fails to parse and leaves record
    // empty, which offerRecovery treats as damaged.
    if (record.open(QIODevice::ReadOnly)) l.record = recoveryRecordFromJson(record.read(64 * 1024));
    found.push_back(std::move(l));
  }
  // The sort is stable, so leftovers with equal times keep the name order from entryList.
  std::stable_sort(found.begin(), found.end(), [](const Leftover& a, const Leftover& b) { return timeOf(a) < timeOf(b); });
  return found;
}

void RecoveryStore::discard(Leftover& leftover) {
  QFile::remove(leftover.dataFile);
  QFile::remove(leftover.recordFile);
  release(leftover);
}

QString RecoveryStore::setAside(Leftover& leftover) {
  const QString moved = freeName(leftover.dataFile, kDamagedSuffix);
  // When the data file cannot be moved, the leftover stays locked for this run and the empty
  // result tells the caller nothing moved.
  if (!QFile::rename(leftover.dataFile, moved)) {
    keep(leftover);
    return {};
  }
  if (QFileInfo::exists(leftover.recordFile)) QFile::rename(leftover.recordFile, freeName(leftover.recordFile, kDamagedSuffix));
  release(leftover);
  return moved;
}

void RecoveryStore::keep(Leftover& leftover) {
  // Moving the lock into kept_ keeps the base locked while this store lives.
  if (leftover.lock) kept_.push_back(std::move(leftover.lock));
}

void RecoveryStore::release(Leftover& leftover) {
  if (leftover.lock) leftover.lock->unlock();
  // Both release and keep leave leftover.lock empty, so a second call on the same leftover does
  // nothing.
  leftover.lock.reset();
}
