// TMain: the idle pass (caption and command states, run whenever the event loop is about
// to wait) and the layout pass over a chapter page.
#include "ui/MainForm.h"

#include "document/Document.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>

namespace qkw {

namespace {

void enableAction(QAction *action, bool enabled)
{
    if (action && action->isEnabled() != enabled)
        action->setEnabled(enabled);
}

} // namespace

void TMain::IdlePass()
{
    if (m_updateLock > 0)
        return;

    // Caption: the file, the change mark and the checksum of the last save or load.
    QString caption = InitialCaption();
    if (m_document) {
        const QString fileName = m_document->FileName();
        caption += fileName.isEmpty() ? QString::fromUtf8(" - [Nowy Wniosek]")
                                      : QStringLiteral(" - [%1]").arg(QFileInfo(fileName).fileName());
        if (m_document->IsModified())
            caption += QStringLiteral(" *");
        if (!m_document->SavedCRC().isEmpty())
            caption += QStringLiteral(" :: Suma Kontrolna: [%1]").arg(m_document->SavedCRC());
    } else {
        caption += QStringLiteral(" - [brak dokumentu]");
    }
    if (windowTitle() != caption)
        setWindowTitle(caption);

    const bool hasDocument = m_document != nullptr;
    for (const char *name : {"PrintWniosek", "PrintPreview", "TestPrint"})
        enableAction(Action(QString::fromLatin1(name)), hasDocument);
    enableAction(Action(QStringLiteral("OpenWniosek")), OnEditPage());
    if (!OnEditPage())
        return;

    // Editing commands follow the focused field.
    QWidget *focus = QApplication::focusWidget();
    auto *combo = qobject_cast<QComboBox *>(focus);
    QLineEdit *edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(focus);
    auto *memo = qobject_cast<QPlainTextEdit *>(focus);
    const bool textField = edit || memo || combo;
    bool hasSelection = false;
    if (edit)
        hasSelection = edit->hasSelectedText();
    else if (memo)
        hasSelection = memo->textCursor().hasSelection();
    for (const char *name : {"EditCopy", "EditCut", "EditSelectAll", "EditNieDotyczy"})
        enableAction(Action(QString::fromLatin1(name)), textField);
    enableAction(Action(QStringLiteral("EditClear")), textField && hasSelection);
    enableAction(Action(QStringLiteral("EditPaste")), textField && m_clipboardHasText);
    enableAction(Action(QStringLiteral("SaveWniosek")), hasDocument && m_document->IsModified());
    enableAction(Action(QStringLiteral("SaveWnisekAs")), hasDocument);
    enableAction(Action(QStringLiteral("EditVerify")), hasDocument);

    // Layout of the visible chapter page.
    const int page = PageIndex();
    if (page >= int(TPage::Wstep) && page <= int(TPage::BZ5)) {
        if (QScrollArea *box = PageScrollBox(page))
            UpdateLayout(box, !m_layoutDirty);
    }
    m_layoutDirty = false;
}

void TMain::UpdateLayout(QWidget *container, bool animated)
{
    // The fields keep the heights they were built with for now; growing boxes and tables,
    // and the colours of empty fields, come with the full layout pass.
    Q_UNUSED(container);
    Q_UNUSED(animated);
}

void TMain::BeginUpdate()
{
    ++m_updateLock;
}

void TMain::EndUpdate()
{
    if (m_updateLock == 0)
        return;
    if (--m_updateLock == 0)
        update();
}

} // namespace qkw
