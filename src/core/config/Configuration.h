// The program's configuration store: competition data and attachment switches read from the CONFIG resource.
#pragma once

#include "core/common/Error.h"

#include <QByteArray>
#include <QString>

#include <libxml/tree.h>

#include <functional>
#include <memory>
#include <vector>

namespace qkw {

// A malformed `item` element of a configuration file.
class EConfigurationError : public EError
{
public:
    using EError::EError;
};

// One configuration entry. Only Value is used by the program; the other fields are kept
// as the file gives them.
struct TConfigurationItem
{
    TConfigurationItem() = default;
    // Reads an `item` element: its `id` and `readonly` attributes, the texts of its first
    // `name`, `value` and `description` descendants, and the `id` of an enclosing `group`.
    // Raises EConfigurationError when the item or its group has no `id`.
    explicit TConfigurationItem(const xmlNode *item);

    QString Id;
    QString Name;
    QString Value;
    QString Description;
    bool ReadOnly = false;
    QString Group;
};

// Sorted list of (identifier, item) pairs that owns its items and ignores an identifier it
// already holds. Identifiers are compared as plain, case-sensitive strings (never with the
// machine's collation), so that lookups and order are the same on every machine.
class TIdStrings
{
public:
    // Adds `item` under `id` and returns true; when `id` is already present the list stays
    // unchanged, `item` is dropped and the result is false.
    bool Add(const QString &id, std::unique_ptr<TConfigurationItem> item);
    // The item stored under `id`, or nullptr.
    TConfigurationItem *Find(const QString &id) const;
    bool Contains(const QString &id) const { return Find(id) != nullptr; }

    int Count() const { return int(m_entries.size()); }
    const QString &Id(int index) const { return m_entries.at(size_t(index)).id; }
    TConfigurationItem &Item(int index) const { return *m_entries.at(size_t(index)).item; }

    void Clear() { m_entries.clear(); }

    static int Compare(const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseSensitive); }

private:
    struct Entry
    {
        QString id;
        std::unique_ptr<TConfigurationItem> item;
    };
    std::vector<Entry>::const_iterator lowerBound(const QString &id) const;

    std::vector<Entry> m_entries;
};

// Receives the message of a malformed configuration item, which is then left out.
using ConfigurationErrorReporter = std::function<void(const QString &message)>;

// Replaces the reporter used while the program's configuration is loaded (the window shows
// the message in a message box). An empty function restores the default, which writes the
// message to the warning log.
void SetConfigurationErrorReporter(ConfigurationErrorReporter reporter);

// A loaded configuration: its items by identifier.
class TConfiguration
{
public:
    TConfiguration() = default;
    ~TConfiguration() { ClearItems(); }
    TConfiguration(const TConfiguration &) = delete;
    TConfiguration &operator=(const TConfiguration &) = delete;

    // Loads a configuration document. Every `item` element, in document order, becomes an
    // item; a malformed one goes to `report` (the default reporter when empty) and is
    // skipped, a repeated identifier keeps the first item. Raises EXmlError when the bytes
    // are not a readable XML document.
    static std::unique_ptr<TConfiguration> fromXml(const QByteArray &xml, const ConfigurationErrorReporter &report);
    // As fromXml with the raw resource `name` (found ignoring case). A missing resource
    // raises EXmlError as well.
    static std::unique_ptr<TConfiguration> fromResource(const QString &name, const ConfigurationErrorReporter &report);

    const TIdStrings &Items() const { return m_items; }

    // The item `id`; an identifier the configuration lacks gets a new empty item, so a
    // missing value reads as empty text and a missing switch as false.
    TConfigurationItem &GetItem(const QString &id);
    bool HasItem(const QString &id) const { return m_items.Contains(id); }
    void ClearItems() { m_items.Clear(); }

    QString Value(const QString &id) { return GetItem(id).Value; }
    // The value read as a yes/no switch (see ConfigTextToBool).
    bool Bool(const QString &id);
    // The value is a date in the program's date format.
    bool IsDate(const QString &id);

private:
    TIdStrings m_items;
};

// A configuration value read as a switch: a number is true unless it is zero; otherwise
// "Tak" and "True" are true, and everything else ("Nie", "False", empty text, any other
// word) is false. Words are compared ignoring letter case.
bool ConfigTextToBool(const QString &value);

// The program's configuration, loaded from the resource "Config" on the first call and kept
// until the program ends. The first call raises EXmlError when the resource cannot be read
// (and the next call tries again).
TConfiguration &Configuration();

QString ConfigValue(const QString &id);
bool ConfigBool(const QString &id);
bool ConfigIsDate(const QString &id);

} // namespace qkw
