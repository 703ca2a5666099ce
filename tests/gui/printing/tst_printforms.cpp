// The printed application made by the print forms from a filled application: the order of the
// parts and their page breaks and titles, the per-job years, the statements' wording, the
// tables with their header repeated and their placeholder rows, the budget over landscape
// pages, and a damaged file printed with what it has.
#include "PrintedApplication.h"

#include "core/xml/XmlDocument.h"
#include "gui/printing/forms/TableRows.h"

#include <QTest>

using namespace qkw;
using namespace qkw::test;

namespace {

// How often `text` occurs in the texts of all sheets.
int occurrences(const std::vector<TRecordedSheet> &sheets, const QString &text)
{
    // Each recorded text adds at most 1, even if it holds `text` twice. A count of 1 therefore
    // means exactly one drawn piece of text contains it.
    int count = 0;
    for (const TRecordedSheet &sheet : sheets) {
        for (const TRecordedText &recorded : sheet.texts)
            count += recorded.text.contains(text) ? 1 : 0;
    }
    return count;
}

// A quarter turn puts about ±1 in the transform's m12 and an upright text has 0, so 0.5 separates
// the two. Only the sheet's first text is checked. A sheet with no texts counts as portrait.
bool isLandscape(const TRecordedSheet &sheet)
{
    // A landscape page is turned onto the portrait sheet: its texts run down the sheet.
    return !sheet.texts.empty() && std::abs(sheet.texts.front().transform.m12()) > 0.5;
}

} // namespace

// Most cases print a whole application through PrintApplication and locate sheets by the texts
// recorded on them. The last three call the table-row and answer helpers directly on small inputs.
class TestPrintForms : public QObject
{
    Q_OBJECT

private slots:
    void partsInOrderWithTheirPagesAndTitles()
    {
        // Two jobs are asked for. The checks below expect two job headers, two statement pages and
        // two budgets.
        const std::unique_ptr<TDocument> document = FilledApplication(2);
        const std::vector<TRecordedSheet> sheets = PrintApplication(*document);
        const int count = int(sheets.size());
        // Only a lower bound on the sheet count is checked. The later checks look sheets up by
        // text rather than by fixed index.
        QVERIFY(count >= 10);

        // The cover: the fund's box and the title, part A after it; no page title yet.
        QCOMPARE(FirstText(sheets[0]), u"Wniosek złożono"_s);
        QVERIFY(sheets[0].Find(u"Część A WNIOSKU: Dane i informacje o Wnioskodawcy"_s));
        // The cover carries no page title and the next sheet does. So the title first appears from
        // sheet 1 on.
        QVERIFY(!sheets[0].Texts().contains(u"Wniosek QKW"_s));
        QVERIFY(sheets[1].Texts().contains(u"Wniosek QKW"_s));

        // Part B opens a page; the first job follows on it, the second opens its own.
        const int partB = SheetsWith(sheets, u"Część B WNIOSKU"_s).value(0, -1);
        // Being the sheet's first text shows that part B started a fresh page rather than
        // following part A on the same one.
        QCOMPARE(FirstText(sheets[size_t(partB)]), u"Część B WNIOSKU: Informacje dotyczące zadań"_s);
        // Comparing the whole list rejects the first job's header appearing on any sheet other
        // than part B's.
        QCOMPARE(SheetsWith(sheets, u"Zadanie 1 z 2"_s), QList<int>{partB});
        const int job2 = SheetsWith(sheets, u"Zadanie 2 z 2"_s).value(0, -1);
        QVERIFY(job2 > partB);
        // The second job's header must open its sheet, so each job after the first starts a page.
        QCOMPARE(FirstText(sheets[size_t(job2)]), u"Zadanie 2 z 2"_s);

        // Every job's statements open a portrait page.
        const QList<int> statements = SheetsWith(sheets, u"12. Oświadczenie"_s);
        QCOMPARE(statements.size(), 2);
        for (int sheet : statements)
            QCOMPARE(FirstText(sheets[size_t(sheet)]), u"12. Oświadczenie"_s);

        // The fund's page keeps the application's title; the attachments carry their own.
        const int fund = SheetsWith(sheets, u"WYPEŁNIA VORAN"_s).value(0, -1);
        QCOMPARE(FirstText(sheets[size_t(fund)]), u"WYPEŁNIA VORAN"_s);
        QVERIFY(sheets[size_t(fund)].Texts().contains(u"Wniosek QKW"_s));
        // Each pair gives an attachment number and a phrase found only on that attachment. Every
        // attachment must come after the fund's page and carry its own "Załącznik nr N" title.
        for (const auto &[number, text] : {std::pair{2, u"nie posiada wymagalnych zobowiązań"_s},
                                           std::pair{3, u"posiada następujący rachunek bankowy"_s}}) {
            const int sheet = SheetsWith(sheets, text).value(0, -1);
            QVERIFY2(sheet > fund, qPrintable(text));
            QVERIFY(sheets[size_t(sheet)].Texts().contains(u"Załącznik nr %1 do Wniosku"_s.arg(number)));
        }
        // One budget per job, each opening a landscape page; landscape to the end.
        QList<int> budgets;
        // A budget is recognised as a landscape sheet whose first text starts with "Zadanie ". The
        // portrait job pages of part B also start that way, and isLandscape leaves them out.
        for (int i = 0; i < count; ++i) {
            if (FirstText(sheets[size_t(i)]).startsWith(u"Zadanie "_s) && isLandscape(sheets[size_t(i)]))
                budgets.append(i);
        }
        QCOMPARE(budgets.size(), 2);
        // Every sheet from the first budget to the last must be landscape and belong to attachment
        // 5. So nothing portrait is printed after the budgets.
        for (int i = budgets.first(); i < count; ++i) {
            QVERIFY(isLandscape(sheets[size_t(i)]));
            QVERIFY(sheets[size_t(i)].Texts().contains(u"Załącznik nr 5 do Wniosku"_s));
        }
        QVERIFY(!isLandscape(sheets[size_t(fund)]));

        // Page numbers and the checksum on every page.
        const QString crc = document->GetCRC();
        for (int i = 0; i < count; ++i) {
            // The numbers use i + 1 and the final sheet count. The footers must therefore hold the
            // last total, e.g. " Strona 3 z 12 " on the third of twelve sheets. The surrounding
            // spaces are part of the expected text.
            QVERIFY(sheets[size_t(i)].Find(u" Strona %1 z %2 "_s.arg(i + 1).arg(count)));
            QVERIFY(sheets[size_t(i)].Find(u" Suma kontrolna: %1 "_s.arg(crc)));
        }
    }

    void valuesOfTheApplication()
    {
        // One job only, so the texts listed below must each appear on at least one sheet.
        const std::unique_ptr<TDocument> document = FilledApplication(1);
        const std::vector<TRecordedSheet> sheets = PrintApplication(*document);
        for (const QString &text : {u"Prezes Zarządu"_s, u"ewa@razem.example.org"_s, u"Turnus rehabilitacyjny dla dzieci"_s,
                                    u"Bank Przykładowy S.A."_s, u"Zwiększenie samodzielności uczestników."_s,
                                    u"Warsztaty aktywizacji nr 1"_s, u"Łącznie zadań: 1"_s, u"Zadanie 1 z 1"_s,
                                    u"Pozycja 1 — wydatek"_s})
            QVERIFY2(!SheetsWith(sheets, text).isEmpty(), qPrintable(text + u"\n"_s + sheets.back().AllText()));
        // Items 4 and 5 of section 10 are always attached.
        QVERIFY(!SheetsWith(sheets, u"3 / rok"_s).isEmpty());
        // A two-paragraph long text comes out as two lines, in order.
        const TRecordedSheet &sheet = sheets[size_t(SheetsWith(sheets, u"Cykl zajęć grupowych"_s).first())];
        // AllText joins the sheet's texts in drawing order. Comparing the two positions checks
        // that the first paragraph comes before the second.
        const QString all = sheet.AllText();
        QVERIFY(all.indexOf(u"Cykl zajęć grupowych"_s) < all.indexOf(u"Zajęcia w Łodzi."_s));
    }

    void yearsOfAJob_data()
    {
        QTest::addColumn<QString>("years");
        QTest::addColumn<int>("printed");
        QTest::newRow("one year") << u"1 rok"_s << 1;
        QTest::newRow("two years") << u"2 lata"_s << 2;
        QTest::newRow("three years") << u"3 lata"_s << 3;
        // With no number of years chosen, one year is still printed.
        QTest::newRow("not chosen") << QString() << 1;
    }
    void yearsOfAJob()
    {
        QFETCH(QString, years);
        QFETCH(int, printed);
        const std::unique_ptr<TDocument> document = FilledApplication(1);
        SetElement(*document, u"B1_1_IleLat"_s, years);
        const std::vector<TRecordedSheet> sheets = PrintApplication(*document);
        const QStringList ordinal{u"pierwszym"_s, u"drugim"_s, u"trzecim"_s};
        const QStringList yearTitle{u"Rok pierwszy"_s, u"Rok drugi"_s, u"Rok trzeci"_s};
        for (int year = 0; year < 3; ++year) {
            // For printed = 2, years 0 and 1 expect one occurrence each and year 2 expects none.
            // So only the chosen years' sentences and titles appear.
            const int expected = year < printed ? 1 : 0;
            QCOMPARE(occurrences(sheets, u"w %1 roku realizacji zadania"_s.arg(ordinal.at(year))), expected);
            QCOMPARE(occurrences(sheets, yearTitle.at(year)), expected);
        }
    }

    void statementWording_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("printed");
        QTest::newRow("Tak") << u"Tak"_s << u"7) Wnioskodawca posiada wymagalne zobowiązania wobec VORAN."_s;
        QTest::newRow("nie") << u"nie"_s << u"7) Wnioskodawca nie posiada wymagalnych zobowiązań wobec VORAN."_s;
        // Without an answer both wordings are printed, joined by " / ", leaving the choice to the
        // reader.
        QTest::newRow("no answer") << QString()
                                   << u"7) Wnioskodawca posiada wymagalne zobowiązania / nie posiada wymagalnych "
                                      "zobowiązań wobec VORAN."_s;
    }
    void statementWording()
    {
        QFETCH(QString, answer);
        QFETCH(QString, printed);
        const std::unique_ptr<TDocument> document = FilledApplication(1);
        SetElement(*document, u"B12_1_Pt7"_s, answer);
        const std::vector<TRecordedSheet> sheets = PrintApplication(*document);
        // The statement wraps over lines: compare the joined words of its sheet.
        const int sheet = SheetsWith(sheets, u"7) Wnioskodawca"_s).value(0, -1);
        QVERIFY(sheet >= 0);
        // Texts that end in a space give a double space once joined with ' '. One replace pass
        // turns each pair into one: "wymagalne " + "zobowiązania" becomes "wymagalne
        // zobowiązania", then "wymagalne zobowiązania".
        QString text = sheets[size_t(sheet)].Texts().join(u' ');
        text.replace(u"  "_s, u" "_s);
        QVERIFY2(text.contains(printed), qPrintable(text));
    }

    void vatStatementNotApplicable()
    {
        const std::unique_ptr<TDocument> document = FilledApplication(1);
        const std::vector<TRecordedSheet> sheets = PrintApplication(*document);
        // With one job, the not-applicable VAT wording must appear exactly once.
        QCOMPARE(occurrences(sheets, u"(Nie dotyczy, Wnioskodawca nie jest podatnikiem"_s), 1);
    }

    void blankTableGetsItsPlaceholderRow()
    {
        // An empty document has no representatives, so their table on the first sheet must print
        // placeholders.
        const std::unique_ptr<TDocument> document = TDocument::Create(QString());
        const std::vector<TRecordedSheet> sheets = PrintApplication(*document);
        const QStringList texts = sheets[0].Texts();
        // The "Imię i Nazwisko " column header comes before "Funkcja ", so the index is above 0.
        // The two texts after it are the placeholder row's cells, one per column.
        const qsizetype header = texts.indexOf(u"Funkcja "_s);
        QVERIFY(header > 0);
        QCOMPARE(texts.mid(header + 1, 2), (QStringList{u"(Nie dotyczy)"_s, u"(Nie dotyczy)"_s}));
    }

    void tableHeaderRepeatedAfterAPageBreak()
    {
        const std::unique_ptr<TDocument> document = TDocument::Create(QString());
        {
            // The values object exists only in this block. Store is called before the document is
            // printed.
            TDocumentValues values(*document, 0, {});
            // Sixty rows are more than one page holds. The test relies on this, as last.first() >
            // first.first() shows.
            for (int i = 1; i <= 60; ++i)
                sample::rows(values, u"A2_Reprezentanci"_s, {{u"Osoba %1"_s.arg(i), u"Członek Zarządu"_s}});
            values.Store();
        }
        const std::vector<TRecordedSheet> sheets = PrintApplication(*document);
        const QList<int> first = SheetsWith(sheets, u"Osoba 1"_s);
        const QList<int> last = SheetsWith(sheets, u"Osoba 60"_s);
        QVERIFY(!first.isEmpty() && !last.isEmpty());
        QVERIFY(last.first() > first.first());
        // The page after the break starts with the column header, then the next row.
        const TRecordedSheet &next = sheets[size_t(first.first() + 1)];
        QCOMPARE(next.Texts().mid(0, 2), (QStringList{u"Imię i Nazwisko "_s, u"Funkcja "_s}));
        QVERIFY(next.Texts().at(2).startsWith(u"Osoba "_s));
        // Sixty occurrences means every row is printed once and no row is repeated across the
        // break.
        QCOMPARE(occurrences(sheets, u"Członek Zarządu"_s), 60);
    }

    void budgetGoesOnOverLandscapePages()
    {
        // A budget of 120 items is long enough to run over several landscape sheets.
        const std::unique_ptr<TDocument> document = FilledApplication(1, 120);
        const std::vector<TRecordedSheet> sheets = PrintApplication(*document);
        const QList<int> budget = SheetsWith(sheets, u"Rodzaje kosztów kwalifikowalnych"_s);
        QVERIFY2(budget.size() >= 3, qPrintable(sheets[size_t(budget.first())].AllText()));
        for (qsizetype i = 0; i < budget.size(); ++i) {
            // Each budget sheet index equals the first plus i. So the budget sheets follow one
            // another with no other page between them.
            QCOMPARE(budget.at(i), budget.first() + i);
            QVERIFY(isLandscape(sheets[size_t(budget.at(i))]));
            QVERIFY(sheets[size_t(budget.at(i))].Texts().contains(u"Załącznik nr 5 do Wniosku"_s));
        }
        // Every item once, in order, and the small table after the last portion.
        for (int item = 1; item <= 120; ++item)
            QCOMPARE(occurrences(sheets, u"Pozycja %1 — wydatek"_s.arg(item)), 1);
        const int small = SheetsWith(sheets, u"Koszty kwalifikowalne i niekwalifikowalne zadania"_s).value(0);
        // The small cost table either fits below the last budget portion or opens the next sheet.
        QVERIFY(small == budget.last() || small == budget.last() + 1);
        // The "Sporządził:" line belongs on the same sheet as the small table.
        QCOMPARE(SheetsWith(sheets, u"Sporządził:"_s).value(0), small);
    }

    void damagedFilePrintsWhatItHas()
    {
        const std::unique_ptr<TDocument> document = FilledApplication(1);
        for (const QString &id : {u"A5_REGON"_s, u"B1_1_CelZadania"_s, u"A3_OsobyUpowaznione"_s}) {
            // Each node is unlinked from the tree before being freed. The document then no longer
            // points at freed memory.
            xmlNode *node = FindNodeById(document->XmlDocument(), id);
            xmlUnlinkNode(node);
            xmlFreeNode(node);
        }
        printing::TPrintReport report;
        const std::vector<TRecordedSheet> sheets = PrintApplication(*document, &report);
        // The elements were removed in the order A5, B1, A3. The report lists them as A3, A5, B1,
        // so its order does not follow the order of removal.
        QCOMPARE(report.MissingElements,
                 (QStringList{u"A3_OsobyUpowaznione"_s, u"A5_REGON"_s, u"B1_1_CelZadania"_s}));
        QVERIFY(report.Warning().contains(u"A5_REGON"_s));
        // The rest is printed.
        QVERIFY(!SheetsWith(sheets, u"123456785"_s).size());
        QVERIFY(!SheetsWith(sheets, u"526-025-02-74"_s).isEmpty());
        QVERIFY(!SheetsWith(sheets, u"Warsztaty aktywizacji nr 1"_s).isEmpty());
        // Without a report the first missing element ends the print, naming it.
        QCOMPARE(FailureOf([&] { PrintApplication(*document); }), u"Printing >> Node \"A3_OsobyUpowaznione\" not found!"_s);
    }

    void scheduleRows_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QStringList>("tasks");
        QTest::addColumn<QString>("months");
        const QString header = u"<tr><th>Miesiąc</th><th>I</th></tr>"_s;
        // Builds a table row: the task cell, then twelve month cells with "X" in the months listed
        // in `marked`.
        const auto row = [](const QString &task, const QList<int> &marked) {
            QString cells = u"<td>%1</td>"_s.arg(task);
            for (int month = 1; month <= 12; ++month)
                cells += marked.contains(month) ? u"<td>X</td>"_s : u"<td></td>"_s;
            return u"<tr>"_s + cells + u"</tr>"_s;
        };
        // A table holding only its header row yields a single placeholder row and no used months.
        QTest::newRow("no rows") << header << QStringList{u"(Brak danych!)"_s} << u"000000000000"_s;
        // A row whose task cell is blank counts as no row: the placeholder is printed instead.
        QTest::newRow("blank row") << header + row(u" "_s, {}) << QStringList{u"(Brak danych!)"_s} << u"000000000000"_s;
        QTest::newRow("marks of every row")
            << header + row(u"Szkolenia"_s, {1, 2}) + row(u"Wyjazd"_s, {12}) + row(QString(), {})
            << QStringList{u"Szkolenia"_s, u"Wyjazd"_s} << u"110000000001"_s;
        QTest::newRow("short row marks but is not printed")
            << header + u"<tr><td>Krótki</td><td></td><td>X</td></tr>"_s + row(u"Pełny"_s, {})
            << QStringList{u"Pełny"_s} << u"010000000000"_s;
    }
    void scheduleRows()
    {
        QFETCH(QString, rows);
        QFETCH(QStringList, tasks);
        QFETCH(QString, months);
        TXmlDocument xml;
        LoadXmlFromBytes(xml, (u"<table>"_s + rows + u"</table>"_s).toUtf8());
        const printing::TScheduleRows schedule = printing::ScheduleTableRows(xml.root());
        QStringList printed;
        for (const QStringList &cells : schedule.Rows) {
            // Every printed row, the placeholder included, has 13 cells: the task and twelve
            // months.
            QCOMPARE(cells.size(), 13);
            printed.append(cells.first());
        }
        QCOMPARE(printed, tasks);
        QString used;
        for (bool month : schedule.UsedMonths)
            used += month ? u'1' : u'0';
        QCOMPARE(used, months);
    }

    void answerWords_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("tak");
        QTest::addColumn<bool>("nie");
        QTest::addColumn<bool>("separator");
        QTest::newRow("Tak") << u"Tak"_s << true << false << false;
        QTest::newRow("TAK") << u"TAK"_s << true << false << false;
        QTest::newRow("Nie") << u"Nie"_s << false << true << false;
        // Any answer that is neither a yes nor a no sets both words and the separator. This
        // matches the "no answer" wording in statementWording.
        QTest::newRow("empty") << QString() << true << true << true;
        QTest::newRow("other") << u"(Nie dotyczy)"_s << true << true << true;
    }
    void answerWords()
    {
        QFETCH(QString, answer);
        const printing::TAnswerWords words = printing::AnswerWords(answer);
        QTEST(words.Tak, "tak");
        QTEST(words.Nie, "nie");
        QTEST(words.Separator, "separator");
    }
};

QTEST_MAIN(TestPrintForms)
#include "tst_printforms.moc"
