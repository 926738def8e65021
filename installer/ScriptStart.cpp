/*
 * Builds how SQL*Plus is started on one of the two installer scripts. The builders fill a
 * ScriptCall with the connect account, the alias and the script's positional arguments.
 * sqlPlusInput turns a call into three input lines, and scriptRunStart wraps them into a
 * vandrel::ProgramStart with fixed flags, the working folder and a log file. Passwords travel only
 * in the standard input, never in the argument list.
 */
#include "ScriptStart.h"

#include <QDir>
#include <QFileInfo>

namespace installer {

QString aliasArgument(const QString &alias)
{
    // An empty alias becomes a quoted blank so the script still receives its last positional
    // argument; otherwise the alias is upper-cased: "prod" gives "PROD".
    return alias.isEmpty() ? QStringLiteral("\" \"") : alias.toUpper();
}

ScriptCall objectScriptCall(const QString &schemaUser, const QString &schemaPassword, const QString &appsUser,
                            const QString &appsPassword, const QString &dataTablespace,
                            const QString &indexTablespace, const QString &alias)
{
    ScriptCall call;
    call.script = ObjectScript;
    call.connectUser = schemaUser;
    call.connectPassword = schemaPassword;
    call.alias = alias;
    // The script reads its arguments by position, so this order must match it; passwords are the
    // only values not upper-cased.
    call.arguments = {schemaUser.toUpper(),     schemaPassword,          appsUser.toUpper(),     appsPassword,
                      dataTablespace.toUpper(), indexTablespace.toUpper(), aliasArgument(alias)};
    return call;
}

ScriptCall roleScriptCall(const QString &logonUser, const QString &logonPassword, const QString &schemaUser,
                          const QString &schemaPassword, const QString &appsUser, const QString &appsPassword,
                          const QString &queryUser, const QString &queryPassword,
                          const QString &queryDataTablespace, const QString &queryTempTablespace,
                          const QString &alias)
{
    ScriptCall call;
    call.script = RoleScript;
    call.connectUser = logonUser;
    call.connectPassword = logonPassword;
    call.alias = alias;
    // Eleven positional values; the logon user appears both as the connect account and as the
    // first argument.
    call.arguments = {logonUser.toUpper(),           logonPassword,     schemaUser.toUpper(),
                      schemaPassword,                appsUser.toUpper(), appsPassword,
                      queryUser.toUpper(),           queryPassword,     queryDataTablespace.toUpper(),
                      queryTempTablespace.toUpper(), aliasArgument(alias)};
    return call;
}

QString sqlPlusInput(const ScriptCall &call)
{
    // The connect line uses the alias exactly as typed, unlike the upper-cased argument. User sys,
    // password x, alias prod give "CONNECT sys/x@prod AS SYSDBA".
    QString connect = QStringLiteral("CONNECT ") + call.connectUser + u'/' + call.connectPassword;
    if (!call.alias.isEmpty())
        connect += u'@' + call.alias;
    // Upper-casing first makes "sys", "Sys" and "SYS" all connect AS SYSDBA.
    if (call.connectUser.toUpper() == QStringLiteral("SYS"))
        connect += QStringLiteral(" AS SYSDBA");
    // EXIT after the script ends SQL*Plus instead of leaving it waiting for more input.
    return connect + u'\n' + u'@' + call.script + u' ' + call.arguments.join(u' ') + u'\n' + QStringLiteral("EXIT\n");
}

vandrel::ProgramStart scriptRunStart(const QString &program, const QString &folder, const ScriptCall &call)
{
    vandrel::ProgramStart start;
    start.program = program;
    start.arguments = {QStringLiteral("-s"), QStringLiteral("/nolog")};
    start.standardInput = sqlPlusInput(call);
    start.workingFolder = folder;
    // completeBaseName drops only the last suffix: "cr8_krv_objects.sql" gives
    // "cr8_krv_objects.log" in the folder.
    start.outputFile = QDir(folder).filePath(QFileInfo(call.script).completeBaseName() + QStringLiteral(".log"));
    start.detached = true;
    return start;
}

} // namespace installer
