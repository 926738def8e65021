/*
 * Maps colouring names and file extensions to QScintilla lexers and sets their fonts and colours.
 * Names are matched without regard to case against editorLexerNames. createEditorLexer builds a
 * lexer only for a name that resolves, then applies the font and the background, and for SQL a
 * fixed colour table. applyLexerFont and applyLexerTextColor can be run again on an existing
 * lexer. For SQL they touch only the keyword or plain style lists, so bold keywords and the other
 * SQL colours survive a later change of font or text colour.
 */
#include "editor/EditorLexers.h"

#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerjavascript.h>
#include <Qsci/qscilexerpascal.h>
#include <Qsci/qscilexerperl.h>
#include <Qsci/qscilexersql.h>

#include <QHash>

namespace vandrel {

namespace {
const QColor Maroon(0x80, 0x00, 0x00);
const QColor Grey(0x80, 0x80, 0x80);
const QColor Green(0x00, 0x80, 0x00);
const QColor Blue(0x00, 0x00, 0xFF);
const QColor Black(0x00, 0x00, 0x00);

// The styles that are drawn in the editor's own text colour ("the rest").
const int SqlPlainStyles[] = {QsciLexerSQL::Default,          QsciLexerSQL::PlusPrompt,
                              QsciLexerSQL::Operator,         QsciLexerSQL::Identifier,
                              QsciLexerSQL::QuotedIdentifier, QsciLexerSQL::QuotedOperator};

// The reserved words of the SQL colouring, drawn bold.
const int SqlKeywordStyles[] = {QsciLexerSQL::Keyword,     QsciLexerSQL::PlusKeyword,  QsciLexerSQL::KeywordSet5,
                                QsciLexerSQL::KeywordSet6, QsciLexerSQL::KeywordSet7, QsciLexerSQL::KeywordSet8};

// Strings maroon, comments grey, numbers green, keywords blue, the rest black.
void applySqlColours(QsciLexerSQL *lexer)
{
    const struct {
        int style;
        QColor colour;
    } styles[] = {
        {QsciLexerSQL::Default, Black},
        {QsciLexerSQL::Comment, Grey},
        {QsciLexerSQL::CommentLine, Grey},
        {QsciLexerSQL::CommentDoc, Grey},
        {QsciLexerSQL::PlusComment, Grey},
        {QsciLexerSQL::CommentLineHash, Grey},
        {QsciLexerSQL::CommentDocKeyword, Grey},
        {QsciLexerSQL::CommentDocKeywordError, Grey},
        {QsciLexerSQL::Number, Green},
        {QsciLexerSQL::Keyword, Blue},
        {QsciLexerSQL::PlusKeyword, Blue},
        {QsciLexerSQL::KeywordSet5, Blue},
        {QsciLexerSQL::KeywordSet6, Blue},
        {QsciLexerSQL::KeywordSet7, Blue},
        {QsciLexerSQL::KeywordSet8, Blue},
        {QsciLexerSQL::DoubleQuotedString, Maroon},
        {QsciLexerSQL::SingleQuotedString, Maroon},
    };
    for (const auto &entry : styles)
        lexer->setColor(entry.colour, entry.style);
    for (int style : SqlPlainStyles)
        lexer->setColor(Black, style);
}
} // namespace

QStringList editorLexerNames()
{
    return {QStringLiteral("SQL"),  QStringLiteral("Pascal"),     QStringLiteral("C++"),
            QStringLiteral("HTML"), QStringLiteral("JavaScript"), QStringLiteral("Perl")};
}

QString canonicalLexerName(const QString &name)
{
    // Trimmed and compared without case: " sql " gives "SQL". Any other name gives an empty
    // string, which createEditorLexer treats as unknown.
    for (const QString &known : editorLexerNames())
        if (known.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return known;
    return {};
}

QsciLexer *createEditorLexer(const QString &name, const QFont &font, const QColor &paper, QObject *parent)
{
    const QString canonical = canonicalLexerName(name);
    QsciLexer *lexer = nullptr;
    // Compared against the canonical spelling, so this chain needs one branch per entry of
    // editorLexerNames; a listed name with no branch would yield nullptr.
    if (canonical == QLatin1String("SQL"))
        lexer = new QsciLexerSQL(parent);
    else if (canonical == QLatin1String("Pascal"))
        lexer = new QsciLexerPascal(parent);
    else if (canonical == QLatin1String("C++"))
        lexer = new QsciLexerCPP(parent);
    else if (canonical == QLatin1String("HTML"))
        lexer = new QsciLexerHTML(parent);
    else if (canonical == QLatin1String("JavaScript"))
        lexer = new QsciLexerJavaScript(parent);
    else if (canonical == QLatin1String("Perl"))
        lexer = new QsciLexerPerl(parent);
    if (!lexer)
        return nullptr;
    // The default font goes first, then every style through applyLexerFont, so the bold SQL
    // keywords are set after the plain font and are not overwritten.
    lexer->setDefaultFont(font);
    applyLexerFont(lexer, font);
    lexer->setDefaultPaper(paper);
    lexer->setPaper(paper); // every style
    // SQL colours are applied last so they override whatever per-style colours the lexer started
    // with.
    if (auto *sql = qobject_cast<QsciLexerSQL *>(lexer))
        applySqlColours(sql);
    return lexer;
}

void applyLexerFont(QsciLexer *lexer, const QFont &font)
{
    if (!lexer)
        return;
    lexer->setFont(font); // every style
    // Only SQL gets bold keywords; other lexers keep one font for every style.
    if (qobject_cast<QsciLexerSQL *>(lexer)) {
        QFont bold = font;
        bold.setBold(true);
        for (int style : SqlKeywordStyles)
            lexer->setFont(bold, style);
    }
}

void applyLexerTextColor(QsciLexer *lexer, const QColor &color)
{
    if (!lexer)
        return;
    // For SQL only the plain styles change, so strings, comments, numbers and keywords keep their
    // colours; the return skips the default-style line below.
    if (qobject_cast<QsciLexerSQL *>(lexer)) {
        for (int style : SqlPlainStyles)
            lexer->setColor(color, style);
        return;
    }
    // Other lexers recolour only their default style; their remaining styles keep their own
    // colours.
    lexer->setColor(color, lexer->defaultStyle());
}

QString lexerNameForExtension(const QString &extension)
{
    // Built once, on the first call; every value must be a name from editorLexerNames for
    // createEditorLexer to accept it.
    static const QHash<QString, QString> byExtension = {
        {QStringLiteral("sql"), QStringLiteral("SQL")},     {QStringLiteral("pls"), QStringLiteral("SQL")},
        {QStringLiteral("plb"), QStringLiteral("SQL")},     {QStringLiteral("pas"), QStringLiteral("Pascal")},
        {QStringLiteral("c"), QStringLiteral("C++")},       {QStringLiteral("pc"), QStringLiteral("C++")},
        {QStringLiteral("cpp"), QStringLiteral("C++")},     {QStringLiteral("htm"), QStringLiteral("HTML")},
        {QStringLiteral("html"), QStringLiteral("HTML")},   {QStringLiteral("js"), QStringLiteral("JavaScript")},
        {QStringLiteral("ps"), QStringLiteral("Perl")},     {QStringLiteral("pl"), QStringLiteral("Perl")},
        {QStringLiteral("pm"), QStringLiteral("Perl")},
    };
    // Trimmed, lower-cased and stripped of one leading dot: ".SQL" and " sql" both find "SQL", and
    // an unknown key yields an empty string.
    QString key = extension.trimmed().toLower();
    if (key.startsWith(QLatin1Char('.')))
        key.remove(0, 1);
    return byExtension.value(key);
}

} // namespace vandrel
