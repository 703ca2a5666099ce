// TDocument: the content of a recovery copy, and an application taken back from one.
#include "core/document/Document.h"

#include "core/common/Prompt.h"

namespace qkw {

QByteArray TDocument::ContentToSave()
{
    writeJobCount();
    stampChecksumAndVersion();
    return m_xml.toXml();
}

std::unique_ptr<TDocument> TDocument::CreateFromRecoveryCopy(const QString &copyFile, const QString &fileName,
                                                             TDocumentEnvironment environment)
{
    // The checksum report of an ordinary open means nothing for a copy the program wrote
    // itself; the document gets its prompter back once the copy is read.
    TPrompter *prompter = environment.Prompter;
    TSilentPrompter silent;
    environment.Prompter = &silent;
    std::unique_ptr<TDocument> document = Create(copyFile, std::move(environment));
    if (prompter) {
        document->m_env.Prompter = prompter;
    } else {
        document->m_ownPrompter = std::make_unique<TSilentPrompter>();
        document->m_env.Prompter = document->m_ownPrompter.get();
    }
    // It stands for the user's file (or a new application), never for the copy: Save writes
    // the user's file, after the questions of an ordinary save.
    document->m_fileName = fileName;
    document->SetModified(true);
    return document;
}

} // namespace qkw
