// Base64 of RFC 4648 (standard alphabet, "=" padding, no line breaks) for stored values.
#pragma once

#include <QByteArray>
#include <QString>

namespace qkw {

QString Base64Encode(const QByteArray &bytes);

// Characters outside the alphabet (blanks, line breaks, "=") are dropped first, so a text
// whose final "=" are missing decodes as if they were there. Never fails.
QByteArray Base64Decode(const QString &text);

} // namespace qkw
