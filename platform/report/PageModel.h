#pragma once
#include <QColor>
#include <QDeadlineTimer>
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
// from this one model. It holds no page's items for long: the engine notes where each
// page starts (a row of the report's data and the place on the page) and a page is laid
// out again from its rows when it is drawn, so memory does not grow with the report's
// pages but the rows must live as long as the model.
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

// What lays a report's pages out for a page model (the engine). Pages are numbered as they
// are found; a page once found stays.
class PageSource {
public:
    virtual ~PageSource() = default;
    // Every font the report's items name (DrawItem::fontIndex), known before any layout.
    virtual const std::vector<FontSpec> &fonts() const = 0;
    // The pages found so far, and whether that is all of them.
    virtual int pagesFound() const = 0;
    virtual bool isComplete() const = 0;
    // Finds further pages until the deadline passes or the report ends.
    virtual void findPages(const QDeadlineTimer &deadline) = 0;
    // Lays out one page found; it is the same page however often it is asked for.
    virtual Page layOutPage(int index) = 0;
};

class PageModel {
public:
    PageModel(); // no pages
    explicit PageModel(std::unique_ptr<PageSource> source);
    ~PageModel();
    PageModel(PageModel &&) noexcept;
    PageModel &operator=(PageModel &&) noexcept;

    // How many pages the report has: finds the rest of them first, if need be (printing
    // and PDF, which draw every page, ask this first).
    int pageCount() const;
    // The pages found so far without finding more, and whether that is all of them; a
    // window finds them in slices (layOutMore) so that it does not freeze meanwhile.
    int pagesLaidOut() const;
    bool isComplete() const;
    // Finds further pages until the deadline passes; true once all are found. An error
    // raised meanwhile (a detail's failed re-read) stops the search for good: the pages
    // found are all the model has.
    bool layOutMore(const QDeadlineTimer &deadline) const;

    // One page's items, laid out from its rows (the page last asked for is kept, so that
    // repainting a page does not lay it out again); finds the pages up to it first.
    Page page(int index) const;
    const FontSpec &font(int index) const { return m_source->fonts()[size_t(index)]; }

    // Draws one page into a painter whose device has the given resolution (dots per
    // inch); the painter's origin is the page's top-left corner (margins included).
    void paintPage(QPainter &painter, int index, double deviceDpi) const;

    // Every text of a page as it is drawn (a continued text: the lines on that page), in
    // drawing order.
    QStringList pageTexts(int index) const;

private:
    struct State;
    bool found(int index) const;
    std::vector<QFont> measureFonts() const;

    std::unique_ptr<PageSource> m_source;
    std::unique_ptr<State> m_state;
};

// A font for drawing or measuring at 1/96 inch per unit on a device whose own (logical)
// resolution is deviceDpi: the painter is scaled to 96 units per inch, so the point size
// is scaled back.
QFont makeFont(const FontSpec &spec, double deviceDpi);

} // namespace vreport
