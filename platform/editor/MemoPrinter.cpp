/*
 * Prints a range of editor lines through Scintilla's format-range call in two passes. The first
 * pass lays out pages without drawing, keeping where each page inside the printer's page range
 * begins; the second draws those pages, reversed for last-page-first order and repeated for copies
 * the printer cannot make itself. formatPage runs in both passes so layout and drawing reserve the
 * same header space, but only draws the header and counts pages when drawing. A listener called
 * before each page can stop the print, and a printer error turns the result into a failure.
 */
#include "editor/MemoPrinter.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>
#include <climits>

namespace vandrel {

MemoPrinter::MemoPrinter(PrinterMode mode) : QsciPrinter(mode)
{
    setWrapMode(QsciScintilla::WrapWord);
}

void MemoPrinter::setTitle(const QString &title)
{
    m_title = title;
}

QString MemoPrinter::title() const
{
    return m_title;
}

int MemoPrinter::pagesPrinted() const
{
    return m_pages;
}

PrintOutcome MemoPrinter::printLines(QsciScintillaBase *editor, int from, int to, const PageListener &beforePage)
{
    m_pages = 0;
    if (!editor)
        return PrintOutcome::Failed;
    long end = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    // A negative or zero from starts at the first byte of the text.
    const long start = from > 0 ? editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, from) : 0;
    if (to >= 0) {
        // The editor prints whole lines up to the line of the last position given: that
        // is the line break of the last line wanted.
        const long next = editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, to + 1);
        if (next > start && next <= end)
            end = next - 1;
    }
    // An empty range, or from past to, fails before a painter is begun.
    if (start >= end)
        return PrintOutcome::Failed;

    QPainter painter;
    if (!painter.begin(this))
        return PrintOutcome::Failed;
    editor->SendScintilla(QsciScintillaBase::SCI_SETPRINTMAGNIFICATION, magnification());
    editor->SendScintilla(QsciScintillaBase::SCI_SETPRINTWRAPMODE, wrapMode());
    const QRect page(0, 0, width(), height());

    // Lay the pages out without drawing: where each page of the range begins.
    struct Span {
        int number;
        long from;
    };
    QList<Span> spans;
    // The printer reports 0 when no page range was chosen, which here means from the first page to
    // no limit.
    const int first = fromPage() > 0 ? fromPage() : 1;
    const int last = toPage() > 0 ? toPage() : INT_MAX;
    long position = start;
    // Pages before the first wanted one are still laid out, since that is the only way to learn
    // where the wanted ones begin; layout stops at the range's end or after the last wanted page.
    for (int number = 1; position < end && number <= last; ++number) {
        QRect area = page;
        formatPage(painter, false, area, number);
        // With drawing off, format-range only measures and returns the position just after the
        // last character that fits on the page.
        const long next = editor->SendScintilla(QsciScintillaBase::SCI_FORMATRANGE, 0UL, &painter, area, position, end);
        if (number >= first)
            spans.append({number, position});
        if (next <= position) // a page that takes nothing would never end
            break;
        position = next;
    }
    if (spans.isEmpty()) { // a page range past the text
        abort();
        return PrintOutcome::Failed;
    }
    if (pageOrder() == LastPageFirst)
        std::reverse(spans.begin(), spans.end());

    // The printer makes the copies itself where it can; otherwise they are drawn here.
    const int copies = supportsMultipleCopies() ? 1 : qMax(1, copyCount());
    // The total handed to the listener counts every sheet, so 3 pages in 2 drawn copies give 6.
    const int total = int(spans.size()) * copies;
    int drawn = 0;
    PrintOutcome outcome = PrintOutcome::Printed;
    for (int copy = 0; copy < copies && outcome == PrintOutcome::Printed; ++copy) {
        for (const Span &span : std::as_const(spans)) {
            if (beforePage && !beforePage(drawn + 1, total)) {
                outcome = PrintOutcome::Cancelled;
                break;
            }
            // A new sheet is started before each page except the first, which uses the sheet begun
            // with the painter.
            if (drawn > 0 && !newPage()) {
                outcome = PrintOutcome::Failed;
                break;
            }
            QRect area = page;
            formatPage(painter, true, area, span.number);
            // Drawing starts at the page's recorded position and Scintilla stops at the bottom of
            // the area, so pages match the layout pass.
            editor->SendScintilla(QsciScintillaBase::SCI_FORMATRANGE, 1UL, &painter, area, span.from, end);
            ++drawn;
        }
    }
    if (drawn == 0)
        abort(); // stopped before the first page: no empty sheet, where the printer can help it
    painter.end();
    // A printer error makes the whole call fail even when pages were drawn.
    if (printerState() == QPrinter::Error)
        return PrintOutcome::Failed;
    return outcome;
}

// The header is one line of a 9-point font measured for the printer device, followed by a gap of
// half a line with the rule drawn in its middle; the area's top moves down by both in layout and
// drawing alike. The page number shown is the document's page number, not the position in the
// print order.
void MemoPrinter::formatPage(QPainter &painter, bool drawing, QRect &area, int pageNumber)
{
    QFont font = painter.font();
    font.setPointSize(9);
    const QFontMetrics metrics(font, painter.device());
    const int headerHeight = metrics.height();
    const int gap = metrics.height() / 2;
    if (drawing) {
        ++m_pages;
        painter.save();
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QRect header(area.left(), area.top(), area.width(), headerHeight);
        painter.drawText(header, Qt::AlignLeft | Qt::AlignVCenter, m_title);
        painter.drawText(header, Qt::AlignRight | Qt::AlignVCenter,
                         QCoreApplication::translate("vandrel::MemoPrinter", "Page %1").arg(pageNumber));
        painter.drawLine(area.left(), header.bottom() + gap / 2, area.right(), header.bottom() + gap / 2);
        painter.restore();
    }
    area.setTop(area.top() + headerHeight + gap);
}

} // namespace vandrel
