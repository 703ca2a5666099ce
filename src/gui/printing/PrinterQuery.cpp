/*
 * Answers the manager's printer questions through Qt. PDF output always reports A4 alone. A real
 * printer's sizes come from QPrinterInfo, and an unknown printer or an empty list yields nothing,
 * which leaves the printer's own size in use.
 */
#include "gui/printing/PrinterQuery.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace qkw::printing {

std::optional<QList<QPageSize>> TPrinterQuery::SupportedPageSizes(const QPrinter &printer) const
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return QList<QPageSize>{QPageSize(QPageSize::A4)};
    const QPrinterInfo info(printer);
    if (info.isNull())
        return std::nullopt;
    const QList<QPageSize> sizes = info.supportedPageSizes();
    if (sizes.isEmpty())
        return std::nullopt;
    return sizes;
}

bool TPrinterQuery::IsDuplexLongEdge(const QPrinter &printer) const
{
    // Every sheet is printed in portrait, so "automatic" turns on the long edge too.
    const QPrinter::DuplexMode mode = printer.duplex();
    return mode == QPrinter::DuplexLongSide || mode == QPrinter::DuplexAuto;
}

bool OffersA4(const QList<QPageSize> &sizes)
{
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    for (const QPageSize &size : sizes) {
        if (size.id() == QPageSize::A4)
            return true;
        const QSizeF mm = size.size(QPageSize::Millimeter);
        // A size with another id still counts when both sides are within 1 mm of A4's in the same
        // orientation.
        if (qAbs(mm.width() - a4.width()) < 1 && qAbs(mm.height() - a4.height()) < 1)
            return true;
    }
    return false;
}

} // namespace qkw::printing
