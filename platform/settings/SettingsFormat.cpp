/*
 * Connects QSettings to the settings file. readSettings turns the parsed entries into a flat map
 * whose keys are case-folded, escaped groups and value names, and each StoredSetting keeps the
 * name as written. writeSettings turns that map back into file entries. A key's marker entry
 * carries its path as written, so a key without values survives and keeps its spelling.
 * settingsFormat registers the pair with QSettings once.
 */
#include "settings/SettingsFormat.h"

#include "settings/SettingsFile.h"

#include <QIODevice>
#include <QMap>
#include <QStringList>

namespace vandrel {

namespace {

// "%" starts an escape; real names never produce a bare "%" or "%40".
const QString kKeyMarker = QStringLiteral("%");
// The empty value name, "@" in the file, is stored under this key by settingsValueKeyOf.
const QString kDefaultValueKey = QStringLiteral("%40");

QString escapeLevel(const QString &name)
{
    // "%" is escaped before "/", so the "%" of "%2F" is not escaped again: "A/b%" becomes
    // "a%2Fb%25".
    QString folded = name.toCaseFolded();
    folded.replace(u'%', QLatin1String("%25"));
    folded.replace(u'/', QLatin1String("%2F"));
    return folded;
}

QString unescapeLevel(QString level)
{
    // Reversed in the opposite order, so a name holding a literal "%2F" (escaped as "%252F") comes
    // back as "%2F", not "/".
    level.replace(QLatin1String("%2F"), QLatin1String("/"));
    level.replace(QLatin1String("%25"), QLatin1String("%"));
    return level;
}

bool readSettings(QIODevice &device, QSettings::SettingsMap &map)
{
    for (const SettingsFileEntry &entry : parseSettingsFile(device.readAll())) {
        const QString group = settingsGroupOf(entry.keyPath);
        // A path without levels has no group and is skipped.
        if (group.isEmpty())
            continue;
        if (!entry.data.isValid()) {
            map.insert(group + u'/' + kKeyMarker, QVariant::fromValue(StoredSetting{entry.keyPath, {}}));
            continue;
        }
        // The map replaces on insert, so of two value lines that differ only in case, the later
        // one wins.
        map.insert(group + u'/' + settingsValueKeyOf(entry.valueName),
                   QVariant::fromValue(StoredSetting{entry.valueName, entry.data}));
    }
    // Lines that could not be read are dropped; the rest of the file always stands.
    return true;
}

bool writeSettings(QIODevice &device, const QSettings::SettingsMap &map)
{
    QMap<QString, QString> keyPathOfGroup;
    QMap<QString, QList<SettingsFileEntry>> valuesOfGroup;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const qsizetype split = it.key().lastIndexOf(u'/');
        // split <= 0 skips keys without a group; entries that do not hold a StoredSetting are
        // ignored.
        if (split <= 0 || !it.value().canConvert<StoredSetting>())
            continue;
        const QString group = it.key().left(split);
        const StoredSetting stored = it.value().value<StoredSetting>();
        if (it.key().mid(split + 1) == kKeyMarker) {
            keyPathOfGroup.insert(group, stored.name);
            continue;
        }
        // A group that has values but no marker gets an empty path, which is filled in below.
        if (!keyPathOfGroup.contains(group))
            keyPathOfGroup.insert(group, {});
        valuesOfGroup[group].append({QString(), stored.name, stored.data});
    }

    QList<SettingsFileEntry> entries;
    // keyPathOfGroup is ordered, so keys are written sorted by folded group, with a parent before
    // its sub-keys.
    for (auto it = keyPathOfGroup.cbegin(); it != keyPathOfGroup.cend(); ++it) {
        QString keyPath = it.value();
        if (keyPath.isEmpty()) {
            // A key known only by its values: its levels as folded are the best name left.
            QStringList levels = it.key().split(u'/');
            for (QString &level : levels)
                level = unescapeLevel(level);
            keyPath = levels.join(u'\\');
        }
        entries.append({keyPath, QString(), QVariant()});
        for (SettingsFileEntry value : valuesOfGroup.value(it.key())) {
            value.keyPath = keyPath;
            entries.append(value);
        }
    }
    const QByteArray text = formatSettingsFile(entries);
    // Reports success only when every byte was written.
    return device.write(text) == text.size();
}

} // namespace

QSettings::Format settingsFormat()
{
    // Registered with Qt::CaseSensitive: the store folds case into the keys itself
    // (see StoredSetting), and Qt asserts on a case-insensitive custom format on Linux.
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("reg"), readSettings, writeSettings, Qt::CaseSensitive);
    return format;
}

QString settingsGroupOf(const QString &keyPath)
{
    QStringList levels = settingsKeyLevels(keyPath);
    for (QString &level : levels)
        level = escapeLevel(level);
    // For example, "Software\My/App" gives "software/my%2Fapp".
    return levels.join(u'/');
}

QString settingsValueKeyOf(const QString &valueName)
{
    return valueName.isEmpty() ? kDefaultValueKey : escapeLevel(valueName);
}

QString settingsKeyMarker()
{
    return kKeyMarker;
}

} // namespace vandrel
