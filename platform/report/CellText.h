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
// The fonts given are made for the measuring device (measuringFont): made once and shared
// by every text, rather than resolved again for each.
class CellText {
public:
    static QFont measuringFont(const QFont &font);

    CellText(const QString &text, const QFont &font, double width, int flags);

    // The lines' bottoms of a text in a wrapping cell, as a CellText of it has them; a text
    // that fits one line is measured without laying it out, as one line of lineHeight (the
    // height of a one-line CellText in that font).
    static QList<double> measureWrapped(const QString &text, const QFont &font, double width, double lineHeight);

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

// What a font's texts need to be measured quickly: the advance of each Latin-1 character,
// so that a text plainly narrower than its cell is known to fit one line without laying it
// out (report fonts print without kerning, so a Latin-1 text is no wider than the sum of
// its characters' advances).
class CellMetrics {
public:
    explicit CellMetrics(const QFont &font); // a font made by measuringFont
    // True when the text is one line of Latin-1 characters that fits the width; false
    // says nothing (the text must be laid out).
    bool fitsOneLine(const QString &text, double width) const;

private:
    std::array<double, 256> m_advances{};
};

} // namespace vreport
