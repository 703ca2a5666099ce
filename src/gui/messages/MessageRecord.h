// TMessageTarget: the main window as the message panels see it, and the records they make.
#pragma once

#include "core/verification/Message.h"

namespace qkw {

// Whether an application is open, which job is selected, and the way to show a field. The
// panels know nothing else of the window.
class TMessageTarget
{
public:
    virtual ~TMessageTarget() = default;

    virtual bool HasDocument() const = 0;
    // The document's selected job, -1 without a document or with none selected.
    virtual int SelectedJob() const = 0;
    // Shows the field with design name `field` as it is in job `job`. Failures of the job
    // selection are not caught.
    virtual void GoToControl(const QString &field, int job) = 0;
};

// A record made now: its job is the owner's selected job at this moment.
inline TMessageRecord MakeMessageRecord(int kind, const QString &field, const QString &text, const QString &title,
                                        const TMessageTarget *owner)
{
    TMessageRecord record;
    record.kind = kind;
    record.title = title;
    record.text = text;
    record.field = field;
    record.job = owner ? owner->SelectedJob() : -1;
    return record;
}

} // namespace qkw
