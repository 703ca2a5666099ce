// Tests of the task catalogue: the shipped tasks, name lookup and the reading of task details.
#include "core/config/TaskCatalogue.h"
#include "core/common/Error.h"

#include <QFile>
#include <QtTest>

using namespace Qt::StringLiterals;

using namespace qkw;

namespace {

// The description FindTask returns whenever it finds no task for the name: an unknown name, a
// commented-out task, an empty name, or a task read without a description. Every "not found" row
// compares against it.
const QString NoDescription = u"<brak opisu>"_s;

// Task names exactly as the shipped catalogue lists them, number prefix included. shippedNames
// expects these six in this order, and the data rows use them as lookup keys.
const QString Task7 = u"7) Zakup, szkolenie i utrzymanie psów przewodników"_s;
const QString Task8 = u"8) Organizowanie i prowadzenie szkoleń dla tłumaczy języka migowego"_s;
const QString Task9 =
    u"9) Organizowanie imprez kulturalnych, sportowych, turystycznych i rekreacyjnych"_s;
const QString Task10 = u"10) Promowanie aktywności osób niepełnosprawnych"_s;
const QString Task11 = u"11) Prowadzenie kampanii informacyjnych"_s;
const QString Task12 = u"12) Opracowywanie lub wydawanie publikacji i wydawnictw"_s;

// Reads a whole file from the QKW_TEST_DATA folder. An unreadable fixture stops the entire run
// through qFatal instead of failing one test, since every fixture row depends on it.
QByteArray readFixture(const QString &fileName)
{
    // QKW_TEST_DATA is pasted next to "/" inside QStringLiteral, so it must expand to a string
    // literal.
    QFile file(QStringLiteral(QKW_TEST_DATA "/") + fileName);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read test data %s", qPrintable(file.fileName()));
    return file.readAll();
}

} // namespace

// Loads two catalogues once and shares them across all data rows: the shipped one and one read
// from the fixture XML. shippedTasks and fixtureTasks run the same checkDetails against each.
class TestTaskCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void shippedNames();
    void shippedTasks_data();
    void shippedTasks();

    void fixtureNames();
    void fixtureTasks_data();
    void fixtureTasks();

    void unreadableCatalogueKeepsLoadedOne();

private:
    void addDetailColumns();
    void checkDetails(const TTaskCatalogue &catalogue);

    TTaskCatalogue m_shipped;
    QStringList m_shippedNames;
    TTaskCatalogue m_fixture;
    QStringList m_fixtureNames;
};

// Both loaders return the list of names they accepted. These lists are kept so the names tests can
// compare them without loading again. A throw here fails the whole test case.
void TestTaskCatalogue::initTestCase()
{
    m_shippedNames = m_shipped.LoadTaskCatalogue();
    m_fixtureNames = m_fixture.LoadFromXml(readFixture(u"catalogue.xml"_s));
}

// The columns shared by both data tables. Every row must supply name, description and subtasks in
// this order, because checkDetails fetches them by these names.
void TestTaskCatalogue::addDetailColumns()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>("subtasks");
}

// Looks the row's name up and checks the description. It then walks every subtask slot the result
// has: slot i must be present with text subtasks[i] when i is below the expected count, and absent
// with empty text otherwise. For Task12, slots 0 and 1 are present with the a) and b) texts, and
// any further slot is absent and empty.
void TestTaskCatalogue::checkDetails(const TTaskCatalogue &catalogue)
{
    QFETCH(QString, name);
    QFETCH(QStringList, subtasks);

    const TTaskDetails details = catalogue.FindTask(name);
    QTEST(details.Description, "description");
    // The loop runs over the slots FindTask returned, so the expected list only decides which of
    // those slots count as present. The size_t casts are there because Subtasks is indexed with
    // size_t.
    for (int i = 0; i < int(details.Subtasks.size()); ++i) {
        const bool present = i < subtasks.size();
        QCOMPARE(details.Subtasks[size_t(i)].Present, present);
        QCOMPARE(details.Subtasks[size_t(i)].Text, present ? subtasks.at(i) : QString());
    }
}

void TestTaskCatalogue::shippedNames()
{
    // The tasks 1 to 6 are commented out in the resource.
    QCOMPARE(m_shippedNames, (QStringList{Task7, Task8, Task9, Task10, Task11, Task12}));
    // TaskNames must return the same list that LoadTaskCatalogue returned.
    QCOMPARE(m_shipped.TaskNames(), m_shippedNames);
}

void TestTaskCatalogue::shippedTasks_data()
{
    addDetailColumns();

    QTest::newRow("7") << Task7
                       << u"Zakup, szkolenie i utrzymanie w trakcie szkolenia psów przewodników dla osób "
                                         "niewidomych oraz osób z niepełnosprawnością ruchową."_s
                       << QStringList();
    QTest::newRow("8") << Task8
                       << u"Organizowanie i prowadzenie szkoleń dla tłumaczy języka migowego oraz "
                                         "tłumaczy-przewodników."_s
                       << QStringList();
    QTest::newRow("9") << Task9
                       << u"Organizowanie lokalnych, regionalnych i ogólnopolskich imprez kulturalnych, "
                                         "sportowych, turystycznych i rekreacyjnych dla osób niepełnosprawnych "
                                         "wspierających ich aktywność w tych dziedzinach."_s
                       << QStringList();
    QTest::newRow("10") << Task10
                        << u"Promowanie aktywności osób niepełnosprawnych w różnych dziedzinach życia "
                                          "społecznego i zawodowego."_s
                        << QStringList();
    QTest::newRow("11") << Task11
                        << u"Prowadzenie kampanii informacyjnych na rzecz integracji osób "
                                          "niepełnosprawnych i przeciwdziałaniu ich dyskryminacji."_s
                        << QStringList();
    QTest::newRow("12")
        << Task12
        << u"Opracowywanie lub wydawanie publikacji, wydawnictw ciągłych oraz wydawnictw zwartych, "
                          "stanowiących zamkniętą całość, w tym na nośnikach elektromagnetycznych i elektronicznych:"_s
        << QStringList{u"a) Dotyczących problematyki związanej z niepełnosprawnością."_s,
                       u"b) Kierowanych do osób niepełnosprawnych - w tym publikowanych drukiem "
                                      "powiększonym, pismem Braille'a lub publikowanych w tekście łatwym do czytania."_s};
    // Lookup ignores letter case, Polish letters included: the upper-cased Task10 must still find
    // task 10's description.
    QTest::newRow("10 in capitals (Polish letters too)")
        << Task10.toUpper()
        << u"Promowanie aktywności osób niepełnosprawnych w różnych dziedzinach życia "
                          "społecznego i zawodowego."_s
        << QStringList();
    // A name outside the catalogue, a task that exists only in a comment of the resource, and an
    // empty name all give NoDescription and no present subtask.
    QTest::newRow("unknown name") << u"13) Zadanie spoza katalogu"_s << NoDescription << QStringList();
    QTest::newRow("commented-out task")
        << u"1) Prowadzenie rehabilitacji osób niepełnosprawnych"_s << NoDescription << QStringList();
    QTest::newRow("empty name") << QString() << NoDescription << QStringList();
}

void TestTaskCatalogue::shippedTasks()
{
    checkDetails(m_shipped);
}

// Two names that differ only in case are both listed, so the loader does not merge names
// case-insensitively.
void TestTaskCatalogue::fixtureNames()
{
    // The task without `nazwa` is left out; only the first `nazwa` of a task counts.
    QCOMPARE(m_fixtureNames, (QStringList{u"Cztery podzadania"_s, u"Zagnieżdżona nazwa"_s,
                                          u"Bez opisu"_s, u"Powtórzona"_s,
                                          u"POWTÓRZONA"_s}));
}

void TestTaskCatalogue::fixtureTasks_data()
{
    addDetailColumns();

    // The fixture task has four subtasks, but only the first three slots come back present, and
    // nested ones keep their document order.
    QTest::newRow("only three subtasks, nested ones in order")
        << u"Cztery podzadania"_s << NoDescription
        << QStringList{u"a) Pierwsze"_s, u"b) Drugie"_s, u"c) Trzecie"_s};
    // Found by a name in different letter case, and the description returned is the first opis.
    QTest::newRow("first nazwa and opis") << u"zagnieżdżona NAZWA"_s << u"Opis pierwszy"_s
                                          << QStringList();
    // A second nazwa element of a task is not registered as a name, so looking it up finds
    // nothing.
    QTest::newRow("second nazwa is not the name") << u"Druga nazwa"_s << NoDescription << QStringList();
    QTest::newRow("subtask without description")
        << u"Bez opisu"_s << NoDescription << QStringList{u"a) Jedyne"_s};
    // "powtórzona" matches both "Powtórzona" and "POWTÓRZONA" without regard to case. The first
    // task in the list wins, so the description is "Pierwsza".
    QTest::newRow("first of two matching tasks") << u"powtórzona"_s << u"Pierwsza"_s
                                                 << QStringList();
    // The task without nazwa cannot be reached even by an empty name.
    QTest::newRow("task without nazwa is never found") << QString() << NoDescription << QStringList();
}

void TestTaskCatalogue::fixtureTasks()
{
    checkDetails(m_fixture);
}

// A failed load must not disturb a catalogue that is already loaded. Before any load, a fresh
// catalogue answers NoDescription.
void TestTaskCatalogue::unreadableCatalogueKeepsLoadedOne()
{
    TTaskCatalogue catalogue;
    QCOMPARE(catalogue.FindTask(Task12).Description, NoDescription);
    catalogue.LoadTaskCatalogue();
    // The truncated XML throws EXmlError out of LoadFromXml.
    QVERIFY_THROWS_EXCEPTION(EXmlError, catalogue.LoadFromXml(QByteArrayLiteral("<zadania><zadanie>")));
    QCOMPARE(catalogue.TaskNames(), m_shippedNames);
    // Index 1 is valid because shipped task 12 has two subtask texts. Its presence proves the
    // earlier details survived the failed load.
    QVERIFY(catalogue.FindTask(Task12).Subtasks[1].Present);
}

QTEST_GUILESS_MAIN(TestTaskCatalogue)
#include "tst_taskcatalogue.moc"
