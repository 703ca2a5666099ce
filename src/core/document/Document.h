// TDocument: one open application — its XML document, the template it is built from, its
// jobs and attachments, saving and loading with version and checksum, change detection,
// and the copying of values between the window's controls and the document's nodes.
#pragma once

#include "core/common/Strings.h"
#include "core/document/Crc.h"
#include "core/document/Navigator.h"
#include "core/document/SafeSave.h"
#include "core/fields/Pages.h"
#include "core/xml/XmlDocument.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace qkw {

class TBoundControl;
class TConfiguration;
class TDocument;
class TDocumentHost;
class TPrompter;

// The program's four-part version (major.minor.release.build).
struct TProgramVersion
{
    quint16 Major = 0;
    quint16 Minor = 0;
    quint16 Release = 0;
    quint16 Build = 0;
};

// What a document works with besides its file. Everything is optional: without a host
// no control is bound, without a prompter nothing is shown, without a configuration the
// program's own is read.
struct TDocumentEnvironment
{
    TDocumentHost *Host = nullptr;
    TPrompter *Prompter = nullptr;
    TConfiguration *Config = nullptr;
    // Milliseconds of a steady clock (change detection waits one second between checks).
    std::function<qint64()> Clock;
    // The program's own version; nothing when it cannot be read.
    std::function<std::optional<TProgramVersion>()> OwnVersion;
    // What tests change about a save (they stop a saving process at a step, move its clock).
    TSaveHooks SaveHooks;
};

// One attachment of the application (a registry entry).
struct TAttachment
{
    TDocument *Owner = nullptr;
    int PageIndex = 0;   // page of the chapter notebook that shows it
    QString ScrollBox;   // name of that page's scroll box
    int JobIndex = -1;   // owning job; -1 for part A
    QString XmlId;       // identifier of its instance in the document
};

// What GetJobName and GetJobTitle give for a job whose task or title is not chosen yet.
inline const QString NoJobName = u"<Nazwa zadania jeszcze nie wybrana>"_s;
inline const QString NoJobTitle = u"<Tytuł zadania jeszcze nie został wprowadzony>"_s;

class TDocument
{
public:
    // A new application for an empty or blank file name, otherwise the file loaded.
    // Raises the document's error (and leaves the window cleared) when loading fails.
    static std::unique_ptr<TDocument> Create(const QString &fileName, TDocumentEnvironment environment = {});
    ~TDocument();

    TDocument(const TDocument &) = delete;
    TDocument &operator=(const TDocument &) = delete;

    // --- file
    bool Load(const QString &fileName);
    bool Save();
    bool SaveAs(const QString &fileName);
    // Whether the file was changed on the disk since this document read or wrote it (by
    // another program, a second copy of this one, a synced folder): its size, its
    // modification time or the checksum stored in it differ. A file that is gone has not
    // changed: saving brings it back.
    bool ChangedOnDisk() const;
    bool IsModified();
    void SetModified(bool modified);
    void Clear();
    void PrepareFromTemplate();
    std::optional<TProgramVersion> GetOwnVersion() const;
    // The configuration the document works with (the program's unless another was given).
    TConfiguration &Config() const { return config(); }
    // The program's version as built.
    static TProgramVersion BuildVersion();

    const QString &FileName() const { return m_fileName; }
    const QString &SavedCRC() const { return m_savedCrc; }
    // The checksum the last loaded file stored (empty when it had none) and the one
    // computed from it as read.
    const QString &LoadedStoredCRC() const { return m_loadedStoredCrc; }
    const QString &LoadedComputedCRC() const { return m_loadedComputedCrc; }
    QString GetCRC() const;

    // A change through it may restructure the document: the checksum looks up its checked
    // nodes anew the next time.
    TXmlDocument &XmlDocument()
    {
        structureChanged();
        return m_xml;
    }
    const TXmlDocument &XmlDocument() const { return m_xml; }
    const TXmlDocument &TemplateDocument() const { return m_template; }
    // The first element of every identifier, found in one walk and kept until the document's
    // structure changes (a change through XmlDocument() counts as one).
    const QHash<QString, xmlNode *> &NodesById() const;

    // --- jobs and attachments
    int JobCount() const { return m_jobCount; }
    int SelectedJob() const { return m_selectedJob; }
    int AddJobImpl(bool clone, bool copyFirst);
    int AddJob();
    void RemoveJob(int index);
    void SelectJob(int index, bool navigate);
    void BindJobControls(int newIndex, bool copyFirst);
    QString GetJobName(int index) const;
    QString GetJobTitle(int index) const;
    // GetJobName and GetJobTitle of every job, found in one walk of the document.
    QList<std::pair<QString, QString>> GetJobNamesAndTitles() const;

    // Registers an attachment shown on `page` and adds its instance from the template's
    // `modelId` (numbered for job `jobIndex`, -1 for part A) unless the document has it.
    TAttachment *AddAttachment(const QString &title, TPage page, const QString &modelId, int jobIndex);
    TAttachment *GetAttachmentByName(const QString &title) const;
    int AttachmentCount() const { return int(m_attachments.size()); }
    const QString &AttachmentTitle(int position) const { return m_attachments.at(size_t(position)).first; }
    TAttachment *Attachment(int position) const { return m_attachments.at(size_t(position)).second.get(); }

    // --- navigator content
    const TNavigatorTree &Navigator() const { return m_navigator; }
    void RebuildTreeGUI();
    void RebuildJobsTreeGUI();
    void RebuildAttachmentsTreeGUI();

    // --- window binding
    void SyncGuiToXml();
    void SyncXmlToGui();
    void SyncSingleControlGuiToXml(TBoundControl &control, xmlNode *node, const QString &id);
    void SyncSingleControlXmlToGui(TBoundControl &control, xmlNode *node);
    TDocumentHost *Host() const { return m_env.Host; }

    // --- recovery copies
    // The bytes Save would write now (the window copied in, the job count, the checksum and
    // the version stamped), without writing any file.
    QByteArray ContentToSave();
    // The application kept in the recovery copy `copyFile`, standing for the application
    // file `fileName` (empty: a new application) with its changes not saved yet. Loading
    // it shows no checksum report; a damaged copy raises the document's error.
    static std::unique_ptr<TDocument> CreateFromRecoveryCopy(const QString &copyFile, const QString &fileName,
                                                             TDocumentEnvironment environment = {});

private:
    explicit TDocument(TDocumentEnvironment environment);
    void createNew();
    void addPartAAttachments();
    void reportChecksum(const QString &stored, const QString &computed);
    void readVersionAndCheck(const QString &stored, const QString &computed);
    bool useAZ4() const;
    bool useBZ4() const;
    TConfiguration &config() const;
    TPrompter &prompter() const;
    qint64 now() const;
    xmlNode *requireNode(const QString &id, const QString &message) const;
    void navigatorChanged();
    void renameJobControls(int newIndex);
    // Forgets what is kept about the tree's structure: the checked nodes, the identifiers.
    void structureChanged() const
    {
        m_checkedNodes.Invalidate();
        m_nodesByIdValid = false;
    }
    bool hasInstance(const QString &xmlId) const;
    void checkJobChapters(int count) const;
    void writeVersion(const TProgramVersion &version);
    // What Save writes besides the fields: the job count (first copying the window in), then
    // the checksum and the version; the checksum is returned.
    void writeJobCount();
    QString stampChecksumAndVersion();
    // The document as it stands has the checksum `crc` of its file.
    void markSaved(const QString &crc);

    // The file as this document last read or wrote it.
    struct TDiskState
    {
        QString FileName;
        TFileStamp Stamp;
        QString StoredCrc;
    };

    void saveStringGrid(TBoundControl &grid, xmlNode *node, const QString &id);
    void loadStringGrid(TBoundControl &grid, xmlNode *node);

    TDocumentEnvironment m_env;
    std::unique_ptr<TPrompter> m_ownPrompter;
    TXmlDocument m_xml;
    mutable TCheckedNodes m_checkedNodes;
    mutable QHash<QString, xmlNode *> m_nodesById;
    mutable bool m_nodesByIdValid = false;
    TXmlDocument m_template;
    std::vector<std::pair<QString, std::unique_ptr<TAttachment>>> m_attachments;
    TNavigatorTree m_navigator;
    QString m_savedCrc;
    QString m_loadedStoredCrc;
    QString m_loadedComputedCrc;
    qint64 m_nextModifiedCheck = 0;
    TDiskState m_disk;
    QString m_fileName;
    int m_jobCount = 0;
    int m_selectedJob = -1;
};

} // namespace qkw
