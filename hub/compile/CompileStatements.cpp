/*
 * String builders only: nothing here touches the database, and each result depends on its
 * arguments alone.
 */
#include "compile/CompileStatements.h"

namespace hub::compiletext {

namespace {

// Doubles each quote inside, then wraps the whole name: a"b becomes "a""b".
QString quoted(const QString &name)
{
    QString text = name;
    text.replace(u'"', QStringLiteral("\"\""));
    return u'"' + text + u'"';
}

} // namespace

QString alterCompileStatement(const QString &kind, const QString &owner, const QString &name, bool debug)
{
    // Owner and name are quoted separately and joined by an unquoted dot: SCOTT and EMP_PKG give
    // "SCOTT"."EMP_PKG".
    const QString object = quoted(owner) + u'.' + quoted(name);
    const QString compile = debug ? QStringLiteral(" Compile Debug") : QStringLiteral(" Compile");
    // The body kinds must match exactly; PACKAGE BODY for SCOTT and P with debug yields Alter
    // Package "SCOTT"."P" Compile Debug Body.
    if (kind == QLatin1String("PACKAGE BODY"))
        return QStringLiteral("Alter Package ") + object + compile + QStringLiteral(" Body");
    if (kind == QLatin1String("TYPE BODY"))
        return QStringLiteral("Alter ") + QStringLiteral("TYPE") + u' ' + object + compile + QStringLiteral(" Body");
    // Any other kind goes in unquoted, as the tree wrote it: PROCEDURE gives Alter PROCEDURE
    // "S"."X" Compile.
    return QStringLiteral("Alter ") + kind + u' ' + object + compile;
}

QString compileCaption(const QString &kind, const QString &name, bool debug)
{
    return QStringLiteral("ALTER ") + kind + u' ' + name + (debug ? QStringLiteral(" COMPILE DEBUG") : QStringLiteral(" COMPILE"));
}

QString notCompilableCaption(const QString &kind, const QString &name) { return kind + u' ' + name; }

QString hasErrorsMessage(const QString &kind, const QString &name)
{
    // Unlike the statements, messages lower-case the kind: PACKAGE BODY and P give "package body P
    // Has Errors."
    return QStringLiteral("%1 %2 Has Errors.").arg(kind.toLower(), name);
}

QString recompiledMessage(const QString &kind, const QString &name, bool debug)
{
    if (debug)
        return QStringLiteral("%1 %2 successfully compiled with Debug Information.").arg(kind.toLower(), name);
    // Only the non-debug text begins with ALTER, followed by the lower-case kind.
    return QStringLiteral("ALTER %1 %2 successfully re-compiled.").arg(kind.toLower(), name);
}

QString compiledWithErrorsMessage(const QString &kind, const QString &name)
{
    return QStringLiteral("%1 %2 compiled With Errors.").arg(kind.toLower(), name);
}

QString compileFailedMessage(const QString &kind, const QString &name)
{
    return QStringLiteral("%1 %2 Compile Failed.").arg(kind.toLower(), name);
}

QString compiledMessage(const QString &kind, const QString &name)
{
    return QStringLiteral("%1 %2 successfully compiled.").arg(kind.toLower(), name);
}

} // namespace hub::compiletext
