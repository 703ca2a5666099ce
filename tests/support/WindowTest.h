// TWindowTest: what the tests of the main window share — the window made with a scripted
// prompter, shown and exposed, the headers of its parts, a clock the test moves on itself,
// and the usual helpers.
#pragma once

#include "core/common/Strings.h"
#include "core/document/Document.h"
#include "core/fields/Fields.h"
#include "gui/window/DocumentCommands.h"
#include "gui/window/IdlePass.h"
#include "gui/window/JobsPanel.h"
#include "gui/window/LayoutPass.h"
#include "gui/window/MainForm.h"
#include "gui/window/Navigation.h"
#include "gui/window/VerificationPage.h"
#include "gui/window/WindowBinding.h"
#include "support/SampleApplication.h"
#include "support/ScriptedPrompter.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QTest>

#include <memory>

namespace qkw::test {

class TWindowTest : public QObject
{
protected:
    TScriptedPrompter m_prompter;
    std::unique_ptr<TMain> m_window;
    // Milliseconds of the documents' clock; moved on by the test (see openWindow).
    qint64 m_now = 1000000;

    TMain &window() { return *m_window; }

    // A new window, shown and exposed, with a cleared prompter. With `ownClock` the documents
    // it makes read m_now as their clock and the idle pass wakes the loop 10 ms after a change
    // check, so that a test moves time on instead of waiting for it. False when the window
    // did not show.
    bool openWindow(bool ownClock = false)
    {
        m_prompter.Clear();
        m_window = std::make_unique<TMain>(m_prompter);
        if (ownClock) {
            m_window->SetClock([this] { return m_now; });
            m_window->Idle().SetWakeInterval(10);
        }
        m_window->show();
        return QTest::qWaitForWindowExposed(m_window.get());
    }
    void closeWindow() { m_window.reset(); }

    // The window's control with this design name.
    template<class T = QWidget>
    T *field(const QString &name)
    {
        return window().control<T>(name);
    }
    bool enabled(const QString &action) { return window().Action(action)->isEnabled(); }
    void trigger(const QString &action) { window().Action(action)->trigger(); }

    // The application FillApplication makes with `jobs` jobs, saved into `folder` (once) and
    // opened as a user opens it, the idle pass run over it; the prompter is cleared afterwards.
    void openFilledApplication(const QString &folder, int jobs)
    {
        const QString fileName = QDir(folder).filePath(u"wypelniony-%1.qkw"_s.arg(jobs));
        if (!QFile::exists(fileName)) {
            const std::unique_ptr<TDocument> document = TDocument::Create(QString());
            FillApplication(*document, jobs);
            QVERIFY(document->SaveAs(fileName));
        }
        m_prompter.QueueFile(fileName);
        trigger(u"OpenWniosek"_s);
        QVERIFY(window().Document());
        QCOMPARE(window().Document()->JobCount(), jobs);
        settle(5);
        m_prompter.Clear();
    }

    // One idle pass and the events it caused.
    void idle()
    {
        window().Idle().Run();
        QCoreApplication::processEvents();
    }
    // Idle passes until the layout no longer changes (animations take a few steps).
    void settle(int passes = 200)
    {
        for (int i = 0; i < passes; ++i)
            idle();
    }
};

} // namespace qkw::test
