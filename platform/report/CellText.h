#pragma once
#include <QList>
#include <QString>
#include <QTextLayout>
#include <array>

class QFont;
class QPaintDevice;
class QPainter;
class QPointF;

namespace vreport {

// The device every report text is measured and laid out on: 96 dots per inch, one unit
// one dot. Texts are laid out here and drawn through the painter's scale, so a printer,
// a PDF and a zoomed preview draw the very lines that were measured.
QPaintDevice &measureDevice();

// A text laid out in its cell: the one routine that measures a text (its lines and where
// they break) and draws it. flags are the cell's Qt::Alignment, with Qt::TextWordWrap for
// a cell that wraps. A text fits a width when its characters' advances do: the ink of a
// last letter reaching a fraction past its advance ("A", "V") is drawn, not wrapped.
// A wrapping cell breaks between words; a word wider than the cell breaks after its last
// underscore that fits ("GL_SRS_SET_OF_" over "BOOKS"), or where it has none at the last
// whole character that fits, so nothing runs past the cell's edge. A cell that does not
// wrap holds one line: its line breaks print as spaces and it keeps the longest beginning
// of the text, in reading order and in whole characters (a letter with its marks, an
// emoji sequence), whose width fits (fitOneLine), in any script and direction.
//
// A field's lines and height are the ones this layout gives, for any script: a character
// the report font lacks is drawn from a fallback font whose line may be taller, and the
// cell takes that line's height.
//
// Texts are laid out at their exact point size: the fonts given (made by measuringFont
// for the measuring device, once, and shared by every text) would be rounded to whole
// dots there (8 points to 11 dots instead of 10.67), so each is laid out in a font
// kLayoutScale times as large and drawn scaled down by as much.
class CellText {
public:
    static constexpr int kLayoutScale = 12; // any point size in 1/16 points is whole dots
    static QFont measuringFont(const QFont &font);
    // The width of a text on one line in a cell of that font, in report units.
    static double advance(const QString &text, const QFont &font);

    CellText(const QString &text, const QFont &font, double width, int flags);

    // The text a one-line cell shows: line breaks as spaces, cut to the whole characters
    // that fit the width.
    static QString fitOneLine(const QString &text, const QFont &font, double width);

    // The text the cell holds: a one-line cell's cut text.
    const QString &text() const { return m_text; }
    // Bottoms of the lines, from the text's top; one line's height for an empty text.
    const QList<double> &lineBottoms() const { return m_bottoms; }
    double height() const { return m_bottoms.last(); }

    // Draws the lines that lie wholly between from and to (measured from the text's top),
    // with the text's top at topLeft.y() - from.
    void draw(QPainter &painter, const QPointF &topLeft, double from, double to) const;
    // The part of the text those lines hold.
    QString textBetween(double from, double to) const;

private:
    void layOut(double width, int flags);
    bool lineWithin(int index, double from, double to) const;

    QString m_text;
    QTextLayout m_layout; // in units kLayoutScale times the report's
    QList<double> m_bottoms;
};

// What a font's texts need to be measured quickly: the advance of each Latin-1 character
// the font itself holds, so that a text plainly narrower than its cell is known to fit one
// line without laying it out. It gives the answer of the layout that draws the text, or
// none: report fonts print without kerning, so a Latin-1 text is as wide as the sum of its
// characters' advances, and fits where that sum does; and a text whose every character is
// in the font is one line of that font's height, where a character drawn from a fallback
// font (one the font lacks) may make the line taller.
class CellMetrics {
public:
    explicit CellMetrics(const QFont &font); // a font made by measuringFont
    // True when the text is one line of the font's own Latin-1 characters that fits the
    // width; false says nothing (the text must be laid out).
    bool fitsOneLine(const QString &text, double width) const;

private:
    std::array<double, 256> m_advances{}; // negative: not in the font (or a control)
};

} // namespace vreport
