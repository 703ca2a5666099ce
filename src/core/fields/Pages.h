// The pages of the chapter notebook: their order, names and scroll boxes, declared once.
#pragma once

#include "core/common/Strings.h"

#include <QList>
#include <QString>

namespace qkw {

// Pages of the chapter notebook, in notebook order.
enum class TPage : int {
    Start = 0,
    Wstep = 1,
    PartA = 2,
    Jobs = 3,
    PartB = 4,
    AZ2 = 5,
    AZ3 = 6,
    AZ4 = 7,
    BZ4 = 8,
    BZ5 = 9,
    Verification = 10
};

struct TPageDef
{
    TPage Page;
    QString PageName;      // the notebook page ("JednoZadanie")
    QString ScrollBox;     // its scroll box; empty for the start page
    bool ShowsSelectedJob; // its fields belong to the selected job (their identifiers carry its number)
    bool ChapterPage;      // a page of chapters the layout pass and GoToControl work on
};

// Every page, in notebook order.
const QList<TPageDef> &Pages();
const TPageDef &PageDef(TPage page);
// The page whose scroll box has this name, or nullptr.
const TPageDef *PageByScrollBox(const QString &scrollBox);

} // namespace qkw
