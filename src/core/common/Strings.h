// The program's one way of writing text in the source: u"…"_s, a QString made from UTF-16
// at compile time (Polish letters included, no conversion at run time).
#pragma once

#include <QString>

namespace qkw {

using namespace Qt::StringLiterals;

} // namespace qkw
