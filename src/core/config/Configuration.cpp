/*
 * Builds the configuration store from an XML document. fromXml walks every `item` element in
 * document order, turns each into a TConfigurationItem and files it in a TIdStrings, which stays
 * sorted by case-sensitive identifier so lookups are binary searches. A malformed item goes to a
 * reporter and is skipped rather than ending the load. Configuration() creates the single
 * process-wide store from the "Config" resource on first use. Asking for an absent identifier
 * inserts an empty item, so reads always return a value; switches and dates are parsed from the
 * value text on every call.
 */
#include "core/config/Configuration.h"
#include "core/common/Strings.h"

#include "core/common/Resources.h"
#include "core/xml/XmlDocument.h"
#include "core/xml/XmlIterator.h"
#include "core/xml/XmlNode.h"
#include "core/values/ValueFormats.h"

#include <QtDebug>

#include <algorithm>
#include <array>

namespace qkw {

namespace {

// Text of the first descendant element `name` of `item` (document order); empty without one.
QString firstDescendantText(const xmlNode *item, const QString &name)
{
    const TXmlterator it = TXmlterator::elementsNamed(const_cast<xmlNode *>(item), name);
    // Eof right away means there is no such descendant, which gives empty text rather than an
    // error.
    return it.Eof() ? QString() : NodeText(it.Current());
}

void defaultReporter(const QString &message)
{
    qWarning().noquote() << message;
}

// The reporter installed by SetConfigurationErrorReporter, empty for the default.
ConfigurationErrorReporter &installedReporter()
{
    // Constructed empty on first use, so the default reporter applies until one is set.
    static ConfigurationErrorReporter reporter;
    return reporter;
}

void reportInstalled(const QString &message)
{
    // The reporter is looked up at each report, not when the load began.
    const ConfigurationErrorReporter &reporter = installedReporter();
    if (reporter)
        reporter(message);
    else
        defaultReporter(message);
}

struct BoolWord
{
    QStringView word;
    bool value;
};

// Words a switch may hold besides a number; any other text reads as false.
constexpr std::array<BoolWord, 4> BoolWords{{
    {u"Tak", true},
    {u"True", true},
    {u"Nie", false},
    {u"False", false},
}};

} // namespace

// --- TConfigurationItem

TConfigurationItem::TConfigurationItem(const xmlNode *item)
{
    // fromXml catches this error, reports it and skips the item.
    if (!HasAttribute(item, "id"))
        throw EConfigurationError(u"TConfigurationItem.Create() >> passed node have no ID!"_s);
    Id = GetAttribute(item, "id");
    // Only the attribute text "true", in any case, sets the flag; "1" or "yes" leave it false.
    ReadOnly = HasAttribute(item, "readonly")
               && GetAttribute(item, "readonly").compare(u"true"_s, Qt::CaseInsensitive) == 0;
    Name = firstDescendantText(item, u"name"_s);
    Value = firstDescendantText(item, u"value"_s);
    Description = firstDescendantText(item, u"description"_s);

    const xmlNode *parent = item->parent;
    // Only the direct parent is examined, so an item nested deeper inside a group keeps Group
    // empty.
    if (IsElement(parent) && NodeName(parent).compare(u"group"_s, Qt::CaseInsensitive) == 0) {
        if (!HasAttribute(parent, "id"))
            throw EConfigurationError(
                u"TConfigurationItem.Create() >> passed node parent group have no ID!"_s);
        Group = GetAttribute(parent, "id");
    }
}

// --- TIdStrings

std::vector<TIdStrings::Entry>::const_iterator TIdStrings::lowerBound(const QString &id) const
{
    // Binary search needs m_entries ordered by Compare; Add keeps that order by inserting at this
    // same bound.
    return std::lower_bound(m_entries.begin(), m_entries.end(), id,
                            [](const Entry &entry, const QString &key) { return Compare(entry.id, key) < 0; });
}

bool TIdStrings::Add(const QString &id, std::unique_ptr<TConfigurationItem> item)
{
    const auto position = lowerBound(id);
    // A repeated identifier keeps the first item; the rejected one is destroyed with the
    // parameter.
    if (position != m_entries.end() && Compare(position->id, id) == 0)
        return false;
    m_entries.insert(position, Entry{id, std::move(item)});
    return true;
}

TConfigurationItem *TIdStrings::Find(const QString &id) const
{
    const auto position = lowerBound(id);
    if (position != m_entries.end() && Compare(position->id, id) == 0)
        return position->item.get();
    return nullptr;
}

// --- TConfiguration

std::unique_ptr<TConfiguration> TConfiguration::fromXml(const QByteArray &xml, const ConfigurationErrorReporter &report)
{
    TXmlDocument document;
    LoadXmlFromBytes(document, xml);

    auto configuration = std::make_unique<TConfiguration>();
    for (TXmlterator it = TXmlterator::elementsNamed(document.root(), u"item"_s); !it.Eof(); it.Next()) {
        std::unique_ptr<TConfigurationItem> item;
        try {
            item = std::make_unique<TConfigurationItem>(it.Current());
        } catch (const EConfigurationError &error) {
            if (report)
                report(error.message());
            else
                defaultReporter(error.message());
            continue;
        }
        // The identifier is copied first because Add takes the pointer by value, and moving it out
        // may happen before item->Id would be read.
        const QString id = item->Id;
        configuration->m_items.Add(id, std::move(item));
    }
    return configuration;
}

std::unique_ptr<TConfiguration> TConfiguration::fromResource(const QString &name,
                                                             const ConfigurationErrorReporter &report)
{
    QByteArray xml;
    try {
        xml = LoadRawResource(name);
    } catch (const EXmlError &) {
        throw;
    } catch (const EError &error) {
        // Callers of the configuration expect one kind of failure for an unreadable file.
        throw EXmlError(error.message());
    }
    return fromXml(xml, report);
}

TConfigurationItem &TConfiguration::GetItem(const QString &id)
{
    if (TConfigurationItem *item = m_items.Find(id))
        return *item;
    auto item = std::make_unique<TConfigurationItem>();
    item->Id = id;
    // The reference points at the heap item, so it stays valid when Add moves the vector's
    // entries.
    TConfigurationItem &added = *item;
    m_items.Add(id, std::move(item));
    return added;
}

bool TConfiguration::Bool(const QString &id)
{
    return ConfigTextToBool(GetItem(id).Value);
}

bool TConfiguration::IsDate(const QString &id)
{
    return TryParseDate(GetItem(id).Value);
}

// --- free functions

bool ConfigTextToBool(const QString &value)
{
    double number = 0;
    // A numeric value decides by being nonzero, so "0" is false before the words are consulted.
    if (TryParseDecimal(value, &number))
        return number != 0;
    for (const BoolWord &entry : BoolWords) {
        if (value.compare(entry.word, Qt::CaseInsensitive) == 0)
            return entry.value;
    }
    return false;
}

void SetConfigurationErrorReporter(ConfigurationErrorReporter reporter)
{
    // A reporter set after the store has loaded has no effect on that load.
    installedReporter() = std::move(reporter);
}

TConfiguration &Configuration()
{
    // The one process-wide store. Items are reported through whatever reporter is
    // installed at load time; a failed load leaves the store unset and the next call retries.
    static const std::unique_ptr<TConfiguration> store =
        TConfiguration::fromResource(u"Config"_s, reportInstalled);
    return *store;
}

QString ConfigValue(const QString &id)
{
    return Configuration().Value(id);
}

bool ConfigBool(const QString &id)
{
    return Configuration().Bool(id);
}

bool ConfigIsDate(const QString &id)
{
    return Configuration().IsDate(id);
}

} // namespace qkw
