// Access to the raw data resources the program carries (template, configuration, task list).
#pragma once

#include <QByteArray>
#include <QString>

namespace qkw {

// The bytes of the raw resource `name`, found ignoring letter case ("Config" finds CONFIG).
// Raises EError when the program carries no such resource.
QByteArray LoadRawResource(const QString &name);

} // namespace qkw
