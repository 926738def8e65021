/*
 * Polls every 10 ms for a visible modal dialog that holds a list named lstFields. On the first one
 * it finds, it stops polling and fills the dialog from the criteria in order: it clicks each field
 * in the list, picks the search type by its text and types the values. It then clicks OK, and
 * rejects the dialog if it is still open.
 */
#include "FilterDialogDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace vandrel::testing {

FilterDialogDriver::FilterDialogDriver(QList<FilterCriterion> criteria) : m_criteria(std::move(criteria))
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &FilterDialogDriver::poll);
    m_timer.start();
}

void FilterDialogDriver::poll()
{
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    auto *fields = dialog ? dialog->findChild<QListWidget *>(QStringLiteral("lstFields")) : nullptr;
    // A modal dialog that is not visible yet is passed over, and the timer keeps polling until it
    // shows.
    if (!fields || !dialog->isVisible())
        return;
    m_timer.stop(); // one dialog per driver
    ++m_shown;
    auto *searchType = dialog->findChild<QComboBox *>(QStringLiteral("cbxSearchType"));
    auto *start = dialog->findChild<QLineEdit *>(QStringLiteral("txtStartValue"));
    auto *end = dialog->findChild<QLineEdit *>(QStringLiteral("txtEndValue"));
    for (const FilterCriterion &criterion : m_criteria) {
        // value(0) gives null when no caption matches, so an unknown field is warned about and
        // skipped instead of stopping the other criteria.
        QListWidgetItem *item = fields->findItems(criterion.field, Qt::MatchExactly).value(0);
        if (!item) {
            qWarning("the filter dialog lists no field %s", qPrintable(criterion.field));
            continue;
        }
        // Scrolling first keeps the item's rectangle inside the viewport, so the click lands on
        // it.
        fields->scrollToItem(item);
        QTest::mouseClick(fields->viewport(), Qt::LeftButton, {}, fields->visualItemRect(item).center());
        searchType->setCurrentIndex(searchType->findText(criterion.searchType));
        start->clear();
        QTest::keyClicks(start, criterion.start);
        // The end value is typed only while its box is shown.
        if (end->isVisible()) {
            end->clear();
            QTest::keyClicks(end, criterion.end);
        }
    }
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
    if (dialog->isVisible())
        dialog->reject();
}

} // namespace vandrel::testing
