// The document's costs on an application of the size of a 20-job application with filled
// tables: checksum, a full walk, lookup, save, load and the change check.
// Run on demand: build/bench/bench_document [jobs [copy.qkw]]
#include "BenchTiming.h"
#include "core/common/Prompt.h"
#include "core/document/Crc.h"
#include "core/document/Document.h"
#include "core/xml/XmlIterator.h"
#include "core/xml/XmlNode.h"
#include "core/xml/XmlUtils.h"
#include "core/tables/GridModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

using namespace qkw;
using qkw::bench::medianMs;

namespace {

// A typed table of `rows` data rows below one header row, every cell filled.
void fillTable(xmlNode *container, int rows, int cols)
{
    TGridModel model;
    model.SetColCount(cols);
    model.SetRowCount(rows + 1);
    model.SetFixedRows(1);
    for (int c = 0; c < cols; ++c) {
        model.GetCell(c, 0)->SetText(u"Kolumna %1"_s.arg(c + 1));
        for (int r = 1; r <= rows; ++r) {
            TCell *cell = model.GetCell(c, r);
            if (c >= cols - 2) {
                cell->SetKind(SGE_K_Cash);
                cell->SetCash(r * 1234.5 + c);
            } else {
                cell->SetText(u"Pozycja %1 — wydatek kwalifikowalny nr %2"_s.arg(r).arg(c));
            }
        }
    }
    model.SaveToXHtml(container);
}

std::unique_ptr<TDocument> makeApplication(int jobs, TPrompter &prompter)
{
    TDocumentEnvironment env;
    env.Prompter = &prompter;
    std::unique_ptr<TDocument> document = TDocument::Create(QString(), env);
    for (int job = 1; job < jobs; ++job)
        document->AddJob();
    TXmlDocument &doc = document->XmlDocument();
    int n = 0;
    for (TXmlterator it = TXmlterator::withAttribute(doc.root(), u"crc"_s); !it.Eof(); it.Next()) {
        if (GetAttribute(it.Current(), "crc") != u"checkbox"_s)
            SetNodeValue(it.Current(), u"Wartość pola numer %1 — zażółć gęślą jaźń"_s.arg(++n));
    }
    for (const char *id : {"A2_Reprezentanci", "A3_OsobyUpowaznione", "A9_InfoOKorzystaniu", "AZ3_Rachunki"})
        fillTable(FindNodeById(doc, QString::fromLatin1(id)), 5, 5);
    for (int job = 1; job <= jobs; ++job)
        fillTable(FindNodeById(doc, u"BZ5_%1_Grid"_s.arg(job)), 30, 8);
    return document;
}


} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int jobs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20;
    TSilentPrompter prompter;
    QTemporaryDir dir;
    const QString path = dir.filePath(u"wniosek.qkw"_s);

    std::unique_ptr<TDocument> document = makeApplication(jobs, prompter);
    const TXmlDocument &doc = document->XmlDocument();
    int nodes = 0, checked = 0;
    for (TXmlterator it(doc.root(), {}, {}, TXmlteratorFilter::AnyNode); !it.Eof(); it.Next())
        ++nodes;
    for (TXmlterator it = TXmlterator::withAttribute(doc.root(), u"crc"_s); !it.Eof(); it.Next())
        ++checked;
    document->SaveAs(path);
    if (argc > 2)
        QFile::copy(path, QString::fromLocal8Bit(argv[2]));

    QTextStream out(stdout);
    out << "application with " << jobs << " jobs and filled tables: " << nodes << " nodes, " << checked
        << " checked nodes, " << QFileInfo(path).size() / 1024 << " KiB as a file\n";

    QString crc;
    out << "GetCRC:                   " << medianMs(50, [&] { crc = document->GetCRC(); }) << " ms\n";
    out << "TXmlterator walk (all):   " << medianMs(50, [&] {
        int count = 0;
        for (TXmlterator it(doc.root(), {}, {}, TXmlteratorFilter::AnyNode); !it.Eof(); it.Next())
            ++count;
        Q_UNUSED(count);
    }) << " ms\n";
    out << "FindNodeById (last id):   "
        << medianMs(50, [&] { FindNodeById(doc, u"BZ5_%1_Podpis"_s.arg(jobs)); }) << " ms\n";

    const double save = medianMs(20, [&] { document->Save(); });
    std::unique_ptr<TDocument> loaded;
    std::vector<double> loads;
    for (int i = 0; i < 20; ++i) {
        loaded.reset(); // freeing the previous document is not part of loading
        loads.push_back(medianMs(1, [&] {
            TDocumentEnvironment env;
            env.Prompter = &prompter;
            loaded = TDocument::Create(path, env);
        }));
    }
    std::sort(loads.begin(), loads.end());
    const double load = loads[loads.size() / 2];
    const double bestSave = bench::bestMs(20, [&] { document->Save(); });
    out << "Save:                     " << save << " ms\n";
    out << "Load:                     " << load << " ms\n";
    out << "Load + save:              " << load + save << " ms (best runs: " << loads.front() + bestSave
        << " ms)\n";

    // The change check recomputes at most once a second; a clock that always moves on
    // makes every call recompute.
    qint64 now = 0;
    TDocumentEnvironment env;
    env.Prompter = &prompter;
    env.Clock = [&now] { return now += 2000; };
    std::unique_ptr<TDocument> watched = TDocument::Create(path, env);
    bool modified = false;
    out << "IsModified (recomputing): " << medianMs(50, [&] { modified = watched->IsModified(); }) << " ms"
        << (modified ? " (reported a change!)" : "") << '\n';
    out << "(medians; checksum " << crc << ")\n";
    return 0;
}
