#pragma once
#include <QString>

// The installer's settings: one key per database logged on to, and the defaults of the
// installer itself (the default passwords, the query-only account's default name and the
// SQL*Plus program), which it reads and never writes. No password is ever written.
namespace installer {

// "Vandrel Administrator\Databases\" + the alias, or "LOCAL" for an empty alias. The
// alias is one key level: a "\" in it opens no sub-key.
QString databaseSettingsKey(const QString &alias);
// "Vandrel Administrator\Defaults".
QString defaultsSettingsKey();

struct InstallerDefaults {
    QString schemaPassword = QStringLiteral("WBZ");
    QString queryPassword = QStringLiteral("TOVLE");
    QString queryUser = QStringLiteral("KRV_QUERY");
    QString sqlPlusProgram = QStringLiteral("sqlplus");

    // The stored values over the built-in ones; a missing key is not created.
    static InstallerDefaults read();
};

// The values kept per database, in the order they are read and written.
struct DatabaseValues {
    QString appsUser;
    QString arvenmoorUser;
    QString dataTablespace;
    QString indxTablespace;
    QString tempTablespace;
    QString queryUser;
    QString queryDataTablespace;
    QString queryTempTablespace;
    QString importExecutable;
};

// The logon pre-fill from the "LOCAL" key: false when the key cannot be opened.
bool readLogonPrefill(QString &username, QString &database);

// The values of the alias's key with their defaults; false when the key cannot be opened.
bool readDatabaseValues(const QString &alias, const InstallerDefaults &defaults, DatabaseValues &values);

// Writes "Username" = "Sys", "Database" and the values under the alias's key; false
// when the key cannot be opened.
bool writeDatabaseValues(const QString &alias, const DatabaseValues &values);

} // namespace installer
