// TScheduleGrid: the plain grid of a schedule, its months drawn and toggled as desktop check boxes.
#pragma once

#include "core/rules/TableRules.h"
#include "gui/tables/StringGrid.h"

#include <QList>
#include <QPoint>
#include <QRect>

namespace qkw {

// A schedule: the label column, then the twelve months; three fixed rows (the month captions,
// the summary of the months used, the caption of the labels). A month of a data row is a check
// box, marked when its text is not empty, toggled by a left-button release over it or by Space;
// the summary row shows disabled boxes, marked when a data row marks the month. The box under
// the mouse pointer is drawn hot. The project's schedule cannot be edited; in a job's schedule
// the labels (column 0) are typed in place. Rows grow to their word-wrapped labels and never
// shrink.
class TScheduleGrid : public TStringGrid
{
    Q_OBJECT

public:
    TScheduleGrid(const QString &name, TSchedule schedule, const QList<int> &widths, QWidget *parent = nullptr);

    TSchedule Schedule() const { return m_schedule; }

    // What a position shows.
    enum class TContent {
        Text,     // a label or a caption
        Summary,  // the disabled box of the summary row
        Mark,     // the box of a month of a data row
        Nothing,  // the months of the job's trailing empty row
    };
    TContent ContentAt(int col, int row) const;
    // Whether some data row marks the month (1 to 12).
    bool MonthUsed(int month) const;
    // The check box of a position, in viewport coordinates; empty where no box is drawn.
    QRect CheckBoxRect(int col, int row) const;
    // The position whose box is drawn hot: the mouse pointer is over it. (-1, -1) for none.
    QPoint HotPosition() const { return m_hot; }

    // Rows lower than their word-wrapped labels grow to them plus 6 px; rows never shrink.
    void FitRowsToTexts();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class TScheduleDelegate;

    // The inner rectangle of a position (its cell shrunk by 2 px on every side).
    QRect InnerRect(int col, int row) const;
    QPoint PositionAt(const QPoint &point) const;
    void RepaintPosition(const QPoint &position);
    void Toggle(int col, int row);
    void SetHot(const QPoint &position);

    TSchedule m_schedule;
    QPoint m_hot{-1, -1};
    QPoint m_pressed{-1, -1};
};

} // namespace qkw
