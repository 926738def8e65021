#pragma once
#include "rtf/RtfWords.h"

#include <QByteArray>
#include <QString>
#include <optional>

// A promise of the rich-text reader: a group it does not know ("{\*\word ...}" with a word
// it has no rule for) adds nothing to the text, so the same rich text with each such group
// emptied to "{}" reads the same. The group stays as an empty pair of braces because a
// group's edges matter on their own (they end a "\uN" fallback, for one).
//
// Returns the emptied text, or nothing when the text is outside what the promise covers:
// binary data ("\bin", whose bytes may hold braces) or nesting deeper than the reader
// keeps a state for.
namespace vrtf_fuzz {

inline bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

inline std::optional<QByteArray> withUnknownGroupsEmptied(const QByteArray &rtf)
{
    if (rtf.contains("\\bin"))
        return std::nullopt;
    QByteArray out;
    out.reserve(rtf.size());
    int depth = 0;
    int maxDepth = 0;
    int skippingFrom = -1; // depth of the group being emptied, -1 when none
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '\\' && i + 1 < rtf.size()) {
            if (skippingFrom < 0)
                out += rtf.mid(i, 2);
            ++i; // an escaped brace or backslash is no group edge
            continue;
        }
        if (c == '{') {
            ++depth;
            maxDepth = qMax(maxDepth, depth);
            if (skippingFrom < 0 && rtf.mid(i + 1, 3).startsWith("\\*\\") && i + 4 < rtf.size() &&
                isLetter(rtf[i + 4])) {
                qsizetype end = i + 4;
                while (end < rtf.size() && isLetter(rtf[end]))
                    ++end;
                const QString word = QString::fromLatin1(rtf.mid(i + 4, qMin<qsizetype>(end - i - 4, 32)));
                if (vrtf::wordRule(word).action == vrtf::WordAction::Ignore) {
                    skippingFrom = depth;
                    out += '{';
                    continue;
                }
            }
        } else if (c == '}') {
            if (skippingFrom == depth)
                skippingFrom = -1;
            depth = qMax(0, depth - 1);
        }
        if (skippingFrom < 0)
            out += c;
    }
    if (skippingFrom >= 0)
        out += '}';
    if (maxDepth > 400)
        return std::nullopt;
    return out;
}

} // namespace vrtf_fuzz
