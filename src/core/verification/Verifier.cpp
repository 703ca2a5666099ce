/*
 * Walks the step lists and turns each examined field, option group or table into verification
 * lines handed to the sink. runStep decides whether a step and each of its items run, then
 * dispatches to checkField, checkChoice or checkTable. These apply the field list's rule bits
 * through FailedRule, which reports only the first failing rule, and pass every outcome to line().
 * A job index of -1 marks part A, any other value a 0-based job. The sink receives StepStarted
 * only for steps that run, followed by their lines.
 */
#include "core/verification/Verifier.h"

#include "core/common/Strings.h"
#include "core/config/TaskCatalogue.h"
#include "core/fields/BoundControl.h"
#include "core/fields/Fields.h"
#include "core/rules/FieldValues.h"
#include "core/rules/Sums.h"
#include "core/tables/GridModel.h"
#include "core/values/ValueFormats.h"
#include "core/verification/Message.h"

#include <functional>

namespace qkw {

namespace {

const QString PassedTitle = u"Poprawna weryfikacja."_s;
const QString FailedTitle = u"Błąd weryfikacji!"_s;
const QString NoChoiceMade = u"Żadna z opcji nie została wybrana!"_s;

// The marker matches regardless of letter case, so "(nie dotyczy)" counts as the marker too.
bool isNieDotyczy(const QString &text)
{
    return text.compare(NieDotyczy, Qt::CaseInsensitive) == 0;
}

// A value check that lets an empty field and the marker pass (the filled and marker rules
// speak for those).
bool emptyOrMarkerOr(const QString &text, bool valid)
{
    return text.isEmpty() || isNieDotyczy(text) || valid;
}

bool isPhone(const QString &text)
{
    // Only one leading "+" is dropped before the rest must be blanks and digits. "+48 12 345 67
    // 89" passes, while "++48" and "12-34" fail; a lone "+" leaves an empty rest and passes.
    const QString rest = text.startsWith(u'+') ? text.mid(1) : text;
    return emptyOrMarkerOr(rest, AllInSet(rest, SpacedDigitSet));
}

// The rules in the order they are applied, each with its check and description.
struct TRuleCheck
{
    // A single rule bit; the check runs only when the field's rules have this bit set.
    unsigned Rule;
    bool (*Passes)(const QString &text);
    QString (*Description)();
};

const QList<TRuleCheck> &ruleChecks()
{
    // FailedRule stops at the first failing entry of this list, so a field with several rule bits
    // reports only the earliest of them. The format checks let empty text and the marker pass, so
    // those two cases are reported only by the filled and marker rules at the top.
    static const QList<TRuleCheck> checks{
        {RuleFilled, [](const QString &t) { return !t.isEmpty(); }, [] { return u"Pole nie zostało wypełnione!"_s; }},
        {RuleNoNieDotyczy, [](const QString &t) { return !isNieDotyczy(t); },
         [] {
             return u"To pole musi być wypełnione poprawną wartością, czyli nie może zawierać \"(Nie dotyczy)\"!"_s;
         }},
        {RuleDate, [](const QString &t) { return emptyOrMarkerOr(t, TryParseDate(t)); },
         [] { return CheckMessage(TCheck::Date); }},
        {RuleAmount, [](const QString &t) { return emptyOrMarkerOr(t, TryParseCash(t)); },
         [] { return CheckMessage(TCheck::Cash); }},
        {RuleREGON, [](const QString &t) { return emptyOrMarkerOr(t, IsValidREGON(t)); },
         [] { return CheckMessage(TCheck::REGON); }},
        {RuleNIP, [](const QString &t) { return emptyOrMarkerOr(t, IsValidNIP(t)); },
         [] { return CheckMessage(TCheck::NIP); }},
        {RuleFundNo, [](const QString &t) { return emptyOrMarkerOr(t, IsValidVoranNo(t)); },
         [] { return CheckMessage(TCheck::VoranNo); }},
        {RulePhone, isPhone, [] { return CheckMessage(TCheck::Phone); }},
        {RulePostalCode, [](const QString &t) { return emptyOrMarkerOr(t, IsValidPostalCode(t)); },
         [] { return CheckMessage(TCheck::PostalCode); }},
        {RuleEmail, [](const QString &t) { return emptyOrMarkerOr(t, IsValidEmail(t)); },
         [] { return CheckMessage(TCheck::Email); }},
        {RuleWebAddress, [](const QString &t) { return emptyOrMarkerOr(t, IsValidWebAddress(t)); },
         [] { return CheckMessage(TCheck::WebAddress); }},
        {RuleKRS, [](const QString &t) { return emptyOrMarkerOr(t, IsValidKRS(t)); },
         [] { return CheckMessage(TCheck::KRS); }},
        {RuleBankAccount, [](const QString &t) { return emptyOrMarkerOr(t, IsValidBankAccount(t)); },
         [] { return CheckMessage(TCheck::BankAccount); }},
    };
    return checks;
}

// "B9R2_WysSrotFinansBenefi" compares with "B9R2_WysSrotFinans".
QString b1FieldOf(const QString &field)
{
    // A copy is changed, leaving the argument untouched. A name without "WysSrotFinansBenefi"
    // comes back unchanged.
    QString b1 = field;
    return b1.replace(u"WysSrotFinansBenefi"_s, u"WysSrotFinans"_s);
}

// The data rows of a table: below the header, without the empty row a table keeps for
// input at its end (a last row that holds something is examined too).
struct TRows
{
    int First = 0;
    int End = 0; // one past the last data row
};

template<class CellText>
TRows dataRows(int fixedRows, int rowCount, int colCount, CellText cell)
{
    // At most one row is dropped: the last one, and only when every column of it is empty. For
    // example, with fixedRows 1, rowCount 4 and a blank row 3, the data rows are 1 and 2. Empty
    // rows before the last stay and are examined. When rowCount does not exceed fixedRows, End is
    // not above First and there are no data rows.
    int end = rowCount;
    if (end > fixedRows) {
        bool lastEmpty = true;
        for (int col = 0; col < colCount && lastEmpty; ++col)
            lastEmpty = cell(col, end - 1).isEmpty();
        if (lastEmpty)
            --end;
    }
    return {fixedRows, end};
}

} // namespace

QString FailedRule(unsigned rules, const QString &text, const QString &b1)
{
    // Amounts are compared exactly, in grosze, and text that is no amount counts as 0. So "1
    // 500,00 zł" (150000) against a B.1 of "1 000,00 zł" (100000) fails, and an unreadable B.1
    // makes any positive amount fail.
    if ((rules & RuleAtMostB1) && CashOrZeroInGrosze(text) > CashOrZeroInGrosze(b1))
        return u"Suma w tym polu nie może być wyższa niż suma w polu \"B.1. Wysokość środków finansowych:\"!"_s;
    for (const TRuleCheck &check : ruleChecks()) {
        if ((rules & check.Rule) && !check.Passes(text))
            return check.Description();
    }
    // An empty string means every selected rule passed; that includes a rules value of 0.
    return {};
}

TVerificationLine UnreadableJobLine(int job, const QString &reason)
{
    TVerificationLine line;
    line.Kind = MessageKind::Error;
    // The job index is 0-based and the text 1-based: job 0 reads "Zadanie 1".
    line.Step = u"Zadanie %1"_s.arg(job + 1);
    line.Job = job;
    line.Title = FailedTitle;
    line.Description = reason;
    line.Text = u"Zadanie %1 nie mogło zostać zweryfikowane.\r\nOpis błędu: %2"_s.arg(QString::number(job + 1), reason);
    return line;
}

int YearsIndex(const TFieldValues &values)
{
    const TFieldDef *def = FindField(u"B1_IleLat"_s);
    const QString chosen = values.Text(u"B1_IleLat"_s);
    // The result is the chosen text's position among the field's items. The first item, an unknown
    // text or a missing definition all give 0, so SecondYear needs 1 or more and ThirdYear needs
    // 2.
    const qsizetype index = def ? def->Items.indexOf(chosen) : -1;
    return index > 0 ? int(index) : 0;
}

int VerificationProgressMaximum(int jobs, int yearsIndex, bool useAZ4, bool useBZ4)
{
    // Example with 2 jobs, yearsIndex 1 and only UseAZ4: 65 + 90 + 18 = 173, plus 4 gives 177.
    // With UseBZ4 as well, this becomes (177 + 5) * 2 = 364.
    int maximum = 65 + 45 * jobs + 9 * jobs * yearsIndex;
    if (useAZ4)
        maximum += 4;
    if (useBZ4)
        maximum = (maximum + 5) * jobs;
    return maximum;
}

void TVerifier::RunApplicationSteps(TFieldValues &values)
{
    // Part A runs with job -1, so its lines carry no job.
    for (const TStepDef &step : ApplicationSteps())
        runStep(step, values, -1);
}

void TVerifier::RunJobSteps(TFieldValues &values, int job)
{
    for (const TStepDef &step : JobSteps())
        runStep(step, values, job);
}

bool TVerifier::StepRuns(const TStepDef &step, TFieldValues &values) const
{
    switch (step.When) {
    case TStepWhen::Always:
        return true;
    case TStepWhen::SecondYear:
        return YearsIndex(values) > 0;
    case TStepWhen::ThirdYear:
        return YearsIndex(values) > 1;
    case TStepWhen::SecondStatement:
        return !values.Checked(u"B12_NieDotyczy"_s);
    case TStepWhen::ProjectSchedule:
        return m_options.UseAZ4;
    case TStepWhen::JobSchedule:
        return m_options.UseBZ4;
    }
    // Reached only for a value outside the enumerators; such a step runs.
    return true;
}

void TVerifier::runStep(const TStepDef &step, TFieldValues &values, int job)
{
    // A skipped step sends nothing to the sink, not even StepStarted.
    if (!StepRuns(step, values))
        return;
    m_sink.StepStarted(step);
    // The name is looked up once and shared by the lines of every item in the step.
    const QString name = step.Name();
    for (const TStepItem &item : step.Items) {
        switch (item.When) {
        case TStepItemWhen::Always:
            break;
        case TStepItemWhen::A9Used:
            // Here continue leaves the switch and moves to the next item, skipping only this item.
            if (!values.Checked(u"A9_CzyKorzystal_Tak"_s))
                continue;
            break;
        case TStepItemWhen::TaskHasSubtasks:
            // A present Subtasks[1] means the task has at least a second subtask. Without a task
            // catalogue, the subtask choice is never examined.
            if (!m_options.Tasks || !m_options.Tasks->FindTask(values.Text(u"B1_NazwaZadania"_s)).Subtasks[1].Present)
                continue;
            break;
        }
        switch (item.Kind) {
        case TStepItemKind::Field:
            checkField(item, name, values, job);
            break;
        case TStepItemKind::Choice:
            checkChoice(item, name, values, job);
            break;
        case TStepItemKind::Table:
            checkTable(item.Controls.value(0), name, values, job);
            break;
        case TStepItemKind::Note:
            line(MessageKind::Information, name, {}, job, PassedTitle,
                 u"Pole \"%1\" spełnia wszystkie warunki i zostało zweryfikowane jako poprawne."_s.arg(name));
            break;
        }
    }
}

void TVerifier::checkField(const TStepItem &item, const QString &step, TFieldValues &values, int job)
{
    const QString field = item.Controls.value(0);
    const TFieldDef *def = FindField(field);
    // A field unknown to the field list has no rules and always passes.
    const unsigned rules = def ? def->Rules : 0;
    const QString text = values.Text(field);
    QString failure;
    QString target = field;
    // The B.1 comparison runs first and on its own, against the B.1 value of the same year. Only
    // its failure may be redirected to ErrorTarget, for example from "B9R2_WysSrotFinansBenefi" to
    // "B9R2_WysSrotFinans".
    if (rules & RuleAtMostB1) {
        failure = FailedRule(RuleAtMostB1, text, values.Text(b1FieldOf(field)));
        if (!failure.isEmpty() && !item.ErrorTarget.isEmpty())
            target = item.ErrorTarget;
    }
    if (failure.isEmpty())
        failure = FailedRule(rules & ~RuleAtMostB1, text);
    if (failure.isEmpty()) {
        // A passing line carries no target. An error line points at the target and repeats the
        // failure as its description.
        line(MessageKind::Information, step, {}, job, PassedTitle,
             u"Pole \"%1\" spełnia wszystkie warunki i zostało zweryfikowane jako poprawne."_s.arg(step));
        return;
    }
    line(MessageKind::Error, step, target, job, FailedTitle,
         u"Pole \"%1\" nie zostało zweryfikowane jako poprawne.\r\nOpis błędu: %2"_s.arg(step, failure), failure);
}

void TVerifier::checkChoice(const TStepItem &item, const QString &step, TFieldValues &values, int job)
{
    QStringList buttons;
    QString target = item.Controls.value(0);
    // One control means an option group, several mean check boxes. An option group missing from
    // the field list yields no buttons, so it always reports that nothing was chosen.
    if (item.Controls.size() == 1) {
        // An option group: its buttons are the group's name with each option's suffix.
        if (const TFieldDef *group = FindField(target)) {
            for (const TOption &option : group->Options)
                buttons << target + option.Suffix;
        }
    } else {
        buttons = item.Controls; // check boxes: any of them
    }
    bool chosen = false;
    for (const QString &button : buttons)
        chosen = chosen || values.Checked(button);
    if (chosen)
        line(MessageKind::Information, step, {}, job, PassedTitle, u"%1: Zweryfikowane poprawnie!"_s.arg(step));
    else
        line(MessageKind::Error, step, target, job, FailedTitle, u"%1: %2"_s.arg(step, NoChoiceMade), NoChoiceMade);
}

void TVerifier::checkTable(const QString &table, const QString &step, TFieldValues &values, int job)
{
    // A table missing from the field list produces no line at all.
    const TFieldDef *def = FindField(table);
    if (!def)
        return;
    // A typed table or a plain grid; without either (a damaged file) the table has no rows.
    int fixedRows = 1;
    int rowCount = 0;
    int colCount = int(def->Columns.size());
    std::function<QString(int, int)> cell = [](int, int) { return QString(); };
    std::function<QString(int)> header; // a column's caption when not the declared one
    // A typed table model is preferred when both a model and a grid exist; such a table keeps the
    // declared column captions.
    if (const TGridModel *model = values.Table(table)) {
        fixedRows = model->FixedRows();
        rowCount = model->RowCount();
        colCount = model->ColCount();
        cell = [model](int col, int row) { return model->Text(col, row); };
    } else if (const TBoundControl *grid = values.Grid(table)) {
        fixedRows = grid->GridFixedRows();
        rowCount = grid->GridRowCount();
        colCount = grid->GridColCount();
        cell = [grid](int col, int row) { return grid->GridCell(col, row); };
        // A grid's captions are the texts of its first header row.
        if (fixedRows > 0)
            header = [grid](int col) { return grid->GridCell(col, 0); };
    }
    const TRows rows = dataRows(fixedRows, rowCount, colCount, cell);

    bool failed = false;
    for (int row = rows.First; row < rows.End; ++row) {
        // Columns run up to the smaller of the declared and the actual count. A column without
        // rules is skipped, and every other one also gets RuleFilled, so an empty cell in it
        // fails.
        for (int col = 0; col < def->Columns.size() && col < colCount; ++col) {
            const TColumnDef &column = def->Columns.at(col);
            if (column.Rules == 0)
                continue;
            const QString caption = header ? header(col) : column.Caption;
            const QString failure = FailedRule(column.Rules | RuleFilled, cell(col, row));
            if (failure.isEmpty())
                continue;
            failed = true;
            // Rows are counted from the first data row: with one header row, model row 1 is
            // reported as row 1.
            const int number = row - fixedRows + 1;
            line(MessageKind::Error, step, table, job, FailedTitle,
                 u"Tabela \"%1\", wiersz %2, kolumna \"%3\": Zawartość komórki nie została zweryfikowana jako "
                 u"poprawna.\r\nOpis błędu: %4"_s.arg(step, QString::number(number), caption, failure),
                 failure, number, caption);
        }
    }
    // Every failing cell has already produced its own line. Any failure ends the check here, so
    // neither the empty-table error nor the passing line is added.
    if (failed)
        return;
    // Also reached when the table holds only its trailing empty row, or when neither a model nor a
    // grid exists.
    if (rows.End <= rows.First) {
        const QString failure = u"Ta tabela powinna zawierać co najmniej jeden wpis!"_s;
        line(MessageKind::Error, step, table, job, FailedTitle,
             u"Pole \"%1\" nie zostało zweryfikowane jako poprawne.\r\nOpis błędu: %2"_s.arg(step, failure), failure);
        return;
    }
    line(MessageKind::Information, step, {}, job, PassedTitle,
         u"Tabela \"%1\" spełnia wszystkie warunki i zostało zweryfikowane jako poprawne."_s.arg(step));
}

void TVerifier::line(int kind, const QString &step, const QString &target, int job, const QString &title,
                     const QString &text, const QString &description, int row, const QString &column)
{
    // Fills one line from the arguments and passes it to the sink at once; the verifier keeps
    // nothing.
    TVerificationLine result;
    result.Kind = kind;
    result.Step = step;
    result.Target = target;
    result.Job = job;
    result.Title = title;
    result.Text = text;
    result.Description = description;
    result.Row = row;
    result.Column = column;
    m_sink.Line(result);
}

} // namespace qkw
