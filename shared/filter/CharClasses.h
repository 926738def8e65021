#pragma once
#include <QString>

namespace vfilter {

// Statement texts are read with ASCII classes only: a national digit or letter is no
// part of a number or an unquoted name in the forms the filter reads and writes.
inline bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
inline bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A word of the statement's shape, in any case.
inline bool sameWord(const QString &word, QLatin1String keyword)
{
    return word.compare(keyword, Qt::CaseInsensitive) == 0;
}

} // namespace vfilter
