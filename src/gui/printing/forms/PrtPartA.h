// The forms of part A: TPA1 (sections 1-4, with the tables of representatives and of
// authorised persons), TPA2 (sections 5-6), TPA3 (sections 7-9, with section 9's table),
// TPA4 (section 10 and the opening of part B).
#pragma once

#include "gui/printing/forms/PrintForm.h"
#include "gui/printing/forms/RowBand.h"

#include <memory>

namespace qkw::printing {

class TPA1 : public TPrintForm
{
public:
    explicit TPA1(TPrintManager &manager);

private:
    std::unique_ptr<TRowBand> m_representatives;
    std::unique_ptr<TRowBand> m_authorised;
};

class TPA2 : public TPrintForm
{
public:
    explicit TPA2(TPrintManager &manager);
};

class TPA3 : public TPrintForm
{
public:
    explicit TPA3(TPrintManager &manager);

private:
    std::unique_ptr<TRowBand> m_uses;
};

class TPA4 : public TPrintForm
{
public:
    explicit TPA4(TPrintManager &manager);
};

// A row of column captions in bold small print over a grey rule, for a table's header.
TPanel &ColumnHeader(TPanel &band, const QList<std::pair<int, QString>> &columns);
// A row of cells for one table row, with a silver rule below it; returns the cell labels.
QList<TLabel *> TableLine(TPanel &band, const QList<std::pair<int, QString>> &columns);
// A question answered by the value of element `id` (a "Tak / Nie" choice), in a new row.
TLabel &Question(TPanel &parent, const QString &question, const QString &id);

} // namespace qkw::printing
