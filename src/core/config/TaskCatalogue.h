// The catalogue of tasks a competition allows: task names for the job's task choice, and a task's description and subtasks.
#pragma once

#include "core/common/Strings.h"
#include "core/xml/XmlDocument.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>

namespace qkw {

// What the job page shows for a chosen task.
struct TTaskDetails
{
    struct TSubtask
    {
        bool Present = false;
        QString Text;
    };

    QString Description = u"<brak opisu>"_s;
    std::array<TSubtask, 3> Subtasks; // subtasks 1, 2 and 3
};

// The task catalogue document (root `zadania`, one `zadanie` per task with `nazwa`, `opis`
// and up to three `podzadanie`), loaded once and then only read.
class TTaskCatalogue
{
public:
    // Loads the catalogue the program carries (resource "ListaZadan", found ignoring case)
    // and returns the task names in catalogue order. Raises EError when the resource is
    // missing and EXmlError when it is not readable XML; the catalogue is unchanged then.
    QStringList LoadTaskCatalogue();
    // As LoadTaskCatalogue, from the bytes of a catalogue document.
    QStringList LoadFromXml(const QByteArray &xml);

    // The names of the tasks in catalogue order: the text of the first `nazwa` of every
    // `zadanie`; a `zadanie` without `nazwa` has no name and is left out.
    QStringList TaskNames() const;

    // The details of the first task whose name equals `name` ignoring letter case; the
    // defaults ("<brak opisu>", no subtasks) when no task has that name.
    TTaskDetails FindTask(const QString &name) const;

    const TXmlDocument &Document() const { return m_document; }

private:
    TXmlDocument m_document;
};

} // namespace qkw
