// Tests of the recovery copies without a window: the copy holds the bytes a save writes,
// an application restored from a copy stands for the user's file, and the store keeps each
// run's copy to itself — written atomically, removed on a clean end, claimed only from runs
// that are gone, taken over, discarded or set aside.
#include "core/common/Strings.h"
#include "core/document/Document.h"
#include "core/document/RecoveryStore.h"
#include "core/xml/XmlUtils.h"
#include "support/Files.h"
#include "support/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace qkw;

namespace {

using test::readAll;
using test::writeAll;

QString valueOf(const TDocument &document, const QString &id)
{
    const xmlNode *node = FindNodeById(document.XmlDocument(), id);
    return node ? GetNodeValue(node) : QString();
}

// The files in `folder` (not its subfolders), sorted.
QStringList filesIn(const QString &folder)
{
    QStringList files = QDir(folder).entryList(QDir::Files);
    files.sort();
    return files;
}

} // namespace

class TRecoveryStoreTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString folder() const { return m_dir.filePath(u"recovery"_s); }

    // A copy of a crashed run under `name`: the content of a real copy, no lock.
    void leaveOrphan(const QString &name, const QByteArray &content, const QString &fileName)
    {
        TRecoveryStore crashed(folder());
        crashed.Write(content, fileName, QDateTime(QDate(2024, 3, 5), QTime(14, 30)));
        crashed.WaitForWrites();
        QVERIFY(QFile::copy(crashed.CopyFile(), folder() + u'/' + name + u".qkw"_s));
        QVERIFY(QFile::copy(crashed.RecordFile(), folder() + u'/' + name + u".json"_s));
    }

private slots:
    void init()
    {
        QDir(folder()).removeRecursively();
    }

    // What a save writes and what a copy holds are the same bytes; making the copy's
    // content writes no file.
    void copyHoldsTheBytesOfASave()
    {
        std::unique_ptr<TDocument> document = TDocument::Create(QString());
        SetNodeValue(FindNodeById(document->XmlDocument(), u"A1_PelnaNazwa"_s), u"Fundacja Łąka"_s);
        const QString fileName = m_dir.filePath(u"bytes.qkw"_s);
        const QByteArray content = document->ContentToSave();
        QVERIFY(!QFileInfo::exists(fileName));
        QVERIFY(document->SaveAs(fileName));
        QCOMPARE(content, readAll(fileName));
    }

    // A restored application is the user's file (or a new one), changed and not saved; its
    // checksum is not reported the way an ordinary open reports it.
    void restoredApplicationStandsForTheUsersFile_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("saved application") << m_dir.filePath(u"user.qkw"_s);
        QTest::newRow("new application") << QString();
    }
    void restoredApplicationStandsForTheUsersFile()
    {
        QFETCH(QString, fileName);
        std::unique_ptr<TDocument> original = TDocument::Create(QString());
        SetNodeValue(FindNodeById(original->XmlDocument(), u"A1_PelnaNazwa"_s), u"Stowarzyszenie Ćma"_s);
        const QString copy = m_dir.filePath(u"copy.qkw"_s);
        QVERIFY(writeAll(copy, original->ContentToSave()));

        TScriptedPrompter prompter;
        TDocumentEnvironment env;
        env.Prompter = &prompter;
        std::unique_ptr<TDocument> restored = TDocument::CreateFromRecoveryCopy(copy, fileName, env);
        QCOMPARE(restored->FileName(), fileName);
        QVERIFY(restored->IsModified());
        QCOMPARE(valueOf(*restored, u"A1_PelnaNazwa"_s), u"Stowarzyszenie Ćma"_s);
        QVERIFY(prompter.Messages().isEmpty());
        // The document's own prompter is back: a save reports as usual.
        if (!fileName.isEmpty()) {
            QVERIFY(restored->Save());
            QCOMPARE(prompter.Messages().size(), 1);
            QCOMPARE(prompter.Messages().first().text, u"Dokument zapisany!"_s);
            QVERIFY(QFileInfo::exists(fileName));
            QVERIFY(QFileInfo::exists(copy)); // a save never touches the copy
        }
    }

    void damagedCopyRaisesTheDocumentsError()
    {
        const QString copy = m_dir.filePath(u"truncated.qkw"_s);
        QVERIFY(writeAll(copy, TDocument::Create(QString())->ContentToSave().left(5000)));
        QVERIFY_THROWS_EXCEPTION(EError, TDocument::CreateFromRecoveryCopy(copy, QString()));
    }

    // The copy and its record are written, the copy's content exactly; a clean end removes
    // them with the run's lock.
    void writeThenCleanEndLeavesNothing()
    {
        {
            TRecoveryStore store(folder());
            QVERIFY(!store.HasCopy());
            store.Write("first", u"/home/ala/wniosek.qkw"_s, QDateTime::currentDateTime());
            store.Write("second", u"/home/ala/wniosek.qkw"_s, QDateTime::currentDateTime());
            store.WaitForWrites();
            QVERIFY(store.HasCopy());
            QCOMPARE(readAll(store.CopyFile()), QByteArray("second"));
            QVERIFY(QFileInfo::exists(store.RecordFile()));
            QCOMPARE(filesIn(folder()).size(), 3); // copy, record, lock
            store.Remove();
            store.WaitForWrites();
            QVERIFY(!store.HasCopy());
            QCOMPARE(filesIn(folder()).size(), 1);
            store.Write("third", QString(), QDateTime::currentDateTime());
        }
        QCOMPARE(filesIn(folder()), QStringList());
    }

    // A run that is alive keeps its copy: no other store claims it.
    void livingRunsCopiesAreNotClaimed()
    {
        TRecoveryStore first(folder());
        first.Write("work", QString(), QDateTime::currentDateTime());
        first.WaitForWrites();
        TRecoveryStore second(folder());
        QCOMPARE(second.ClaimOrphans().size(), 0);
        QCOMPARE(readAll(first.CopyFile()), QByteArray("work"));
    }

    // A copy whose run is gone is found with its record, claimed by one store only, and
    // free again once released.
    void orphanIsClaimedByOneStoreAtATime()
    {
        leaveOrphan(u"gone"_s, "content", u"/home/ala/wniosek.qkw"_s);
        TRecoveryStore second(folder());
        const QList<TRecoveryCopy> copies = second.ClaimOrphans();
        QCOMPARE(copies.size(), 1);
        QCOMPARE(copies.first().Name, u"gone"_s);
        QCOMPARE(copies.first().FileName, u"/home/ala/wniosek.qkw"_s);
        QCOMPARE(copies.first().Written, QDateTime(QDate(2024, 3, 5), QTime(14, 30)));
        QCOMPARE(readAll(copies.first().CopyFile), QByteArray("content"));
        {
            TRecoveryStore third(folder());
            QCOMPARE(third.ClaimOrphans().size(), 0);
        }
        second.Release(copies.first());
        TRecoveryStore fourth(folder());
        QCOMPARE(fourth.ClaimOrphans().size(), 1);
    }

    // Several orphans come newest first; a copy without its record still counts, as a new
    // application with the copy's own time; a record without a copy is cleaned away.
    void orphansNewestFirstAndWithoutRecords()
    {
        leaveOrphan(u"older"_s, "a", u"/a.qkw"_s);
        QVERIFY(QDir(folder()).mkpath(u"."_s));
        QVERIFY(writeAll(folder() + u"/norecord.qkw"_s, "b"));
        QVERIFY(writeAll(folder() + u"/nocopy.json"_s, "{}"));
        TRecoveryStore store(folder());
        const QList<TRecoveryCopy> copies = store.ClaimOrphans();
        QCOMPARE(copies.size(), 2);
        QCOMPARE(copies.at(0).Name, u"norecord"_s);
        QCOMPARE(copies.at(0).FileName, QString());
        QVERIFY(copies.at(0).Written.isValid());
        QCOMPARE(copies.at(1).Name, u"older"_s);
        QVERIFY(!QFileInfo::exists(folder() + u"/nocopy.json"_s));
        QVERIFY(!QFileInfo::exists(folder() + u"/nocopy.lock"_s));
    }

    // What becomes of a claimed copy: taken over as this run's own copy, deleted, or moved
    // aside as damaged.
    void adoptDiscardSetAside()
    {
        leaveOrphan(u"one"_s, "1", u"/one.qkw"_s);
        leaveOrphan(u"two"_s, "2", u"/two.qkw"_s);
        leaveOrphan(u"three"_s, "3", u"/three.qkw"_s);
        TRecoveryStore store(folder());
        QHash<QString, TRecoveryCopy> byName;
        for (const TRecoveryCopy &copy : store.ClaimOrphans())
            byName.insert(copy.Name, copy);
        QCOMPARE(byName.size(), 3);

        store.Adopt(byName.value(u"one"_s));
        QVERIFY(store.HasCopy());
        QCOMPARE(readAll(store.CopyFile()), QByteArray("1"));
        QVERIFY(readAll(store.RecordFile()).contains("/one.qkw"));
        QVERIFY(!QFileInfo::exists(folder() + u"/one.qkw"_s));

        store.Discard(byName.value(u"two"_s));
        QVERIFY(!QFileInfo::exists(folder() + u"/two.qkw"_s));
        QVERIFY(!QFileInfo::exists(folder() + u"/two.json"_s));

        const QString aside = store.SetAside(byName.value(u"three"_s));
        QCOMPARE(aside, folder() + u"/damaged/three.qkw"_s);
        QCOMPARE(readAll(aside), QByteArray("3"));
        QVERIFY(!QFileInfo::exists(folder() + u"/three.qkw"_s));

        // Only this run's own files are left, and no lock of the others.
        QCOMPARE(filesIn(folder()).size(), 3);
        TRecoveryStore other(folder());
        QCOMPARE(other.ClaimOrphans().size(), 0);
    }

    // A copy that cannot be written is reported once, and what was there stays.
    void writeFailureIsReported()
    {
        TRecoveryStore store(folder());
        QVERIFY(QDir().mkpath(store.CopyFile())); // a folder where the copy should go
        store.Write("content", QString(), QDateTime::currentDateTime());
        store.WaitForWrites();
        const QString failure = store.TakeWriteFailure();
        QVERIFY2(failure.contains(QDir::toNativeSeparators(store.CopyFile())), qPrintable(failure));
        QCOMPARE(store.TakeWriteFailure(), QString());
        QVERIFY(!QFileInfo::exists(store.RecordFile()));
        QDir(store.CopyFile()).removeRecursively();
    }

    void unusableFolderRaisesPolishError()
    {
        const QString file = m_dir.filePath(u"plain-file"_s);
        QVERIFY(writeAll(file, "x"));
        try {
            TRecoveryStore store(file + u"/recovery"_s);
            QFAIL("a folder under a file was accepted");
        } catch (const EError &error) {
            QVERIFY(error.message().startsWith(u"Nie udało się utworzyć folderu kopii odzyskiwania"_s));
        }
    }
};

QTEST_GUILESS_MAIN(TRecoveryStoreTest)
#include "tst_recoverystore.moc"
