#include "settings/SettingsStore.h"

#include "core/Errors.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsFormat.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>

namespace vandrel {

namespace {

QString typeName(const QVariant &data)
{
    return data.typeId() == QMetaType::Int ? QStringLiteral("an integer") : QStringLiteral("a string");
}

[[noreturn]] void raiseWrongType(const QString &name, const QVariant &data, const QString &wanted)
{
    throw Error(QStringLiteral("Invalid data type for the setting \"%1\": it holds %2, not %3.")
                    .arg(name, typeName(data), wanted));
}

bool keyExists(QSettings &settings, const QString &group)
{
    // A key exists when it was created (its marker) or holds values or sub-keys.
    settings.beginGroup(group);
    const bool exists = !settings.allKeys().isEmpty();
    settings.endGroup();
    return exists;
}

// Waits for the writers' lock in short steps (QLockFile::lock() backs off to seconds),
// giving up after a while rather than hanging the program at start-up.
bool takeLock(QLockFile &lock)
{
    QDeadlineTimer deadline(std::chrono::seconds(30));
    while (!lock.tryLock(0)) {
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

// The stores of this program that are alive. They share QSettings' view of the file,
// so one store's pending changes would be written while another store is opened.
QMutex liveStoresMutex;
QList<SettingsStore *> liveStores;

} // namespace

QString settingsFilePath()
{
    const QString fromEnvironment = qEnvironmentVariable("VANDREL_SETTINGS_FILE");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Arvenmoor Consultants Inc./HKEY_CURRENT_USER.reg"));
}

std::unique_ptr<SettingsStore> SettingsStore::open(const QString &keyPath, OpenMode mode)
{
    const QStringList levels = settingsKeyLevels(keyPath);
    // A line break cannot stand in a key header of the file.
    if (levels.isEmpty() || keyPath.contains(u'\n') || keyPath.contains(u'\r'))
        return nullptr;

    const QString path = settingsFilePath();
    saveOpenStores();
    std::unique_ptr<QSettings> settings;
    {
        // QSettings reads the file at construction without its lock and then takes the
        // file's size and time from the path: a write landing in between leaves it
        // taking old contents for current, and its next write would drop the other
        // program's values. Reading under the writers' lock keeps the two in step.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QLockFile lock(path + QStringLiteral(".lock"));
        if (!takeLock(lock))
            return nullptr;
        settings = std::make_unique<QSettings>(path, settingsFormat());
    }
    if (settings->status() != QSettings::NoError || !settings->isWritable())
        return nullptr;

    const QString group = settingsGroupOf(keyPath);
    if (!keyExists(*settings, group)) {
        if (mode == OpenMode::ExistingOnly)
            return nullptr;
        const StoredSetting marker{levels.join(u'\\'), {}};
        settings->setValue(group + u'/' + settingsKeyMarker(), QVariant::fromValue(marker));
        settings->sync();
        if (settings->status() != QSettings::NoError)
            return nullptr;
    }
    return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(settings), levels.join(u'\\'), group));
}

SettingsStore::SettingsStore(std::unique_ptr<QSettings> settings, QString keyPath, QString group)
    : m_settings(std::move(settings)), m_keyPath(std::move(keyPath)), m_group(std::move(group))
{
    QMutexLocker lock(&liveStoresMutex);
    liveStores.append(this);
}

SettingsStore::~SettingsStore()
{
    QMutexLocker lock(&liveStoresMutex);
    liveStores.removeOne(this);
    // QSettings writes what is pending as it goes.
}

void SettingsStore::saveOpenStores()
{
    // Opening reads the file under the writers' lock; a pending change of another store
    // would make QSettings write it right then and wait for that same lock.
    QMutexLocker lock(&liveStoresMutex);
    for (SettingsStore *store : std::as_const(liveStores)) {
        try {
            store->sync();
        } catch (const Error &) {
            // The store keeps its error and raises it at its own sync.
        }
    }
}

QString SettingsStore::qsettingsKey(const QString &name) const
{
    return m_group + u'/' + settingsValueKeyOf(name);
}

bool SettingsStore::contains(const QString &name) const
{
    return m_settings->contains(qsettingsKey(name));
}

std::optional<QString> SettingsStore::readString(const QString &name) const
{
    const QVariant stored = m_settings->value(qsettingsKey(name));
    if (!stored.isValid())
        return std::nullopt;
    const QVariant data = stored.value<StoredSetting>().data;
    if (data.typeId() != QMetaType::QString)
        raiseWrongType(name, data, QStringLiteral("a string"));
    return data.toString();
}

std::optional<int> SettingsStore::readInt(const QString &name) const
{
    const QVariant stored = m_settings->value(qsettingsKey(name));
    if (!stored.isValid())
        return std::nullopt;
    const QVariant data = stored.value<StoredSetting>().data;
    if (data.typeId() != QMetaType::Int)
        raiseWrongType(name, data, QStringLiteral("an integer"));
    return data.toInt();
}

void SettingsStore::writeString(const QString &name, const QString &value)
{
    m_dirty = true;
    m_settings->setValue(qsettingsKey(name), QVariant::fromValue(StoredSetting{name, value}));
}

void SettingsStore::writeInt(const QString &name, int value)
{
    m_dirty = true;
    m_settings->setValue(qsettingsKey(name), QVariant::fromValue(StoredSetting{name, value}));
}

QStringList SettingsStore::valueNames() const
{
    QStringList names;
    m_settings->beginGroup(m_group);
    for (const QString &key : m_settings->childKeys()) {
        if (key != settingsKeyMarker())
            names.append(m_settings->value(key).value<StoredSetting>().name);
    }
    m_settings->endGroup();
    return names;
}

void SettingsStore::sync()
{
    // Without changes QSettings would re-read the file outside its lock (see open()).
    if (m_dirty) {
        m_dirty = false;
        m_settings->sync();
    }
    if (m_settings->status() != QSettings::NoError)
        throw Error(QStringLiteral("The settings could not be saved to \"%1\".").arg(m_settings->fileName()));
}

} // namespace vandrel
