// FillApplication: an application filled in as an applicant would fill it — every part-A
// field and every field of each job with a valid value, list tables with entries — through
// the same field values the window's rules use.
#pragma once

#include "core/common/Error.h"
#include "core/common/Strings.h"
#include "core/config/TaskCatalogue.h"
#include "core/document/Document.h"
#include "core/document/DocumentValues.h"
#include "core/rules/TableRules.h"
#include "core/tables/GridModel.h"
#include "core/values/ValueFormats.h"

#include <QStringList>

#include <initializer_list>
#include <utility>

namespace qkw::test {

namespace sample {

// Thin wrappers keep the fill lists below to one call per field or button.
inline void text(TDocumentValues &values, const QString &field, const QString &value)
{
    values.SetText(field, value);
}

inline void choose(TDocumentValues &values, const QString &button)
{
    values.SetChecked(button, true);
}

// Appends rows to a list table as a user types them into its last row; every text must pass
// its cell's check.
inline void rows(TDocumentValues &values, const QString &table, std::initializer_list<QStringList> entries)
{
    TGridModel *model = values.Table(table);
    // An unknown table name throws an EError naming the table, instead of dereferencing null.
    if (!model)
        throw EError(u"no table "_s + table);
    for (const QStringList &entry : entries) {
        // Each entry is checked against the model's current last row, and only its first
        // `entry.size()` columns are visited.
        const int row = model->RowCount() - 1;
        for (int col = 0; col < entry.size(); ++col) {
            // A sample text that the cell's ValidateEdit refuses throws an EError quoting the
            // table and the text, so bad sample data fails loudly.
            if (!model->GetCell(col, row)->ValidateEdit(entry.at(col)))
                throw EError(u"%1: \"%2\" refused"_s.arg(table, entry.at(col)));
        }
        // The table rules run once per entry, after all of its cells, so the next entry's last row
        // is taken from the table as the rules left it.
        ApplyTableRules(values, table);
    }
}

inline void fillPartA(TDocumentValues &v)
{
    // The embedded CR-LF pair gives the sample a multi-line value.
    text(v, u"A1_PelnaNazwa"_s, u"Fundacja Pomocy \"Razem\"\r\nOddział w Łodzi"_s);
    text(v, u"A1_Miejscowosc"_s, u"Łódź"_s);
    text(v, u"A1_Ulica"_s, u"Piotrkowska"_s);
    text(v, u"A1_NrPosesji"_s, u"12"_s);
    text(v, u"A1_KodPocztowy"_s, u"90-001"_s);
    text(v, u"A1_Gmina"_s, u"Łódź"_s);
    text(v, u"A1_Powiat"_s, u"Łódź"_s);
    text(v, u"A1_Wojewodztwo"_s, u"Łódzkie"_s);
    text(v, u"A1_Kierunkowy"_s, u"42"_s);
    text(v, u"A1_NrTelefonu"_s, u"630 12 34"_s);
    text(v, u"A1_NrFaxu"_s, u"630 12 35"_s);
    text(v, u"A1_Email"_s, u"biuro@razem.example.org"_s);
    text(v, u"A1_Homesite"_s, u"http://razem.example.org"_s);
    rows(v, u"A2_Reprezentanci"_s, {{u"Jan Kowalski"_s, u"Prezes Zarządu"_s}, {u"Anna Nowak"_s, u"Skarbnik"_s}});
    rows(v, u"A3_OsobyUpowaznione"_s, {{u"Ewa Wiśniewska"_s, u"42 630 12 36"_s, u"ewa@razem.example.org"_s}});
    choose(v, u"A4_Zobowiazany_Nie"_s);
    text(v, u"A4_Podstawa1"_s, u"Zatrudnienie poniżej 25 pracowników."_s);
    text(v, u"A5_Status"_s, u"Fundacja"_s);
    text(v, u"A5_NrRejestru"_s, u"0000123456"_s);
    text(v, u"A5_DataRejestru"_s, u"2001-05-14"_s);
    text(v, u"A5_Organ"_s, u"Sąd Rejonowy dla Łodzi-Śródmieścia"_s);
    text(v, u"A5_REGON"_s, u"123456785"_s);
    text(v, u"A5_NIP"_s, u"526-025-02-74"_s);
    choose(v, u"A5_ZawieraZapis_Tak"_s);
    choose(v, u"A5_JestOrgPub_Tak"_s);
    choose(v, u"A5_JestPodatnikiem_Nie"_s);
    text(v, u"A5_PodstawaZw"_s, u"Art. 113 ust. 1 ustawy o podatku od towarów i usług."_s);
    text(v, u"A6_Nieodplatna"_s, u"Rehabilitacja dzieci i młodzieży.\r\nWarsztaty terapii zajęciowej."_s);
    text(v, u"A6_Odplatna"_s, u"Turnusy rehabilitacyjne dla dorosłych."_s);
    // Fields that do not apply to this applicant get the shared NieDotyczy text rather than being
    // left empty.
    text(v, u"A7_Numer"_s, NieDotyczy);
    text(v, u"A7_Przedmiot"_s, NieDotyczy);
    choose(v, u"A8_Prowadzi_Tak"_s);
    text(v, u"A8_Data"_s, u"1998-03-01"_s);
    text(v, u"A8_Opis"_s, u"Od 1998 roku prowadzimy zajęcia rehabilitacyjne dla 120 osób rocznie."_s);
    choose(v, u"A9_CzyKorzystal_Tak"_s);
    rows(v, u"A9_InfoOKorzystaniu"_s,
         {{u"Turnus rehabilitacyjny dla dzieci"_s, u"12/2008"_s, u"2008-02-01"_s, u"15 000,00"_s, u"2008-12-31"_s,
           u"14 500,50"_s}});
    // Each name is one answer button, chosen in turn.
    for (const QString &question : {u"A10_Wypis_Tak"_s, u"A10_Statut_Tak"_s, u"A10_Pelno_Nie"_s, u"A10_Umowa_Nie"_s,
                                     u"A10_Inne_Nie"_s})
        choose(v, question);
    // The same seven suffixes are filled for both pages, for example "AZ2_Miejscowosc" and
    // "AZ3_Miejscowosc".
    for (const QString &page : {u"AZ2"_s, u"AZ3"_s}) {
        text(v, page + u"_Miejscowosc"_s, u"Łódź"_s);
        text(v, page + u"_DataOsw"_s, u"2009-05-10"_s);
        text(v, page + u"_Data"_s, u"2009-05-10"_s);
        text(v, page + u"_Nazwa"_s, u"Fundacja Pomocy \"Razem\""_s);
        text(v, page + u"_Adres"_s, u"ul. Piotrkowska 12, 90-001 Łódź"_s);
        text(v, page + u"_NIP"_s, u"526-025-02-74"_s);
        text(v, page + u"_Podpis"_s, u"Jan Kowalski"_s);
    }
    rows(v, u"AZ3_Rachunki"_s, {{u"Bank Przykładowy S.A."_s, u"61 1090 1014 0000 0712 1981 2874"_s, u"brak"_s}});
}

inline void fillJob(TDocumentValues &v, int job, const QStringList &taskNames)
{
    // `job` is zero-based and the visible number is one-based, so job 0 gets the title "Warsztaty
    // aktywizacji nr 1" and every job's texts differ.
    const QString number = QString::number(job + 1);
    // Task names are used in turn. With three names, job 4 takes index 1. The max keeps the modulo
    // away from zero on an empty list, and `value` then returns an empty string.
    text(v, u"B1_NazwaZadania"_s, taskNames.value(job % std::max<int>(1, int(taskNames.size()))));
    text(v, u"B1_TytulZadania"_s, u"Warsztaty aktywizacji nr "_s + number);
    choose(v, u"B1_NazwaZadania_Podzadanie1"_s);
    choose(v, u"B1_ZakresTeryt_Reg"_s);
    text(v, u"B1_CelZadania"_s, u"Zwiększenie samodzielności uczestników."_s);
    text(v, u"B1_OpisZadania"_s, u"Cykl zajęć grupowych i indywidualnych, dwa razy w tygodniu.\r\nZajęcia w Łodzi."_s);
    text(v, u"B1_DoborInstrum"_s, u"Zajęcia warsztatowe, konsultacje, wyjazdy integracyjne."_s);
    text(v, u"B1_Miejsca"_s, u"Łódź, ul. Piotrkowska 12"_s);
    choose(v, u"B1_CharakterZad_cykliczny"_s);
    text(v, u"B1_IleLat"_s, u"1 rok"_s);
    text(v, u"B1_Od"_s, u"2009-09-01"_s);
    text(v, u"B1_Do"_s, u"2009-12-31"_s);
    choose(v, u"B1_RealizWRamach_Nieodpl"_s);
    text(v, u"B2_Beneficjenci"_s, u"Młodzież niepełnosprawna z terenu Łodzi."_s);
    text(v, u"B2_NalezyWykazac"_s, u"Liczba uczestników wynika z listy zgłoszeń."_s);
    text(v, u"B3_LiczbaOsob"_s, u"40"_s);
    text(v, u"B3_LiczbaInstytucji"_s, u"2"_s);
    // Each pair names a cell suffix and its count, so the first becomes "B3_1_1" = "3".
    for (const auto &[cell, count] : {std::pair{u"1_1"_s, u"3"_s}, std::pair{u"1_2"_s, u"5"_s}, std::pair{u"1_3"_s, u"7"_s},
                                      std::pair{u"1_4"_s, u"9"_s}, std::pair{u"2_2"_s, u"4"_s}, std::pair{u"2_3"_s, u"6"_s},
                                      std::pair{u"2_4"_s, u"6"_s}})
        text(v, u"B3_"_s + cell, count);
    text(v, u"B4_Rezultaty"_s, u"Uczestnicy samodzielnie korzystają z komunikacji miejskiej; ankiety na koniec."_s);
    // The five indicator fields share one text that carries the job number.
    for (const QString &field : {u"B5_Bazowe"_s, u"B5_Wkladu"_s, u"B5_Produktu"_s, u"B5_Rezultatu"_s, u"B5_Opis"_s})
        text(v, field, u"Wskaźnik dla zadania "_s + number);
    text(v, u"B6_Kadry"_s, u"Dwóch terapeutów zajęciowych, psycholog."_s);
    text(v, u"B6_Lokale"_s, u"Sala warsztatowa 60 m², pracownia komputerowa."_s);
    text(v, u"B6_Doswiadczenie"_s, u"Podobne warsztaty w latach 2005–2008."_s);
    text(v, u"B7_NazwaAdres"_s, NieDotyczy);
    text(v, u"B7_Opis"_s, NieDotyczy);
    choose(v, u"B8_Udzial_Nie"_s);
    text(v, u"B9_WysSrotFinansBenefi"_s, u"0,00 zł"_s);
    text(v, u"B9_WartWkladuNiefinansWolont"_s, u"1 000,00 zł"_s);
    text(v, u"B9_WartWkladuRzecz"_s, u"500,00 zł"_s);
    choose(v, u"B10_Powiazane_Nie"_s);
    for (const QString &question : {u"B11_DokumentacjaTech_Nie"_s, u"B11_UzasDofin_Nie"_s, u"B11_InfOWyd_Nie"_s,
                                     u"B11_OcenMeryt_Nie"_s, u"B11_KwotaWnioskowana_Tak"_s, u"B11_Inne_Nie"_s})
        choose(v, question);
    choose(v, u"B12_Pt4_Tak"_s);
    choose(v, u"B12_Pt7_Tak"_s);
    text(v, u"B12_Miejscowosc1"_s, u"Łódź"_s);
    text(v, u"B12_Data1"_s, u"2009-05-10"_s);
    text(v, u"B12_Podpis1"_s, u"Jan Kowalski"_s);
    choose(v, u"B12_NieDotyczy"_s);
    text(v, u"BZ5_Rok"_s, u"2009"_s);
    text(v, u"BZ5_Sporzadzil"_s, u"Anna Nowak"_s);
    text(v, u"BZ5_Telefon"_s, u"42 630 12 37"_s);
    text(v, u"BZ5_Podpis"_s, u"Jan Kowalski, Anna Nowak"_s);
}

} // namespace sample

// Fills `document` (which gets `jobs` jobs) and applies the rules to it, as the window would
// with each job visited in turn.
inline void FillApplication(TDocument &document, int jobs)
{
    // The catalogue is loaded once and serves both as the values' task list and as the source of
    // each job's task name.
    const QStringList tasks = TTaskCatalogue().LoadTaskCatalogue();
    // Jobs are only added, never removed, and only the first `jobs` jobs are filled.
    while (document.JobCount() < jobs)
        document.AddJob();
    {
        // Part A is written through job 0's values. The block ends that object's life after Store,
        // before any per-job values are created.
        TDocumentValues values(document, 0, tasks);
        sample::fillPartA(values);
        values.Store();
    }
    for (int job = 0; job < jobs; ++job) {
        // Each job gets its own values object, which is stored before the next one is made.
        TDocumentValues values(document, job, tasks);
        sample::fillJob(values, job, tasks);
        values.Store();
    }
    // The field rules run once over the whole document, after part A and every job have been
    // stored.
    ApplyFieldRules(document);
}

} // namespace qkw::test
