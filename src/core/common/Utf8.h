// U(): text written in the source as UTF-8 (Polish letters included) as a QString.
#pragma once

#include <QString>

namespace qkw {

inline QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace qkw
