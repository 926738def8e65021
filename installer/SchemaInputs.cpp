/*
 * Validates values before they are spliced into statements, the batch file and the SQL*Plus input.
 * Names go through IsPlainIdentifier, while the alias and the executable path are scanned
 * character by character against refused sets. Each check throws on the first failure, so the
 * caller gets one message at a time.
 */
#include "SchemaInputs.h"

#include "core/Errors.h"
#include "sqlnames/PlainIdentifier.h"

namespace installer {

namespace {

const QString NameRule = QStringLiteral(
    "a name must begin with a letter and hold only letters, digits, \"_\", \"$\" or \"#\", at most %1 characters.");

// Only the Other_Control category counts; other invisible categories such as format characters
// pass.
bool hasControlCharacter(const QString &text)
{
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

} // namespace

void requirePlainIdentifiers(const QList<NamedValue> &values)
{
    for (const NamedValue &named : values) {
        if (IsPlainIdentifier(named.value))
            continue;
        // The rule text is built only once a value has failed, filled with the length limit.
        const QString rule = NameRule.arg(MaxIdentifierLength);
        // Three messages: empty, secret (value hidden), and otherwise the value itself in quotes.
        if (named.value.isEmpty())
            throw vandrel::Error(QStringLiteral("%1 is empty: %2").arg(named.label, rule));
        if (named.secret)
            throw vandrel::Error(QStringLiteral("%1 is not valid here: %2").arg(named.label, rule));
        throw vandrel::Error(QStringLiteral("%1 \"%2\" is not a valid Oracle name: %3").arg(named.label, named.value, rule));
    }
}

void requireSafeAlias(const QString &alias)
{
    // Blank and double quote are listed here, and isSpace also catches tabs and any other
    // whitespace. "PROD DB" fails at its blank.
    static const QString refused = QStringLiteral(" \"&|<>^%");
    for (const QChar c : alias) {
        if (refused.contains(c) || c.isSpace() || c.category() == QChar::Other_Control)
            throw vandrel::Error(QStringLiteral("%1 \"%2\" cannot be used: a database alias must hold no blank, no "
                                                "double quote, none of & | < > ^ % and no control character.")
                                     .arg(labels::Database, alias.simplified()));
    }
}

void requireSafeExecutablePath(const QString &path)
{
    // Blanks and & | < > ^ pass, since the batch text quotes the path; a double quote would end
    // that quoting and % is expanded by the command interpreter.
    if (path.contains(u'"') || path.contains(u'%') || hasControlCharacter(path))
        throw vandrel::Error(QStringLiteral("%1 \"%2\" cannot be written into the batch file: the path must hold no "
                                            "double quote, no % and no control character.")
                                 .arg(labels::ImportExecutable, path.simplified()));
}

} // namespace installer
