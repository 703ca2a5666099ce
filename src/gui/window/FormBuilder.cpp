// Builds the chapter pages from the declared field list.
#include "gui/window/FormBuilder.h"

#include "core/common/Strings.h"
#include "gui/window/BoundControls.h"
#include "gui/widgets/FlowLayout.h"
#include "gui/widgets/HeaderPanel.h"
#include "gui/widgets/LinkLabel.h"
#include "gui/window/MainForm.h"
#include "gui/widgets/WrapCheckBox.h"
#include "core/rules/BudgetRules.h"
#include "core/tables/Budget.h"
#include "gui/tables/ScheduleGrid.h"
#include "gui/tables/StringGrid.h"
#include "gui/tables/StringGridEx.h"
#include "gui/window/YearList.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace qkw {

namespace {

// The fields of the beneficiaries table: prefix, row, column ("B3R2_1_4").
const QRegularExpression &matrixPattern()
{
    // The pattern captures the prefix (B3, B3R2 or B3R3), the row 1–3 and the column 1–5. For
    // example, "B3R2_1_4" gives prefix "B3R2", row 1 and column 4. It is compiled once and shared
    // by every call.
    static const QRegularExpression pattern(u"^(B3(?:R[23])?)_([1-3])_([1-5])$"_s);
    return pattern;
}

// Width of a single-line field that takes a short value; 0 lets it take the whole line.
int editWidth(const TFieldDef &def, const QFontMetrics &metrics)
{
    // Widths are counted in digit advances, plus 16 px for the frame. With a 7 px digit, a date
    // field is 12·7+16 = 100 px and a money field is 20·7+16 = 156 px.
    const int digit = metrics.horizontalAdvance(u'0');
    switch (def.Input) {
    case TInputKind::Date:
        return 12 * digit + 16;
    case TInputKind::PostalCode:
        return 8 * digit + 16;
    case TInputKind::Money:
        return 20 * digit + 16;
    case TInputKind::Count:
        return 10 * digit + 16;
    case TInputKind::Phone:
    case TInputKind::NIP:
    case TInputKind::REGON:
    case TInputKind::KRS:
    case TInputKind::VoranNo:
        return 18 * digit + 16;
    default:
        break;
    }
    // Any other field with a maximum length of 30 or less gets two digits to spare. A limit of 10
    // at 7 px gives (10+2)·7+16 = 100 px. With no limit, or one above 30, the field stretches.
    if (def.MaxLength > 0 && def.MaxLength <= 30)
        return (def.MaxLength + 2) * digit + 16;
    return 0;
}

int memoHeight(const QWidget *memo, int lines)
{
    // The height holds a whole number of lines plus 12 px for frame and margins. Two lines at 16
    // px spacing give 44 px.
    return lines * memo->fontMetrics().lineSpacing() + 12;
}

// Gives an explanatory or caption label its wrapping plain-text form.
QLabel *captionLabel(const QString &text, QWidget *parent)
{
    // Plain text, so a caption containing "<" or "&" is shown exactly as written.
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(text);
    return label;
}

} // namespace

const QList<THeaderDef> &ChapterHeaders()
{
    // The list is built once, on first use, and every name in it is unique. The third value marks
    // page titles, which addHeader styles and spaces differently from chapters.
    static const QList<THeaderDef> headers = [] {
        QList<THeaderDef> list{
            {u"W_Chapter"_s, u"Wstęp"_s, true},
            {u"W_Chapter1"_s, u"Pouczenie"_s, false},
            {u"A_Chapter"_s, u"A: Dane i informacje o Wnioskodawcy"_s, true},
            {u"A_Chapter1"_s, u"1. Nazwa i adres Wnioskodawcy"_s, false},
            {u"A_Chapter2"_s,
             u"2. Osoby uprawnione do reprezentowania Wnioskodawcy i zaciągania zobowiązań finansowych"_s, false},
            {u"A_Chapter3"_s, u"3. Osoby upoważnione do składania wyjaśnień dotyczących wniosku"_s, false},
            {u"A_Chapter4"_s, u"4. Informacje o realizacji obowiązku wpłat na rzecz VORAN"_s, false},
            {u"A_Chapter5"_s, u"5. Informacje o Wnioskodawcy"_s, false},
            {u"A_Chapter6"_s, u"6. Przedmiot działalności statutowej"_s, false},
            {u"A_Chapter7"_s, u"7. Przedmiot działalności gospodarczej"_s, false},
            {u"A_Chapter8"_s,
             u"8. Informacje o prowadzonej przez Wnioskodawcę działalności na rzecz osób niepełnosprawnych"_s, false},
            {u"A_Chapter9"_s,
             u"9. Informacja o korzystaniu ze środków VORAN (za okres ostatnich 3 lat, licząc od daty złożenia "
               "wniosku) "_s,
             false},
            {u"A_Chapter10"_s, u"10. Załączniki (dokumenty) wymagane do wniosku"_s, false},
            {u"B_Top_Chapter"_s, u"B: Informacje dotyczące zadań"_s, true},
            {u"B_Chapter"_s, u"B: Informacje dotyczące zadania"_s, true},
            {u"B_Chapter1"_s, u"1. Opis zadania"_s, false},
            {u"B_Chapter2"_s, u"2. Beneficjenci ostateczni zadania"_s, false},
            // With a no-break space between "w" and "ramach".
            {u"B_Chapter3"_s,
             u"3. Przewidywana liczba beneficjentów ostatecznych objętych wsparciem w\u00A0ramach realizacji zadania"_s,
             false},
            {u"B_Chapter4"_s, u"4. Zakładane rezultaty zadania"_s, false},
            {u"B_Chapter5"_s, u"5. Wskaźniki ewaluacji"_s, false},
            {u"B_Chapter6"_s, u"6. Informacje o możliwościach wykonania zadania"_s, false},
            {u"B_Chapter7"_s, u"7. Udział Partnerów w realizacji zadania"_s, false},
            {u"B_Chapter8"_s, u"8. Udział wykonawców zewnętrznych w realizacji zadania"_s, false},
            {u"B_Chapter9"_s, u"9. Budżet zadania"_s, false},
            {u"B_Chapter10"_s, u"10. Informacje uzupełniające"_s, false},
            {u"B_Chapter11"_s, u"11. Załączniki (dokumenty) wymagane do wniosku"_s, false},
            {u"B_Chapter12"_s, u"12. Oświadczenie"_s, false},
            {u"AZ2_Chapter"_s, u"Oświadczenie o nieposiadaniu wymagalnych zobowiązań"_s, true},
            {u"AZ3_Chapter"_s, u"Oświadczenie o posiadaniu rachunku bankowego"_s, true},
            {u"AZ4_Chapter"_s, u"Harmonogram Realizacji Projektu"_s, true},
            {u"BZ4_Chapter"_s, u"Harmonogram realizacji zadania"_s, true},
            {u"BZ5_Chapter"_s, u"Budżet zadania - kalkulacja wydatków kwalifikowalnych zadania"_s, true},
            {u"Wer_Chapter"_s, u"Weryfikacja Wniosku"_s, true},
        };
        return list;
    }();
    return headers;
}

QString HeaderCaption(const QString &name)
{
    // This is a linear search; an unknown name gives an empty caption.
    for (const THeaderDef &header : ChapterHeaders()) {
        if (header.Name == name)
            return header.Caption;
    }
    return {};
}

namespace {

// The headers of each page: its title first, then its chapters.
QStringList pageHeaders(TPage page)
{
    QStringList names;
    // range appends prefix1 up to prefixlast after the page title. For example, range("A_Chapter",
    // 10) adds A_Chapter1 … A_Chapter10 after A_Chapter.
    auto range = [&names](const QString &prefix, int last) {
        for (int n = 1; n <= last; ++n)
            names << prefix + QString::number(n);
    };
    switch (page) {
    case TPage::Wstep:
        names << u"W_Chapter"_s << u"W_Chapter1"_s;
        break;
    case TPage::PartA:
        names << u"A_Chapter"_s;
        range(u"A_Chapter"_s, 10);
        break;
    case TPage::Jobs:
        names << u"B_Top_Chapter"_s;
        break;
    case TPage::PartB:
        names << u"B_Chapter"_s;
        range(u"B_Chapter"_s, 12);
        break;
    case TPage::AZ2:
        names << u"AZ2_Chapter"_s;
        break;
    case TPage::AZ3:
        names << u"AZ3_Chapter"_s;
        break;
    case TPage::AZ4:
        names << u"AZ4_Chapter"_s;
        break;
    case TPage::BZ4:
        names << u"BZ4_Chapter"_s;
        break;
    case TPage::BZ5:
        names << u"BZ5_Chapter"_s;
        break;
    case TPage::Verification:
        names << u"Wer_Chapter"_s;
        break;
    // The start page has no headers. BuildPage then makes no top section, and each chapter of its
    // fields gets a section on demand.
    case TPage::Start:
        break;
    }
    return names;
}

} // namespace

QString YearTabsName(const QString &chapter)
{
    // The copy keeps the argument unchanged while "_Chapter" is removed, so "AZ4_Chapter" becomes
    // "AZ4_Tabs".
    QString prefix = chapter;
    return prefix.remove(u"_Chapter"_s) + u"_Tabs"_s;
}

QString YearSheetName(const QString &chapter, int year)
{
    QString prefix = chapter;
    // For example, "AZ4_Chapter" with year 2 gives "AZ4_Sheet2", the object name yearSection gives
    // that sheet.
    return prefix.remove(u"_Chapter"_s) + u"_Sheet"_s + QString::number(year);
}

TFormBuilder::TFormBuilder(QStringList taskNames) : m_taskNames(std::move(taskNames)) {}

void TFormBuilder::addHeader(const QString &name, QVBoxLayout *layout, QWidget *parent)
{
    bool pageTitle = false;
    QString caption;
    // A name missing from ChapterHeaders gets an empty caption and the chapter style.
    for (const THeaderDef &header : ChapterHeaders()) {
        if (header.Name == name) {
            pageTitle = header.PageTitle;
            caption = header.Caption;
        }
    }
    auto *header = new THeaderPanel(name, caption, pageTitle ? THeaderStyle::PageTitle : THeaderStyle::Chapter, parent);
    // The header gets an adapter of kind Other, which the document never copies.
    TBoundAdapter::Attach(header);
    // Chapter headers get 10 px of space above them; a page title sits directly at the top.
    layout->addSpacing(pageTitle ? 0 : 10);
    layout->addWidget(header);
}

TFormBuilder::TSection TFormBuilder::newSection(QVBoxLayout *pageLayout, QWidget *parent)
{
    // Each section is a nested layout with its own margins. TSection pairs it with the widget that
    // parents the widgets placed in it.
    auto *section = new QVBoxLayout;
    section->setContentsMargins(8, 4, 8, 4);
    section->setSpacing(3);
    pageLayout->addLayout(section);
    return {parent, section};
}

QWidget *TFormBuilder::BuildChapterPage(TPage page, QWidget *parent)
{
    const TPageDef &def = PageDef(page);
    auto *widget = new QWidget(parent);
    widget->setObjectName(def.PageName);
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    // The whole page scrolls. Because the area is widget-resizable, the content follows the
    // viewport's width down to its 520 px minimum; below that the horizontal bar appears.
    auto *box = new QScrollArea(widget);
    box->setObjectName(def.ScrollBox);
    box->setWidgetResizable(true);
    box->setFrameShape(QFrame::NoFrame);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *content = new QWidget(box);
    content->setMinimumWidth(520);
    BuildPage(page, content);
    box->setWidget(content);
    layout->addWidget(box);
    return widget;
}

void TFormBuilder::BuildPage(TPage page, QWidget *content)
{
    // This state belongs to one page. Year tabs, year sections and matrices left from an earlier
    // page must not take in this page's fields. m_longTextMemos is not cleared and keeps
    // collecting across pages.
    m_yearTabs.clear();
    m_yearSections.clear();
    m_matrices.clear();
    m_jobsPanel = nullptr;

    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(6, 6, 6, 12);
    layout->setSpacing(4);

    // Sections by chapter name; fields of the page title (or of no chapter) go right under it.
    QHash<QString, TSection> sections;
    const QStringList headers = pageHeaders(page);
    for (int i = 0; i < headers.size(); ++i) {
        addHeader(headers.at(i), layout, content);
        // The first header is the page title. Its section also takes fields with an empty chapter
        // name. On Wstep and Jobs the special block follows that section.
        if (i == 0) {
            const TSection top = newSection(layout, content);
            sections.insert(headers.at(i), top);
            sections.insert(QString(), top);
            if (page == TPage::Wstep)
                buildWstepBlock(layout, content, sections);
            else if (page == TPage::Jobs)
                buildJobsPanel(layout, content, sections);
        } else {
            sections.insert(headers.at(i), newSection(layout, content));
        }
        // The instruction text goes into the W_Chapter1 section before any field of that chapter
        // is added.
        if (headers.at(i) == u"W_Chapter1"_s) {
            sections.value(headers.at(i))
                .Layout->addWidget(captionLabel(
                    u"Wypełnij kolejno wszystkie części wniosku, wybierając je w drzewku po lewej stronie okna. "
                      "Pola, których dana sytuacja nie dotyczy, wypełnij tekstem \"(Nie dotyczy)\" (Ctrl+N). "
                      "Dla każdego zadania wypełnij osobną część B wraz z załącznikami. Przed wydrukiem "
                      "wniosku sprawdź go poleceniem \"Weryfikacja\" i zapisz: suma kontrolna z zapisanego "
                      "pliku znajdzie się na każdej stronie wydruku."_s,
                    content));
        }
    }

    // A statement page shows its sentence where its first field would stand and its
    // signature last.
    const TStatementDef *statement = FindStatement(page);
    // Place, date, the sentence's fields and the signature are laid out together by buildStatement
    // instead of one by one.
    QStringList statementFields;
    if (statement)
        statementFields << statement->Place << statement->Date << statement->SentenceFields << statement->Signature;
    bool statementBuilt = false;
    for (const TFieldDef &def : Fields()) {
        if (def.Page != page)
            continue;
        if (!sections.contains(def.Chapter)) {
            // A chapter without a header of its own still gets its place, at the end.
            sections.insert(def.Chapter, newSection(layout, content));
        }
        // The first statement field met builds the whole statement in its chapter's section, and
        // later ones are skipped. The signature is among the skipped ones, so it is added after
        // the loop and stands last on the page.
        if (statementFields.contains(def.Id)) {
            if (!statementBuilt)
                buildStatement(*statement, sections.value(def.Chapter));
            statementBuilt = true;
            continue;
        }
        addField(def, sections.value(def.Chapter));
    }
    // If FindField finds no signature, none is added.
    if (const TFieldDef *signature = statement ? FindField(statement->Signature) : nullptr)
        addField(*signature, sections.value(signature->Chapter));
    // The stretch keeps the sections at the top when the page is shorter than the viewport.
    layout->addStretch(1);
}

void TFormBuilder::buildWstepBlock(QVBoxLayout *layout, QWidget *content, QHash<QString, TSection> &sections)
{
    // The heading block of part W, the target of the "Wstęp" node.
    auto *block = new QFrame(content);
    // The frame is named and given an adapter so that the "Wstęp" node can find it by name.
    block->setObjectName(u"W_Chapter0"_s);
    TBoundAdapter::Attach(block);
    auto *blockLayout = new QVBoxLayout(block);
    blockLayout->setContentsMargins(8, 12, 8, 8);
    auto *title = captionLabel(u"WNIOSEK"_s, block);
    QFont font = title->font();
    font.setBold(true);
    font.setPixelSize(22);
    title->setFont(font);
    title->setAlignment(Qt::AlignHCenter);
    blockLayout->addWidget(title);
    auto *subtitle = captionLabel(u"o dofinansowanie realizacji zadań ze środków VORAN"_s, block);
    subtitle->setAlignment(Qt::AlignHCenter);
    blockLayout->addWidget(subtitle);
    layout->addWidget(block);
    auto *fields = new QVBoxLayout;
    fields->setContentsMargins(0, 8, 0, 0);
    blockLayout->addLayout(fields);
    // Fields of chapter W_Chapter0 go inside the frame, under the subtitle.
    sections.insert(u"W_Chapter0"_s, {block, fields});
}

void TFormBuilder::buildJobsPanel(QVBoxLayout *layout, QWidget *content, QHash<QString, TSection> &sections)
{
    // The explanation goes into the top section, which lies above the jobs bar.
    sections.value(QString())
        .Layout->addWidget(captionLabel(
            u"Wniosek może obejmować jedno lub więcej zadań. Dla każdego zadania wypełnia się osobną część B "
              "wniosku oraz załączniki do zadania. Aby przejść do wybranego zadania, kliknij je podwójnie w tabeli "
              "lub wybierz je w drzewku po lewej stronie."_s,
            content));

    m_jobsPanel = new QWidget(content);
    m_jobsPanel->setObjectName(u"Zadania_Panel"_s);
    auto *bar = new QHBoxLayout(m_jobsPanel);
    bar->setContentsMargins(8, 4, 8, 4);
    auto *countCaption = new QLabel(u"  Zadań: "_s, m_jobsPanel);
    countCaption->setObjectName(u"Label176"_s);
    // The caption must stay at index 0 of the bar: addField inserts the job count at index 1,
    // right after it and before the stretch.
    bar->addWidget(countCaption);
    bar->addStretch(1);
    struct TButton
    {
        QString name;
        QString caption;
        QString hint;
    };
    // Each button shows its hint both as a tooltip and as a status tip. Its object name is the
    // design name the window uses to reach it.
    for (const TButton &def : {TButton{u"Zadania_Dodaj"_s, u"Dodaj zadanie"_s, u"Umożliwia dodanie nowego Zadania do Wniosku."_s},
                               TButton{u"Zadania_Usun"_s, u"Usuń zadanie"_s,
                                       u"Umożliwia usunięcie wybranego Zadania z Wniosku."_s}}) {
        auto *button = new QPushButton(def.caption, m_jobsPanel);
        button->setObjectName(def.name);
        button->setFlat(true);
        button->setToolTip(def.hint);
        button->setStatusTip(def.hint);
        bar->addWidget(button);
    }
    layout->addWidget(m_jobsPanel);

    // The grid has three columns, the first without a caption.
    auto *jobs = new TStringGrid(u"Zadania"_s, 3, 1, 1,
                                 {QString(), u"Nazwa zadania"_s, u"Tytuł"_s}, content);
    jobs->SetReadOnly(true);
    jobs->setColumnWidth(0, 85);
    jobs->setColumnWidth(1, 250);
    jobs->setColumnWidth(2, 250);
    jobs->setToolTip(u"Kliknij podwójnie aby przejść do wybranego Zadania."_s);
    jobs->setStatusTip(jobs->toolTip());
    // Its height follows its rows (the jobs panel of the window keeps it so).
    jobs->setFixedHeight(160);
    TBoundAdapter::Attach(jobs, TControlKind::Grid);
    layout->addWidget(jobs);
}

TFormBuilder::TSection TFormBuilder::yearSection(const TFieldDef &def, const TSection &chapterSection)
{
    // The key joins chapter and year, for example "B_Chapter5/2". A hit returns the sheet made
    // earlier.
    const QString key = def.Chapter + u'/' + QString::number(def.Year);
    if (m_yearSections.contains(key))
        return m_yearSections.value(key);

    // The first yearly field of a chapter creates its tab widget with all three sheets at once,
    // inside the chapter's section. Later fields only look up their sheet.
    QTabWidget *tabs = m_yearTabs.value(def.Chapter);
    if (!tabs) {
        tabs = new QTabWidget(chapterSection.Parent);
        tabs->setObjectName(YearTabsName(def.Chapter));
        TBoundAdapter::Attach(tabs);
        chapterSection.Layout->addWidget(tabs);
        m_yearTabs.insert(def.Chapter, tabs);
        static const QString titles[] = {u"Rok pierwszy"_s, u"Rok drugi"_s, u"Rok trzeci"_s};
        for (int year = 1; year <= 3; ++year) {
            auto *sheet = new QWidget(tabs);
            sheet->setObjectName(YearSheetName(def.Chapter, year));
            auto *sheetLayout = new QVBoxLayout(sheet);
            sheetLayout->setContentsMargins(8, 8, 8, 8);
            sheetLayout->setSpacing(3);
            tabs->addTab(sheet, titles[year - 1]);
            TBoundAdapter::Attach(sheet);
            m_yearSections.insert(def.Chapter + u'/' + QString::number(year), {sheet, sheetLayout});
        }
    }
    // A year outside 1..3, 0 included, finds no sheet, so the field falls back to the chapter's
    // own section.
    return m_yearSections.value(key, chapterSection);
}

void TFormBuilder::addField(const TFieldDef &def, const TSection &chapterSection)
{
    // Chapters that repeat their fields for later years show one tab per year.
    bool yearly = def.Year > 1 || m_yearTabs.contains(def.Chapter);
    if (!yearly) {
        for (const TFieldDef &other : Fields()) {
            if (other.Page == def.Page && other.Chapter == def.Chapter && other.Year > 1) {
                yearly = true;
                break;
            }
        }
    }
    const TSection section = yearly ? yearSection(def, chapterSection) : chapterSection;

    // A beneficiary field becomes a cell of its prefix's shared grid instead of a row of its own.
    // Captures 2 and 3 give the row and the column.
    const QRegularExpressionMatch matrix = matrixPattern().match(def.Id);
    if (matrix.hasMatch()) {
        addMatrixCell(def, section, matrix.captured(2).toInt(), matrix.captured(3).toInt());
        return;
    }

    // This applies only on the Jobs page, where m_jobsPanel is set; anywhere else the field is
    // laid out like any other.
    if (def.Id == u"Zadania_Count"_s && m_jobsPanel) {
        // The number of jobs stands in the jobs bar, after its caption.
        QWidget *count = CreateControl(def, m_jobsPanel);
        static_cast<QHBoxLayout *>(m_jobsPanel->layout())->insertWidget(1, count);
        return;
    }

    if (def.Id == u"B1_NazwaZadania"_s) {
        // Which tasks a competition takes is announced with it: the warning leads there.
        auto *warning = new TLinkLabel(section.Parent);
        warning->setObjectName(u"Label41"_s);
        warning->setWordWrap(true);
        warning->setText(TaskWarningText(TMain::FundSiteAddress()));
        warning->setCursor(Qt::PointingHandCursor);
        section.Layout->addWidget(warning);
    }
    // Lead, caption and note stand above the control in that order. A check box carries its
    // caption itself, so it gets no caption label.
    if (!def.Lead.isEmpty()) {
        QLabel *lead = captionLabel(def.Lead, section.Parent);
        lead->setObjectName(def.Id + u"_Lead"_s);
        section.Layout->addSpacing(4);
        section.Layout->addWidget(lead);
    }
    QLabel *caption = nullptr;
    if (def.Kind != TControlKind::CheckBox && !def.Caption.isEmpty()) {
        caption = captionLabel(def.Caption, section.Parent);
        caption->setObjectName(def.Id + u"_Caption"_s);
        section.Layout->addSpacing(4);
        section.Layout->addWidget(caption);
    }
    if (!def.Note.isEmpty()) {
        QLabel *note = captionLabel(def.Note, section.Parent);
        note->setObjectName(def.Id + u"_Note"_s);
        QFont italic = note->font();
        italic.setItalic(true);
        note->setFont(italic);
        section.Layout->addWidget(note);
    }
    QWidget *control = CreateControl(def, section.Parent);
    // The caption belongs to its field: a click on it, and a screen reader, know which.
    if (caption)
        caption->setBuddy(FieldWidget(def, control));
    // Controls with a bounded maximum width sit left-aligned: short edits, date boxes and short
    // combo boxes, all given a fixed width in createControl or createEdit. The rest fill the line.
    const bool narrow = control->maximumWidth() < QWIDGETSIZE_MAX;
    section.Layout->addWidget(control, 0, narrow ? Qt::AlignLeft : Qt::Alignment());
}

void TFormBuilder::addMatrixCell(const TFieldDef &def, const TSection &section, int row, int col)
{
    // The prefix selects the grid, so B3, B3R2 and B3R3 each get their own table, made when their
    // first cell arrives.
    const QString prefix = matrixPattern().match(def.Id).captured(1);
    QGridLayout *grid = m_matrices.value(prefix);
    if (!grid) {
        auto *table = new QFrame(section.Parent);
        table->setFrameShape(QFrame::StyledPanel);
        grid = new QGridLayout(table);
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(4);
        // Two header rows: the certificate column, the three degrees under their common
        // heading, the total.
        auto heading = [&](const QString &text, int r, int c, int rowSpan, int colSpan) {
            QLabel *label = captionLabel(text, table);
            label->setAlignment(Qt::AlignCenter);
            QFont font = label->font();
            font.setBold(true);
            label->setFont(font);
            grid->addWidget(label, r, c, rowSpan, colSpan);
        };
        // A soft hyphen: the long word breaks only where the column is too narrow for it.
        heading(u"Orzeczenie o niepełno\u00ADsprawności"_s, 0, 1, 2, 1);
        heading(u"Stopień niepełnosprawności"_s, 0, 2, 1, 3);
        heading(u"znaczny"_s, 1, 2, 1, 1);
        heading(u"umiarkowany"_s, 1, 3, 1, 1);
        heading(u"lekki"_s, 1, 4, 1, 1);
        heading(u"Razem:"_s, 0, 5, 2, 1);
        const QStringList rows{u"Dzieci i młodzież niepełnosprawna"_s, u"Dorosłe osoby niepełnosprawne"_s,
                               u"Razem:"_s};
        // Data rows start at grid row 2, below the two header rows. Column 0 holds their captions.
        for (int r = 0; r < rows.size(); ++r)
            grid->addWidget(captionLabel(rows.at(r), table), r + 2, 0);
        grid->setColumnStretch(0, 2);
        for (int c = 1; c <= 5; ++c)
            grid->setColumnStretch(c, 1);
        // The degrees' headings keep their words whole; the row captions take two lines at most.
        QFont bold = table->font();
        bold.setBold(true);
        const QFontMetrics headingMetrics(bold);
        // Column 0 is measured with the table's regular font. The degree columns are measured with
        // the bold heading font so that "umiarkowany", the widest degree heading, fits whole.
        grid->setColumnMinimumWidth(0, table->fontMetrics().horizontalAdvance(u"niepełnosprawne"_s) + 8);
        for (int c = 2; c <= 4; ++c)
            grid->setColumnMinimumWidth(c, headingMetrics.horizontalAdvance(u"umiarkowany"_s) + 8);
        section.Layout->addSpacing(4);
        section.Layout->addWidget(table);
        m_matrices.insert(prefix, grid);
    }

    // The grid's owner is the frame made for this prefix, on this call or an earlier one.
    QWidget *table = grid->parentWidget();
    auto *cell = new QWidget(table);
    auto *cellLayout = new QHBoxLayout(cell);
    cellLayout->setContentsMargins(0, 0, 0, 0);
    cellLayout->setSpacing(3);
    QWidget *control = CreateControl(def, cell);
    // This removes any fixed width CreateControl gave a short field, so the cell can fill its
    // column; 50 px stays the least width.
    control->setMaximumWidth(QWIDGETSIZE_MAX);
    control->setMinimumWidth(50);
    if (!def.Caption.isEmpty())
        control->setToolTip(def.Caption);
    cellLayout->addWidget(control, 1);
    cellLayout->addWidget(new QLabel(u"/rok"_s, cell));
    // Field row r goes to grid row r+1, so row 1 becomes grid row 2, the first data row. Columns
    // 1–5 line up with the headings above them.
    grid->addWidget(cell, row + 1, col);
}

QString TFormBuilder::TaskWarningText(const QString &siteAddress)
{
    // %1 is replaced by the site address given by the caller.
    return u"(Uwaga! Proszę sprawdzić w komunikacie o ogłoszeniu konkursu, zamieszczonym na stronie %1, "
           u"które zadania mogą być zgłaszane w danym konkursie.)"_s.arg(siteAddress);
}

void TFormBuilder::buildStatement(const TStatementDef &statement, const TSection &section)
{
    // Place and date of the statement, top right.
    auto *placeAndDate = new QHBoxLayout;
    // The leading stretch pushes place and date to the right edge.
    placeAndDate->addStretch(1);
    for (const QString &id : {statement.Place, statement.Date}) {
        const TFieldDef *def = FindField(id);
        // An id not found among the fields is simply left out.
        if (!def)
            continue;
        QLabel *caption = captionLabel(def->Caption + u':', section.Parent);
        caption->setObjectName(def->Id + u"_Caption"_s);
        // The caption does not wrap, so it stays on one line beside its field.
        caption->setWordWrap(false);
        placeAndDate->addWidget(caption);
        QWidget *control = CreateControl(*def, section.Parent);
        caption->setBuddy(FieldWidget(*def, control));
        placeAndDate->addWidget(control);
        placeAndDate->addSpacing(8);
    }
    section.Layout->addLayout(placeAndDate);
    section.Layout->addSpacing(12);

    // The sentence, word by word, with its fields where the paper leaves them blank.
    auto *sentence = new QWidget(section.Parent);
    sentence->setObjectName(PageDef(statement.Page).PageName + u"_Statement"_s);
    auto *flow = new TFlowLayout(sentence, 4);
    flow->setContentsMargins(0, 0, 0, 0);
    // Words stand on the middle line of the fields beside them.
    const int lineHeight = QLineEdit().sizeHint().height();
    // Each "%s" marks a field: piece i is followed by SentenceFields[i] when one exists. For
    // example, "a %s b %s" splits into "a ", " b " and "", so the first two fields follow the
    // first two pieces.
    const QStringList pieces = statement.Sentence.split(u"%s"_s);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        // Splitting on spaces and dropping empty words lets the flow layout break the line between
        // any two words.
        for (const QString &word : pieces.at(i).split(u' ', Qt::SkipEmptyParts)) {
            auto *label = new QLabel(word, sentence);
            label->setMinimumHeight(lineHeight);
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            flow->addWidget(label);
        }
        if (i < statement.SentenceFields.size()) {
            if (const TFieldDef *def = FindField(statement.SentenceFields.at(i)))
                flow->addWidget(createInlineField(*def, sentence));
        }
    }
    section.Layout->addWidget(sentence);
    section.Layout->addSpacing(8);
}

QWidget *TFormBuilder::createInlineField(const TFieldDef &def, QWidget *parent)
{
    QWidget *control = CreateControl(def, parent);
    // A date field comes wrapped in a box, so its line edit is looked up among the children by the
    // field's id.
    auto *edit = control->objectName() == def.Id ? qobject_cast<QLineEdit *>(control)
                                                 : control->findChild<QLineEdit *>(def.Id);
    if (edit) {
        edit->setPlaceholderText(def.Caption);
        edit->setToolTip(def.Caption);
        // Names and addresses get room to be read without scrolling.
        if (edit->maxLength() >= 32767 && def.Input == TInputKind::None)
            edit->setMinimumWidth(260);
    }
    return control;
}

QWidget *TFormBuilder::createEdit(const TFieldDef &def, QWidget *parent, QWidget **field)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(def.Id);
    // A MaxLength of 0 or less keeps QLineEdit's default limit.
    if (def.MaxLength > 0)
        edit->setMaxLength(def.MaxLength);
    edit->setReadOnly(def.ReadOnly);
    edit->setText(def.DesignText);
    if (def.Input == TInputKind::Money || def.Input == TInputKind::Count)
        edit->setAlignment(Qt::AlignRight);
    // The width is measured with the edit's font. For a date it is the 12-digit width that the box
    // is then built around.
    const int width = editWidth(def, edit->fontMetrics());
    *field = edit;
    TBoundAdapter::Attach(edit, TControlKind::Edit);
    // Every field except a date is returned on its own, with a fixed width only when editWidth
    // gives one.
    if (def.Input != TInputKind::Date) {
        if (width > 0)
            edit->setFixedWidth(width);
        return edit;
    }

    // A date field carries its calendar button.
    auto *box = new QWidget(parent);
    // The edit is moved into the box; its adapter is its child object, so the adapter moves with
    // it.
    edit->setParent(box);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    edit->setFixedWidth(width);
    layout->addWidget(edit);
    auto *button = new QToolButton(box);
    button->setObjectName(def.Id + u"_Btn"_s);
    button->setText(u"…"_s);
    button->setToolTip(u"Wybierz datę z kalendarza"_s);
    // Which date it picks, for those who do not see the field beside it.
    button->setAccessibleName(u"Wybierz datę: "_s + def.Caption);
    button->setStatusTip(button->toolTip());
    // A read-only date also has its calendar button disabled.
    button->setEnabled(!def.ReadOnly);
    TBoundAdapter::Attach(button);
    layout->addWidget(button);
    // The box is fixed to the field, the button and the 2 px spacing between them.
    box->setFixedWidth(width + button->sizeHint().width() + 2);
    return box;
}

QWidget *TFormBuilder::createRadioPanel(const TFieldDef &def, QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(def.Id);
    QLayout *layout = nullptr;
    // A flow panel wraps its options onto further lines. Otherwise they stand in one row, 16 px
    // apart, with a stretch after them.
    if (def.Kind == TControlKind::FlowRadioPanel) {
        layout = new TFlowLayout(panel, 16);
    } else {
        auto *row = new QHBoxLayout(panel);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(16);
        layout = row;
    }
    for (const TOption &option : def.Options) {
        // Each button is named by the field id plus the option's suffix; CreateControl uses that
        // name to find it again.
        auto *button = new QRadioButton(EscapeMnemonic(option.Caption), panel);
        button->setObjectName(def.Id + option.Suffix);
        layout->addWidget(button);
    }
    if (auto *row = qobject_cast<QHBoxLayout *>(layout))
        row->addStretch(1);
    // The panel, not its buttons, gets the field's adapter.
    TBoundAdapter::Attach(panel, def.Kind);
    return panel;
}

QString AccessibleCaption(const TFieldDef &def)
{
    static const QString years[] = {QString(), u" (rok drugi)"_s, u" (rok trzeci)"_s};
    // The year is clamped to 1..3. Year 1 or less adds nothing, year 2 adds " (rok drugi)", and
    // year 3 or more adds the third suffix.
    return def.Caption.trimmed() + years[qBound(1, def.Year, 3) - 1];
}

QWidget *TFormBuilder::FieldWidget(const TFieldDef &def, QWidget *control)
{
    // A control that carries the id is the field itself. Otherwise the field is looked up among
    // its children, for example the line edit of a date box, giving nullptr when none matches.
    if (!control || control->objectName() == def.Id)
        return control;
    return control->findChild<QWidget *>(def.Id);
}

QWidget *TFormBuilder::CreateControl(const TFieldDef &def, QWidget *parent)
{
    QWidget *control = createControl(def, parent);
    // What a screen reader says of the field: its caption (with its year where the chapter
    // has three), the note under the caption as its description.
    QWidget *field = FieldWidget(def, control);
    // Labels and Other controls get no accessible text.
    if (!field || def.Kind == TControlKind::Label || def.Kind == TControlKind::Other)
        return control;
    const QString name = AccessibleCaption(def);
    // A check box keeps the name its own caption gives it; only the note is added.
    if (def.Kind == TControlKind::CheckBox) {
        field->setAccessibleDescription(def.Note);
        return control;
    }
    // An accessible name that is already set is not overwritten.
    if (field->accessibleName().isEmpty())
        field->setAccessibleName(name);
    field->setAccessibleDescription(def.Note);
    if (def.Kind == TControlKind::RadioPanel || def.Kind == TControlKind::FlowRadioPanel) {
        // Each option is announced with the group's question.
        for (const TOption &option : def.Options) {
            if (auto *button = field->findChild<QAbstractButton *>(def.Id + option.Suffix))
                button->setAccessibleName(name + u": "_s + option.Caption.trimmed());
        }
    }
    return control;
}

QWidget *TFormBuilder::createControl(const TFieldDef &def, QWidget *parent)
{
    QWidget *control = nullptr;
    switch (def.Kind) {
    case TControlKind::Label: {
        auto *label = new QLabel(parent);
        label->setObjectName(def.Id);
        label->setTextFormat(Qt::PlainText);
        // Only the job count does not wrap, so it stays on one line in the jobs bar.
        label->setWordWrap(def.Id != u"Zadania_Count"_s);
        control = label;
        break;
    }
    case TControlKind::Edit: {
        QWidget *edit = nullptr;
        // This returns at once because createEdit attaches its own adapters. The Attach at the end
        // of the function never runs for an edit.
        return createEdit(def, parent, &edit);
    }
    case TControlKind::Memo: {
        auto *memo = new QPlainTextEdit(parent);
        memo->setObjectName(def.Id);
        memo->setReadOnly(def.ReadOnly);
        memo->setTabChangesFocus(true);
        // A box grows by whole lines (layout pass): a thin margin keeps its lines inside.
        memo->document()->setDocumentMargin(1);
        memo->setPlainText(def.DesignText);
        // A box is two lines high, or three for long texts; long-text boxes are also collected in
        // m_longTextMemos.
        memo->setFixedHeight(memoHeight(memo, def.LongText ? 3 : 2));
        if (def.LongText)
            m_longTextMemos.append(memo);
        control = memo;
        break;
    }
    case TControlKind::ComboBox: {
        // The years of the schedules and the budget let the window lay out before they open.
        auto *combo = def.Id.endsWith(u"_Rok"_s) ? new TYearList(parent) : new QComboBox(parent);
        combo->setObjectName(def.Id);
        // A fixed list is not editable and starts with no selection. An editable one starts with
        // the design text.
        combo->setEditable(!def.FixedList);
        combo->addItems(def.Id == u"B1_NazwaZadania"_s ? m_taskNames : def.Items);
        combo->setMaxVisibleItems(20);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(12);
        combo->setCurrentIndex(-1);
        if (combo->isEditable())
            combo->setEditText(def.DesignText);
        // A short list, whose items together make fewer than 40 characters, gets its size hint
        // plus 40 px as a fixed width. The task list always stretches.
        if (combo->count() > 0 && def.Items.join(QString()).size() < 40 && def.Id != u"B1_NazwaZadania"_s)
            combo->setFixedWidth(combo->sizeHint().width() + 40);
        control = combo;
        break;
    }
    case TControlKind::CheckBox: {
        // Captions wrap: a subtask's text can be a long sentence.
        auto *box = new TWrapCheckBox(EscapeMnemonic(def.Caption), parent);
        box->setObjectName(def.Id);
        control = box;
        break;
    }
    case TControlKind::RadioPanel:
    case TControlKind::FlowRadioPanel:
        return createRadioPanel(def, parent);
    case TControlKind::TypedTable: {
        auto *table = new TStringGridEx(parent);
        table->setObjectName(def.Id);
        // Typed tables and grids both start 120 px high.
        table->setFixedHeight(120);
        if (IsBudgetTable(def.Id)) {
            // The budget's rows are as high as its design gives them, made for texts 11 px high.
            QFont font = table->font();
            font.setPixelSize(BudgetFontPixelSize);
            table->setFont(font);
        }
        control = table;
        break;
    }
    case TControlKind::Grid: {
        const QStringList headers = def.ColumnCaptions();
        TStringGrid *grid = nullptr;
        // Schedules get a TScheduleGrid with the declared column widths. Any other grid gets a
        // TStringGrid with one column per caption.
        if (const std::optional<TSchedule> schedule = ScheduleOf(def.Id)) {
            QList<int> widths;
            for (const TColumnDef &column : def.Columns)
                widths.append(column.Width);
            grid = new TScheduleGrid(def.Id, *schedule, widths, parent);
        } else {
            grid = new TStringGrid(def.Id, int(headers.size()), 1, 1, headers, parent);
            for (int col = 0; col < def.Columns.size(); ++col)
                grid->setColumnWidth(col, def.Columns.at(col).Width);
        }
        grid->setFixedHeight(120);
        control = grid;
        break;
    }
    case TControlKind::Other: {
        auto *label = captionLabel(def.Caption, parent);
        label->setObjectName(def.Id);
        control = label;
        break;
    }
    }
    // Every control that reaches this point gets an adapter of its field's kind; a widget that
    // already has one keeps it.
    TBoundAdapter::Attach(control, def.Kind);
    return control;
}

} // namespace qkw
