/*
 * Converts between the stored "type;value" strings and the bind items, and moves a whole item list
 * in and out of a settings key. Loading overwrites only the items whose stored string parses and
 * leaves the others as they were; saving writes every item.
 */
#include "bindvars/BindVariableStore.h"

#include "bindvars/ParamEditItems.h"
#include "core/Errors.h"
#include "settings/SettingsStore.h"

namespace bindvars {

std::optional<StoredBindValue> parseStoredBindValue(const QString &stored)
{
    // Only the first ";" splits: "3;a;b" gives type 3 and value "a;b".
    const qsizetype separator = stored.indexOf(u';');
    if (separator < 0)
        return std::nullopt;
    bool ok = false;
    const uint type = QStringView(stored).left(separator).toUInt(&ok, 10);
    // An empty or non-numeric prefix, or a number outside 1 to 3, drops the whole entry: ";abc"
    // and "4;abc" both read as never stored.
    if (!ok || type < 1 || type > 3)
        return std::nullopt;
    return StoredBindValue{quint8(type), stored.mid(separator + 1)};
}

QString formatStoredBindValue(quint8 dataType, const QString &value)
{
    return QString::number(dataType) + u';' + value;
}

} // namespace bindvars

// The list's side of the store.

void TDCParamEditItems::LoadFromRegistry(const QString &keyPath)
{
    // ExistingOnly, so loading never creates the key.
    const auto store = vandrel::SettingsStore::open(keyPath, vandrel::SettingsStore::OpenMode::ExistingOnly);
    if (!store)
        return; // nothing was ever stored
    for (const auto &item : m_items) {
        std::optional<QString> stored;
        try {
            stored = store->readString(item->Name);
        } catch (const vandrel::Error &) {
            continue; // a value of another type is as good as none
        }
        if (!stored)
            continue;
        if (const auto parsed = bindvars::parseStoredBindValue(*stored)) {
            item->DataType = parsed->dataType;
            item->Value = parsed->value;
        }
    }
}

void TDCParamEditItems::SaveToRegistry(const QString &keyPath) const
{
    // Saving may create the key; a key that still cannot be opened raises before any item is
    // written.
    const auto store = vandrel::SettingsStore::open(keyPath, vandrel::SettingsStore::OpenMode::CreateIfMissing);
    if (!store)
        throw vandrel::Error(QStringLiteral("The bind variable values could not be saved: the settings key \"%1\" "
                                            "cannot be opened.")
                                 .arg(keyPath));
    for (const auto &item : m_items)
        store->writeString(item->Name, bindvars::formatStoredBindValue(item->DataType, item->Value));
    store->sync();
}
