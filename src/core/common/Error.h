// Failures raised by the program: an exception that carries a (Polish or internal) message.
#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace qkw {

// Base of every failure the program raises. Nothing catches it except where a caller
// says so; it ends in the window's general error box with its message.
class EError : public std::exception
{
public:
    explicit EError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A text that does not convert to the number or date asked for (ParseCash, ParsePercent, ...).
class EConvertError : public EError
{
public:
    using EError::EError;
};

// The XML library could not read a document (not XML, truncated, forbidden declarations).
class EXmlError : public EError
{
public:
    using EError::EError;
};

// Raised when the user refuses (Cancel in a question or in a dialog a command needs): the
// whole command, and any command that called it, ends silently with nothing changed. It is
// no EError: nothing shows it.
class EAbort
{
};

} // namespace qkw
