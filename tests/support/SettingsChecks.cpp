/*
 * Reads a settings file, parses it into entries and reports each one that looks like a stored
 * password, optionally only at or below one key path. An entry without valid data is treated as a
 * key and checked only by its path. A value is reported at most once: for a name mentioning
 * password or pwd, or else for holding or naming a given password. describeFindings turns the list
 * into one line per finding.
 */
#include "support/SettingsChecks.h"

#include "settings/SettingsFile.h"
#include "settings/SettingsStore.h"

#include <QFile>

namespace vandrel::testing {

namespace {

bool underKey(const QString &candidate, const QString &keyPath)
{
    // Levels are compared, not raw text, so a key whose last level merely begins with the wanted
    // one does not match. A deeper candidate matches when its first levels equal the wanted ones
    // in any case.
    const QStringList wanted = settingsKeyLevels(keyPath);
    const QStringList levels = settingsKeyLevels(candidate);
    if (levels.size() < wanted.size())
        return false;
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        if (levels.at(i).compare(wanted.at(i), Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

bool revealsPassword(const QString &text, const QString &password)
{
    // An empty password is contained in every text, so it would report everything.
    if (password.isEmpty())
        return false;
    // Short passwords only count as a whole value, or every text would match "a".
    return password.size() >= 4 ? text.contains(password) : text == password;
}

} // namespace

QList<PasswordFinding> findStoredPasswords(const QString &settingsFile, const QStringList &passwords,
                                           const QString &keyPath)
{
    QFile file(settingsFile);
    // A file that cannot be opened reports nothing, just like a missing one.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<PasswordFinding> findings;
    for (const SettingsFileEntry &entry : parseSettingsFile(file.readAll())) {
        if (!keyPath.isEmpty() && !underKey(entry.keyPath, keyPath))
            continue;
        if (!entry.data.isValid()) {
            for (const QString &password : passwords) {
                if (revealsPassword(entry.keyPath, password)) {
                    findings.append({entry.keyPath, QString(), QStringLiteral("its key path holds a password")});
                    break;
                }
            }
            continue;
        }
        const QString &name = entry.valueName;
        // This check needs no password list, so it still runs when none is given.
        if (name.contains(QLatin1String("password"), Qt::CaseInsensitive)
            || name.contains(QLatin1String("pwd"), Qt::CaseInsensitive)) {
            findings.append({entry.keyPath, name, QStringLiteral("its name speaks of a password")});
            continue;
        }
        // Data that is not a string is checked only by its name: an integer 1234 is not reported
        // for the password "1234".
        const QString value = entry.data.typeId() == QMetaType::QString ? entry.data.toString() : QString();
        for (const QString &password : passwords) {
            if (revealsPassword(value, password) || revealsPassword(name, password)) {
                findings.append({entry.keyPath, name, QStringLiteral("it holds a password given to the program")});
                break;
            }
        }
    }
    return findings;
}

QList<PasswordFinding> findStoredPasswordsInSettings(const QStringList &passwords, const QString &keyPath)
{
    return findStoredPasswords(settingsFilePath(), passwords, keyPath);
}

QString describeFindings(const QList<PasswordFinding> &findings)
{
    QStringList lines;
    for (const PasswordFinding &f : findings)
        lines.append(QStringLiteral("[%1] \"%2\": %3").arg(f.keyPath, f.valueName, f.reason));
    return lines.join(u'\n');
}

} // namespace vandrel::testing
