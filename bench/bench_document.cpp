// Checksum and document walk over an application of the size of a 20-job application.
// Run on demand: build/bench/bench_document [jobs]
#include "common/Resources.h"
#include "document/Crc.h"
#include "document/XmlDocument.h"
#include "document/XmlIterator.h"
#include "document/XmlNode.h"
#include "document/XmlUtils.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

using namespace qkw;

namespace {

// Numbers every "B..." identifier of a copied chapter for its job, as the document does.
void numberForJob(xmlNode *root, int job)
{
    auto renumber = [job](xmlNode *node) {
        const QString id = GetAttribute(node, "id");
        if (!id.startsWith(QLatin1Char('B')))
            return;
        QStringList parts = id.split(QLatin1Char('_'));
        if (parts.size() > 1) {
            parts.insert(1, QString::number(job));
            SetAttribute(node, "id", parts.join(QLatin1Char('_')));
        }
    };
    renumber(root);
    for (TXmlterator it = TXmlterator::withAttribute(root, QStringLiteral("id")); !it.Eof(); it.Next())
        renumber(it.Current());
}

// An application with `jobs` filled job chapters and every checked field holding a value.
TXmlDocument makeApplication(int jobs)
{
    TXmlDocument templ;
    LoadXmlFromBytes(templ, LoadRawResource(QStringLiteral("XMLTEMPLATE")));
    TXmlDocument doc = templ.clone();
    RemoveRepeatables(doc.root());

    xmlNode *container = FindNodeById(doc, QStringLiteral("ChaptersB_Container"));
    xmlNode *chapter = FindNodeById(templ, QStringLiteral("ChapterB_Template"));
    if (!container || !chapter)
        qFatal("the template lacks the job chapter model");
    for (int job = 1; job <= jobs; ++job) {
        XmlNodeOwner copy = CopyNode(doc, chapter, true);
        SetAttribute(copy.get(), "id", QStringLiteral("B_Chapter"));
        RemoveRepeatables(copy.get());
        numberForJob(copy.get(), job);
        AppendChild(container, std::move(copy));
        for (const char *model : {"B_AttBudzet", "B_AttHarmonogram"}) {
            XmlNodeOwner att = CopyNode(doc, FindNodeById(templ, QString::fromLatin1(model)), true);
            RemoveRepeatables(att.get());
            numberForJob(att.get(), job);
            AppendChild(doc.root(), std::move(att));
        }
    }
    int n = 0;
    for (TXmlterator it = TXmlterator::withAttribute(doc.root(), QStringLiteral("crc")); !it.Eof(); it.Next()) {
        if (GetAttribute(it.Current(), "crc") != QLatin1String("checkbox"))
            SetNodeValue(it.Current(), QStringLiteral("Wartość pola numer %1 — zażółć gęślą jaźń").arg(++n));
    }
    return doc;
}

double medianMs(int rounds, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int jobs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20;
    const TXmlDocument doc = makeApplication(jobs);

    int nodes = 0, checked = 0;
    for (TXmlterator it(doc.root(), {}, {}, TXmlteratorFilter::AnyNode); !it.Eof(); it.Next())
        ++nodes;
    for (TXmlterator it = TXmlterator::withAttribute(doc.root(), QStringLiteral("crc")); !it.Eof(); it.Next())
        ++checked;

    QTextStream out(stdout);
    out << "application with " << jobs << " jobs: " << nodes << " nodes, " << checked << " checked nodes, "
        << doc.toXml().size() / 1024 << " KiB as a file\n";

    QString crc;
    out << "GetCRC:                 " << medianMs(50, [&] { crc = GetCRC(doc); }) << " ms (median of 50), " << crc
        << '\n';
    out << "TXmlterator walk (all): " << medianMs(50, [&] {
        int count = 0;
        for (TXmlterator it(doc.root(), {}, {}, TXmlteratorFilter::AnyNode); !it.Eof(); it.Next())
            ++count;
        Q_UNUSED(count);
    }) << " ms (median of 50)\n";
    out << "FindNodeById (last id): " << medianMs(50, [&] {
        FindNodeById(doc, QStringLiteral("BZ5_%1_Podpis").arg(jobs));
    }) << " ms (median of 50)\n";
    return 0;
}
