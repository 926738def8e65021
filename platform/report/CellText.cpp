#include "report/CellText.h"
#include "report/ReportLayout.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>
#include <optional>

namespace vreport {

namespace {

// A line that ends exactly where a page's part begins belongs to the part before it.
constexpr double kEdge = 0.01;
constexpr double kScale = CellText::kLayoutScale;
// Less than any advance, in layout units: what "narrower than" takes off a width.
constexpr double kHair = 0.01;

QString oneLine(const QString &text)
{
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

QString laidOutText(const QString &text, int flags)
{
    if (!(flags & Qt::TextWordWrap))
        return text;
    // Line breaks in a field's text break lines in a cell that wraps.
    QString lines = text;
    lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return lines;
}

// The font a cell lays its text out in: the measuring font at kLayoutScale times its
// exact size (a point size is rounded to whole dots of its device, a pixel size is not).
// Made once per font and thread, as a font is resolved in the thread that uses it.
const QFont &layoutFont(const QFont &font)
{
    thread_local QHash<QFont, QFont> fonts;
    const auto found = fonts.constFind(font);
    if (found != fonts.cend())
        return *found;
    QFont large(font);
    const double points = font.pointSizeF();
    large.setPixelSize(points > 0 ? int(std::lround(points * PageGeometry::kDotsPerInch / 72 * kScale))
                                  : font.pixelSize() * CellText::kLayoutScale);
    return *fonts.insert(font, QFont(large, &measureDevice()));
}

// The x of a line of the given width in a cell as wide as room: the cell's alignment,
// where a left or right that is not absolute means the text's start or end, as in Qt.
double alignedX(int flags, bool rightToLeft, double room, double width)
{
    const Qt::Alignment alignment = Qt::Alignment(flags) & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignHCenter)
        return (room - width) / 2;
    bool right = alignment & Qt::AlignRight;
    if (!(alignment & Qt::AlignAbsolute) && rightToLeft)
        right = !right;
    return right ? room - width : 0;
}

// Where a wrapping line may end: at the text's end or at a break between words.
class LineBreaks {
public:
    explicit LineBreaks(const QString &text) : m_text(text) {}
    bool at(int position)
    {
        if (position >= m_text.size())
            return true;
        if (!m_finder)
            m_finder.emplace(QTextBoundaryFinder::Line, m_text);
        m_finder->setPosition(position);
        return m_finder->isAtBoundary();
    }

private:
    const QString &m_text;
    std::optional<QTextBoundaryFinder> m_finder;
};

// Lays out one line of a wrapping cell as room wide. Qt's layout ends a line where the
// ink of its last character would pass the width; here a line holds what fits by
// advance: it is offered half an em more, then less each time its text is wider than
// the room, down to the longest text whose advance fits (one character at the least, as
// Qt always places one). A word wider than the room, broken inside, breaks after its
// last underscore on the line rather than at its last character that fits.
void fillLine(QTextLine &line, double room, const QFont &font, const QString &text, LineBreaks &breaks)
{
    double offered = room + font.pixelSize() / 2.0;
    line.setLineWidth(offered);
    while (line.naturalTextWidth() > room + kHair) {
        const int length = line.textLength();
        offered = std::min(offered, line.naturalTextWidth()) - kHair;
        line.setLineWidth(offered);
        if (line.textLength() >= length)
            break;
    }
    const int start = line.textStart();
    const int end = start + line.textLength();
    if (breaks.at(end))
        return;
    const int underscore = int(text.lastIndexOf(QLatin1Char('_'), end - 1));
    if (underscore < start + 1 || underscore == end - 1)
        return; // none, or the line ends after it
    // A width between the text up to the underscore and one character more.
    const QFontMetricsF metrics(font);
    const double upTo = metrics.horizontalAdvance(text.mid(start, underscore + 1 - start));
    const double oneMore = metrics.horizontalAdvance(text.mid(start, underscore + 2 - start));
    line.setLineWidth((upTo + oneMore) / 2);
    if (line.textStart() + line.textLength() != underscore + 1)
        line.setLineWidth(offered);
}

} // namespace

QPaintDevice &measureDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = int(std::lround(PageGeometry::kDotsPerInch / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

QFont CellText::measuringFont(const QFont &font)
{
    return QFont(font, &measureDevice());
}

double CellText::advance(const QString &text, const QFont &font)
{
    return QFontMetricsF(layoutFont(font)).horizontalAdvance(text) / kScale;
}

QString CellText::fitOneLine(const QString &text, const QFont &font, double width)
{
    const QString line = oneLine(text);
    const QFontMetricsF metrics(layoutFont(font));
    const double room = width * kScale + kHair;
    if (metrics.horizontalAdvance(line) <= room)
        return line;
    // The longest beginning, in whole characters, whose own layout fits: measured as a
    // text of its own, in any direction (a right-to-left text's beginning is its right).
    QList<int> ends;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, line);
    for (qsizetype at = characters.toNextBoundary(); at > 0; at = characters.toNextBoundary())
        ends << int(at);
    int fits = -1;
    for (int low = 0, high = int(ends.size()) - 2; low <= high;) {
        const int middle = (low + high) / 2;
        if (metrics.horizontalAdvance(line.left(ends[middle])) <= room) {
            fits = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return fits < 0 ? QString() : line.left(ends[fits]);
}

CellText::CellText(const QString &text, const QFont &font, double width, int flags)
    : m_text(flags & Qt::TextWordWrap ? text : oneLine(text)), m_layout(laidOutText(m_text, flags), layoutFont(font))
{
    layOut(width, flags);
    // A one-line cell narrower than its text keeps its beginning that fits; shaped on its
    // own that beginning may come out a little wider than within the whole text, so it
    // loses a character more until its own layout fits.
    const double room = width * kScale + kHair;
    if (!(flags & Qt::TextWordWrap) && m_layout.lineCount() == 1 && m_layout.lineAt(0).naturalTextWidth() > room) {
        m_text = fitOneLine(m_text, font, width);
        for (;;) {
            m_layout.setText(m_text);
            layOut(width, flags);
            if (m_text.isEmpty() || m_layout.lineAt(0).naturalTextWidth() <= room)
                break;
            m_text.truncate(m_layout.previousCursorPosition(int(m_text.size())));
        }
    }
    if (m_bottoms.isEmpty())
        m_bottoms << QFontMetricsF(layoutFont(font)).height() / kScale;
}

void CellText::layOut(double width, int flags)
{
    m_bottoms.clear();
    const double room = width * kScale;
    const bool wraps = flags & Qt::TextWordWrap;
    // Lines are placed in the cell here (fillLine offers them more than the cell's width).
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    m_layout.setTextOption(option);
    const bool rightToLeft = m_text.isRightToLeft();
    const QString laid = m_layout.text();
    LineBreaks breaks(laid);
    m_layout.beginLayout();
    double y = 0;
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        if (wraps)
            fillLine(line, room, m_layout.font(), laid, breaks);
        else
            line.setLineWidth(room);
        line.setPosition(QPointF(alignedX(flags, rightToLeft, room, line.naturalTextWidth()), y));
        y += line.height();
        m_bottoms << y / kScale;
    }
    m_layout.endLayout();
}

bool CellText::lineWithin(int index, double from, double to) const
{
    const QTextLine line = m_layout.lineAt(index);
    const double top = line.y() / kScale;
    return top >= from - kEdge && top + line.height() / kScale <= to + kEdge;
}

void CellText::draw(QPainter &painter, const QPointF &topLeft, double from, double to) const
{
    painter.save();
    painter.translate(topLeft.x(), topLeft.y() - from);
    painter.scale(1 / kScale, 1 / kScale);
    for (int i = 0; i < m_layout.lineCount(); ++i) {
        if (lineWithin(i, from, to))
            m_layout.lineAt(i).draw(&painter, QPointF(0, 0));
    }
    painter.restore();
}

QString CellText::textBetween(double from, double to) const
{
    int start = -1;
    int end = -1;
    for (int i = 0; i < m_layout.lineCount(); ++i) {
        if (!lineWithin(i, from, to))
            continue;
        const QTextLine line = m_layout.lineAt(i);
        if (start < 0)
            start = line.textStart();
        end = line.textStart() + line.textLength();
    }
    return start < 0 ? QString() : m_text.mid(start, end - start);
}

CellMetrics::CellMetrics(const QFont &font)
{
    const QFont &large = layoutFont(font);
    const QFontMetricsF metrics(large);
    const QRawFont own = QRawFont::fromFont(large);
    for (int code = 0; code < 256; ++code) {
        const QChar c{char16_t(code)};
        if (code < 32 || (code >= 0x7f && code < 0xa0) || !own.supportsCharacter(c)) {
            m_advances[size_t(code)] = -1;
            continue;
        }
        m_advances[size_t(code)] = metrics.horizontalAdvance(c) / kScale;
    }
}

bool CellMetrics::fitsOneLine(const QString &text, double width) const
{
    // Half a unit of slack: a text that only just fits is laid out as it is drawn.
    const double room = width - 0.5;
    double advance = 0;
    for (const QChar c : text) {
        if (c.unicode() >= 256)
            return false;
        const double own = m_advances[c.unicode()];
        if (own < 0)
            return false;
        advance += own;
        if (advance > room)
            return false;
    }
    return true;
}

} // namespace vreport
