// TPrompter: the one replaceable way the program asks the user something or tells them
// something (message boxes, questions, file dialogs). The window installs one that shows
// real dialogs; tests install one that answers from a script; headless runs one that
// never blocks.
#pragma once

#include <QString>

#include <optional>

class QPrinter;

namespace qkw {

enum class TMsgKind { Error, Warning, Information, Confirmation, Plain };
enum class TMsgButtons { Ok, YesNo, YesNoCancel, YesCancel };
enum class TMsgResult { Ok, Yes, No, Cancel };

// What a file dialog is for; each purpose remembers its own folder and last name.
enum class TFilePurpose { OpenApplication, SaveApplication, ExportPdf };

class TPrompter
{
public:
    virtual ~TPrompter() = default;

    // A message box with an icon kind and a button set; `defaultButton` is the one Enter presses.
    virtual TMsgResult Message(const QString &text, TMsgKind kind, TMsgButtons buttons = TMsgButtons::Ok,
                               TMsgResult defaultButton = TMsgResult::Ok) = 0;

    // The chosen file, or nothing when the user cancels.
    virtual std::optional<QString> ChooseFile(TFilePurpose purpose) = 0;

    // The print dialog on `printer` (the printer, its settings and a page range chosen there
    // apply to it); false when the user cancels. Where nobody can be asked, nothing is printed.
    virtual bool ChoosePrinter(QPrinter & /*printer*/) { return false; }
};

// Never blocks: messages go to a callback (or nowhere), questions get their default
// button, file dialogs are cancelled. Used where there is no window.
class TSilentPrompter : public TPrompter
{
public:
    using Sink = void (*)(const QString &text, TMsgKind kind);
    explicit TSilentPrompter(Sink sink = nullptr) : m_sink(sink) {}

    TMsgResult Message(const QString &text, TMsgKind kind, TMsgButtons, TMsgResult defaultButton) override
    {
        if (m_sink)
            m_sink(text, kind);
        return defaultButton;
    }
    std::optional<QString> ChooseFile(TFilePurpose) override { return std::nullopt; }

private:
    Sink m_sink;
};

} // namespace qkw
