#pragma once
#include <QString>

namespace vfilter {

// Statement texts are read with ASCII classes: a national digit is no part of a number,
// and a name begins with an ASCII letter.
inline bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
inline bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
// A character of an unquoted name after its first. Any character beyond ASCII belongs to
// the name around it, as it does for the database (and the demo database): "wherÄd" is one
// name, not the name "wher" followed by something else. The text of a statement that was
// no valid UTF-8 holds U+FFFD there, which reads the same way.
inline bool isBeyondAscii(QChar c) { return c.unicode() >= 0x80; }
inline bool isNameChar(QChar c)
{
    return isAsciiLetter(c) || isAsciiDigit(c) || c == u'_' || c == u'$' || c == u'#' || isBeyondAscii(c);
}

// A word of the statement's shape, in any case.
inline bool sameWord(const QString &word, QLatin1String keyword)
{
    return word.compare(keyword, Qt::CaseInsensitive) == 0;
}

} // namespace vfilter
