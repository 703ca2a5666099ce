// The application's fields as one declared list: for every control of the window that
// edits or shows a value, its identifier, control kind, page and chapter, caption, options,
// input behaviour and verification rules. The window builds its controls from it, the
// binding finds controls by its identifiers, and the verification pass reads its rules.
#pragma once

#include "core/fields/BoundControl.h"
#include "core/fields/Pages.h"
#include "core/tables/GridCell.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qkw {

// What a single-line field does while it is typed into and left.
enum class TInputKind {
    None,
    Date,       // key filter, typing hint, date button, check on leaving
    Money,      // key filter, Enter and leaving reformat to "#,##0.00 zł"
    Phone,
    Count,      // digits only
    Email,
    WebAddress,
    PostalCode,
    KRS,
    NIP,
    REGON,
    VoranNo,
};

// Verification rules of a field, applied in this order (see TFieldDef::Rules).
enum TRule : unsigned {
    RuleFilled = 1u << 0,
    RuleNoNieDotyczy = 1u << 1,
    RuleDate = 1u << 2,
    RuleAmount = 1u << 3,
    RuleREGON = 1u << 4,
    RuleNIP = 1u << 5,
    RuleFundNo = 1u << 6,
    RulePhone = 1u << 7,
    RuleAtMostB1 = 1u << 8, // not above the "B.1" amount of the same year (checked first)
    RuleChoice = 1u << 9,   // an option group: one of its buttons must be chosen; check
                            // boxes that share a step: at least one of them must be checked
    // Values a field's own input checks on leaving: an invalid one must not pass either.
    RulePostalCode = 1u << 10,
    RuleEmail = 1u << 11,
    RuleWebAddress = 1u << 12,
    RuleKRS = 1u << 13,
    RuleBankAccount = 1u << 14,
};

// One radio button of an option group: its name is the group's identifier followed by
// `Suffix` ("_Tak"), its caption is the value stored ("Tak", "ciągły " with its blank).
struct TOption
{
    QString Suffix;
    QString Caption;
};

// One column of a table: its header caption, width, the kind of its cells, whether their
// texts wrap, and the verification rules every data cell must pass (0: not examined).
struct TColumnDef
{
    QString Caption;
    int Width = 0; // px; 0 takes the table's default
    TCellKind Kind = SGE_K_Text;
    bool Multiline = false;
    unsigned Rules = 0;
};

struct TFieldDef
{
    QString Id;                // design name of the control = identifier in the template
    TControlKind Kind = TControlKind::Edit;
    TPage Page = TPage::PartA;
    QString Chapter;           // the chapter header it sits under ("A_Chapter1", "B_Chapter9", "AZ2_Chapter")
    QString Caption;           // the question or label shown with it (its step name where it has one)
    QList<TOption> Options;    // option groups
    QStringList Items;         // drop-down lists (fixed items; the task list comes from the catalogue)
    bool FixedList = false;    // a drop-down list that accepts only its items
    TInputKind Input = TInputKind::None;
    int MaxLength = 0;         // 0: no limit
    bool ReadOnly = false;
    bool LongText = false;     // one of the long-text boxes (grows up to 550 px)
    bool Stored = true;        // false for controls the file has no node for (single "Tak" panels)
    QString DesignText;        // text a fresh control shows ("http://", "0,00 zł")
    QString Lead;              // text shown before the field's caption (a statement's points)
    QString Note;              // an explanation shown between the caption and the field
    int Year = 1;              // 2 or 3 for the second- and third-year fields of B3 and B9
    QList<TColumnDef> Columns; // tables: their columns
    // Verification: the step name (empty: not verified on its own) and the rules.
    QString StepName;
    unsigned Rules = 0;
    // (For a table, RuleFilled in Rules asks for at least one data row; its cells are
    // checked by the rules of their columns.)

    QStringList ColumnCaptions() const;
    // A table whose cells are checked.
    bool HasCellRules() const;
};

// Every field, in page and chapter order (the order the window shows them).
const QList<TFieldDef> &Fields();
// The field with this design name (exact), or nullptr.
const TFieldDef *FindField(const QString &id);

// A statement whose fields stand inside its sentence, as the signed paper reads: the place
// and date of the statement, the sentence with one "%s" for each of its fields, the signature.
struct TStatementDef
{
    TPage Page;
    QString Place;
    QString Date;
    QString Sentence;
    QStringList SentenceFields;
    QString Signature;
};
const QList<TStatementDef> &Statements();
// The statement shown on `page`, or nullptr.
const TStatementDef *FindStatement(TPage page);

// The statement of a job (chapter B12): "Oświadczam że:" and its numbered points, in order.
// A point answered by an option group reads Before, the words of the answer (both, joined by
// " / ", while there is none) and After.
struct TStatementPoint
{
    QString Text;     // a point without an answer: all of it
    QString Group;    // a point answered by an option group ("B12_Pt4")
    QString Before, YesWords, NoWords, After;

    // The point as it reads with the answer "Tak", "Nie" or none.
    QString Reading(bool yes, bool no) const;
};
inline const QString JobStatementIntro = QStringLiteral("Oświadczam że:");
const QList<TStatementPoint> &JobStatementPoints();

// An option button of an option group, named after the group and the option's suffix
// ("A4_Zalega_Tak").
struct TOptionRef
{
    const TFieldDef *Group = nullptr;
    int Index = -1; // of the option in the group
};
// The option button with this design name; Group is nullptr for any other name.
TOptionRef FindOption(const QString &buttonName);

} // namespace qkw
