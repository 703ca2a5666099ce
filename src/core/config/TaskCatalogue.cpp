/*
 * Loads the task catalogue XML into a document the object keeps, and answers queries by walking
 * that tree again. TaskNames collects the first `nazwa` of each `zadanie`. FindTask matches a name
 * case-insensitively and copies that task's `opis` and up to three `podzadanie` texts. Only the
 * parsed document is kept, so each query scans the whole tree.
 */
#include "core/config/TaskCatalogue.h"
#include "core/common/Strings.h"

#include "core/common/Resources.h"
#include "core/xml/XmlIterator.h"
#include "core/xml/XmlNode.h"

namespace qkw {

namespace {

const QString TaskElement = u"zadanie"_s;
const QString NameElement = u"nazwa"_s;
const QString DescriptionElement = u"opis"_s;
const QString SubtaskElement = u"podzadanie"_s;

// The first descendant element `name` of `node` in document order, or nullptr.
xmlNode *firstDescendant(xmlNode *node, const QString &name)
{
    return TXmlterator::elementsNamed(node, name).Current();
}

} // namespace

QStringList TTaskCatalogue::LoadTaskCatalogue()
{
    return LoadFromXml(LoadRawResource(u"ListaZadan"_s));
}

QStringList TTaskCatalogue::LoadFromXml(const QByteArray &xml)
{
    LoadXmlFromBytes(m_document, xml);
    return TaskNames();
}

QStringList TTaskCatalogue::TaskNames() const
{
    QStringList names;
    for (TXmlterator task = TXmlterator::elementsNamed(m_document.root(), TaskElement); !task.Eof(); task.Next()) {
        if (const xmlNode *name = firstDescendant(task.Current(), NameElement))
            names.append(NodeText(name));
    }
    return names;
}

TTaskDetails TTaskCatalogue::FindTask(const QString &name) const
{
    TTaskDetails details;
    for (TXmlterator task = TXmlterator::elementsNamed(m_document.root(), TaskElement); !task.Eof(); task.Next()) {
        const xmlNode *taskName = firstDescendant(task.Current(), NameElement);
        // A task without `nazwa` can never match and is skipped.
        if (!taskName || NodeText(taskName).compare(name, Qt::CaseInsensitive) != 0)
            continue;

        if (const xmlNode *description = firstDescendant(task.Current(), DescriptionElement))
            details.Description = NodeText(description);
        // `opis` and `podzadanie` are searched among all descendants, so nested ones still count.
        TXmlterator subtask = TXmlterator::elementsNamed(task.Current(), SubtaskElement);
        // At most three slots are filled: a fourth `podzadanie` is ignored, and slots for missing
        // ones keep Present false.
        for (TTaskDetails::TSubtask &slot : details.Subtasks) {
            if (subtask.Eof())
                break;
            slot.Present = true;
            slot.Text = NodeText(subtask.Current());
            subtask.Next();
        }
        break;
    }
    return details;
}

} // namespace qkw
