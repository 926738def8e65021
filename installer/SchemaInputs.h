#pragma once
#include <QList>
#include <QString>

// The checks on what the installer splices into DDL, the import batch file and the
// SQL*Plus input: there no bind variable can carry a value, so a value that could change
// what runs stops the step before anything is written, sent or started. Each failure
// raises vandrel::Error naming the field by its label; a password is never shown.
namespace installer {

struct NamedValue {
    QString label; // "Data TableSpace", "Schema Password", ...
    QString value;
    bool secret = false;
};

// Each value must be a plain Oracle identifier (IsPlainIdentifier); the first that is
// not raises. An empty value is not one either.
void requirePlainIdentifiers(const QList<NamedValue> &values);

// The database alias goes into the batch file ("UserId=KRV@alias") and onto the SQL*Plus
// connect line: no blank, no double quote, none of & | < > ^ % and no control character.
void requireSafeAlias(const QString &alias);

// The import executable's path goes into the batch file, double-quoted when it holds a
// blank: no double quote, no % and no control character.
void requireSafeExecutablePath(const QString &path);

// Labels of the fields, as the messages name them.
namespace labels {
inline const QString SchemaUser = QStringLiteral("Database Schema");
inline const QString SchemaPassword = QStringLiteral("Schema Password");
inline const QString DataTablespace = QStringLiteral("Data TableSpace");
inline const QString IndexTablespace = QStringLiteral("Index TableSpace");
inline const QString TempTablespace = QStringLiteral("Temporary TableSpace");
inline const QString AppsUser = QStringLiteral("Application Schema");
inline const QString AppsPassword = QStringLiteral("APPS Password");
inline const QString ImportExecutable = QStringLiteral("Import Executable");
inline const QString QueryUser = QStringLiteral("Query Database Schema");
inline const QString QueryPassword = QStringLiteral("Query Password");
inline const QString QueryDataTablespace = QStringLiteral("Query Default TableSpace");
inline const QString QueryTempTablespace = QStringLiteral("Query Temporary TableSpace");
inline const QString LogonUser = QStringLiteral("Logon User Name");
inline const QString LogonPassword = QStringLiteral("Logon Password");
inline const QString Database = QStringLiteral("Database");
} // namespace labels

} // namespace installer
