// Saving over a file that someone else changed on the disk after the window opened it: the
// window asks first, naming the file; cancelling leaves the file and its backup as they were.
#include "core/common/Prompt.h"
#include "core/document/Document.h"
#include "core/xml/XmlUtils.h"
#include "support/Files.h"
#include "support/WindowTest.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace qkw;
using namespace qkw::test;

namespace {

const QString Sample = QStringLiteral(QKW_TEST_FILES "/applications/two-jobs.qkw");
const QString TitleId = u"B1_1_TytulZadania"_s;

QString storedTitle(const QString &path)
{
    const std::unique_ptr<TDocument> document = TDocument::Create(path);
    return GetNodeValue(FindNodeById(std::as_const(*document).XmlDocument(), TitleId));
}

} // namespace

class TestSaveChanged : public TWindowTest
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(openWindow()); }
    void cleanup() { closeWindow(); }

    void fileChangedBehindTheWindow_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QList<int>>("answers"); // TMsgResult
        QTest::addColumn<bool>("overwritten");
        QTest::newRow("save, cancel") << u"SaveWniosek"_s << QList<int>{int(TMsgResult::Cancel)} << false;
        QTest::newRow("save, overwrite") << u"SaveWniosek"_s << QList<int>{int(TMsgResult::Yes)} << true;
        // Saving first when a new application is asked for: a cancel ends the command too.
        QTest::newRow("new, save first, cancel")
            << u"NewWniosek"_s << QList<int>{int(TMsgResult::Yes), int(TMsgResult::Cancel)} << false;
    }

    void fileChangedBehindTheWindow()
    {
        QFETCH(QString, command);
        QFETCH(QList<int>, answers);
        QFETCH(bool, overwritten);
        QTemporaryDir dir;
        const QString file = dir.filePath(u"wniosek.qkw"_s);
        const QString backup = dir.filePath(u"wniosek.bak"_s);
        QVERIFY(QFile::copy(Sample, file));
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
        m_prompter.QueueFile(file);
        trigger(u"OpenWniosek"_s);
        TDocument *opened = window().Document();
        QVERIFY(opened);
        field<QLineEdit>(u"B1_TytulZadania"_s)->setText(u"z okna"_s);

        // A second copy of the program saves the same file meanwhile.
        {
            const std::unique_ptr<TDocument> other = TDocument::Create(file);
            SetNodeValue(FindNodeById(other->XmlDocument(), TitleId), u"z drugiej kopii"_s);
            QVERIFY(other->Save());
        }
        const QByteArray theirs = readAll(file);
        const QByteArray theirBackup = readAll(backup);

        m_prompter.Clear();
        for (const int answer : answers)
            m_prompter.QueueAnswer(TMsgResult(answer));
        trigger(command);
        QCOMPARE(m_prompter.PendingAnswers(), 0);
        const TRecordedMessage question = m_prompter.Messages().at(answers.size() - 1);
        QCOMPARE(question.kind, TMsgKind::Warning);
        QCOMPARE(question.buttons, TMsgButtons::YesCancel);
        QCOMPARE(question.defaultButton, TMsgResult::Cancel);
        QVERIFY2(question.text.startsWith(u"Plik wniosku \"%1\" został zmieniony na dysku"_s.arg(
                     QDir::toNativeSeparators(file))),
                 qPrintable(question.text));

        if (!overwritten) {
            QCOMPARE(m_prompter.Messages().size(), answers.size());
            QCOMPARE(readAll(file), theirs);
            QCOMPARE(readAll(backup), theirBackup);
            QCOMPARE(window().Document(), opened);
            QCOMPARE(field<QLineEdit>(u"B1_TytulZadania"_s)->text(), u"z okna"_s);
            return;
        }
        QCOMPARE(m_prompter.Messages().last().text, u"Dokument zapisany!"_s);
        QCOMPARE(storedTitle(file), u"z okna"_s);
        // What the other copy saved is kept as the backup.
        QCOMPARE(readAll(backup), theirs);
        // The file is now as the window wrote it: the next save asks nothing.
        m_prompter.Clear();
        trigger(u"SaveWniosek"_s);
        QCOMPARE(m_prompter.Messages().size(), 1);
        QCOMPARE(m_prompter.Messages().first().text, u"Dokument zapisany!"_s);
    }
};

QTEST_MAIN(TestSaveChanged)
#include "tst_ui_savechanged.moc"
