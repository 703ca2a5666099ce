// TFieldHolder: one field's value held in memory the way its window control holds it.
#pragma once

#include "core/fields/BoundControl.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace qkw {

struct TFieldDef;

// A control without a window: the binding reads it from a document and writes it back
// exactly as it does the window's control of the same field, including what the control
// makes of a value (a drop-down list that takes only its items shows nothing for another
// text; a multi-line box gives its lines joined with "\r\n"). It starts empty, as the
// window's controls are after a reset.
class TFieldHolder : public TBoundControl
{
public:
    // `items` are the entries of a drop-down list whose declared items are empty (the task
    // choice takes the catalogue's task names).
    TFieldHolder(const TFieldDef &def, QString bindingName, const QStringList &items = {});
    ~TFieldHolder() override;

    const TFieldDef &Def() const { return m_def; }

    TControlKind Kind() const override;
    QString BindingName() const override { return m_bindingName; }

    QString Text() const override { return m_text; }
    void SetText(const QString &text) override;

    bool Checked() const override { return m_checked; }
    void SetChecked(bool checked) override { m_checked = checked; }
    QString Caption() const override { return m_caption; }
    void SetCaption(const QString &caption) override { m_caption = caption; }

    QList<std::pair<QString, bool>> RadioButtons() const override;
    void SetRadioChecked(int index, bool checked) override;

    TGridModel *GridModel() override { return m_model.get(); }
    void PrepareForLoad() override;

    int GridColCount() const override;
    int GridRowCount() const override { return int(m_rows.size()); }
    int GridFixedCols() const override { return m_fixedCols; }
    int GridFixedRows() const override { return m_fixedRows; }
    QString GridCell(int col, int row) const override;
    void SetGridCell(int col, int row, const QString &text) override;
    void SetGridRowCount(int count) override;

private:
    const TFieldDef &m_def;
    QString m_bindingName;
    QStringList m_items;
    QString m_text;
    bool m_checked = false;
    QString m_caption;
    int m_checkedOption = -1;
    std::unique_ptr<TGridModel> m_model;
    QList<QStringList> m_rows; // a plain grid's rows, the header rows first
    int m_fixedCols = 1;
    int m_fixedRows = 1;
};

} // namespace qkw
