/*
 * Drives a modal progress dialog from the printing loop: the loop calls startPage before each page
 * and stops when it returns false. A Cancel press, Escape or the close box make it return false
 * through reject.
 */
#include "widgets/PrintProgressWindow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vandrel {

PrintProgressWindow::PrintProgressWindow(const QString &documentTitle, QWidget *parent)
    : QDialog(parent), m_label(new QLabel(this)), m_bar(new QProgressBar(this)), m_cancel(new QPushButton(this))
{
    setObjectName(QStringLiteral("PrintProgress"));
    setWindowTitle(documentTitle.isEmpty() ? tr("Printing") : tr("Printing %1").arg(documentTitle));
    setWindowModality(Qt::ApplicationModal);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_label->setObjectName(QStringLiteral("pageLabel"));
    m_label->setText(tr("Preparing the pages..."));
    m_bar->setObjectName(QStringLiteral("pageBar"));
    // A 0..0 range makes the bar a busy indicator.
    m_bar->setRange(0, 0); // busy until the pages are counted
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_cancel->setText(tr("Cancel"));
    connect(m_cancel, &QPushButton::clicked, this, &PrintProgressWindow::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_bar);
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
    setMinimumWidth(300);
}

bool PrintProgressWindow::startPage(int page, int total)
{
    if (m_cancelled)
        return false;
    m_label->setText(total > 0 ? tr("Printing page %1 of %2").arg(page).arg(total) : tr("Printing page %1").arg(page));
    // For page 3 of 10 the label reads "Printing page 3 of 10" and the bar shows 2 of 10, the
    // pages done; an unknown total (0 or less) sets the bar back to busy.
    m_bar->setRange(0, qMax(total, 0));
    m_bar->setValue(total > 0 ? page - 1 : 0);
    emit pageShown(page, total);
    // A Cancel pressed while a page prints is only seen here, so the stop comes at the next
    // startPage.
    QCoreApplication::processEvents();
    return true;
}

void PrintProgressWindow::reject()
{
    // The window stays until the print has stopped; it only marks the stop.
    m_cancelled = true;
    m_cancel->setEnabled(false);
    m_label->setText(tr("Cancelling..."));
}

} // namespace vandrel

#include "moc_PrintProgressWindow.cpp"
