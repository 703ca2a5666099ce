/*
 * Builds the four forms of part A out of bands in the order the constructors create them, and
 * gives each band a fill callback that copies document values into its labels. Three layout
 * helpers (ColumnHeader, TableLine, Question) are shared with part B. Tables of repeated rows are
 * set up as a header panel plus one row template handed to a TRowBand, whose Fill is called from
 * the band's fill callback with the `again` flag so that it can ask for another pass. Labels
 * created with an element id as their name are the ones FillValues later fills.
 */
#include "gui/printing/forms/PrtPartA.h"

#include "core/common/Strings.h"
#include "gui/printing/PrintManager.h"
#include "core/document/Document.h"

namespace qkw::printing {

using namespace kit;

namespace {

// Grey rule under table headers; RowRule is the lighter rule under each table row.
const QColor HeaderRule(128, 128, 128);
const QColor RowRule(192, 192, 192);
constexpr int AnswerLeft = 560; // answers sit in a column at the right

// Captioned values two to a row: caption, value, caption, value.
QList<TLabel *> fieldPairs(TPanel &band, const QList<std::pair<QString, QString>> &fields)
{
    // Each pass of `i` makes one row holding fields i and i+1. With the twelve address fields that
    // gives six rows, and with an odd count the last row holds one pair.
    QList<TLabel *> values;
    for (qsizetype i = 0; i < fields.size(); i += 2) {
        TPanel &row = Row(band);
        for (qsizetype j = i; j < std::min(i + 2, fields.size()); ++j) {
            // The first pair starts at 0, the second at 345; each caption is 135 wide and its
            // value starts 140 further right.
            const int left = j == i ? 0 : 345;
            Cell(row, left, 135, fields.at(j).first);
            // The value is 195 wide in the left pair and passes 0 in the right pair. The returned
            // list keeps the order of `fields`.
            values.append(&Cell(row, left + 140, j == i ? 195 : 0, QString(), TStyle::Value, fields.at(j).second));
        }
    }
    return values;
}

} // namespace

TPanel &ColumnHeader(TPanel &band, const QList<std::pair<int, QString>> &columns)
{
    TPanel &header = Row(band, u"Header"_s);
    header.SetFrame(TFrameSide::Bottom, HeaderRule);
    for (qsizetype i = 0; i < columns.size(); ++i) {
        // Each column ends 4 short of the next one's left edge; the last passes width 0. Example:
        // {{0,…},{340,…}} gives widths 336 and 0.
        const int right = i + 1 < columns.size() ? columns.at(i + 1).first : -1;
        TLabel &label = Cell(header, columns.at(i).first, right < 0 ? 0 : right - columns.at(i).first - 4,
                             columns.at(i).second, TStyle::Note);
        label.SetPadding(QMargins(0, 2, 0, 3));
    }
    return header;
}

// Same geometry as ColumnHeader, but here the second item of each pair is the element id that
// names the value cell.
QList<TLabel *> TableLine(TPanel &band, const QList<std::pair<int, QString>> &columns)
{
    TPanel &line = Row(band, u"Line"_s);
    line.SetFrame(TFrameSide::Bottom, RowRule);
    QList<TLabel *> cells;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const int right = i + 1 < columns.size() ? columns.at(i + 1).first : -1;
        TLabel &cell = Cell(line, columns.at(i).first, right < 0 ? 0 : right - columns.at(i).first - 4, QString(),
                            TStyle::Value, columns.at(i).second);
        cell.SetPadding(QMargins(0, 2, 0, 3));
        cells.append(&cell);
    }
    return cells;
}

// The question fills the width up to 550, and the answer, centred, starts at AnswerLeft (560).
TLabel &Question(TPanel &parent, const QString &question, const QString &id)
{
    TPanel &row = Row(parent);
    Cell(row, 0, AnswerLeft - 10, question);
    return Cell(row, AnswerLeft, 0, QString(), TStyle::Value, id, Qt::AlignHCenter);
}

// --- TPA1

TPA1::TPA1(TPrintManager &manager) : TPrintForm(manager)
{
    // Bands are printed in the order they are created here, so that order is the order of the
    // sections.
    PartHeading(NewBand(u"A0"_s), u"Część A WNIOSKU: Dane i informacje o Wnioskodawcy"_s);

    TBand &a1 = NewBand(u"A1"_s);
    Heading(a1, u"1. Nazwa i adres Wnioskodawcy "_s);
    Text(a1, u"Pełna nazwa Wnioskodawcy (zgodnie z wpisem do rejestru sądowego lub innego rejestru)"_s, TStyle::Note);
    TLabel &name = Value(a1, u"A1_PelnaNazwa"_s);
    // The lambda holds a reference to the label, which lives as long as the band that owns it.
    OnFill(a1, [this, &name](bool &) { FillValues({&name}); });

    TBand &address = NewBand(u"A1_1"_s);
    // Twelve captioned values as six rows of two; their labels come back in the same order as the
    // list.
    const QList<TLabel *> addressValues =
        fieldPairs(address, {{u"Miejscowość"_s, u"A1_Miejscowosc"_s},
                             {u"Ulica"_s, u"A1_Ulica"_s},
                             {u"Numer posesji"_s, u"A1_NrPosesji"_s},
                             {u"Kod pocztowy"_s, u"A1_KodPocztowy"_s},
                             {u"Gmina"_s, u"A1_Gmina"_s},
                             {u"Powiat"_s, u"A1_Powiat"_s},
                             {u"Województwo"_s, u"A1_Wojewodztwo"_s},
                             {u"Numer kierunkowy"_s, u"A1_Kierunkowy"_s},
                             {u"Numer telefonu"_s, u"A1_NrTelefonu"_s},
                             {u"Numer faksu"_s, u"A1_NrFaxu"_s},
                             {u"Adres Email"_s, u"A1_Email"_s},
                             {u"Strona internetowa"_s, u"A1_Homesite"_s}});
    OnFill(address, [this, addressValues](bool &) { FillValues(addressValues); });

    TBand &a2Head = NewBand(u"A2_Head"_s);
    Heading(a2Head, u"2. Osoby uprawnione do reprezentowania Wnioskodawcy i zaciągania zobowiązań finansowych"_s);
    Text(a2Head, u"(zgodnie z wpisem do rejestru sądowego lub innego rejestru, ze wskazaniem pełnionej funkcji)"_s,
         TStyle::Note);
    TBand &a2Line = NewBand(u"A2_Line"_s);
    TPanel &a2Header = ColumnHeader(a2Line, {{0, u"Imię i Nazwisko "_s}, {340, u"Funkcja "_s}});
    const QList<TLabel *> a2Cells = TableLine(a2Line, {{0, u"A2_1"_s}, {340, u"A2_2"_s}});
    // The row source lists the representatives node's rows, passing 2 to match the two cells of
    // the line.
    m_representatives = std::make_unique<TRowBand>(a2Line, a2Header, a2Cells, [this] {
        return ListTableRows(GetNode(u"A2_Reprezentanci"_s), 2);
    });
    // The band's fill callback passes the `again` flag to the row band, which uses it to ask for
    // more rows of the table.
    OnFill(a2Line, [this](bool &again) { m_representatives->Fill(Manager(), again); });
    Gap(NewBand(u"A2_Foot"_s), 8);

    TBand &a3Head = NewBand(u"A3_Head"_s);
    Heading(a3Head, u"3. Osoby upoważnione do składania wyjaśnień dotyczących wniosku"_s);
    Text(a3Head, u"(imię i nazwisko, numer telefonu, adres poczty elektronicznej)"_s, TStyle::Note);
    // A custom row instead of TableLine: the name takes a full line, and the telephone and e-mail
    // sit under their column headers at 340 and 500.
    TBand &a3Line = NewBand(u"A3_Line"_s);
    TPanel &a3Header = ColumnHeader(a3Line, {{0, u"Imię i Nazwisko "_s}, {340, u"Nr. Telefonu "_s}, {500, u"E-mail"_s}});
    // The name on its own line, telephone and e-mail below it.
    TPanel &a3Row = Row(a3Line, u"Line"_s);
    a3Row.SetFrame(TFrameSide::Bottom, RowRule);
    TLabel &person = Text(a3Row, QString(), TStyle::Value, u"A3_1"_s);
    person.SetMargins(QMargins(0, 2, 0, 0));
    TPanel &contact = Row(a3Row);
    contact.SetMargins(QMargins(0, 0, 0, 3));
    TLabel &phone = Cell(contact, 340, 156, QString(), TStyle::Value, u"A3_2"_s);
    TLabel &mail = Cell(contact, 500, 0, QString(), TStyle::Value, u"A3_3"_s);
    // The three labels are passed in element order (A3_1, A3_2, A3_3), and 3 is passed to
    // ListTableRows to match them.
    m_authorised = std::make_unique<TRowBand>(a3Line, a3Header, QList<TLabel *>{&person, &phone, &mail}, [this] {
        return ListTableRows(GetNode(u"A3_OsobyUpowaznione"_s), 3);
    });
    OnFill(a3Line, [this](bool &again) { m_authorised->Fill(Manager(), again); });
    Gap(NewBand(u"A3_Foot"_s), 8);

    // A single fill callback on band A4_1 fills all five values, including the two labels that sit
    // in band A4_2.
    TBand &a4 = NewBand(u"A4_1"_s);
    Heading(a4, u"4. Informacje o realizacji obowiązku wpłat na rzecz VORAN"_s);
    TLabel &liable = Question(a4, u"Czy Wnioskodawca jest zobowiązany do wpłat na rzecz VORAN? (Tak / Nie):"_s,
                              u"A4_Zobowiazany"_s);
    TLabel &voranId = Field(a4, u"Numer identyfikacyjny VORAN"_s, u"A4_IdVoran"_s);
    TLabel &exemption = Field(a4, u"Podstawa zwolnienia z wpłat na rzecz VORAN"_s, u"A4_Podstawa1"_s);
    TBand &a4Arrears = NewBand(u"A4_2"_s);
    TLabel &arrears = Question(
        a4Arrears, u"Czy Wnioskodawca zalega z wpłatami na rzecz VORAN? (Tak / Nie / Nie dotyczy):"_s, u"A4_Zalega"_s);
    TLabel &amount = Field(a4Arrears, u"Kwota zaległości z tytułu wpłat"_s, u"A4_Kwota"_s);
    const QList<TLabel *> a4Values{&liable, &voranId, &exemption, &arrears, &amount};
    OnFill(a4, [this, a4Values](bool &) { FillValues(a4Values); });
}

// --- TPA2

TPA2::TPA2(TPrintManager &manager) : TPrintForm(manager)
{
    TBand &a5 = NewBand(u"A5_1"_s);
    Heading(a5, u"5. Informacje o Wnioskodawcy"_s);
    const QList<TLabel *> a5Values{
        &Field(a5, u"Status prawny"_s, u"A5_Status"_s),
        &Field(a5, u"Nr rejestru sądowego (KRS)"_s, u"A5_NrRejestru"_s),
        &Field(a5, u"Data wpisu do rejestru sądowego (RRRR-MM-DD)"_s, u"A5_DataRejestru"_s),
        &Field(a5, u"Organ założycielski"_s, u"A5_Organ"_s),
        &Field(a5, u"REGON"_s, u"A5_REGON"_s),
        &Field(a5, u"Nr identyfikacyjny NIP"_s, u"A5_NIP"_s),
    };
    OnFill(a5, [this, a5Values](bool &) { FillValues(a5Values); });

    const auto questionBand = [this](const QString &band, const QString &question, const QString &id,
                                     const QString &basisCaption = {}, const QString &basisId = {}) {
        TBand &b = NewBand(band);
        QList<TLabel *> values{&Question(b, question, id)};
        if (!basisId.isEmpty()) {
            Text(b, basisCaption);
            values.append(&Value(b, basisId));
        }
        OnFill(b, [this, values](bool &) { FillValues(values); });
    };
    questionBand(u"A5_2"_s,
                 u"Czy statut Wnioskodawcy zawiera zapis o działalności na rzecz osób niepełnosprawnych (Tak / Nie):"_s,
                 u"A5_ZawieraZapis"_s);
    questionBand(u"A5_3"_s, u"Czy Wnioskodawca jest organizacją pożytku publicznego (Tak / Nie):"_s,
                 u"A5_JestOrgPub"_s);
    questionBand(u"A5_4"_s, u"Czy Wnioskodawca jest podatnikiem podatku VAT (Tak / Nie):"_s, u"A5_JestPodatnikiem"_s,
                 u"Jeżeli Wnioskodawca nie jest podatnikiem podatku VAT należy podać podstawę prawną zwolnienia z "
                 "podatku VAT"_s,
                 u"A5_PodstawaZw"_s);
    questionBand(u"A5_5"_s,
                 u"Wnioskodawca jest podatnikiem podatku VAT, lecz nie jest uprawniony do obniżenia kwoty podatku "
                 "(Tak / Nie / Nie dotyczy):"_s,
                 u"A5_JestNieupraw"_s, u"Podstawa prawna obniżenia kwoty podatku VAT"_s, u"A5_PodstawaNieObniz"_s);

    TBand &a6 = NewBand(u"A6_1"_s);
    Heading(a6, u"6. Przedmiot działalności statutowej"_s);
    Text(a6, u"Działalność nieodpłatna"_s);
    LongTextBand(u"A6_2"_s, u"A6_Nieodplatna"_s);
    CaptionBand(u"A6_3"_s, u"Działalność odpłatna"_s);
    LongTextBand(u"A6_4"_s, u"A6_Odplatna"_s);
}

// --- TPA3

TPA3::TPA3(TPrintManager &manager) : TPrintForm(manager)
{
    TBand &a7 = NewBand(u"A7_1"_s);
    Heading(a7, u"7. Przedmiot działalności gospodarczej"_s);
    TLabel &number = Field(a7, u"Numer wpisu do rejestru przedsiębiorców:"_s, u"A7_Numer"_s);
    OnFill(a7, [this, &number](bool &) { FillValues({&number}); });
    CaptionBand(u"A7_2"_s, u"Przedmiot działalności gospodarczej:"_s);
    LongTextBand(u"A7_3"_s, u"A7_Przedmiot"_s);

    TBand &a8 = NewBand(u"A8_1"_s);
    Heading(a8, u"8. Informacje o prowadzonej przez Wnioskodawcę działalności na rzecz osób niepełnosprawnych"_s);
    TLabel &runs = Question(
        a8, u"Czy Wnioskodawca prowadzi działalność rehabilitacyjną na rzecz osób niepełnosprawnych (Tak / Nie):"_s,
        u"A8_Prowadzi"_s);
    TLabel &since = Field(
        a8, u"Od kiedy Wnioskodawca prowadzi działalność na rzecz osób niepełnosprawnych (RRRR-MM-DD)"_s, u"A8_Data"_s,
        480);
    OnFill(a8, [this, &runs, &since](bool &) { FillValues({&runs, &since}); });
    CaptionBand(u"A8_2"_s, u"Krótki opis działań zrealizowanych przez Wnioskodawcę na rzecz osób niepełnosprawnych"_s);
    LongTextBand(u"A8_3"_s, u"A8_Opis"_s);

    TBand &a9 = NewBand(u"A9_Head"_s);
    Heading(a9, u"9. Informacja o korzystaniu ze środków VORAN"_s);
    Text(a9, u"(za okres ostatnich 3 lat, licząc od daty złożenia wniosku)"_s, TStyle::Note);
    TLabel &used = Question(a9, u"Czy Wnioskodawca korzystał ze środków VORAN (Tak / Nie):"_s, u"A9_CzyKorzystal"_s);
    OnFill(a9, [this, &used](bool &) { FillValues({&used}); });

    // Cell 0 (the goal) across the whole row, the five others in columns below it.
    const QList<std::pair<int, QString>> columns{{0, u"Numer umowy "_s},   {130, u"Data umowy"_s},
                                                 {250, u"Kwota przyznana"_s}, {390, u"Termin rozliczenia"_s},
                                                 {520, u"Kwota rozliczona"_s}};
    // The header is assembled by hand: a full-width caption for the goal, then the five column
    // captions under it.
    TBand &line = NewBand(u"A9_Line"_s);
    auto &header = line.Add<TPanel>(u"Header"_s);
    header.SetAlign(TAlign::Top);
    header.SetAutoSize(true);
    header.SetFrame(TFrameSide::Bottom, HeaderRule);
    Text(header, u"Cel (nazwa zadania lub programu)"_s, TStyle::Note);
    // The inner ColumnHeader loses its own rule, so only the outer header's bottom rule is drawn.
    ColumnHeader(header, columns).SetFrame(TFrameSide::None);
    auto &row = line.Add<TPanel>(u"Line"_s);
    row.SetAlign(TAlign::Top);
    row.SetAutoSize(true);
    row.SetFrame(TFrameSide::Bottom, RowRule);
    TLabel &goal = Text(row, QString(), TStyle::Value, u"A9_1"_s);
    goal.SetPadding(QMargins(0, 2, 0, 0));
    // The goal comes first in the cell list, followed by the five columns named A9_2 to A9_6.
    QList<TLabel *> cells{&goal};
    TPanel &figures = Row(row);
    figures.SetMargins(QMargins(SideMargin, 10, SideMargin, 3));
    for (qsizetype i = 0; i < columns.size(); ++i) {
        // Each width ends 4 short of the next column, giving the same widths as ColumnHeader.
        // Example: column 0 gets 130 − 4 − 0 = 126, and the last column gets 0.
        const int right = i + 1 < columns.size() ? columns.at(i + 1).first - 4 : 0;
        cells.append(&Cell(figures, columns.at(i).first, right ? right - columns.at(i).first : 0, QString(),
                           TStyle::Value, u"A9_%1"_s.arg(i + 2)));
    }
    // Unlike sections 2 and 3, the rows here come from EntryTableRows, and no column count is
    // passed.
    m_uses = std::make_unique<TRowBand>(line, header, cells,
                                        [this] { return EntryTableRows(GetNode(u"A9_InfoOKorzystaniu"_s)); });
    OnFill(line, [this](bool &again) { m_uses->Fill(Manager(), again); });

    // Totals under the table, filled from their own elements.
    TBand &foot = NewBand(u"A9_Foot"_s);
    TPanel &totals = Row(foot);
    Cell(totals, 0, 200, u"Razem: kwota przyznana:"_s);
    TLabel &granted = Cell(totals, 200, 140, QString(), TStyle::Value, u"A9_TotalPrzyznana"_s);
    Cell(totals, 360, 140, u"kwota rozliczona:"_s);
    TLabel &settled = Cell(totals, 500, 0, QString(), TStyle::Value, u"A9_TotalRozliczona"_s);
    OnFill(foot, [this, &granted, &settled](bool &) { FillValues({&granted, &settled}); });
}

// --- TPA4

TPA4::TPA4(TPrintManager &manager) : TPrintForm(manager)
{
    // One row of the attachments list in section 10.
    struct TDocumentItem
    {
        QString caption;
        QString id; // empty: printed by the program itself, always "Tak"
    };
    const QList<TDocumentItem> items{
        {u"1. Aktualny wypis z rejestru sądowego"_s, u"A10_Wypis"_s},
        {u"2. Aktualny statut - opatrzony pieczęcią Sądu"_s, u"A10_Statut"_s},
        {u"3. Pełnomocnictwo"_s, u"A10_Pelno"_s},
        {u"4. Oświadczenie o nieposiadaniu wymagalnych zobowiązań (Załącznik nr 2 do Wniosku)"_s, {}},
        {u"5. Oświadczenie o posiadaniu rachunku bankowego (Załącznik nr 3 do Wniosku)"_s, {}},
        {u"6. Umowa partnerska (lub porozumienie)"_s, u"A10_Umowa"_s},
        {u"7. Inne dokumenty, wymagane zgodnie z ogłoszeniem o konkursie"_s, u"A10_Inne"_s},
    };
    // One band per document, named A10_1 to A10_7, so the list can break between pages row by row.
    for (qsizetype i = 0; i < items.size(); ++i) {
        TBand &band = NewBand(u"A10_%1"_s.arg(i + 1));
        // The section heading and the column captions are placed in the first document's band.
        if (i == 0) {
            Heading(band, u"10. Załączniki (dokumenty) wymagane do wniosku"_s);
            ColumnHeader(band, {{0, u"Dokument"_s}, {560, u"Załączono (Tak / Nie)"_s}});
        }
        TPanel &row = Row(band);
        row.SetFrame(TFrameSide::Bottom, QColor(192, 192, 192));
        Cell(row, 0, 550, items.at(i).caption);
        // The answer cell starts as "Tak" and is named by the element id.
        TLabel &answer = Cell(row, 560, 0, u"Tak"_s, TStyle::Value, items.at(i).id, Qt::AlignHCenter);
        // Items with an empty id get no fill callback, so their printed answer stays "Tak".
        if (!items.at(i).id.isEmpty())
            OnFill(band, [this, &answer](bool &) { FillValues({&answer}); });
    }
    TBand &note = NewBand(u"ATR"_s);
    Warning(note, u"Brak któregokolwiek z dokumentów wymaganych w części A wniosku skutkuje odrzuceniem wniosku z "
                  "przyczyn formalnych."_s);

    TBand &partB = NewBand(u"B_0"_s);
    PartHeading(partB, u"Część B WNIOSKU: Informacje dotyczące zadań"_s);
    // The "%1" caption is only a placeholder until the band is filled.
    TLabel &count = Text(partB, u"Łącznie zadań: %1"_s, TStyle::Value, u"LacznieZadan"_s);
    // When the band is filled, a page break in the current paper is asked for first, and then the
    // job count of the printed document is written in.
    OnFill(partB, [this, &count](bool &) {
        BreakPage(TPaper::ppCurrent);
        count.SetCaption(u"Łącznie zadań: %1"_s.arg(Manager().PrintedDocument().JobCount()));
    });
}

} // namespace qkw::printing
