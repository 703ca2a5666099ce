// Saving a file so that its name always holds either the complete old or the complete new
// content, with the previous content kept as a ".bak" copy.
#pragma once

#include <QByteArray>
#include <QString>

namespace qkw {

// `fileName` with its extension (from the last "." of the name) replaced by ".bak";
// a name without extension gets ".bak" appended.
QString BackupFileName(const QString &fileName);

// Writes `content` to a temporary file beside `fileName`, flushes it to the disk, copies
// the existing file (if any) to its backup name, and renames the temporary file over
// `fileName`. A failure raises EError with a Polish message and leaves the previous file
// untouched under its name.
void SaveFileWithBackup(const QString &fileName, const QByteArray &content);

} // namespace qkw
