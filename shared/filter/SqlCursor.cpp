/*
 * Implements the cursor's lexical readers: each skips blanks and comments, then moves m_position
 * over one run of characters and returns the text passed. Literals, quoted names and comments are
 * recognised through vdb::sqlSpanAt and vdb::skipLiteralOrComment, so a quote, parenthesis or
 * comment marker inside them never ends or splits a run. ReadOperator and ReadColumn build on
 * ReadIdentifier, and ReadItem adds skipParenthesised to it.
 */
#include "filter/SqlCursor.h"

#include "filter/FilterValues.h"
#include "db/SqlLexer.h"

namespace vfilter {

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// The dot, parentheses and star are identifier characters so that "t.col", "Upper(t.col)" and
// "count(*)" each read as one identifier.
bool isIdentifierChar(QChar c)
{
    return isAsciiLetter(c) || isAsciiDigit(c) || isBeyondAscii(c) || c == u'_' || c == u'.' || c == u'(' || c == u')' ||
           c == u'*';
}

bool isOperatorChar(QChar c) { return c == u'<' || c == u'=' || c == u'>'; }

} // namespace

void SqlCursor::SkipBlanksAndComments()
{
    // Loops so that blanks behind a comment, and several comments in a row, are all passed before
    // any reader starts.
    for (;;) {
        while (!atEnd() && isBlank(current()))
            ++m_position;
        // As for the database, only a line feed ends a "--" comment (the data set keeps
        // CR LF as LF); the line breaks after it are blanks.
        const vdb::SqlSpan span = vdb::sqlSpanAt(m_text, m_position);
        if (!span.isComment())
            return;
        m_position = span.end;
    }
}

bool SqlCursor::atQuotedText() const
{
    const vdb::SqlSpan span = vdb::sqlSpanAt(m_text, m_position);
    return span.kind == vdb::SqlSpanKind::String || span.kind == vdb::SqlSpanKind::QuotedIdentifier;
}

void SqlCursor::skipQuoted() { m_position = vdb::skipLiteralOrComment(m_text, m_position); }

QString SqlCursor::ReadIdentifier()
{
    SkipBlanksAndComments();
    const int start = m_position;
    // startsLiteral is checked before a letter is taken, so the N of N'text' or the q of q'[text]'
    // ends the run instead of joining a name.
    while (!atEnd()) {
        if (current() == u'"')
            skipQuoted();
        else if (isIdentifierChar(current()) && !startsLiteral())
            ++m_position;
        else
            break;
    }
    return m_text.mid(start, m_position - start);
}

QString SqlCursor::ReadItem()
{
    SkipBlanksAndComments();
    const int start = m_position;
    while (!atEnd()) {
        if (current() == u'"')
            skipQuoted();
        else if (current() == u'(')
            skipParenthesised();
        else if (isIdentifierChar(current()) && !startsLiteral())
            ++m_position;
        else
            break;
    }
    return m_text.mid(start, m_position - start);
}

bool SqlCursor::skipParenthesised()
{
    // Counts open parentheses from the one under the cursor and returns just behind the one that
    // brings the count back to zero.
    int depth = 0;
    while (!atEnd()) {
        const QChar c = current();
        // A literal or comment is passed whole, so parentheses inside it do not change the depth.
        if (const int past = vdb::skipLiteralOrComment(m_text, m_position); past != m_position) {
            m_position = past;
        } else {
            ++m_position;
            if (c == u'(')
                ++depth;
            else if (c == u')' && --depth == 0)
                return true;
        }
    }
    return false;
}

QString SqlCursor::ReadValue()
{
    SkipBlanksAndComments();
    const int start = m_position;
    while (!atEnd()) {
        if (current() == u'\'')
            skipQuoted();
        else if (isAsciiDigit(current()) || current() == kDecimalSeparator)
            ++m_position;
        else
            break;
    }
    const QString run = m_text.mid(start, m_position - start);
    if (!run.startsWith(u'\''))
        return run;
    // "'it''s'" gives it's; an unterminated "'ab" gives ab; "''" gives an empty inner text, so the
    // run "''" itself is returned.
    QString inner = run.mid(1);
    if (inner.endsWith(u'\''))
        inner.chop(1);
    inner.replace(QLatin1String("''"), QLatin1String("'"));
    return inner.isEmpty() ? run : inner;
}

QString SqlCursor::ReadOperator()
{
    SkipBlanksAndComments();
    const int start = m_position;
    while (!atEnd() && isOperatorChar(current()))
        ++m_position;
    // "<=" or "=" is returned as is; otherwise a word such as like, between or is is read.
    if (m_position > start)
        return m_text.mid(start, m_position - start);
    return ReadIdentifier();
}

ColumnRef SqlCursor::ReadColumn()
{
    const QString identifier = ReadIdentifier();
    static const QLatin1String upperPrefix("Upper(");
    if (identifier.startsWith(upperPrefix, Qt::CaseSensitive)) {
        // The text between "Upper(" and the identifier's last character.
        const qsizetype length = qMax<qsizetype>(0, identifier.size() - upperPrefix.size() - 1);
        return {identifier.mid(upperPrefix.size(), length), false};
    }
    return {identifier, true};
}

} // namespace vfilter
