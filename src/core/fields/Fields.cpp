// The declared list of the application's fields: one entry per value control of the
// window, in the order the window shows them.
#include "core/fields/Fields.h"

#include "core/common/Utf8.h"

#include <QHash>

#include <initializer_list>
#include <utility>

namespace qkw {

namespace {

using K = TControlKind;
using I = TInputKind;

// Shorthands for the rule sets that recur in the list.
constexpr unsigned Filled = RuleFilled;
constexpr unsigned Required = RuleFilled | RuleNoNieDotyczy; // filled with a real value
constexpr unsigned RequiredDate = Required | RuleDate;
constexpr unsigned FilledPhone = RuleFilled | RulePhone;
constexpr unsigned FilledAmount = RuleFilled | RuleAmount;
constexpr unsigned BeneficiaryAmount = RuleAtMostB1 | RuleFilled | RuleAmount;

const QList<TOption> &YesNo()
{
    static const QList<TOption> options{{U("_Tak"), U("Tak")}, {U("_Nie"), U("Nie")}};
    return options;
}

const QList<TOption> &YesNoNotApplicable()
{
    static const QList<TOption> options{
        {U("_Tak"), U("Tak")}, {U("_Nie"), U("Nie")}, {U("_NieDotyczy"), U("Nie dotyczy")}};
    return options;
}

// Builds the list in window order: the page and chapter opened last apply to every field
// added after them; the setters chain on the field just added (a TRef is good only until
// the next field is added).
class TFieldListBuilder
{
public:
    class TRef
    {
    public:
        explicit TRef(TFieldDef &def) : d(def) {}

        TRef &In(TInputKind input) { d.Input = input; return *this; }
        TRef &Max(int length) { d.MaxLength = length; return *this; }
        TRef &ReadOnly(bool readOnly = true) { d.ReadOnly = readOnly; return *this; }
        TRef &Long() { d.LongText = true; return *this; }
        TRef &Design(const char *text) { d.DesignText = U(text); return *this; }
        TRef &Year(int year) { d.Year = year; return *this; }
        TRef &Unstored() { d.Stored = false; return *this; }
        TRef &Options(const QList<TOption> &options) { d.Options = options; return *this; }
        TRef &Options(std::initializer_list<std::pair<const char *, const char *>> options)
        {
            for (const auto &[suffix, caption] : options)
                d.Options.append({U(suffix), U(caption)});
            return *this;
        }
        // A drop-down list that accepts only its items.
        TRef &FixedItems(const QStringList &items)
        {
            d.Items = items;
            d.FixedList = true;
            return *this;
        }
        TRef &Columns(std::initializer_list<const char *> captions)
        {
            for (const char *caption : captions)
                d.Columns << U(caption);
            return *this;
        }
        TRef &Columns(const QStringList &captions) { d.Columns = captions; return *this; }
        TRef &ColumnRules(std::initializer_list<unsigned> rules)
        {
            d.ColumnRules = QList<unsigned>(rules);
            return *this;
        }
        // Verified under its own caption.
        TRef &Step(unsigned rules)
        {
            d.StepName = d.Caption;
            d.Rules = rules;
            return *this;
        }
        // Verified under another name (a step shared with the question before it).
        TRef &Step(const char *name, unsigned rules)
        {
            d.StepName = U(name);
            d.Rules = rules;
            return *this;
        }

    private:
        TFieldDef &d;
    };

    void Chapter(TPage page, const char *chapter)
    {
        FPage = page;
        FChapter = U(chapter);
    }

    TRef Add(TControlKind kind, const QString &id, const QString &caption)
    {
        TFieldDef d;
        d.Id = id;
        d.Kind = kind;
        d.Page = FPage;
        d.Chapter = FChapter;
        d.Caption = caption;
        FList.append(std::move(d));
        return TRef(FList.last());
    }
    TRef Add(TControlKind kind, const char *id, const char *caption)
    {
        return Add(kind, U(id), U(caption));
    }

    // A Tak/Nie question verified as a choice.
    TRef Question(const char *id, const char *caption)
    {
        return Add(K::RadioPanel, id, caption).Options(YesNo()).Step(RuleChoice);
    }
    // A panel with one "Tak" button that is always chosen: a statement the program
    // prints itself, so the file keeps no answer for it.
    TRef AlwaysYes(const char *id, const char *caption)
    {
        return Add(K::RadioPanel, id, caption).Options({{"_Tak", "Tak"}}).Unstored();
    }

    QList<TFieldDef> Take() { return std::move(FList); }

private:
    QList<TFieldDef> FList;
    TPage FPage = TPage::Wstep;
    QString FChapter;
};

QStringList Voivodeships()
{
    return {U("Dolnośląskie"), U("Kujawsko-pomorskie"), U("Lubelskie"), U("Lubuskie"),
            U("Łódzkie"),      U("Małopolskie"),        U("Mazowieckie"), U("Opolskie"),
            U("Podkarpackie"), U("Podlaskie"),          U("Pomorskie"),   U("Śląskie"),
            U("Świętokrzyskie"), U("Warmińsko-mazurskie"), U("Wielkopolskie"),
            U("Zachodniopomorskie")};
}

// The years a schedule or a budget can be drawn up for.
QStringList Years()
{
    QStringList years;
    for (int year = 2009; year <= 2030; ++year)
        years << QString::number(year);
    return years;
}

// Header of the two schedule grids: the label column, then the months.
QStringList ScheduleColumns()
{
    return {U("Miesiąc"), U("I"), U("II"), U("III"), U("IV"), U("V"), U("VI"),
            U("VII"), U("VIII"), U("IX"), U("X"), U("XI"), U("XII")};
}

QString YearPrefix(const char *chapter, int year)
{
    const QString base = U(chapter);
    return year == 1 ? base + u'_' : base + u'R' + QString::number(year) + u'_';
}

// Chapter B3: persons, institutions and the 3 x 5 table of beneficiaries of one year.
// The "Razem" cells are sums kept by the window.
void AddBeneficiaries(TFieldListBuilder &b, int year)
{
    const QString prefix = YearPrefix("B3", year);
    auto osoby = b.Add(K::Edit, prefix + U("LiczbaOsob"), U("Liczba osób")).In(I::Count).Year(year);
    if (year == 1) {
        // The step covers the whole chapter and checks nothing; it rides on the chapter's
        // first field so that the pass meets it in its place.
        osoby.Step("Przewidywana liczba beneficjentów ostatecznych objętych wsparciem "
                   "w\u00A0ramach realizacji zadania",
                   0);
    }
    b.Add(K::Edit, prefix + U("LiczbaInstytucji"), U("Liczba instytucji")).In(I::Count).Year(year);

    struct TCellDef
    {
        const char *suffix;
        const char *caption;
        bool sum;
    };
    static constexpr TCellDef cells[] = {
        {"1_1", "Dzieci i młodzież niepełnosprawna - orzeczenie o niepełnosprawności", false},
        {"1_2", "Dzieci i młodzież niepełnosprawna - stopień znaczny", false},
        {"1_3", "Dzieci i młodzież niepełnosprawna - stopień umiarkowany", false},
        {"1_4", "Dzieci i młodzież niepełnosprawna - stopień lekki", false},
        {"1_5", "Dzieci i młodzież niepełnosprawna - razem", true},
        {"2_2", "Dorosłe osoby niepełnosprawne - stopień znaczny", false},
        {"2_3", "Dorosłe osoby niepełnosprawne - stopień umiarkowany", false},
        {"2_4", "Dorosłe osoby niepełnosprawne - stopień lekki", false},
        {"2_5", "Dorosłe osoby niepełnosprawne - razem", true},
        {"3_2", "Razem - stopień znaczny", true},
        {"3_3", "Razem - stopień umiarkowany", true},
        {"3_4", "Razem - stopień lekki", true},
        {"3_5", "Razem - ogółem", true},
    };
    for (const TCellDef &cell : cells)
        b.Add(K::Edit, prefix + U(cell.suffix), U(cell.caption)).In(I::Count).Year(year).ReadOnly(cell.sum);
}

// Chapter B9: the budget summary of one year. The first year is filled from the budget
// attachment except for the three amounts the user types; in the later years the window
// keeps the four sums.
void AddBudgetSummary(TFieldListBuilder &b, int year)
{
    struct TAmountDef
    {
        const char *suffix;
        const char *caption;
        bool fromBudget;          // first year: filled from the budget attachment
        bool sumInLaterYears;     // second and third year: kept by the window
        const char *firstYearStep; // first year: verified under this name
        unsigned firstYearRules;
        unsigned laterYearRules;  // verified under its caption in the later years
    };
    static constexpr TAmountDef amounts[] = {
        {"CalkowityKoszt", "Całkowita wartość zadania", true, false, nullptr, 0, FilledAmount},
        {"WkladWlasny", "Wkład własny Wnioskodawcy", true, false, nullptr, 0, FilledAmount},
        {"LaczneKoszty", "Łączne koszty kwalifikowalne zadania", true, true, nullptr, 0, 0},
        {"WkladWlasny2", "Wkład własny Wnioskodawcy w kosztach kwalifikowalnych", true, true, nullptr, 0, 0},
        {"WysSrotFinans", "Wysokość środków finansowych", true, false, nullptr, 0, FilledAmount},
        {"WysSrotFinansBenefi", "W tym wpłaty i opłaty beneficjentów ostatecznych zadania", false, false,
         "Wysokość środków finansowych: W tym wpłaty i opłaty beneficjentów ostatecznych zadania",
         BeneficiaryAmount, BeneficiaryAmount},
        {"WartWkladuNiefinans", "Wartość wkładu niefinansowego", true, true, nullptr, 0, FilledAmount},
        {"WartWkladuNiefinansWolont", "Wartość pracy wolontariuszy", false, false,
         "Wartość wkładu niefinansowego: Wartość pracy wolontariuszy", FilledAmount, FilledAmount},
        {"WartWkladuRzecz", "Wartość wkładu rzeczowego", false, false,
         "Wartość wkładu niefinansowego: Wartość wkładu rzeczowego", FilledAmount, FilledAmount},
        {"WnioskowanaKwota", "Wnioskowana kwota dofinansowania ze środków VORAN", true, true, nullptr, 0, 0},
        {"KosztyBiezace", "Koszty bieżące", true, false, nullptr, 0, FilledAmount},
        {"KosztyInwest", "Koszty inwestycyjne", true, false, nullptr, 0, FilledAmount},
    };
    const QString prefix = YearPrefix("B9", year);
    for (const TAmountDef &amount : amounts) {
        if (year == 1) {
            const char *caption = amount.firstYearStep ? amount.firstYearStep : amount.caption;
            auto field = b.Add(K::Edit, prefix + U(amount.suffix), U(caption))
                             .In(I::Money)
                             .ReadOnly(amount.fromBudget)
                             .Design("0,00 zł");
            if (amount.firstYearStep)
                field.Step(amount.firstYearRules);
        } else {
            auto field = b.Add(K::Edit, prefix + U(amount.suffix), U(amount.caption))
                             .In(I::Money)
                             .Year(year)
                             .ReadOnly(amount.sumInLaterYears);
            if (amount.laterYearRules)
                field.Step(amount.laterYearRules);
        }
    }
}

QList<TFieldDef> BuildFields()
{
    TFieldListBuilder b;

    // Part W: the competition.
    b.Chapter(TPage::Wstep, "W_Chapter1");
    b.Add(K::Edit, "W_NumerKonkursu", "Numer konkursu").Step(Required);
    b.Add(K::Edit, "W_DataKonkursu", "Data konkursu").In(I::Date).Step(RequiredDate);

    // Part A: the applicant.
    b.Chapter(TPage::PartA, "A_Chapter1");
    b.Add(K::Memo, "A1_PelnaNazwa", "Pełna nazwa Wnioskodawcy").Step(Required);
    b.Add(K::Edit, "A1_Miejscowosc", "Miejscowość").Step(Required);
    b.Add(K::Edit, "A1_Ulica", "Ulica").Step(Required);
    b.Add(K::Edit, "A1_NrPosesji", "Numer posesji").Step(Required);
    b.Add(K::Edit, "A1_KodPocztowy", "Kod pocztowy").In(I::PostalCode).Max(6).Step(Required);
    b.Add(K::Edit, "A1_Gmina", "Gmina").Step(Required);
    b.Add(K::Edit, "A1_Powiat", "Powiat").Step(Required);
    b.Add(K::ComboBox, "A1_Wojewodztwo", "Województwo").FixedItems(Voivodeships()).Step(Required);
    b.Add(K::Edit, "A1_Kierunkowy", "Numer kierunkowy").In(I::Phone).Max(8).Step(FilledPhone);
    b.Add(K::Edit, "A1_NrTelefonu", "Numer telefonu").In(I::Phone).Max(15).Step(Required | RulePhone);
    b.Add(K::Edit, "A1_NrFaxu", "Numer faksu").In(I::Phone).Max(15).Step(FilledPhone);
    b.Add(K::Edit, "A1_Email", "Adres Email").In(I::Email).Step(Filled);
    b.Add(K::Edit, "A1_Homesite", "Strona internetowa").In(I::WebAddress).Design("http://").Step(Filled);

    b.Chapter(TPage::PartA, "A_Chapter2");
    b.Add(K::TypedTable, "A2_Reprezentanci", "Osoby uprawnione do reprezentowania Wnioskodawcy")
        .Columns({"Imię i nazwisko", "Funkcja"})
        .Step(Filled)
        .ColumnRules({Required, Required});

    b.Chapter(TPage::PartA, "A_Chapter3");
    b.Add(K::TypedTable, "A3_OsobyUpowaznione", "Osoby upoważnione do składania wyjaśnień dotyczących wniosku")
        .Columns({"Imię i nazwisko", "nr telefonu", "e-mail"})
        .Step(Filled)
        .ColumnRules({Required, FilledPhone, Filled});

    b.Chapter(TPage::PartA, "A_Chapter4");
    b.Question("A4_Zobowiazany", "Czy Wnioskodawca jest zobowiązany do wpłat na rzecz VORAN?");
    b.Add(K::Edit, "A4_IdVoran", "Numer identyfikacyjny VORAN").In(I::VoranNo).Step(RuleFilled | RuleFundNo);
    b.Add(K::Memo, "A4_Podstawa1", "Podstawa zwolnienia z wpłat na rzecz VORAN").Step(Filled);
    b.Add(K::RadioPanel, "A4_Zalega", "Czy Wnioskodawca zalega z wpłatami na rzecz VORAN?")
        .Options(YesNoNotApplicable())
        .Step(RuleChoice);
    b.Add(K::Edit, "A4_Kwota", "Kwota zaległości z tytułu wpłat").In(I::Money).Step(Filled);

    b.Chapter(TPage::PartA, "A_Chapter5");
    b.Add(K::Memo, "A5_Status", "Status prawny").Step(Filled);
    b.Add(K::Edit, "A5_NrRejestru", "Nr rejestru sądowego (KRS)").In(I::KRS).Step(Filled);
    b.Add(K::Edit, "A5_DataRejestru", "Data wpisu do rejestru sądowego").In(I::Date).Step(RuleFilled | RuleDate);
    b.Add(K::Edit, "A5_Organ", "Organ założycielski").Step(Filled);
    b.Add(K::Edit, "A5_REGON", "REGON").In(I::REGON).Step(RuleFilled | RuleREGON);
    b.Add(K::Edit, "A5_NIP", "Nr identyfikacyjny NIP").In(I::NIP).Step(Required | RuleNIP);
    b.Question("A5_ZawieraZapis",
               "Czy statut Wnioskodawcy zawiera zapis o działalności na rzecz osób niepełnosprawnych");
    b.Question("A5_JestOrgPub", "Czy Wnioskodawca jest organizacją pożytku publicznego");
    b.Question("A5_JestPodatnikiem", "Czy Wnioskodawca jest podatnikiem podatku VAT");
    b.Add(K::Memo, "A5_PodstawaZw",
          "Jeżeli Wnioskodawca nie jest podatnikiem podatku VAT należy podać podstawę prawną "
          "zwolnienia z podatku VAT")
        .Step(Filled);
    b.Add(K::RadioPanel, "A5_JestNieupraw",
          "Wnioskodawca jest podatnikiem podatku VAT, lecz nie jest uprawniony do obniżenia kwoty podatku")
        .Options(YesNoNotApplicable())
        .Step(RuleChoice);
    b.Add(K::Memo, "A5_PodstawaNieObniz", "Podstawa prawna obniżenia kwoty podatku VAT").Step(Filled);

    b.Chapter(TPage::PartA, "A_Chapter6");
    b.Add(K::Memo, "A6_Nieodplatna", "Działalność nieodpłatna").Long().Step(Filled);
    b.Add(K::Memo, "A6_Odplatna", "Działalność odpłatna").Long().Step(Filled);

    b.Chapter(TPage::PartA, "A_Chapter7");
    b.Add(K::Edit, "A7_Numer", "Numer wpisu do rejestru przedsiębiorców:").Step(Filled);
    b.Add(K::Memo, "A7_Przedmiot", "Przedmiot działalności gospodarczej:").Long().Step(Filled);

    b.Chapter(TPage::PartA, "A_Chapter8");
    b.Question("A8_Prowadzi",
               "Czy Wnioskodawca prowadzi działalność rehabilitacyjną na rzecz osób niepełnosprawnych");
    b.Add(K::Edit, "A8_Data", "Od kiedy Wnioskodawca prowadzi działalność na rzecz osób niepełnosprawnych")
        .In(I::Date)
        .Step(Filled);
    b.Add(K::Memo, "A8_Opis",
          "Krótki opis działań zrealizowanych przez Wnioskodawcę na rzecz osób niepełnosprawnych")
        .Long()
        .Step(Filled);

    b.Chapter(TPage::PartA, "A_Chapter9");
    b.Question("A9_CzyKorzystal", "Czy Wnioskodawca korzystał ze środków VORAN");
    b.Add(K::TypedTable, "A9_InfoOKorzystaniu", "Informacja o korzystaniu ze środków VORAN")
        .Columns({"Cel", "Numer umowy", "Data umowy", "Kwota przyznana", "Termin Rozliczenia",
                  "Kwota rozliczona"})
        .Step("Czy Wnioskodawca korzystał ze środków VORAN", Filled)
        .ColumnRules({Required, Required, Required, Required, Required, Required});
    b.Add(K::Edit, "A9_TotalPrzyznana", "Razem: kwota przyznana").ReadOnly();
    b.Add(K::Edit, "A9_TotalRozliczona", "Razem: kwota rozliczona").ReadOnly();

    b.Chapter(TPage::PartA, "A_Chapter10");
    b.Question("A10_Wypis", "1. Aktualny wypis z rejestru sądowego");
    b.Question("A10_Statut", "2. Aktualny statut - opatrzony pieczęcią Sądu");
    b.Question("A10_Pelno", "3. Pełnomocnictwo");
    b.AlwaysYes("A10_OswONieposiadaniu", "4. Oświadczenie o nieposiadaniu wymagalnych zobowiązań");
    b.AlwaysYes("A10_OswOPosiadaniuRachunku", "5. Oświadczenie o posiadaniu rachunku bankowego");
    b.Question("A10_Umowa", "6. Umowa partnerska (lub porozumienie)");
    b.Question("A10_Inne", "7. Inne dokumenty, wymagane zgodnie z ogłoszeniem o konkursie");

    // The jobs page.
    b.Chapter(TPage::Jobs, "B_Top_Chapter");
    b.Add(K::Label, "Zadania_Count", "Liczba zadań");

    // Part B: the selected job.
    b.Chapter(TPage::PartB, "B_Chapter1");
    const char *taskStep = "Nazwa zadania o zlecenie realizacji którego ubiega się Wnioskodawca";
    // The items come from the task catalogue.
    b.Add(K::ComboBox, "B1_NazwaZadania", taskStep).FixedItems({}).Step(Required);
    b.Add(K::Edit, "B1_TytulZadania", "Tytuł zadania, ustalony (nadany) przez Wnioskodawcę").Step(Required);
    b.Add(K::Label, "B1_NazwaZadania_Opis", "Opis wybranego zadania");
    // One of the subtasks must be chosen when the task has two or three of them.
    b.Add(K::CheckBox, "B1_NazwaZadania_Podzadanie1", "Podzadanie 1").Step(taskStep, RuleChoice);
    b.Add(K::CheckBox, "B1_NazwaZadania_Podzadanie2", "Podzadanie 2").Step(taskStep, RuleChoice);
    b.Add(K::CheckBox, "B1_NazwaZadania_Podzadanie3", "Podzadanie 3").Step(taskStep, RuleChoice);
    b.Add(K::RadioPanel, "B1_ZakresTeryt", "Zakres terytorialny zadania ")
        .Options({{"_Ponad", "ponadregionalne"}, {"_Reg", "regionalne "}, {"_Lok", "lokalne  "}})
        .Step(RuleChoice);
    b.Add(K::Memo, "B1_CelZadania", "Cel zadania").Long().Step(Required);
    b.Add(K::Memo, "B1_OpisZadania", "Opis zadania").Long().Step(Required);
    b.Add(K::Memo, "B1_DoborInstrum",
          "Dobór instrumentów służących realizacji zadania oraz wybór rodzaju udzielonego wsparcia")
        .Long()
        .Step(Required);
    b.Add(K::Memo, "B1_Miejsca", "Planowane miejsce lub miejsca realizacji zadania").Long().Step(Required);
    b.Add(K::RadioPanel, "B1_CharakterZad", "Charakter zadania")
        .Options({{"_ciagly", "ciągły "}, {"_cykliczny", "cykliczny"}, {"_jednorazowy", "jednorazowy"}})
        .Step(RuleChoice);
    b.Add(K::ComboBox, "B1_IleLat", "Na ile lat to zadanie zostało zaplanowane:")
        .FixedItems({U("1 rok"), U("2 lata"), U("3 lata")})
        .Step(Required);
    b.Add(K::Edit, "B1_Od", "Termin realizacji zadania: rozpoczęcie: ").In(I::Date).Step(RequiredDate);
    b.Add(K::Edit, "B1_Do", "Termin realizacji zadania: zakończenie: ").In(I::Date).Step(RuleFilled | RuleDate);
    b.Add(K::RadioPanel, "B1_RealizWRamach", "Zadanie realizowane jest w ramach działalności :")
        .Options({{"_Nieodpl", "nieodpłatnej "}, {"_Odplat", "odpłatnej  "}})
        .Step(RuleChoice);

    b.Chapter(TPage::PartB, "B_Chapter2");
    b.Add(K::Memo, "B2_Beneficjenci", "Beneficjenci ostateczni zadania").Long().Step(Required);
    b.Add(K::Memo, "B2_NalezyWykazac", "Należy wykazać, iż zakładana liczba beneficjentów ostatecznych...")
        .Long()
        .Step(Required);

    b.Chapter(TPage::PartB, "B_Chapter3");
    for (int year = 1; year <= 3; ++year)
        AddBeneficiaries(b, year);

    b.Chapter(TPage::PartB, "B_Chapter4");
    b.Add(K::Memo, "B4_Rezultaty", "Jakie są zakładane rezultaty zadania, oraz jak rezultaty te będą badane.")
        .Long()
        .Step(Required);

    b.Chapter(TPage::PartB, "B_Chapter5");
    b.Add(K::Memo, "B5_Bazowe", "Wskaźniki bazowe").Long().Step(Required);
    b.Add(K::Memo, "B5_Wkladu", "Wskaźniki wkładu ").Long().Step(Required);
    b.Add(K::Memo, "B5_Produktu", "Wskaźniki produktu").Long().Step(Required);
    b.Add(K::Memo, "B5_Rezultatu", "Wskaźniki rezultatu").Long().Step(Required);
    b.Add(K::Memo, "B5_Opis", "Opis spodziewanego przez Wnioskodawcę oddziaływania zadania:   ").Long().Step(Required);

    b.Chapter(TPage::PartB, "B_Chapter6");
    b.Add(K::Memo, "B6_Kadry", "Posiadane zasoby kadrowe wskazujące na możliwość realizacji zadania")
        .Long()
        .Step(Required);
    b.Add(K::Memo, "B6_Lokale",
          "Posiadane zasoby lokalowe, rzeczowe i techniczne wskazujące na możliwość realizacji zadania")
        .Long()
        .Step(Required);
    b.Add(K::Memo, "B6_Doswiadczenie",
          "Doświadczenie Wnioskodawcy (Partnera/Partnerów) przy realizacji zadań o podobnej tematyce")
        .Long()
        .Step(Required);

    b.Chapter(TPage::PartB, "B_Chapter7");
    b.Add(K::Memo, "B7_NazwaAdres", "Nazwa i adres Partnera").Long().Step(Filled);
    b.Add(K::Memo, "B7_Opis", "Opis zakresu odpowiedzialności Partnera:").Long().Step(Filled);

    b.Chapter(TPage::PartB, "B_Chapter8");
    const char *contractorsStep = "Udział wykonawców zewnętrznych w realizacji zadania";
    b.Question("B8_Udzial", contractorsStep);
    b.Add(K::Memo, "B8_Opis", "Opis udziału wykonawców zewnętrznych").Long().Step(contractorsStep, Filled);

    b.Chapter(TPage::PartB, "B_Chapter9");
    for (int year = 1; year <= 3; ++year)
        AddBudgetSummary(b, year);

    b.Chapter(TPage::PartB, "B_Chapter10");
    const char *linksStep = "Czy występują powiązania zadania, z innymi zadaniami/projektami finansowanymi "
                            "ze środków VORAN";
    b.Question("B10_Powiazane", linksStep);
    b.Add(K::Memo, "B10_Opis", "Opis powiązań z innymi zadaniami/projektami").Long().Step(linksStep, Filled);

    b.Chapter(TPage::PartB, "B_Chapter11");
    b.AlwaysYes("B11_Harmonogram", "1. Harmonogram realizacji zadania");
    b.AlwaysYes("B11_Budzet", "2. Budżet zadania - kalkulacja wydatków kwalifikowalnych zadania");
    b.AlwaysYes("B11_Uzasadnienie", "3. Uzasadnienie potrzeby realizacji zadania");
    b.Question("B11_DokumentacjaTech", "4. Dokumentacja techniczna");
    b.Question("B11_UzasDofin", "5. a. Uzasadnienie potrzeby dofinansowania wydawnictwa");
    b.Question("B11_InfOWyd", "5. b. Informacja o liczbie wszystkich dotychczasowych wydań");
    b.Question("B11_OcenMeryt", "5. c. Ocena merytorycznej przydatności publikacji ");
    b.Question("B11_KwotaWnioskowana", "6. Kwota wnioskowana ze środków VORAN");
    b.Question("B11_Inne", "7. Inne dokumenty, wymagane zgodnie z ogłoszeniem o konkursie");

    b.Chapter(TPage::PartB, "B_Chapter12");
    b.Add(K::FlowRadioPanel, "B12_Pt4", "Punkt 4 oświadczenia").Options(YesNo()).Step(RuleChoice);
    b.Add(K::FlowRadioPanel, "B12_Pt7", "Punkt 7 oświadczenia").Options(YesNo()).Step(RuleChoice);
    b.Add(K::Edit, "B12_Miejscowosc1", "Oświadczenie, część 1: Miejscowość ").Step(Required);
    b.Add(K::Edit, "B12_Data1", "Oświadczenie, część 1: Data").In(I::Date).Step(RequiredDate);
    b.Add(K::Edit, "B12_Podpis1", "Oświadczenie, część 1: Podpis").Step(Required);
    b.Add(K::CheckBox, "B12_NieDotyczy", "Nie dotyczy (Wnioskodawca nie jest podatnikiem podatku VAT)");
    b.Add(K::Edit, "B12_Miejscowosc2", "Oświadczenie, część 2: Miejscowość ").Step(Required);
    b.Add(K::Edit, "B12_Data2", "Oświadczenie, część 2: Data").In(I::Date).Step(RequiredDate);
    b.Add(K::Edit, "B12_Podpis2", "Oświadczenie, część 2: Podpis").Step(Required);

    // Attachments of part A.
    b.Chapter(TPage::AZ2, "AZ2_Chapter");
    b.Add(K::Edit, "AZ2_Miejscowosc", "Oświadczenie: Miejscowość ").Step(Required);
    b.Add(K::Edit, "AZ2_DataOsw", "Oświadczenie: Data").In(I::Date).Step(RequiredDate);
    b.Add(K::Edit, "AZ2_Data", "Oświadczenie: Data").In(I::Date).Step(RequiredDate);
    b.Add(K::Edit, "AZ2_Nazwa", "Oświadczenie: Nazwa").Step(Required);
    b.Add(K::Edit, "AZ2_Adres", "Oświadczenie: Adres").Step(Required);
    b.Add(K::Edit, "AZ2_NIP", "Oświadczenie: NIP").In(I::NIP).Step(Required | RuleNIP);
    b.Add(K::Edit, "AZ2_Podpis", "Oświadczenie: Podpis").Step(Required);

    b.Chapter(TPage::AZ3, "AZ3_Chapter");
    b.Add(K::Edit, "AZ3_Miejscowosc", "Oświadczenie: Miejscowość ").Step(Required);
    b.Add(K::Edit, "AZ3_DataOsw", "Oświadczenie: Data").In(I::Date).Step(RequiredDate);
    b.Add(K::Edit, "AZ3_Data", "Oświadczenie: Data").In(I::Date).Step(RequiredDate);
    b.Add(K::Edit, "AZ3_Nazwa", "Oświadczenie: Nazwa").Step(Required);
    b.Add(K::Edit, "AZ3_Adres", "Oświadczenie: Adres").Step(Required);
    b.Add(K::Edit, "AZ3_NIP", "Oświadczenie: NIP").In(I::NIP).Step(Required | RuleNIP);
    b.Add(K::TypedTable, "AZ3_Rachunki", "Lista rachunków")
        .Columns({"Nazwa banku", "nr rachunku", "informacja o ewentualnych obciążeniach"})
        .Step(Filled)
        .ColumnRules({Required, Required, Filled});
    b.Add(K::Edit, "AZ3_Podpis", "Oświadczenie: Podpis").Step(Required);

    b.Chapter(TPage::AZ4, "AZ4_Chapter");
    b.Add(K::ComboBox, "AZ4_Rok", "Oświadczenie: Rok ").FixedItems(Years()).Step(Required);
    b.Add(K::Grid, "AZ4_Grid", "Harmonogram realizacji projektu").Columns(ScheduleColumns());
    b.Add(K::Edit, "AZ4_Sporzadzil", "Oświadczenie: Sporządził").Step(Required);
    b.Add(K::Edit, "AZ4_Telefon", "Oświadczenie: Sporządził - telefon").In(I::Phone).Step(FilledPhone);
    b.Add(K::Edit, "AZ4_Podpis", "Oświadczenie: Podpis").Step(Required);

    // Attachments of the selected job.
    b.Chapter(TPage::BZ4, "BZ4_Chapter");
    b.Add(K::Label, "BZ4_NazwaZadania", "Nazwa zadania");
    b.Add(K::ComboBox, "BZ4_Rok", "Oświadczenie: Rok ").FixedItems(Years()).Step(Required);
    b.Add(K::Grid, "BZ4_Grid", "Harmonogram")
        .Columns(ScheduleColumns())
        .Step(Filled)
        .ColumnRules({Required, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    b.Add(K::Edit, "BZ4_Sporzadzil", "Oświadczenie: Sporządził").Step(Required);
    b.Add(K::Edit, "BZ4_Telefon", "Oświadczenie: Sporządził - telefon").In(I::Phone).Step(FilledPhone);
    b.Add(K::Edit, "BZ4_Podpis", "Oświadczenie: Podpis").Step(Required);

    b.Chapter(TPage::BZ5, "BZ5_Chapter");
    b.Add(K::Label, "BZ5_NazwaZadania", "Nazwa zadania");
    b.Add(K::ComboBox, "BZ5_Rok", "Oświadczenie: Rok ").FixedItems(Years()).Step(Required);
    b.Add(K::TypedTable, "BZ5_Grid", "Kalkulacja wydatków kwalifikowalnych zadania")
        .Columns({"L.p.", "Rodzaje kosztów kwalifikowalnych", "Kalkulacja kosztu",
                  "Rodzaj dokumentu rozliczeniowego, który będzie potwierdzać  poniesione koszty",
                  "Procentowy udział sumy kosztów danej kategorii, finansowanych ze środków VORAN, "
                  "do łącznej wysokości kwoty wnioskowanego dofinansowania zadania",
                  "Ogółem", "ze środków VORAN", "Wkład własny Wnioskodawcy - finansowy",
                  "Wkład własny Wnioskodawcy - niefinansowy"});
    b.Add(K::TypedTable, "BZ5_GridSmall", "Koszty zadania")
        .Columns({"L.p.", "Kategorie kosztów zadania", "Kwota (w zł)", "Uwagi"});
    b.Add(K::Edit, "BZ5_Sporzadzil", "Oświadczenie: Sporządził").Step(Required);
    b.Add(K::Edit, "BZ5_Telefon", "Oświadczenie: Sporządził - telefon").In(I::Phone).Step(FilledPhone);
    b.Add(K::Edit, "BZ5_Podpis", "Oświadczenie: Podpisy").Step(Required);

    return b.Take();
}

} // namespace

const QList<TFieldDef> &Fields()
{
    static const QList<TFieldDef> fields = BuildFields();
    return fields;
}

const TFieldDef *FindField(const QString &id)
{
    static const QHash<QString, const TFieldDef *> index = [] {
        QHash<QString, const TFieldDef *> byId;
        for (const TFieldDef &def : Fields())
            byId.insert(def.Id, &def);
        return byId;
    }();
    return index.value(id, nullptr);
}

} // namespace qkw
