// TProgressForm: the small "Proszę czekać" dialog of a long operation — what it is doing,
// how far it has got and how long it will still take.
#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QProgressBar;

namespace qkw {

class TProgressForm : public QDialog
{
    Q_OBJECT

public:
    // Milliseconds of a steady clock; tests give their own.
    using Clock = std::function<qint64()>;

    // Owned by `owner` and kept above it when `owner` is given. The counter shows
    // position 0 of `maximum` at once. The caller shows the dialog and destroys it.
    TProgressForm(QWidget *owner, int maximum, const QString &text, Clock clock = {});

    void SetActionText(const QString &text);
    void SetMaximum(int maximum);
    void SetPosition(int position);
    void Advance();

    int Maximum() const { return m_maximum; }
    int Position() const { return m_position; }
    QString ActionText() const;
    QString CounterText() const;
    QString TimeText() const;

    // "Przewidywany czas do zakończenia: " with hours and minutes when not 0, and seconds.
    static QString RemainingTimeText(qint64 seconds);
    // Seconds still needed at a constant rate, rounded half to even.
    static qint64 EstimateRemainingSeconds(int position, int maximum, double elapsedSeconds);

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void updateDisplay();

    Clock m_clock;
    QLabel *m_textLabel = nullptr;
    QLabel *m_progressLabel = nullptr;
    QLabel *m_timeLabel = nullptr;
    QProgressBar *m_bar = nullptr;
    int m_maximum = 0;
    int m_position = 0;
    qint64 m_startMs = -1;        // taken at the first update with something to count
    qint64 m_nextCounterMs = 0;   // the counter text is not refreshed before this moment
};

} // namespace qkw
