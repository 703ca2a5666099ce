// TMessageRecord: what a notification or a verification line says and which field it is
// about; the verification status.
#pragma once

#include <QString>

namespace qkw {

// Kinds of message; they choose the picture, the colour and the sound.
namespace MessageKind {
constexpr int Information = 0; // also a field found correct
constexpr int Warning = 1;
constexpr int Error = 2;
} // namespace MessageKind

// A message about a field, kept by the field's design name and the job it was made in, so
// that it means the same whatever the window shows when it is followed.
struct TMessageRecord
{
    int kind = MessageKind::Information;
    QString title; // may be empty
    QString text;  // may hold line breaks
    QString field; // design name of the field concerned; empty when the message leads nowhere
    int job = -1;  // the job the field belongs to (the selected job when the message was made)
};

// Where the verification of the open application stands; printing for submission needs
// Verified.
enum TVerificationStatus { NotVerified = 0, VerificationRunning = 1, Verified = 2, VerificationFailed = 3 };

} // namespace qkw
