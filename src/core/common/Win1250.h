// Conversion between Unicode text and the Windows-1250 code page the stored values use.
#pragma once

#include <QByteArray>
#include <QString>

namespace qkw {

// One byte per character; a character the code page lacks becomes "?".
QByteArray ToWin1250(const QString &text);

// The Windows-1250 bytes of UTF-8 text, appended to `out`; as ToWin1250 of the decoded text.
void AppendWin1250FromUtf8(const char *utf8, qsizetype size, QByteArray &out);

// Every byte decodes; the five bytes the code page leaves undefined (0x81, 0x83, 0x88,
// 0x90, 0x98) become the C1 control characters of the same code, so that a round trip
// through ToWin1250 gives the bytes back.
QString FromWin1250(const QByteArray &bytes);

} // namespace qkw
