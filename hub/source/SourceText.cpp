/*
 * Turns dictionary values into the texts of the source pane, error pane and column list. Lines are
 * stripped or split, then joined back with CR LF after the create header, and trigger and column
 * texts are assembled from their dictionary fields. The functions share only the two break
 * constants and keep no state, so they can be called in any order.
 */
#include "SourceText.h"

#include <QRegularExpression>

namespace hub::sourcetext {

namespace {
// CR LF is stripped from dictionary lines and appended after every pane line, while a bare LF ends
// the header.
const QString CrLf = QStringLiteral("\r\n");
const QString Lf = QStringLiteral("\n");

// Types whose length says nothing the type name does not.
bool lengthHidden(const QString &dataType)
{
    // Matched exactly and case-sensitively, so only an upper-case type name hides its length.
    static const QStringList hidden = {
        QStringLiteral("DATE"), QStringLiteral("MLSLABEL"), QStringLiteral("LONG"),  QStringLiteral("LONG RAW"),
        QStringLiteral("CLOB"), QStringLiteral("BLOB"),     QStringLiteral("BFILE"), QStringLiteral("CFILE"),
    };
    return hidden.contains(dataType);
}
} // namespace

QString withoutLineBreak(const QString &line)
{
    // Only the line's own break goes: a CR LF as a whole, else a lone LF.
    if (line.endsWith(CrLf))
        return line.chopped(2);
    if (line.endsWith(Lf))
        return line.chopped(1);
    return line;
}

QStringList splitLines(const QString &text)
{
    // CR LF is tried before LF and CR, so "a\r\nb" splits into two lines rather than three with an
    // empty middle.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineBreak);
    // Only one trailing empty entry goes: "a\n\n" gives "a" and "", and an empty text still gives
    // one empty line.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString paneText(const QString &kind, const QString &owner, const QString &name, const QStringList &lines)
{
    QString text = CreateHeader;
    // Example: VIEW, HR, EMP_V gives "Create Or Replace VIEW HR.EMP_V", LF, "As", LF, then each
    // line with CR LF; other kinds rely on their lines to name the object.
    if (kind == QLatin1String("VIEW"))
        text += kind + u' ' + owner + u'.' + name + Lf + QStringLiteral("As");
    text += Lf;
    for (const QString &line : lines)
        text += line + CrLf;
    return text;
}

QStringList triggerLines(const QString &description, const QString &whenClause, const QString &body)
{
    QStringList lines = splitLines(QStringLiteral("TRIGGER ") + description);
    if (!whenClause.isEmpty())
        lines << QStringLiteral("WHEN (") + whenClause + u')';
    if (!body.isEmpty())
        lines << splitLines(body);
    return lines;
}

QString errorLine(const QString &name, qint64 line, qint64 position, const QString &text)
{
    // Joined, not formatted: a message may hold "%" signs.
    return QStringLiteral("[Error] ") + name + QStringLiteral("(Row:") + QString::number(line + 1)
        + QStringLiteral(", Col:") + QString::number(position) + QStringLiteral("): ") + text;
}

QString noErrorsLine(const QString &name) { return QStringLiteral("[No Errors] ") + name; }

QString columnTypeText(const ColumnType &column)
{
    QString size;
    // A length below 1, an owned object type or a hidden type shows no size.
    if (column.length >= 1 && column.typeOwner.isEmpty() && !lengthHidden(column.dataType))
        size = QString::number(column.length);
    // NUMBER ignores the length: precision 10 and scale 2 give "NUMBER(10,2)", and both 0 give a
    // bare "NUMBER".
    if (column.dataType == QLatin1String("NUMBER")) {
        size.clear();
        if (column.precision != 0)
            size = QString::number(column.precision);
        if (column.scale != 0)
            size += u',' + QString::number(column.scale);
    }
    QString type = column.dataType;
    if (!size.isEmpty())
        type += u'(' + size + u')';
    if (!column.typeModifier.isEmpty())
        type = column.typeModifier + u' ' + type;
    return type;
}

} // namespace hub::sourcetext
