/*
 * Keeps one settings store in a function-local static that OpenSettingsKey fills, the read and
 * write routines use and CloseSettingsKey empties. Any read or write made with no store open
 * raises vandrel::Error naming the value. Calls must therefore run in the order open, then reads
 * and writes, then close.
 */
#include "settings/SettingsRoutines.h"

#include "core/Errors.h"
#include "settings/SettingsStore.h"

#include <memory>

namespace {

// The program's one store object, as the routines' lifecycle needs it.
std::unique_ptr<vandrel::SettingsStore> &currentStore()
{
    static std::unique_ptr<vandrel::SettingsStore> store;
    return store;
}

vandrel::SettingsStore &openStore(const QString &name)
{
    if (!currentStore())
        throw vandrel::Error(QStringLiteral("No settings key is open to access the value \"%1\".").arg(name));
    return *currentStore();
}

} // namespace

namespace vandrel {

int settingFromCheckState(Qt::CheckState state)
{
    switch (state) {
    case Qt::Unchecked: return 0;
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    }
    // Reached only for a number outside the enum's three states, which is then stored as
    // unchecked.
    return 0;
}

Qt::CheckState checkStateFromSetting(int value)
{
    switch (value) {
    case 1: return Qt::Checked;
    case 2: return Qt::PartiallyChecked;
    // A stored 0 and any other unknown number, such as 7, read back as an unchecked box.
    default: return Qt::Unchecked;
    }
}

} // namespace vandrel

bool OpenSettingsKey(const QString &subKey)
{
    // The earlier store object (if any) is replaced; destroying it saves its changes.
    currentStore() = vandrel::SettingsStore::open(QString::fromUtf16(vandrel::kSuiteSettingsRoot) + subKey);
    return currentStore() != nullptr;
}

vandrel::SettingsStore *SettingsRegistry()
{
    return currentStore().get();
}

void ReadSetting(const QString &name, const QString &defaultValue, QString &value)
{
    value = defaultValue;
    if (std::optional<QString> stored = openStore(name).readString(name))
        value = *stored;
}

void WriteSetting(const QString &name, const QString &value)
{
    openStore(name).writeString(name, value);
}

int ReadIntSetting(const QString &name, int defaultValue)
{
    return openStore(name).readInt(name).value_or(defaultValue);
}

void WriteIntSetting(const QString &name, int value)
{
    openStore(name).writeInt(name, value);
}

bool ReadFlagSetting(const QString &name, int defaultValue)
{
    return vandrel::isFlagSet(ReadIntSetting(name, defaultValue));
}

// A stored 256 gives false here, since its low byte is 0.
bool ReadByteFlagSetting(const QString &name, int defaultValue)
{
    return vandrel::isByteFlagSet(ReadIntSetting(name, defaultValue));
}

void CloseSettingsKey()
{
    // Moving the store out first leaves no store open even when sync raises, so a later read fails
    // with the no-key error instead of touching the old store.
    std::unique_ptr<vandrel::SettingsStore> store = std::move(currentStore());
    if (store)
        store->sync();
}
