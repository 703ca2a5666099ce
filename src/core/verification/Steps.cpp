/*
 * Builds the verification's step lists once, as static data. Small helpers make a one-item step
 * for a field, an option group or a table, and the lists are assembled in the order the verifier
 * walks them. numbered() then gives each step its number from its position: ApplicationSteps()
 * yields "1".."62" and JobSteps() yields "J1".."J76". A step keeps its number even when its
 * condition later skips it, so the numbers of the steps after a year block stay the same whatever
 * the job's length.
 */
#include "core/verification/Steps.h"

#include "core/common/Strings.h"
#include "core/fields/Fields.h"

namespace qkw {

namespace {

using K = TStepItemKind;
using W = TStepWhen;

// Each helper leaves the number empty, because numbered() replaces it at the end of each list;
// callers therefore pass an empty one.
TStepDef field(const QString &number, const QString &control, W when = W::Always)
{
    return {number, when, {{K::Field, {control}}}};
}

// A choice step always runs. With a single control, the verifier reads it as an option group whose
// buttons are the group name followed by each option's suffix.
TStepDef choice(const QString &number, const QString &group)
{
    return {number, W::Always, {{K::Choice, {group}}}};
}

// Only the table's first control is examined; its rows are checked column by column against the
// field list.
TStepDef table(const QString &number, const QString &control, W when = W::Always)
{
    return {number, when, {{K::Table, {control}}}};
}

// Numbers the steps of a list from `first` on, with `prefix`, in the order given.
QList<TStepDef> numbered(const QString &prefix, QList<TStepDef> steps)
{
    // Each step gets the prefix plus its 1-based position, whatever number it had before: with
    // prefix "J", the first step becomes "J1" and the fifth "J5".
    for (int i = 0; i < steps.size(); ++i)
        steps[i].Number = prefix + QString::number(i + 1);
    return steps;
}

// The amounts of a later year of the budget summary.
void addLaterYear(QList<TStepDef> &steps, const QString &prefix, W when)
{
    // Nine amounts per year. With prefix "B9R2_" in JobSteps they take the numbers J31..J39, and
    // with "B9R3_" they take J40..J48, right after the three B9 fields.
    for (const QString &amount : {u"CalkowityKoszt"_s, u"WkladWlasny"_s, u"WysSrotFinans"_s, u"WysSrotFinansBenefi"_s,
                                  u"WartWkladuNiefinans"_s, u"WartWkladuNiefinansWolont"_s, u"WartWkladuRzecz"_s,
                                  u"KosztyBiezace"_s, u"KosztyInwest"_s}) {
        // Every amount carries the same year condition, so the whole block is skipped for a job
        // that is too short.
        TStepDef step = field({}, prefix + amount, when);
        // A beneficiaries' part above B.1 leads to B.1 of the same year.
        if (amount == u"WysSrotFinansBenefi"_s)
            step.Items[0].ErrorTarget = prefix + u"WysSrotFinans"_s;
        steps.append(step);
    }
}

} // namespace

QString TStepDef::Name() const
{
    // Looks through the items and their controls in order and takes the step name of the first
    // control the field list knows. A step whose controls are all unknown has an empty name.
    for (const TStepItem &item : Items) {
        for (const QString &control : item.Controls) {
            if (const TFieldDef *def = FindField(control))
                return def->StepName;
        }
    }
    return {};
}

const QList<TStepDef> &ApplicationSteps()
{
    // The lambda runs only on the first call. C++ runs the initialisation of a function-local
    // static once even with concurrent callers, and every later call returns the same list.
    static const QList<TStepDef> steps = [] {
        QList<TStepDef> list;
        for (const QString &id : {u"W_NumerKonkursu"_s, u"W_DataKonkursu"_s, u"A1_PelnaNazwa"_s, u"A1_Miejscowosc"_s,
                                  u"A1_Ulica"_s, u"A1_NrPosesji"_s, u"A1_KodPocztowy"_s, u"A1_Gmina"_s, u"A1_Powiat"_s,
                                  u"A1_Wojewodztwo"_s, u"A1_Kierunkowy"_s, u"A1_NrTelefonu"_s, u"A1_NrFaxu"_s,
                                  u"A1_Email"_s, u"A1_Homesite"_s})
            list.append(field({}, id));
        list.append(table({}, u"A2_Reprezentanci"_s));
        list.append(table({}, u"A3_OsobyUpowaznione"_s));
        list.append(choice({}, u"A4_Zobowiazany"_s));
        list.append(field({}, u"A4_IdVoran"_s));
        list.append(field({}, u"A4_Podstawa1"_s));
        list.append(choice({}, u"A4_Zalega"_s));
        list.append(field({}, u"A4_Kwota"_s));
        for (const QString &id : {u"A5_Status"_s, u"A5_NrRejestru"_s, u"A5_DataRejestru"_s, u"A5_Organ"_s,
                                  u"A5_REGON"_s, u"A5_NIP"_s})
            list.append(field({}, id));
        for (const QString &group : {u"A5_ZawieraZapis"_s, u"A5_JestOrgPub"_s, u"A5_JestPodatnikiem"_s})
            list.append(choice({}, group));
        list.append(field({}, u"A5_PodstawaZw"_s));
        list.append(choice({}, u"A5_JestNieupraw"_s));
        for (const QString &id : {u"A5_PodstawaNieObniz"_s, u"A6_Nieodplatna"_s, u"A6_Odplatna"_s, u"A7_Numer"_s,
                                  u"A7_Przedmiot"_s})
            list.append(field({}, id));
        list.append(choice({}, u"A8_Prowadzi"_s));
        list.append(field({}, u"A8_Data"_s));
        list.append(field({}, u"A8_Opis"_s));
        // A.9 is one step of two items: the yes/no choice is always examined, the table only while
        // "A9_CzyKorzystal_Tak" is checked. Both items report under the same step name.
        list.append({{}, W::Always,
                     {{K::Choice, {u"A9_CzyKorzystal"_s}},
                      {K::Table, {u"A9_InfoOKorzystaniu"_s}, TStepItemWhen::A9Used}}});
        for (const QString &group : {u"A10_Wypis"_s, u"A10_Statut"_s, u"A10_Pelno"_s, u"A10_Umowa"_s, u"A10_Inne"_s})
            list.append(choice({}, group));
        for (const QString &id : {u"AZ2_Miejscowosc"_s, u"AZ2_DataOsw"_s, u"AZ2_Data"_s, u"AZ2_Nazwa"_s,
                                  u"AZ2_Adres"_s, u"AZ2_NIP"_s, u"AZ2_Podpis"_s, u"AZ3_Miejscowosc"_s,
                                  u"AZ3_DataOsw"_s, u"AZ3_Data"_s, u"AZ3_Nazwa"_s, u"AZ3_Adres"_s, u"AZ3_NIP"_s})
            list.append(field({}, id));
        list.append(table({}, u"AZ3_Rachunki"_s));
        list.append(field({}, u"AZ3_Podpis"_s));
        // An empty prefix gives the application's steps the plain numbers "1".."62".
        return numbered({}, list);
    }();
    return steps;
}

const QList<TStepDef> &JobSteps()
{
    static const QList<TStepDef> steps = [] {
        QList<TStepDef> list;
        // The task name and its subtask check boxes share step J1. The three check boxes form one
        // choice item that any checked box satisfies, and it is examined only when the chosen task
        // has subtasks.
        list.append({{}, W::Always,
                     {{K::Field, {u"B1_NazwaZadania"_s}},
                      {K::Choice,
                       {u"B1_NazwaZadania_Podzadanie1"_s, u"B1_NazwaZadania_Podzadanie2"_s,
                        u"B1_NazwaZadania_Podzadanie3"_s},
                       TStepItemWhen::TaskHasSubtasks}}});
        list.append(field({}, u"B1_TytulZadania"_s));
        list.append(choice({}, u"B1_ZakresTeryt"_s));
        for (const QString &id : {u"B1_CelZadania"_s, u"B1_OpisZadania"_s, u"B1_DoborInstrum"_s, u"B1_Miejsca"_s})
            list.append(field({}, id));
        list.append(choice({}, u"B1_CharakterZad"_s));
        for (const QString &id : {u"B1_IleLat"_s, u"B1_Od"_s, u"B1_Do"_s})
            list.append(field({}, id));
        list.append(choice({}, u"B1_RealizWRamach"_s));
        list.append(field({}, u"B2_Beneficjenci"_s));
        list.append(field({}, u"B2_NalezyWykazac"_s));
        // The expected beneficiaries: nothing to examine, the step always passes.
        list.append({{}, W::Always, {{K::Note, {u"B3_LiczbaOsob"_s}}}});
        for (const QString &id : {u"B4_Rezultaty"_s, u"B5_Bazowe"_s, u"B5_Wkladu"_s, u"B5_Produktu"_s,
                                  u"B5_Rezultatu"_s, u"B5_Opis"_s, u"B6_Kadry"_s, u"B6_Lokale"_s,
                                  u"B6_Doswiadczenie"_s, u"B7_NazwaAdres"_s, u"B7_Opis"_s})
            list.append(field({}, id));
        // A choice and its description in one step. Each item writes its own line under the step
        // name taken from the first known control.
        list.append({{}, W::Always, {{K::Choice, {u"B8_Udzial"_s}}, {K::Field, {u"B8_Opis"_s}}}});
        for (const QString &id : {u"B9_WysSrotFinansBenefi"_s, u"B9_WartWkladuNiefinansWolont"_s, u"B9_WartWkladuRzecz"_s})
            list.append(field({}, id));
        // The later-year amounts run only for jobs chosen in "B1_IleLat" to last at least two
        // years (B9R2_) or three years (B9R3_).
        addLaterYear(list, u"B9R2_"_s, W::SecondYear);
        addLaterYear(list, u"B9R3_"_s, W::ThirdYear);
        list.append({{}, W::Always, {{K::Choice, {u"B10_Powiazane"_s}}, {K::Field, {u"B10_Opis"_s}}}});
        for (const QString &group : {u"B11_DokumentacjaTech"_s, u"B11_UzasDofin"_s, u"B11_InfOWyd"_s,
                                     u"B11_OcenMeryt"_s, u"B11_KwotaWnioskowana"_s, u"B11_Inne"_s, u"B12_Pt4"_s,
                                     u"B12_Pt7"_s})
            list.append(choice({}, group));
        for (const QString &id : {u"B12_Miejscowosc1"_s, u"B12_Data1"_s, u"B12_Podpis1"_s})
            list.append(field({}, id));
        // The second statement's place, date and signature run only while "B12_NieDotyczy" is
        // clear.
        for (const QString &id : {u"B12_Miejscowosc2"_s, u"B12_Data2"_s, u"B12_Podpis2"_s})
            list.append(field({}, id, W::SecondStatement));
        // The project schedule and job schedule fields depend on the configuration's "UseAZ4" and
        // "UseBZ4" switches rather than on the form.
        for (const QString &id : {u"AZ4_Rok"_s, u"AZ4_Podpis"_s, u"AZ4_Sporzadzil"_s, u"AZ4_Telefon"_s})
            list.append(field({}, id, W::ProjectSchedule));
        list.append(field({}, u"BZ4_Rok"_s, W::JobSchedule));
        list.append(table({}, u"BZ4_Grid"_s, W::JobSchedule));
        for (const QString &id : {u"BZ4_Podpis"_s, u"BZ4_Sporzadzil"_s, u"BZ4_Telefon"_s})
            list.append(field({}, id, W::JobSchedule));
        for (const QString &id : {u"BZ5_Rok"_s, u"BZ5_Sporzadzil"_s, u"BZ5_Podpis"_s, u"BZ5_Telefon"_s})
            list.append(field({}, id));
        // The "J" prefix marks these steps as per-job; TStepDef::PerJob() tests exactly that first
        // letter.
        return numbered(u"J"_s, list);
    }();
    return steps;
}

} // namespace qkw
