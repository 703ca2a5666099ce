#include "gui/window/BudgetLinks.h"

#include "core/common/Strings.h"
#include "core/rules/BudgetRules.h"
#include "core/tables/Budget.h"
#include "gui/tables/CellMeasure.h"
#include "gui/tables/StringGridEx.h"
#include "gui/widgets/BalloonHint.h"
#include "gui/window/LayoutPass.h"
#include "gui/window/MainForm.h"
#include "gui/window/WindowBinding.h"
#include "gui/window/YearList.h"

#include <QLineEdit>
#include <QStackedWidget>

namespace qkw {

namespace {

const QString HintTitle = u"Wskazówka"_s;
const QStringList YearLists{u"AZ4_Rok"_s, u"BZ4_Rok"_s, BudgetYearField};

} // namespace

TBudgetLinks::TBudgetLinks(TMain &window) : QObject(&window), m_window(window)
{
    m_grid = window.control<TStringGridEx>(BudgetGridName);
    m_small = window.control<TStringGridEx>(BudgetSmallGridName);
    for (TStringGridEx *table : {m_grid, m_small}) {
        if (table)
            table->SetOnChange([this](TStringGridEx &) { Recompute(); });
    }
    if (m_small) {
        // The small table shows all its rows without scrolling.
        connect(&m_small->Model(), &TGridModel::repaintAllRequested, this, &TBudgetLinks::fitSmallTable);
        fitSmallTable();
    }

    // The year of the budget: a choice of the user recomputes it. (A year read from a file
    // does not: the tables read after it already hold their sums.)
    if (auto *year = window.control<QComboBox>(BudgetYearField))
        connect(year, &QComboBox::activated, this, &TBudgetLinks::Recompute);
    // Every year list lays the window out before it opens, so that it opens where its box is.
    for (const QString &name : YearLists) {
        if (auto *list = dynamic_cast<TYearList *>(window.control(name)))
            list->SetBeforeDropDown([this] { m_window.Layout().UpdateLayout(m_window.MainNotebook(), false); });
    }

    for (const QString &field : BeneficiaryHintFields()) {
        if (auto *edit = window.control<QLineEdit>(field))
            connect(edit, &QLineEdit::textEdited, this, [this, field] { showBeneficiaryHint(field); });
    }
}

void TBudgetLinks::Recompute()
{
    if (!m_window.Document() || !m_grid)
        return;
    const TControlMeasure measure(*m_grid);
    ApplyBudgetRules(m_window.Controls().Values(), &measure);
    if (m_small)
        GrowRowsToFixedTexts(m_small->Model(), TControlMeasure(*m_small));
}

void TBudgetLinks::fitSmallTable()
{
    const TGridModel &model = m_small->Model();
    int height = 24;
    for (int row = 0; row < model.RowCount(); ++row)
        height += model.RowHeight(row) + 1;
    if (m_small->height() != height || m_small->minimumHeight() != m_small->maximumHeight())
        m_small->setFixedHeight(height);
}

void TBudgetLinks::showBeneficiaryHint(const QString &field)
{
    QWidget *edit = m_window.control(field);
    TBalloonHint *balloon = m_window.Balloon();
    if (!edit || !balloon || balloon->Target() == edit)
        return;
    const QString hint = BeneficiaryHint(m_window.Controls().Values(), field);
    if (!hint.isEmpty())
        balloon->ShowBalloonHint(edit, HintTitle, false, BalloonIcon::Information, hint);
}

} // namespace qkw
