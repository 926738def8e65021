#include "report/PageModel.h"
#include "report/ReportLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>

namespace vreport {

PageModel::PageModel() = default;
PageModel::~PageModel() = default;
PageModel::PageModel(PageModel &&) noexcept = default;
PageModel &PageModel::operator=(PageModel &&) noexcept = default;

Page &PageModel::addPage()
{
    m_pages.emplace_back();
    return m_pages.back();
}

int PageModel::fontIndex(const FontSpec &font)
{
    for (size_t i = 0; i < m_fonts.size(); ++i) {
        if (m_fonts[i] == font)
            return int(i);
    }
    m_fonts.push_back(font);
    return int(m_fonts.size() - 1);
}

QFont makeFont(const FontSpec &spec, double deviceDpi)
{
    QFont font(spec.family);
    font.setPointSizeF(spec.pointSize * PageGeometry::kDotsPerInch / deviceDpi);
    font.setBold(spec.bold);
    // Metrics must not depend on the screen's hinting: the same layout prints and previews.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void PageModel::paintPage(QPainter &painter, int index, double deviceDpi) const
{
    if (index < 0 || index >= pageCount())
        return;
    painter.save();
    const double scale = deviceDpi / PageGeometry::kDotsPerInch;
    painter.scale(scale, scale);
    painter.translate(PageGeometry::kMargin, PageGeometry::kMargin);

    // Fonts are sized for the device's own resolution, which may differ from the dots per
    // inch drawn (a zoomed preview): the painter's scale does the rest.
    const double fontDpi = painter.device() ? painter.device()->logicalDpiY() : deviceDpi;
    std::vector<QFont> fonts;
    fonts.reserve(m_fonts.size());
    for (const FontSpec &spec : m_fonts)
        fonts.push_back(makeFont(spec, fontDpi));

    for (const DrawItem &item : page(index).items) {
        switch (item.kind) {
        case DrawItem::Kind::Text: {
            painter.setFont(fonts[size_t(item.fontIndex)]);
            painter.setPen(item.color);
            const bool continued = item.offset > 0 || item.contentHeight > item.rect.height();
            if (continued) {
                painter.save();
                painter.setClipRect(item.rect);
                const QRectF whole(item.rect.left(), item.rect.top() - item.offset,
                                   item.rect.width(), item.contentHeight);
                painter.drawText(whole, item.flags, item.text);
                painter.restore();
            } else {
                painter.drawText(item.rect, item.flags, item.text);
            }
            break;
        }
        case DrawItem::Kind::RichText: {
            if (!item.document)
                break;
            painter.save();
            painter.translate(item.rect.left(), item.rect.top() - item.offset);
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = QRectF(0, item.offset, item.rect.width(), item.rect.height());
            painter.setClipRect(context.clip);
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
    if (index < 0 || index >= pageCount())
        return texts;
    for (const DrawItem &item : page(index).items) {
        if (item.kind == DrawItem::Kind::Text)
            texts << item.text;
        else if (item.kind == DrawItem::Kind::RichText && item.document)
            texts << item.document->toPlainText();
    }
    return texts;
}

} // namespace vreport
