/*
 * Looks up a raw resource by scanning the files under ":/raw" and matching names
 * case-insensitively, then reads the match whole.
 */
#include "core/common/Resources.h"
#include "core/common/Strings.h"

#include "core/common/Error.h"

#include <QDir>
#include <QFile>

namespace qkw {

QByteArray LoadRawResource(const QString &name)
{
    const QDir dir(u":/raw"_s);
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        QFile file(dir.filePath(entry));
        // A match that cannot be opened is skipped; the search goes on, then throws.
        if (file.open(QIODevice::ReadOnly))
            return file.readAll();
    }
    throw EError(u"Nie znaleziono zasobu programu \"%1\"."_s.arg(name));
}

} // namespace qkw
