#pragma once
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QSettings;

namespace vandrel {

// The settings of the current user: one file for the whole tree of keys, under the
// user's configuration folder, or the file named by VANDREL_SETTINGS_FILE.
QString settingsFilePath();

// A store bound to one key of the current user's settings, read and written value by
// value with their types (strings and 32-bit integers).
//
// Key levels and value names are matched without regard to case; a name with trailing
// blanks is another name. Changes reach the file at sync() (and when the store is
// destroyed); QSettings merges them into the file under its lock, so programs that
// write at the same time keep each other's values (the later write of one value wins).
// Opening reads the file under that same lock (see open() for why).
//
// QSettings notices another program's write by the file's size and modification time,
// so a write of exactly the same size within the file system's timestamp granularity
// (a few milliseconds) of the one before can go unnoticed; programs write at close,
// far apart from that.
//
// Only this class should open the settings file with QSettings in a program: opening
// first saves the pending changes of the program's other stores, which share
// QSettings' view of the file. GUI thread only, like the routines that use it.
class SettingsStore {
public:
    enum class OpenMode { CreateIfMissing, ExistingOnly };

    // Opens the key (levels separated by "\", relative to the current user's root).
    // Returns nullptr when the settings file cannot be read or written, when its folder
    // cannot be created, or, with ExistingOnly, when the key does not exist.
    static std::unique_ptr<SettingsStore> open(const QString &keyPath,
                                               OpenMode mode = OpenMode::CreateIfMissing);
    ~SettingsStore();
    SettingsStore(const SettingsStore &) = delete;
    SettingsStore &operator=(const SettingsStore &) = delete;

    QString keyPath() const { return m_keyPath; }

    bool contains(const QString &name) const;
    // The stored value, nothing when there is none. A value of the other type raises
    // vandrel::Error naming the value.
    std::optional<QString> readString(const QString &name) const;
    std::optional<int> readInt(const QString &name) const;

    // Replaces any value of that name (of either type).
    void writeString(const QString &name, const QString &value);
    void writeInt(const QString &name, int value);

    // The names of the key's own values, as they were written.
    QStringList valueNames() const;

    // Writes pending changes to the file; raises vandrel::Error when that is refused.
    void sync();

private:
    SettingsStore(std::unique_ptr<QSettings> settings, QString keyPath, QString group);
    static void saveOpenStores();
    QString qsettingsKey(const QString &name) const;

    std::unique_ptr<QSettings> m_settings;
    QString m_keyPath;
    QString m_group;
    bool m_dirty = false;
};

} // namespace vandrel
