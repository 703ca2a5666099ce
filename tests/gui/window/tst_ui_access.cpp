// The window for keyboard and screen-reader users: every control of every page named and
// no two alike, the Tab key through part A and a job's part B reaching every field once, in
// reading order, each in view when it has the focus; F6 and Enter in the navigator.
#include "gui/messages/VerificationList.h"
#include "gui/tables/StringGridEx.h"
#include "gui/window/FormBuilder.h"
#include "gui/window/KeyboardAccess.h"
#include "support/WindowTest.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace qkw;
using namespace qkw::test;

namespace {

QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// Inside a table or a drop-down list: a part of that control, not a control of its own.
bool partOfAnother(QWidget *widget, QWidget *page)
{
    for (QWidget *parent = widget->parentWidget(); parent && parent != page; parent = parent->parentWidget()) {
        if (qobject_cast<QAbstractItemView *>(parent) || qobject_cast<QComboBox *>(parent)
            || qobject_cast<TStringGridEx *>(parent))
            return true;
    }
    return false;
}

} // namespace

class TestAccessibility : public TWindowTest
{
    Q_OBJECT

private:
    void showPage(TPage page)
    {
        window().MainNotebook()->setCurrentIndex(int(page));
        settle(3);
    }

    // The fields of a page a user types or chooses in, in the order the field list gives them.
    QList<QWidget *> pageFields(TPage page)
    {
        QList<QWidget *> fields;
        for (const TFieldDef &def : Fields()) {
            if (def.Page != page || def.Year > 1)
                continue;
            if (def.Kind != TControlKind::Edit && def.Kind != TControlKind::Memo && def.Kind != TControlKind::ComboBox)
                continue;
            QWidget *widget = field(def.Id);
            if (widget && widget->isVisible() && widget->isEnabled())
                fields.append(widget);
        }
        return fields;
    }

private slots:
    void init()
    {
        QVERIFY(openWindow());
        window().Commands().OpenFile(QStringLiteral(QKW_TEST_FILES "/applications/two-jobs.qkw"));
        QVERIFY(window().Document());
        settle(5);
        window().activateWindow();
        QApplication::setActiveWindow(&window());
        QTRY_VERIFY(window().isActiveWindow());
    }
    void cleanup() { closeWindow(); }

    void everyControlNamed()
    {
        for (const TPageDef &def : Pages()) {
            if (!def.ChapterPage)
                continue;
            showPage(def.Page);
            QWidget *page = window().MainNotebook()->currentWidget();
            QHash<QString, QWidget *> names;
            const QList<QWidget *> widgets = page->findChildren<QWidget *>();
            for (QWidget *widget : widgets) {
                const bool control = qobject_cast<QLineEdit *>(widget) || qobject_cast<QPlainTextEdit *>(widget)
                                     || qobject_cast<QComboBox *>(widget) || qobject_cast<QAbstractButton *>(widget)
                                     || qobject_cast<QAbstractItemView *>(widget);
                // A control the page hides (a subtask the task lacks) is not there for anybody.
                if (!control || partOfAnother(widget, page) || widget->isHidden())
                    continue;
                if (auto *edit = qobject_cast<QLineEdit *>(widget); edit && edit->isReadOnly() && edit->objectName().isEmpty())
                    continue;
                const QString name = accessibleName(widget);
                const QString where = def.PageName + u": "_s + widget->metaObject()->className() + u' ' + widget->objectName()
                                      + u" in "_s + widget->parentWidget()->metaObject()->className() + u' '
                                      + widget->parentWidget()->objectName();
                QVERIFY2(!name.trimmed().isEmpty(), qPrintable(where));
                if (QWidget *other = names.value(name))
                    QFAIL(qPrintable(where + u" and "_s + other->objectName() + u": "_s + name));
                names.insert(name, widget);
            }
        }
        QVERIFY(!accessibleName(window().Navigator()).isEmpty());
        QVERIFY(!accessibleName(window().VerificationResults()).isEmpty());
        // A caption's label is the buddy of its field; a date button says which date it picks.
        QCOMPARE(field<QLabel>(u"A5_NIP_Caption"_s)->buddy(), field(u"A5_NIP"_s));
        QCOMPARE(accessibleName(field(u"A5_DataRejestru_Btn"_s)), u"Wybierz datę: Data wpisu do rejestru sądowego"_s);
        QCOMPARE(accessibleName(field(u"A4_Zalega_Tak"_s)),
                 u"Czy Wnioskodawca zalega z wpłatami na rzecz VORAN?: Tak"_s);
    }

    void tabThroughThePage_data()
    {
        QTest::addColumn<TPage>("page");
        QTest::newRow("part A") << TPage::PartA;
        QTest::newRow("part B of a job") << TPage::PartB;
    }

    // Tab goes through every field of the page once, top down, and each is in view when it
    // has the focus.
    void tabThroughThePage()
    {
        QFETCH(TPage, page);
        showPage(page);
        const QList<QWidget *> expected = pageFields(page);
        QVERIFY(expected.size() > 10);
        QWidget *first = window().Keyboard().FirstField();
        QVERIFY(first);
        first->setFocus(Qt::TabFocusReason);
        QWidget *pageWidget = window().MainNotebook()->currentWidget();
        const QScrollArea *box = window().PageScrollBox(int(page));
        QList<QWidget *> reached;
        QWidget *previous = nullptr;
        for (int step = 0; step < 2000; ++step) {
            QWidget *focused = QApplication::focusWidget();
            if (!focused || !pageWidget->isAncestorOf(focused))
                break;
            if (focused != previous) {
                // Round the page once: the Tab chain goes back to its first field.
                if (focused == first && previous)
                    break;
                if (expected.contains(focused)) {
                    QVERIFY2(!reached.contains(focused), qPrintable(focused->objectName()));
                    reached.append(focused);
                    const QRect inBox(focused->mapTo(box->viewport(), QPoint(0, 0)), focused->size());
                    QVERIFY2(box->viewport()->rect().intersects(inBox), qPrintable(focused->objectName()));
                }
                previous = focused;
            }
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        QCOMPARE(reached, expected);
    }

    // F6 moves between the navigator and the page; Enter in the navigator opens the chapter
    // chosen there at its first field.
    void navigatorByKeyboard()
    {
        showPage(TPage::PartA);
        window().Keyboard().FirstField()->setFocus();
        QTest::keyClick(&window(), Qt::Key_F6);
        QTRY_VERIFY(window().Navigator()->hasFocus());
        QTreeWidgetItem *node = window().Navigator()->findItems(u"Weryfikacja Wniosku"_s, Qt::MatchExactly | Qt::MatchRecursive).value(0);
        QVERIFY(node);
        window().Navigator()->setCurrentItem(node);
        QTest::keyClick(window().Navigator(), Qt::Key_Return);
        QCOMPARE(window().PageIndex(), int(TPage::Verification));
        QTest::keyClick(&window(), Qt::Key_F6);
        QTest::keyClick(&window(), Qt::Key_F6);
        QVERIFY(!window().Navigator()->hasFocus());
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_ui_access.moc"
