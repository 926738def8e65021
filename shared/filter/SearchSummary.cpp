/*
 * Lays out the search summary dialog by hand rather than with a layout. arrange centres the Close
 * button at the bottom, puts the grid above it, and stretches the value column over the width the
 * three fixed columns leave. The constructor fills the grid once and then calls arrange, and every
 * resize calls it again.
 */
#include "filter/SearchSummary.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace vfilter {

namespace {
constexpr int kMargin = 5;
constexpr int kFieldColumnWidth = 150;
constexpr int kSearchTypeColumnWidth = 125;
// Room for the vertical scroll bar and the grid's frame.
constexpr int kScrollAllowance = 17;
constexpr int kMinimumValueWidth = 20;
} // namespace

TSearchSummaryWindow::TSearchSummaryWindow(QWidget *owner, const QList<SummaryLine> &lines)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("SearchSummary"));
    setWindowTitle(QStringLiteral("Show Search Summary"));
    setWindowIcon(QIcon());
    // The owner is dereferenced here, so it must not be null; the summary opens at the owner's
    // size.
    resize(owner->size());

    m_close = new QPushButton(QStringLiteral("&Close"), this);
    m_close->setObjectName(QStringLiteral("btnClose"));
    m_close->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);

    // One row per line. Column 0 gets no items and stays empty, while columns 1 to 3 take field,
    // search type and value.
    m_grid = new QTableWidget(int(lines.size()), 4, this);
    m_grid->setObjectName(QStringLiteral("grdSummary"));
    m_grid->setHorizontalHeaderLabels({QString(), QStringLiteral("Field"), QStringLiteral("SearchType"),
                                       QStringLiteral("Value")});
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Row height is the font's line height plus 6 pixels; column 0 takes the same width, which
    // makes its cells square.
    const int rowHeight = QFontMetrics(m_grid->font()).height() + 6;
    m_grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    m_grid->setColumnWidth(0, rowHeight);
    m_grid->setColumnWidth(1, kFieldColumnWidth);
    m_grid->setColumnWidth(2, kSearchTypeColumnWidth);
    for (int row = 0; row < lines.size(); ++row) {
        m_grid->setItem(row, 1, new QTableWidgetItem(lines[row].field));
        m_grid->setItem(row, 2, new QTableWidgetItem(lines[row].searchType));
        m_grid->setItem(row, 3, new QTableWidgetItem(lines[row].value));
    }
    arrange();
}

void TSearchSummaryWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The base handler runs first so that arrange reads the new size.
    arrange();
}

void TSearchSummaryWindow::arrange()
{
    m_close->adjustSize();
    m_close->move((width() - m_close->width()) / 2, height() - m_close->height() - kMargin);
    m_grid->move(kMargin, kMargin);
    const int others = m_grid->columnWidth(0) + m_grid->columnWidth(1) + m_grid->columnWidth(2);
    // For example, a 600-pixel dialog with a 20-pixel first column gives 600 − (20 + 150 + 125) −
    // 17 = 288 for the value column.
    const int valueWidth = width() - others - kScrollAllowance;
    // In a dialog too narrow for more than 20 pixels, the value column keeps its previous width.
    if (valueWidth > kMinimumValueWidth)
        m_grid->setColumnWidth(3, valueWidth);
    // The button is placed first because its y is read here. The grid starts at x 5 and is width −
    // 10 wide, so it leaves 5 pixels on the right, and it ends 5 pixels above the button.
    m_grid->resize(width() - kMargin - m_grid->x(), m_close->y() - 10);
}

} // namespace vfilter

#include "moc_SearchSummary.cpp"
