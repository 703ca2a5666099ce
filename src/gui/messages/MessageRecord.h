// The message record shared by notifications and verification elements, and the window's side of following one.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace qkw {

// Kinds of message; they choose the picture, the colour and the sound.
namespace MessageKind {
constexpr int Information = 0; // also a field found correct
constexpr int Warning = 1;
constexpr int Error = 2;
} // namespace MessageKind

// What a notification or a line of the verification list says and where it leads.
struct TMessageRecord
{
    int kind = MessageKind::Information;
    QString title;            // may be empty
    QString text;             // may hold line breaks
    QPointer<QWidget> target; // the field concerned; empty when the message leads nowhere
    int job = -1;             // the job selected when the message was made
};

class TMessageTarget;

// A record made now: its job is the owner's selected job at this moment.
TMessageRecord MakeMessageRecord(int kind, QWidget *target, const QString &text, const QString &title,
                                 const TMessageTarget *owner);

// The main window as the message panels see it: whether an application is open, which job
// is selected, and the way to show a field. The panels know nothing else of the window.
class TMessageTarget
{
public:
    virtual ~TMessageTarget() = default;

    virtual bool HasDocument() const = 0;
    // The document's selected job, -1 without a document or with none selected.
    virtual int SelectedJob() const = 0;
    // Shows `target` as it is in job `job`. Failures of the job selection are not caught.
    virtual void GoToControl(QWidget *target, int job) = 0;
};

inline TMessageRecord MakeMessageRecord(int kind, QWidget *target, const QString &text, const QString &title,
                                        const TMessageTarget *owner)
{
    TMessageRecord record;
    record.kind = kind;
    record.title = title;
    record.text = text;
    record.target = target;
    record.job = owner ? owner->SelectedJob() : -1;
    return record;
}

} // namespace qkw
