// The declared list of the application's fields: one entry per value control of the
// window, in the order the window shows them.
#include "core/fields/Fields.h"

#include "core/common/Strings.h"

#include <QHash>

#include <algorithm>

#include <initializer_list>
#include <utility>

namespace qkw {

namespace {

using K = TControlKind;
using I = TInputKind;

// Shorthands for the rule sets that recur in the list.
constexpr unsigned Filled = RuleFilled;
// Each shorthand is a bit mask ORed from the Rule flags; Step stores it in TFieldDef::Rules, so
// adding a flag with | adds a check. A value of 0 gives a step that checks nothing, as the
// first-year step of chapter B3 does.
constexpr unsigned Required = RuleFilled | RuleNoNieDotyczy; // filled with a real value
constexpr unsigned RequiredDate = Required | RuleDate;
constexpr unsigned FilledPhone = RuleFilled | RulePhone;
constexpr unsigned FilledAmount = RuleFilled | RuleAmount;
// Adds RuleAtMostB1 to the flags of FilledAmount. It is used only for WysSrotFinansBenefi, in all
// three years of chapter B9.
constexpr unsigned BeneficiaryAmount = RuleAtMostB1 | RuleFilled | RuleAmount;

// Built once, on the first call, as a function-local static and returned by reference. Question
// copies it into each field through Options. Each option's Suffix is appended to the field id to
// name its radio button (see FindOption), so "A5_JestOrgPub" gets the buttons "A5_JestOrgPub_Tak"
// and "A5_JestOrgPub_Nie".
const QList<TOption> &YesNo()
{
    static const QList<TOption> options{{u"_Tak"_s, u"Tak"_s}, {u"_Nie"_s, u"Nie"_s}};
    return options;
}

// Same as YesNo with a third option at index 2. A4_Zalega and A5_JestNieupraw use it, so their
// third button is named with "_NieDotyczy".
const QList<TOption> &YesNoNotApplicable()
{
    static const QList<TOption> options{
        {u"_Tak"_s, u"Tak"_s}, {u"_Nie"_s, u"Nie"_s}, {u"_NieDotyczy"_s, u"Nie dotyczy"_s}};
    return options;
}

// Builds the list in window order: the page and chapter opened last apply to every field
// added after them; the setters chain on the field just added (a TRef is good only until
// the next field is added).
class TFieldListBuilder
{
public:
    // Holds a reference to the TFieldDef in FList. The next Add appends to the list, which may
    // move its elements, so a TRef kept past that call can dangle. Every caller here finishes its
    // chained calls, or its later Step call, before the next Add.
    class TRef
    {
    public:
        explicit TRef(TFieldDef &def) : d(def) {}

        TRef &In(TInputKind input) { d.Input = input; return *this; }
        TRef &Max(int length) { d.MaxLength = length; return *this; }
        TRef &ReadOnly(bool readOnly = true) { d.ReadOnly = readOnly; return *this; }
        // Only sets LongText; this list does not read it.
        TRef &Long() { d.LongText = true; return *this; }
        TRef &Design(const QString &text) { d.DesignText = text; return *this; }
        TRef &Note(const QString &text) { d.Note = text; return *this; }
        TRef &Lead(const QString &text) { d.Lead = text; return *this; }
        TRef &Year(int year) { d.Year = year; return *this; }
        // Clears Stored, which AlwaysYes uses so that the file keeps no answer for the field.
        TRef &Unstored() { d.Stored = false; return *this; }
        TRef &Options(const QList<TOption> &options) { d.Options = options; return *this; }
        // A drop-down list that accepts only its items.
        TRef &FixedItems(const QStringList &items)
        {
            // An empty list is allowed: B1_NazwaZadania is declared with FixedItems({}) and gets
            // its items from the task catalogue.
            d.Items = items;
            d.FixedList = true;
            return *this;
        }
        TRef &Columns(const QList<TColumnDef> &columns) { d.Columns = columns; return *this; }
        // Verified under its own caption.
        TRef &Step(unsigned rules)
        {
            // Reads Caption as Add set it, so the step name is the caption passed to Add. In the
            // first year of B9 that caption is already the long step name.
            d.StepName = d.Caption;
            d.Rules = rules;
            return *this;
        }
        // Verified under another name (a step shared with the question before it).
        TRef &Step(const QString &name, unsigned rules)
        {
            // Fields given the same name share one step. For example, B8_Udzial (through Question,
            // named by its caption) and B8_Opis both use contractorsStep. Each call to Step
            // replaces Rules, so only the last Step on a field counts.
            d.StepName = name;
            d.Rules = rules;
            return *this;
        }

    private:
        TFieldDef &d;
    };

    // Every later Add stamps this page and chapter into its field until the next Chapter call.
    // Before the first call the defaults are TPage::Wstep and an empty chapter, but BuildFields
    // sets a chapter before adding anything.
    void Chapter(TPage page, const QString &chapter)
    {
        FPage = page;
        FChapter = chapter;
    }

    // Only id, kind, page, chapter and caption are set here; every other member keeps its
    // TFieldDef default until a setter changes it. Appending keeps the list in call order, which
    // is the window order.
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

    // A Tak/Nie question verified as a choice.
    TRef Question(const QString &id, const QString &caption)
    {
        // A RadioPanel with the options Tak and Nie, verified with RuleChoice under its own
        // caption.
        return Add(K::RadioPanel, id, caption).Options(YesNo()).Step(RuleChoice);
    }
    // A panel with one "Tak" button that is always chosen: a statement the program
    // prints itself, so the file keeps no answer for it.
    TRef AlwaysYes(const QString &id, const QString &caption)
    {
        // No Step is called, so the field has no rules and no step name of its own. It has the
        // single option "_Tak", so its only button is id + "_Tak".
        return Add(K::RadioPanel, id, caption).Options({{u"_Tak"_s, u"Tak"_s}}).Unstored();
    }

    // Moves the list out of the builder. BuildFields calls it once, after the last Add.
    QList<TFieldDef> Take() { return std::move(FList); }

private:
    QList<TFieldDef> FList;
    TPage FPage = TPage::Wstep;
    QString FChapter;
};

// The sixteen fixed items of A1_Wojewodztwo, in the order the drop-down list shows them. A new
// list is built on each call.
QStringList Voivodeships()
{
    return {u"Dolnośląskie"_s, u"Kujawsko-pomorskie"_s, u"Lubelskie"_s, u"Lubuskie"_s,
            u"Łódzkie"_s,      u"Małopolskie"_s,        u"Mazowieckie"_s, u"Opolskie"_s,
            u"Podkarpackie"_s, u"Podlaskie"_s,          u"Pomorskie"_s,   u"Śląskie"_s,
            u"Świętokrzyskie"_s, u"Warmińsko-mazurskie"_s, u"Wielkopolskie"_s,
            u"Zachodniopomorskie"_s};
}

// The years a schedule or a budget can be drawn up for.
QStringList Years()
{
    // Both bounds are included, giving 22 items, "2009" through "2030". A new list is built for
    // each of AZ4_Rok, BZ4_Rok and BZ5_Rok.
    QStringList years;
    for (int year = 2009; year <= 2030; ++year)
        years << QString::number(year);
    return years;
}

// Columns of the two schedule grids: the label column, then the twelve months; the rules check
// the label of every filled row.
QList<TColumnDef> ScheduleColumns(const QString &labelCaption, int labelWidth, unsigned labelRules)
{
    // Only the label column carries rules. The twelve month columns get 0, so HasCellRules depends
    // on labelRules alone: AZ4 passes 0 and BZ4 passes Required.
    QList<TColumnDef> columns{{labelCaption, labelWidth, SGE_K_Text, false, labelRules}};
    for (const QString &month : {u" I "_s, u" II"_s, u"III"_s, u"IV"_s, u" V"_s, u"VI"_s, u"VII"_s, u"VIII"_s,
                                 u"IX"_s, u" X"_s, u"XI"_s, u"XII"_s})
        columns.append({month, 30, SGE_K_Text, false, 0});
    return columns;
}

// Year 1 keeps the plain chapter prefix, and later years insert "R" and the year. For example,
// ("B3", 1) gives "B3_" and ("B9", 3) gives "B9R3_", so the same suffix yields a distinct id in
// each year.
QString YearPrefix(const QString &chapter, int year)
{
    const QString base = chapter;
    return year == 1 ? base + u'_' : base + u'R' + QString::number(year) + u'_';
}

// Chapter B3: persons, institutions and the 3 x 5 table of beneficiaries of one year.
// The "Razem" cells are sums kept by the window.
void AddBeneficiaries(TFieldListBuilder &b, int year)
{
    // For example, year 2 gives ids such as "B3R2_LiczbaOsob" and "B3R2_1_5".
    const QString prefix = YearPrefix(u"B3"_s, year);
    // Kept in a variable so that year 1 can add its step below. That call comes before the next
    // Add, while the TRef is still valid.
    auto osoby = b.Add(K::Edit, prefix + u"LiczbaOsob"_s, u"Liczba osób"_s).In(I::Count).Year(year);
    // Years 2 and 3 get no step for their fields, so only the first year's first field carries the
    // chapter's step.
    if (year == 1) {
        // The step covers the whole chapter and checks nothing; it rides on the chapter's
        // first field so that the pass meets it in its place.
        osoby.Step(u"Przewidywana liczba beneficjentów ostatecznych objętych wsparciem "
                   "w\u00A0ramach realizacji zadania"_s,
                   0);
    }
    b.Add(K::Edit, prefix + u"LiczbaInstytucji"_s, u"Liczba instytucji"_s).In(I::Count).Year(year);

    // The suffix is row_column of the beneficiaries table. There are no cells 2_1 or 3_1, so the
    // table has 5 + 4 + 4 = 13 cells per year.
    struct TCellDef
    {
        QString suffix;
        QString caption;
        bool sum;
    };
    static const TCellDef cells[] = {
        {u"1_1"_s, u"Dzieci i młodzież niepełnosprawna - orzeczenie o niepełnosprawności"_s, false},
        {u"1_2"_s, u"Dzieci i młodzież niepełnosprawna - stopień znaczny"_s, false},
        {u"1_3"_s, u"Dzieci i młodzież niepełnosprawna - stopień umiarkowany"_s, false},
        {u"1_4"_s, u"Dzieci i młodzież niepełnosprawna - stopień lekki"_s, false},
        {u"1_5"_s, u"Dzieci i młodzież niepełnosprawna - razem"_s, true},
        {u"2_2"_s, u"Dorosłe osoby niepełnosprawne - stopień znaczny"_s, false},
        {u"2_3"_s, u"Dorosłe osoby niepełnosprawne - stopień umiarkowany"_s, false},
        {u"2_4"_s, u"Dorosłe osoby niepełnosprawne - stopień lekki"_s, false},
        {u"2_5"_s, u"Dorosłe osoby niepełnosprawne - razem"_s, true},
        {u"3_2"_s, u"Razem - stopień znaczny"_s, true},
        {u"3_3"_s, u"Razem - stopień umiarkowany"_s, true},
        {u"3_4"_s, u"Razem - stopień lekki"_s, true},
        {u"3_5"_s, u"Razem - ogółem"_s, true},
    };
    // Cells marked as sums become read-only; for example, "B3_3_5" is read-only and "B3_1_1" is
    // not. Each year adds 2 + 13 = 15 fields.
    for (const TCellDef &cell : cells)
        b.Add(K::Edit, prefix + cell.suffix, cell.caption).In(I::Count).Year(year).ReadOnly(cell.sum);
}

// Chapter B9: the budget summary of one year. The first year is filled from the budget
// attachment except for the three amounts the user types; in the later years the window
// keeps the four sums.
void AddBudgetSummary(TFieldListBuilder &b, int year)
{
    // One row for each of the twelve amounts, each added once per year.
    struct TAmountDef
    {
        QString suffix;
        QString caption;
        // True for nine amounts. The three with false (WysSrotFinansBenefi,
        // WartWkladuNiefinansWolont, WartWkladuRzecz) stay editable in year 1.
        bool fromBudget;          // first year: filled from the budget attachment
        // True for LaczneKoszty, WkladWlasny2, WartWkladuNiefinans and WnioskowanaKwota; these
        // four are read-only in years 2 and 3.
        bool sumInLaterYears;     // second and third year: kept by the window
        // Set only for the three amounts typed in year 1. When set, it replaces the caption, so
        // Step(firstYearRules) verifies under it.
        QString firstYearStep; // first year: verified under this name
        unsigned firstYearRules;
        unsigned laterYearRules;  // verified under its caption in the later years
    };
    static const TAmountDef amounts[] = {
        {u"CalkowityKoszt"_s, u"Całkowita wartość zadania"_s, true, false, {}, 0, FilledAmount},
        {u"WkladWlasny"_s, u"Wkład własny Wnioskodawcy"_s, true, false, {}, 0, FilledAmount},
        {u"LaczneKoszty"_s, u"Łączne koszty kwalifikowalne zadania"_s, true, true, {}, 0, 0},
        {u"WkladWlasny2"_s, u"Wkład własny Wnioskodawcy w kosztach kwalifikowalnych"_s, true, true, {}, 0, 0},
        {u"WysSrotFinans"_s, u"Wysokość środków finansowych"_s, true, false, {}, 0, FilledAmount},
        {u"WysSrotFinansBenefi"_s, u"W tym wpłaty i opłaty beneficjentów ostatecznych zadania"_s, false, false,
         u"Wysokość środków finansowych: W tym wpłaty i opłaty beneficjentów ostatecznych zadania"_s,
         BeneficiaryAmount, BeneficiaryAmount},
        {u"WartWkladuNiefinans"_s, u"Wartość wkładu niefinansowego"_s, true, true, {}, 0, FilledAmount},
        {u"WartWkladuNiefinansWolont"_s, u"Wartość pracy wolontariuszy"_s, false, false,
         u"Wartość wkładu niefinansowego: Wartość pracy wolontariuszy"_s, FilledAmount, FilledAmount},
        {u"WartWkladuRzecz"_s, u"Wartość wkładu rzeczowego"_s, false, false,
         u"Wartość wkładu niefinansowego: Wartość wkładu rzeczowego"_s, FilledAmount, FilledAmount},
        {u"WnioskowanaKwota"_s, u"Wnioskowana kwota dofinansowania ze środków VORAN"_s, true, true, {}, 0, 0},
        {u"KosztyBiezace"_s, u"Koszty bieżące"_s, true, false, {}, 0, FilledAmount},
        {u"KosztyInwest"_s, u"Koszty inwestycyjne"_s, true, false, {}, 0, FilledAmount},
    };
    const QString prefix = YearPrefix(u"B9"_s, year);
    for (const TAmountDef &amount : amounts) {
        if (year == 1) {
            // For example, WartWkladuRzecz in year 1 gets the caption "Wartość wkładu
            // niefinansowego: Wartość wkładu rzeczowego". Year-1 fields get no Year call and keep
            // TFieldDef's default, and only they show the design text "0,00 zł".
            const QString caption = amount.firstYearStep.isEmpty() ? amount.caption : amount.firstYearStep;
            auto field = b.Add(K::Edit, prefix + amount.suffix, caption)
                             .In(I::Money)
                             .ReadOnly(amount.fromBudget)
                             .Design(u"0,00 zł"_s);
            // Only the three typed amounts get a step in year 1. The nine read-only amounts are
            // added without rules.
            if (!amount.firstYearStep.isEmpty())
                field.Step(amount.firstYearRules);
        } else {
            // Later years keep the plain caption, so their steps are named by it. For example,
            // "B9R2_KosztyBiezace" is verified under "Koszty bieżące".
            auto field = b.Add(K::Edit, prefix + amount.suffix, amount.caption)
                             .In(I::Money)
                             .Year(year)
                             .ReadOnly(amount.sumInLaterYears);
            // LaczneKoszty, WkladWlasny2 and WnioskowanaKwota carry 0 and get no step.
            // WartWkladuNiefinans is read-only in later years but still gets FilledAmount.
            if (amount.laterYearRules)
                field.Step(amount.laterYearRules);
        }
    }
}

// What the list tables' notes say about their rows.
const QString TableRowsNote =
    u"Wpisanie czegokolwiek w ostatni, pusty wiersz tabeli dodaje pod nim nowy, pusty wiersz; wiersz, "
    u"z którego usunie się całą treść, znika z tabeli."_s;

// Called only from Fields(), once. The order of the calls below is the order of the list, and
// steps are met in that order.
QList<TFieldDef> BuildFields()
{
    TFieldListBuilder b;

    // Part W: the competition.
    b.Chapter(TPage::Wstep, u"W_Chapter1"_s);
    // W_NumerKonkursu and W_DataKonkursu land on TPage::Wstep in chapter "W_Chapter1", set by the
    // Chapter call just above.
    b.Add(K::Edit, u"W_NumerKonkursu"_s, u"Numer konkursu"_s).Step(Required);
    b.Add(K::Edit, u"W_DataKonkursu"_s, u"Data konkursu"_s).In(I::Date).Step(RequiredDate);

    // Part A: the applicant.
    b.Chapter(TPage::PartA, u"A_Chapter1"_s);
    b.Add(K::Memo, u"A1_PelnaNazwa"_s, u"Pełna nazwa Wnioskodawcy"_s).Step(Required);
    b.Add(K::Edit, u"A1_Miejscowosc"_s, u"Miejscowość"_s).Step(Required);
    b.Add(K::Edit, u"A1_Ulica"_s, u"Ulica"_s).Step(Required);
    b.Add(K::Edit, u"A1_NrPosesji"_s, u"Numer posesji"_s).Step(Required);
    // Max(6) sets MaxLength; the postal code also carries RulePostalCode on top of Required.
    b.Add(K::Edit, u"A1_KodPocztowy"_s, u"Kod pocztowy"_s).In(I::PostalCode).Max(6).Step(Required | RulePostalCode);
    b.Add(K::Edit, u"A1_Gmina"_s, u"Gmina"_s).Step(Required);
    b.Add(K::Edit, u"A1_Powiat"_s, u"Powiat"_s).Step(Required);
    // The combo box accepts only the sixteen voivodeships, and Required adds RuleNoNieDotyczy to
    // the filled check.
    b.Add(K::ComboBox, u"A1_Wojewodztwo"_s, u"Województwo"_s).FixedItems(Voivodeships()).Step(Required);
    b.Add(K::Edit, u"A1_Kierunkowy"_s, u"Numer kierunkowy"_s).In(I::Phone).Max(8).Step(FilledPhone);
    b.Add(K::Edit, u"A1_NrTelefonu"_s, u"Numer telefonu"_s).In(I::Phone).Max(15).Step(Required | RulePhone);
    b.Add(K::Edit, u"A1_NrFaxu"_s, u"Numer faksu"_s).In(I::Phone).Max(15).Step(FilledPhone);
    b.Add(K::Edit, u"A1_Email"_s, u"Adres Email"_s).In(I::Email).Step(Filled | RuleEmail);
    b.Add(K::Edit, u"A1_Homesite"_s, u"Strona internetowa"_s).In(I::WebAddress).Design(u"http://"_s).Step(Filled | RuleWebAddress);

    b.Chapter(TPage::PartA, u"A_Chapter2"_s);
    // A typed table: each column's rules apply to the cells of the filled rows, and Step(Filled)
    // sets the table's own rules under its caption.
    b.Add(K::TypedTable, u"A2_Reprezentanci"_s, u"Osoby uprawnione do reprezentowania Wnioskodawcy"_s)
        .Columns({{u"Imię i nazwisko"_s, 200, SGE_K_Text, false, Required},
                  {u"Funkcja"_s, 200, SGE_K_Text, false, Required}})
        .Note(TableRowsNote)
        .Step(Filled);

    b.Chapter(TPage::PartA, u"A_Chapter3"_s);
    b.Add(K::TypedTable, u"A3_OsobyUpowaznione"_s, u"Osoby upoważnione do składania wyjaśnień dotyczących wniosku"_s)
        .Columns({{u"Imię i nazwisko"_s, 200, SGE_K_Text, false, Required},
                  {u"nr telefonu"_s, 100, SGE_K_Phone, false, FilledPhone},
                  {u"e-mail"_s, 150, SGE_K_Email, false, Filled | RuleEmail}})
        .Note(TableRowsNote)
        .Step(Filled);

    b.Chapter(TPage::PartA, u"A_Chapter4"_s);
    b.Question(u"A4_Zobowiazany"_s, u"Czy Wnioskodawca jest zobowiązany do wpłat na rzecz VORAN?"_s);
    // Unlike Required, this combination leaves out RuleNoNieDotyczy.
    b.Add(K::Edit, u"A4_IdVoran"_s, u"Numer identyfikacyjny VORAN"_s).In(I::VoranNo).Step(RuleFilled | RuleFundNo);
    b.Add(K::Memo, u"A4_Podstawa1"_s, u"Podstawa zwolnienia z wpłat na rzecz VORAN"_s).Step(Filled);
    b.Add(K::RadioPanel, u"A4_Zalega"_s, u"Czy Wnioskodawca zalega z wpłatami na rzecz VORAN?"_s)
        .Options(YesNoNotApplicable())
        .Step(RuleChoice);
    b.Add(K::Edit, u"A4_Kwota"_s, u"Kwota zaległości z tytułu wpłat"_s).In(I::Money).Step(FilledAmount);

    b.Chapter(TPage::PartA, u"A_Chapter5"_s);
    b.Add(K::Memo, u"A5_Status"_s, u"Status prawny"_s).Step(Filled);
    b.Add(K::Edit, u"A5_NrRejestru"_s, u"Nr rejestru sądowego (KRS)"_s).In(I::KRS).Step(Filled | RuleKRS);
    b.Add(K::Edit, u"A5_DataRejestru"_s, u"Data wpisu do rejestru sądowego"_s).In(I::Date).Step(RuleFilled | RuleDate);
    b.Add(K::Edit, u"A5_Organ"_s, u"Organ założycielski"_s).Step(Filled);
    b.Add(K::Edit, u"A5_REGON"_s, u"REGON"_s).In(I::REGON).Step(RuleFilled | RuleREGON);
    b.Add(K::Edit, u"A5_NIP"_s, u"Nr identyfikacyjny NIP"_s).In(I::NIP).Step(Required | RuleNIP);
    b.Question(u"A5_ZawieraZapis"_s,
               u"Czy statut Wnioskodawcy zawiera zapis o działalności na rzecz osób niepełnosprawnych"_s);
    b.Question(u"A5_JestOrgPub"_s, u"Czy Wnioskodawca jest organizacją pożytku publicznego"_s);
    b.Question(u"A5_JestPodatnikiem"_s, u"Czy Wnioskodawca jest podatnikiem podatku VAT"_s);
    b.Add(K::Memo, u"A5_PodstawaZw"_s,
          u"Jeżeli Wnioskodawca nie jest podatnikiem podatku VAT należy podać podstawę prawną "
          "zwolnienia z podatku VAT"_s)
        .Step(Filled);
    b.Add(K::RadioPanel, u"A5_JestNieupraw"_s,
          u"Wnioskodawca jest podatnikiem podatku VAT, lecz nie jest uprawniony do obniżenia kwoty podatku"_s)
        .Options(YesNoNotApplicable())
        .Step(RuleChoice);
    b.Add(K::Memo, u"A5_PodstawaNieObniz"_s, u"Podstawa prawna obniżenia kwoty podatku VAT"_s).Step(Filled);

    b.Chapter(TPage::PartA, u"A_Chapter6"_s);
    b.Add(K::Memo, u"A6_Nieodplatna"_s, u"Działalność nieodpłatna"_s).Long().Step(Filled);
    b.Add(K::Memo, u"A6_Odplatna"_s, u"Działalność odpłatna"_s).Long().Step(Filled);

    b.Chapter(TPage::PartA, u"A_Chapter7"_s);
    b.Add(K::Edit, u"A7_Numer"_s, u"Numer wpisu do rejestru przedsiębiorców:"_s).Step(Filled);
    b.Add(K::Memo, u"A7_Przedmiot"_s, u"Przedmiot działalności gospodarczej:"_s).Long().Step(Filled);

    b.Chapter(TPage::PartA, u"A_Chapter8"_s);
    b.Question(u"A8_Prowadzi"_s,
               u"Czy Wnioskodawca prowadzi działalność rehabilitacyjną na rzecz osób niepełnosprawnych"_s);
    b.Add(K::Edit, u"A8_Data"_s, u"Od kiedy Wnioskodawca prowadzi działalność na rzecz osób niepełnosprawnych"_s)
        .In(I::Date)
        .Step(Filled | RuleDate);
    b.Add(K::Memo, u"A8_Opis"_s,
          u"Krótki opis działań zrealizowanych przez Wnioskodawcę na rzecz osób niepełnosprawnych"_s)
        .Long()
        .Step(Filled);

    b.Chapter(TPage::PartA, u"A_Chapter9"_s);
    b.Question(u"A9_CzyKorzystal"_s, u"Czy Wnioskodawca korzystał ze środków VORAN"_s);
    // Uses the caption of A9_CzyKorzystal as its step name, so the question and this table are
    // verified as one step. The question's RuleChoice and the table's Filled both belong to that
    // step.
    b.Add(K::TypedTable, u"A9_InfoOKorzystaniu"_s, u"Informacja o korzystaniu ze środków VORAN"_s)
        .Columns({{u"Cel"_s, 250, SGE_K_Text, true, Required},
                  {u"Numer umowy"_s, 120, SGE_K_Text, true, Required},
                  {u"Data umowy"_s, 95, SGE_K_Date, false, RequiredDate},
                  {u"Kwota przyznana"_s, 95, SGE_K_Cash, false, Required | RuleAmount},
                  {u"Termin Rozliczenia"_s, 99, SGE_K_Date, false, RequiredDate},
                  {u"Kwota rozliczona"_s, 95, SGE_K_Cash, false, Required | RuleAmount}})
        .Step(u"Czy Wnioskodawca korzystał ze środków VORAN"_s, Filled);
    // The two totals are read-only and carry no step.
    b.Add(K::Edit, u"A9_TotalPrzyznana"_s, u"Razem: kwota przyznana"_s).ReadOnly();
    b.Add(K::Edit, u"A9_TotalRozliczona"_s, u"Razem: kwota rozliczona"_s).ReadOnly();

    b.Chapter(TPage::PartA, u"A_Chapter10"_s);
    b.Question(u"A10_Wypis"_s, u"1. Aktualny wypis z rejestru sądowego"_s);
    b.Question(u"A10_Statut"_s, u"2. Aktualny statut - opatrzony pieczęcią Sądu"_s);
    b.Question(u"A10_Pelno"_s, u"3. Pełnomocnictwo"_s);
    // Points 4 and 5 of the attachment list are always answered Tak and are not stored; the other
    // points are ordinary Tak/Nie questions.
    b.AlwaysYes(u"A10_OswONieposiadaniu"_s, u"4. Oświadczenie o nieposiadaniu wymagalnych zobowiązań"_s);
    b.AlwaysYes(u"A10_OswOPosiadaniuRachunku"_s, u"5. Oświadczenie o posiadaniu rachunku bankowego"_s);
    b.Question(u"A10_Umowa"_s, u"6. Umowa partnerska (lub porozumienie)"_s);
    b.Question(u"A10_Inne"_s, u"7. Inne dokumenty, wymagane zgodnie z ogłoszeniem o konkursie"_s);

    // The jobs page.
    b.Chapter(TPage::Jobs, u"B_Top_Chapter"_s);
    // A Label with no step; the page and chapter switch to TPage::Jobs and "B_Top_Chapter".
    b.Add(K::Label, u"Zadania_Count"_s, u"Liczba zadań"_s);

    // Part B: the selected job.
    b.Chapter(TPage::PartB, u"B_Chapter1"_s);
    // One name shared by the task combo box and the three subtask check boxes below, so all four
    // are verified as one step.
    const QString taskStep = u"Nazwa zadania o zlecenie realizacji którego ubiega się Wnioskodawca"_s;
    // The items come from the task catalogue.
    b.Add(K::ComboBox, u"B1_NazwaZadania"_s, taskStep).FixedItems({}).Step(Required);
    b.Add(K::Edit, u"B1_TytulZadania"_s, u"Tytuł zadania, ustalony (nadany) przez Wnioskodawcę"_s).Step(Required);
    b.Add(K::Label, u"B1_NazwaZadania_Opis"_s, u"Opis wybranego zadania"_s);
    // One of the subtasks must be chosen when the task has two or three of them.
    b.Add(K::CheckBox, u"B1_NazwaZadania_Podzadanie1"_s, u"Podzadanie 1"_s).Step(taskStep, RuleChoice);
    b.Add(K::CheckBox, u"B1_NazwaZadania_Podzadanie2"_s, u"Podzadanie 2"_s).Step(taskStep, RuleChoice);
    b.Add(K::CheckBox, u"B1_NazwaZadania_Podzadanie3"_s, u"Podzadanie 3"_s).Step(taskStep, RuleChoice);
    b.Add(K::RadioPanel, u"B1_ZakresTeryt"_s, u"Zakres terytorialny zadania "_s)
        .Options({{u"_Ponad"_s, u"ponadregionalne"_s}, {u"_Reg"_s, u"regionalne "_s}, {u"_Lok"_s, u"lokalne  "_s}})
        .Step(RuleChoice);
    b.Add(K::Memo, u"B1_CelZadania"_s, u"Cel zadania"_s).Long().Step(Required);
    b.Add(K::Memo, u"B1_OpisZadania"_s, u"Opis zadania"_s).Long().Step(Required);
    b.Add(K::Memo, u"B1_DoborInstrum"_s,
          u"Dobór instrumentów służących realizacji zadania oraz wybór rodzaju udzielonego wsparcia"_s)
        .Long()
        .Step(Required);
    b.Add(K::Memo, u"B1_Miejsca"_s, u"Planowane miejsce lub miejsca realizacji zadania"_s).Long().Step(Required);
    b.Add(K::RadioPanel, u"B1_CharakterZad"_s, u"Charakter zadania"_s)
        .Options({{u"_ciagly"_s, u"ciągły "_s}, {u"_cykliczny"_s, u"cykliczny"_s}, {u"_jednorazowy"_s, u"jednorazowy"_s}})
        .Step(RuleChoice);
    // The only items are "1 rok", "2 lata" and "3 lata".
    b.Add(K::ComboBox, u"B1_IleLat"_s, u"Na ile lat to zadanie zostało zaplanowane:"_s)
        .FixedItems({u"1 rok"_s, u"2 lata"_s, u"3 lata"_s})
        .Step(Required);
    b.Add(K::Edit, u"B1_Od"_s, u"Termin realizacji zadania: rozpoczęcie: "_s).In(I::Date).Step(RequiredDate);
    b.Add(K::Edit, u"B1_Do"_s, u"Termin realizacji zadania: zakończenie: "_s).In(I::Date).Step(RuleFilled | RuleDate);
    b.Add(K::RadioPanel, u"B1_RealizWRamach"_s, u"Zadanie realizowane jest w ramach działalności :"_s)
        .Options({{u"_Nieodpl"_s, u"nieodpłatnej "_s}, {u"_Odplat"_s, u"odpłatnej  "_s}})
        .Step(RuleChoice);

    b.Chapter(TPage::PartB, u"B_Chapter2"_s);
    b.Add(K::Memo, u"B2_Beneficjenci"_s, u"Beneficjenci ostateczni zadania"_s).Long().Step(Required);
    b.Add(K::Memo, u"B2_NalezyWykazac"_s, u"Należy wykazać, iż zakładana liczba beneficjentów ostatecznych..."_s)
        .Long()
        .Step(Required);

    b.Chapter(TPage::PartB, u"B_Chapter3"_s);
    // Years 1 to 3 in turn give 3 × 15 = 45 fields in B_Chapter3: all of year 1, then year 2, then
    // year 3.
    for (int year = 1; year <= 3; ++year)
        AddBeneficiaries(b, year);

    b.Chapter(TPage::PartB, u"B_Chapter4"_s);
    b.Add(K::Memo, u"B4_Rezultaty"_s, u"Jakie są zakładane rezultaty zadania, oraz jak rezultaty te będą badane."_s)
        .Long()
        .Step(Required);

    b.Chapter(TPage::PartB, u"B_Chapter5"_s);
    b.Add(K::Memo, u"B5_Bazowe"_s, u"Wskaźniki bazowe"_s).Long().Step(Required);
    b.Add(K::Memo, u"B5_Wkladu"_s, u"Wskaźniki wkładu "_s).Long().Step(Required);
    b.Add(K::Memo, u"B5_Produktu"_s, u"Wskaźniki produktu"_s).Long().Step(Required);
    b.Add(K::Memo, u"B5_Rezultatu"_s, u"Wskaźniki rezultatu"_s).Long().Step(Required);
    b.Add(K::Memo, u"B5_Opis"_s, u"Opis spodziewanego przez Wnioskodawcę oddziaływania zadania:   "_s).Long().Step(Required);

    b.Chapter(TPage::PartB, u"B_Chapter6"_s);
    b.Add(K::Memo, u"B6_Kadry"_s, u"Posiadane zasoby kadrowe wskazujące na możliwość realizacji zadania"_s)
        .Long()
        .Step(Required);
    b.Add(K::Memo, u"B6_Lokale"_s,
          u"Posiadane zasoby lokalowe, rzeczowe i techniczne wskazujące na możliwość realizacji zadania"_s)
        .Long()
        .Step(Required);
    b.Add(K::Memo, u"B6_Doswiadczenie"_s,
          u"Doświadczenie Wnioskodawcy (Partnera/Partnerów) przy realizacji zadań o podobnej tematyce"_s)
        .Long()
        .Step(Required);

    b.Chapter(TPage::PartB, u"B_Chapter7"_s);
    b.Add(K::Memo, u"B7_NazwaAdres"_s, u"Nazwa i adres Partnera"_s).Long().Step(Filled);
    b.Add(K::Memo, u"B7_Opis"_s, u"Opis zakresu odpowiedzialności Partnera:"_s).Long().Step(Filled);

    b.Chapter(TPage::PartB, u"B_Chapter8"_s);
    // Used both as the question's caption, and thus its step name, and as the step of B8_Opis, so
    // the question and the description form one step.
    const QString contractorsStep = u"Udział wykonawców zewnętrznych w realizacji zadania"_s;
    b.Question(u"B8_Udzial"_s, contractorsStep);
    b.Add(K::Memo, u"B8_Opis"_s, u"Opis udziału wykonawców zewnętrznych"_s).Long().Step(contractorsStep, Filled);

    b.Chapter(TPage::PartB, u"B_Chapter9"_s);
    // Adds 3 × 12 = 36 amounts, all twelve of year 1 first.
    for (int year = 1; year <= 3; ++year)
        AddBudgetSummary(b, year);

    b.Chapter(TPage::PartB, u"B_Chapter10"_s);
    // The same shared-step pattern as chapter B8, for B10_Powiazane and B10_Opis.
    const QString linksStep = u"Czy występują powiązania zadania, z innymi zadaniami/projektami finansowanymi "
                            "ze środków VORAN"_s;
    b.Question(u"B10_Powiazane"_s, linksStep);
    b.Add(K::Memo, u"B10_Opis"_s, u"Opis powiązań z innymi zadaniami/projektami"_s).Long().Step(linksStep, Filled);

    b.Chapter(TPage::PartB, u"B_Chapter11"_s);
    // The first three attachment points are always Tak and not stored; points 4 to 7 are Tak/Nie
    // questions.
    b.AlwaysYes(u"B11_Harmonogram"_s, u"1. Harmonogram realizacji zadania"_s);
    b.AlwaysYes(u"B11_Budzet"_s, u"2. Budżet zadania - kalkulacja wydatków kwalifikowalnych zadania"_s);
    b.AlwaysYes(u"B11_Uzasadnienie"_s, u"3. Uzasadnienie potrzeby realizacji zadania"_s);
    b.Question(u"B11_DokumentacjaTech"_s, u"4. Dokumentacja techniczna"_s);
    b.Question(u"B11_UzasDofin"_s, u"5. a. Uzasadnienie potrzeby dofinansowania wydawnictwa"_s);
    b.Question(u"B11_InfOWyd"_s, u"5. b. Informacja o liczbie wszystkich dotychczasowych wydań"_s);
    b.Question(u"B11_OcenMeryt"_s, u"5. c. Ocena merytorycznej przydatności publikacji "_s);
    b.Question(u"B11_KwotaWnioskowana"_s, u"6. Kwota wnioskowana ze środków VORAN"_s);
    b.Question(u"B11_Inne"_s, u"7. Inne dokumenty, wymagane zgodnie z ogłoszeniem o konkursie"_s);

    b.Chapter(TPage::PartB, u"B_Chapter12"_s);
    // The statements of the job: each point answered by an option group is its question, the
    // points before it (and the opening words) stand above it.
    const QList<TStatementPoint> &points = JobStatementPoints();
    // Index of the first point not yet shown as the lead of a question. Only group points reset
    // it, to the index after them.
    qsizetype unanswered = 0;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const TStatementPoint &point = points.at(i);
        if (point.Group.isEmpty())
            continue;
        QStringList lead;
        // Only the first question gets the opening words. With the seven points of
        // JobStatementPoints, B12_Pt4 (index 3) gets the intro plus points 1 to 3, and B12_Pt7
        // (index 6) gets points 5 and 6.
        if (unanswered == 0)
            lead << JobStatementIntro;
        // The loop reads only the points between the previous group and this one, which all have
        // Text. Points after the last group would appear in no lead.
        for (qsizetype k = unanswered; k < i; ++k)
            lead << points.at(k).Text;
        // The caption shows both wordings with their answers, for example "4) w ramach realizacji
        // zadania planowane jest pobieranie (Tak) / nie jest planowane pobieranie (Nie) opłat…".
        // The step is named by the point's 1-based position: index 3 gives "Punkt 4 oświadczenia".
        unanswered = i + 1;
        b.Add(K::FlowRadioPanel, point.Group,
              point.Before + point.YesWords + u" (Tak) / "_s + point.NoWords + u" (Nie)"_s + point.After)
            .Lead(lead.join(u'\n'))
            .Options(YesNo())
            .Step(u"Punkt %1 oświadczenia"_s.arg(i + 1), RuleChoice);
    }
    b.Add(K::Edit, u"B12_Miejscowosc1"_s, u"Oświadczenie, część 1: Miejscowość "_s).Step(Required);
    b.Add(K::Edit, u"B12_Data1"_s, u"Oświadczenie, część 1: Data"_s).In(I::Date).Step(RequiredDate);
    b.Add(K::Edit, u"B12_Podpis1"_s, u"Oświadczenie, część 1: Podpis"_s).Step(Required);
    // A check box with no step, between the two signature blocks of the statement.
    b.Add(K::CheckBox, u"B12_NieDotyczy"_s, u"Nie dotyczy (Wnioskodawca nie jest podatnikiem podatku VAT)"_s);
    b.Add(K::Edit, u"B12_Miejscowosc2"_s, u"Oświadczenie, część 2: Miejscowość "_s).Step(Required);
    b.Add(K::Edit, u"B12_Data2"_s, u"Oświadczenie, część 2: Data"_s).In(I::Date).Step(RequiredDate);
    b.Add(K::Edit, u"B12_Podpis2"_s, u"Oświadczenie, część 2: Podpis"_s).Step(Required);

    // Attachments of part A.
    b.Chapter(TPage::AZ2, u"AZ2_Chapter"_s);
    // The step names begin with "Oświadczenie:" instead of the field captions. The same names are
    // used again on page AZ3.
    b.Add(K::Edit, u"AZ2_Miejscowosc"_s, u"Miejscowość"_s).Step(u"Oświadczenie: Miejscowość "_s, Required);
    b.Add(K::Edit, u"AZ2_DataOsw"_s, u"Data oświadczenia"_s).In(I::Date).Step(u"Oświadczenie: Data"_s, RequiredDate);
    // Shares the step "Oświadczenie: Data" with AZ2_DataOsw, so the date of the statement and the
    // "as of" date are verified together.
    b.Add(K::Edit, u"AZ2_Data"_s, u"Stan na dzień"_s).In(I::Date).Step(u"Oświadczenie: Data"_s, RequiredDate);
    b.Add(K::Edit, u"AZ2_Nazwa"_s, u"Nazwa Wnioskodawcy"_s).Step(u"Oświadczenie: Nazwa"_s, Required);
    b.Add(K::Edit, u"AZ2_Adres"_s, u"Adres Wnioskodawcy"_s).Step(u"Oświadczenie: Adres"_s, Required);
    b.Add(K::Edit, u"AZ2_NIP"_s, u"NIP Wnioskodawcy"_s).In(I::NIP).Step(u"Oświadczenie: NIP"_s, Required | RuleNIP);
    b.Add(K::Edit, u"AZ2_Podpis"_s, u"Podpis osoby upoważnionej"_s).Step(u"Oświadczenie: Podpis"_s, Required);

    b.Chapter(TPage::AZ3, u"AZ3_Chapter"_s);
    b.Add(K::Edit, u"AZ3_Miejscowosc"_s, u"Miejscowość"_s).Step(u"Oświadczenie: Miejscowość "_s, Required);
    b.Add(K::Edit, u"AZ3_DataOsw"_s, u"Data oświadczenia"_s).In(I::Date).Step(u"Oświadczenie: Data"_s, RequiredDate);
    b.Add(K::Edit, u"AZ3_Data"_s, u"Stan na dzień"_s).In(I::Date).Step(u"Oświadczenie: Data"_s, RequiredDate);
    b.Add(K::Edit, u"AZ3_Nazwa"_s, u"Nazwa Wnioskodawcy"_s).Step(u"Oświadczenie: Nazwa"_s, Required);
    b.Add(K::Edit, u"AZ3_Adres"_s, u"Adres Wnioskodawcy"_s).Step(u"Oświadczenie: Adres"_s, Required);
    b.Add(K::Edit, u"AZ3_NIP"_s, u"NIP Wnioskodawcy"_s).In(I::NIP).Step(u"Oświadczenie: NIP"_s, Required | RuleNIP);
    // The account column adds RuleBankAccount; the third column needs only to be filled.
    b.Add(K::TypedTable, u"AZ3_Rachunki"_s, u"Lista rachunków"_s)
        .Columns({{u"Nazwa banku"_s, 200, SGE_K_Text, false, Required},
                  {u"nr rachunku"_s, 150, SGE_K_IBAN, false, Required | RuleBankAccount},
                  {u"informacja o ewentualnych obciążeniach"_s, 200, SGE_K_Text, false, Filled}})
        .Step(Filled);
    b.Add(K::Edit, u"AZ3_Podpis"_s, u"Podpis osoby upoważnionej"_s).Step(u"Oświadczenie: Podpis"_s, Required);

    b.Chapter(TPage::AZ4, u"AZ4_Chapter"_s);
    b.Add(K::ComboBox, u"AZ4_Rok"_s, u"Oświadczenie: Rok "_s).FixedItems(Years()).Step(Required);
    // No Step is called, and the label column gets 0 from ScheduleColumns, so this grid has no
    // rules at all.
    b.Add(K::Grid, u"AZ4_Grid"_s, u"Harmonogram realizacji projektu"_s).Columns(ScheduleColumns(u"Nazwa zadania"_s, 300, 0));
    b.Add(K::Edit, u"AZ4_Sporzadzil"_s, u"Oświadczenie: Sporządził"_s).Step(Required);
    b.Add(K::Edit, u"AZ4_Telefon"_s, u"Oświadczenie: Sporządził - telefon"_s).In(I::Phone).Step(FilledPhone);
    b.Add(K::Edit, u"AZ4_Podpis"_s, u"Oświadczenie: Podpis"_s).Step(Required);

    // Attachments of the selected job.
    b.Chapter(TPage::BZ4, u"BZ4_Chapter"_s);
    b.Add(K::Label, u"BZ4_NazwaZadania"_s, u"Nazwa zadania"_s);
    b.Add(K::ComboBox, u"BZ4_Rok"_s, u"Oświadczenie: Rok "_s).FixedItems(Years()).Step(Required);
    // Each filled row's label must meet Required, and the grid itself gets Filled.
    b.Add(K::Grid, u"BZ4_Grid"_s, u"Harmonogram"_s)
        .Columns(ScheduleColumns(u"Nazwa podzadania"_s, 200, Required))
        .Step(Filled);
    b.Add(K::Edit, u"BZ4_Sporzadzil"_s, u"Oświadczenie: Sporządził"_s).Step(Required);
    b.Add(K::Edit, u"BZ4_Telefon"_s, u"Oświadczenie: Sporządził - telefon"_s).In(I::Phone).Step(FilledPhone);
    b.Add(K::Edit, u"BZ4_Podpis"_s, u"Oświadczenie: Podpis"_s).Step(Required);

    b.Chapter(TPage::BZ5, u"BZ5_Chapter"_s);
    b.Add(K::Label, u"BZ5_NazwaZadania"_s, u"Nazwa zadania"_s);
    b.Add(K::ComboBox, u"BZ5_Rok"_s, u"Oświadczenie: Rok "_s).FixedItems(Years()).Step(Required);
    // The columns give only a caption and leave the other TColumnDef members at their defaults.
    // Neither budget table gets a Step.
    b.Add(K::TypedTable, u"BZ5_Grid"_s, u"Kalkulacja wydatków kwalifikowalnych zadania"_s)
        .Columns({{u"L.p."_s},
                  {u"Rodzaje kosztów kwalifikowalnych"_s},
                  {u"Kalkulacja kosztu"_s},
                  {u"Rodzaj dokumentu rozliczeniowego, który będzie potwierdzać  poniesione koszty"_s},
                  {u"Procentowy udział sumy kosztów danej kategorii, finansowanych ze środków VORAN, "
                   u"do łącznej wysokości kwoty wnioskowanego dofinansowania zadania"_s},
                  {u"Ogółem"_s},
                  {u"ze środków VORAN"_s},
                  {u"Wkład własny Wnioskodawcy - finansowy"_s},
                  {u"Wkład własny Wnioskodawcy - niefinansowy"_s}});
    b.Add(K::TypedTable, u"BZ5_GridSmall"_s, u"Koszty zadania"_s)
        .Columns({{u"L.p."_s}, {u"Kategorie kosztów zadania"_s}, {u"Kwota (w zł)"_s}, {u"Uwagi"_s}});
    b.Add(K::Edit, u"BZ5_Sporzadzil"_s, u"Oświadczenie: Sporządził"_s).Step(Required);
    b.Add(K::Edit, u"BZ5_Telefon"_s, u"Oświadczenie: Sporządził - telefon"_s).In(I::Phone).Step(FilledPhone);
    b.Add(K::Edit, u"BZ5_Podpis"_s, u"Oświadczenie: Podpisy"_s).Step(Required);

    // Ends the list; every field added above, in order.
    return b.Take();
}

} // namespace

// Built on the first call and never changed afterwards, so the pointers FindField and FindOption
// keep into it stay valid for the rest of the program.
const QList<TFieldDef> &Fields()
{
    static const QList<TFieldDef> fields = BuildFields();
    return fields;
}

// Captions in column order; an empty list for a field without columns.
QStringList TFieldDef::ColumnCaptions() const
{
    QStringList captions;
    for (const TColumnDef &column : Columns)
        captions << column.Caption;
    return captions;
}

// True when any column has non-zero rules, for example BZ4_Grid, whose label column carries
// Required. False for AZ4_Grid, where every column has 0.
bool TFieldDef::HasCellRules() const
{
    return std::any_of(Columns.begin(), Columns.end(), [](const TColumnDef &column) { return column.Rules != 0; });
}

// The index is built once, on the first call, and maps each id to its entry in Fields().
// QHash::insert replaces an existing key, so if ids repeat, the last field wins. An unknown id
// gives nullptr.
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

// The keys are field id + option suffix, mapped to the field and the option's index. For example,
// "A4_Zalega_NieDotyczy" gives A4_Zalega with index 2. An unknown name gives a default-constructed
// TOptionRef.
TOptionRef FindOption(const QString &buttonName)
{
    static const QHash<QString, TOptionRef> index = [] {
        QHash<QString, TOptionRef> byName;
        for (const TFieldDef &def : Fields()) {
            for (int i = 0; i < def.Options.size(); ++i)
                byName.insert(def.Id + def.Options.at(i).Suffix, {&def, i});
        }
        return byName;
    }();
    return index.value(buttonName);
}

// One entry each for pages AZ2 and AZ3. Each text has four %s, matching the four field ids in
// their listed order: date, name, address and NIP.
const QList<TStatementDef> &Statements()
{
    static const QList<TStatementDef> statements{
        {TPage::AZ2, u"AZ2_Miejscowosc"_s, u"AZ2_DataOsw"_s,
         u"Oświadczam, iż na dzień %s, %s %s, NIP: %s nie posiada wymagalnych zobowiązań wobec Zakładu "
         u"Ubezpieczeń Społecznych oraz wobec Urzędu Skarbowego."_s,
         {u"AZ2_Data"_s, u"AZ2_Nazwa"_s, u"AZ2_Adres"_s, u"AZ2_NIP"_s}, u"AZ2_Podpis"_s},
        {TPage::AZ3, u"AZ3_Miejscowosc"_s, u"AZ3_DataOsw"_s,
         u"Oświadczam, iż na dzień %s, %s %s, NIP: %s posiada następujący rachunek bankowy / rachunki "
         u"bankowe: "_s,
         {u"AZ3_Data"_s, u"AZ3_Nazwa"_s, u"AZ3_Adres"_s, u"AZ3_NIP"_s}, u"AZ3_Podpis"_s},
    };
    return statements;
}

// A linear search that returns the first statement of the page. Pages without one, such as AZ4,
// get nullptr.
const TStatementDef *FindStatement(TPage page)
{
    for (const TStatementDef &statement : Statements()) {
        if (statement.Page == page)
            return &statement;
    }
    return nullptr;
}

// A point without a group is returned as its Text. Otherwise both wordings are shown, joined by "
// / ", when yes and no are equal (neither or both). With yes true and no false only YesWords
// stays: "4) w ramach realizacji zadania planowane jest pobieranie opłat…".
QString TStatementPoint::Reading(bool yes, bool no) const
{
    if (Group.isEmpty())
        return Text;
    const bool both = yes == no;
    QString text = Before;
    if (yes || both)
        text += YesWords;
    if (both)
        text += u" / "_s;
    if (no || both)
        text += NoWords;
    return text + After;
}

// Seven points. Points 4 and 7 leave their text empty and name their option group, followed by the
// words before, the Tak and Nie wordings and the words after. BuildFields makes one FlowRadioPanel
// for each of these two.
const QList<TStatementPoint> &JobStatementPoints()
{
    static const QList<TStatementPoint> points{
        {u"1) informacje podane we wniosku i w załącznikach są zgodne z aktualnym stanem prawnym i faktycznym;"_s},
        {u"2) zadanie nie jest i nie będzie finansowane ze środków VORAN w ramach innych programów, projektów "
         u"lub zadań;"_s},
        {u"3) Wnioskodawca zapoznał się z zasadami przyznawania środków VORAN określonymi w ogłoszeniu o "
         u"konkursie i zobowiązuje się do realizacji zadania zgodnie z wnioskiem;"_s},
        {{}, u"B12_Pt4"_s, u"4) w ramach realizacji zadania "_s, u"planowane jest pobieranie"_s,
         u"nie jest planowane pobieranie"_s, u" opłat od beneficjentów ostatecznych zadania;"_s},
        {u"5) Wnioskodawca nie działa w celu osiągnięcia zysku i przeznacza całą nadwyżkę przychodów nad "
         u"kosztami na działalność statutową;"_s},
        {u"6) Wnioskodawca nie zalega z płatnościami na rzecz Zakładu Ubezpieczeń Społecznych ani Urzędu "
         u"Skarbowego;"_s},
        {{}, u"B12_Pt7"_s, u"7) Wnioskodawca "_s, u"posiada wymagalne zobowiązania"_s,
         u"nie posiada wymagalnych zobowiązań"_s, u" wobec VORAN."_s},
    };
    return points;
}

} // namespace qkw
