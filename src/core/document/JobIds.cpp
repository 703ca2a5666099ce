/*
 * Rewrites the "id" attributes of an XML subtree so that identifiers beginning with "B" carry a
 * job number as their second "_"-component, either inserted or replaced. Both subtree functions
 * pass their string rewrite to rewriteSubtreeIds, which applies it to the root and to each element
 * the iterator yields with an id.
 */
#include "core/document/JobIds.h"
#include "core/common/Strings.h"

#include "core/xml/XmlIterator.h"
#include "core/xml/XmlNode.h"

#include <QStringList>

namespace qkw {

namespace {

const QChar Separator = u'_';

bool isJobIdentifier(const QString &id)
{
    return id.startsWith(u'B');
}

template<typename Rewrite>
void rewriteSubtreeIds(xmlNode *root, Rewrite rewrite)
{
    auto apply = [&rewrite](xmlNode *node) {
        if (!HasAttribute(node, "id"))
            return;
        const QString id = GetAttribute(node, "id");
        const QString rewritten = rewrite(id);
        // Ids the rewrite leaves unchanged, such as those not beginning with "B", are not written
        // back.
        if (rewritten != id)
            SetAttribute(node, "id", rewritten);
    };
    if (!root)
        return;
    apply(root);
    for (TXmlterator it = TXmlterator::withAttribute(root, u"id"_s); !it.Eof(); it.Next())
        apply(it.Current());
}

} // namespace

QString NumberIdForJob(const QString &id, int jobNumber)
{
    if (!isJobIdentifier(id))
        return id;
    QStringList parts = id.split(Separator);
    // An id without "_", such as "B1", has no second place for the number and stays as it is.
    if (parts.size() < 2)
        return id;
    parts.insert(1, QString::number(jobNumber));
    return parts.join(Separator);
}

QString RenumberId(const QString &id, int jobNumber)
{
    if (!isJobIdentifier(id))
        return id;
    QStringList parts = id.split(Separator);
    if (parts.size() < 2)
        return id;
    // Overwrites whatever is second: "B1_2_Nazwa" renumbered to 5 gives "B1_5_Nazwa".
    parts[1] = QString::number(jobNumber);
    return parts.join(Separator);
}

QString RemoveJobNumber(const QString &id)
{
    QStringList parts = id.split(Separator);
    if (parts.size() < 2)
        return id;
    parts.removeAt(1);
    return parts.join(Separator);
}

void NumberSubtreeForJob(xmlNode *root, int jobNumber)
{
    rewriteSubtreeIds(root, [jobNumber](const QString &id) { return NumberIdForJob(id, jobNumber); });
}

void RenumberSubtree(xmlNode *root, int jobNumber)
{
    rewriteSubtreeIds(root, [jobNumber](const QString &id) { return RenumberId(id, jobNumber); });
}

} // namespace qkw
