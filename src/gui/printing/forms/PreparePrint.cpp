/*
 * Builds the printed application out of forms and runs the print operations on it. PreparePrint
 * creates each form through the manager, links it to the report and, for part B and each job's
 * attachments, to a job number, then queues the bands in print order. PrintDocument, the preview
 * and ExportPdf each write the "crc" element before a manager is given to PreparePrint;
 * PrintDocument prints the pages, while the preview only lays them out.
 */
#include "gui/printing/forms/PreparePrint.h"

#include "core/common/Strings.h"
#include "core/config/Configuration.h"
#include "core/document/Document.h"
#include "core/xml/XmlUtils.h"
#include "gui/printing/forms/PrtAttachments.h"
#include "gui/printing/forms/PrtMain.h"
#include "gui/printing/forms/PrtPartA.h"
#include "gui/printing/forms/PrtPartB.h"

#include <QFileInfo>
#include <QPrinter>

namespace qkw::printing {

namespace {

// A form reporting into `report`, bound to `job` unless it is -1.
template <class TForm, class... Args>
TForm &newForm(TPrintManager &manager, TPrintReport *report, int job, Args &&...args)
{
    // The report is set on every form; the job number is set only for a job's forms.
    TForm &form = manager.CreateForm<TForm>(std::forward<Args>(args)...);
    form.SetReport(report);
    if (job >= 0)
        form.SetJobNumber(job);
    return form;
}

QString documentTitle(const TDocument &document)
{
    // completeBaseName drops only the last suffix, so "a.b.xml" gives "a.b". An empty file name
    // gives the plain title.
    const QString name = QFileInfo(document.FileName()).completeBaseName();
    return name.isEmpty() ? u"Wniosek QKW"_s : u"Wniosek QKW - %1"_s.arg(name);
}

} // namespace

void PreparePrint(TPrintManager &manager, TPrintReport *report, QDate today)
{
    const TDocument &document = manager.PrintedDocument();
    TPMain &main = newForm<TPMain>(manager, report, -1, today);
    // The main form is installed, and its two bands are queued by hand ahead of part A.
    main.Install();
    manager.AddBand(main.WypelniaVORAN());
    manager.AddBand(main.Chapter0());
    newForm<TPA1>(manager, report, -1).QueueAll();
    newForm<TPA2>(manager, report, -1).QueueAll();
    newForm<TPA3>(manager, report, -1).QueueAll();
    newForm<TPA4>(manager, report, -1).QueueAll();

    for (int job = 0; job < document.JobCount(); ++job) {
        // The year count comes from "B1_<n>_IleLat", with n one-based. A missing element passes an
        // empty string to JobYears.
        xmlNode *years = document.NodesById().value(u"B1_%1_IleLat"_s.arg(job + 1));
        const int count = JobYears(years ? GetNodeValue(years) : QString());
        newForm<TPB1>(manager, report, job).QueueAll();
        TPB2 &beneficiaries = newForm<TPB2>(manager, report, job);
        // B3_1 is always queued; B3_2 and B3_3 only when the job has that many years. B4_1..B4_3
        // and B5_1..B5_11 always follow.
        beneficiaries.Queue(u"B3_1"_s);
        if (count >= 2)
            beneficiaries.Queue(u"B3_2"_s);
        if (count >= 3)
            beneficiaries.Queue(u"B3_3"_s);
        for (const QString &band : {u"B4_1"_s, u"B4_2"_s, u"B4_3"_s})
            beneficiaries.Queue(band);
        for (int band = 1; band <= 11; ++band)
            beneficiaries.Queue(u"B5_%1"_s.arg(band));
        newForm<TPB3>(manager, report, job).QueueAll();
        // One year form for each year, from 1 to count.
        for (int year = 1; year <= count; ++year)
            newForm<TPB4>(manager, report, job, year).QueueAll();
        newForm<TPB5>(manager, report, job).QueueAll();
        newForm<TPB6>(manager, report, job).QueueAll();
    }

    // After all jobs come the fund page and the statements (2, then 3). The AZ4 schedule is added
    // only when configured. For each job, its BZ4 schedule (if configured) is followed by its ZB5
    // budget.
    newForm<TPF>(manager, report, -1).QueueAll();
    newForm<TPStatement>(manager, report, -1, false).QueueAll();
    newForm<TPStatement>(manager, report, -1, true).QueueAll();
    if (document.Config().Bool(u"UseAZ4"_s))
        newForm<TPSchedule>(manager, report, -1, false).QueueAll();
    const bool jobSchedules = document.Config().Bool(u"UseBZ4"_s);
    for (int job = 0; job < document.JobCount(); ++job) {
        if (jobSchedules)
            newForm<TPSchedule>(manager, report, job, true).QueueAll();
        newForm<TPZB5>(manager, report, job).QueueAll();
    }
}

void StampForPrint(TDocument &document, bool final)
{
    // The window is synced first so the stamp is written after the window's data. A missing "crc"
    // throws.
    document.SyncGuiToXml();
    xmlNode *crc = FindNodeById(document.XmlDocument(), u"crc"_s);
    if (!crc)
        throw EError(u"Printing >> Node \"crc\" not found!"_s);
    SetNodeValue(crc, final ? document.GetCRC() : TestPrintMark);
}

// The report outlives the manager, which is declared after it and so destroyed first, and it is
// returned once the pages are printed.
TPrintReport PrintDocument(TDocument &document, QPrinter &printer, bool final, TPrintProgress *progress)
{
    StampForPrint(document, final);
    TPrintReport report;
    TPrintManager manager(document, printer, progress);
    PreparePrint(manager, &report);
    manager.PrintPages(final);
    return report;
}

std::unique_ptr<QPrinter> NewPdfPrinter(const QString &fileName)
{
    // High resolution, A4 and 5 mm margins on all sides; with an empty file name the printer only
    // serves for layout.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(fileName);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    printer->setCreator(u"Generator Wniosków QKW %1.%2.%3.%4"_s.arg(TDocument::BuildVersion().Major)
                            .arg(TDocument::BuildVersion().Minor)
                            .arg(TDocument::BuildVersion().Release)
                            .arg(TDocument::BuildVersion().Build));
    return printer;
}

// Members build in declaration order (report, printer, manager), so the printer exists before the
// manager uses it and is destroyed after it.
TPreviewPages::TPreviewPages(TDocument &document, TPrintProgress *progress) : m_printer(NewPdfPrinter(QString()))
{
    xmlNode *crc = FindNodeById(document.XmlDocument(), u"crc"_s);
    document.SyncGuiToXml();
    if (!crc)
        throw EError(u"Printing >> Node \"crc\" not found!"_s);
    // The preview always shows the preview mark instead of a checksum.
    SetNodeValue(crc, PreviewMark);
    m_manager = std::make_unique<TPrintManager>(document, *m_printer, progress);
    PreparePrint(*m_manager, &m_report);
    // The pages are only laid out here, not printed.
    m_manager->BuildPages();
}

// Defined here, where TPrintManager is a complete type for the unique_ptr.
TPreviewPages::~TPreviewPages() = default;

std::unique_ptr<TPreviewPages> GetPrintManagerForPreview(TDocument &document, TPrintProgress *progress)
{
    return std::make_unique<TPreviewPages>(document, progress);
}

TPrintReport ExportPdf(TDocument &document, const QString &fileName, bool final, TPrintProgress *progress)
{
    const std::unique_ptr<QPrinter> printer = NewPdfPrinter(fileName);
    // The PDF's title is set before PrintDocument writes any page.
    printer->setDocName(documentTitle(document));
    return PrintDocument(document, *printer, final, progress);
}

} // namespace qkw::printing
