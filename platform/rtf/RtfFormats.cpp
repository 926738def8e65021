#include "RtfFormats.h"

#include "SymbolFonts.h"

#include <QRegularExpression>
#include <algorithm>

namespace vrtf {

namespace {

constexpr int MaxTwips = 22 * 1440; // wider than any page
constexpr int MinHalfPoints = 2;
constexpr int MaxHalfPoints = 3276;

} // namespace

qreal twipsToPixels(int twips)
{
    return qBound(-MaxTwips, twips, MaxTwips) / 15.0;
}

QTextCharFormat characterFormat(const CharacterState &character, const FontEntry *font, const QColor &colour,
                                const QString &link)
{
    QTextCharFormat format;
    // A symbol font's pictures are read as Unicode characters; its own glyphs are not
    // wanted (nor installed on most systems).
    if (font && !font->name.isEmpty() && symbolFontOf(*font) == SymbolFont::None) {
        format.setFontFamilies(QStringList{font->name});
        format.setFontStyleHint(font->hint);
    }
    format.setFontPointSize(qBound(MinHalfPoints, character.halfPoints, MaxHalfPoints) / 2.0);
    format.setFontWeight(character.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(character.italic);
    format.setFontUnderline(character.underline || !link.isEmpty());
    format.setFontStrikeOut(character.strike);
    if (colour.isValid())
        format.setForeground(colour);
    else if (!link.isEmpty())
        format.setForeground(QColor(Qt::blue));
    if (!link.isEmpty()) {
        format.setAnchor(true);
        format.setAnchorHref(link);
    }
    return format;
}

QTextBlockFormat blockFormat(const ParagraphState &paragraph)
{
    QTextBlockFormat format;
    format.setAlignment(paragraph.alignment);
    format.setLayoutDirection(paragraph.direction);
    format.setLeftMargin(twipsToPixels(paragraph.leftTwips));
    format.setRightMargin(twipsToPixels(paragraph.rightTwips));
    // A first line hanging out further than the paragraph's indent on its starting side
    // (the left, or the right of a right-to-left paragraph) would start outside the
    // paragraph's box, past a table cell's border: it starts at the box's edge.
    const int startTwips = paragraph.direction == Qt::RightToLeft ? paragraph.rightTwips : paragraph.leftTwips;
    format.setTextIndent(twipsToPixels(std::max(paragraph.firstLineTwips, -std::max(startTwips, 0))));
    format.setTopMargin(twipsToPixels(qMax(0, paragraph.beforeTwips)));
    format.setBottomMargin(twipsToPixels(qMax(0, paragraph.afterTwips)));
    if (!paragraph.tabs.isEmpty())
        format.setTabPositions(paragraph.tabs);
    else if (paragraph.firstLineTwips < 0 && paragraph.leftTwips > 0)
        // A hanging indent (a bullet before its text) has a tab stop at the indent.
        format.setTabPositions({QTextOption::Tab(twipsToPixels(paragraph.leftTwips), QTextOption::LeftTab)});
    return format;
}

QString hyperlinkTarget(const QString &instruction)
{
    // HYPERLINK "target" or HYPERLINK target; a switch such as \l comes first for a bookmark.
    static const QRegularExpression pattern(QString::fromUtf16(uR"re(^\s*HYPERLINK\s+(?:"([^"]*)"|([^\s"\\]+)))re"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(instruction);
    if (!match.hasMatch())
        return {};
    const QString quoted = match.captured(1);
    return (quoted.isNull() ? match.captured(2) : quoted).trimmed();
}

} // namespace vrtf
