#include "report/ReportEngine.h"
#include "report/CellText.h"
#include "report/KeptRows.h"

#include "core/Errors.h"

#include <QAbstractTextDocumentLayout>
#include <QDeadlineTimer>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <limits>

namespace vreport {

// The header rows of a document's table (the rows marked to repeat at the top of each
// page the table continues on) as the part of the document they take, and where the lines
// of their table's rows end: those of the first table that has them; empty when none has.
struct RepeatedRows {
    double top = 0;
    double bottom = 0;
    double rowsEnd = 0; // the end of the last row's lines
    bool isEmpty() const { return bottom <= top; }
};

namespace {

// Every band of a layout, in print order.
template <typename Visit>
void forEachBand(const ReportLayout &layout, Visit visit)
{
    visit(layout.columnHeader);
    visit(layout.detail);
    for (const Section &section : layout.sections) {
        visit(section.band);
        visit(section.line);
        if (section.lineChild)
            visit(*section.lineChild);
    }
    visit(layout.pageFooter);
}

// The fields each data set's rows print (by the upper-case name of the data set): a band's
// fields print its own data set's row unless they name another.
QHash<QString, QStringList> printedFields(const ReportLayout &layout)
{
    QHash<QString, QStringList> fields;
    const auto add = [&fields](const Band &band) {
        for (const Printable &printable : band.items) {
            if (printable.kind != PrintableKind::Field && printable.kind != PrintableKind::RichField)
                continue;
            QStringList &names = fields[(printable.dataSet.isEmpty() ? band.dataSet : printable.dataSet).toUpper()];
            if (!names.contains(printable.text, Qt::CaseInsensitive))
                names << printable.text;
        }
    };
    forEachBand(layout, add);
    return fields;
}

// The tops and bottoms of a document's lines, in document order (a table's cell after
// cell, so not in order of height).
void documentLines(const QTextDocument &document, QList<double> &tops, QList<double> &bottoms)
{
    const QAbstractTextDocumentLayout *layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QRectF blockRect = layout->blockBoundingRect(block);
        const QTextLayout *lines = block.layout();
        for (int i = 0; lines && i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            tops << blockRect.top() + line.y();
            bottoms << blockRect.top() + line.y() + line.height();
        }
    }
}

// The header rows of the document's first table that has them.
RepeatedRows repeatedRows(const QTextDocument &document)
{
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        const auto *table = qobject_cast<QTextTable *>(frame);
        const int count = table ? table->format().headerRowCount() : 0;
        if (count <= 0 || count >= table->rows())
            continue;
        const auto cellTop = [&](int row, int column) {
            return layout->blockBoundingRect(table->cellAt(row, column).firstCursorPosition().block()).top();
        };
        const auto cellBottom = [&](int row, int column) {
            return layout->blockBoundingRect(table->cellAt(row, column).lastCursorPosition().block()).bottom();
        };
        // They end half-way between their last lines and the first lines of the next row;
        // rows go on after a cut above the end of the last row's lines.
        double lastBottom = 0;
        double nextTop = std::numeric_limits<double>::max();
        double rowsEnd = 0;
        for (int column = 0; column < table->columns(); ++column) {
            lastBottom = std::max(lastBottom, cellBottom(count - 1, column));
            nextTop = std::min(nextTop, cellTop(count, column));
            rowsEnd = std::max(rowsEnd, cellBottom(table->rows() - 1, column));
        }
        return {layout->frameBoundingRect(frame).top(), std::max(lastBottom, (lastBottom + nextTop) / 2), rowsEnd};
    }
    return {};
}

// Where to cut content of those lines (tops empty: lines one under the other) with room
// above the cut (from the part's offset): after the lowest whole line that no other line
// crosses, else after the lowest whole line; 0 when no line fits.
double cutFor(const QList<double> &tops, const QList<double> &bottoms, double offset, double room)
{
    constexpr double kEdge = 0.01;
    double lowest = 0;
    double clean = 0;
    for (double bottom : bottoms) {
        const double cut = bottom - offset;
        if (cut <= 0 || cut > room)
            continue;
        lowest = std::max(lowest, cut);
        bool crossed = false;
        for (qsizetype i = 0; i < tops.size() && !crossed; ++i)
            crossed = tops[i] < bottom - kEdge && bottoms[i] > bottom + kEdge;
        if (!crossed)
            clean = std::max(clean, cut);
    }
    return clean > 0 ? clean : lowest;
}

} // namespace

// A measured item of a band waiting to be placed: its place relative to the band's top,
// and the content's part already printed on earlier pages.
struct ReportEngine::Pending {
    DrawItem item;
    double top = 0;
    double height = 0;
    double grown = 0;     // how much taller than the band places it its content made it
    QList<double> breaks; // bottoms of the content's lines (continued items), from its top
    QList<double> tops;   // their tops, where lines stand side by side (a rich text's table)
    RepeatedRows repeated; // a rich text's table rows printed again where the table continues
};

// The bands placed last that keep together (a band with those it is kept with, such as a
// sub-detail's header, its first line and that line's child), so that a band kept with
// them can take them all to the next page.
struct ReportEngine::Placed {
    int page = -1;
    size_t firstItem = 0;
    double top = 0;
    double height = 0;
    std::vector<const Band *> bands;
    bool holds(const Band *band) const { return std::find(bands.begin(), bands.end(), band) != bands.end(); }
};

// Where a page's layout starts again: the main row being placed when the page began, and
// where that row began (its page, the place on it, the top of that page's bands). row -1:
// the report's start.
struct ReportEngine::RowStart {
    int row = -1;
    int page = 0;
    double y = 0;
    double pageTop = 0;
};

// One report's pages: its own copy of the layout and of the engine's settings, the fonts
// measured once for every layout of a page, and where each page found starts.
class ReportEngine::Pages : public PageSource {
public:
    Pages(const ReportEngine &engine, std::shared_ptr<const void> rowsOwner);
    ~Pages() override;

    const std::vector<FontSpec> &fonts() const override { return m_fonts; }
    // A page counts as found once the next one has begun (or the report ended): all of
    // its rows have been read, so it is laid out again from rows already kept.
    int pagesFound() const override { return m_complete ? int(m_starts.size()) : std::max(0, int(m_starts.size()) - 1); }
    bool isComplete() const override { return m_complete; }
    void findPages(const QDeadlineTimer &deadline) override;
    Page layOutPage(int index) override;

    const ReportLayout layout;
    const QDate date;
    const RichTextReader richTextReader;
    double headerHeight = 0;
    double footerTop = 0;

    // The main data set's rows, or a detail's rows as kept while the pages were found.
    ReportRows *rows(const QString &name) const { return m_rows.value(name.toUpper()); }
    // The main row being placed: the key of its details' kept rows.
    void placing(int row) { m_mainRow = row; }
    int fontIndex(const Printable &printable) const;
    const QFont &measureFont(int index) const { return m_measureFonts[size_t(index)]; }
    const CellMetrics &metrics(int index) const { return m_metrics[size_t(index)]; }
    double lineHeight(int index) const { return m_lineHeights[size_t(index)]; }
    void noteStart(const RowStart &start) { m_starts.push_back(start); }

private:
    void addFonts(const Band &band);
    void keepDetails(const QHash<QString, ReportRows *> &live);

    QHash<QString, ReportRows *> m_rows;
    std::vector<std::unique_ptr<KeptRows>> m_kept;
    int m_mainRow = -1;
    const std::function<void()> m_rowsCheck;
    const std::shared_ptr<const void> m_rowsOwner;
    std::vector<FontSpec> m_fonts;
    std::vector<QFont> m_measureFonts;
    std::vector<CellMetrics> m_metrics;
    std::vector<double> m_lineHeights;
    std::vector<RowStart> m_starts; // per page found
    std::unique_ptr<Run> m_finder;  // the layout that finds the pages, between slices
    int m_nextRow = 0;              // the main row it places next
    bool m_complete = false;
};

// One pass of the layout over the main rows. A pass that finds pages (target -1) notes
// where each page starts and keeps no page's items; a pass for a page keeps that page's
// items and stops once the page is done.
class ReportEngine::Run {
public:
    Run(Pages &pages, int target) : m_pages(pages), m_layout(pages.layout), m_target(target) {}

    // At the report's start: its first page.
    void begin() { newPage(); }
    // At a main row noted as a page's start; the items before it on its page are not
    // laid out (the page is not the one asked for: the row began on an earlier page).
    void resume(const RowStart &start)
    {
        m_page = start.page;
        m_y = start.y;
        m_pageTop = start.pageTop;
    }

    // Places the main rows from the current one (numbered row) while more() says so;
    // true when the rows ran out.
    template <typename More>
    bool placeRows(ReportRows *main, int &row, More more)
    {
        if (!main)
            return true;
        for (; !main->eof(); main->next(), ++row) {
            if (!more())
                return false;
            m_rowStart = RowStart{row, m_page, m_y, m_pageTop};
            m_pages.placing(row);
            placeBand(m_layout.detail, false);
            for (const Section &section : m_layout.sections)
                placeSection(section);
        }
        return true;
    }

    // The report ended: its last page is done.
    void finish() { finishPage(); }
    bool done() const { return m_done; }
    Page takePage() { return std::move(m_result); }

private:
    ReportRows *rows(const QString &name) const { return m_pages.rows(name); }

    void placeSection(const Section &section)
    {
        placeBand(section.band, section.keepWithPrevious);
        if (section.kind != Section::Kind::SubDetail)
            return;
        ReportRows *lines = rows(section.dataSet);
        if (!lines)
            return;
        // A page that the lines continue on opens with the sub-detail's header (its
        // captions); the first line stays with the header, and a line's child band (the
        // block that belongs to it) with its line.
        m_repeatHeader = &section.band;
        bool first = true;
        for (lines->first(); !lines->eof() && !m_done; lines->next()) {
            placeBand(section.line, first);
            if (section.lineChild)
                placeBand(*section.lineChild, true);
            first = false;
        }
        m_repeatHeader = nullptr;
    }

    QString fieldText(const Band &band, const Printable &printable) const
    {
        const QString dataSet = printable.dataSet.isEmpty() ? band.dataSet : printable.dataSet;
        ReportRows *source = rows(dataSet);
        if (!source || source->eof())
            return {};
        return source->text(printable.text);
    }
    // The band's items for the current rows, measured; returns the band's height.
    double measureBand(const Band &band, std::vector<Pending> &pending, int pageNumber)
    {
        const size_t first = pending.size();
        for (const Printable &printable : band.items) {
            Pending entry;
            DrawItem &item = entry.item;
            item.color = printable.color;
            item.fontIndex = m_pages.fontIndex(printable);
            const double oneLine = m_pages.lineHeight(item.fontIndex);
            const double width = printable.width > 0 ? printable.width
                                                     : PageGeometry::kPrintableWidth - printable.left;
            const double nominalHeight = printable.height > 0 ? printable.height : oneLine;
            double itemHeight = nominalHeight;
            bool grows = false;
            switch (printable.kind) {
            case PrintableKind::Label:
            case PrintableKind::Field:
            case PrintableKind::SystemDate:
            case PrintableKind::PageNumber: {
                item.kind = DrawItem::Kind::Text;
                if (printable.kind == PrintableKind::Label)
                    item.text = printable.text;
                else if (printable.kind == PrintableKind::Field)
                    item.text = fieldText(band, printable);
                else if (printable.kind == PrintableKind::SystemDate)
                    item.text = QLocale::system().toString(m_pages.date, QLocale::ShortFormat);
                else
                    item.text = QString::number(pageNumber);
                // A field that wraps shows every line of its text: its band grows to them.
                // Anything else prints one line, cut at its cell.
                const bool wraps = printable.kind == PrintableKind::Field && printable.wrap;
                item.flags = int(printable.alignment) | (wraps ? int(Qt::TextWordWrap) : 0);
                // Its lines and their height are the ones the layout that draws it gives
                // (a one-line cell: the whole characters that fit); the metrics only stand
                // in for that layout where they give its answer.
                if (m_pages.metrics(item.fontIndex).fitsOneLine(item.text, width)) {
                    entry.breaks = {oneLine};
                } else {
                    const CellText laid(item.text, m_pages.measureFont(item.fontIndex), width, item.flags);
                    item.text = laid.text();
                    entry.breaks = laid.lineBottoms();
                }
                // A line taller than its cell (a fallback font's) grows the band as a
                // wrapped field's lines do: the draw keeps only lines inside the cell.
                grows = wraps || printable.stretch || entry.breaks.last() > itemHeight;
                itemHeight = std::max(itemHeight, entry.breaks.last());
                break;
            }
            case PrintableKind::RichField: {
                const QString source = fieldText(band, printable);
                auto document = std::make_shared<QTextDocument>();
                document->documentLayout()->setPaintDevice(&measureDevice());
                document->setDocumentMargin(0);
                QFont base = m_pages.measureFont(item.fontIndex);
                document->setDefaultFont(base);
                if (m_pages.richTextReader)
                    m_pages.richTextReader(source, *document);
                else
                    document->setPlainText(source);
                document->setTextWidth(width);
                item.kind = DrawItem::Kind::RichText;
                item.document = document;
                documentLines(*document, entry.tops, entry.breaks);
                entry.repeated = repeatedRows(*document);
                const double content = document->size().height();
                itemHeight = printable.stretch ? std::max(itemHeight, content) : itemHeight;
                grows = printable.stretch;
                break;
            }
            case PrintableKind::Rect:
                item.kind = DrawItem::Kind::Rect;
                break;
            case PrintableKind::Line:
                item.kind = DrawItem::Kind::Line;
                itemHeight = 1;
                break;
            }
            item.rect = QRectF(printable.left, 0, width, itemHeight);
            entry.top = printable.top;
            entry.height = itemHeight;
            entry.grown = grows ? itemHeight - nominalHeight : 0;
            pending.push_back(std::move(entry));
        }
        return moveDownUnderGrown(band, pending, first);
    }

    // What lies under an item that grew moves down by what it grew (and what lies under
    // that, by what it moved): the pairs of a form stay apart however many lines a value
    // takes, and a frame around grown items grows with them. Returns the band's height:
    // its own, or down to the end of the lowest item that grew or moved.
    static double moveDownUnderGrown(const Band &band, std::vector<Pending> &pending, size_t first)
    {
        constexpr double kEdge = 0.01;
        const size_t count = pending.size() - first;
        std::vector<double> bottoms(count); // where each item ended before any grew
        std::vector<size_t> byTop(count);
        bool anyGrown = false;
        for (size_t i = 0; i < count; ++i) {
            const Pending &entry = pending[first + i];
            bottoms[i] = entry.top + entry.height - entry.grown;
            byTop[i] = i;
            anyGrown = anyGrown || entry.grown > 0;
        }
        if (!anyGrown)
            return band.height;
        std::stable_sort(byTop.begin(), byTop.end(),
                         [&](size_t a, size_t b) { return pending[first + a].top < pending[first + b].top; });
        std::vector<double> moved(count, 0);
        for (size_t at = 0; at < count; ++at) {
            const size_t j = byTop[at];
            const double top = pending[first + j].top;
            for (size_t before = 0; before < at; ++before) {
                const size_t i = byTop[before];
                if (bottoms[i] <= top + kEdge)
                    moved[j] = std::max(moved[j], moved[i] + pending[first + i].grown);
            }
        }
        double height = band.height;
        for (size_t r = 0; r < count; ++r) {
            Pending &frame = pending[first + r];
            if (frame.item.kind == DrawItem::Kind::Rect) {
                // Its bottom goes down as far as the items inside it went.
                const QRectF box = frame.item.rect;
                double reach = moved[r];
                for (size_t i = 0; i < count; ++i) {
                    const Pending &inside = pending[first + i];
                    if (i != r && inside.top >= frame.top - kEdge && bottoms[i] <= bottoms[r] + kEdge
                        && inside.item.rect.left() < box.right() && inside.item.rect.right() > box.left())
                        reach = std::max(reach, moved[i] + inside.grown);
                }
                frame.grown = reach - moved[r];
                frame.height += frame.grown;
                frame.item.rect.setHeight(frame.height);
            }
        }
        for (size_t i = 0; i < count; ++i) {
            Pending &entry = pending[first + i];
            entry.top += moved[i];
            if (entry.grown > 0 || moved[i] > 0)
                height = std::max(height, entry.top + entry.height);
        }
        return height;
    }

    // Begins the next page with its header (and the sub-detail's captions when its lines
    // continue there); a pass that finds pages notes where the page starts.
    void newPage()
    {
        finishPage();
        ++m_page;
        if (m_target < 0)
            m_pages.noteStart(m_page == 0 ? RowStart{} : m_rowStart);
        addFixedBand(m_layout.columnHeader, 0, m_page + 1);
        m_y = m_pages.headerHeight;
        if (m_repeatHeader) {
            std::vector<Pending> pending;
            const double height = measureBand(*m_repeatHeader, pending, m_page + 1);
            if (height < m_pages.footerTop - m_y) // the captions only where lines fit under them
                putItems(pending, height);
        }
        m_pageTop = m_y;
    }

    // The current page is done: the page asked for gets its footer and is kept.
    void finishPage()
    {
        if (m_page >= 0 && m_page == m_target && !m_done) {
            addFixedBand(m_layout.pageFooter, m_pages.footerTop, m_page + 1);
            m_result.items = std::move(m_items);
            m_done = true;
        }
        m_items.clear();
    }

    // The height a new page has for bands: below its header and the sub-detail's captions
    // repeated there (unless they are among the bands that move there).
    double roomOnNewPage(const Placed &moving) const
    {
        const double repeated = m_repeatHeader && !moving.holds(m_repeatHeader) ? m_repeatHeader->height : 0;
        return m_pages.footerTop - m_pages.headerHeight - repeated;
    }

    // The header and footer bands: fixed height, nothing continues.
    void addFixedBand(const Band &band, double top, int pageNumber)
    {
        std::vector<Pending> pending;
        measureBand(band, pending, pageNumber);
        for (Pending &entry : pending) {
            entry.item.rect.moveTop(top + entry.top);
            m_items.push_back(std::move(entry.item));
        }
    }

    void placeBand(const Band &band, bool keepWithPrevious)
    {
        std::vector<Pending> pending;
        double height = measureBand(band, pending, m_page + 1);
        const double footerTop = m_pages.footerTop;

        if (m_y + height > footerTop) {
            // What is kept with it goes along to the next page when they fit there together;
            // otherwise a band that fits a page starts on the next, and one taller than any
            // page starts where it is and continues over the next ones.
            const bool keptAlong = keepWithPrevious && m_last.page == m_page && m_last.top > m_pageTop;
            if (keptAlong && m_last.height + height <= roomOnNewPage(m_last))
                movePreviousToNewPage();
            else if (m_y > m_pageTop && height <= roomOnNewPage(Placed{}))
                newPage();
        }

        const bool joins = keepWithPrevious && m_last.page == m_page;
        Placed placed{m_page, m_items.size(), m_y, height, {&band}};
        // Lay the band out, continuing it over further pages while it does not fit (a
        // pass for a page stops at the end of that page).
        while (!m_done) {
            const double available = footerTop - m_y;
            if (height <= available) {
                putItems(pending, height);
                break;
            }
            pending = putPart(pending, available);
            if (pending.empty()) // only the band's empty foot was left: it ends with the page
                break;
            height -= available;
            for (const Pending &rest : pending)
                height = std::max(height, rest.top + rest.height);
            newPage();
            placed = Placed{m_page, m_items.size(), m_y, 0, {&band}};
        }
        placed.height = m_y - placed.top;
        if (joins && placed.page == m_last.page && placed.top >= m_last.top) {
            // Kept with the bands before it on the same page: they keep together.
            m_last.height = m_y - m_last.top;
            m_last.bands.push_back(&band);
        } else {
            m_last = std::move(placed);
        }
    }

    void putItems(std::vector<Pending> &pending, double height)
    {
        for (Pending &entry : pending) {
            entry.item.rect.moveTop(m_y + entry.top);
            m_items.push_back(std::move(entry.item));
        }
        m_y += height;
    }

    // Puts what fits of a band into the current page; returns the rest, placed from the
    // top of the next part.
    std::vector<Pending> putPart(std::vector<Pending> &pending, double available)
    {
        std::vector<Pending> rest;
        std::vector<double> pushed; // per rest item: how far below its place it starts
        const auto keep = [&rest, &pushed](Pending &&entry, double push) {
            rest.push_back(std::move(entry));
            pushed.push_back(push);
        };
        const bool atPageTop = m_y <= m_pageTop;
        // Where the content (all but the frames) lies: a part on this page, a part after it.
        struct Share {
            QRectF span; // left, right, top and bottom within the band's part, before the cut
            bool here = false;
            bool after = false;
        };
        std::vector<Share> shares;
        std::vector<Pending *> frames;
        for (Pending &entry : pending) {
            if (entry.item.kind == DrawItem::Kind::Rect) {
                frames.push_back(&entry);
                continue;
            }
            Share share{QRectF(entry.item.rect.left(), entry.top, entry.item.rect.width(), entry.height)};
            if (entry.top + entry.height <= available) {
                share.here = true;
                entry.item.rect.moveTop(m_y + entry.top);
                m_items.push_back(std::move(entry.item));
                shares.push_back(share);
                continue;
            }
            share.after = true;
            if (entry.top >= available) {
                entry.top -= available;
                keep(std::move(entry), 0);
                shares.push_back(share);
                continue;
            }
            // The item crosses the page's end: break it after a whole line (in a rich
            // text's table, one that no line of another cell crosses).
            const double room = available - entry.top;
            double cut = cutFor(entry.tops, entry.breaks, entry.item.offset, room);
            if (cut <= 0) {
                if (entry.top > 0 || !atPageTop) {
                    const double push = available - entry.top;
                    entry.top = 0;
                    keep(std::move(entry), push);
                    shares.push_back(share);
                    continue;
                }
                cut = room; // not even one line fits a whole page: cut through it
            }
            share.here = true;
            Pending continued = entry;
            entry.item.rect = QRectF(entry.item.rect.left(), m_y + entry.top, entry.item.rect.width(), cut);
            m_items.push_back(std::move(entry.item));
            continued.top = 0;
            continued.item.offset += cut;
            continued.height -= cut;
            continued.item.rect.setHeight(continued.height);
            double push = room - cut;
            const RepeatedRows &repeated = continued.repeated;
            if (!repeated.isEmpty() && continued.item.offset > repeated.bottom && continued.item.offset < repeated.rowsEnd - 0.01) {
                // The table goes on: its header rows open the next part, above its rows.
                Pending header = continued;
                header.item.offset = repeated.top;
                header.height = repeated.bottom - repeated.top;
                header.item.rect.setHeight(header.height);
                header.breaks.clear();
                header.tops.clear();
                header.repeated = {};
                continued.top = header.height;
                push += header.height;
                keep(std::move(header), 0);
            }
            keep(std::move(continued), push);
            shares.push_back(share);
        }
        // A frame across the page's end is drawn on each page where what it frames prints,
        // closed at the page's end and opened again at the next page's top; a part that
        // would frame nothing is left out.
        constexpr double kEdge = 0.01;
        for (Pending *frame : frames) {
            const QRectF box(frame->item.rect.left(), frame->top, frame->item.rect.width(), frame->height);
            bool framesHere = false;
            bool framesAfter = false;
            for (const Share &share : shares) {
                if (share.span.top() >= box.top() - kEdge && share.span.bottom() <= box.bottom() + kEdge
                    && share.span.left() < box.right() && share.span.right() > box.left()) {
                    framesHere = framesHere || share.here;
                    framesAfter = framesAfter || share.after;
                }
            }
            if (box.bottom() <= available) {
                frame->item.rect.moveTop(m_y + box.top());
                m_items.push_back(std::move(frame->item));
            } else if (box.top() >= available) {
                frame->top -= available;
                keep(std::move(*frame), 0);
            } else {
                if (framesHere || !framesAfter) {
                    DrawItem part = frame->item;
                    part.rect = QRectF(box.left(), m_y + box.top(), box.width(), available - box.top());
                    m_items.push_back(std::move(part));
                }
                if (framesAfter) {
                    frame->top = 0;
                    frame->height = box.bottom() - available;
                    frame->item.rect.setHeight(frame->height);
                    keep(std::move(*frame), 0);
                }
            }
        }
        m_y += available;
        moveDownUnderPushed(rest, pushed);
        return rest;
    }

    // A continued item starts at the next part's top, lower than where it would stand (by
    // the room left under its last line on the page before): what stands under it moves
    // down as far, so that nothing overlaps it, and a frame around it grows as far.
    static void moveDownUnderPushed(std::vector<Pending> &rest, const std::vector<double> &pushed)
    {
        constexpr double kEdge = 0.01;
        if (std::all_of(pushed.begin(), pushed.end(), [](double push) { return push <= kEdge; }))
            return;
        const size_t count = rest.size();
        std::vector<double> tops(count); // where each would stand
        std::vector<size_t> byTop(count);
        for (size_t i = 0; i < count; ++i) {
            tops[i] = rest[i].top - pushed[i];
            byTop[i] = i;
        }
        std::stable_sort(byTop.begin(), byTop.end(), [&](size_t a, size_t b) { return tops[a] < tops[b]; });
        std::vector<double> moved(pushed);
        for (size_t at = 0; at < count; ++at) {
            const size_t j = byTop[at];
            if (pushed[j] > 0)
                continue;
            for (size_t before = 0; before < at; ++before) {
                const size_t i = byTop[before];
                if (tops[i] + rest[i].height <= tops[j] + kEdge)
                    moved[j] = std::max(moved[j], moved[i]);
            }
            rest[j].top += moved[j];
        }
        for (size_t f = 0; f < count; ++f) {
            Pending &frame = rest[f];
            if (frame.item.kind != DrawItem::Kind::Rect)
                continue;
            double reach = moved[f];
            for (size_t i = 0; i < count; ++i) {
                const Pending &inside = rest[i];
                if (i != f && tops[i] >= tops[f] - kEdge && tops[i] + inside.height <= tops[f] + frame.height + kEdge
                    && inside.item.rect.left() < frame.item.rect.right() && inside.item.rect.right() > frame.item.rect.left())
                    reach = std::max(reach, moved[i]);
            }
            frame.height += reach - moved[f];
            frame.item.rect.setHeight(frame.height);
        }
    }

    // A band kept with the previous ones does not fit: they go to the next page with it.
    void movePreviousToNewPage()
    {
        std::vector<DrawItem> moved(std::make_move_iterator(m_items.begin() + long(m_last.firstItem)),
                                    std::make_move_iterator(m_items.end()));
        m_items.erase(m_items.begin() + long(m_last.firstItem), m_items.end());
        // A sub-detail's header that moves with its first line is not repeated above itself.
        const Band *repeat = m_repeatHeader;
        if (m_last.holds(repeat))
            m_repeatHeader = nullptr;
        newPage();
        m_repeatHeader = repeat;
        const double shift = m_y - m_last.top;
        const size_t first = m_items.size();
        for (DrawItem &item : moved) {
            item.rect.translate(0, shift);
            m_items.push_back(std::move(item));
        }
        m_last.page = m_page;
        m_last.firstItem = first;
        m_last.top = m_y;
        m_y += m_last.height;
    }

    Pages &m_pages;
    const ReportLayout &m_layout;
    const int m_target;
    int m_page = -1;
    std::vector<DrawItem> m_items; // the current page's
    Page m_result;                 // the page asked for, once done
    bool m_done = false;
    RowStart m_rowStart;           // the main row being placed
    double m_y = 0;
    double m_pageTop = 0; // where the current page's bands begin
    const Band *m_repeatHeader = nullptr; // the header of the sub-detail whose lines are placed
    Placed m_last;
};

ReportEngine::Pages::Pages(const ReportEngine &engine, std::shared_ptr<const void> rowsOwner)
    : layout(engine.m_layout), date(engine.m_date), richTextReader(engine.m_richTextReader),
      m_rowsCheck(engine.m_rowsCheck), m_rowsOwner(std::move(rowsOwner))
{
    keepDetails(engine.m_rows);
    headerHeight = layout.columnHeader.height;
    footerTop = PageGeometry::kPrintableHeight - layout.pageFooter.height;
    // Without room between them no band would ever fit: pages would follow without end.
    if (footerTop - headerHeight <= 0)
        throw vandrel::Error(QStringLiteral("The report %1 cannot be printed: its column header and page footer "
                                            "fill the page and leave no room for its lines.")
                                 .arg(layout.title));
    forEachBand(layout, [this](const Band &band) { addFonts(band); });
    for (const FontSpec &spec : m_fonts) {
        m_measureFonts.push_back(CellText::measuringFont(makeFont(spec, PageGeometry::kDotsPerInch)));
        m_metrics.emplace_back(m_measureFonts.back());
        m_lineHeights.push_back(CellText(QStringLiteral("X"), m_measureFonts.back(), 1000, 0).height());
    }
}

ReportEngine::Pages::~Pages() = default;

void ReportEngine::Pages::keepDetails(const QHash<QString, ReportRows *> &live)
{
    const QString main = layout.mainDataSet.toUpper();
    m_rows.insert(main, live.value(main));
    QList<QString> pending;
    for (auto it = live.cbegin(); it != live.cend(); ++it) {
        if (it.key() != main && it.value())
            pending << it.key();
    }
    const QHash<QString, QStringList> printed = printedFields(layout);
    const auto keep = [this, &printed](const QString &name, ReportRows *rows, const KeptRows *master) {
        m_kept.push_back(std::make_unique<KeptRows>(*rows, master, m_mainRow, printed.value(name)));
        m_rows.insert(name, m_kept.back().get());
    };
    // Masters before their details, so that each detail follows its master's kept rows.
    while (!pending.isEmpty()) {
        bool kept = false;
        for (auto it = pending.begin(); it != pending.end();) {
            const DataSetDef *def = layout.dataSet(*it);
            const QString master = def ? def->master.toUpper() : QString();
            const bool underMain = master.isEmpty() || master == main || (!pending.contains(master) && !m_rows.contains(master));
            if (!underMain && !m_rows.contains(master)) {
                ++it;
                continue;
            }
            keep(*it, live.value(*it), underMain ? nullptr : static_cast<const KeptRows *>(m_rows.value(master)));
            it = pending.erase(it);
            kept = true;
        }
        if (!kept) { // masters that name each other: their rows follow the main row alone
            for (const QString &name : std::as_const(pending))
                keep(name, live.value(name), nullptr);
            pending.clear();
        }
    }
}

void ReportEngine::Pages::addFonts(const Band &band)
{
    for (const Printable &printable : band.items) {
        const FontSpec spec{printable.family, printable.pointSize, printable.bold};
        if (std::find(m_fonts.begin(), m_fonts.end(), spec) == m_fonts.end())
            m_fonts.push_back(spec);
    }
}

int ReportEngine::Pages::fontIndex(const Printable &printable) const
{
    for (size_t i = 0; i < m_fonts.size(); ++i) {
        const FontSpec &font = m_fonts[i];
        if (font.pointSize == printable.pointSize && font.bold == printable.bold && font.family == printable.family)
            return int(i);
    }
    return 0; // not reached: every printable's font is noted up front
}

void ReportEngine::Pages::findPages(const QDeadlineTimer &deadline)
{
    if (m_complete)
        return;
    ReportRows *main = rows(layout.mainDataSet);
    if (!m_finder) {
        m_finder = std::make_unique<Run>(*this, -1);
        m_finder->begin();
        if (main)
            main->first();
    } else if (main) {
        main->moveTo(m_nextRow); // pages laid out meanwhile moved the rows
    }
    // The deadline is read every few rows: a row is placed in microseconds.
    int row = m_nextRow;
    const bool ended = m_finder->placeRows(main, row, [&, counted = 0]() mutable {
        return ++counted % 16 != 0 || !deadline.hasExpired();
    });
    m_nextRow = row;
    if (ended) {
        m_finder->finish();
        m_finder.reset();
        m_complete = true;
    }
    if (m_rowsCheck)
        m_rowsCheck();
}

Page ReportEngine::Pages::layOutPage(int index)
{
    Run run(*this, index);
    const RowStart &start = m_starts[size_t(index)];
    ReportRows *main = rows(layout.mainDataSet);
    int row = std::max(0, start.row);
    if (start.row < 0) {
        run.begin();
        if (main)
            main->first();
    } else if (main) {
        run.resume(start);
        main->moveTo(start.row);
    }
    if (run.placeRows(main, row, [&run] { return !run.done(); }))
        run.finish();
    // The pages' search goes on from its own row (findPages moves back to it).
    if (m_rowsCheck)
        m_rowsCheck();
    return run.takePage();
}

ReportEngine::ReportEngine(const ReportLayout &layout) : m_layout(layout), m_date(QDate::currentDate()) {}

void ReportEngine::setRows(const QString &dataSet, ReportRows *rows)
{
    m_rows.insert(dataSet.toUpper(), rows);
}

void ReportEngine::setDate(const QDate &date)
{
    m_date = date;
}

void ReportEngine::setRichTextReader(RichTextReader reader)
{
    m_richTextReader = std::move(reader);
}

void ReportEngine::setRowsCheck(std::function<void()> check)
{
    m_rowsCheck = std::move(check);
}

PageModel ReportEngine::run(std::shared_ptr<const void> rowsOwner)
{
    return PageModel(std::make_unique<Pages>(*this, std::move(rowsOwner)));
}

const DataSetDef *ReportLayout::dataSet(const QString &name) const
{
    for (const DataSetDef &def : dataSets) {
        if (def.name.compare(name, Qt::CaseInsensitive) == 0)
            return &def;
    }
    return nullptr;
}

} // namespace vreport
