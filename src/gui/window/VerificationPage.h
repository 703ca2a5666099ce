// TVerificationPage: the notebook page of the verification — its title, the run button, the
// state, the progress bar and the result list.
#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QToolButton;

namespace qkw {

class TFormBuilder;
class TMessageTarget;
class TVerificationList;

class TVerificationPage : public QWidget
{
    Q_OBJECT

public:
    // `owner` follows the lines of the list; `builder` gives the page its title.
    TVerificationPage(TMessageTarget *owner, TFormBuilder &builder, QWidget *parent = nullptr);

    int Status() const { return m_status; }
    // Stores the state and shows its text; NotVerified also empties the result list. Emits
    // statusChanged with the state's text.
    void SetStatus(int status);
    static QString StatusText(int status);

    TVerificationList *List() const { return m_list; }
    QToolButton *RunButton() const { return m_run; }
    QProgressBar *Progress() const { return m_progress; }

signals:
    void statusChanged(const QString &text);

private:
    int m_status = -1;
    QToolButton *m_run = nullptr;
    QLabel *m_statusLabel = nullptr;
    QProgressBar *m_progress = nullptr;
    TVerificationList *m_list = nullptr;
};

} // namespace qkw
