#pragma once
#include <QList>
#include <QString>

namespace demo {

// A token of SQLite's CREATE statement text, with its span in the text so that
// a clause (a CHECK condition, a view's query) can be cut out as written.
struct SqlToken {
    enum Kind { Word, QuotedName, String, Number, Symbol };
    Kind kind = Symbol;
    QString text;   // as written
    qsizetype begin = 0;
    qsizetype end = 0; // one past the last character

    // True for an unquoted word equal to `keyword` without regard to case.
    bool is(const char *keyword) const;
    bool isSymbol(QChar symbol) const { return kind == Symbol && text.size() == 1 && text.at(0) == symbol; }
    // The name a word or quoted name stands for (quotes removed, doubled quotes undone).
    QString name() const;
};

// Splits statement text into tokens, dropping blanks and comments.
QList<SqlToken> tokenizeDemoSql(const QString &sql);

// Index of the token that closes the parenthesis opened at `open`, or -1.
qsizetype matchingParenthesis(const QList<SqlToken> &tokens, qsizetype open);

// The text from the start of token `first` to the end of token `last` (inclusive).
QString tokenSpan(const QString &sql, const QList<SqlToken> &tokens, qsizetype first, qsizetype last);

} // namespace demo
