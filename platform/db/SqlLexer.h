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
    String,           // 'text', N'text', q'[text]' (prefix and quotes included)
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

// The one reading of what a statement holds besides its code, for every reader of
// statement texts (the session's markers, the demo's rewriter, the filter, the
// bind-variable scanner):
//   'text' (a doubled quote stands for one), N'text', and the alternative quoting
//   q'Xtext X' with any delimiter X but a blank, where [ { < ( close with ] } > ) and any
//   other character with itself, also as nq'...' (either letter in either case);
//   "Name", a quoted identifier;
//   -- to the line feed (not included), and /* past the next */.
// A prefix letter (N, Q) counts only where it begins a word: "faq'x'" is the name faq and
// the literal 'x' (any character beyond ASCII before it counts as part of a name).
enum class SqlSpanKind { None, String, QuotedIdentifier, LineComment, BlockComment };

struct SqlSpan {
    SqlSpanKind kind = SqlSpanKind::None;
    int start = 0;
    int end = 0;     // just past it; the text's end when the text leaves it open
    QString closing; // what would close it when the text leaves it open, else empty

    bool isNone() const { return kind == SqlSpanKind::None; }
    bool isOpen() const { return !closing.isEmpty(); }
    bool isComment() const { return kind == SqlSpanKind::LineComment || kind == SqlSpanKind::BlockComment; }
};

// The literal, quoted identifier or comment that starts at offset i (kind None, end i,
// when none does).
SqlSpan sqlSpanAt(const QString &sql, int i);

// The offset just past the literal, quoted identifier or comment that starts at i, or i
// itself when none starts there.
int skipLiteralOrComment(const QString &sql, int i);

// What closes the literal, quoted identifier or comment that the text leaves open at its
// end ("'", "]'", a double quote, "*/", or a line feed for "--"); empty when none is open.
QString closingOfOpenText(const QString &sql);

// The value of a string literal as tokenizeSql gives it, any form: without its prefix and
// quotes, a doubled quote made one (in the plain and N forms only). An unterminated one
// runs to its end.
QString stringLiteralValue(QStringView literal);

} // namespace vdb
