// The window the benchmarks measure: an application of many jobs with its fields filled,
// saved and opened again, off screen.
#pragma once

#include "core/common/Prompt.h"
#include "core/common/Strings.h"
#include "gui/window/DocumentCommands.h"
#include "gui/window/JobsPanel.h"
#include "gui/window/MainForm.h"

#include <QLineEdit>
#include <QStackedWidget>

namespace qkw::bench {

// Never asks; every file dialog chooses `file`.
class TFilePrompter : public TSilentPrompter
{
public:
    QString file;
    std::optional<QString> ChooseFile(TFilePurpose) override { return file; }
};

// A new application of `jobs` jobs in `window`, its empty single-line fields filled (so that
// the layout pass has texts to measure), saved as `file` (the file its prompter chooses) and
// opened again.
inline void OpenFilledApplication(TMain &window, const QString &file, int jobs)
{
    window.Commands().NewWniosekExecute();
    for (int i = 1; i < jobs; ++i)
        window.Jobs().AddJobExecute();
    for (QLineEdit *edit : window.MainNotebook()->findChildren<QLineEdit *>()) {
        if (edit->isEnabled() && !edit->isReadOnly() && edit->text().isEmpty())
            edit->setText(u"Wartość"_s);
    }
    window.Commands().SaveWnisekAsExecute();
    window.Commands().OpenFile(file);
}

} // namespace qkw::bench
