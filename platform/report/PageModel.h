#pragma once
#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

class QTextDocument;
class QPainter;

namespace vreport {

// What a report looks like once laid out: pages of draw items in page units (1/96 inch
// from the top-left of the printable area). The preview, the printer and PDF all draw
// from this one model; nothing is rasterised per page, so memory grows with the report's
// content, not with the pages shown.
struct FontSpec {
    QString family;
    double pointSize = 10;
    bool bold = false;
    bool operator==(const FontSpec &other) const = default;
};

struct DrawItem {
    enum class Kind { Text, RichText, Rect, Line };
    Kind kind = Kind::Text;
    QRectF rect;         // where the visible part lands on the page
    double offset = 0;   // the content's part above this page (continued items)
    QString text;        // what the cell prints (a one-line cell: the part that fits)
    int fontIndex = 0;   // into PageModel::fonts
    QColor color = Qt::black;
    int flags = 0;       // Qt::AlignmentFlag | Qt::TextWordWrap, as CellText takes them
    std::shared_ptr<QTextDocument> document; // rich text, laid out at rect's width
};

struct Page {
    std::vector<DrawItem> items;
};

class PageModel {
public:
    PageModel();
    ~PageModel();
    PageModel(PageModel &&) noexcept;
    PageModel &operator=(PageModel &&) noexcept;

    int pageCount() const { return int(m_pages.size()); }
    const Page &page(int index) const { return m_pages[size_t(index)]; }
    Page &page(int index) { return m_pages[size_t(index)]; }
    Page &addPage();

    int fontIndex(const FontSpec &font);
    const FontSpec &font(int index) const { return m_fonts[size_t(index)]; }

    // Draws one page into a painter whose device has the given resolution (dots per
    // inch); the painter's origin is the page's top-left corner (margins included).
    void paintPage(QPainter &painter, int index, double deviceDpi) const;

    // Every text of a page as it is drawn (a continued text: the lines on that page), in
    // drawing order.
    QStringList pageTexts(int index) const;

private:
    std::vector<QFont> measureFonts() const;

    std::vector<Page> m_pages;
    std::vector<FontSpec> m_fonts;
};

// A font for drawing or measuring at 1/96 inch per unit on a device whose own (logical)
// resolution is deviceDpi: the painter is scaled to 96 units per inch, so the point size
// is scaled back.
QFont makeFont(const FontSpec &spec, double deviceDpi);

} // namespace vreport
