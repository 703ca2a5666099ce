// TDocument: creation, loading, saving and change detection.
#include "core/document/Document.h"
#include "core/common/Strings.h"

#include "Version.h"
#include "core/common/Error.h"
#include "core/common/Prompt.h"
#include "core/common/Resources.h"
#include "core/config/Configuration.h"
#include "core/document/Crc.h"
#include "core/document/DocumentHost.h"
#include "core/document/SafeSave.h"
#include "core/xml/XmlNode.h"
#include "core/xml/XmlUtils.h"
#include "core/values/ValueFormats.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <chrono>

namespace qkw {

namespace {

// Line separator used in every multi-line message the document shows or raises.
const QString CrLf = u"\r\n"_s;

// Joins message lines with CrLf between them and none after the last, so three lines give one text
// with two line breaks.
QString joinLines(std::initializer_list<QString> lines)
{
    return QStringList(lines).join(CrLf);
}

// A version number as the file stores it: decimal, 0 when it is not a number, read as an
// unsigned 16-bit value.
quint16 versionNumber(const QString &text)
{
    int value = 0;
    if (!TryParseInteger(text.trimmed(), &value))
        return 0;
    return quint16(value);
}

QString threeDigits(quint16 value)
{
    // Pads to three digits with leading zeros, the form release and build are written in: 7 gives
    // "007" and 42 gives "042". 1234 stays "1234" because the width is only a minimum.
    return u"%1"_s.arg(value, 3, 10, QChar(u'0'));
}

// The checksum a file on the disk stores; nothing when it cannot be read.
std::optional<QString> storedChecksumOf(const QString &fileName)
{
    // Opens its own handle and parses into a separate document, so the open document's tree and
    // caches stay untouched.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    try {
        TXmlDocument doc;
        LoadXmlFromFile(doc, file);
        // In ChangedOnDisk an empty optional never equals the remembered checksum, so an
        // unreadable or damaged file counts as changed.
        if (const xmlNode *node = FindNodeById(doc, u"crc"_s))
            return GetNodeValue(node);
    } catch (const EError &) {
        // A damaged file has no checksum to compare.
    }
    return std::nullopt;
}

} // namespace

// --- construction

TDocument::TDocument(TDocumentEnvironment environment) : m_env(std::move(environment))
{
    // Without a given prompter the document owns a silent one, so prompter() can always
    // dereference m_env.Prompter. m_ownPrompter keeps that prompter alive as long as the document.
    if (!m_env.Prompter) {
        m_ownPrompter = std::make_unique<TSilentPrompter>();
        m_env.Prompter = m_ownPrompter.get();
    }
}

std::unique_ptr<TDocument> TDocument::Create(const QString &fileName, TDocumentEnvironment environment)
{
    // Built with new because the constructor is private, which make_unique cannot reach.
    std::unique_ptr<TDocument> document(new TDocument(std::move(environment)));
    // The template is needed in both branches: jobs and attachments missing from the document are
    // cloned from it, even in a loaded file.
    LoadXmlFromBytes(document->m_template, LoadRawResource(u"XMLTEMPLATE"_s));
    // A file replaces the working document as it is read; only a new application starts
    // as a copy of the template.
    const bool fromFile = !fileName.trimmed().isEmpty();
    if (!fromFile)
        document->PrepareFromTemplate();
    // Clear empties the window and marks the document modified. The navigator skeleton is rebuilt
    // before any job or attachment is registered, because RebuildJobsTreeGUI and
    // RebuildAttachmentsTreeGUI raise without its roots.
    document->Clear();
    document->RebuildTreeGUI();
    // No job is selected yet, so the first BindJobControls only inserts a number into the design
    // control names and strips none.
    document->m_selectedJob = -1;
    document->m_jobCount = 0;

    // Load returns false only for a blank name or a missing file. The name is not blank here, so
    // false means the file is absent.
    if (!fromFile) {
        document->createNew();
    } else if (!document->Load(fileName)) {
        // Loading a file that is not there would leave an application without jobs.
        throw EError(u"Plik wniosku \"%1\" nie istnieje."_s.arg(fileName));
    }
    return document;
}

TDocument::~TDocument()
{
    // Give the part-B controls back their design names. The window clears its controls
    // itself, so they are not filled once more from a document that is going away.
    try {
        // With -1, the selected job's number is taken out of each part-B name and none is put
        // back.
        renameJobControls(-1);
    } catch (...) {
        // Nothing may escape a destructor.
    }
}

void TDocument::createNew()
{
    // Part A attachments come first, then job 0 is cloned from the template. It is bound with
    // copyFirst false because the window was just reset and holds nothing to keep.
    addPartAAttachments();
    const int job = AddJobImpl(true, false);
    BindJobControls(job, false);

    TConfiguration &cfg = config();
    // The competition number and date from the configuration prefill part A. The date is copied
    // only when the configuration says it is a date.
    if (cfg.HasItem(u"NumerKonkursu"_s)) {
        if (xmlNode *node = FindNodeById(m_xml, u"W_NumerKonkursu"_s))
            SetNodeValue(node, cfg.Value(u"NumerKonkursu"_s));
    }
    if (cfg.HasItem(u"DataKonkursu"_s) && cfg.IsDate(u"DataKonkursu"_s)) {
        if (xmlNode *node = FindNodeById(m_xml, u"W_DataKonkursu"_s))
            SetNodeValue(node, cfg.Value(u"DataKonkursu"_s));
    }
    // Shows the prefilled values, which were written to the nodes after BindJobControls last
    // filled the window.
    SyncXmlToGui();
}

void TDocument::addPartAAttachments()
{
    AddAttachment(u"Oświadczenie o nieposiadaniu wymagalnych zobowiązań"_s, TPage::AZ2,
                  u"A_OswONieposWymZobow"_s, -1);
    AddAttachment(u"Oświadczenie o posiadaniu rachunku bankowego"_s, TPage::AZ3,
                  u"A_OswOPosRachBank"_s, -1);
    if (useAZ4()) {
        AddAttachment(u"Harmonogram realizacji projektu"_s, TPage::AZ4,
                      u"A_AttHarmonogram"_s, -1);
    }
}

void TDocument::PrepareFromTemplate()
{
    // Cloning replaces the whole tree, so cached checked nodes and identifiers are dropped before
    // repeatable rows are stripped from the copy.
    m_xml = m_template.clone();
    structureChanged();
    RemoveRepeatables(m_xml.root());
}

void TDocument::Clear()
{
    // SetModified(true) empties the saved checksum, so IsModified reports a change until a save,
    // load or SetModified(false) sets a new one.
    SetModified(true);
    m_fileName.clear();
    if (m_env.Host)
        m_env.Host->ResetGui();
}

// --- environment

TConfiguration &TDocument::config() const
{
    // Uses the injected configuration when given, otherwise the program's own from
    // Configuration().
    return m_env.Config ? *m_env.Config : Configuration();
}

bool TDocument::useAZ4() const
{
    return config().Bool(u"UseAZ4"_s);
}

bool TDocument::useBZ4() const
{
    return config().Bool(u"UseBZ4"_s);
}

TPrompter &TDocument::prompter() const
{
    // Never null: the constructor supplies a silent prompter when none was given.
    return *m_env.Prompter;
}

qint64 TDocument::now() const
{
    // Tests can inject a clock. Otherwise a monotonic clock in milliseconds is used, which
    // wall-clock adjustments do not move.
    if (m_env.Clock)
        return m_env.Clock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TProgramVersion TDocument::BuildVersion()
{
    return {build::VersionMajor, build::VersionMinor, build::VersionRelease, build::VersionBuild};
}

std::optional<TProgramVersion> TDocument::GetOwnVersion() const
{
    // An injected source may report no version, which makes Load and Save raise; the build's
    // version is always present.
    if (m_env.OwnVersion)
        return m_env.OwnVersion();
    return BuildVersion();
}

xmlNode *TDocument::requireNode(const QString &id, const QString &message) const
{
    // Turns a missing node into the caller's error message instead of a null pointer.
    xmlNode *node = FindNodeById(m_xml, id);
    if (!node)
        throw EError(message);
    return node;
}

const QHash<QString, xmlNode *> &TDocument::NodesById() const
{
    // Served from the cache until structureChanged clears the flag.
    if (m_nodesByIdValid)
        return m_nodesById;
    QHash<QString, xmlNode *> nodes;
    // The previous map's size serves as an estimate for the new one.
    nodes.reserve(m_nodesById.size());
    // Pre-order over elements, as FindNodeById searches: the first element of an identifier wins.
    xmlNode *root = m_xml.root();
    // The walk is iterative and pre-order. It descends to the first element child; when there is
    // none, it moves to the next element sibling, climbing to parents until one has such a
    // sibling. It ends when it is back at the root.
    for (xmlNode *node = root; node;) {
        if (FindAttribute(node, "id")) {
            const QString id = GetAttribute(node, "id");
            if (!nodes.contains(id))
                nodes.insert(id, node);
        }
        xmlNode *next = node->children;
        while (next && next->type != XML_ELEMENT_NODE)
            next = next->next;
        // Climbing stops at the root, so siblings of the root are never visited and the loop then
        // ends with a null node.
        while (!next && node != root) {
            next = node->next;
            while (next && next->type != XML_ELEMENT_NODE)
                next = next->next;
            if (!next)
                node = node->parent;
        }
        node = next;
    }
    m_nodesById = std::move(nodes);
    m_nodesByIdValid = true;
    return m_nodesById;
}

QString TDocument::GetCRC() const
{
    // Computed over the nodes m_checkedNodes selects, which are looked up anew after
    // structureChanged.
    return m_checkedNodes.Checksum(m_xml);
}

// --- loading

bool TDocument::Load(const QString &fileName)
{
    // Clearing first means a failed or refused load leaves an empty window and a modified document
    // with no file name.
    Clear();
    // A missing file is reported by the return value, not an exception; Create turns it into an
    // error.
    if (fileName.trimmed().isEmpty() || !QFileInfo::exists(fileName))
        return false;

    try {
        RebuildTreeGUI();
        m_fileName = fileName;

        // Taken before reading: a change made while the file is read shows as a change.
        const TFileStamp stamp = FileStampOf(fileName);
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly)) {
            throw EError(u"Nie udało się otworzyć pliku wniosku \"%1\":\r\n%2"_s
                             .arg(fileName, file.errorString()));
        }
        // Replaces the working tree with the file's, so every cache about the old tree is dropped
        // next.
        LoadXmlFromFile(m_xml, file);
        structureChanged();

        // A file without a checksum node is refused outright. An empty checksum value is accepted,
        // but it is not reported below.
        const xmlNode *crcNode = FindNodeById(m_xml, u"crc"_s);
        if (!crcNode) {
            throw EError(joinLines({u"Nie udało się odczytać sumy kontrolnej z pliku wniosku!"_s,
                                    u"Plik może być uszkodzony lub zmodyfikowany."_s,
                                    u"Wczytywanie wniosku zostało wstrzymane!"_s}));
        }
        const QString stored = GetNodeValue(crcNode);
        const QString computed = GetCRC();
        // Both checksums are kept for LoadedStoredCRC and LoadedComputedCRC, even when the version
        // check below raises.
        m_loadedStoredCrc = stored;
        m_loadedComputedCrc = computed;

        // Raises on a version mismatch, after showing the checksum report.
        readVersionAndCheck(stored, computed);
        // When the file already holds the part A attachment nodes, hasInstance finds them and
        // AddAttachment only registers them.
        addPartAAttachments();

        const xmlNode *countNode = requireNode(u"Zadania_Count"_s,
                                               u"TDocument.Load() >> \"Zadania_Count\" node not found!"_s);
        const QString countText = GetNodeValue(countNode);
        int count = 0;
        // The count must be an integer after trimming: "3 " is accepted, while "3a" raises.
        if (!TryParseInteger(countText.trimmed(), &count))
            throw EConvertError(u"\"%1\" nie jest prawidłową liczbą całkowitą."_s.arg(countText));
        // Checked before any job is registered, so a damaged count raises before the registry
        // holds jobs the file cannot back.
        checkJobChapters(count);
        // No cloning here, because the chapters are already in the file. Each call only counts the
        // job, rebuilds the jobs tree and registers the job's attachments.
        for (int n = 0; n < count; ++n)
            AddJobImpl(false, false);
        // A file storing zero jobs still gets one, cloned from the template, so part B always has
        // a job to show.
        if (m_jobCount == 0)
            AddJobImpl(true, false);

        // Job 0 is shown. copyFirst is false because the window was cleared and must not overwrite
        // the loaded values.
        BindJobControls(0, false);
        SyncXmlToGui();
        // The checksum of the file as read stands for the document as loaded.
        markSaved(computed);
        // Remembers the name, stamp and stored checksum for ChangedOnDisk; the stamp is the one
        // taken before reading.
        m_disk = {fileName, stamp, stored};
        if (!stored.isEmpty())
            reportChecksum(stored, computed);
        return true;
    } catch (...) {
        // Any failure, including a parse or version error, empties the window again before the
        // exception goes on to the caller.
        Clear();
        throw;
    }
}

// A damaged file may claim more jobs than it holds: registering chapters that are not
// there would break every later job operation.
void TDocument::checkJobChapters(int count) const
{
    QSet<QString> chapters; // the chapters where they belong, found in one pass
    if (const xmlNode *container = FindNodeById(m_xml, u"ChaptersB_Container"_s)) {
        for (const xmlNode *node = container->children; node; node = node->next) {
            if (IsElement(node))
                chapters.insert(GetAttribute(node, "id"));
        }
    }
    // Each stored job number needs its chapter: a count of 3 with only B_1_Chapter and B_2_Chapter
    // present raises naming job 3. A chapter outside the container is still accepted through the
    // full search.
    for (int n = 1; n <= count; ++n) {
        const QString id = u"B_%1_Chapter"_s.arg(n);
        if (!chapters.contains(id) && !FindNodeById(m_xml, id)) {
            throw EError(u"Plik wniosku jest uszkodzony: zapisana liczba zadań (%1) nie zgadza się "
                                        "z jego zawartością (brak zadania %2).\r\n"
                                        "Wczytywanie wniosku zostało wstrzymane!"_s
                             .arg(count)
                             .arg(n));
        }
    }
}

void TDocument::readVersionAndCheck(const QString &stored, const QString &computed)
{
    const std::optional<TProgramVersion> own = GetOwnVersion();
    if (!own) {
        throw EError(joinLines({u"Nie udało się odczytać numeru wersji prgramu!"_s,
                                u"Numer ten jest konieczny aby dało się poprawnie wczytać Wniosek."_s,
                                u"Wczytywanie wniosku zostało wstrzymane!"_s}));
    }
    const QString missing = u"Nie udało się odczytać numeru wersji z pliku wniosku!\r\n"
                                           "Numer ten jest konieczny aby dało się poprawnie wczytać Wniosek.\r\n"
                                           "Wczytywanie wniosku zostało wstrzymane!"_s;
    TProgramVersion file;
    // Reads the four version nodes in one loop. Each node must exist, and a value that is not a
    // number reads as 0.
    quint16 *parts[] = {&file.Major, &file.Minor, &file.Release, &file.Build};
    const char *names[] = {"VersionMajor", "VersionMinor", "VersionRelease", "VersionBuild"};
    for (int i = 0; i < 4; ++i)
        *parts[i] = versionNumber(GetNodeValue(requireNode(QString::fromLatin1(names[i]), missing)));

    if (file.Major == own->Major && file.Minor == own->Minor && file.Release == own->Release)
        return;

    // The checksum report is shown even for a file that cannot be loaded.
    reportChecksum(stored, computed);
    throw EError(u"Plik Wniosku który chcesz wczytać został utworzony w innej wersji Generatora Wniosków "
                                "(%1.%2.%3.%4).\r\n\r\nNiestey plik nie jest kompatybilny z tą wersją Generatora "
                                "(%5.%6.%7.%8), i w związku z tym nie może być poprawnie wczytany.\r\nAby poprawnie "
                                "wczytać ten plik powinieneś użyć Generatoraw w wersji %9.%10.%11.XXX (ostarnia cyfra "
                                "nie jest istotna z punktu widzenia kompatybilności.)"_s
                     .arg(file.Major)
                     .arg(file.Minor)
                     .arg(threeDigits(file.Release), threeDigits(file.Build))
                     .arg(own->Major)
                     .arg(own->Minor)
                     .arg(threeDigits(own->Release), threeDigits(own->Build))
                     .arg(own->Major)
                     .arg(own->Minor)
                     .arg(threeDigits(own->Release)));
}

void TDocument::reportChecksum(const QString &stored, const QString &computed)
{
    // Matching checksums show as information and differing ones as an error; both messages show
    // the two values.
    if (stored == computed) {
        prompter().Message(u"Suma kontrolna poprawna!\r\n\r\n  [%1] - Suma kontrolna z pliku\r\n"
                                          "  [%2] - Suma kontrolna obliczona"_s
                               .arg(stored, computed),
                           TMsgKind::Information);
    } else {
        prompter().Message(u"Błędna suma kontrolna!\r\n\r\n  [%1] - Suma kontrolna z pliku\r\n"
                                          "  [%2] - Suma kontrolna obliczona"_s
                               .arg(stored, computed),
                           TMsgKind::Error);
    }
}

// --- saving

void TDocument::writeVersion(const TProgramVersion &version)
{
    // Each version node must already exist; a missing one raises an error naming it.
    const auto node = [this](const char *name) {
        return requireNode(QString::fromLatin1(name),
                           u"Plik Wniosku jest nieprawidłowy! Brak noda \"%1\""_s.arg(QLatin1String(name)));
    };
    SetNodeValue(node("VersionMajor"), QString::number(version.Major));
    SetNodeValue(node("VersionMinor"), QString::number(version.Minor));
    SetNodeValue(node("VersionRelease"), threeDigits(version.Release));
    SetNodeValue(node("VersionBuild"), threeDigits(version.Build));
}

void TDocument::writeJobCount()
{
    // Copies the window in first, so everything Save writes reflects the current controls.
    SyncGuiToXml();
    xmlNode *count = requireNode(u"Zadania_Count"_s,
                                 u"TDocument.Save() >> \"Zadania_Count\" node not found!"_s);
    SetNodeValue(count, QString::number(m_jobCount));
    // The window shows the stored count: the next copy of the window must not undo it.
    if (TBoundControl *control = m_env.Host ? m_env.Host->FindControl(u"Zadania_Count"_s) : nullptr)
        SyncSingleControlXmlToGui(*control, count);
}

QString TDocument::stampChecksumAndVersion()
{
    // The checksum is computed before the crc node and the version nodes are written.
    const QString crc = GetCRC();
    SetNodeValue(requireNode(u"crc"_s, u"TDocument.Save() >> \"crc\" node not found!"_s), crc);
    const std::optional<TProgramVersion> own = GetOwnVersion();
    if (!own) {
        throw EError(joinLines({u"Nie udało się odczytać numeru wersji prgramu!"_s,
                                u"Numer ten jest konieczny aby dało się poprawnie zapisać Wniosek."_s,
                                u"Zapisywannie wniosku zostało przerwane!"_s}));
    }
    writeVersion(*own);
    return crc;
}

bool TDocument::Save()
{
    // Runs even without a file name, so the document holds the window's values and the job count
    // even when false is returned.
    writeJobCount();
    if (m_fileName.trimmed().isEmpty())
        return false;
    // From here on the method raises rather than returning false: on a missing node, an
    // unavailable version or a failed write.
    const QString crc = stampChecksumAndVersion();

    // The new content is complete on the disk before it takes the file's name; the
    // previous content stays as the ".bak" copy.
    SaveFileWithBackup(m_fileName, m_xml.toXml(), m_env.SaveHooks);
    // The stamp is taken after the write, so this save does not itself show as a change on the
    // disk.
    m_disk = {m_fileName, FileStampOf(m_fileName), crc};

    prompter().Message(u"Dokument zapisany!"_s, TMsgKind::Plain);
    // The written checksum becomes the baseline IsModified compares against.
    markSaved(crc);
    return true;
}

bool TDocument::SaveAs(const QString &fileName)
{
    // The name is set before saving, so Save writes to and stamps the new file.
    m_fileName = fileName;
    return Save();
}

bool TDocument::ChangedOnDisk() const
{
    // No change is reported for no name, a remembered state for another name, a file never seen on
    // the disk, or a file now gone.
    if (m_fileName.trimmed().isEmpty() || m_disk.FileName != m_fileName || !m_disk.Stamp.Exists())
        return false;
    const TFileStamp now = FileStampOf(m_fileName);
    if (!now.Exists())
        return false;
    // A different stamp is enough, and the file is not read.
    if (now != m_disk.Stamp)
        return true;
    // Where the file system keeps coarse times, a rewrite of the same size can keep both:
    // the checksum stored in the file tells.
    return storedChecksumOf(m_fileName) != m_disk.StoredCrc;
}

// --- change detection

bool TDocument::IsModified()
{
    // An empty saved checksum means modified and stays so. Every call returns true without
    // comparing until a save, load or SetModified(false).
    if (m_savedCrc.isEmpty())
        return true;
    const qint64 current = now();
    // Comparing copies the window and hashes the tree, so it runs at most once a second. A check
    // at 5000 ms sets the next to 6000, and any call up to 6000 returns false.
    if (current <= m_nextModifiedCheck)
        return false;
    SyncGuiToXml();
    const bool modified = GetCRC() != m_savedCrc;
    // A detected change clears the baseline, so later calls return true at once.
    if (modified)
        m_savedCrc.clear();
    m_nextModifiedCheck = current + 1000;
    return modified;
}

void TDocument::markSaved(const QString &crc)
{
    m_savedCrc = crc;
}

void TDocument::SetModified(bool modified)
{
    if (modified) {
        m_savedCrc.clear();
        return;
    }
    // The window is copied in before the checksum is taken, so unsaved control edits count as part
    // of the saved state.
    SyncGuiToXml();
    m_savedCrc = GetCRC();
}

} // namespace qkw
