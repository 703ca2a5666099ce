/*
 * Builds the attachment forms: the office's page, the two statements, the schedules and the job's
 * budget. Each constructor lays out its bands once with fixed text and named labels. Fill actions
 * run at print time to set the page title, break the page and fill the values. The schedule row
 * and the budget grid are repeated bands: their actions keep state between calls (a queue of rows,
 * or the next row index) and set `again` until the data runs out, then reset so another pass
 * starts fresh.
 */
#include "gui/printing/forms/PrtAttachments.h"

#include "core/fields/Fields.h"
#include "core/common/Error.h"
#include "core/common/Strings.h"
#include "core/tables/GridModel.h"
#include "gui/printing/PrintFonts.h"
#include "gui/printing/PrintManager.h"
#include "gui/printing/forms/GridItem.h"
#include "gui/printing/forms/PrtPartA.h"

namespace qkw::printing {

using namespace kit;

namespace {

const QColor MarkColour(96, 96, 96);
// Twelve columns of 32 starting at 300 take the month grid from 300 to 684.
constexpr int MonthsLeft = 300; // the month columns start here in the schedule's bands
constexpr int MonthWidth = 32;
const QStringList MonthNames{u"I"_s,   u"II"_s, u"III"_s, u"IV"_s, u"V"_s,  u"VI"_s,
                             u"VII"_s, u"VIII"_s, u"IX"_s, u"X"_s,  u"XI"_s, u"XII"_s};

// The label is returned through `label` so a fill action can write "place, date" into it later.
TPanel &placeAndDate(TPanel &band, TLabel *&label)
{
    TPanel &row = Row(band);
    label = &Cell(row, 360, 0, QString(), TStyle::Value, u"Miejscowosc_data"_s, Qt::AlignRight);
    return row;
}

} // namespace

// --- TPF

TPF::TPF(TPrintManager &manager) : TPrintForm(manager)
{
    TBand &first = NewBand(u"F_1"_s);
    Text(first, u"WYPEŁNIA VORAN"_s, TStyle::Fund, QString(), Qt::AlignHCenter);
    Rule(first, 2);
    Text(first, u"Potwierdzenie kompletności wniosku (data i podpis pracownika VORAN):"_s);
    Gap(first, 40);
    // The page break happens in the fill, so the office's page always starts on a new page.
    OnFill(first, [this](bool &) { BreakPage(TPaper::ppCurrent); });

    // Makes one assessment band for each part, A and B.
    const auto assessment = [this](const QString &name, const QString &part) {
        TBand &band = NewBand(name);
        Heading(band, u"Ocena formalna części %1 wniosku"_s.arg(part));
        TPanel &row = Row(band);
        Cell(row, 0, 300, u"☐ pozytywna"_s);
        Cell(row, 320, 0, u"☐ negatywna"_s);
        Text(band, u"Uzasadnienie:"_s);
        for (int i = 0; i < 3; ++i)
            Text(band, QString(90, u'.'));
    };
    assessment(u"F_2"_s, u"A"_s);
    assessment(u"F_3"_s, u"B"_s);
    TBand &handover = NewBand(u"F_4"_s);
    Gap(handover, 8);
    Text(handover, u"Data przekazania wniosku do oceny merytorycznej: ...................................."_s);
    // The left line is 300 wide; the right one starts at 360 and is anchored to stretch to the
    // right edge.
    const auto signatureRow = [this](const QString &name, const QString &left, const QString &right) {
        TBand &band = NewBand(name);
        Gap(band, 20);
        TPanel &row = Row(band);
        auto &a = row.Add<TPanel>(QString());
        a.SetGeometry(0, 0, 300, 60);
        a.SetFrame(TFrameSide::Bottom);
        auto &b = row.Add<TPanel>(QString());
        b.SetGeometry(360, 0, 0, 60);
        b.SetAnchorRight(0);
        b.SetFrame(TFrameSide::Bottom);
        TPanel &captions = Row(band);
        Cell(captions, 0, 300, left, TStyle::Note, QString(), Qt::AlignHCenter);
        Cell(captions, 360, 0, right, TStyle::Note, QString(), Qt::AlignHCenter);
    };
    signatureRow(u"F_5"_s, u"(data i podpis osoby dokonującej oceny formalnej)"_s,
                 u"(data i podpis osoby zatwierdzającej ocenę)"_s);
    signatureRow(u"F_6"_s, u"(pieczęć VORAN)"_s, u"(podpis kierownika komórki organizacyjnej)"_s);
    Gap(NewBand(u"F_8"_s), 10);
    Text(NewBand(u"F_9"_s), u"Ocena formalna negatywna którejkolwiek z części wniosku oznacza odrzucenie wniosku "
                            "(zadania) z przyczyn formalnych."_s,
         TStyle::Note);
    Warning(NewBand(u"F_10"_s), u"Strona wypełniana wyłącznie przez VORAN; Wnioskodawca nie wypełnia tej strony."_s);
}

// --- TPZA2, TPZA3

TPStatement::TPStatement(TPrintManager &manager, bool bankAccounts) : TPrintForm(manager)
{
    // The attachment number, the element prefix and the band names all follow `bankAccounts`.
    const QString number = bankAccounts ? u"3"_s : u"2"_s;
    const QString prefix = bankAccounts ? u"AZ3_"_s : u"AZ2_"_s;
    const QString band = bankAccounts ? u"ZA3_"_s : u"ZA2_"_s;

    TBand &top = NewBand(band + u"1"_s);
    TLabel *place = nullptr;
    placeAndDate(top, place);
    // The strings are captured by value and the label by pointer, since the action runs long after
    // the constructor returns.
    OnFill(top, [this, number, prefix, place](bool &) {
        SetPageTitle(u"Załącznik nr %1 do Wniosku"_s.arg(number));
        BreakPage(TPaper::ppCurrent);
        place->SetCaption(u"%1, %2"_s.arg(GetNodeText(prefix + u"Miejscowosc"_s), GetNodeText(prefix + u"DataOsw"_s)));
    });

    TBand &stamp = NewBand(band + u"2"_s);
    TPanel &stampRow = Row(stamp);
    auto &stampBox = stampRow.Add<TPanel>(QString());
    stampBox.SetGeometry(0, 0, 230, 95);
    stampBox.SetFrame(TFrameSide::All, QColor(128, 128, 128));
    auto &stampCaption = stampBox.Add<TLabel>(QString(), u" pieczęć Wnioskodawcy "_s);
    stampCaption.SetFont(FontOf(TStyle::Note));
    stampCaption.SetGeometry(0, 75, 230, 18);
    stampCaption.SetAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    TBand &title = NewBand(band + u"3"_s);
    Gap(title, 20);
    Text(title, u"OŚWIADCZENIE"_s, TStyle::Statement, QString(), Qt::AlignHCenter);
    Gap(title, 16);

    TBand &statement = NewBand(band + u"4"_s);
    // The sentence and its fields as the window shows them.
    const TStatementDef &declared = *FindStatement(bankAccounts ? qkw::TPage::AZ3 : qkw::TPage::AZ2);
    const QString format = declared.Sentence;
    const QStringList fields = declared.SentenceFields;
    TLabel &text = Text(statement, format, TStyle::Text, u"Tresc"_s, Qt::AlignJustify);
    // Each "%s" is replaced in order by the next field's value. For example, format "X %s Y %s"
    // with values "p%1" and "q" gives "X p%1 Y q"; a "%s" beyond the values is kept as written.
    OnFill(statement, [this, &text, format, fields](bool &) {
        // One pass over the four places, so a value holding "%1" stays as typed.
        QStringList values;
        for (const QString &id : fields)
            values.append(GetNodeText(id));
        QString result;
        qsizetype next = 0;
        for (qsizetype i = 0; i < format.size(); ++i) {
            if (format.mid(i, 2) == u"%s"_s && next < values.size()) {
                result += values.at(next++);
                ++i;
            } else {
                result += format.at(i);
            }
        }
        text.SetCaption(result);
    });

    // Without the accounts table the signature and warning are bands 5 and 6; with it they are 6
    // and 7.
    int next = 5;
    if (bankAccounts) {
        TBand &line = NewBand(band + u"5"_s);
        TPanel &header = ColumnHeader(line, {{0, u"Nazwa banku "_s},
                                             {200, u"nr rachunku "_s},
                                             {440, u"Informacja o ewentualnych obciążeniach "_s}});
        const QList<TLabel *> cells =
            TableLine(line, {{0, u"ZA2_Rach_1"_s}, {200, u"ZA2_Rach_2"_s}, {440, u"ZA2_Rach_3"_s}});
        // The row band repeats the line once for each account row of AZ3_Rachunki, and its Fill
        // decides `again`.
        m_accounts = std::make_unique<TRowBand>(line, header, cells,
                                                [this] { return EntryTableRows(GetNode(u"AZ3_Rachunki"_s)); });
        OnFill(line, [this](bool &again) { m_accounts->Fill(Manager(), again); });
        ++next;
    }

    TBand &signature = NewBand(band + QString::number(next));
    Gap(signature, 30);
    TPanel &row = Row(signature);
    TPanel &box = SignatureBox(row, 330, 0, prefix + u"Podpis"_s,
                               u"(podpisy osób upoważnionych do składania oświadczeń woli w imieniu Wnioskodawcy)"_s);
    box.SetAnchorRight(0);
    // The signature box's first child is used as the label that takes the signature value.
    auto *signatureLabel = static_cast<TLabel *>(&box.Child(0));
    OnFill(signature, [this, signatureLabel](bool &) { FillValues({signatureLabel}); });

    Warning(NewBand(band + QString::number(next + 1)),
            bankAccounts ? u"Środki VORAN przekazywane są wyłącznie na wyodrębniony rachunek bankowy Wnioskodawcy, "
                           "wskazany w umowie; rachunek ten nie może być obciążony zajęciem egzekucyjnym."_s
                         : u"Przed zawarciem umowy Wnioskodawca przedstawi zaświadczenia z Zakładu Ubezpieczeń "
                           "Społecznych oraz z Urzędu Skarbowego o niezaleganiu z należnościami, wystawione nie "
                           "wcześniej niż trzy miesiące przed dniem zawarcia umowy."_s);
}

// --- TPZA4, TPZB4

TPSchedule::TPSchedule(TPrintManager &manager, bool job) : TPrintForm(manager), m_job(job)
{
    const QString band = job ? u"ZB4_"_s : u"ZA4_"_s;
    const QString prefix = job ? u"BZ4_"_s : u"AZ4_"_s;

    TBand &title = NewBand(band + u"1"_s);
    TLabel *jobName = nullptr;
    if (job)
        jobName = &Text(title, QString(), TStyle::JobName, u"BZ4_NazwaZadania"_s, Qt::AlignHCenter);
    Text(title, job ? u"Harmonogram Realizacji zadania"_s : u"Harmonogram Realizacji projektu"_s, TStyle::Heading,
         QString(), Qt::AlignHCenter);
    OnFill(title, [this, jobName](bool &) {
        SetPageTitle(u"Załącznik nr 4 do Wniosku"_s);
        BreakPage(TPaper::ppCurrent);
        if (jobName)
            FillValues({jobName});
    });

    TBand &heading = NewBand(band + u"2"_s);
    TLabel &year = Field(heading, u"Rok:"_s, prefix + u"Rok"_s, 60);
    Text(heading, job ? u"(czas trwania całego zadania; w wierszach – podzadania, w kolumnach – miesiące ich "
                        "realizacji)"_s
                      : u"(czas trwania całego projektu; w wierszach – zadania, w kolumnach – miesiące ich "
                        "realizacji)"_s,
         TStyle::Note);
    TPanel &months = Row(heading);
    months.SetFrame(TFrameSide::All, Qt::black);
    // The caption cells are MonthsLeft - 8 wide from x 4, leaving a gap before the month columns.
    Cell(months, 4, MonthsLeft - 8, u"Miesiąc"_s, TStyle::Note);
    TPanel &used = Row(heading);
    used.SetFrame(TFrameSide::Left | TFrameSide::Right | TFrameSide::Bottom, Qt::black);
    Cell(used, 4, MonthsLeft - 8, job ? u"Czas trwania całego zadania:"_s : u"Czas trwania całego projektu:"_s,
         TStyle::Value);
    TPanel &names = Row(heading);
    names.SetFrame(TFrameSide::Left | TFrameSide::Right | TFrameSide::Bottom, Qt::black);
    Cell(names, 4, MonthsLeft - 8, job ? u"Nazwa podzadania: "_s : u"Nazwa zadania: "_s, TStyle::Note);
    // For each month: its name in the header, and a patterned mark in the "used" row, kept for
    // fillHeading.
    for (int m = 0; m < 12; ++m) {
        TLabel &name = Cell(months, MonthsLeft + m * MonthWidth, MonthWidth, MonthNames.at(m), TStyle::Note,
                            QString(), Qt::AlignHCenter);
        name.SetFrame(TFrameSide::Left, Qt::black);
        auto &column = used.Add<TPanel>(QString());
        column.SetGeometry(MonthsLeft + m * MonthWidth, 0, MonthWidth, 20);
        column.SetFrame(TFrameSide::Left, Qt::black);
        auto &mark = column.Add<TPanel>(u"T%1"_s.arg(m + 1));
        mark.SetGeometry(6, 5, MonthWidth - 12, 10);
        mark.SetFill(MarkColour, Qt::Dense4Pattern);
        m_headingMarks[size_t(m)] = &mark;
    }
    OnFill(heading, [this, &year](bool &) {
        FillValues({&year});
        fillHeading();
    });

    // The task row is one band repeated for each row of the schedule.
    m_row = &NewBand(band + u"2a"_s);
    TPanel &row = Row(*m_row);
    row.SetMargins(QMargins(SideMargin, 0, SideMargin, 0));
    row.SetFrame(TFrameSide::Left | TFrameSide::Right | TFrameSide::Bottom, Qt::black);
    m_task = &Cell(row, 4, MonthsLeft - 8, QString(), TStyle::Value, u"V0"_s);
    m_task->SetPadding(QMargins(0, 2, 0, 2));
    for (int m = 0; m < 12; ++m) {
        auto &column = row.Add<TPanel>(QString());
        column.SetGeometry(MonthsLeft + m * MonthWidth, 0, MonthWidth, 0);
        // Anchored to the bottom, each month column's left rule runs the full height of the row as
        // the task text grows.
        column.SetAnchorBottom(0);
        column.SetFrame(TFrameSide::Left, Qt::black);
        auto &mark = column.Add<TPanel>(u"V%1"_s.arg(m + 1));
        mark.SetGeometry(6, 5, MonthWidth - 12, 10);
        mark.SetFill(MarkColour, Qt::SolidPattern);
        m_rowMarks[size_t(m)] = &mark;
    }
    OnFill(*m_row, [this](bool &again) { fillRow(again); });

    TBand &signature = NewBand(band + u"3"_s);
    Gap(signature, 20);
    TPanel &signatureRow = Row(signature);
    TLabel &madeBy = Cell(signatureRow, 0, 300, QString(), TStyle::Value, prefix + u"Sporzadzil"_s);
    Cell(signatureRow, 0, 90, u"Sporządził:"_s);
    madeBy.SetGeometry(95, 0, 230, 0);
    TLabel &phone = Cell(signatureRow, 95, 230, QString(), TStyle::Value, prefix + u"Telefon"_s);
    phone.SetGeometry(95, 28, 230, 0);
    TLabel &phoneCaption = Cell(signatureRow, 0, 90, u"telefon:"_s);
    phoneCaption.SetGeometry(0, 28, 90, 0);
    TPanel &box = SignatureBox(signatureRow, 360, 0, prefix + u"Podpis"_s,
                               u"(podpis osoby upoważnionej do reprezentowania Wnioskodawcy)"_s);
    box.SetAnchorRight(0);
    auto *signatureLabel = static_cast<TLabel *>(&box.Child(0));
    OnFill(signature, [this, &madeBy, &phone, signatureLabel](bool &) { FillValues({&madeBy, &phone, signatureLabel}); });
}

void TPSchedule::fillHeading()
{
    // The job's table name uses its one-based number.
    const QString table = m_job ? u"BZ4_%1_Grid"_s.arg(JobNumber() + 1) : u"AZ4_Grid"_s;
    const TScheduleRows schedule = ScheduleTableRows(GetNode(table));
    for (int m = 0; m < 12; ++m)
        m_headingMarks[size_t(m)]->SetVisible(schedule.UsedMonths[size_t(m)]);
    // The rows are stored for fillRow to take one by one.
    m_rows = schedule.Rows;
}

void TPSchedule::fillRow(bool &again)
{
    // The heading may not have been filled on this pass, so the rows are loaded here if needed.
    if (!m_rows)
        fillHeading();
    // With no rows the band is hidden, and the reset makes the next print load the table again.
    if (m_rows->isEmpty()) {
        m_row->SetVisible(false);
        m_rows.reset();
        return;
    }
    m_row->SetVisible(true);
    // Cell 0 is the task. Cells 1 to 12 show a month's mark when they are not empty; missing cells
    // count as empty.
    const QStringList cells = m_rows->takeFirst();
    m_task->SetCaption(cells.value(0));
    for (int m = 0; m < 12; ++m)
        m_rowMarks[size_t(m)]->SetVisible(!cells.value(m + 1).isEmpty());
    // The band repeats while rows remain; after the last one the state is reset.
    again = !m_rows->isEmpty();
    if (!again)
        m_rows.reset();
}

// --- TPZB5

TPZB5::TPZB5(TPrintManager &manager) : TPrintForm(manager)
{
    TBand &title = NewBand(u"ZB5_1"_s);
    TLabel &jobName = Text(title, QString(), TStyle::JobName, u"BZ5_NazwaZadania"_s, Qt::AlignHCenter);
    Text(title, u"Budżet zadania - kalkulacja wydatków kwalifikowalnych zadania"_s, TStyle::Heading, QString(),
         Qt::AlignHCenter);
    TLabel &year = Field(title, u"Rok:"_s, u"BZ5_Rok"_s, 60);
    Gap(title, 4);
    OnFill(title, [this, &title, &jobName, &year](bool &) {
        SetPageTitle(u"Załącznik nr 5 do Wniosku"_s);
        // The budget starts on a landscape page.
        BreakPage(TPaper::ppA4Landscape, &title);
        FillValues({&jobName, &year});
    });

    TBand &grid = NewBand(u"ZB5_2"_s);
    OnFill(grid, [this, &grid](bool &again) { fillGrid(grid, again); });

    TBand &small = NewBand(u"ZB5_3"_s);
    OnFill(small, [this, &small](bool &) { fillSmall(small); });

    TBand &signature = NewBand(u"ZB5_4"_s);
    Gap(signature, 16);
    TPanel &row = Row(signature);
    Cell(row, 0, 90, u"Sporządził:"_s);
    TLabel &madeBy = Cell(row, 95, 300, QString(), TStyle::Value, u"BZ5_Sporzadzil"_s);
    TLabel &phoneCaption = Cell(row, 0, 90, u"telefon:"_s);
    phoneCaption.SetGeometry(0, 28, 90, 0);
    TLabel &phone = Cell(row, 95, 300, QString(), TStyle::Value, u"BZ5_Telefon"_s);
    phone.SetGeometry(95, 28, 300, 0);
    TPanel &box = SignatureBox(row, 600, 0, u"BZ5_Podpis"_s,
                               u"(podpisy osób upoważnionych do reprezentowania Wnioskodawcy)"_s);
    box.SetAnchorRight(0);
    auto *signatureLabel = static_cast<TLabel *>(&box.Child(0));
    OnFill(signature, [this, &madeBy, &phone, signatureLabel](bool &) { FillValues({&madeBy, &phone, signatureLabel}); });
}

TPZB5::~TPZB5() = default;

std::unique_ptr<TGridModel> TPZB5::loadTable(const QString &format) const
{
    auto model = std::make_unique<TGridModel>();
    model->LoadFromXHtml(GetNode(format.arg(JobNumber() + 1)));
    return model;
}

void TPZB5::fillGrid(TBand &band, bool &again)
{
    // A negative next row means this is the first pass: the model and the grid item are made once
    // and kept.
    if (m_nextRow < 0) {
        m_grid = loadTable(u"BZ5_%1_Grid"_s);
        // The header's second row and the numbers column get a little more room in print.
        if (m_grid->RowCount() > 1)
            m_grid->SetRowHeight(1, m_grid->RowHeight(1) + 7);
        m_grid->SetColWidth(0, m_grid->ColWidth(0) + 10);
        auto &item = band.Add<TGridItem>(u"BZ5_Grid"_s, *m_grid, PrintFont(u"Arial"_s, 12));
        item.SetAlign(TAlign::Top);
        item.SetMargins(QMargins(SideMargin, 0, SideMargin, 0));
        item.SetAutoSize(true);
        m_gridItem = &item;
        m_nextRow = m_grid->FixedRows();
    } else {
        // Each later portion starts on a new landscape page.
        BreakPage(TPaper::ppA4Landscape, &band);
    }
    // The grid is refitted on every pass, since the band width can change with the page.
    m_gridItem->FitTo(Manager().BandWidth() - 2 * SideMargin);
    // Three pixels are held back from the space left.
    const int room = Manager().SpaceLeft() - 3;
    int rows = m_gridItem->RowsFitting(m_nextRow, room);
    const int remaining = m_grid->RowCount() - m_nextRow;
    // For example, if only 30 px are left mid-page and the first row needs 40, the page breaks and
    // the count is taken again. On a fresh page that is still 0, one row is forced.
    if (rows == 0 && remaining > 0) {
        // Not even one row fits below the header here: the portion goes on the next page.
        if (Manager().SpaceLeft() < Manager().BodyHeight()) {
            BreakPage(TPaper::ppA4Landscape, &band);
            m_gridItem->FitTo(Manager().BandWidth() - 2 * SideMargin);
            rows = m_gridItem->RowsFitting(m_nextRow, Manager().SpaceLeft() - 3);
        }
        // A row taller than a whole page is printed alone; the page cuts it.
        rows = std::max(rows, 1);
    }
    m_gridItem->ShowRows(m_nextRow, rows);
    m_nextRow += rows;
    // The band repeats while data rows remain.
    again = m_nextRow < m_grid->RowCount();
    band.SetAutoSize(false);
    // One pixel is added between portions and three after the last; the cap at the body height
    // lets the page cut a row taller than a page.
    const int height = m_gridItem->HeightOf(m_gridItem->FirstRow(), rows) + (again ? 1 : 3);
    band.SetHeight(std::min(height, Manager().BodyHeight()));
}

void TPZB5::fillSmall(TBand &band)
{
    // The caption and the grid item are created on the first fill only.
    if (!m_small) {
        TLabel &caption = Text(band, u"Koszty kwalifikowalne i niekwalifikowalne zadania"_s, TStyle::Value);
        caption.SetMargins(QMargins(SideMargin, 6, SideMargin, 4));
        m_small = loadTable(u"BZ5_%1_GridSmall"_s);
        auto &item = band.Add<TGridItem>(u"BZ5_GridSmall"_s, *m_small, PrintFont(u"Arial"_s, 12));
        item.SetAlign(TAlign::Top);
        item.SetMargins(QMargins(SideMargin, 0, SideMargin, 0));
        item.SetAutoSize(true);
        m_smallItem = &item;
    }
    m_smallItem->FitTo(Manager().BandWidth() - 2 * SideMargin);
    const int dataRows = m_small->RowCount() - m_small->FixedRows();
    // At first all data rows are shown.
    m_smallItem->ShowRows(m_small->FixedRows(), dataRows);
    // When the band does not fit in the space left, it moves to a new landscape page and the rows
    // are cut to what fits there.
    if (band.Height() + 3 > Manager().SpaceLeft()) {
        BreakPage(TPaper::ppA4Landscape, &band);
        m_smallItem->FitTo(Manager().BandWidth() - 2 * SideMargin);
        // Rows that do not fit on a whole page are not printed.
        const int captionHeight = band.Height() - m_smallItem->HeightFor(0);
        const int rows = m_smallItem->RowsFitting(m_small->FixedRows(), Manager().SpaceLeft() - 3 - captionHeight);
        m_smallItem->ShowRows(m_small->FixedRows(), rows);
    }
}

} // namespace qkw::printing
