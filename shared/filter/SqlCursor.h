#pragma once
#include "filter/CharClasses.h"

#include <QString>

namespace vfilter {

// A column reference as the WHERE-clause reader sees it.
struct ColumnRef {
    QString column;
    // False when the reference was written as Upper(column).
    bool caseSensitive = true;
};

// The lexical readers of the statement reader: a cursor over the statement text.
// Every reader first skips blanks and comments, and stops at the end of the text.
// The readers understand the forms the suite's statements and the WHERE-clause
// writer produce; they are no general SQL tokenizer.
class SqlCursor {
public:
    explicit SqlCursor(const QString &text) : m_text(text) {}

    const QString &text() const { return m_text; }
    int position() const { return m_position; }
    void setPosition(int position) { m_position = qBound(0, position, int(m_text.size())); }
    bool atEnd() const { return m_position >= m_text.size(); }
    // The character under the cursor; a null character at the end.
    QChar current() const { return atEnd() ? QChar() : m_text.at(m_position); }
    void skipChar()
    {
        if (!atEnd())
            ++m_position;
    }

    // Blanks, tabs, CR and LF; "--" to the end of the line; "/*" past the next "*/".
    // An unterminated comment ends at the end of the text.
    void SkipBlanksAndComments();
    // A run of letters, digits, "_", ".", "(", ")" and "*", where a double-quoted part
    // is taken whole (quotes included). Anything else ends it ("$", "#", "+", "-", ",",
    // "'"). Returned as written, possibly empty.
    QString ReadIdentifier();
    // An identifier in which a parenthesis opened is read to the one that closes it,
    // whatever stands between (commas, blanks, quoted texts, comments): a function call,
    // a subquery or an inline view is one item of a list. Where the identifier keeps its
    // parentheses balanced it is the one ReadIdentifier reads; a parenthesis left open
    // runs to the end of the text.
    QString ReadItem();
    // At a "(": moves past the ")" that closes it, passing over quoted texts, quoted names
    // and comments. Returns false (at the end of the text) when none closes it.
    bool skipParenthesised();
    // A run of digits, "." and single-quoted strings. A run that begins with a quote
    // gives its text without the enclosing quotes and with doubled quotes made single
    // (or the run itself when that is empty); any other run is returned as it stands.
    // Words and a leading minus sign give an empty value.
    QString ReadValue();
    // A run of "<", "=" and ">"; when there is none, a word by ReadIdentifier.
    QString ReadOperator();
    // An identifier; "Upper(x)" (exactly so spelled) gives x, not case-sensitive.
    ColumnRef ReadColumn();

    // True when a quoted text or a quoted name begins at the cursor (any form the
    // database reads: 'text', N'text', q'[text]', "Name").
    bool atQuotedText() const;

private:
    // Moves past the quoted text or name that starts at the cursor; an unterminated one
    // ends at the end of the text.
    void skipQuoted();
    // A literal with a prefix letter (N'text', q'[text]') begins here: the letter is no
    // part of a name.
    bool startsLiteral() const { return atQuotedText(); }

    QString m_text;
    int m_position = 0;
};

} // namespace vfilter
