#include "PropertyList.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeWidget>
#include <algorithm>

namespace hub {

namespace {
const QString FourBlanks = QStringLiteral("    ");
}

PropertyList::PropertyList(QTreeWidget *list, const QWidget *measure) : m_list(list), m_measure(measure)
{
    // Widths come from the rule below, not from the header's own sizing.
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(QHeaderView::Interactive);
}

void PropertyList::clear()
{
    m_list->clear();
    m_list->setColumnCount(0);
    m_row = nullptr;
    m_columns = 0;
}

int PropertyList::textWidth(const QString &text) const
{
    return QFontMetrics(m_measure->font()).horizontalAdvance(text + FourBlanks);
}

void PropertyList::addHeading(const QString &caption)
{
    const int column = m_columns++;
    m_list->setColumnCount(m_columns);
    m_list->headerItem()->setText(column, caption);
    // A heading is never cut to the cells' limit.
    m_list->setColumnWidth(column, textWidth(caption));
}

void PropertyList::addCell(int column, const QString &text)
{
    if (column == 0 || !m_row) {
        m_row = new QTreeWidgetItem(m_list);
        m_row->setText(0, text);
    } else {
        // Sub-items follow one another: the n-th cell of a row goes under column n.
        m_row->setText(column, text);
    }
    widen(column, std::min(textWidth(text), MaxCellWidth));
}

void PropertyList::widen(int column, int width)
{
    if (column < m_columns && width > m_list->columnWidth(column))
        m_list->setColumnWidth(column, width);
}

} // namespace hub
