/*
 * Checks the unquoted identifier rule with ASCII ranges only, so non-ASCII letters fail.
 */
#include "sqlnames/PlainIdentifier.h"

namespace {
bool isLetterAToZ(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool isDigit0To9(QChar c) { return c >= u'0' && c <= u'9'; }
} // namespace

bool IsPlainIdentifier(const QString &name)
{
    // The first-character test also rejects a leading digit, "_", "$" or "#".
    if (name.isEmpty() || name.size() > MaxIdentifierLength || !isLetterAToZ(name.front()))
        return false;
    for (const QChar c : name) {
        if (!isLetterAToZ(c) && !isDigit0To9(c) && c != u'_' && c != u'$' && c != u'#')
            return false;
    }
    return true;
}
