#pragma once
#include <QFont>
#include <QString>
#include <QStringList>

class QObject;
class QsciLexer;

namespace vandrel {

// The syntax colourings the memo editor offers, chosen at run time by name.
QStringList editorLexerNames(); // "SQL", "Pascal", "C++", "HTML", "JavaScript", "Perl"
// The lexer's canonical name for a name in any letter case; empty when unknown.
QString canonicalLexerName(const QString &name);
// A new lexer for the name (nullptr when unknown), every style in the given font on the
// given background; the SQL lexer gets the editor's SQL colours (reserved words bold blue).
QsciLexer *createEditorLexer(const QString &name, const QFont &font, const QColor &paper, QObject *parent);
// Gives every style of a lexer the font, keeping its colours (and the SQL reserved words bold).
void applyLexerFont(QsciLexer *lexer, const QFont &font);
// Gives the lexer's plain styles (text that is no keyword, string, number or comment)
// the colour.
void applyLexerTextColor(QsciLexer *lexer, const QColor &color);
// The colouring for a file extension (without the dot, any case); empty when the
// extension selects none.
QString lexerNameForExtension(const QString &extension);

} // namespace vandrel
