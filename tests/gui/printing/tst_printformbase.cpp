// The print form base: values read from the document by the labels' names, long texts
// flowed paragraph by paragraph and split after a whole word at a page end, binding a
// form to a job, page breaks and titles asked for by a form.
#include "PrintFixture.h"

#include "gui/printing/PrintFonts.h"

#include <QFontInfo>
#include <QTest>

using namespace qkw;
using namespace qkw::test;

namespace {

// One placement of the long-text band: its caption, the again flag and where it went.
struct TFlow
{
    QString caption;
    bool again = false;
};

// A filler band of a given height, then a band that flows the long text of `id`.
class TLongTextForm : public TPrintFormBase
{
public:
    TLongTextForm(TPrintManager &manager, const QString &id, int filler, std::vector<TPlacement> &log)
        : TPrintFormBase(manager), m_filler(filler)
    {
        TBand &fill = AddBand(u"Filler"_s);
        fill.SetAutoSize(false);
        fill.SetHeight(filler);
        TBand &band = AddBand(u"Text"_s);
        band.SetPadding(QMargins(10, 2, 10, 2));
        m_label = &band.Add<TLabel>(id);
        m_label->SetAlign(TAlign::Top);
        auto &probe = band.Add<TProbe>(u"Probe"_s, manager, log);
        probe.SetAnchorRight(0);
        probe.SetAnchorBottom(0);
        Manager().AddBand(fill);
        Manager().AddBand(band);
    }

    std::vector<TFlow> flows;
    TLabel *m_label = nullptr;

    void FillBand(TBand &band, bool &again) override
    {
        if (band.Name() != u"Text"_s)
            return;
        FillLongText(band, *m_label, again);
        flows.push_back({m_label->Caption(), again});
    }

private:
    int m_filler;
};

// Bands whose labels are named after elements, some of job 1.
class TFieldsForm : public TPrintFormBase
{
public:
    explicit TFieldsForm(TPrintManager &manager) : TPrintFormBase(manager)
    {
        TBand &band = AddBand(u"B1_2"_s);
        name = &band.Add<TLabel>(u"A1_PelnaNazwa"_s);
        jobName = &band.Add<TLabel>(u"B1_NazwaZadania"_s);
        missing = &band.Add<TLabel>(u"B1_NieMaTakiego"_s);
        panel = &band.Add<TPanel>(u"Ramka"_s);
        Manager().AddBand(band);
    }
    void FillBand(TBand &, bool &) override {}
    void JobNumberSet() override { ++jobNumberSetCalls; }

    TLabel *name = nullptr;
    TLabel *jobName = nullptr;
    TLabel *missing = nullptr;
    TPanel *panel = nullptr;
    int jobNumberSetCalls = 0;
};

} // namespace

class TestPrintFormBase : public QObject
{
    Q_OBJECT

private slots:
    void printFacesAreMetricCompatible_data()
    {
        QTest::addColumn<QString>("design");
        QTest::addColumn<QString>("installed");
        QTest::newRow("Times New Roman") << u"Times New Roman"_s << u"Liberation Serif"_s;
        QTest::newRow("Arial") << u"Arial"_s << u"Liberation Sans"_s;
    }
    void printFacesAreMetricCompatible()
    {
        QFETCH(QString, design);
        QFETCH(QString, installed);
        const QFont font = PrintFont(design, 15, TFontStyle::Bold);
        QCOMPARE(QFontInfo(font).family(), installed);
        QCOMPARE(font.pixelSize(), 15);
        QVERIFY(font.bold());
    }

    void readsValuesByTheLabelsNames()
    {
        TPrintFixture fixture;
        fixture.SetValue(u"A1_PelnaNazwa"_s, u"Fundacja „Razem”"_s);
        auto manager = fixture.Manager();
        auto &form = manager->CreateForm<TFieldsForm>();
        QCOMPARE(form.JobNumber(), -1);
        form.GetTextsFor({form.name});
        QCOMPARE(form.name->Caption(), u"Fundacja „Razem”"_s);
        QCOMPARE(FailureOf([&] { form.GetNode(u"X_Brak"_s); }), u"Printing >> Node \"X_Brak\" not found!"_s);
        QCOMPARE(FailureOf([&] { form.GetTextsFor({form.name, nullptr}); }),
                 u"TPrintFormBase.GetTextsFor >> VType is not vtObject!"_s);
        QCOMPARE(FailureOf([&] { form.GetTextsFor({form.panel}); }),
                 u"TPrintFormBase.GetTextsFor >> Unsupported control \"TPanel\""_s);
    }

    void bindsToAJobOnce()
    {
        TPrintFixture fixture;
        fixture.SetValue(u"B1_1_NazwaZadania"_s, u"Zadanie pierwsze"_s);
        auto manager = fixture.Manager();
        auto &form = manager->CreateForm<TFieldsForm>();
        form.SetJobNumber(0);
        QCOMPARE(form.JobNumber(), 0);
        QCOMPARE(form.jobName->Name(), u"B1_1_NazwaZadania"_s);
        QCOMPARE(form.missing->Name(), u"B1_NieMaTakiego"_s); // no such element: unchanged
        QCOMPARE(form.name->Name(), u"A1_PelnaNazwa"_s);      // part A: never renamed
        QCOMPARE(form.Band(0).Name(), u"B1_2"_s);
        QCOMPARE(form.jobNumberSetCalls, 1);
        form.GetTextsFor({form.jobName});
        QCOMPARE(form.jobName->Caption(), u"Zadanie pierwsze"_s);

        form.SetJobNumber(0);
        QCOMPARE(form.jobNumberSetCalls, 1);
        QCOMPARE(FailureOf([&] { form.SetJobNumber(1); }), u"Job number in TPrintFormBase can be set only once!"_s);
    }

    void longTextFlows_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("three paragraphs") << u"Pierwszy akapit.\r\nDrugi akapit.\r\nTrzeci."_s
                                          << QStringList{u"Pierwszy akapit."_s, u"Drugi akapit."_s, u"Trzeci."_s};
        QTest::newRow("empty line between") << u"Jeden.\r\n\r\nDwa."_s << QStringList{u"Jeden."_s, QString(), u"Dwa."_s};
        QTest::newRow("no text at all") << QString() << QStringList{u"(Nie dotyczy)"_s};
    }
    void longTextFlows()
    {
        QFETCH(QString, value);
        QFETCH(QStringList, captions);
        TPrintFixture fixture;
        fixture.SetValue(u"A6_Nieodplatna"_s, value);
        auto manager = fixture.Manager();
        auto &form = manager->CreateForm<TLongTextForm>(u"A6_Nieodplatna"_s, 10, fixture.log);
        manager->BuildPages();
        QCOMPARE(int(form.flows.size()), captions.size());
        for (qsizetype i = 0; i < captions.size(); ++i) {
            QCOMPARE(form.flows[size_t(i)].caption, captions[i]);
            QCOMPARE(form.flows[size_t(i)].again, i + 1 < captions.size());
        }
        QCOMPARE(manager->PageCount(), 1);
    }

    void paragraphSplitsAfterAWholeWordAtThePageEnd()
    {
        TPrintFixture fixture;
        QStringList words;
        for (int i = 0; i < 400; ++i)
            words << u"słowo%1"_s.arg(i);
        const QString paragraph = words.join(u' ');
        fixture.SetValue(u"A6_Nieodplatna"_s, paragraph);
        auto manager = fixture.Manager();
        auto &form = manager->CreateForm<TLongTextForm>(u"A6_Nieodplatna"_s, A4PrintableHeight - 200, fixture.log);
        manager->BuildPages();

        QCOMPARE(int(form.flows.size()), 2);
        const QString head = form.flows[0].caption;
        const QString tail = form.flows[1].caption;
        QVERIFY(form.flows[0].again);
        QVERIFY(!form.flows[1].again);
        QVERIFY2(head.endsWith(u' ') && words.contains(head.trimmed().split(u' ').last()), qPrintable(head));
        QCOMPARE(head + tail, paragraph); // nothing lost, nothing repeated, no word cut
        QVERIFY(head.size() > 20);
        // The head fills the rest of page 1 and the rest starts at the top of page 2.
        QCOMPARE(manager->PageCount(), 2);
        QCOMPARE(fixture.log.size(), size_t(2));
        QCOMPARE(fixture.log[0].page, 0);
        QVERIFY(fixture.log[0].at.y() + fixture.log[0].height <= A4PrintableHeight);
        QVERIFY(fixture.log[0].at.y() + fixture.log[0].height > A4PrintableHeight - 40);
        QCOMPARE(fixture.log[1].page, 1);
        QCOMPARE(fixture.log[1].at.y(), 2); // the band's top padding

        // Room for less than a word at the end of a page: the paragraph starts on the next
        // page, without an empty line above it.
        TPrintFixture tight;
        tight.SetValue(u"A6_Nieodplatna"_s, paragraph);
        auto second = tight.Manager();
        auto &tightForm = second->CreateForm<TLongTextForm>(u"A6_Nieodplatna"_s, A4PrintableHeight - 12, tight.log);
        second->BuildPages();
        QCOMPARE(int(tightForm.flows.size()), 1);
        QCOMPARE(tightForm.flows[0].caption, paragraph);
        QCOMPARE(tight.log[0].page, 1);
        QCOMPARE(tight.log[0].at.y(), 2);
    }

    void oneWordParagraphIsTakenWhole()
    {
        TPrintFixture fixture;
        fixture.SetValue(u"A6_Nieodplatna"_s, u"Nieodpłatnie"_s);
        auto manager = fixture.Manager();
        // Less room than one line: the word still comes whole and its band moves to the next page.
        auto &form = manager->CreateForm<TLongTextForm>(u"A6_Nieodplatna"_s, A4PrintableHeight - 5, fixture.log);
        manager->BuildPages();
        QCOMPARE(int(form.flows.size()), 1);
        QCOMPARE(form.flows[0].caption, u"Nieodpłatnie"_s);
        QCOMPARE(fixture.log[0].page, 1);
    }

    void titleAndPageBreakAskedByAForm()
    {
        TPrintFixture fixture;
        auto manager = fixture.Manager();
        manager->SetCurrentTitle(u"Wniosek QKW"_s);
        manager->CreateForm<TStackForm>(std::vector<std::vector<int>>{{100}, {-100}, {100}}, fixture.log).QueueAll();
        manager->BuildPages();
        QCOMPARE(manager->PageCount(), 2);
        QCOMPARE(manager->Page(0).Title(), u"Wniosek QKW"_s);
        QCOMPARE(manager->Page(1).Title(), u"Tytuł Band1"_s);
        QCOMPARE(manager->Page(1).Paper(), TPaper::ppA4Landscape);
        // The band that broke the page opens it, fitted to the landscape width.
        QCOMPARE(fixture.log[1].page, 1);
        QCOMPARE(fixture.log[1].at.y(), 0);
        QCOMPARE(manager->BandWidth(), A4PrintableHeight - manager->LeftMargin());
        QCOMPARE(fixture.log[2].page, 1);
    }
};

QTEST_MAIN(TestPrintFormBase)
#include "tst_printformbase.moc"
