// Message boxes and file dialogs of the window, with Polish buttons and remembered folders.
#include "gui/widgets/QtPrompter.h"
#include "core/common/Strings.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>


namespace qkw {

namespace {

// One row maps a program result to its Qt standard button, its button role and its Polish caption;
// the caption is a UTF-16 literal turned into a QString with fromUtf16.
struct TButtonInfo
{
    TMsgResult result;
    QMessageBox::StandardButton standard;
    QMessageBox::ButtonRole role;
    const char16_t *text;
};

// Every button a message box can have.
constexpr TButtonInfo Buttons[] = {
    {TMsgResult::Ok, QMessageBox::Ok, QMessageBox::AcceptRole, u"OK"},
    {TMsgResult::Yes, QMessageBox::Yes, QMessageBox::YesRole, u"Tak"},
    {TMsgResult::No, QMessageBox::No, QMessageBox::NoRole, u"Nie"},
    {TMsgResult::Cancel, QMessageBox::Cancel, QMessageBox::RejectRole, u"Anuluj"},
};

// A linear search over the four rows; a result that is not found falls back to the OK row.
const TButtonInfo &InfoOf(TMsgResult result)
{
    for (const TButtonInfo &info : Buttons)
        if (info.result == result)
            return info;
    return Buttons[0];
}

// The buttons of a set, in reading order.
QList<TMsgResult> ButtonsOf(TMsgButtons set)
{
    // The Ok set, and any set not listed here, gives a single OK button.
    switch (set) {
    case TMsgButtons::YesNo:
        return {TMsgResult::Yes, TMsgResult::No};
    case TMsgButtons::YesNoCancel:
        return {TMsgResult::Yes, TMsgResult::No, TMsgResult::Cancel};
    case TMsgButtons::YesCancel:
        return {TMsgResult::Yes, TMsgResult::Cancel};
    case TMsgButtons::Ok:
        break;
    }
    return {TMsgResult::Ok};
}

// The button Escape (and the close box) presses.
TMsgResult EscapeOf(const QList<TMsgResult> &buttons)
{
    // Priority is Cancel, then No, then OK: YesNo gives No and YesCancel gives Cancel. ButtonsOf
    // never returns an empty list, so a first button always exists.
    for (TMsgResult candidate : {TMsgResult::Cancel, TMsgResult::No, TMsgResult::Ok})
        if (buttons.contains(candidate))
            return candidate;
    return buttons.constFirst();
}

QMessageBox::Icon IconOf(TMsgKind kind)
{
    switch (kind) {
    case TMsgKind::Error:
        return QMessageBox::Critical;
    case TMsgKind::Warning:
        return QMessageBox::Warning;
    case TMsgKind::Information:
        return QMessageBox::Information;
    case TMsgKind::Confirmation:
        return QMessageBox::Question;
    case TMsgKind::Plain:
        break;
    }
    return QMessageBox::NoIcon;
}

const auto FileFilter = u"Wniosek QKW (*.qkw)"_s;
const auto FileSuffix = u"qkw"_s;
const auto InitialName = u"Wniosek"_s;

} // namespace

TQtPrompter::TQtPrompter(QWidget *parent, QString title) : m_parent(parent), m_title(std::move(title)) {}

QString TQtPrompter::DefaultTitle()
{
    return u"Generator Wniosków QKW"_s;
}

TMsgResult TQtPrompter::Message(const QString &text, TMsgKind kind, TMsgButtons buttons, TMsgResult defaultButton)
{
    // CR LF is turned into LF so that a Windows-style line break shows as a single break.
    QMessageBox box(IconOf(kind), m_title, QString(text).replace(u"\r\n"_s, u"\n"_s), QMessageBox::NoButton,
                    m_parent);
    // The texts come from the program and from files; none of them is markup.
    box.setTextFormat(Qt::PlainText);

    const QList<TMsgResult> offered = ButtonsOf(buttons);
    for (TMsgResult result : offered) {
        const TButtonInfo &info = InfoOf(result);
        // Standard buttons are added and then relabelled. This keeps standardButton() working for
        // the clicked button while the box shows the Polish captions.
        box.addButton(info.standard);
        box.button(info.standard)->setText(QString::fromUtf16(info.text));
    }
    // A default that is not in the set falls back to the first button, so YesNo with default Ok
    // gets Yes.
    const TMsgResult enter = offered.contains(defaultButton) ? defaultButton : offered.constFirst();
    box.setDefaultButton(InfoOf(enter).standard);
    const TMsgResult escape = EscapeOf(offered);
    box.setEscapeButton(InfoOf(escape).standard);

    box.exec();
    // When the clicked button matches none of the offered ones, the escape result is returned.
    const QMessageBox::StandardButton clicked = box.standardButton(box.clickedButton());
    for (TMsgResult result : offered)
        if (InfoOf(result).standard == clicked)
            return result;
    return escape;
}

std::optional<QString> TQtPrompter::ChooseFile(TFilePurpose purpose)
{
    const bool pdf = purpose == TFilePurpose::ExportPdf;
    const bool saving = purpose == TFilePurpose::SaveApplication || pdf;
    // The purpose's integer value indexes the three slots of m_memory; the open and save purposes
    // each remember their own folder and name.
    TFileMemory &memory = m_memory[size_t(purpose)];

    QFileDialog dialog(m_parent);
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts names that do not exist yet, while opening requires an existing file.
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(pdf ? u"PDF (*.pdf)"_s : FileFilter);
    dialog.setDefaultSuffix(pdf ? u"pdf"_s : FileSuffix);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setDirectory(memory.folder.isEmpty() ? QDir::currentPath() : memory.folder);
    dialog.selectFile(memory.name.isEmpty() ? InitialName : memory.name);

    // After a refused save target, the same dialog is shown again with its folder and name kept,
    // until a valid choice is made or the dialog is cancelled.
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        // cleanPath removes "." and ".." segments and doubled separators before the refusal check
        // and the remembered path are computed.
        const QString chosen = QDir::cleanPath(dialog.selectedFiles().constFirst());
        if (saving) {
            const QString refusal = SaveRefusal(chosen);
            if (!refusal.isEmpty()) {
                // The warning is parented to the file dialog so that it appears above it.
                QMessageBox box(QMessageBox::Warning, dialog.windowTitle(), refusal, QMessageBox::Ok, &dialog);
                box.setTextFormat(Qt::PlainText);
                box.button(QMessageBox::Ok)->setText(u"OK"_s);
                box.exec();
                continue;
            }
        }
        const QFileInfo info(chosen);
        // Memory changes only on an accepted choice; cancelling keeps the previous folder and
        // name.
        memory = {info.absolutePath(), info.fileName()};
        return info.absoluteFilePath();
    }
}

bool TQtPrompter::ChoosePrinter(QPrinter &printer)
{
    QPrintDialog dialog(&printer, m_parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    return dialog.exec() == QDialog::Accepted;
}

// "/missing/x.qkw" gives the missing-folder message with native separators. An existing file with
// the owner's write bit cleared gives the read-only message even when the process itself could
// write it.
QString TQtPrompter::SaveRefusal(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.absoluteDir().exists())
        return u"Folder „%1” nie istnieje.\nSprawdź ścieżkę i spróbuj ponownie."_s.arg(
            QDir::toNativeSeparators(info.absolutePath()));
    // Read-only means the owner's write permission is off, whoever runs the program (root
    // may write anything, and must still not overwrite a file its owner protected).
    if (info.exists() && (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner)))
        return u"Plik „%1” jest tylko do odczytu.\nWybierz inną nazwę pliku."_s.arg(info.fileName());
    return {};
}

} // namespace qkw
