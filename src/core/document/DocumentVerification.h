// VerifyDocument: the verification pass over a loaded document, without a window.
#pragma once

#include "core/verification/Message.h"
#include "core/verification/Verifier.h"

#include <QList>
#include <QString>

#include <algorithm>

namespace qkw {

class TDocument;

struct TVerificationReport
{
    QList<TVerificationLine> Lines;

    int All() const { return int(Lines.size()); }
    int Correct() const { return count(MessageKind::Information); }
    int Errors() const { return count(MessageKind::Error); }
    bool Passed() const { return Errors() == 0; }

private:
    int count(int kind) const
    {
        return int(std::count_if(Lines.cbegin(), Lines.cend(), [kind](const TVerificationLine &line) { return line.Kind == kind; }));
    }
};

// Why job `job` (0-based) of the document cannot be verified; empty when it can. A damaged
// file may have lost a job's part B, whose fields would then all read as empty.
QString UnreadableJobReason(const TDocument &document, int job);

// Runs the steps of part A on the document's part A, then the steps of every job on that
// job's values, as the window's pass runs them on its controls: with the dependent fields'
// rules applied to the values read (the document itself is left as it is).
TVerificationReport VerifyDocument(TDocument &document);

} // namespace qkw
