#include "core/document/RecoveryStore.h"

#include "core/common/Error.h"
#include "core/common/Strings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QMutexLocker>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>

namespace qkw {

namespace {

const QString CopyExtension = u".qkw"_s;
const QString RecordExtension = u".json"_s;
const QString LockExtension = u".lock"_s;

// A lock is stale only when the process that took it is gone, never by its age: a run
// keeps its lock for hours.
std::shared_ptr<QLockFile> lockFile(const QString &path)
{
    auto lock = std::make_shared<QLockFile>(path);
    lock->setStaleLockTime(0);
    return lock;
}

// Writes `content` through a temporary file renamed over `path`; the reason on failure.
QString writeAtomically(const QString &path, const QByteArray &content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        return file.errorString();
    return {};
}

struct TRecord
{
    QString FileName;
    QDateTime Written;
};

QByteArray recordBytes(const QString &fileName, const QDateTime &time)
{
    QJsonObject record;
    record.insert(u"file"_s, fileName);
    record.insert(u"written"_s, time.toUTC().toString(Qt::ISODate));
    return QJsonDocument(record).toJson();
}

// The record beside a copy; without a readable one the copy still counts, as a new
// application written when the copy's file says.
TRecord readRecord(const QString &recordPath, const QString &copyPath)
{
    TRecord record;
    QFile file(recordPath);
    if (file.open(QIODevice::ReadOnly)) {
        const QJsonObject json = QJsonDocument::fromJson(file.read(64 * 1024)).object();
        record.FileName = json.value(u"file"_s).toString();
        record.Written = QDateTime::fromString(json.value(u"written"_s).toString(), Qt::ISODate);
    }
    if (!record.Written.isValid())
        record.Written = QFileInfo(copyPath).lastModified();
    record.Written = record.Written.toLocalTime();
    return record;
}

} // namespace

QString TRecoveryStore::DefaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + u"/recovery"_s;
}

TRecoveryStore::TRecoveryStore(const QString &folder) : m_folder(QDir::cleanPath(folder))
{
    m_worker.setMaxThreadCount(1);
    m_worker.setExpiryTimeout(-1);
    if (!QDir().mkpath(m_folder)) {
        throw EError(u"Nie udało się utworzyć folderu kopii odzyskiwania \"%1\"."_s
                         .arg(QDir::toNativeSeparators(m_folder)));
    }
    m_name = u"%1-%2"_s.arg(QCoreApplication::applicationPid())
                 .arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
    m_lock = lockFile(pathOf(m_name, LockExtension));
    if (!m_lock->tryLock(0)) {
        throw EError(u"Nie udało się założyć blokady kopii odzyskiwania w folderze \"%1\"."_s
                         .arg(QDir::toNativeSeparators(m_folder)));
    }
}

TRecoveryStore::~TRecoveryStore()
{
    Remove();
    WaitForWrites();
    m_claims.clear(); // each claim's lock is released with it
    if (m_lock)
        m_lock->unlock();
}

QString TRecoveryStore::pathOf(const QString &name, const QString &extension) const
{
    return m_folder + u'/' + name + extension;
}

QString TRecoveryStore::CopyFile() const
{
    return pathOf(m_name, CopyExtension);
}

QString TRecoveryStore::RecordFile() const
{
    return pathOf(m_name, RecordExtension);
}

void TRecoveryStore::setFailure(const QString &failure)
{
    QMutexLocker locker(&m_failureMutex);
    m_failure = failure;
}

QString TRecoveryStore::TakeWriteFailure()
{
    QMutexLocker locker(&m_failureMutex);
    return std::exchange(m_failure, QString());
}

void TRecoveryStore::Write(const QByteArray &content, const QString &fileName, const QDateTime &time)
{
    m_hasCopy = true;
    const QString copy = CopyFile();
    const QString recordPath = RecordFile();
    const QByteArray record = recordBytes(fileName, time);
    m_worker.start([this, copy, recordPath, content, record] {
        // The copy first: a record never names content that is not there yet.
        QString failure = writeAtomically(copy, content);
        if (failure.isEmpty())
            failure = writeAtomically(recordPath, record);
        if (!failure.isEmpty())
            setFailure(u"\"%1\": %2"_s.arg(QDir::toNativeSeparators(copy), failure));
    });
}

void TRecoveryStore::Remove()
{
    if (!m_hasCopy)
        return;
    m_hasCopy = false;
    const QString name = m_name;
    m_worker.start([this, name] { removeFiles(name); });
}

void TRecoveryStore::removeFiles(const QString &name)
{
    // The record goes last: a copy left without one is still found and offered.
    QFile::remove(pathOf(name, CopyExtension));
    QFile::remove(pathOf(name, RecordExtension));
}

void TRecoveryStore::WaitForWrites()
{
    m_worker.waitForDone();
}

QList<TRecoveryCopy> TRecoveryStore::ClaimOrphans()
{
    QList<TRecoveryCopy> copies;
    const QDir dir(m_folder);
    QStringList names;
    for (const QString &entry : dir.entryList({u"*"_s + CopyExtension, u"*"_s + RecordExtension,
                                               u"*"_s + LockExtension},
                                              QDir::Files)) {
        const QString name = QFileInfo(entry).completeBaseName();
        if (name != m_name && !m_claims.contains(name) && !names.contains(name))
            names.append(name);
    }
    for (const QString &name : names) {
        std::shared_ptr<QLockFile> lock = lockFile(pathOf(name, LockExtension));
        if (!lock->tryLock(0))
            continue; // its run is still running
        const QString copyPath = pathOf(name, CopyExtension);
        if (!QFileInfo::exists(copyPath)) {
            // Only a record or a lock is left: nothing to offer.
            QFile::remove(pathOf(name, RecordExtension));
            continue; // the lock goes with `lock`
        }
        const TRecord record = readRecord(pathOf(name, RecordExtension), copyPath);
        m_claims.insert(name, lock);
        copies.append({name, copyPath, record.FileName, record.Written});
    }
    std::sort(copies.begin(), copies.end(),
              [](const TRecoveryCopy &a, const TRecoveryCopy &b) { return a.Written > b.Written; });
    return copies;
}

void TRecoveryStore::releaseClaim(const QString &name)
{
    m_claims.remove(name); // unlocking removes the lock file
}

void TRecoveryStore::Adopt(const TRecoveryCopy &copy)
{
    WaitForWrites();
    removeFiles(m_name);
    // Renamed, not copied: at every moment one complete copy of the work exists.
    QFile::rename(pathOf(copy.Name, RecordExtension), RecordFile());
    if (!QFile::rename(copy.CopyFile, CopyFile())) {
        throw EError(u"Nie udało się przejąć kopii odzyskiwania \"%1\"."_s
                         .arg(QDir::toNativeSeparators(copy.CopyFile)));
    }
    m_hasCopy = true;
    releaseClaim(copy.Name);
}

void TRecoveryStore::Discard(const TRecoveryCopy &copy)
{
    removeFiles(copy.Name);
    releaseClaim(copy.Name);
}

QString TRecoveryStore::SetAside(const TRecoveryCopy &copy)
{
    const QString folder = m_folder + u"/damaged"_s;
    QDir().mkpath(folder);
    const QString target = folder + u'/' + copy.Name + CopyExtension;
    QFile::remove(target);
    QFile::remove(folder + u'/' + copy.Name + RecordExtension);
    QFile::rename(pathOf(copy.Name, RecordExtension), folder + u'/' + copy.Name + RecordExtension);
    const bool moved = QFile::rename(copy.CopyFile, target);
    if (!moved)
        QFile::remove(copy.CopyFile); // it must not be offered at every start
    releaseClaim(copy.Name);
    return moved ? target : QString();
}

void TRecoveryStore::Release(const TRecoveryCopy &copy)
{
    releaseClaim(copy.Name);
}

} // namespace qkw
