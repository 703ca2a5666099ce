#include "core/document/FieldHolder.h"

#include "core/fields/Fields.h"
#include "core/rules/TableRules.h"
#include "core/tables/GridModel.h"

namespace qkw {

namespace {

// A multi-line box breaks its lines at "\r\n", "\r", "\n" and the Unicode line and paragraph
// separators, and gives them back joined with "\r\n".
QString memoText(QString text)
{
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text.replace(u"\n"_s, u"\r\n"_s);
}

// A label shows "\r\n" as a line break and gives its line breaks back as "\r\n".
QString labelText(QString text)
{
    text.replace(u"\r\n"_s, u"\n"_s);
    return text.replace(u"\n"_s, u"\r\n"_s);
}

} // namespace

TFieldHolder::TFieldHolder(const TFieldDef &def, QString bindingName, const QStringList &items)
    : m_def(def), m_bindingName(std::move(bindingName)), m_items(def.Items.isEmpty() ? items : def.Items)
{
    if (def.Kind == TControlKind::TypedTable) {
        m_model = std::make_unique<TGridModel>();
        BuildTypedTable(def.Id, *m_model);
    } else if (def.Kind == TControlKind::Grid) {
        // The schedules have their own header rows; another grid one header row of captions.
        const std::optional<TSchedule> schedule = ScheduleOf(def.Id);
        m_fixedRows = schedule ? ScheduleFixedRows : 1;
        m_fixedCols = schedule ? ScheduleFixedCols(*schedule) : 1;
        SetGridRowCount(m_fixedRows + 1);
        m_rows[0] = def.ColumnCaptions();
        if (schedule)
            SetScheduleHeader(*schedule, *this);
    } else if (def.Kind == TControlKind::CheckBox) {
        m_caption = def.Caption;
    }
}

TFieldHolder::~TFieldHolder() = default;

TControlKind TFieldHolder::Kind() const
{
    return m_def.Kind;
}

void TFieldHolder::SetText(const QString &text)
{
    switch (m_def.Kind) {
    case TControlKind::Memo:
        m_text = memoText(text);
        return;
    case TControlKind::Label:
        m_text = labelText(text);
        return;
    case TControlKind::ComboBox:
        for (const QString &item : m_items) {
            if (item.compare(text, Qt::CaseInsensitive) == 0) {
                m_text = item;
                return;
            }
        }
        // A list that takes only its items shows nothing for any other text.
        m_text = m_def.FixedList ? QString() : text;
        return;
    default:
        m_text = text;
        return;
    }
}

QList<std::pair<QString, bool>> TFieldHolder::RadioButtons() const
{
    QList<std::pair<QString, bool>> buttons;
    for (int i = 0; i < m_def.Options.size(); ++i)
        buttons.append({m_def.Options.at(i).Caption, i == m_checkedOption});
    return buttons;
}

void TFieldHolder::SetRadioChecked(int index, bool checked)
{
    if (index < 0 || index >= m_def.Options.size())
        return;
    // The buttons of a group exclude each other.
    if (checked)
        m_checkedOption = index;
    else if (m_checkedOption == index)
        m_checkedOption = -1;
}

void TFieldHolder::PrepareForLoad()
{
    if (m_model)
        BuildTypedTable(m_def.Id, *m_model);
}

int TFieldHolder::GridColCount() const
{
    return std::max<int>(1, int(m_def.Columns.size()));
}

QString TFieldHolder::GridCell(int col, int row) const
{
    if (row < 0 || row >= m_rows.size() || col < 0 || col >= GridColCount())
        return {};
    return m_rows.at(row).value(col);
}

void TFieldHolder::SetGridCell(int col, int row, const QString &text)
{
    if (row < 0 || row >= m_rows.size() || col < 0 || col >= GridColCount())
        return;
    m_rows[row][col] = text;
}

void TFieldHolder::SetGridRowCount(int count)
{
    count = std::max(count, 1);
    while (m_rows.size() < count)
        m_rows.append(QStringList(GridColCount(), QString()));
    m_rows.resize(count);
}

} // namespace qkw
