/*
 * Reads and writes the installer's settings through the shared settings routines. The per-database
 * values go through the one key that OpenSettingsKey opens and CloseSettingsKey closes, and each
 * function here closes that key before it returns true. The defaults come from a separate store
 * that is opened only if it already exists. A single table of names and member pointers drives
 * both the reading and the writing of DatabaseValues, so both use the same names in the same
 * order.
 */
#include "AdministratorSettings.h"

#include "settings/SettingsRoutines.h"
#include "settings/SettingsStore.h"
#include "shell/ProgramProfiles.h"

namespace installer {

namespace {

const QString Username = QStringLiteral("Username");
const QString Database = QStringLiteral("Database");

// The name-value pairs of DatabaseValues in the order of the table.
struct ValueField {
    const char *name;
    // A pointer to a QString member, so one loop can reach any field through values.*member.
    QString DatabaseValues::*member;
};
const ValueField Fields[] = {
    {"Apps User", &DatabaseValues::appsUser},
    {"Arvenmoor User", &DatabaseValues::arvenmoorUser},
    {"Data Tablespace", &DatabaseValues::dataTablespace},
    {"Indx Tablespace", &DatabaseValues::indxTablespace},
    {"Temp Tablespace", &DatabaseValues::tempTablespace},
    {"Query User", &DatabaseValues::queryUser},
    {"Query Data Tablespace", &DatabaseValues::queryDataTablespace},
    {"Query Temp Tablespace", &DatabaseValues::queryTempTablespace},
    {"Import Executable", &DatabaseValues::importExecutable},
};

} // namespace

QString databaseSettingsKey(const QString &alias)
{
    // For example, an empty alias gives LOCAL, and an alias of A\B gives the single level A%5CB.
    QString level = alias.isEmpty() ? QStringLiteral("LOCAL") : alias;
    level.replace(u'\\', QStringLiteral("%5C"));
    return vandrel::installerProfile().writtenSettingsKey.arg(level);
}

QString defaultsSettingsKey()
{
    return QStringLiteral("Vandrel Administrator\\Defaults");
}

InstallerDefaults InstallerDefaults::read()
{
    InstallerDefaults defaults;
    const auto store = vandrel::SettingsStore::open(QString::fromUtf16(vandrel::kSuiteSettingsRoot) + defaultsSettingsKey(),
                                                    vandrel::SettingsStore::OpenMode::ExistingOnly);
    if (!store)
        return defaults;
    // Only a name the store holds overwrites the built-in value; a missing name leaves the default
    // in place.
    const auto take = [&store](const QString &name, QString &value) {
        if (std::optional<QString> stored = store->readString(name))
            value = *stored;
    };
    take(QStringLiteral("Schema Password"), defaults.schemaPassword);
    take(QStringLiteral("Query Password"), defaults.queryPassword);
    take(QStringLiteral("Query User"), defaults.queryUser);
    take(QStringLiteral("SQL Plus Program"), defaults.sqlPlusProgram);
    return defaults;
}

bool readLogonPrefill(QString &username, QString &database)
{
    if (!OpenSettingsKey(databaseSettingsKey(QString())))
        return false;
    // Comes from the same LOCAL key that an empty alias maps to; the logon name is SYS when none
    // is stored.
    ReadSetting(Username, QStringLiteral("SYS"), username);
    ReadSetting(Database, QString(), database);
    CloseSettingsKey();
    return true;
}

bool readDatabaseValues(const QString &alias, const InstallerDefaults &defaults, DatabaseValues &values)
{
    if (!OpenSettingsKey(databaseSettingsKey(alias)))
        return false;
    // The fallbacks: APPS and KRV are built in, and the query account takes the installer default.
    // Every other field falls back to an empty string.
    DatabaseValues builtIn;
    builtIn.appsUser = QStringLiteral("APPS");
    builtIn.arvenmoorUser = QStringLiteral("KRV");
    builtIn.queryUser = defaults.queryUser;
    for (const ValueField &field : Fields)
        ReadSetting(QString::fromLatin1(field.name), builtIn.*field.member, values.*field.member);
    CloseSettingsKey();
    return true;
}

bool writeDatabaseValues(const QString &alias, const DatabaseValues &values)
{
    if (!OpenSettingsKey(databaseSettingsKey(alias)))
        return false;
    // A fixed name is written, not the account that logged on.
    WriteSetting(Username, QStringLiteral("Sys"));
    WriteSetting(Database, alias);
    for (const ValueField &field : Fields)
        WriteSetting(QString::fromLatin1(field.name), values.*field.member);
    CloseSettingsKey();
    return true;
}

} // namespace installer
