// TDocument: jobs (part B chapters), the attachment registry and the navigator content.
#include "core/document/Document.h"
#include "core/common/Strings.h"

#include "core/common/Error.h"

#include <QHash>
#include "core/document/DocumentHost.h"
#include "core/document/JobIds.h"
#include "core/xml/XmlIterator.h"
#include "core/xml/XmlNode.h"
#include "core/xml/XmlUtils.h"

namespace qkw {

namespace {

// Title of a job's attachment: job index 0 and "Budżet zadania" give "Zadanie 1: Budżet zadania".
// RemoveJob rewrites the part before the first colon when jobs are renumbered.
const QString JobTitlePattern = u"Zadanie %1: %2"_s;
// Serves as both the identifier of the schedule node and the name of the window control that shows
// it.
const QString ProjectSchedule = u"AZ4_Grid"_s;

// The project's schedule stores one row per job in job order: the row of job `index` goes
// with the job, and the rows of the later jobs move up.
void removeScheduleRow(const TXmlDocument &xml, int index)
{
    // Without a schedule in the document, nothing is removed.
    xmlNode *schedule = FindNodeById(xml, ProjectSchedule);
    if (!schedule)
        return;
    int row = 0;
    for (TXmlterator tr = TXmlterator::elementsNamed(schedule, u"tr"_s); !tr.Eof(); tr.Next()) {
        // Only rows with the repeatable class are data rows; other rows are skipped and not
        // counted. For index 1 the second repeatable row is removed, and an index past the last
        // row removes nothing.
        if (!HasClass(tr.Current(), u"TEMPL_repeatable"_s))
            continue;
        if (row++ == index) {
            RemoveNode(tr.Current());
            return;
        }
    }
}

} // namespace

// --- jobs

int TDocument::AddJobImpl(bool clone, bool copyFirst)
{
    // AddJob passes true, so the window's values are stored before the document grows.
    if (copyFirst)
        SyncGuiToXml();
    // The new job takes the next index, so its number is the old count plus one: with 2 jobs it
    // gets index 2 and number 3.
    const int index = m_jobCount;
    if (clone) {
        // Cloning copies the template's chapter. Load passes false because the file already holds
        // every chapter.
        const xmlNode *model = FindNodeById(m_template, u"ChapterB_Template"_s);
        if (!model)
            throw EError(u"TDocument.AddJobImpl() >> template node not found!"_s);
        xmlNode *container = FindNodeById(m_xml, u"ChaptersB_Container"_s);
        if (!container)
            throw EError(u"TDocument.AddJobImpl() >> ChaptersB container node not found!"_s);
        XmlNodeOwner chapter = CopyNode(m_xml, model, true);
        // The copy's own id is reset to the design id first, then numbered with the rest of the
        // subtree for job index + 1.
        SetAttribute(chapter.get(), "id", u"B_Chapter"_s);
        RemoveRepeatables(chapter.get());
        NumberSubtreeForJob(chapter.get(), index + 1);
        AppendChild(container, std::move(chapter));
        structureChanged();
    }
    // The count grows before the jobs tree is rebuilt, so the new job gets its navigator node.
    ++m_jobCount;
    RebuildJobsTreeGUI();
    // The schedule attachment exists only while UseBZ4 is on; the budget attachment is added for
    // every job.
    if (useBZ4()) {
        AddAttachment(u"Harmonogram realizacji zadania"_s, TPage::BZ4,
                      u"B_AttHarmonogram"_s, index);
    }
    AddAttachment(u"Budżet zadania"_s, TPage::BZ5, u"B_AttBudzet"_s, index);
    return index;
}

int TDocument::AddJob()
{
    return AddJobImpl(true, true);
}

void TDocument::RemoveJob(int index)
{
    // At least one job always remains; this check comes before the range check.
    if (m_jobCount == 1)
        throw EError(u"TDocument.RemoveJob() >> can't remove last job."_s);
    if (index < 0 || index >= m_jobCount)
        throw EError(u"TDocument.RemoveJob() >> index out of range"_s);
    // Copies the window in while the controls still carry the current job numbers.
    SyncGuiToXml();

    const int oldCount = m_jobCount;
    const int number = index + 1;
    const bool bz4 = useBZ4();
    // Caches are dropped before nodes are removed and renumbered.
    structureChanged();
    // The schedule row is removed by position, the other nodes by the removed job's number.
    removeScheduleRow(m_xml, index);
    RemoveNode(requireNode(u"B_%1_Chapter"_s.arg(number), u"TDocument.RemoveJob() >> Error 1"_s));
    if (bz4) {
        RemoveNode(requireNode(u"B_%1_AttHarmonogram"_s.arg(number),
                               u"TDocument.RemoveJob() >> Error 2"_s));
    }
    RemoveNode(
        requireNode(u"B_%1_AttBudzet"_s.arg(number), u"TDocument.RemoveJob() >> Error 3"_s));
    --m_jobCount;

    // Later jobs move down by one. With 4 jobs and index 1 removed, numbers 3 and 4 become 2 and
    // 3, each chapter and attachment renumbered in ascending order, so a number is always free
    // before it is taken.
    for (int m = number + 1; m <= oldCount; ++m) {
        RenumberSubtree(requireNode(u"B_%1_Chapter"_s.arg(m),
                                    u"TDocument.RemoveJob() >> Error 4, [%1]"_s.arg(m - 1)),
                        m - 1);
        if (bz4) {
            RenumberSubtree(requireNode(u"B_%1_AttHarmonogram"_s.arg(m),
                                        u"TDocument.RemoveJob() >> Error 5, [%1]"_s.arg(m - 1)),
                            m - 1);
        }
        RenumberSubtree(requireNode(u"B_%1_AttBudzet"_s.arg(m),
                                    u"TDocument.RemoveJob() >> Error 6, [%1]"_s.arg(m - 1)),
                        m - 1);
    }

    // The registry follows the same shift. The removed job's entries are erased. Later entries get
    // a lower index, a renumbered XmlId and a rewritten "Zadanie N" prefix, so "Zadanie 3: Budżet
    // zadania" becomes "Zadanie 2: Budżet zadania".
    for (auto entry = m_attachments.begin(); entry != m_attachments.end();) {
        TAttachment &attachment = *entry->second;
        if (attachment.JobIndex == index) {
            entry = m_attachments.erase(entry);
            continue;
        }
        if (attachment.JobIndex > index) {
            --attachment.JobIndex;
            attachment.XmlId = RenumberId(attachment.XmlId, attachment.JobIndex + 1);
            QStringList pieces = entry->first.split(u':');
            pieces[0] = u"Zadanie %1"_s.arg(attachment.JobIndex + 1);
            entry->first = pieces.join(u':');
        }
        ++entry;
    }
    // Both navigator branches are rebuilt to show the new numbers and titles.
    RebuildJobsTreeGUI();
    RebuildAttachmentsTreeGUI();

    // The part-B controls must end up bound to a job whose values they show, under its
    // current number, before the window is copied into the document again.
    if (m_selectedJob == index) {
        // The job now at that position (or the new last one) is loaded into the controls.
        BindJobControls(qMin(index, m_jobCount - 1), false);
    } else if (m_selectedJob > index) {
        // The selected job moved down by one: same values, new number.
        BindJobControls(m_selectedJob - 1, false);
    }
    // The window's project schedule shows the rows as they are now.
    if (m_env.Host) {
        // The schedule control is refilled from the node because the row was removed from the
        // document, not from the window.
        TBoundControl *schedule = m_env.Host->FindControl(ProjectSchedule);
        if (xmlNode *node = FindNodeById(m_xml, ProjectSchedule); schedule && node)
            SyncSingleControlXmlToGui(*schedule, node);
    }
}

void TDocument::SelectJob(int index, bool navigate)
{
    // Selecting the current job does nothing, so its controls are neither copied in nor refilled.
    if (index == m_selectedJob)
        return;
    if (index < 0 || index >= m_jobCount)
        throw EError(u"TDocument.SelectJob() >> index out of range"_s);
    // Stores the window under the old job's numbers before the controls are renamed and filled for
    // the new one.
    BindJobControls(index, true);
    if (!navigate)
        return;

    // The path Wniosek / Zadania / job node must exist in the navigator; each missing level raises
    // its own error.
    const TNavigatorNode *top = m_navigator.Root(NavigatorCaptions::Wniosek);
    if (!top)
        throw EError(u"TDocument.SelectJob() - Error 1"_s);
    const TNavigatorNode *jobs = top->Child(NavigatorCaptions::Zadania);
    if (!jobs)
        throw EError(u"TDocument.SelectJob() - Error 2"_s);
    if (!jobs->Child(NavigatorCaptions::Job(index + 1)))
        throw EError(u"TDocument.SelectJob() - Error 3"_s);
    if (m_env.Host) {
        m_env.Host->ShowJob(index, {NavigatorCaptions::Wniosek, NavigatorCaptions::Zadania,
                                    NavigatorCaptions::Job(index + 1)});
    }
}

void TDocument::BindJobControls(int newIndex, bool copyFirst)
{
    // The order matters. Values are copied in under the old names, and the controls are renamed
    // using the old m_selectedJob. Only then is the new index recorded and the window filled.
    if (copyFirst)
        SyncGuiToXml();
    renameJobControls(newIndex);
    m_selectedJob = newIndex;
    SyncXmlToGui();
}

void TDocument::renameJobControls(int newIndex)
{
    if (!m_env.Host)
        return;
    // The number currently in the names comes from m_selectedJob, which is not updated yet.
    const QString selectedNumber = QString::number(m_selectedJob + 1);
    for (TBoundControl *control : m_env.Host->PartBControls()) {
        const QString name = control->BindingName();
        // Only part-B bindings starting with B carry a job number.
        if (!name.startsWith(u'B'))
            continue;
        QStringList parts = name.split(u'_');
        // With a job selected, only names numbered for it are touched: "B1_3_NazwaZadania" with
        // job 3 selected becomes "B1_NazwaZadania". Names with two parts or another number are
        // skipped.
        if (m_selectedJob >= 0) {
            if (parts.size() <= 2 || parts.at(1) != selectedNumber)
                continue;
            parts.removeAt(1); // back to the design name
        } else if (parts.size() <= 1) {
            // With no job selected the names are design names, and one without an underscore is
            // left alone.
            continue;
        }
        // A newIndex of -1 only strips. For job index 2, "B1_NazwaZadania" becomes
        // "B1_3_NazwaZadania", the form GetJobName looks up.
        if (newIndex >= 0)
            parts.insert(1, QString::number(newIndex + 1));
        m_env.Host->RenameControl(control, parts.join(u'_'));
    }
}

namespace {

// What the jobs list shows for a job's name or title node.
QString jobText(const xmlNode *node, const QString &whenEmpty)
{
    // A missing node shows as an error marker rather than a placeholder.
    if (!node)
        return u"<błąd>"_s;
    const QString value = GetNodeValue(node);
    // An empty value shows the placeholder, and the result is trimmed either way.
    return (value.isEmpty() ? whenEmpty : value).trimmed();
}

} // namespace

QString TDocument::GetJobName(int index) const
{
    // Looks up the node numbered for the job; index 0 gives B1_1_NazwaZadania.
    return jobText(FindNodeById(m_xml, u"B1_%1_NazwaZadania"_s.arg(index + 1)), NoJobName);
}

QString TDocument::GetJobTitle(int index) const
{
    return jobText(FindNodeById(m_xml, u"B1_%1_TytulZadania"_s.arg(index + 1)), NoJobTitle);
}

QList<std::pair<QString, QString>> TDocument::GetJobNamesAndTitles() const
{
    // The first node of each identifier, as FindNodeById would find it.
    QHash<QString, const xmlNode *> nodes;
    // One walk over every node carrying an id replaces two searches per job; only B1_ ids are
    // kept, and the first node of each wins.
    for (TXmlterator it = TXmlterator::withAttribute(m_xml.root(), u"id"_s); !it.Eof(); it.Next()) {
        const QString id = GetAttribute(it.Current(), "id");
        if (id.startsWith(u"B1_"_s) && !nodes.contains(id))
            nodes.insert(id, it.Current());
    }
    QList<std::pair<QString, QString>> result;
    for (int n = 1; n <= m_jobCount; ++n) {
        // A job whose node is missing gets a null from value(), and so the error marker.
        result.append(std::make_pair(jobText(nodes.value(u"B1_%1_NazwaZadania"_s.arg(n)), NoJobName),
                                     jobText(nodes.value(u"B1_%1_TytulZadania"_s.arg(n)), NoJobTitle)));
    }
    return result;
}

// --- attachments

TAttachment *TDocument::AddAttachment(const QString &title, TPage page, const QString &modelId, int jobIndex)
{
    // Job attachments are titled with the job number; part A titles stay as given.
    const QString fullTitle = jobIndex != -1 ? JobTitlePattern.arg(jobIndex + 1).arg(title) : title;
    // Titles compare without letter case, so two entries differing only in case clash.
    if (GetAttachmentByName(fullTitle))
        throw EError(u"TDocument.AddAttachment() attachment named \"%1\" already exists!"_s.arg(fullTitle));

    QString xmlId = modelId;
    if (jobIndex != -1) {
        if (!modelId.startsWith(u'B'))
            throw EError(u"XML ID of Attachment for Job must begin with letter \"B\" "_s);
        // The template's model id is numbered for the job; RemoveJob later changes it with
        // RenumberId when jobs move.
        xmlId = NumberIdForJob(modelId, jobIndex + 1);
    }

    // The page's scroll box name is taken from its page definition.
    auto attachment = std::make_unique<TAttachment>(TAttachment{this, int(page), PageDef(page).ScrollBox, jobIndex, xmlId});
    TAttachment *result = attachment.get();
    // The entry is registered before the instance is checked, so an attachment already in a loaded
    // file is registered and its node reused.
    m_attachments.emplace_back(fullTitle, std::move(attachment));

    // An instance already in the document is kept. Otherwise the template's model is copied,
    // stripped of repeatable rows, numbered for the job and appended under the root.
    if (!hasInstance(xmlId)) {
        const xmlNode *model = FindNodeById(m_template, modelId);
        if (!model)
            throw EError(u"TDocument.AddAttachment() >> template node not found!"_s);
        XmlNodeOwner copy = CopyNode(m_xml, model, true);
        RemoveRepeatables(copy.get());
        if (jobIndex != -1)
            NumberSubtreeForJob(copy.get(), jobIndex + 1);
        AppendChild(m_xml.root(), std::move(copy));
        structureChanged();
    }
    // Each call rebuilds the whole attachments branch.
    RebuildAttachmentsTreeGUI();
    return result;
}

TAttachment *TDocument::GetAttachmentByName(const QString &title) const
{
    // Searches linearly, ignoring letter case; the first match wins.
    for (const auto &[entryTitle, attachment] : m_attachments) {
        if (entryTitle.compare(title, Qt::CaseInsensitive) == 0)
            return attachment.get();
    }
    return nullptr;
}

bool TDocument::hasInstance(const QString &xmlId) const
{
    // Instances sit right below the root element: look there before walking everything.
    for (const xmlNode *node = m_xml.root() ? m_xml.root()->children : nullptr; node; node = node->next) {
        // Checks the root's element children first, where AddAttachment appends instances, and
        // falls back to the full search for an instance placed deeper.
        if (IsElement(node) && GetAttribute(node, "id") == xmlId)
            return true;
    }
    return FindNodeById(m_xml, xmlId) != nullptr;
}

// --- navigator

void TDocument::navigatorChanged()
{
    // Without a host the tree is kept but not shown.
    if (m_env.Host)
        m_env.Host->NavigatorChanged(m_navigator);
}

void TDocument::RebuildTreeGUI()
{
    using namespace NavigatorCaptions;
    // Rebuilds only the skeleton. The jobs and attachments branches stay empty until
    // RebuildJobsTreeGUI and RebuildAttachmentsTreeGUI fill them, and both raise without these
    // roots.
    m_navigator.Clear();
    TNavigatorNode &wniosek = m_navigator.AddRoot(Wniosek);
    wniosek.Expanded = true;
    TNavigatorNode &wstep = wniosek.Add(Wstep);
    wstep.Expanded = true;
    wstep.Add(Pouczenie);
    TNavigatorNode &partA = wniosek.Add(DaneWnioskodawcy);
    partA.Expanded = true;
    for (const QString &chapter : PartAChapters())
        partA.Add(chapter);
    wniosek.Add(Zadania);
    m_navigator.AddRoot(Zalaczniki);
    m_navigator.AddRoot(Weryfikacja);

    // The budget tables go back to their empty structure whenever the tree is rebuilt.
    if (m_env.Host)
        m_env.Host->RebuildBudgetTables();
    navigatorChanged();
}

void TDocument::RebuildJobsTreeGUI()
{
    TNavigatorNode *top = m_navigator.Root(NavigatorCaptions::Wniosek);
    if (!top)
        throw EError(u"TDocument.RebuildJobsTreeGUI() - Error 1"_s);
    TNavigatorNode *jobs = top->Child(NavigatorCaptions::Zadania);
    if (!jobs)
        throw EError(u"TDocument.RebuildJobsTreeGUI() - Error 2"_s);
    // Every job node is recreated from m_jobCount: with 2 jobs the branch gets Job(1) and Job(2),
    // each with all JobChapters entries.
    jobs->Children.clear();
    const QStringList chapters = NavigatorCaptions::JobChapters();
    for (int n = 1; n <= m_jobCount; ++n) {
        TNavigatorNode &job = jobs->Add(NavigatorCaptions::Job(n));
        for (const QString &chapter : chapters)
            job.Add(chapter);
    }
    jobs->Expanded = true;
    navigatorChanged();
}

void TDocument::RebuildAttachmentsTreeGUI()
{
    TNavigatorNode *attachments = m_navigator.Root(NavigatorCaptions::Zalaczniki);
    if (!attachments)
        throw EError(u"TDocument.RebuildAttachmentsTreeGUI() - Error 1"_s);
    attachments->Children.clear();
    // Titles appear in registration order.
    for (const auto &entry : m_attachments)
        attachments->Add(entry.first);
    attachments->Expanded = true;
    navigatorChanged();
}

} // namespace qkw
