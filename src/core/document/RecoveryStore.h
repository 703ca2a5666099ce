// TRecoveryStore: the recovery copies of one running program in the user's data folder —
// writing this run's copy on a worker thread, and finding, claiming and taking over the
// copies of runs that ended without cleaning up.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QThreadPool>

#include <memory>

class QLockFile;

namespace qkw {

// A copy left behind by a run that is no longer running.
struct TRecoveryCopy
{
    QString Name;      // the run's name: the copy is Name.qkw, its record Name.json
    QString CopyFile;  // full path of the copy
    QString FileName;  // the application file it stands for; empty for a new application
    QDateTime Written; // when it was written (local time)
};

// Each run holds its own lock file (Name.lock, with its process id) for as long as it lives,
// so no other run ever takes its copies; a run that died leaves a lock that no process holds.
// The copy is written through a temporary file renamed over it, then its record (the
// application's file name and the time); the user's own file is never touched.
class TRecoveryStore
{
public:
    // The folder of the copies: "recovery" in the program's data folder of the user.
    static QString DefaultFolder();

    // Makes the folder and takes this run's lock; a failure raises EError with a Polish
    // message (the program then runs without copies).
    explicit TRecoveryStore(const QString &folder);
    // Waits for the writes queued, removes this run's copy and releases every lock held:
    // a run that ends cleanly leaves nothing behind.
    ~TRecoveryStore();

    TRecoveryStore(const TRecoveryStore &) = delete;
    TRecoveryStore &operator=(const TRecoveryStore &) = delete;

    const QString &Folder() const { return m_folder; }
    // This run's copy and its record.
    QString CopyFile() const;
    QString RecordFile() const;

    // Queues writing `content` as this run's copy of the application `fileName` (empty: a
    // new application), written at `time`. Returns at once; the worker writes in order.
    void Write(const QByteArray &content, const QString &fileName, const QDateTime &time);
    // Queues removing this run's copy.
    void Remove();
    // Waits until everything queued is done.
    void WaitForWrites();
    // Whether this run's copy exists or is queued to be written (and not removed since).
    bool HasCopy() const { return m_hasCopy; }
    // The reason the last write failed, once; empty when it did not fail.
    QString TakeWriteFailure();

    // The copies of runs that no longer run, newest first. Each is claimed: its run's lock
    // is held by this store until the copy is adopted, discarded, set aside or released, so
    // a second program started meanwhile does not offer it too. Records without a copy and
    // locks left alone are cleaned away.
    QList<TRecoveryCopy> ClaimOrphans();
    // Takes a claimed copy over as this run's own copy (an application restored from it).
    void Adopt(const TRecoveryCopy &copy);
    // Deletes a claimed copy.
    void Discard(const TRecoveryCopy &copy);
    // Moves a damaged copy into the "damaged" subfolder, where it is not offered again;
    // returns its new path.
    QString SetAside(const TRecoveryCopy &copy);
    // Leaves a claimed copy for a later run.
    void Release(const TRecoveryCopy &copy);

private:
    QString pathOf(const QString &name, const QString &extension) const;
    void removeFiles(const QString &name);
    void releaseClaim(const QString &name);
    void setFailure(const QString &failure);

    QString m_folder;
    QString m_name;
    std::shared_ptr<QLockFile> m_lock;
    QHash<QString, std::shared_ptr<QLockFile>> m_claims;
    bool m_hasCopy = false;
    QMutex m_failureMutex;
    QString m_failure;
    // One thread: the writes and removals happen in the order they were queued.
    QThreadPool m_worker;
};

} // namespace qkw
