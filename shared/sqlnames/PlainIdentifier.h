#pragma once
#include <QString>

// Whether a name may stand unquoted in a statement's text as an Oracle identifier: a
// letter first, then letters, digits, "_", "$" or "#", at most 30 characters. Letters
// are the ASCII letters of either case (an unquoted identifier is read in upper case).
//
// Values belong in bind variables; this check is for the places where only the text can
// carry a name (a FROM clause's owner and table). A name that fails it must not be
// spliced: a quote, a blank, a dot or a comment could otherwise change the statement.
bool IsPlainIdentifier(const QString &name);

// Longest identifier the database accepts.
inline constexpr int MaxIdentifierLength = 30;
