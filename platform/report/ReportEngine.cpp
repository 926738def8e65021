#include "report/ReportEngine.h"
#include "report/CellText.h"

#include "core/Errors.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace vreport {

namespace {

QList<double> lineBottoms(const QTextDocument &document)
{
    QList<double> bottoms;
    const QAbstractTextDocumentLayout *layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QRectF blockRect = layout->blockBoundingRect(block);
        const QTextLayout *lines = block.layout();
        for (int i = 0; lines && i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            bottoms << blockRect.top() + line.y() + line.height();
        }
    }
    return bottoms;
}

} // namespace

// A measured item of a band waiting to be placed: its place relative to the band's top,
// and the content's part already printed on earlier pages.
struct ReportEngine::Pending {
    DrawItem item;
    double top = 0;
    double height = 0;
    QList<double> breaks; // bottoms of the content's lines (continued items), from its top
};

// The last band placed, so that a band kept with it can take it to the next page.
struct ReportEngine::Placed {
    int page = -1;
    size_t firstItem = 0;
    double top = 0;
    double height = 0;
    const Band *band = nullptr;
};

class ReportEngine::Run {
public:
    Run(const ReportEngine &engine) : m_engine(engine), m_layout(engine.m_layout) {}

    PageModel execute()
    {
        m_headerHeight = bandHeightFixed(m_layout.columnHeader);
        m_footerTop = PageGeometry::kPrintableHeight - bandHeightFixed(m_layout.pageFooter);
        // Without room between them no band would ever fit: pages would follow without end.
        if (m_footerTop - m_headerHeight <= 0)
            throw vandrel::Error(QStringLiteral("The report %1 cannot be printed: its column header and page footer "
                                                "fill the page and leave no room for its lines.")
                                     .arg(m_layout.title));
        newPage();

        if (ReportRows *main = rows(m_layout.mainDataSet)) {
            for (main->first(); !main->eof(); main->next()) {
                placeBand(m_layout.detail, false);
                for (const Section &section : m_layout.sections)
                    placeSection(section);
            }
        }

        for (int page = 0; page < m_model.pageCount(); ++page)
            addFixedBand(m_layout.pageFooter, page, m_footerTop, page + 1);
        return std::move(m_model);
    }

private:
    ReportRows *rows(const QString &name) const { return m_engine.m_rows.value(name.toUpper()); }

    double bandHeightFixed(const Band &band) const { return band.height; }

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
        for (lines->first(); !lines->eof(); lines->next()) {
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

    FontSpec fontOf(const Printable &printable) const
    {
        return FontSpec{printable.family, printable.pointSize, printable.bold};
    }

    const QFont &measureFont(int index)
    {
        while (int(m_measureFonts.size()) <= index)
            m_measureFonts.push_back(
                CellText::measuringFont(makeFont(m_model.font(int(m_measureFonts.size())), PageGeometry::kDotsPerInch)));
        return m_measureFonts[size_t(index)];
    }

    const CellMetrics &metrics(int fontIndex)
    {
        while (int(m_metrics.size()) <= fontIndex)
            m_metrics.emplace_back(measureFont(int(m_metrics.size())));
        return m_metrics[size_t(fontIndex)];
    }

    double lineHeight(int fontIndex)
    {
        while (int(m_lineHeights.size()) <= fontIndex)
            m_lineHeights.push_back(CellText(QStringLiteral("X"), measureFont(int(m_lineHeights.size())), 1000, 0).height());
        return m_lineHeights[size_t(fontIndex)];
    }

    // The band's items for the current rows, measured; returns the band's height.
    double measureBand(const Band &band, std::vector<Pending> &pending, int pageNumber)
    {
        double height = band.height;
        for (const Printable &printable : band.items) {
            Pending entry;
            DrawItem &item = entry.item;
            item.color = printable.color;
            item.fontIndex = m_model.fontIndex(fontOf(printable));
            const double oneLine = lineHeight(item.fontIndex);
            const double width = printable.width > 0 ? printable.width
                                                     : PageGeometry::kPrintableWidth - printable.left;
            double itemHeight = printable.height > 0 ? printable.height : oneLine;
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
                    item.text = QLocale::system().toString(m_engine.m_date, QLocale::ShortFormat);
                else
                    item.text = QString::number(pageNumber);
                // A field that wraps shows every line of its text: its band grows to them.
                // Anything else prints one line, cut at its cell.
                const bool wraps = printable.kind == PrintableKind::Field && printable.wrap;
                item.flags = int(printable.alignment) | (wraps ? int(Qt::TextWordWrap) : 0);
                const QFont &font = measureFont(item.fontIndex);
                if (metrics(item.fontIndex).fitsOneLine(item.text, width)) {
                    entry.breaks = {oneLine};
                } else if (wraps) {
                    entry.breaks = CellText::measureWrapped(item.text, font, width, oneLine);
                } else {
                    item.text = CellText::fitOneLine(item.text, font, width);
                    entry.breaks = {oneLine};
                }
                itemHeight = std::max(itemHeight, entry.breaks.last());
                grows = wraps || printable.stretch;
                break;
            }
            case PrintableKind::RichField: {
                const QString source = fieldText(band, printable);
                auto document = std::make_shared<QTextDocument>();
                document->documentLayout()->setPaintDevice(&measureDevice());
                document->setDocumentMargin(0);
                QFont base = measureFont(item.fontIndex);
                document->setDefaultFont(base);
                if (m_engine.m_richTextReader)
                    m_engine.m_richTextReader(source, *document);
                else
                    document->setPlainText(source);
                document->setTextWidth(width);
                item.kind = DrawItem::Kind::RichText;
                item.document = document;
                entry.breaks = lineBottoms(*document);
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
            if (grows)
                height = std::max(height, printable.top + itemHeight);
            pending.push_back(std::move(entry));
        }
        return height;
    }

    void newPage()
    {
        m_model.addPage();
        const int page = m_model.pageCount() - 1;
        addFixedBand(m_layout.columnHeader, page, 0, page + 1);
        m_y = m_headerHeight;
        if (m_repeatHeader) {
            std::vector<Pending> pending;
            const double height = measureBand(*m_repeatHeader, pending, page + 1);
            if (height < m_footerTop - m_y) // the captions only where lines fit under them
                putItems(pending, height);
        }
        m_pageTop = m_y;
    }

    // The height a band kept with the one before may take with it to a new page.
    double roomOnNewPage() const
    {
        const double repeated = m_repeatHeader && m_last.band != m_repeatHeader ? m_repeatHeader->height : 0;
        return m_footerTop - m_headerHeight - repeated;
    }

    // The header and footer bands: fixed height, nothing continues.
    void addFixedBand(const Band &band, int page, double top, int pageNumber)
    {
        std::vector<Pending> pending;
        measureBand(band, pending, pageNumber);
        for (Pending &entry : pending) {
            entry.item.rect.moveTop(top + entry.top);
            m_model.page(page).items.push_back(std::move(entry.item));
        }
    }

    void placeBand(const Band &band, bool keepWithPrevious)
    {
        std::vector<Pending> pending;
        double height = measureBand(band, pending, m_model.pageCount());

        if (m_y + height > m_footerTop && keepWithPrevious && m_last.page == m_model.pageCount() - 1
            && m_last.top > m_pageTop && m_last.height + height <= roomOnNewPage()) {
            movePreviousToNewPage();
        } else if (m_y + height > m_footerTop && m_y > m_pageTop) {
            newPage();
        }

        Placed placed{m_model.pageCount() - 1, m_model.page(m_model.pageCount() - 1).items.size(), m_y, height, &band};
        // Lay the band out, continuing it over further pages while it does not fit.
        while (true) {
            const double available = m_footerTop - m_y;
            if (height <= available) {
                putItems(pending, height);
                break;
            }
            pending = putPart(pending, available);
            height -= available;
            for (const Pending &rest : pending)
                height = std::max(height, rest.top + rest.height);
            newPage();
            placed = Placed{m_model.pageCount() - 1, 0, m_y, 0, &band};
            placed.firstItem = m_model.page(placed.page).items.size();
        }
        placed.height = m_y - placed.top;
        m_last = placed;
    }

    void putItems(std::vector<Pending> &pending, double height)
    {
        Page &page = m_model.page(m_model.pageCount() - 1);
        for (Pending &entry : pending) {
            entry.item.rect.moveTop(m_y + entry.top);
            page.items.push_back(std::move(entry.item));
        }
        m_y += height;
    }

    // Puts what fits of a band into the current page; returns the rest, placed from the
    // top of the next part.
    std::vector<Pending> putPart(std::vector<Pending> &pending, double available)
    {
        Page &page = m_model.page(m_model.pageCount() - 1);
        std::vector<Pending> rest;
        const bool atPageTop = m_y <= m_pageTop;
        for (Pending &entry : pending) {
            if (entry.top + entry.height <= available) {
                entry.item.rect.moveTop(m_y + entry.top);
                page.items.push_back(std::move(entry.item));
                continue;
            }
            if (entry.top >= available) {
                entry.top -= available;
                rest.push_back(std::move(entry));
                continue;
            }
            // The item crosses the page's end: break it after its last whole line.
            const double room = available - entry.top;
            double cut = 0;
            for (double bottom : entry.breaks) {
                const double fromOffset = bottom - entry.item.offset;
                if (fromOffset > 0 && fromOffset <= room)
                    cut = fromOffset;
            }
            if (cut <= 0) {
                if (entry.top > 0 || !atPageTop) {
                    entry.top = 0;
                    rest.push_back(std::move(entry));
                    continue;
                }
                cut = room; // not even one line fits a whole page: cut through it
            }
            Pending continued = entry;
            entry.item.rect = QRectF(entry.item.rect.left(), m_y + entry.top, entry.item.rect.width(), cut);
            page.items.push_back(std::move(entry.item));
            continued.top = 0;
            continued.item.offset += cut;
            continued.height -= cut;
            continued.item.rect.setHeight(continued.height);
            rest.push_back(std::move(continued));
        }
        m_y += available;
        return rest;
    }

    // A band kept with the previous one does not fit: the previous band goes to the next
    // page with it.
    void movePreviousToNewPage()
    {
        Page &old = m_model.page(m_last.page);
        std::vector<DrawItem> moved(std::make_move_iterator(old.items.begin() + long(m_last.firstItem)),
                                    std::make_move_iterator(old.items.end()));
        old.items.erase(old.items.begin() + long(m_last.firstItem), old.items.end());
        // A sub-detail's header that moves with its first line is not repeated above itself.
        const Band *repeat = m_repeatHeader;
        if (m_last.band == repeat)
            m_repeatHeader = nullptr;
        newPage();
        m_repeatHeader = repeat;
        const double shift = m_y - m_last.top;
        Page &page = m_model.page(m_model.pageCount() - 1);
        const size_t first = page.items.size();
        for (DrawItem &item : moved) {
            item.rect.translate(0, shift);
            page.items.push_back(std::move(item));
        }
        m_y += m_last.height;
        m_last = Placed{m_model.pageCount() - 1, first, m_y - m_last.height, m_last.height, m_last.band};
    }

    const ReportEngine &m_engine;
    const ReportLayout &m_layout;
    PageModel m_model;
    std::vector<QFont> m_measureFonts;
    std::vector<double> m_lineHeights;
    std::vector<CellMetrics> m_metrics;
    double m_headerHeight = 0;
    double m_footerTop = PageGeometry::kPrintableHeight;
    double m_y = 0;
    double m_pageTop = 0; // where the current page's bands begin
    const Band *m_repeatHeader = nullptr; // the header of the sub-detail whose lines are placed
    Placed m_last;
};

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

PageModel ReportEngine::run()
{
    return Run(*this).execute();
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
