// TScriptedPrompter: a prompter for tests that records what it is asked and answers from a script.
#pragma once

#include "core/common/Error.h"
#include "core/common/Prompt.h"
#include "core/common/Strings.h"

#include <QList>
#include <QQueue>
#include <QString>

#include <functional>
#include <optional>

namespace qkw {

// One message or question as the program asked it.
struct TRecordedMessage
{
    QString text;
    TMsgKind kind;
    TMsgButtons buttons;
    TMsgResult defaultButton;
};

// Answers questions from a queue of answers, and file dialogs from a queue of file names
// (nothing queued for a dialog is a cancelled dialog, nothing queued for a question is its
// default button). Every message and every file request is recorded in order.
// An answer that the asked button set does not offer means the script and the program
// disagree about what is asked: it raises EError naming both, so the test fails there.
class TScriptedPrompter : public TPrompter
{
public:
    void QueueAnswer(TMsgResult answer) { m_answers.enqueue(answer); }
    void QueueFile(const QString &fileName) { m_files.enqueue(fileName); }
    void QueueFileCancel() { m_files.enqueue(std::nullopt); }
    // The print dialog is answered by setting up the printer (nothing queued: cancelled).
    void QueuePrinter(std::function<void(QPrinter &)> setUp) { m_printers.enqueue(std::move(setUp)); }
    int PrinterRequests() const { return m_printerRequests; }

    const QList<TRecordedMessage> &Messages() const { return m_messages; }
    // The kind and text of every message, in order.
    QList<std::pair<TMsgKind, QString>> KindsAndTexts() const
    {
        QList<std::pair<TMsgKind, QString>> list;
        for (const TRecordedMessage &message : m_messages)
            list.append({message.kind, message.text});
        return list;
    }
    const QList<TFilePurpose> &FileRequests() const { return m_fileRequests; }
    // Scripted answers and files not used yet.
    qsizetype PendingAnswers() const { return m_answers.size(); }
    qsizetype PendingFiles() const { return m_files.size(); }
    void Clear()
    {
        m_messages.clear();
        m_fileRequests.clear();
        m_answers.clear();
        m_files.clear();
        m_printers.clear();
        m_printerRequests = 0;
    }

    TMsgResult Message(const QString &text, TMsgKind kind, TMsgButtons buttons = TMsgButtons::Ok,
                       TMsgResult defaultButton = TMsgResult::Ok) override
    {
        m_messages.append({text, kind, buttons, defaultButton});
        if (m_answers.isEmpty())
            return defaultButton;
        const TMsgResult answer = m_answers.dequeue();
        if (!Offers(buttons, answer))
            throw EError(u"TScriptedPrompter: scripted answer %1 is not a button of the message \"%2\""_s
                             .arg(QString::number(static_cast<int>(answer)), text));
        return answer;
    }

    std::optional<QString> ChooseFile(TFilePurpose purpose) override
    {
        m_fileRequests.append(purpose);
        if (m_files.isEmpty())
            return std::nullopt;
        return m_files.dequeue();
    }

    bool ChoosePrinter(QPrinter &printer) override
    {
        ++m_printerRequests;
        if (m_printers.isEmpty())
            return false;
        m_printers.dequeue()(printer);
        return true;
    }

    static bool Offers(TMsgButtons buttons, TMsgResult answer)
    {
        switch (buttons) {
        case TMsgButtons::Ok:
            return answer == TMsgResult::Ok;
        case TMsgButtons::YesNo:
            return answer == TMsgResult::Yes || answer == TMsgResult::No;
        case TMsgButtons::YesNoCancel:
            return answer != TMsgResult::Ok;
        case TMsgButtons::YesCancel:
            return answer == TMsgResult::Yes || answer == TMsgResult::Cancel;
        }
        return false;
    }

private:
    QList<TRecordedMessage> m_messages;
    QList<TFilePurpose> m_fileRequests;
    QQueue<TMsgResult> m_answers;
    QQueue<std::optional<QString>> m_files;
    QQueue<std::function<void(QPrinter &)>> m_printers;
    int m_printerRequests = 0;
};

} // namespace qkw
