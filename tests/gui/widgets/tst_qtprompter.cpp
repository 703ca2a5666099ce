// The window's prompter: message boxes with their icons, Polish buttons, Enter and Escape;
// file dialogs that remember their folders and refuse what cannot be saved to; and the
// scripted prompter that window tests use instead.
#include "gui/widgets/QtPrompter.h"
#include "support/ScriptedPrompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

using namespace qkw;

Q_DECLARE_METATYPE(qkw::TMsgKind)
Q_DECLARE_METATYPE(qkw::TMsgButtons)
Q_DECLARE_METATYPE(qkw::TMsgResult)

namespace {

// Acts on the modal dialogs of the program as they come up: one step per dialog shown, run
// from the dialog's own event loop. A dialog that comes up with no step left, or that a step
// leaves open, is rejected and counted, so that no test can hang in a dialog.
class TModalScript : public QObject
{
public:
    using TStep = std::function<void(QDialog *)>;

    explicit TModalScript(QList<TStep> steps) : m_steps(std::move(steps)) { qApp->installEventFilter(this); }
    ~TModalScript() override { qApp->removeEventFilter(this); }

    qsizetype StepsLeft() const { return m_steps.size(); }
    int Unexpected() const { return m_unexpected; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *dialog = qobject_cast<QDialog *>(watched);
            if (dialog && dialog->isModal())
                QMetaObject::invokeMethod(this, [this, d = QPointer<QDialog>(dialog)] { Run(d); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void Run(const QPointer<QDialog> &dialog)
    {
        if (!dialog || !dialog->isVisible())
            return;
        if (m_steps.isEmpty()) {
            ++m_unexpected;
            dialog->reject();
            return;
        }
        const TStep step = m_steps.takeFirst();
        // A user acts on an active dialog: its keyboard focus is where it will be.
        if (!QTest::qWaitForWindowActive(dialog) || !dialog)
            ++m_unexpected;
        else
            step(dialog);
        if (dialog && dialog->isVisible()) {
            ++m_unexpected;
            dialog->reject();
        }
    }

    QList<TStep> m_steps;
    int m_unexpected = 0;
};

QStringList ButtonTexts(const QMessageBox &box)
{
    QStringList texts;
    for (const QAbstractButton *button : box.buttons())
        texts.append(button->text());
    texts.sort();
    return texts;
}

// Presses a key where a user's key press goes: into the focused widget of the dialog.
void PressKey(QDialog *dialog, Qt::Key key)
{
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused && dialog->isAncestorOf(focused));
    QTest::keyClick(focused, key);
}

QLineEdit *FileNameEdit(QDialog *dialog)
{
    return dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
}

// Puts a name (or a path) into the dialog's focused name field, as typing does (the dialog
// then drops the selection of the file it had offered), and accepts the dialog. Typing key by
// key would open the name completer, which takes the Enter key for itself.
void TypeAndAccept(QDialog *dialog, const QString &name)
{
    QLineEdit *edit = FileNameEdit(dialog);
    QVERIFY(edit);
    edit->setFocus();
    QVERIFY(edit->hasFocus());
    edit->setText(name);
    dialog->accept();
}

// The chosen file, or a marker for a cancelled dialog (readable in a failed comparison).
QString Chosen(const std::optional<QString> &file)
{
    return file.value_or(u"<cancelled>"_s);
}

void ClickButton(QDialog *dialog, QMessageBox::StandardButton which)
{
    auto *box = qobject_cast<QMessageBox *>(dialog);
    QVERIFY(box);
    QVERIFY(box->button(which));
    box->button(which)->click();
}

} // namespace

class TestQtPrompter : public QObject
{
    Q_OBJECT

private slots:
    void messageBox_data();
    void messageBox();
    void fileDialogsRememberTheirFolders();
    void saveRefusesWhatCannotBeWritten_data();
    void saveRefusesWhatCannotBeWritten();
    void scriptedPrompter();
};

void TestQtPrompter::messageBox_data()
{
    QTest::addColumn<TMsgKind>("kind");
    QTest::addColumn<TMsgButtons>("buttons");
    QTest::addColumn<TMsgResult>("defaultButton");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<TMsgResult>("onEnter");
    QTest::addColumn<TMsgResult>("onEscape");

    QTest::newRow("error, OK") << TMsgKind::Error << TMsgButtons::Ok << TMsgResult::Ok << QMessageBox::Critical
                               << QStringList{u"OK"_s} << TMsgResult::Ok << TMsgResult::Ok;
    QTest::newRow("unsaved changes: Cancel is the default")
        << TMsgKind::Confirmation << TMsgButtons::YesNoCancel << TMsgResult::Cancel << QMessageBox::Question
        << QStringList{u"Anuluj"_s, u"Nie"_s, u"Tak"_s} << TMsgResult::Cancel << TMsgResult::Cancel;
    QTest::newRow("yes/no/cancel, Yes default")
        << TMsgKind::Confirmation << TMsgButtons::YesNoCancel << TMsgResult::Yes << QMessageBox::Question
        << QStringList{u"Anuluj"_s, u"Nie"_s, u"Tak"_s} << TMsgResult::Yes << TMsgResult::Cancel;
    QTest::newRow("warning yes/no, No default")
        << TMsgKind::Warning << TMsgButtons::YesNo << TMsgResult::No << QMessageBox::Warning
        << QStringList{u"Nie"_s, u"Tak"_s} << TMsgResult::No << TMsgResult::No;
    QTest::newRow("information yes/cancel")
        << TMsgKind::Information << TMsgButtons::YesCancel << TMsgResult::Yes << QMessageBox::Information
        << QStringList{u"Anuluj"_s, u"Tak"_s} << TMsgResult::Yes << TMsgResult::Cancel;
    QTest::newRow("plain, default not in the set: first button")
        << TMsgKind::Plain << TMsgButtons::YesNo << TMsgResult::Ok << QMessageBox::NoIcon
        << QStringList{u"Nie"_s, u"Tak"_s} << TMsgResult::Yes << TMsgResult::No;
}

void TestQtPrompter::messageBox()
{
    QFETCH(TMsgKind, kind);
    QFETCH(TMsgButtons, buttons);
    QFETCH(TMsgResult, defaultButton);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(QStringList, texts);
    QFETCH(TMsgResult, onEnter);
    QFETCH(TMsgResult, onEscape);

    const QString text = u"Wniosek nie został zapisany od czasu ostatniej modyfikacji.\r\nCzy <b>chcesz</b> go zapisać?"_s;
    const auto inspect = [&](QDialog *dialog, Qt::Key key) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), u"Generator Wniosków QKW"_s);
        QCOMPARE(box->text(),
                 u"Wniosek nie został zapisany od czasu ostatniej modyfikacji.\nCzy <b>chcesz</b> go zapisać?"_s);
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(box->icon(), icon);
        QCOMPARE(ButtonTexts(*box), texts);
        PressKey(box, key);
    };

    TQtPrompter prompter;
    TModalScript script({[&](QDialog *d) { inspect(d, Qt::Key_Return); },
                         [&](QDialog *d) { inspect(d, Qt::Key_Escape); }});
    QCOMPARE(prompter.Message(text, kind, buttons, defaultButton), onEnter);
    QCOMPARE(prompter.Message(text, kind, buttons, defaultButton), onEscape);
    QCOMPARE(script.StepsLeft(), 0);
    QCOMPARE(script.Unexpected(), 0);
}

void TestQtPrompter::fileDialogsRememberTheirFolders()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir base(root.path());
    QVERIFY(base.mkdir(u"a"_s) && base.mkdir(u"b"_s));
    for (const QString &name : {u"a/pierwszy.qkw"_s, u"b/drugi.qkw"_s}) {
        QFile file(base.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString start = QDir::currentPath();
    QVERIFY(QDir::setCurrent(base.path()));
    const auto restore = qScopeGuard([&] { QDir::setCurrent(start); });

    const auto expectStart = [](QDialog *dialog, const QString &folder, const QString &name) {
        auto *fileDialog = qobject_cast<QFileDialog *>(dialog);
        QVERIFY(fileDialog);
        QCOMPARE(fileDialog->directory().absolutePath(), QDir(folder).absolutePath());
        QVERIFY(FileNameEdit(dialog));
        QCOMPARE(FileNameEdit(dialog)->text(), name);
    };

    TQtPrompter prompter;
    TModalScript script({
        [&](QDialog *d) {
            auto *dialog = qobject_cast<QFileDialog *>(d);
            QVERIFY(dialog);
            QCOMPARE(dialog->nameFilters(), QStringList{u"Wniosek QKW (*.qkw)"_s});
            QCOMPARE(dialog->defaultSuffix(), u"qkw"_s);
            QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
            expectStart(d, base.path(), u"Wniosek"_s);
            TypeAndAccept(d, base.filePath(u"a/pierwszy.qkw"_s));
        },
        [&](QDialog *d) {
            expectStart(d, base.filePath(u"a"_s), u"pierwszy.qkw"_s);
            TypeAndAccept(d, base.filePath(u"b/drugi.qkw"_s));
        },
        // The save dialog keeps its own memory: it starts where nothing was saved yet.
        [&](QDialog *d) {
            QCOMPARE(qobject_cast<QFileDialog *>(d)->acceptMode(), QFileDialog::AcceptSave);
            expectStart(d, base.path(), u"Wniosek"_s);
            d->reject();
        },
        [&](QDialog *d) {
            expectStart(d, base.filePath(u"b"_s), u"drugi.qkw"_s);
            d->reject();
        },
        // A cancelled dialog forgets nothing.
        [&](QDialog *d) {
            expectStart(d, base.filePath(u"b"_s), u"drugi.qkw"_s);
            d->reject();
        },
        // A name without extension gets ".qkw", and the save dialog remembers it.
        [&](QDialog *d) {
            qobject_cast<QFileDialog *>(d)->setDirectory(base.filePath(u"a"_s));
            TypeAndAccept(d, u"nowy"_s);
        },
        [&](QDialog *d) {
            expectStart(d, base.filePath(u"a"_s), u"nowy.qkw"_s);
            d->reject();
        },
    });

    QCOMPARE(Chosen(prompter.ChooseFile(TFilePurpose::OpenApplication)), base.filePath(u"a/pierwszy.qkw"_s));
    QCOMPARE(Chosen(prompter.ChooseFile(TFilePurpose::OpenApplication)), base.filePath(u"b/drugi.qkw"_s));
    QCOMPARE(Chosen(prompter.ChooseFile(TFilePurpose::SaveApplication)), u"<cancelled>"_s);
    QCOMPARE(Chosen(prompter.ChooseFile(TFilePurpose::OpenApplication)), u"<cancelled>"_s);
    QCOMPARE(Chosen(prompter.ChooseFile(TFilePurpose::OpenApplication)), u"<cancelled>"_s);
    QCOMPARE(Chosen(prompter.ChooseFile(TFilePurpose::SaveApplication)), base.filePath(u"a/nowy.qkw"_s));
    QCOMPARE(Chosen(prompter.ChooseFile(TFilePurpose::SaveApplication)), u"<cancelled>"_s);
    QCOMPARE(script.StepsLeft(), 0);
    QCOMPARE(script.Unexpected(), 0);
}

void TestQtPrompter::saveRefusesWhatCannotBeWritten_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("reason");
    QTest::newRow("read-only file") << u"zablokowany.qkw"_s << true << u"tylko do odczytu"_s;
    QTest::newRow("missing folder") << u"brak/nowy.qkw"_s << false << u"nie istnieje"_s;
}

// The refusal is explained and the dialog comes back, still where the user was.
void TestQtPrompter::saveRefusesWhatCannotBeWritten()
{
    QFETCH(QString, target);
    QFETCH(bool, exists);
    QFETCH(QString, reason);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir base(root.path());
    if (exists) {
        QFile file(base.filePath(target));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    }

    QList<TModalScript::TStep> steps;
    steps.append([&](QDialog *d) {
        qobject_cast<QFileDialog *>(d)->setDirectory(base.path());
        TypeAndAccept(d, base.filePath(target));
    });
    if (exists) // the dialog's own question about replacing the file comes first
        steps.append([](QDialog *d) { ClickButton(d, QMessageBox::Yes); });
    steps.append([&](QDialog *d) {
        auto *box = qobject_cast<QMessageBox *>(d);
        QVERIFY(box);
        QVERIFY2(box->text().contains(reason), qPrintable(box->text()));
        ClickButton(d, QMessageBox::Ok);
    });
    steps.append([&](QDialog *d) {
        QCOMPARE(qobject_cast<QFileDialog *>(d)->directory().absolutePath(), base.absolutePath());
        TypeAndAccept(d, base.filePath(u"wolny.qkw"_s));
    });
    TModalScript script(steps);

    TQtPrompter prompter;
    QCOMPARE(Chosen(prompter.ChooseFile(TFilePurpose::SaveApplication)), base.filePath(u"wolny.qkw"_s));
    QCOMPARE(script.StepsLeft(), 0);
    QCOMPARE(script.Unexpected(), 0);
}

void TestQtPrompter::scriptedPrompter()
{
    TScriptedPrompter prompter;
    prompter.QueueAnswer(TMsgResult::No);
    prompter.QueueFile(u"/tmp/x.qkw"_s);

    QCOMPARE(prompter.Message(u"pytanie"_s, TMsgKind::Confirmation, TMsgButtons::YesNoCancel, TMsgResult::Cancel),
             TMsgResult::No);
    QCOMPARE(prompter.Message(u"drugie"_s, TMsgKind::Confirmation, TMsgButtons::YesNoCancel, TMsgResult::Cancel),
             TMsgResult::Cancel);
    QCOMPARE(Chosen(prompter.ChooseFile(TFilePurpose::OpenApplication)), u"/tmp/x.qkw"_s);
    QCOMPARE(Chosen(prompter.ChooseFile(TFilePurpose::SaveApplication)), u"<cancelled>"_s);

    QCOMPARE(prompter.Messages().size(), 2);
    const TRecordedMessage &first = prompter.Messages().constFirst();
    QCOMPARE(first.text, u"pytanie"_s);
    QCOMPARE(first.kind, TMsgKind::Confirmation);
    QCOMPARE(first.buttons, TMsgButtons::YesNoCancel);
    QCOMPARE(first.defaultButton, TMsgResult::Cancel);
    QCOMPARE(prompter.FileRequests(), (QList<TFilePurpose>{TFilePurpose::OpenApplication, TFilePurpose::SaveApplication}));

    // An answer the box does not offer means the script expected another question.
    prompter.QueueAnswer(TMsgResult::Yes);
    QVERIFY_THROWS_EXCEPTION(EError, prompter.Message(u"błąd"_s, TMsgKind::Error));
    QCOMPARE(prompter.PendingAnswers(), 0);
}

QTEST_MAIN(TestQtPrompter)
#include "tst_qtprompter.moc"
