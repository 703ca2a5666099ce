// TPrinterQuery: what the print manager asks a printer beyond its page layout — the paper
// sizes it offers and whether it prints both sides bound on the long edge. Tests answer
// for printers they do not have.
#pragma once

#include <QList>
#include <QPageSize>

#include <optional>

class QPrinter;

namespace qkw::printing {

class TPrinterQuery
{
public:
    virtual ~TPrinterQuery() = default;

    // The page sizes the printer offers; nothing when it tells none (its own setting is
    // used then). A PDF file takes every size.
    virtual std::optional<QList<QPageSize>> SupportedPageSizes(const QPrinter &printer) const;
    // Both sides printed, turned on the long edge of the (portrait) sheet.
    virtual bool IsDuplexLongEdge(const QPrinter &printer) const;
};

// True when `sizes` holds A4.
bool OffersA4(const QList<QPageSize> &sizes);

} // namespace qkw::printing
