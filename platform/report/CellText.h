#pragma once
#include <QList>
#include <QString>
#include <QTextLayout>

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
    bool lineWithin(int index, double from, double to) const;

    QString m_text;
    QTextLayout m_layout;
    QList<double> m_bottoms;
};

} // namespace vreport
