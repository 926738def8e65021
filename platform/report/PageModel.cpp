#include "report/PageModel.h"
#include "report/CellText.h"
#include "report/ReportLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>

namespace vreport {

// The page last laid out, and whether finding pages failed.
struct PageModel::State {
    int cachedIndex = -1;
    Page cached;
    bool failed = false;
};

PageModel::PageModel() : m_state(std::make_unique<State>()) {}
PageModel::PageModel(std::unique_ptr<PageSource> source)
    : m_source(std::move(source)), m_state(std::make_unique<State>())
{
}
PageModel::~PageModel() = default;
PageModel::PageModel(PageModel &&) noexcept = default;
PageModel &PageModel::operator=(PageModel &&) noexcept = default;

bool PageModel::isComplete() const
{
    return !m_source || m_state->failed || m_source->isComplete();
}

int PageModel::pagesLaidOut() const
{
    return m_source ? m_source->pagesFound() : 0;
}

bool PageModel::layOutMore(const QDeadlineTimer &deadline) const
{
    if (isComplete())
        return true;
    try {
        m_source->findPages(deadline);
    } catch (...) {
        m_state->failed = true;
        throw;
    }
    return isComplete();
}

int PageModel::pageCount() const
{
    layOutMore(QDeadlineTimer(QDeadlineTimer::Forever));
    return pagesLaidOut();
}

bool PageModel::found(int index) const
{
    // A few rows at a time (an expired deadline): no further than the page asked for.
    while (index >= pagesLaidOut() && !isComplete())
        layOutMore(QDeadlineTimer(0));
    return index >= 0 && index < pagesLaidOut();
}

Page PageModel::page(int index) const
{
    if (!found(index))
        return {};
    if (m_state->cachedIndex != index) {
        m_state->cachedIndex = -1;
        m_state->cached = m_source->layOutPage(index);
        m_state->cachedIndex = index;
    }
    return m_state->cached;
}

QFont makeFont(const FontSpec &spec, double deviceDpi)
{
    QFont font(spec.family);
    font.setPointSizeF(spec.pointSize * PageGeometry::kDotsPerInch / deviceDpi);
    font.setBold(spec.bold);
    // Without kerning a text is as wide as its characters' advances: texts that plainly
    // fit their cells are measured without a layout (CellMetrics).
    font.setKerning(false);
    // Metrics must not depend on the screen's hinting: the same layout prints and previews.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

std::vector<QFont> PageModel::measureFonts() const
{
    std::vector<QFont> fonts;
    if (!m_source)
        return fonts;
    fonts.reserve(m_source->fonts().size());
    for (const FontSpec &spec : m_source->fonts())
        fonts.push_back(CellText::measuringFont(makeFont(spec, PageGeometry::kDotsPerInch)));
    return fonts;
}

void PageModel::paintPage(QPainter &painter, int index, double deviceDpi) const
{
    if (!found(index))
        return;
    painter.save();
    const double scale = deviceDpi / PageGeometry::kDotsPerInch;
    painter.scale(scale, scale);
    painter.translate(PageGeometry::kMargin, PageGeometry::kMargin);

    // Texts are laid out on the measuring device, as the engine measured them, and drawn
    // through the painter's scale.
    const std::vector<QFont> fonts = measureFonts();
    const Page drawn = page(index);
    for (const DrawItem &item : drawn.items) {
        switch (item.kind) {
        case DrawItem::Kind::Text:
            painter.setPen(item.color);
            CellText(item.text, fonts[size_t(item.fontIndex)], item.rect.width(), item.flags)
                .draw(painter, item.rect.topLeft(), item.offset, item.offset + item.rect.height());
            break;
        case DrawItem::Kind::RichText: {
            if (!item.document)
                break;
            painter.save();
            painter.translate(item.rect.left(), item.rect.top() - item.offset);
            // The document leaves out the lines outside the context's clip, so a line of
            // another page is not drawn hidden under the painter's clip: lines end where a
            // part begins or ends, and those on its edge belong to the other part.
            QAbstractTextDocumentLayout::PaintContext context;
            const QRectF part(0, item.offset, item.rect.width(), item.rect.height());
            context.clip = part.adjusted(0, 0.01, 0, -0.01);
            painter.setClipRect(part);
            item.document->documentLayout()->draw(&painter, context);
            painter.restore();
            break;
        }
        case DrawItem::Kind::Rect:
            painter.setPen(QPen(item.color, 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(item.rect);
            break;
        case DrawItem::Kind::Line:
            painter.setPen(QPen(item.color, 1));
            painter.drawLine(QLineF(item.rect.left(), item.rect.top(), item.rect.right(), item.rect.top()));
            break;
        }
    }
    painter.restore();
}

QStringList PageModel::pageTexts(int index) const
{
    QStringList texts;
    if (!found(index))
        return texts;
    const std::vector<QFont> fonts = measureFonts();
    const Page drawn = page(index);
    for (const DrawItem &item : drawn.items) {
        if (item.kind == DrawItem::Kind::Text)
            texts << CellText(item.text, fonts[size_t(item.fontIndex)], item.rect.width(), item.flags)
                         .textBetween(item.offset, item.offset + item.rect.height());
        else if (item.kind == DrawItem::Kind::RichText && item.document)
            texts << item.document->toPlainText();
    }
    return texts;
}

} // namespace vreport
