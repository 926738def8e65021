#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace vdb {

// A bind-variable marker (":NAME" or ":1") found in a statement's text.
struct Marker {
    QString name;  // upper case, without the colon
    int start = 0; // offset of the colon
    int length = 0; // colon included
};

// Finds the markers of a statement, in text order (repeats included). Markers inside
// string literals, quoted identifiers and comments are not markers, nor are "::" and ":=".
QList<Marker> scanMarkers(const QString &sql);

// The distinct marker names in order of first occurrence.
QStringList markerNames(const QList<Marker> &markers);

// Replaces every marker with the text the function returns for it.
QString rewriteMarkers(const QString &sql, const QList<Marker> &markers,
                       const std::function<QString(const Marker &)> &replacement);

// The 1-based line and column of a 0-based character offset.
struct TextPosition {
    int line = 0;
    int column = 0;
};
TextPosition positionOfOffset(const QString &text, int offset);

// One token of a statement. Whitespace and comments are not tokens; literals, quoted
// identifiers and markers follow the same rules as scanMarkers.
enum class SqlTokenKind {
    Identifier,       // letters, digits, _ $ # (not starting with a digit)
    QuotedIdentifier, // "Name" (the quotes included in the token)
    String,           // 'text' (the quotes included)
    Number,
    Marker,           // :NAME
    Symbol            // operators and punctuation; "||", "<=", ">=", "<>", "!=" are one token
};

struct SqlToken {
    SqlTokenKind kind = SqlTokenKind::Symbol;
    int start = 0;
    int length = 0;

    QStringView text(const QString &sql) const { return QStringView(sql).mid(start, length); }
    // True for an unquoted identifier equal to the word, without regard to case.
    bool isWord(const QString &sql, QLatin1StringView word) const
    {
        return kind == SqlTokenKind::Identifier && text(sql).compare(word, Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(const QString &sql, QChar c) const
    {
        return kind == SqlTokenKind::Symbol && length == 1 && sql[start] == c;
    }
};

QList<SqlToken> tokenizeSql(const QString &sql);

// The offset just past the literal, quoted identifier or comment that starts at i, or i
// itself when none starts there.
int skipLiteralOrComment(const QString &sql, int i);

} // namespace vdb
