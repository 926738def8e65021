#pragma once
#include "RtfState.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>

namespace vrtf {

// The document's formats for the reader's state. font is null when the font table has
// no entry for the character state's font; colour is invalid for the automatic colour.
QTextCharFormat characterFormat(const CharacterState &character, const FontEntry *font, const QColor &colour,
                                const QString &link);
QTextBlockFormat blockFormat(const ParagraphState &paragraph);

// A length in twips as the document's pixels (96 per inch), kept within a page's reach.
qreal twipsToPixels(int twips);

// The target of a "HYPERLINK" field instruction, or empty for any other field (and for
// a link to a bookmark of the same text, "HYPERLINK \l ...").
QString hyperlinkTarget(const QString &instruction);

} // namespace vrtf
