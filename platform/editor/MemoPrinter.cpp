#include "editor/MemoPrinter.h"

#include <QCoreApplication>
#include <QPainter>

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

void MemoPrinter::formatPage(QPainter &painter, bool drawing, QRect &area, int pageNumber)
{
    QFont font = painter.font();
    font.setPointSize(9);
    const QFontMetrics metrics(font, painter.device());
    const int headerHeight = metrics.height();
    const int gap = metrics.height() / 2;
    if (drawing) {
        if (pageNumber == 1)
            m_pages = 0;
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
