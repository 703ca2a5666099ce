// TFormBuilder: builds the main window's chapter pages (headers, fields, captions) from the declared field list.
#pragma once

#include "core/fields/Fields.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class QGridLayout;
class QPlainTextEdit;
class QTabWidget;
class QVBoxLayout;
class QWidget;

namespace qkw {

// The headers of the chapter pages with their captions: first the page titles and
// chapter titles in page order, as the window re-shapes them.
struct THeaderDef
{
    QString Name;
    QString Caption;
    bool PageTitle = false;
};
const QList<THeaderDef> &ChapterHeaders();
// The caption of a header, or an empty text for an unknown name.
QString HeaderCaption(const QString &name);

// Names of the year tabs of the chapters that repeat their fields for the second and third
// year of a job ("B3_Tabs" holding "B3_Sheet1" .. "B3_Sheet3").
QString YearTabsName(const QString &chapter);
QString YearSheetName(const QString &chapter, int year);

// The name a screen reader gives a field: its caption, with the year for the second and third
// year of a chapter that repeats its fields.
QString AccessibleCaption(const TFieldDef &def);

class TFormBuilder
{
public:
    // `taskNames` fill the task choice of a job.
    explicit TFormBuilder(QStringList taskNames);

    // A chapter page (1 to 9): the notebook page with its scroll box and, inside, its headers
    // and fields.
    QWidget *BuildChapterPage(TPage page, QWidget *parent);
    // Fills the scrolled content of a page (1 to 10) with its headers and fields.
    void BuildPage(TPage page, QWidget *content);

    // The multi-line boxes of the long texts, in field order.
    const QList<QPlainTextEdit *> &LongTextMemos() const { return m_longTextMemos; }

    // The control of one field, named after it, with its adapter attached and its accessible
    // name and description set.
    QWidget *CreateControl(const TFieldDef &def, QWidget *parent);
    // The widget of a control that takes the field's value (a date's text box in its box).
    static QWidget *FieldWidget(const TFieldDef &def, QWidget *control);

    // The warning above the task choice; a click on it opens the fund's site.
    static QString TaskWarningText(const QString &siteAddress);

private:
    struct TSection
    {
        QWidget *Parent = nullptr;
        QVBoxLayout *Layout = nullptr;
    };

    void addField(const TFieldDef &def, const TSection &section);
    void addHeader(const QString &name, QVBoxLayout *layout, QWidget *parent);
    TSection newSection(QVBoxLayout *pageLayout, QWidget *parent);
    TSection yearSection(const TFieldDef &def, const TSection &chapterSection);
    void addMatrixCell(const TFieldDef &def, const TSection &section, int row, int col);
    void buildWstepBlock(QVBoxLayout *layout, QWidget *content, QHash<QString, TSection> &sections);
    void buildJobsPanel(QVBoxLayout *layout, QWidget *content, QHash<QString, TSection> &sections);
    // A statement laid out as its paper reads: place and date top right, then the sentence
    // with its fields inside it.
    void buildStatement(const TStatementDef &statement, const TSection &section);
    // The field of a statement's sentence, its caption as the hint it shows while empty.
    QWidget *createInlineField(const TFieldDef &def, QWidget *parent);

    QWidget *createControl(const TFieldDef &def, QWidget *parent);
    QWidget *createEdit(const TFieldDef &def, QWidget *parent, QWidget **field);
    QWidget *createRadioPanel(const TFieldDef &def, QWidget *parent);

    QStringList m_taskNames;
    QList<QPlainTextEdit *> m_longTextMemos;
    // Per page being built: the year tabs of a chapter and the beneficiaries tables per year.
    QHash<QString, QTabWidget *> m_yearTabs;
    QHash<QString, TSection> m_yearSections;
    QHash<QString, QGridLayout *> m_matrices;
    QWidget *m_jobsPanel = nullptr;
};

} // namespace qkw
