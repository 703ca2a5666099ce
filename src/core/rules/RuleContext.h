// TRuleContext: what the field rules need to know besides the field values.
#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace qkw {

class TConfiguration;

struct TRuleContext
{
    int JobCount = 0;
    int Job = -1;        // the job whose part B the values hold; -1 for none
    QString JobName;     // its name and title as the document gives them
    QString JobTitle;
    // The name and title of every job, for the project's schedule; filled only where needed.
    QList<std::pair<QString, QString>> Jobs;
    TConfiguration *Config = nullptr; // nullptr: the program's configuration
};

} // namespace qkw
