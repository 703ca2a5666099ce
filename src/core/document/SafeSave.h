// Saving a file so that its name always holds either the complete old or the complete new
// content, with the previous content kept as a ".bak" copy, and what a file on the disk
// looked like when it was last read or written.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>

namespace qkw {

// `fileName` with its extension (from the last "." of the name) replaced by ".bak";
// a name without extension gets ".bak" appended.
QString BackupFileName(const QString &fileName);

// The file a save of `fileName` writes: `fileName` itself, or the file a symbolic link
// leads to (also one that does not exist yet).
QString SaveTargetOf(const QString &fileName);

// The steps of a save, in order. A hook sees each step as it is reached; tests stop a
// saving process there to check that every moment leaves complete files behind.
enum class TSaveStep {
    TemporaryWritten, // the new content is on the disk under a temporary name
    BackupMade,       // the previous content is under the backup name (only when there was one)
    BeforeRename,     // the temporary file is about to take the file's name
    AfterRename,      // the file holds the new content; its folder is not synced yet
};
using TSaveStepHook = std::function<void(TSaveStep)>;

// What tests change about a save; the program leaves both empty.
struct TSaveHooks
{
    // Sees each step as it is reached.
    TSaveStepHook OnStep;
    // The time against which the age of temporary files is told (the system's clock when empty).
    std::function<QDateTime()> Now;
};

// Writes `content` to a temporary file beside the file `fileName` leads to (see
// SaveTargetOf), syncs it to the disk, keeps the previous content under the target's backup
// name, renames the temporary file over the target and syncs the folder. Temporary files
// of earlier saves of the same file that were stopped halfway and are older than a minute
// are removed first. A failure raises EError with a Polish message and leaves the previous
// file untouched under its name.
void SaveFileWithBackup(const QString &fileName, const QByteArray &content, const TSaveHooks &hooks = {});

// Size and modification time of a file (through a symbolic link: of the file it leads to).
struct TFileStamp
{
    qint64 Size = -1;
    QDateTime Modified;

    bool Exists() const { return Size >= 0; }
    friend bool operator==(const TFileStamp &, const TFileStamp &) = default;
};

// The stamp of `fileName` now; one that does not exist for a missing file.
TFileStamp FileStampOf(const QString &fileName);

} // namespace qkw
