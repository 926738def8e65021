#pragma once
#include <QString>
#include <QStringList>

// The text rules of the source pane, the error pane and the column list, apart from
// the queries that feed them.
namespace hub::sourcetext {

// The header every pane text starts with: the compile command runs the text as it stands.
inline const QString CreateHeader = QStringLiteral("Create Or Replace ");
inline const QString SourceNotAvailable = QStringLiteral("(Source not available)");

// A dictionary source line without its own line break: exactly one trailing LF or
// CR LF is removed (a line that ends in text keeps every character).
QString withoutLineBreak(const QString &line);

// Splits a multi-line dictionary value into lines at CR LF, LF or CR; a final line
// break ends the last line and starts no empty one.
QStringList splitLines(const QString &text);

// The whole pane text for a kind: a view is headed by its kind, owner and name and "As",
// any other kind by the bare header. The lines each end in CR LF.
QString paneText(const QString &kind, const QString &owner, const QString &name, const QStringList &lines);

// A trigger's text rebuilt from all_triggers, for a trigger whose source the dictionary
// does not keep: "TRIGGER " and the description, a WHEN line when there is a condition,
// then the body.
QStringList triggerLines(const QString &description, const QString &whenClause, const QString &body);

// One line of the error pane. The row is the dictionary's line + 1: the pane's first row
// holds the header.
QString errorLine(const QString &name, qint64 line, qint64 position, const QString &text);
QString noErrorsLine(const QString &name);

// The type text of a column in the column list ("VARCHAR2(30)", "NUMBER(10,2)",
// "REF ADDRESS_T", ...).
struct ColumnType {
    QString dataType;
    qint64 length = 0;
    qint64 precision = 0; // a null reads as 0
    qint64 scale = 0;
    QString typeOwner; // empty unless the dictionary knows object types
    QString typeModifier;
};
QString columnTypeText(const ColumnType &column);

} // namespace hub::sourcetext
