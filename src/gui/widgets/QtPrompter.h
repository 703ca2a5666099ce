// TQtPrompter: the window's prompter, asking with Qt message boxes and file dialogs.
#pragma once

#include "core/common/Prompt.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

namespace qkw {

class TQtPrompter : public TPrompter
{
public:
    // `parent` (the main window) owns the dialogs while they are shown; `title` is the
    // caption of every message box.
    explicit TQtPrompter(QWidget *parent = nullptr, QString title = DefaultTitle());

    static QString DefaultTitle();

    // A message box with the kind's icon and Polish buttons; Enter presses `defaultButton`
    // (the first button when the set has no such button), Escape presses Cancel, else No,
    // else OK.
    TMsgResult Message(const QString &text, TMsgKind kind, TMsgButtons buttons = TMsgButtons::Ok,
                       TMsgResult defaultButton = TMsgResult::Ok) override;

    // The open or save dialog of application files. Each purpose starts where its last
    // accepted choice was, with that file's name; the first time in the current folder with
    // the name "Wniosek".
    std::optional<QString> ChooseFile(TFilePurpose purpose) override;

    // The system's print dialog: a page range offered, printing to a file not.
    bool ChoosePrinter(QPrinter &printer) override;

private:
    struct TFileMemory
    {
        QString folder;
        QString name;
    };

    // Why a chosen file cannot be saved to, or empty when it can.
    static QString SaveRefusal(const QString &fileName);

    QPointer<QWidget> m_parent;
    QString m_title;
    std::array<TFileMemory, 3> m_memory;
};

} // namespace qkw
