// The verification pass without a window: the steps and their names, every rule kind, the
// conditions under which steps run, table steps, and whole applications new and filled.
#include "core/common/Strings.h"
#include "core/config/Configuration.h"
#include "core/config/TaskCatalogue.h"
#include "core/document/Document.h"
#include "core/document/DocumentValues.h"
#include "core/document/DocumentVerification.h"
#include "core/fields/Fields.h"
#include "core/rules/TableRules.h"
#include "core/tables/GridModel.h"
#include "core/verification/Message.h"
#include "core/verification/Steps.h"
#include "core/verification/Verifier.h"
#include "core/xml/XmlNode.h"
#include "core/xml/XmlUtils.h"
#include "support/MapValues.h"
#include "support/SampleApplication.h"

#include <QMultiHash>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace qkw;
using test::TMapValues;

namespace {

// Rule failure texts, used below as the expected descriptions of error lines. Missing is what an
// empty required field gives.
const QString Missing = u"Pole nie zostało wypełnione!"_s;
// The description of a choice group with no option checked.
const QString NoChoice = u"Żadna z opcji nie została wybrana!"_s;
// The description of a table with no entry.
const QString EmptyTable = u"Ta tabela powinna zawierać co najmniej jeden wpis!"_s;
const QString NotApplicableText =
    u"To pole musi być wypełnione poprawną wartością, czyli nie może zawierać \"(Nie dotyczy)\"!"_s;
// The description when an amount is greater than the field named B.1.
const QString AboveB1 =
    u"Suma w tym polu nie może być wyższa niż suma w polu \"B.1. Wysokość środków finansowych:\"!"_s;

// Builds a configuration from XML with a competition number and date and the two schedule
// switches. The returned object must outlive any document created from it.
std::unique_ptr<TConfiguration> configuration(bool useAZ4, bool useBZ4)
{
    // The configuration stores its switches as "Tak" or "Nie", and fillSchedules reads them back
    // with Bool.
    const auto word = [](bool on) { return QByteArray(on ? "Tak" : "Nie"); };
    return TConfiguration::fromXml("<configuration><item id=\"NumerKonkursu\"><value>3</value></item>"
                                   "<item id=\"DataKonkursu\"><value>2009-04-30</value></item>"
                                   "<item id=\"UseAZ4\"><value>" + word(useAZ4)
                                       + "</value></item><item id=\"UseBZ4\"><value>" + word(useBZ4)
                                       + "</value></item></configuration>",
                                   {});
}

// Keeps every line and the numbers of the steps that ran.
class TCollector : public TVerificationSink
{
public:
    // Records step numbers such as "J15". The lines themselves carry step names, so the two are
    // searched differently.
    void StepStarted(const TStepDef &step) override { steps.append(step.Number); }
    void Line(const TVerificationLine &line) override { lines.append(line); }

    // Only the error lines, in the order they were written.
    QList<TVerificationLine> errors() const
    {
        QList<TVerificationLine> result;
        for (const TVerificationLine &line : lines) {
            if (line.Kind == MessageKind::Error)
                result.append(line);
        }
        return result;
    }

    QStringList steps;
    QList<TVerificationLine> lines;
};

// "target: description" of every error line, in order.
QStringList errorSummary(const QList<TVerificationLine> &lines)
{
    // Builds lines of the form "A1_Ulica: Pole nie zostało wypełnione!", so a failing comparison
    // shows every error at once.
    QStringList result;
    for (const TVerificationLine &line : lines) {
        if (line.Kind == MessageKind::Error)
            result.append(line.Target + u": "_s + line.Description);
    }
    return result;
}

// An application with its configuration, filled as an applicant fills it.
struct TApplication
{
    // Passing 0 jobs leaves the document as freshly created, with one job and nothing filled. A
    // positive count fills the application and then each job's schedules through edit, so the
    // field rules run after every job.
    explicit TApplication(int jobs, bool useAZ4 = false, bool useBZ4 = false)
        : config(configuration(useAZ4, useBZ4))
    {
        TDocumentEnvironment environment;
        // The environment keeps a raw pointer to the configuration. config is declared before
        // document, so it is destroyed after it.
        environment.Config = config.get();
        document = TDocument::Create(QString(), environment);
        if (jobs > 0) {
            test::FillApplication(*document, jobs);
            for (int job = 0; job < jobs; ++job)
                edit(job, [&](TDocumentValues &v) { fillSchedules(v, job); });
        }
    }

    // Changes the values of job `job` (and part A) and applies the rules as the window would.
    void edit(int job, const std::function<void(TDocumentValues &)> &change)
    {
        {
            // Scoped so that Store writes the values back, and the TDocumentValues is gone, before
            // the rules run on the whole document.
            TDocumentValues values(*document, job, tasks);
            change(values);
            values.Store();
        }
        // Runs the dependent-field rules on the whole document, as the window does after a change,
        // so answers the rules fill in are present before verification.
        ApplyFieldRules(*document);
    }

    TVerificationReport verify() { return VerifyDocument(*document); }

    // Fills the fields of only those schedules that the configuration turns on. A failed QVERIFY
    // here returns from this function only, and the test then fails.
    void fillSchedules(TDocumentValues &v, int job)
    {
        if (config->Bool(u"UseAZ4"_s)) {
            v.SetText(u"AZ4_Rok"_s, u"2009"_s);
            v.SetText(u"AZ4_Podpis"_s, u"Jan Kowalski"_s);
            v.SetText(u"AZ4_Sporzadzil"_s, u"Anna Nowak"_s);
            v.SetText(u"AZ4_Telefon"_s, u"+48 42 630 12 37"_s);
        }
        if (config->Bool(u"UseBZ4"_s)) {
            v.SetText(u"BZ4_Rok"_s, u"2009"_s);
            v.SetText(u"BZ4_Podpis"_s, u"Jan Kowalski"_s);
            v.SetText(u"BZ4_Sporzadzil"_s, u"Anna Nowak"_s);
            v.SetText(u"BZ4_Telefon"_s, u"42 630 12 37"_s);
            TBoundControl *grid = v.Grid(u"BZ4_Grid"_s);
            QVERIFY(grid);
            // The last grid row is the empty input row. Writing a name into column 0 and a mark
            // into column 9 turns it into an entry, and KeepOneEmptyRow adds a fresh empty row
            // after it.
            const int row = grid->GridRowCount() - 1;
            grid->SetGridCell(0, row, u"Podzadanie zadania %1"_s.arg(job + 1));
            grid->SetGridCell(9, row, u"X"_s);
            KeepOneEmptyRow(*grid);
        }
    }

    std::unique_ptr<TConfiguration> config;
    std::unique_ptr<TDocument> document;
    // Loaded when the object is built, before the constructor body runs, because edit hands it to
    // every TDocumentValues.
    QStringList tasks = TTaskCatalogue().LoadTaskCatalogue();
};

// Looks in part A's steps, then in the job steps, and returns a pointer into those lists. The
// lists are taken by address, so they outlive the call. Returns null for an unknown number.
const TStepDef *findStep(const QString &number)
{
    for (const QList<TStepDef> *steps : {&ApplicationSteps(), &JobSteps()}) {
        for (const TStepDef &step : *steps) {
            if (step.Number == number)
                return &step;
        }
    }
    return nullptr;
}

} // namespace

class TestVerification : public QObject
{
    Q_OBJECT

private slots:
    void stepNames_data();
    void stepNames();
    void stepsInOrder();
    void failedRule_data();
    void failedRule();
    void fieldLines();
    void atMostB1Target_data();
    void atMostB1Target();
    void tableSteps_data();
    void tableSteps();
    void tableWithoutRows();
    void subtaskChoice_data();
    void subtaskChoice();
    void newApplication();
    void filledApplicationPasses_data();
    void filledApplicationPasses();
    void scheduleRows();
    void missingJobChapter();
    void conditions_data();
    void conditions();
    void progressMaximum_data();
    void progressMaximum();
};

void TestVerification::stepNames_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    // Expected names, kept exactly. Trailing blanks, the no-break space in J15 and the ellipsis in
    // J14 all belong to the name. Different steps may share one name, as 49 and 50 do.
    const QList<std::pair<QString, QString>> names{
        {u"1"_s, u"Numer konkursu"_s},
        {u"2"_s, u"Data konkursu"_s},
        {u"3"_s, u"Pełna nazwa Wnioskodawcy"_s},
        {u"4"_s, u"Miejscowość"_s},
        {u"5"_s, u"Ulica"_s},
        {u"6"_s, u"Numer posesji"_s},
        {u"7"_s, u"Kod pocztowy"_s},
        {u"8"_s, u"Gmina"_s},
        {u"9"_s, u"Powiat"_s},
        {u"10"_s, u"Województwo"_s},
        {u"11"_s, u"Numer kierunkowy"_s},
        {u"12"_s, u"Numer telefonu"_s},
        {u"13"_s, u"Numer faksu"_s},
        {u"14"_s, u"Adres Email"_s},
        {u"15"_s, u"Strona internetowa"_s},
        {u"16"_s, u"Osoby uprawnione do reprezentowania Wnioskodawcy"_s},
        {u"17"_s, u"Osoby upoważnione do składania wyjaśnień dotyczących wniosku"_s},
        {u"18"_s, u"Czy Wnioskodawca jest zobowiązany do wpłat na rzecz VORAN?"_s},
        {u"19"_s, u"Numer identyfikacyjny VORAN"_s},
        {u"20"_s, u"Podstawa zwolnienia z wpłat na rzecz VORAN"_s},
        {u"21"_s, u"Czy Wnioskodawca zalega z wpłatami na rzecz VORAN?"_s},
        {u"22"_s, u"Kwota zaległości z tytułu wpłat"_s},
        {u"23"_s, u"Status prawny"_s},
        {u"24"_s, u"Nr rejestru sądowego (KRS)"_s},
        {u"25"_s, u"Data wpisu do rejestru sądowego"_s},
        {u"26"_s, u"Organ założycielski"_s},
        {u"27"_s, u"REGON"_s},
        {u"28"_s, u"Nr identyfikacyjny NIP"_s},
        {u"29"_s, u"Czy statut Wnioskodawcy zawiera zapis o działalności na rzecz osób niepełnosprawnych"_s},
        {u"30"_s, u"Czy Wnioskodawca jest organizacją pożytku publicznego"_s},
        {u"31"_s, u"Czy Wnioskodawca jest podatnikiem podatku VAT"_s},
        {u"32"_s, u"Jeżeli Wnioskodawca nie jest podatnikiem podatku VAT należy podać podstawę prawną zwolnienia z podatku VAT"_s},
        {u"33"_s, u"Wnioskodawca jest podatnikiem podatku VAT, lecz nie jest uprawniony do obniżenia kwoty podatku"_s},
        {u"34"_s, u"Podstawa prawna obniżenia kwoty podatku VAT"_s},
        {u"35"_s, u"Działalność nieodpłatna"_s},
        {u"36"_s, u"Działalność odpłatna"_s},
        {u"37"_s, u"Numer wpisu do rejestru przedsiębiorców:"_s},
        {u"38"_s, u"Przedmiot działalności gospodarczej:"_s},
        {u"39"_s, u"Czy Wnioskodawca prowadzi działalność rehabilitacyjną na rzecz osób niepełnosprawnych"_s},
        {u"40"_s, u"Od kiedy Wnioskodawca prowadzi działalność na rzecz osób niepełnosprawnych"_s},
        {u"41"_s, u"Krótki opis działań zrealizowanych przez Wnioskodawcę na rzecz osób niepełnosprawnych"_s},
        {u"42"_s, u"Czy Wnioskodawca korzystał ze środków VORAN"_s},
        {u"43"_s, u"1. Aktualny wypis z rejestru sądowego"_s},
        {u"44"_s, u"2. Aktualny statut - opatrzony pieczęcią Sądu"_s},
        {u"45"_s, u"3. Pełnomocnictwo"_s},
        {u"46"_s, u"6. Umowa partnerska (lub porozumienie)"_s},
        {u"47"_s, u"7. Inne dokumenty, wymagane zgodnie z ogłoszeniem o konkursie"_s},
        {u"48"_s, u"Oświadczenie: Miejscowość "_s},
        {u"49"_s, u"Oświadczenie: Data"_s},
        {u"50"_s, u"Oświadczenie: Data"_s},
        {u"51"_s, u"Oświadczenie: Nazwa"_s},
        {u"52"_s, u"Oświadczenie: Adres"_s},
        {u"53"_s, u"Oświadczenie: NIP"_s},
        {u"54"_s, u"Oświadczenie: Podpis"_s},
        {u"55"_s, u"Oświadczenie: Miejscowość "_s},
        {u"56"_s, u"Oświadczenie: Data"_s},
        {u"57"_s, u"Oświadczenie: Data"_s},
        {u"58"_s, u"Oświadczenie: Nazwa"_s},
        {u"59"_s, u"Oświadczenie: Adres"_s},
        {u"60"_s, u"Oświadczenie: NIP"_s},
        {u"61"_s, u"Lista rachunków"_s},
        {u"62"_s, u"Oświadczenie: Podpis"_s},
        {u"J1"_s, u"Nazwa zadania o zlecenie realizacji którego ubiega się Wnioskodawca"_s},
        {u"J2"_s, u"Tytuł zadania, ustalony (nadany) przez Wnioskodawcę"_s},
        {u"J3"_s, u"Zakres terytorialny zadania "_s},
        {u"J4"_s, u"Cel zadania"_s},
        {u"J5"_s, u"Opis zadania"_s},
        {u"J6"_s, u"Dobór instrumentów służących realizacji zadania oraz wybór rodzaju udzielonego wsparcia"_s},
        {u"J7"_s, u"Planowane miejsce lub miejsca realizacji zadania"_s},
        {u"J8"_s, u"Charakter zadania"_s},
        {u"J9"_s, u"Na ile lat to zadanie zostało zaplanowane:"_s},
        {u"J10"_s, u"Termin realizacji zadania: rozpoczęcie: "_s},
        {u"J11"_s, u"Termin realizacji zadania: zakończenie: "_s},
        {u"J12"_s, u"Zadanie realizowane jest w ramach działalności :"_s},
        {u"J13"_s, u"Beneficjenci ostateczni zadania"_s},
        {u"J14"_s, u"Należy wykazać, iż zakładana liczba beneficjentów ostatecznych..."_s},
        {u"J15"_s, u"Przewidywana liczba beneficjentów ostatecznych objętych wsparciem w\u00A0ramach realizacji zadania"_s},
        {u"J16"_s, u"Jakie są zakładane rezultaty zadania, oraz jak rezultaty te będą badane."_s},
        {u"J17"_s, u"Wskaźniki bazowe"_s},
        {u"J18"_s, u"Wskaźniki wkładu "_s},
        {u"J19"_s, u"Wskaźniki produktu"_s},
        {u"J20"_s, u"Wskaźniki rezultatu"_s},
        {u"J21"_s, u"Opis spodziewanego przez Wnioskodawcę oddziaływania zadania:   "_s},
        {u"J22"_s, u"Posiadane zasoby kadrowe wskazujące na możliwość realizacji zadania"_s},
        {u"J23"_s, u"Posiadane zasoby lokalowe, rzeczowe i techniczne wskazujące na możliwość realizacji zadania"_s},
        {u"J24"_s, u"Doświadczenie Wnioskodawcy (Partnera/Partnerów) przy realizacji zadań o podobnej tematyce"_s},
        {u"J25"_s, u"Nazwa i adres Partnera"_s},
        {u"J26"_s, u"Opis zakresu odpowiedzialności Partnera:"_s},
        {u"J27"_s, u"Udział wykonawców zewnętrznych w realizacji zadania"_s},
        {u"J28"_s, u"Wysokość środków finansowych: W tym wpłaty i opłaty beneficjentów ostatecznych zadania"_s},
        {u"J29"_s, u"Wartość wkładu niefinansowego: Wartość pracy wolontariuszy"_s},
        {u"J30"_s, u"Wartość wkładu niefinansowego: Wartość wkładu rzeczowego"_s},
        {u"J31"_s, u"Całkowita wartość zadania"_s},
        {u"J32"_s, u"Wkład własny Wnioskodawcy"_s},
        {u"J33"_s, u"Wysokość środków finansowych"_s},
        {u"J34"_s, u"W tym wpłaty i opłaty beneficjentów ostatecznych zadania"_s},
        {u"J35"_s, u"Wartość wkładu niefinansowego"_s},
        {u"J36"_s, u"Wartość pracy wolontariuszy"_s},
        {u"J37"_s, u"Wartość wkładu rzeczowego"_s},
        {u"J38"_s, u"Koszty bieżące"_s},
        {u"J39"_s, u"Koszty inwestycyjne"_s},
        {u"J40"_s, u"Całkowita wartość zadania"_s},
        {u"J41"_s, u"Wkład własny Wnioskodawcy"_s},
        {u"J42"_s, u"Wysokość środków finansowych"_s},
        {u"J43"_s, u"W tym wpłaty i opłaty beneficjentów ostatecznych zadania"_s},
        {u"J44"_s, u"Wartość wkładu niefinansowego"_s},
        {u"J45"_s, u"Wartość pracy wolontariuszy"_s},
        {u"J46"_s, u"Wartość wkładu rzeczowego"_s},
        {u"J47"_s, u"Koszty bieżące"_s},
        {u"J48"_s, u"Koszty inwestycyjne"_s},
        {u"J49"_s, u"Czy występują powiązania zadania, z innymi zadaniami/projektami finansowanymi ze środków VORAN"_s},
        {u"J50"_s, u"4. Dokumentacja techniczna"_s},
        {u"J51"_s, u"5. a. Uzasadnienie potrzeby dofinansowania wydawnictwa"_s},
        {u"J52"_s, u"5. b. Informacja o liczbie wszystkich dotychczasowych wydań"_s},
        {u"J53"_s, u"5. c. Ocena merytorycznej przydatności publikacji "_s},
        {u"J54"_s, u"6. Kwota wnioskowana ze środków VORAN"_s},
        {u"J55"_s, u"7. Inne dokumenty, wymagane zgodnie z ogłoszeniem o konkursie"_s},
        {u"J56"_s, u"Punkt 4 oświadczenia"_s},
        {u"J57"_s, u"Punkt 7 oświadczenia"_s},
        {u"J58"_s, u"Oświadczenie, część 1: Miejscowość "_s},
        {u"J59"_s, u"Oświadczenie, część 1: Data"_s},
        {u"J60"_s, u"Oświadczenie, część 1: Podpis"_s},
        {u"J61"_s, u"Oświadczenie, część 2: Miejscowość "_s},
        {u"J62"_s, u"Oświadczenie, część 2: Data"_s},
        {u"J63"_s, u"Oświadczenie, część 2: Podpis"_s},
        {u"J64"_s, u"Oświadczenie: Rok "_s},
        {u"J65"_s, u"Oświadczenie: Podpis"_s},
        {u"J66"_s, u"Oświadczenie: Sporządził"_s},
        {u"J67"_s, u"Oświadczenie: Sporządził - telefon"_s},
        {u"J68"_s, u"Oświadczenie: Rok "_s},
        {u"J69"_s, u"Harmonogram"_s},
        {u"J70"_s, u"Oświadczenie: Podpis"_s},
        {u"J71"_s, u"Oświadczenie: Sporządził"_s},
        {u"J72"_s, u"Oświadczenie: Sporządził - telefon"_s},
        {u"J73"_s, u"Oświadczenie: Rok "_s},
        {u"J74"_s, u"Oświadczenie: Sporządził"_s},
        {u"J75"_s, u"Oświadczenie: Podpisy"_s},
        {u"J76"_s, u"Oświadczenie: Sporządził - telefon"_s},
    };
    // The step number is the row tag, so a failure names the step.
    for (const auto &[number, name] : names)
        QTest::newRow(qPrintable(number)) << number << name;
}

// Every line of a step carries its name exactly, trailing blanks and the no-break space included.
void TestVerification::stepNames()
{
    QFETCH(QString, number);
    QFETCH(QString, name);
    const TStepDef *step = findStep(number);
    QVERIFY2(step, qPrintable(number));
    // The name must match character for character, because verification lines carry it as their
    // Step.
    QCOMPARE(step->Name(), name);
}

void TestVerification::stepsInOrder()
{
    // Part A runs 1 to 62 without a gap, a job J1 to J76.
    for (const auto &[steps, prefix, last] : {std::tuple{&ApplicationSteps(), u""_s, 62}, std::tuple{&JobSteps(), u"J"_s, 76}}) {
        // Each list holds exactly as many steps as its last number: 62 for part A and 76 for a
        // job.
        QCOMPARE(steps->size(), last);
        for (int i = 0; i < steps->size(); ++i) {
            // Step i is numbered i + 1 with the list's prefix, so numbers have no gaps and keep
            // list order.
            QCOMPARE(steps->at(i).Number, prefix + QString::number(i + 1));
            // Only job steps, those with the "J" prefix, run once per job.
            QCOMPARE(steps->at(i).PerJob(), !prefix.isEmpty());
        }
    }
}

void TestVerification::failedRule_data()
{
    // A bit mask of rule flags. Each row combines the flags of one field.
    QTest::addColumn<unsigned>("rules");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("b1");
    // The expected text of the first failing rule, or empty when the value passes.
    QTest::addColumn<QString>("failure"); // empty: passes

    // A field that must be filled and must not hold the "(Nie dotyczy)" marker.
    const unsigned required = RuleFilled | RuleNoNieDotyczy;
    QTest::newRow("filled: empty") << unsigned(RuleFilled) << QString() << QString() << Missing;
    // RuleFilled looks only for content: blanks count, and so does the marker.
    QTest::newRow("filled: blanks are content") << unsigned(RuleFilled) << u"   "_s << QString() << QString();
    QTest::newRow("filled: the marker is content") << unsigned(RuleFilled) << NieDotyczy << QString() << QString();
    // The marker is matched regardless of case: "(nie dotyczy)" is caught.
    QTest::newRow("marker in lower case") << required << u"(nie dotyczy)"_s << QString() << NotApplicableText;
    // An empty value gives Missing rather than the marker text, so RuleFilled is checked first.
    QTest::newRow("marker: filled checked first") << required << QString() << QString() << Missing;
    QTest::newRow("date") << (required | RuleDate) << u"2009-05-10"_s << QString() << QString();
    QTest::newRow("date: no such day") << (required | RuleDate) << u"2009-02-30"_s << QString()
                                       << CheckMessage(TCheck::Date);
    // Without RuleNoNieDotyczy the marker passes even a format rule such as date, phone or web
    // address, although it is not valid in that format.
    QTest::newRow("date: marker allowed") << (RuleFilled | RuleDate) << u"(NIE DOTYCZY)"_s << QString() << QString();
    QTest::newRow("amount") << (RuleFilled | RuleAmount) << u"1 000,00 zł"_s << QString() << QString();
    QTest::newRow("amount: letters") << (RuleFilled | RuleAmount) << u"tysiąc"_s << QString()
                                     << CheckMessage(TCheck::Cash);
    QTest::newRow("REGON") << (RuleFilled | RuleREGON) << u"123456786"_s << QString() << CheckMessage(TCheck::REGON);
    // The two NIP rows differ only in the last digit; one fails and the other passes.
    QTest::newRow("NIP") << (required | RuleNIP) << u"526-025-02-75"_s << QString() << CheckMessage(TCheck::NIP);
    QTest::newRow("NIP valid") << (required | RuleNIP) << u"526-025-02-74"_s << QString() << QString();
    // A fund number in lower case fails, like the lower-case VORAN row of the value tests.
    QTest::newRow("fund number") << (RuleFilled | RuleFundNo) << u"22q1234a8"_s << QString()
                                 << CheckMessage(TCheck::VoranNo);
    QTest::newRow("phone: plus, digits, blanks") << (RuleFilled | RulePhone) << u"+48 42 630 12 34"_s << QString()
                                                 << QString();
    QTest::newRow("phone: hyphens") << (RuleFilled | RulePhone) << u"42-630-12-34"_s << QString()
                                    << CheckMessage(TCheck::Phone);
    QTest::newRow("phone: two plus signs") << (RuleFilled | RulePhone) << u"++48 42"_s << QString()
                                           << CheckMessage(TCheck::Phone);
    QTest::newRow("phone: marker") << (RuleFilled | RulePhone) << u"(Nie Dotyczy)"_s << QString() << QString();
    // Values the field's own input refuses must not pass here either.
    QTest::newRow("postal code") << (required | RulePostalCode) << u"90001"_s << QString()
                                 << CheckMessage(TCheck::PostalCode);
    QTest::newRow("e-mail") << (RuleFilled | RuleEmail) << u"biuro razem"_s << QString() << CheckMessage(TCheck::Email);
    QTest::newRow("web address") << (RuleFilled | RuleWebAddress) << u"razem.example.org"_s << QString()
                                 << CheckMessage(TCheck::WebAddress);
    QTest::newRow("web address: marker") << (RuleFilled | RuleWebAddress) << NieDotyczy << QString() << QString();
    QTest::newRow("KRS") << (RuleFilled | RuleKRS) << u"12345"_s << QString() << CheckMessage(TCheck::KRS);
    QTest::newRow("bank account") << (required | RuleBankAccount) << u"61 1090 1014 0000 0712 1981 2875"_s
                                  << QString() << CheckMessage(TCheck::BankAccount);
    // The beneficiaries' amount field of a job year, which may not exceed that year's B.1 amount.
    const unsigned beneficiaries = RuleAtMostB1 | RuleFilled | RuleAmount;
    QTest::newRow("at most B.1: equal") << beneficiaries << u"1 000,00 zł"_s << u"1 000,00 zł"_s << QString();
    // 1 000,01 is more than 1 000,00 by one grosz, and that is enough to fail.
    QTest::newRow("at most B.1: one grosz more") << beneficiaries << u"1 000,01 zł"_s << u"1 000,00 zł"_s << AboveB1;
    // When B.1 is not an amount, any amount here fails the comparison.
    QTest::newRow("at most B.1: B.1 no amount") << beneficiaries << u"0,01"_s << u"dużo"_s << AboveB1;
    // The comparison runs before the amount check: text that is no amount gives the B.1 message,
    // not the cash message, when B.1 is -5,00.
    QTest::newRow("at most B.1: checked first") << beneficiaries << u"tysiąc"_s << u"-5,00"_s << AboveB1;
    // An empty value does not fail the comparison. The next rule in order, RuleFilled, then
    // reports it as missing.
    QTest::newRow("at most B.1: then filled") << beneficiaries << QString() << u"5,00"_s << Missing;
}

void TestVerification::failedRule()
{
    QFETCH(unsigned, rules);
    QFETCH(QString, text);
    QFETCH(QString, b1);
    QFETCH(QString, failure);
    // FailedRule returns the description of the first failing rule, or an empty string.
    QCOMPARE(FailedRule(rules, text, b1), failure);
}

// The texts of the lines a field, a choice and the always-passing step write.
void TestVerification::fieldLines()
{
    // Test values kept in maps: one field with a town, one field holding the marker, and one
    // option checked in the obligation question.
    TMapValues values;
    values.texts.insert(u"A1_Miejscowosc"_s, u"Łódź"_s);
    values.texts.insert(u"A1_Ulica"_s, u"(nie dotyczy)"_s);
    values.checked.insert(u"A4_Zobowiazany_Nie"_s);
    TCollector sink;
    // Default options. Part A steps run first, then the steps of job 1, all into the same sink.
    TVerifier verifier({}, sink);
    verifier.RunApplicationSteps(values);
    verifier.RunJobSteps(values, 1);

    // The first line written under the given step name, or an empty line when that step wrote
    // none.
    const auto lineOf = [&](const QString &step) {
        for (const TVerificationLine &line : sink.lines) {
            if (line.Step == step)
                return line;
        }
        return TVerificationLine{};
    };
    // A passing field writes an Information line with no Target, so the window has no field to
    // jump to.
    const TVerificationLine passed = lineOf(u"Miejscowość"_s);
    QCOMPARE(passed.Kind, MessageKind::Information);
    QCOMPARE(passed.Title, u"Poprawna weryfikacja."_s);
    QCOMPARE(passed.Text,
             u"Pole \"Miejscowość\" spełnia wszystkie warunki i zostało zweryfikowane jako poprawne."_s);
    QVERIFY(passed.Target.isEmpty());

    // A failing field's line points to the field id. Its Job is -1 because the field belongs to
    // part A.
    const TVerificationLine failed = lineOf(u"Ulica"_s);
    QCOMPARE(failed.Kind, MessageKind::Error);
    QCOMPARE(failed.Title, u"Błąd weryfikacji!"_s);
    QCOMPARE(failed.Target, u"A1_Ulica"_s);
    QCOMPARE(failed.Job, -1);
    // The error text is the field's sentence, a CR LF, "Opis błędu: ", then the rule's
    // description.
    QCOMPARE(failed.Text, u"Pole \"Ulica\" nie zostało zweryfikowane jako poprawne.\r\nOpis błędu: "_s + NotApplicableText);

    const QString obliged = u"Czy Wnioskodawca jest zobowiązany do wpłat na rzecz VORAN?"_s;
    // A choice with an option checked writes the question followed by a fixed success phrase. An
    // unanswered one writes the question followed by NoChoice and targets the group id.
    QCOMPARE(lineOf(obliged).Text, obliged + u": Zweryfikowane poprawnie!"_s);
    const QString arrears = u"Czy Wnioskodawca zalega z wpłatami na rzecz VORAN?"_s;
    QCOMPARE(lineOf(arrears).Text, arrears + u": Żadna z opcji nie została wybrana!"_s);
    QCOMPARE(lineOf(arrears).Target, u"A4_Zalega"_s);

    // J15 writes a note line rather than checking a value. Its Job is the job passed to
    // RunJobSteps.
    const TVerificationLine note = lineOf(findStep(u"J15"_s)->Name());
    QCOMPARE(note.Kind, MessageKind::Information);
    QCOMPARE(note.Job, 1);
    QVERIFY(note.Text.startsWith(u"Pole \"Przewidywana"_s));

    // A step of a choice and a field writes the choice's line, then the field's, under one name.
    QStringList udzial;
    // Collects the targets of every line written under the step's name, in the order written.
    for (const TVerificationLine &line : sink.lines) {
        if (line.Step == u"Udział wykonawców zewnętrznych w realizacji zadania"_s)
            udzial.append(line.Target);
    }
    QCOMPARE(udzial, (QStringList{u"B8_Udzial"_s, u"B8_Opis"_s}));
}

void TestVerification::atMostB1Target_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("itemsB1");
    QTest::addColumn<QString>("target");
    // The first year's error leads to the field itself, a later year's to its B.1.
    QTest::newRow("year 1") << u"B9_"_s << u"1 rok"_s << u"B9_WysSrotFinansBenefi"_s;
    QTest::newRow("year 2") << u"B9R2_"_s << u"2 lata"_s << u"B9R2_WysSrotFinans"_s;
    QTest::newRow("year 3") << u"B9R3_"_s << u"3 lata"_s << u"B9R3_WysSrotFinans"_s;
}

void TestVerification::atMostB1Target()
{
    QFETCH(QString, prefix);
    QFETCH(QString, itemsB1);
    QFETCH(QString, target);
    TMapValues values;
    values.texts.insert(u"B1_IleLat"_s, itemsB1);
    values.texts.insert(prefix + u"WysSrotFinans"_s, u"100,00 zł"_s);
    // One grosz over B.1 in the given year triggers the AboveB1 error, whose target is checked
    // below.
    values.texts.insert(prefix + u"WysSrotFinansBenefi"_s, u"100,01 zł"_s);
    TCollector sink;
    TVerifier({}, sink).RunJobSteps(values, 0);
    const QStringList errors = errorSummary(sink.lines);
    // The error list joined by line breaks is printed when the expected line is absent.
    QVERIFY2(errors.contains(target + u": "_s + AboveB1), qPrintable(errors.join(u'\n')));
}

void TestVerification::tableSteps_data()
{
    QTest::addColumn<QList<QStringList>>("rows");
    // Each list element is one entry row, its cells in column order.
    QTest::addColumn<QStringList>("errors"); // full texts of the error lines

    const QString step = u"Osoby uprawnione do reprezentowania Wnioskodawcy"_s;
    // Builds the text a failing cell writes: the step name, a row number counted from 1, the
    // column caption and the failure.
    const auto cell = [&](int row, const QString &column, const QString &failure) {
        return u"Tabela \"%1\", wiersz %2, kolumna \"%3\": Zawartość komórki nie została zweryfikowana jako "
               u"poprawna.\r\nOpis błędu: %4"_s.arg(step, QString::number(row), column, failure);
    };
    // A table with no entry writes one field-level line carrying EmptyTable, not a line per cell.
    QTest::newRow("no entry") << QList<QStringList>{}
                              << QStringList{u"Pole \"%1\" nie zostało zweryfikowane jako poprawne.\r\nOpis błędu: %2"_s.arg(step, EmptyTable)};
    QTest::newRow("one entry") << QList<QStringList>{{u"Jan Kowalski"_s, u"Prezes"_s}} << QStringList{};
    // Every failing cell is reported, row by row. Row 1 lacks its "Funkcja"; row 2 holds the
    // marker in "Imię i nazwisko". Column 0 is therefore the name and column 1 the function.
    QTest::newRow("every failing cell, row by row")
        << QList<QStringList>{{u"Jan Kowalski"_s, QString()}, {u"(NIE DOTYCZY)"_s, u"Skarbnik"_s}}
        << QStringList{cell(1, u"Funkcja"_s, Missing), cell(2, u"Imię i nazwisko"_s, NotApplicableText)};
}

// A table's rows under its header, the trailing input row left out.
void TestVerification::tableSteps()
{
    QFETCH(QList<QStringList>, rows);
    QFETCH(QStringList, errors);
    TGridModel table;
    // Gives the grid its columns for this table id. It starts with one empty input row, which
    // later steps leave out.
    BuildTypedTable(u"A2_Reprezentanci"_s, table);
    TMapValues values;
    values.tables.insert(u"A2_Reprezentanci"_s, &table);
    for (const QStringList &entry : rows) {
        // Each entry is written into the current last row, the empty input row. The table rules
        // applied afterwards append a new one.
        const int row = table.RowCount() - 1;
        for (int col = 0; col < entry.size(); ++col)
            table.GetCell(col, row)->SetText(entry.at(col));
        // A cleared cell still makes the row an entry: mark it, then clear it.
        if (entry.contains(QString())) {
            // Gives the cell that must end up empty some content first, so the rules treat the row
            // as an entry before the cell is cleared again.
            table.GetCell(int(entry.indexOf(QString())), row)->SetText(u"x"_s);
            ApplyTableRules(values, u"A2_Reprezentanci"_s);
            table.GetCell(int(entry.indexOf(QString())), row)->SetText(QString());
        }
        ApplyTableRules(values, u"A2_Reprezentanci"_s);
    }
    TCollector sink;
    TVerifier({}, sink).RunApplicationSteps(values);

    QStringList texts;
    QStringList lineKinds;
    for (const TVerificationLine &line : sink.lines) {
        // A line belongs to this table if it targets the table id or its text names the table's
        // step.
        if (line.Target == u"A2_Reprezentanci"_s || line.Text.contains(u"Osoby uprawnione"_s)) {
            lineKinds.append(QString::number(line.Kind));
            if (line.Kind == MessageKind::Error)
                texts.append(line.Text);
        }
    }
    QCOMPARE(texts, errors);
    // A table with a failing cell writes nothing more; a correct one a single passed line.
    if (errors.isEmpty()) {
        // A correct table writes exactly one line, and its kind prints as "0".
        QCOMPARE(lineKinds, QStringList{u"0"_s});
    }
}

// A damaged file may leave a table without rows or without a model: the step reports the
// table as having no entry and the pass goes on.
void TestVerification::tableWithoutRows()
{
    // The model has no rows, and A2_Reprezentanci gets no model at all. Both tables must report
    // EmptyTable.
    TGridModel empty;
    TMapValues values;
    values.tables.insert(u"A3_OsobyUpowaznione"_s, &empty);
    TCollector sink;
    TVerifier({}, sink).RunApplicationSteps(values);
    QStringList errors = errorSummary(sink.lines);
    QVERIFY(errors.contains(u"A2_Reprezentanci: "_s + EmptyTable));
    QVERIFY(errors.contains(u"A3_OsobyUpowaznione: "_s + EmptyTable));
    // The last step started is 62, so neither table stopped the pass early.
    QCOMPARE(sink.steps.last(), u"62"_s);
}

void TestVerification::subtaskChoice_data()
{
    QTest::addColumn<QString>("task");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("error");
    // A task with fewer than two subtasks needs no choice. A task name absent from the catalogue
    // needs none either.
    QTest::newRow("no subtasks") << u"Zero"_s << QString() << false;
    QTest::newRow("one subtask") << u"Jeden"_s << QString() << false;
    QTest::newRow("two subtasks, none chosen") << u"Dwa"_s << QString() << true;
    QTest::newRow("two subtasks, the second chosen") << u"Dwa"_s << u"B1_NazwaZadania_Podzadanie2"_s << false;
    QTest::newRow("three subtasks, none chosen") << u"Trzy"_s << QString() << true;
    QTest::newRow("three subtasks, the third chosen") << u"Trzy"_s << u"B1_NazwaZadania_Podzadanie3"_s << false;
    QTest::newRow("task not in the catalogue") << u"Inne"_s << QString() << false;
}

// A subtask must be chosen when the task has at least two of them.
void TestVerification::subtaskChoice()
{
    QFETCH(QString, task);
    QFETCH(QString, chosen);
    QFETCH(bool, error);
    TTaskCatalogue catalogue;
    // A catalogue of four tasks with 0, 1, 2 and 3 subtasks, which replaces the one an application
    // loads.
    catalogue.LoadFromXml("<zadania><zadanie><nazwa>Zero</nazwa></zadanie>"
                          "<zadanie><nazwa>Jeden</nazwa><podzadanie>a</podzadanie></zadanie>"
                          "<zadanie><nazwa>Dwa</nazwa><podzadanie>a</podzadanie><podzadanie>b</podzadanie></zadanie>"
                          "<zadanie><nazwa>Trzy</nazwa><podzadanie>a</podzadanie><podzadanie>b</podzadanie>"
                          "<podzadanie>c</podzadanie></zadanie></zadania>");
    TMapValues values;
    values.texts.insert(u"B1_NazwaZadania"_s, task);
    // chosen is the id of the subtask option to check.
    if (!chosen.isEmpty())
        values.checked.insert(chosen);
    TVerificationOptions options;
    options.Tasks = &catalogue;
    TCollector sink;
    TVerifier(options, sink).RunJobSteps(values, 0);
    const QStringList errors = errorSummary(sink.lines);
    // A missing choice is reported on the first subtask option's id, whichever option would be
    // right.
    QCOMPARE(errors.contains(u"B1_NazwaZadania_Podzadanie1: "_s + NoChoice), error);
    // The task's own field passes whatever the subtasks say.
    QVERIFY(!errors.contains(u"B1_NazwaZadania: "_s + Missing));
}

// A new application verified at once: one line per empty required field, per unanswered
// question and per table without entries; the questions the rules answer "Nie dotyczy" pass.
void TestVerification::newApplication()
{
    TApplication application(0);
    // A new document already holds one job. AddJob makes a second, so job-level lines appear for
    // jobs 0 and 1.
    QCOMPARE(application.document->JobCount(), 1);
    application.document->AddJob();
    // Verified as it is: the pass applies the dependent fields' rules to what it reads.
    const TVerificationReport report = application.verify();
    // Every line counts as either correct or an error, with no third kind in these counts.
    QCOMPARE(report.All(), report.Correct() + report.Errors());
    QVERIFY(!report.Passed());

    // description -> "target job" of every error line
    QMultiHash<QString, QString> errors;
    for (const TVerificationLine &line : report.Lines) {
        if (line.Kind == MessageKind::Error)
            errors.insert(line.Description, u"%1 %2"_s.arg(line.Target).arg(line.Job));
    }
    // One hash entry per error line, so no error line is missing from the hash.
    QCOMPARE(report.Errors(), int(errors.size()));
    // Returns the set of targets for one description. If any target repeats, it returns a set that
    // no expected set can equal, so duplicate lines fail the comparison.
    const auto targets = [&](const QString &description) {
        const QList<QString> list = errors.values(description);
        const QSet<QString> set(list.begin(), list.end());
        return list.size() == set.size() ? set : QSet<QString>{u"(repeated)"_s};
    };

    // Exactly these three tables are empty, all in part A (job -1).
    QCOMPARE(targets(EmptyTable),
             (QSet<QString>{u"A2_Reprezentanci -1"_s, u"A3_OsobyUpowaznione -1"_s, u"AZ3_Rachunki -1"_s}));
    const QSet<QString> unanswered = targets(NoChoice);
    // These two questions are answered by the field rules, which the pass applies, so they raise
    // no NoChoice line.
    for (const QString &group : {u"A4_Zalega -1"_s, u"A5_JestNieupraw -1"_s})
        QVERIFY2(!unanswered.contains(group), qPrintable(group));
    for (const QString &group : {u"A4_Zobowiazany -1"_s, u"A5_ZawieraZapis -1"_s, u"A9_CzyKorzystal -1"_s,
                                 u"A10_Inne -1"_s, u"B1_ZakresTeryt 0"_s, u"B8_Udzial 1"_s, u"B12_Pt7 1"_s})
        QVERIFY2(unanswered.contains(group), qPrintable(group));
    const QSet<QString> missing = targets(Missing);
    // A sample of required fields from part A and from both jobs. Missing is expected for every
    // one of them.
    for (const QString &field : {u"A1_PelnaNazwa -1"_s, u"A5_NIP -1"_s, u"AZ3_Podpis -1"_s, u"B1_NazwaZadania 0"_s,
                                 u"B1_Od 1"_s, u"B12_Podpis2 0"_s, u"BZ5_Telefon 1"_s})
        QVERIFY2(missing.contains(field), qPrintable(field));
    // The competition's data come with the application; without a schedule in the
    // configuration its steps do not run.
    for (const QString &field : {u"W_NumerKonkursu -1"_s, u"W_DataKonkursu -1"_s, u"AZ4_Rok 0"_s, u"BZ4_Rok 0"_s})
        QVERIFY2(!missing.contains(field), qPrintable(field));
    // Nothing but these three kinds of failure: the new application holds no invalid value.
    QCOMPARE(errors.size(), missing.size() + unanswered.size() + 3);
}

void TestVerification::filledApplicationPasses_data()
{
    QTest::addColumn<int>("jobs");
    QTest::addColumn<bool>("useAZ4");
    QTest::addColumn<bool>("useBZ4");
    // One job without schedules, and two jobs with both schedules. fillSchedules fills the
    // schedule fields in the second case.
    QTest::newRow("one job") << 1 << false << false;
    QTest::newRow("two jobs with schedules") << 2 << true << true;
}

void TestVerification::filledApplicationPasses()
{
    QFETCH(int, jobs);
    QFETCH(bool, useAZ4);
    QFETCH(bool, useBZ4);
    TApplication application(jobs, useAZ4, useBZ4);
    const TVerificationReport report = application.verify();
    // On failure, every error line is printed.
    QVERIFY2(report.Passed(), qPrintable(errorSummary(report.Lines).join(u'\n')));
    // No line falls outside the correct count.
    QCOMPARE(report.Correct(), report.All());
    // Every job's steps ran, the schedules' too.
    QSet<int> jobsSeen;
    int scheduleLines = 0;
    for (const TVerificationLine &line : report.Lines) {
        jobsSeen.insert(line.Job);
        if (line.Step == u"Harmonogram"_s)
            ++scheduleLines;
    }
    // Part A lines carry Job -1, and each job adds its own index, so the count is jobs + 1.
    QCOMPARE(jobsSeen.size(), jobs + 1);
    // The "Harmonogram" step writes one line per job, and only when the job schedule is switched
    // on.
    QCOMPARE(scheduleLines, useBZ4 ? jobs : 0);
}

// The job's schedule: every row under its header rows but the trailing empty one; a row
// with marks and no name fails in the column captioned "Miesiąc".
void TestVerification::scheduleRows()
{
    // One job with the job schedule switched on. Its first entry row was filled by fillSchedules.
    TApplication application(1, false, true);
    application.edit(0, [](TDocumentValues &v) {
        TBoundControl *grid = v.Grid(u"BZ4_Grid"_s);
        QVERIFY(grid);
        const int row = grid->GridRowCount() - 1;
        // Puts a mark in column 4 of the trailing empty row and leaves its name empty.
        // KeepOneEmptyRow then adds a new empty row.
        grid->SetGridCell(4, row, u"X"_s);
        KeepOneEmptyRow(*grid);
    });
    const TVerificationReport report = application.verify();
    // The only error is the unnamed row, and its target is the grid.
    QCOMPARE(errorSummary(report.Lines), QStringList{u"BZ4_Grid: "_s + Missing});
    for (const TVerificationLine &line : report.Lines) {
        if (line.Kind != MessageKind::Error)
            continue;
        // Row 2 is the new entry, after the one fillSchedules wrote. The column captioned
        // "Miesiąc" is column 0, which holds the name.
        QCOMPARE(line.Text, u"Tabela \"Harmonogram\", wiersz 2, kolumna \"Miesiąc\": Zawartość komórki nie została "
                            u"zweryfikowana jako poprawna.\r\nOpis błędu: "_s + Missing);
        QCOMPARE(line.Row, 2);
    }
}

// A job whose part B is gone from the file is one error line; the other jobs are verified.
void TestVerification::missingJobChapter()
{
    TApplication application(3);
    // B_2_Chapter is part B of the second job, index 1.
    xmlNode *chapter = FindNodeById(application.document->XmlDocument(), u"B_2_Chapter"_s);
    QVERIFY(chapter);
    RemoveNode(chapter);
    const TVerificationReport report = application.verify();
    // The error line has an empty target, so its summary starts with ": ".
    QCOMPARE(errorSummary(report.Lines), QStringList{u": W pliku Wniosku brakuje części B tego zadania."_s});
    const auto failed = std::find_if(report.Lines.begin(), report.Lines.end(),
                                     [](const TVerificationLine &l) { return l.Kind == MessageKind::Error; });
    QVERIFY(failed != report.Lines.end());
    const TVerificationLine line = *failed;
    // The error is filed under job 1, and its text numbers the job from 1 as "Zadanie 2".
    QCOMPARE(line.Job, 1);
    QCOMPARE(line.Text, u"Zadanie 2 nie mogło zostać zweryfikowane.\r\nOpis błędu: W pliku Wniosku brakuje części B tego zadania."_s);
    QSet<int> jobs;
    for (const TVerificationLine &l : report.Lines)
        jobs.insert(l.Job);
    // Part A (-1), the damaged job 1 and the intact jobs 0 and 2 all wrote lines.
    QCOMPARE(jobs, (QSet<int>{-1, 0, 1, 2}));
}

void TestVerification::conditions_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("useAZ4");
    // Step numbers that must start, and those that must not, after the change.
    QTest::addColumn<QStringList>("runs");
    QTest::addColumn<QStringList>("skipped");

    // The number of years, the second statement and the project schedule each turn certain job
    // steps on or off. An empty change keeps the filled year count.
    QTest::newRow("one year") << QString() << false << QStringList{u"J30"_s, u"J73"_s}
                              << QStringList{u"J31"_s, u"J40"_s, u"J61"_s, u"J64"_s, u"J68"_s};
    QTest::newRow("two years") << u"2 lata"_s << false << QStringList{u"J31"_s, u"J39"_s} << QStringList{u"J40"_s};
    QTest::newRow("three years") << u"3 lata"_s << false << QStringList{u"J31"_s, u"J40"_s, u"J48"_s} << QStringList{};
    // Unchecking B12_NieDotyczy brings in the second statement's steps J61 to J63.
    QTest::newRow("second statement") << u"B12"_s << false << QStringList{u"J61"_s, u"J62"_s, u"J63"_s} << QStringList{};
    QTest::newRow("project schedule") << QString() << true << QStringList{u"J64"_s, u"J67"_s} << QStringList{u"J68"_s};
}

void TestVerification::conditions()
{
    QFETCH(QString, change);
    QFETCH(bool, useAZ4);
    QFETCH(QStringList, runs);
    QFETCH(QStringList, skipped);
    TApplication application(1, useAZ4);
    application.edit(0, [&](TDocumentValues &v) {
        if (change == u"B12"_s)
            v.SetChecked(u"B12_NieDotyczy"_s, false);
        else if (!change.isEmpty())
            v.SetText(u"B1_IleLat"_s, change);
    });
    // Reads the job back from the document after the edit and the rules have run.
    TDocumentValues values(*application.document, 0, application.tasks);
    TVerificationOptions options;
    // The verifier takes the switch from its options, separately from the configuration, so both
    // are set from the same row value.
    options.UseAZ4 = useAZ4;
    TCollector sink;
    TVerifier(options, sink).RunJobSteps(values, 0);
    for (const QString &step : runs)
        QVERIFY2(sink.steps.contains(step), qPrintable(step));
    for (const QString &step : skipped)
        QVERIFY2(!sink.steps.contains(step), qPrintable(step));
}

void TestVerification::progressMaximum_data()
{
    QTest::addColumn<int>("jobs");
    QTest::addColumn<int>("years");
    QTest::addColumn<bool>("useAZ4");
    QTest::addColumn<bool>("useBZ4");
    QTest::addColumn<int>("maximum");
    // The expected maxima of the progress bar for each combination. They change whenever steps are
    // added to a list or removed from it.
    QTest::newRow("one job") << 1 << 0 << false << false << 110;
    QTest::newRow("two jobs, three years") << 2 << 2 << false << false << 65 + 90 + 36;
    QTest::newRow("project schedule") << 1 << 0 << true << false << 114;
    QTest::newRow("job schedules") << 2 << 1 << true << true << (65 + 90 + 18 + 4 + 5) * 2;
}

void TestVerification::progressMaximum()
{
    QFETCH(int, jobs);
    QFETCH(int, years);
    QFETCH(bool, useAZ4);
    QFETCH(bool, useBZ4);
    QFETCH(int, maximum);
    // The maximum comes from these four arguments alone, without a document.
    QCOMPARE(VerificationProgressMaximum(jobs, years, useAZ4, useBZ4), maximum);
}

QTEST_GUILESS_MAIN(TestVerification)
#include "tst_verification.moc"
