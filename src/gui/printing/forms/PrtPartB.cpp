/*
 * Builds the forms of part B, printed once for each job of the document, as bands whose fill
 * callbacks read that job's elements. TPB1 and TPB6 use the job number, which is zero-based: TPB1
 * breaks the page for every job after the first, and TPB6 builds element names from it. TPB2 and
 * TPB4 repeat the same layout for each planned year, and yearPrefix tells the years' element names
 * apart. TPB1 also loads a task catalogue the first time it is needed, so that a task's
 * description and sub-tasks can be printed when the file lacks them.
 */
#include "gui/printing/forms/PrtPartB.h"

#include "core/fields/Fields.h"
#include "core/common/Error.h"
#include "core/common/Strings.h"
#include "core/document/Document.h"
#include "core/xml/XmlUtils.h"
#include "gui/printing/PrintManager.h"
#include "gui/printing/forms/PrtPartA.h"
#include "gui/printing/forms/TableRows.h"

#include <libxml/tree.h>

namespace qkw::printing {

using namespace kit;

namespace {

// Colour of the cell borders in the beneficiary tables.
const QColor GridLineColour(119, 119, 119);

// The ordinal word for the year in the caption of each beneficiary table; any value other than 2
// or 3 reads as the first year.
QString yearWord(int year)
{
    return year == 2 ? u"drugim"_s : year == 3 ? u"trzecim"_s : u"pierwszym"_s;
}

// Element-name prefix of a year's fields: year 1 gives "B3_", year 2 gives "B3R2_", year 3 gives
// "B3R3_".
QString yearPrefix(const QString &base, int year)
{
    return year == 1 ? base + u"_"_s : u"%1R%2_"_s.arg(base).arg(year);
}

} // namespace

// Only the first character counts: "3…" gives 3, "2…" gives 2, and anything else, including an
// empty string, gives 1.
int JobYears(const QString &ileLat)
{
    const QChar first = ileLat.isEmpty() ? QChar() : ileLat.at(0);
    return first == u'3' ? 3 : first == u'2' ? 2 : 1;
}

// --- TPB1

TPB1::TPB1(TPrintManager &manager) : TPrintForm(manager)
{
    TBand &heading = NewBand(u"B1_1"_s);
    Gap(heading, 6);
    // "%d" is a placeholder caption; JobNumberSet replaces it.
    m_jobHeading = &Text(heading, u"Zadanie %d z %d"_s, TStyle::PartHeading, u"NumerZadania"_s, Qt::AlignHCenter);
    Rule(heading, 2);
    // Job numbers start at 0, so every job but the first begins on a new page.
    OnFill(heading, [this](bool &) {
        if (JobNumber() > 0)
            BreakPage(TPaper::ppCurrent);
    });

    TBand &task = NewBand(u"B1_2"_s);
    Heading(task, u"1. Opis zadania"_s);
    Text(task, u"Nazwa zadania o zlecenie realizacji którego ubiega się Wnioskodawca (zgodnie z ogłoszeniem o "
               "konkursie)"_s,
         TStyle::Note);
    TLabel &taskName = Value(task, u"B1_NazwaZadania"_s);
    OnFill(task, [this, &taskName](bool &) { FillValues({&taskName}); });

    TBand &details = NewBand(u"B1_2_1"_s);
    TLabel &description = Text(details, QString(), TStyle::Note, u"B1_NazwaZadania_Opis"_s);
    Text(details, u"Wybrane podzadania:"_s);
    QList<TLabel *> subtasks;
    for (int i = 1; i <= 3; ++i) {
        TLabel &subtask = Text(details, QString(), TStyle::Value, u"B1_NazwaZadania_Podzadanie%1"_s.arg(i));
        subtask.SetMargins(QMargins(SideMargin + 20, 0, SideMargin, 0));
        subtasks.append(&subtask);
    }
    // The sub-task labels are looked up by their names (B1_NazwaZadania_Podzadanie1 to 3), and
    // sub-task i is paired with catalogue sub-task i.
    OnFill(details, [this, &description, &taskName, subtasks](bool &) {
        // Files keep the task's description and the sub-tasks' names only as the window showed
        // them; where they are not stored, the task catalogue gives them.
        const TTaskDetails task = TaskDetails(GetNodeText(taskName.Name()));
        // The file's stored description is tried first; the catalogue's text is used only when
        // that comes out empty.
        FillValues({&description});
        if (description.Caption().isEmpty())
            description.SetCaption(task.Description);
        // A sub-task that is not chosen leaves no gap.
        for (qsizetype i = 0; i < subtasks.size(); ++i) {
            TLabel *subtask = subtasks.at(i);
            xmlNode *node = GetNode(subtask->Name());
            const bool chosen = xmlHasProp(node, reinterpret_cast<const xmlChar *>("checked")) != nullptr;
            // Each label is hidden first, so a sub-task left over from an earlier fill does not
            // stay visible when it is not chosen now.
            subtask->SetVisible(false);
            if (!chosen)
                continue;
            // xmlNodeGetContent returns a string that must be freed with xmlFree, which is done as
            // soon as it has been turned into a QString.
            xmlChar *content = xmlNodeGetContent(node);
            QString text = QString::fromUtf8(reinterpret_cast<const char *>(content)).trimmed();
            xmlFree(content);
            if (text.isEmpty())
                text = task.Subtasks.at(size_t(i)).Text;
            // Shown only when the file or the catalogue gives it some text.
            subtask->SetVisible(!text.isEmpty());
            subtask->SetCaption(u"• "_s + text);
        }
    });

    TBand &title = NewBand(u"B1_3"_s);
    Text(title, u"Tytuł zadania, ustalony (nadany) przez Wnioskodawcę"_s);
    TLabel &titleValue = Value(title, u"B1_TytulZadania"_s);
    OnFill(title, [this, &titleValue](bool &) { FillValues({&titleValue}); });
    TBand &scope = NewBand(u"B1_4"_s);
    TLabel &scopeValue = Question(scope, u"Zakres terytorialny zadania (ponadregionalne / regionalne / lokalne):"_s,
                                  u"B1_ZakresTeryt"_s);
    OnFill(scope, [this, &scopeValue](bool &) { FillValues({&scopeValue}); });

    const struct
    {
        QString caption;
        QString id;
    } texts[] = {
        {u"Cel zadania"_s, u"B1_CelZadania"_s},
        {u"Opis zadania"_s, u"B1_OpisZadania"_s},
        {u"Dobór instrumentów służących realizacji zadania oraz wybór rodzaju udzielonego wsparcia"_s,
         u"B1_DoborInstrum"_s},
        {u"Planowane miejsce lub miejsca realizacji zadania"_s, u"B1_Miejsca"_s},
    };
    // Each caption/text pair takes two band numbers: the four entries make bands B1_5 to B1_12,
    // which is why the next band is B1_13.
    int band = 5;
    for (const auto &text : texts) {
        CaptionBand(u"B1_%1"_s.arg(band), text.caption);
        LongTextBand(u"B1_%1"_s.arg(band + 1), text.id);
        band += 2;
    }

    TBand &character = NewBand(u"B1_13"_s);
    TLabel &characterValue =
        Question(character, u"Charakter zadania (ciągły / cykliczny / jednorazowy):"_s, u"B1_CharakterZad"_s);
    OnFill(character, [this, &characterValue](bool &) { FillValues({&characterValue}); });
    TBand &years = NewBand(u"B1_14"_s);
    TLabel &yearsValue = Question(years, u"Na ile lat to zadanie zostało zaplanowane:"_s, u"B1_IleLat"_s);
    OnFill(years, [this, &yearsValue](bool &) { FillValues({&yearsValue}); });
    TBand &term = NewBand(u"B1_15"_s);
    TLabel &from = Question(term, u"Termin realizacji zadania: rozpoczęcie: (RRRR-MM-DD)"_s, u"B1_Od"_s);
    TLabel &to = Question(term, u"Termin realizacji zadania: zakończenie: (RRRR-MM-DD)"_s, u"B1_Do"_s);
    OnFill(term, [this, &from, &to](bool &) { FillValues({&from, &to}); });
    TBand &framework = NewBand(u"B1_16"_s);
    TLabel &frameworkValue = Question(
        framework, u"Zadanie realizowane jest w ramach działalności: (nieodpłatnej / odpłatnej)"_s, u"B1_RealizWRamach"_s);
    OnFill(framework, [this, &frameworkValue](bool &) { FillValues({&frameworkValue}); });

    Heading(NewBand(u"B2_1"_s), u"2. Beneficjenci ostateczni zadania"_s);
    CaptionBand(u"B2_2"_s, u"Beneficjenci ostateczni zadania (charakterystyka osób niepełnosprawnych lub instytucji, do "
                           "których adresowane jest zadanie)"_s);
    LongTextBand(u"B2_3"_s, u"B2_Beneficjenci"_s);
    CaptionBand(u"B2_4"_s, u"Należy wykazać, iż zakładana liczba beneficjentów ostatecznych jest możliwa do "
                           "osiągnięcia w ramach realizacji zadania (na podstawie posiadanych danych, doświadczeń i "
                           "zasobów Wnioskodawcy)"_s);
    LongTextBand(u"B2_5"_s, u"B2_NalezyWykazac"_s);
}

TTaskDetails TPB1::TaskDetails(const QString &taskName)
{
    // The catalogue is built on the first call only; if it fails to load, the empty catalogue is
    // kept and loading is not tried again.
    if (!m_catalogue) {
        m_catalogue.emplace();
        try {
            m_catalogue->LoadTaskCatalogue();
        } catch (const EError &) {
            // Without the catalogue only what the file holds is printed.
        }
    }
    // Looks the task up in whatever catalogue is held, even an empty one.
    return m_catalogue->FindTask(taskName);
}

// Shows the one-based number of the job out of the document's job count. Example: JobNumber() 1
// with three jobs gives "Zadanie 2 z 3".
void TPB1::JobNumberSet()
{
    m_jobHeading->SetCaption(
        u"Zadanie %1 z %2"_s.arg(JobNumber() + 1).arg(Manager().PrintedDocument().JobCount()));
}

// --- TPB2

TPB2::TPB2(TPrintManager &manager) : TPrintForm(manager)
{
    // One band per year, B3_1 to B3_3; only the first one carries the section heading.
    for (int year = 1; year <= 3; ++year) {
        TBand &band = NewBand(u"B3_%1"_s.arg(year));
        const QString prefix = yearPrefix(u"B3"_s, year);
        if (year == 1)
            Heading(band, u"3. Przewidywana liczba beneficjentów ostatecznych objętych wsparciem w ramach realizacji "
                          "zadania"_s);
        Gap(band, 4);
        Text(band, u"Przewidywana liczba beneficjentów ostatecznych w %1 roku realizacji zadania"_s.arg(yearWord(year)),
             TStyle::Value);
        QList<TLabel *> values{
            &Field(band, u"Liczba osób niepełnosprawnych (osób / rok)"_s, prefix + u"LiczbaOsob"_s, 480),
            &Field(band, u"Liczba instytucji działających na rzecz osób niepełnosprawnych (instytucji / rok)"_s,
                   prefix + u"LiczbaInstytucji"_s, 480),
        };
        // The 5 × 6 table: a row caption, the certificate, three degrees and the total.
        const int columns[] = {0, 230, 320, 410, 500, 590};
        // Column x positions: each cell reaches the next column, and the last one reaches 680.
        // Example: column 1 spans 230 to 320, 90 wide.
        const auto cell = [&](TPanel &row, int column, const QString &caption, const QString &name, TStyle style) {
            const int right = column + 1 < 6 ? columns[column + 1] : 680;
            TLabel &label = Cell(row, columns[column], right - columns[column], caption, style, name,
                                 column == 0 ? Qt::AlignLeft : Qt::AlignHCenter);
            label.SetPadding(QMargins(3, 2, 3, 2));
            label.SetFrame(TFrameSide::All, GridLineColour);
            return &label;
        };
        auto &table = band.Add<TPanel>(QString());
        table.SetAlign(TAlign::Top);
        table.SetAutoSize(true);
        table.SetMargins(QMargins(SideMargin, 6, SideMargin, 4));
        TPanel &top = Row(table);
        top.SetMargins(QMargins());
        TLabel *corner = cell(top, 0, QString(), QString(), TStyle::Note);
        corner->SetFrame(TFrameSide::None);
        cell(top, 1, u"Orzeczenie o niepełno- sprawności"_s, QString(), TStyle::Note);
        // One caption over the three degree columns, 590 − 320 = 270 wide, with its own border.
        TLabel &degrees = Cell(top, columns[2], columns[5] - columns[2], u"Stopień niepełnosprawności"_s, TStyle::Note,
                               QString(), Qt::AlignHCenter);
        degrees.SetPadding(QMargins(3, 2, 3, 2));
        degrees.SetFrame(TFrameSide::All, GridLineColour);
        cell(top, 5, u"Razem:"_s, QString(), TStyle::Note);
        TPanel &sub = Row(table);
        sub.SetMargins(QMargins());
        for (int column = 2; column <= 4; ++column)
            cell(sub, column, QStringList{u"znaczny"_s, u"umiarkowany"_s, u"lekki"_s}.at(column - 2), QString(),
                 TStyle::Note);
        const QStringList rowCaptions{u"Dzieci i młodzież niepełnosprawna"_s, u"Dorosłe osoby niepełnosprawne"_s,
                                      u"Razem:"_s};
        QList<TLabel *> counts;
        // Counts are named prefix + row + "_" + column. Example: year 2, row 1, column 3 gives
        // "B3R2_1_3". The counts list ends up with 5 + 4 + 4 = 13 labels.
        for (int r = 1; r <= 3; ++r) {
            TPanel &row = Row(table);
            row.SetMargins(QMargins());
            cell(row, 0, rowCaptions.at(r - 1), QString(), TStyle::Text);
            for (int c = 1; c <= 5; ++c) {
                // The certificate column is asked of the children only.
                if (c == 1 && r != 1) {
                    // Rows 2 and 3 get a grey, unnamed cell in the certificate column, so they add
                    // nothing to `counts`.
                    cell(row, c, QString(), QString(), TStyle::Value)->SetFill(QColor(208, 208, 208));
                    continue;
                }
                counts.append(cell(row, c, u"%s / rok"_s, u"%1%2_%3"_s.arg(prefix).arg(r).arg(c), TStyle::Value));
            }
        }
        // Each count shows the element's text followed by " / rok", which replaces the "%s / rok"
        // caption.
        OnFill(band, [this, values, counts](bool &) {
            FillValues(values);
            // The caption is the format the count goes into.
            for (TLabel *count : counts)
                count->SetCaption(u"%1 / rok"_s.arg(GetNodeText(count->Name())));
        });
    }

    Heading(NewBand(u"B4_1"_s), u"4. Zakładane rezultaty zadania"_s);
    CaptionBand(u"B4_2"_s, u"Jakie są zakładane rezultaty zadania, oraz jak rezultaty te będą badane."_s);
    LongTextBand(u"B4_3"_s, u"B4_Rezultaty"_s);

    Heading(NewBand(u"B5_1"_s), u"5. Wskaźniki ewaluacji"_s);
    const QList<std::pair<QString, QString>> indicators{
        {u"Wskaźniki bazowe"_s, u"B5_Bazowe"_s},
        {u"Wskaźniki wkładu"_s, u"B5_Wkladu"_s},
        {u"Wskaźniki produktu"_s, u"B5_Produktu"_s},
        {u"Wskaźniki rezultatu"_s, u"B5_Rezultatu"_s},
        {u"Opis spodziewanego przez Wnioskodawcę oddziaływania zadania:"_s, u"B5_Opis"_s},
    };
    // The five indicator pairs use bands B5_2 to B5_11.
    int band = 2;
    for (const auto &[caption, id] : indicators) {
        CaptionBand(u"B5_%1"_s.arg(band), caption);
        LongTextBand(u"B5_%1"_s.arg(band + 1), id);
        band += 2;
    }
}

// --- TPB3

TPB3::TPB3(TPrintManager &manager) : TPrintForm(manager)
{
    Heading(NewBand(u"B6_1"_s), u"6. Informacje o możliwościach wykonania zadania"_s);
    const QList<std::pair<QString, QString>> capacities{
        {u"Posiadane zasoby kadrowe wskazujące na możliwość realizacji zadania"_s, u"B6_Kadry"_s},
        {u"Posiadane zasoby lokalowe, rzeczowe i techniczne wskazujące na możliwość realizacji zadania"_s,
         u"B6_Lokale"_s},
        {u"Doświadczenie Wnioskodawcy (Partnera/Partnerów) przy realizacji zadań o podobnej tematyce"_s,
         u"B6_Doswiadczenie"_s},
    };
    // The three pairs use bands B6_2 to B6_7; section 7 then starts its own numbering at B7_1.
    int band = 2;
    for (const auto &[caption, id] : capacities) {
        CaptionBand(u"B6_%1"_s.arg(band), caption);
        LongTextBand(u"B6_%1"_s.arg(band + 1), id);
        band += 2;
    }

    Heading(NewBand(u"B7_1"_s), u"7. Udział Partnerów w realizacji zadania"_s);
    CaptionBand(u"B7_2"_s, u"Nazwa i adres Partnera"_s);
    LongTextBand(u"B7_3"_s, u"B7_NazwaAdres"_s);
    CaptionBand(u"B7_4"_s, u"Opis zakresu odpowiedzialności Partnera:"_s);
    LongTextBand(u"B7_5"_s, u"B7_Opis"_s);

    // The answer band and the description band are separate, so the long text can go onto a
    // following page.
    TBand &contractors = NewBand(u"B8_1"_s);
    Heading(contractors, u"8. Udział wykonawców zewnętrznych w realizacji zadania"_s);
    TLabel &share = Question(contractors, u"Udział wykonawców zewnętrznych w realizacji zadania (Tak / Nie):"_s,
                             u"B8_Udzial"_s);
    Text(contractors, u"Jeżeli tak, należy opisać zakres działań powierzonych wykonawcom zewnętrznym:"_s);
    OnFill(contractors, [this, &share](bool &) { FillValues({&share}); });
    LongTextBand(u"B8_2"_s, u"B8_Opis"_s);
}

// --- TPB4

TPB4::TPB4(TPrintManager &manager, int year) : TPrintForm(manager)
{
    // `year` picks the element prefix ("B9_" for year 1, "B9R2_" for year 2) and indexes the three
    // year captions, so it must be 1 to 3.
    const QString prefix = yearPrefix(u"B9"_s, year);
    // Makes a band, lets `before` add its fixed text, then adds one right-aligned amount per field
    // and fills them all together.
    const auto amountBand = [&](const QString &name, const std::function<void(TBand &)> &before,
                                const QList<std::pair<QString, QString>> &fields) {
        TBand &band = NewBand(name);
        before(band);
        QList<TLabel *> values;
        for (const auto &[caption, id] : fields) {
            TLabel &value = Field(band, caption, prefix + id, 480);
            value.SetAlignment(Qt::AlignRight);
            values.append(&value);
        }
        OnFill(band, [this, values](bool &) { FillValues(values); });
    };
    amountBand(
        u"B9_1"_s,
        [&](TBand &band) {
            // Only the first year's form carries the section heading; every year gets its own year
            // caption.
            if (year == 1)
                Heading(band, u"9. Budżet zadania"_s);
            Gap(band, 4);
            Text(band, QStringList{u"Rok pierwszy"_s, u"Rok drugi"_s, u"Rok trzeci"_s}.at(year - 1), TStyle::Value,
                 QString(), Qt::AlignHCenter);
            Text(band, u"I. Informacja o całkowitych kosztach zadania"_s, TStyle::Value);
        },
        {{u"Całkowita wartość zadania"_s, u"CalkowityKoszt"_s}, {u"Wkład własny Wnioskodawcy"_s, u"WkladWlasny"_s}});
    amountBand(
        u"B9_2"_s,
        [](TBand &band) {
            Text(band, u"II. Wartość kosztorysowa zadania w odniesieniu do kosztów kwalifikowalnych"_s, TStyle::Value);
        },
        {{u"A. Łączne koszty kwalifikowalne zadania (B + C)"_s, u"LaczneKoszty"_s}});
    // Parts B and C get bands with no lead-in text, so each list of amounts can start on a new
    // page.
    amountBand(u"B9_3"_s, [](TBand &) {},
               {{u"B. Wkład własny Wnioskodawcy (B.1 + B.2)"_s, u"WkladWlasny2"_s},
                {u"B.1. Wysokość środków finansowych:"_s, u"WysSrotFinans"_s},
                {u"      W tym wpłaty i opłaty beneficjentów ostatecznych zadania"_s, u"WysSrotFinansBenefi"_s},
                {u"B.2. Wartość wkładu niefinansowego"_s, u"WartWkladuNiefinans"_s},
                {u"      Wartość pracy wolontariuszy"_s, u"WartWkladuNiefinansWolont"_s},
                {u"      Wartość wkładu rzeczowego"_s, u"WartWkladuRzecz"_s}});
    amountBand(u"B9_4"_s, [](TBand &) {},
               {{u"C. Kwota wnioskowana ze środków VORAN (C.1 + C.2)"_s, u"WnioskowanaKwota"_s},
                {u"C.1. Koszty bieżące"_s, u"KosztyBiezace"_s},
                {u"C.2. Koszty inwestycyjne"_s, u"KosztyInwest"_s}});
}

// --- TPB5

TPB5::TPB5(TPrintManager &manager) : TPrintForm(manager)
{
    TBand &related = NewBand(u"B10_1"_s);
    Heading(related, u"10. Informacje uzupełniające"_s);
    TLabel &relatedValue = Question(related,
                                    u"Czy występują powiązania zadania, z innymi zadaniami/projektami finansowanymi ze "
                                    "środków VORAN (Tak / Nie):"_s,
                                    u"B10_Powiazane"_s);
    Text(related, u"Jeżeli tak, należy opisać te powiązania:"_s);
    OnFill(related, [this, &relatedValue](bool &) { FillValues({&relatedValue}); });
    LongTextBand(u"B10_2"_s, u"B10_Opis"_s);

    // An empty id means the answer is not read from the file, and the row always shows "Tak".
    const QList<std::pair<QString, QString>> documents{
        {u"1. Harmonogram realizacji zadania"_s, {}},
        {u"2. Budżet zadania - kalkulacja wydatków kwalifikowalnych zadania (Załącznik nr 5 do Wniosku)"_s, {}},
        {u"3. Uzasadnienie potrzeby realizacji zadania"_s, {}},
        {u"4. Dokumentacja techniczna"_s, u"B11_DokumentacjaTech"_s},
        {u"5. a. Uzasadnienie potrzeby dofinansowania wydawnictwa"_s, u"B11_UzasDofin"_s},
        {u"5. b. Informacja o liczbie wszystkich dotychczasowych wydań"_s, u"B11_InfOWyd"_s},
        {u"5. c. Ocena merytorycznej przydatności publikacji"_s, u"B11_OcenMeryt"_s},
        {u"6. Kwota wnioskowana ze środków VORAN"_s, u"B11_KwotaWnioskowana"_s},
        {u"7. Inne dokumenty, wymagane zgodnie z ogłoszeniem o konkursie"_s, u"B11_Inne"_s},
    };
    // Rows go into bands B11_1 to B11_9; the first one also holds the section heading and the
    // column captions.
    for (qsizetype i = 0; i < documents.size(); ++i) {
        TBand &band = NewBand(u"B11_%1"_s.arg(i + 1));
        if (i == 0) {
            Heading(band, u"11. Załączniki (dokumenty) wymagane do wniosku"_s);
            ColumnHeader(band, {{0, u"Dokument"_s}, {560, u"Załączono (Tak / Nie)"_s}});
        }
        TPanel &row = Row(band);
        row.SetFrame(TFrameSide::Bottom, QColor(192, 192, 192));
        Cell(row, 0, 550, documents.at(i).first);
        TLabel &answer = Cell(row, 560, 0, u"Tak"_s, TStyle::Value, documents.at(i).second, Qt::AlignHCenter);
        if (!documents.at(i).second.isEmpty())
            OnFill(band, [this, &answer](bool &) { FillValues({&answer}); });
    }
    Warning(NewBand(u"BTR"_s), u"Brak któregokolwiek z dokumentów wymaganych w części B wniosku skutkuje odrzuceniem "
                               "zadania z przyczyn formalnych."_s);
}

// --- TPB6

TPB6::TPB6(TPrintManager &manager) : TPrintForm(manager)
{
    // The statement always starts on a new page in A4 portrait, since the break is asked for when
    // its first band is filled.
    TBand &opening = NewBand(u"BO_1"_s);
    Heading(opening, u"12. Oświadczenie"_s);
    Text(opening, u"(oświadczenia składane są odrębnie dla każdego zadania, którego dotyczy wniosek)"_s, TStyle::Note);
    OnFill(opening, [this](bool &) { BreakPage(TPaper::ppA4Portrait); });

    TBand &intro = NewBand(u"BO_2"_s);
    Gap(intro, 6);
    Text(intro, JobStatementIntro, TStyle::Value);
    // The points as the window shows them; a point answered by an option group reads the
    // words of the answer (both while there is none).
    const QList<TStatementPoint> &points = JobStatementPoints();
    // Point i goes into band BO_(i + 3), since BO_1 and BO_2 come before it.
    for (qsizetype i = 0; i < points.size(); ++i) {
        const TStatementPoint &point = points.at(i);
        TBand &band = NewBand(u"BO_%1"_s.arg(i + 3));
        // Points without a group print their fixed text and get no fill callback.
        TLabel &text = Text(band, point.Group.isEmpty() ? point.Text : QString());
        text.SetMargins(QMargins(SideMargin + 10, 2, SideMargin, 2));
        if (point.Group.isEmpty())
            continue;
        text.SetName(point.Group); // read by its job id after binding
        // The point is captured by value, because the list it comes from is only referred to.
        OnFill(band, [this, &text, point](bool &) {
            const TAnswerWords words = AnswerWords(GetNodeText(text.Name()));
            // Reading gets two flags. Only "Tak" gives (true, false), only "Nie" gives (false,
            // true), and both or neither give (false, false).
            text.SetCaption(point.Reading(words.Tak && !words.Nie, words.Nie && !words.Tak));
        });
    }
    Gap(NewBand(u"BO_10"_s), 16);

    struct TSignatures
    {
        TBand *Band;
        TLabel *PlaceAndDate;
        TLabel *Signature;
    };
    // Builds one signature band: the place and date on the left with 40 of top padding, and the
    // signature box from 330 to the right edge.
    const auto signatures = [this](const QString &name, int number) {
        TBand &band = NewBand(name);
        TPanel &row = Row(band);
        TLabel &placeDate = Cell(row, 0, 300, QString(), TStyle::Value, u"MiejsceIdataLabel%1"_s.arg(number));
        placeDate.SetPadding(QMargins(0, 40, 0, 0));
        auto &box = SignatureBox(row, 330, 0, u"B12_Podpis%1"_s.arg(number),
                                 u"(podpisy osób upoważnionych do składania oświadczeń woli w imieniu Wnioskodawcy)"_s);
        box.SetAnchorRight(0);
        // The box's first child is taken to be the label that shows the signature value.
        return TSignatures{&band, &placeDate, static_cast<TLabel *>(&box.Child(0))};
    };
    // Element names use the one-based job number. Example: JobNumber() 0 and signature 2 read
    // B12_1_Miejscowosc2 and B12_1_Data2.
    const auto placeAndDate = [this](int number) {
        const int job = JobNumber() + 1;
        return u"%1 dnia %2 "_s.arg(GetNodeText(u"B12_%1_Miejscowosc%2"_s.arg(job).arg(number)),
                                    GetNodeText(u"B12_%1_Data%2"_s.arg(job).arg(number)));
    };
    const TSignatures first = signatures(u"BO_11"_s, 1);
    OnFill(*first.Band, [this, first, placeAndDate](bool &) {
        first.PlaceAndDate->SetCaption(placeAndDate(1));
        FillValues({first.Signature});
    });

    TBand &vat = NewBand(u"BO_12"_s);
    Gap(vat, 10);
    Text(vat, u"oraz o ile dotyczy:"_s, TStyle::Value);
    Text(vat, u"Oświadczam, że Wnioskodawca jest podatnikiem podatku VAT i nie ma prawnej możliwości odzyskania lub "
              "odliczenia podatku VAT poniesionego w związku z realizacją zadania. W przypadku uzyskania takiej "
              "możliwości Wnioskodawca zobowiązuje się do zwrotu tej części dofinansowania, która została "
              "przeznaczona na pokrycie podatku VAT."_s)
        .SetMargins(QMargins(SideMargin + 10, 2, SideMargin, 2));

    // The second signature belongs to the VAT statement above it.
    const TSignatures second = signatures(u"BO_13"_s, 2);
    OnFill(*second.Band, [this, second, placeAndDate](bool &) {
        const int job = JobNumber() + 1;
        // If the job's "does not apply" option is checked, the signature box gets a centred note
        // and padding, and the place and date are not filled.
        if (xmlHasProp(GetNode(u"B12_%1_NieDotyczy"_s.arg(job)), reinterpret_cast<const xmlChar *>("checked"))) {
            second.Signature->SetCaption(u"(Nie dotyczy, Wnioskodawca nie jest podatnikiem podatku VAT))"_s);
            second.Signature->SetAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
            second.Signature->SetPadding(QMargins(4, 17, 4, 17));
            return;
        }
        second.PlaceAndDate->SetCaption(placeAndDate(2));
        FillValues({second.Signature});
    });
}

} // namespace qkw::printing
