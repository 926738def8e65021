#include "RtfTokenizer.h"

#include <limits>

namespace vrtf {

namespace {

bool isControlWordLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isLineBreak(QChar c) { return c == u'\r' || c == u'\n'; }

int hexValue(QChar c)
{
    if (isDigit(c))
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

} // namespace

RtfToken RtfTokenizer::next()
{
    // Line breaks in the source are layout, not text.
    while (m_pos < m_source.size() && isLineBreak(m_source[m_pos]))
        ++m_pos;
    RtfToken token;
    if (m_pos >= m_source.size())
        return token;

    const QChar c = m_source[m_pos];
    if (c == u'{') {
        ++m_pos;
        token.kind = RtfToken::GroupStart;
        return token;
    }
    if (c == u'}') {
        ++m_pos;
        token.kind = RtfToken::GroupEnd;
        return token;
    }
    if (c == u'\\')
        return readControl();

    const qsizetype start = m_pos;
    while (m_pos < m_source.size()) {
        const QChar t = m_source[m_pos];
        if (t == u'{' || t == u'}' || t == u'\\' || isLineBreak(t))
            break;
        ++m_pos;
    }
    token.kind = RtfToken::Text;
    token.text = m_source.mid(start, m_pos - start);
    return token;
}

RtfToken RtfTokenizer::readControl()
{
    RtfToken token;
    ++m_pos; // the backslash
    if (m_pos >= m_source.size())
        return token; // a backslash at the very end: nothing more to read

    const QChar c = m_source[m_pos];
    if (isControlWordLetter(c)) {
        const qsizetype start = m_pos;
        while (m_pos < m_source.size() && isControlWordLetter(m_source[m_pos]) && m_pos - start < MaxWordLength)
            ++m_pos;
        token.kind = RtfToken::ControlWord;
        token.word = m_source.mid(start, m_pos - start);
        // Skip the rest of an over-long word so that it does not turn into text.
        while (m_pos < m_source.size() && isControlWordLetter(m_source[m_pos]))
            ++m_pos;

        const bool negative = m_pos + 1 < m_source.size() && m_source[m_pos] == u'-' && isDigit(m_source[m_pos + 1]);
        if (negative)
            ++m_pos;
        if (m_pos < m_source.size() && isDigit(m_source[m_pos])) {
            qint64 value = 0;
            int digits = 0;
            while (m_pos < m_source.size() && isDigit(m_source[m_pos])) {
                if (digits < MaxParameterDigits)
                    value = value * 10 + (m_source[m_pos].unicode() - u'0');
                ++digits;
                ++m_pos;
            }
            if (negative)
                value = -value;
            value = qBound(qint64(std::numeric_limits<int>::min()), value, qint64(std::numeric_limits<int>::max()));
            token.hasParameter = true;
            token.parameter = int(value);
        }
        // One blank ends a control word and belongs to it.
        if (m_pos < m_source.size() && m_source[m_pos] == u' ')
            ++m_pos;
        return token;
    }

    ++m_pos;
    if (c == u'\'') {
        const int high = m_pos < m_source.size() ? hexValue(m_source[m_pos]) : -1;
        const int low = m_pos + 1 < m_source.size() ? hexValue(m_source[m_pos + 1]) : -1;
        if (high >= 0 && low >= 0) {
            m_pos += 2;
            token.kind = RtfToken::HexByte;
            token.parameter = high * 16 + low;
            return token;
        }
        // "\'" without two hex digits: a symbol the reader drops; the rest reads as text.
    }
    if (isLineBreak(c)) {
        // A backslash before a line break stands for a paragraph mark.
        token.kind = RtfToken::ControlWord;
        token.word = u"par";
        return token;
    }
    token.kind = RtfToken::ControlSymbol;
    token.symbol = c;
    return token;
}

void RtfTokenizer::skip(qsizetype count)
{
    if (count <= 0)
        return;
    m_pos += qMin(count, m_source.size() - m_pos);
}

} // namespace vrtf
