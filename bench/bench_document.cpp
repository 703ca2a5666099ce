// The document's costs on an application of the size of a 20-job application with filled
// tables: checksum, a full walk, lookup, save, load and the change check.
// Run on demand: build/bench/bench_document [jobs [copy.qkw]]
#include "BenchTables.h"
#include "BenchTiming.h"
#include "core/common/Prompt.h"
#include "core/document/Crc.h"
#include "core/document/Document.h"
#include "core/xml/XmlIterator.h"
#include "core/xml/XmlNode.h"
#include "core/xml/XmlUtils.h"
#include "core/tables/GridModel.h"

#include <QCoreApplication>

#include <libxml/parser.h>

#include <malloc.h>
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
using qkw::bench::FillTable;
using qkw::bench::medianMs;

namespace {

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
        FillTable(FindNodeById(doc, QString::fromLatin1(id)), 5, 5);
    for (int job = 1; job <= jobs; ++job)
        FillTable(FindNodeById(doc, u"BZ5_%1_Grid"_s.arg(job)), 30, 8);
    return document;
}


// What libxml2 alone needs for the same file: parse it from memory and serialise it again
// (the document freed outside the timing, as our load and save are timed).
struct TBareTimes
{
    double parse = 0;
    double serialise = 0;
};

TBareTimes bareLibxml2(const QByteArray &bytes, int rounds)
{
    std::vector<double> parses;
    std::vector<double> dumps;
    for (int i = 0; i < rounds; ++i) {
        xmlDoc *doc = nullptr;
        malloc_trim(0);
        parses.push_back(medianMs(1, [&] {
            doc = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr, XML_PARSE_NONET);
        }));
        dumps.push_back(medianMs(1, [&] {
            xmlChar *buffer = nullptr;
            int size = 0;
            xmlDocDumpFormatMemoryEnc(doc, &buffer, &size, "UTF-8", 1);
            xmlFree(buffer);
        }));
        xmlFreeDoc(doc);
    }
    std::sort(parses.begin(), parses.end());
    std::sort(dumps.begin(), dumps.end());
    return {parses[parses.size() / 2], dumps[dumps.size() / 2]};
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int jobs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20;
    TSilentPrompter prompter;
    QTemporaryDir dir;
    const QString path = dir.filePath(u"wniosek.qkw"_s);
    TDocumentEnvironment env;
    env.Prompter = &prompter;

    {
        std::unique_ptr<TDocument> built = makeApplication(jobs, prompter);
        built->SaveAs(path);
    }
    if (argc > 2)
        QFile::copy(path, QString::fromLocal8Bit(argv[2]));
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();

    // Everything is measured on the application as it is loaded from its file.
    std::unique_ptr<TDocument> document = TDocument::Create(path, env);
    const TXmlDocument &doc = std::as_const(*document).XmlDocument();
    int nodes = 0, checked = 0;
    for (TXmlterator it(doc.root(), {}, {}, TXmlteratorFilter::AnyNode); !it.Eof(); it.Next())
        ++nodes;
    for (TXmlterator it = TXmlterator::withAttribute(doc.root(), u"crc"_s); !it.Eof(); it.Next())
        ++checked;

    QTextStream out(stdout);
    out << "application with " << jobs << " jobs and filled tables: " << nodes << " nodes, " << checked
        << " checked nodes, " << bytes.size() / 1024 << " KiB as a file\n";

    QString crc;
    out << "GetCRC:                   " << medianMs(50, [&] { crc = document->GetCRC(); }) << " ms (best "
        << bench::bestMs(50, [&] { document->GetCRC(); }) << " ms)\n";
    out << "GetCRC, full walk:        " << medianMs(50, [&] { GetCRC(doc); }) << " ms\n";
    out << "TXmlterator walk (all):   " << medianMs(50, [&] {
        int count = 0;
        for (TXmlterator it(doc.root(), {}, {}, TXmlteratorFilter::AnyNode); !it.Eof(); it.Next())
            ++count;
        Q_UNUSED(count);
    }) << " ms\n";
    out << "FindNodeById (last id):   "
        << medianMs(50, [&] { FindNodeById(doc, u"BZ5_%1_Podpis"_s.arg(jobs)); }) << " ms\n";

    // Load and save, and libxml2 alone on the same bytes, interleaved round by round so
    // that a busy machine disturbs both alike. The allocator tidies up after the freed
    // documents (outside the timing) before either parse, so that neither pays for the
    // other's frees.
    std::vector<double> loads, saves;
    TBareTimes bare;
    std::vector<double> bareParses, bareDumps;
    std::unique_ptr<TDocument> loaded;
    for (int i = 0; i < 20; ++i) {
        loaded.reset(); // freeing the previous document is not part of loading
        malloc_trim(0);
        loads.push_back(medianMs(1, [&] { loaded = TDocument::Create(path, env); }));
        saves.push_back(medianMs(1, [&] { loaded->Save(); }));
        const TBareTimes round = bareLibxml2(bytes, 1);
        bareParses.push_back(round.parse);
        bareDumps.push_back(round.serialise);
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double load = median(loads), save = median(saves);
    bare = {median(bareParses), median(bareDumps)};
    std::vector<double> sums, bareSums;
    for (size_t i = 0; i < loads.size(); ++i) {
        sums.push_back(loads[i] + saves[i]);
        bareSums.push_back(bareParses[i] + bareDumps[i]);
    }
    const double ours = median(sums), theirs = median(bareSums);
    out << "Load:                     " << load << " ms (libxml2 parse alone: " << bare.parse << " ms)\n";
    out << "Save:                     " << save << " ms (libxml2 serialise alone: " << bare.serialise
        << " ms; the save also writes, syncs and links the backup)\n";
    out << "Load + save:              " << ours << " ms; libxml2 parse + serialise: " << theirs << " ms; ratio "
        << ours / theirs << '\n';

    // The change check recomputes at most once a second; a clock that always moves on
    // makes every call recompute.
    qint64 now = 0;
    TDocumentEnvironment watchedEnv = env;
    watchedEnv.Clock = [&now] { return now += 2000; };
    std::unique_ptr<TDocument> watched = TDocument::Create(path, watchedEnv);
    bool modified = false;
    out << "IsModified (recomputing): " << medianMs(50, [&] { modified = watched->IsModified(); }) << " ms"
        << (modified ? " (reported a change!)" : "") << '\n';
    out << "(medians; checksum " << crc << ")\n";
}
