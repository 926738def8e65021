#include "report/CellText.h"
#include "report/ReportLayout.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <algorithm>
#include <cmath>

namespace vreport {

namespace {

// A line that ends exactly where a page's part begins belongs to the part before it.
constexpr double kEdge = 0.01;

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

QString CellText::fitOneLine(const QString &text, const QFont &font, double width)
{
    const QString line = oneLine(text);
    if (QFontMetricsF(font).horizontalAdvance(line) <= width)
        return line;
    QTextLayout layout(line, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine laid = layout.createLine();
    laid.setLineWidth(width);
    layout.endLayout();
    int end = laid.xToCursor(width, QTextLine::CursorBetweenCharacters);
    while (end > 0 && laid.cursorToX(end) > width)
        end = layout.previousCursorPosition(end);
    return line.left(end);
}

CellText::CellText(const QString &text, const QFont &font, double width, int flags)
    : m_text(flags & Qt::TextWordWrap ? text : oneLine(text)), m_layout(laidOutText(m_text, flags), font)
{
    layOut(width, flags);
    // A one-line cell wider than its text is cut after its last whole character.
    if (!(flags & Qt::TextWordWrap) && m_layout.lineCount() == 1 && m_layout.lineAt(0).naturalTextWidth() > width) {
        m_text = fitOneLine(m_text, font, width);
        m_layout.setText(m_text);
        layOut(width, flags);
    }
    if (m_bottoms.isEmpty())
        m_bottoms << QFontMetricsF(font).height();
}

void CellText::layOut(double width, int flags)
{
    m_bottoms.clear();
    QTextOption option(Qt::Alignment(flags) & Qt::AlignHorizontal_Mask);
    option.setWrapMode(flags & Qt::TextWordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    m_layout.setTextOption(option);
    m_layout.beginLayout();
    double y = 0;
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
        m_bottoms << y;
    }
    m_layout.endLayout();
}

bool CellText::lineWithin(int index, double from, double to) const
{
    const QTextLine line = m_layout.lineAt(index);
    return line.y() >= from - kEdge && line.y() + line.height() <= to + kEdge;
}

void CellText::draw(QPainter &painter, const QPointF &topLeft, double from, double to) const
{
    const QPointF origin(topLeft.x(), topLeft.y() - from);
    for (int i = 0; i < m_layout.lineCount(); ++i) {
        if (lineWithin(i, from, to))
            m_layout.lineAt(i).draw(&painter, origin);
    }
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
    const QFontMetricsF metrics(font);
    const QRawFont own = QRawFont::fromFont(font);
    for (int code = 0; code < 256; ++code) {
        const QChar c{char16_t(code)};
        if (code < 32 || (code >= 0x7f && code < 0xa0) || !own.supportsCharacter(c)) {
            m_advances[size_t(code)] = -1;
            continue;
        }
        m_advances[size_t(code)] = metrics.horizontalAdvance(c);
        m_overhangs[size_t(code)] = std::max(0.0, -metrics.rightBearing(c));
    }
}

bool CellMetrics::fitsOneLine(const QString &text, double width) const
{
    // Half a unit of slack: a text that only just fits is laid out as it is drawn. The
    // layout weighs a break after each character against the ink reaching that far, so
    // every character's end is checked, not the text's alone.
    const double room = width - 0.5;
    double advance = 0;
    for (const QChar c : text) {
        if (c.unicode() >= 256)
            return false;
        const double own = m_advances[c.unicode()];
        if (own < 0)
            return false;
        if (advance + own + m_overhangs[c.unicode()] > room)
            return false;
        advance += own;
    }
    return true;
}

} // namespace vreport
