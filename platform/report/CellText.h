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
// a cell that wraps; a wrapping cell breaks between words and, for a word wider than the
// cell, inside the word, so nothing runs past the cell's edge. A cell that does not wrap
// holds one line: its line breaks print as spaces and it is cut after the last whole
// character that fits (fitOneLine), so no part of it stands outside the cell unseen.
//
// A field's lines and height are the ones this layout gives, for any script: a character
// the report font lacks is drawn from a fallback font whose line may be taller, and the
// cell takes that line's height.
//
// The fonts given are made for the measuring device (measuringFont): made once and shared
// by every text, rather than resolved again for each.
class CellText {
public:
    static QFont measuringFont(const QFont &font);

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
    QTextLayout m_layout;
    QList<double> m_bottoms;
};

// What a font's texts need to be measured quickly: the advance of each Latin-1 character
// the font itself holds, and how far its ink reaches past its advance, so that a text
// plainly narrower than its cell is known to fit one line without laying it out. It gives
// the answer of the layout that draws the text, or none: report fonts print without
// kerning, so a Latin-1 text is as wide as the sum of its characters' advances; the layout
// breaks a line where a character's ink (its advance and the part of it that reaches past
// the advance) would pass the cell's edge; and a text whose every character is in the font
// is one line of that font's height, where a character drawn from a fallback font (one the
// font lacks) may make the line taller.
class CellMetrics {
public:
    explicit CellMetrics(const QFont &font); // a font made by measuringFont
    // True when the text is one line of the font's own Latin-1 characters that fits the
    // width; false says nothing (the text must be laid out).
    bool fitsOneLine(const QString &text, double width) const;

private:
    std::array<double, 256> m_advances{};  // negative: not in the font (or a control)
    std::array<double, 256> m_overhangs{}; // ink past the advance (a negative right bearing)
};

} // namespace vreport
