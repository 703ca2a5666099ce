// TDocument: copying values between the window's controls and the document's nodes.
#include "core/document/Document.h"
#include "core/common/Strings.h"

#include "core/common/Error.h"
#include "core/document/DocumentHost.h"
#include "core/document/JobIds.h"
#include "core/xml/XmlIterator.h"
#include "core/xml/XmlNode.h"
#include "core/xml/XmlUtils.h"
#include "core/rules/TableRules.h"
#include "core/tables/GridModel.h"

#include <QRegularExpression>

namespace qkw {

namespace {

// Class names that mark a stored string grid, a radio panel and the model row a grid copies once
// per stored row.
const QString TemplGrid = u"TEMPL_grid"_s;
const QString TemplRadio = u"TEMPL_Radio"_s;
const QString TemplRepeatable = u"TEMPL_repeatable"_s;

// The node's children are replaced by the caption alone; an unchecked box loses "checked" and is
// hidden with an inline style.
void saveCheckBox(const TBoundControl &box, xmlNode *node)
{
    RemoveChildren(node);
    SetNodeText(node, box.Caption());
    if (box.Checked()) {
        SetAttribute(node, "checked", u"true"_s);
    } else {
        RemoveAttribute(node, "checked");
        SetAttribute(node, "style", u"display: none"_s);
    }
}

// Only a checked button's caption is written, so with none checked the node keeps the value it
// had.
void savePanelWithRadio(const TBoundControl &panel, xmlNode *node)
{
    for (const auto &[caption, checked] : panel.RadioButtons()) {
        if (checked)
            SetNodeValue(node, caption);
    }
}

// Each button is checked exactly when its caption equals the stored value; a value that matches no
// caption leaves every button unchecked.
void loadPanelWithRadio(TBoundControl &panel, const xmlNode *node)
{
    const QString value = GetNodeValue(node);
    const auto buttons = panel.RadioButtons();
    if (buttons.isEmpty()) {
        throw EError(
            u"TDocument.SyncSingleControlGuiToXml() >> LoadPanelWithRadio() >> Radio buttons not found!"_s);
    }
    for (int i = 0; i < buttons.size(); ++i)
        panel.SetRadioChecked(i, buttons.at(i).first == value);
}

// Fixed columns are skipped: a row counts as filled only through a cell to the right of them.
bool isRowFilled(const TBoundControl &grid, int row)
{
    for (int col = grid.GridFixedCols(); col < grid.GridColCount(); ++col) {
        if (!grid.GridCell(col, row).isEmpty())
            return true;
    }
    return false;
}

// The rows a grid stores: its filled rows. The project's schedule, whose rows are the jobs in
// order, stores its rows in place, the empty ones up to the last filled one too, so that the
// marks of every job read back into that job's row.
QList<int> storedRows(const TBoundControl &grid, const QString &id)
{
    // With fixed rows ending at 1 and rows 2 and 4 filled, a plain grid stores 2 and 4, while the
    // project schedule stores 2, 3 and 4.
    QList<int> rows;
    for (int row = grid.GridFixedRows(); row < grid.GridRowCount(); ++row) {
        if (isRowFilled(grid, row))
            rows.append(row);
    }
    if (ScheduleOf(id) == TSchedule::Project && !rows.isEmpty()) {
        const int last = rows.last();
        rows.clear();
        for (int row = grid.GridFixedRows(); row <= last; ++row)
            rows.append(row);
    }
    return rows;
}

// A grid of a job ("BZ4_3_Grid") has its model under the identifier without the job
// number ("BZ4_Grid").
bool carriesJobNumber(const QString &id)
{
    // Matches "B" followed by one digit, two digits or "Z" and a digit, then an underscore;
    // identifiers of four characters or fewer never match.
    static const QRegularExpression jobGrid(u"^B(\\d_|\\d\\d_|Z\\d_)"_s);
    return id.size() > 4 && jobGrid.match(id).hasMatch();
}

} // namespace

void TDocument::SyncGuiToXml()
{
    // Without a host there are no controls, and the document is left as it is.
    if (!m_env.Host)
        return;
    // Every element with an id is offered to the host, which matches ignoring case; elements
    // without a control are skipped.
    for (TXmlterator it = TXmlterator::withAttribute(m_xml.root(), u"id"_s); !it.Eof(); it.Next()) {
        xmlNode *node = it.Current();
        const QString id = GetAttribute(node, "id");
        if (TBoundControl *control = m_env.Host->FindControl(id))
            SyncSingleControlGuiToXml(*control, node, id);
    }
}

void TDocument::SyncXmlToGui()
{
    if (!m_env.Host)
        return;
    for (TXmlterator it = TXmlterator::withAttribute(m_xml.root(), u"id"_s); !it.Eof(); it.Next()) {
        xmlNode *node = it.Current();
        if (TBoundControl *control = m_env.Host->FindControl(GetAttribute(node, "id")))
            SyncSingleControlXmlToGui(*control, node);
    }
}

// `id` is read only for grids, to find the template row and the schedule rule.
void TDocument::SyncSingleControlGuiToXml(TBoundControl &control, xmlNode *node, const QString &id)
{
    switch (control.Kind()) {
    case TControlKind::Label:
    case TControlKind::Edit:
    case TControlKind::Memo:
    case TControlKind::ComboBox:
        SetNodeValue(node, control.Text());
        break;
    case TControlKind::CheckBox:
        saveCheckBox(control, node);
        break;
    case TControlKind::TypedTable:
        // A table's rows are written anew: what was under it is gone.
        m_nodesByIdValid = false;
        if (TGridModel *model = control.GridModel())
            model->SaveToXHtml(node);
        break;
    case TControlKind::Grid:
        // Rewriting a grid also replaces nodes, so the lookup by identifier has to be rebuilt
        // before it is used again.
        m_nodesByIdValid = false;
        // A grid node without the grid class keeps its content.
        if (HasClass(node, TemplGrid))
            saveStringGrid(control, node, id);
        break;
    case TControlKind::RadioPanel:
    case TControlKind::FlowRadioPanel:
        if (HasClass(node, TemplRadio))
            savePanelWithRadio(control, node);
        break;
    case TControlKind::Other:
        break;
    }
}

void TDocument::SyncSingleControlXmlToGui(TBoundControl &control, xmlNode *node)
{
    switch (control.Kind()) {
    case TControlKind::Label:
    case TControlKind::Edit:
    case TControlKind::Memo:
    case TControlKind::ComboBox:
        control.SetText(GetNodeValue(node));
        break;
    case TControlKind::CheckBox:
        // The checked state comes from whether the attribute is present, whatever its value.
        control.SetChecked(HasAttribute(node, "checked"));
        control.SetCaption(NodeText(node));
        break;
    case TControlKind::TypedTable:
        // The model is reset first, so a load starts from the empty structure rather than from
        // earlier rows.
        control.PrepareForLoad();
        if (TGridModel *model = control.GridModel())
            model->LoadFromXHtml(node);
        break;
    case TControlKind::Grid:
        if (HasClass(node, TemplGrid))
            loadStringGrid(control, node);
        break;
    case TControlKind::RadioPanel:
    case TControlKind::FlowRadioPanel:
        if (HasClass(node, TemplRadio))
            loadPanelWithRadio(control, node);
        break;
    case TControlKind::Other:
        break;
    }
}

void TDocument::saveStringGrid(TBoundControl &grid, xmlNode *node, const QString &id)
{
    // Old rows go first, so a grid with no filled row stores none.
    RemoveRepeatables(node);
    const QList<int> rows = storedRows(grid, id);
    if (rows.isEmpty())
        return;

    const xmlNode *table = nullptr;
    // A job's grid takes its model from the template identifier without the job number, falling
    // back to its own identifier.
    if (carriesJobNumber(id))
        table = FindNodeById(m_template, RemoveJobNumber(id));
    if (!table)
        table = FindNodeById(m_template, id);
    if (!table)
        throw EError(u"TDocument.SyncSingleControlXmlToGui() >> SaveStringGrid() >> template node not found!"_s);
    // Only the first repeatable element of the template is copied, once for each stored row.
    TXmlterator modelRows(const_cast<xmlNode *>(table), TemplRepeatable, {}, TXmlteratorFilter::ClassContains);
    if (modelRows.Eof()) {
        throw EError(u"TDocument.SyncSingleControlXmlToGui() >> SaveStringGrid() >> repetable element in "
                                    "template node not found!"_s);
    }
    for (qsizetype i = 0; i < rows.size(); ++i)
        AppendChild(node, CopyNode(m_xml, modelRows.Current(), true));

    // The header row has no `td` and takes no grid row.
    qsizetype next = 0;
    // Rows take the stored grid rows in document order; with stored rows 2 and 4, the first row
    // with cells gets row 2 and the next one row 4. The loop stops once every stored row is
    // written.
    for (TXmlterator tr = TXmlterator::elementsNamed(node, u"tr"_s); !tr.Eof() && next < rows.size(); tr.Next()) {
        int col = 0;
        for (TXmlterator td = TXmlterator::elementsNamed(tr.Current(), u"td"_s); !td.Eof(); td.Next())
            SetNodeValue(td.Current(), grid.GridCell(col++, rows.at(next)));
        if (col > 0)
            ++next;
    }
}

void TDocument::loadStringGrid(TBoundControl &grid, xmlNode *node)
{
    // The body is cleared and cut back to one empty row below the headers, so nothing from an
    // earlier load survives.
    const int fixedRows = grid.GridFixedRows();
    for (int row = fixedRows; row < grid.GridRowCount(); ++row) {
        for (int col = 0; col < grid.GridColCount(); ++col)
            grid.SetGridCell(col, row, QString());
    }
    grid.SetGridRowCount(fixedRows + 1);

    int row = fixedRows;
    for (TXmlterator tr = TXmlterator::elementsNamed(node, u"tr"_s); !tr.Eof(); tr.Next()) {
        int col = 0;
        bool anyCell = false;
        for (TXmlterator td = TXmlterator::elementsNamed(tr.Current(), u"td"_s); !td.Eof(); td.Next()) {
            anyCell = true;
            // A cell beyond the grid's columns, or one that is not a value node, is skipped but
            // still advances the column.
            if (col < grid.GridColCount() && IsValueNode(td.Current())) {
                if (row >= grid.GridRowCount())
                    grid.SetGridRowCount(row + 1);
                grid.SetGridCell(col, row, GetNodeValue(td.Current()));
            }
            ++col;
        }
        // A row without `td`, such as a header row, takes no grid row.
        if (anyCell)
            ++row;
        // The grid stays one row longer than the rows read: after reading row 3 it has 5 rows, the
        // last one empty.
        grid.SetGridRowCount(row + 1);
    }
}

} // namespace qkw
