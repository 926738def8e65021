#pragma once
#include "process/ProcessLauncher.h"

#include <QString>
#include <QStringList>

namespace installer {

// SQL*Plus on one of the installer's scripts. The program starts with "-s /nolog" alone,
// so no password shows in the process list; the connect, the script call with its
// arguments and "exit" reach it through its standard input. It runs in the scripts'
// folder, outlives the installer, and writes its output to a log beside the script.
struct ScriptCall {
    QString script;          // "cr8_krv_objects.sql"
    QString connectUser;     // the account SQL*Plus connects as
    QString connectPassword;
    QString alias;           // empty: the local database
    QStringList arguments;   // as the script receives them (see the builders below)
};

// What the step's page shows once SQL*Plus has started: this, then the log's path.
inline const QString ScriptLogText = QStringLiteral("SQL*Plus log: ");

inline const QString ObjectScript = QStringLiteral("cr8_krv_objects.sql");
inline const QString RoleScript = QStringLiteral("cr8_krv_role.sql");

// The alias as the last argument: itself, or a double-quoted blank when it is empty.
QString aliasArgument(const QString &alias);

// The object script's seven arguments: schema user, schema password, Applications user,
// Applications password, data tablespace, index tablespace, alias. Names are upper-cased;
// passwords pass as typed, since a database with case-sensitive logons would refuse an
// upper-cased one.
ScriptCall objectScriptCall(const QString &schemaUser, const QString &schemaPassword, const QString &appsUser,
                            const QString &appsPassword, const QString &dataTablespace,
                            const QString &indexTablespace, const QString &alias);

// The role script's eleven arguments: logon user and password, schema user and password,
// Applications user and password, query user and password, the query account's default
// and temporary tablespaces, alias. SQL*Plus connects as the logon user (AS SYSDBA for SYS).
ScriptCall roleScriptCall(const QString &logonUser, const QString &logonPassword, const QString &schemaUser,
                          const QString &schemaPassword, const QString &appsUser, const QString &appsPassword,
                          const QString &queryUser, const QString &queryPassword,
                          const QString &queryDataTablespace, const QString &queryTempTablespace,
                          const QString &alias);

// What SQL*Plus reads: the connect, the script call and exit, one line each.
QString sqlPlusInput(const ScriptCall &call);

// The start: program (a path or a name on the PATH), "-s /nolog", the input, the
// scripts' folder as working folder, the log "<script>.log" there, detached.
vandrel::ProgramStart scriptRunStart(const QString &program, const QString &folder, const ScriptCall &call);

} // namespace installer
