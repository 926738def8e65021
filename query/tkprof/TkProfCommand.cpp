#include "TkProfCommand.h"

namespace query {

namespace {
const QString ReportFile = QStringLiteral("QueryVandrel.trc");
const QString SortList = QStringLiteral("( prsela, exeela, fchela )");
} // namespace

QString shellWord(const QString &value)
{
    QString word = QStringLiteral("'");
    for (const QChar c : value) {
        if (c == QLatin1Char('\''))
            word += QStringLiteral("'\\''");
        else
            word += c;
    }
    word += QLatin1Char('\'');
    return word;
}

QString tkProfCommand(const TkProfCommandValues &values)
{
    return QStringLiteral("export ORACLE_SID=") + shellWord(values.oracleSid) + QStringLiteral(";")
        + QStringLiteral("export ORAENV_ASK=NO;") + QStringLiteral(". oraenv;") + QStringLiteral("tkprof ")
        + shellWord(values.traceFile) + QLatin1Char(' ') + ReportFile + QLatin1Char(' ')
        + (values.includeSys ? QStringLiteral(" sys=yes") : QStringLiteral(" sys=no")) + QStringLiteral(" Sort=")
        + shellWord(SortList) + QStringLiteral("&&") + QStringLiteral(" cat ") + ReportFile;
}

QString traceListCommand(const QString &traceDirectory)
{
    // One name a line, each followed by the comma the listing's reader cuts at ("ls -m"
    // packs several names on a line, of which the reader keeps only the first).
    return QStringLiteral("ls -1t ") + shellWord(traceDirectory) + QStringLiteral("/*.trc | sed 's/$/,/'");
}

} // namespace query
