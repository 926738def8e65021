/*
 * Helpers that drive the join builder's window with simulated mouse and key events and read its
 * tree lists back as plain text or picture indexes, so tests compare simple values.
 * addTableBySearch relies on click, and toggleRow relies on selectRow to make the row current
 * before Space acts on it.
 */
#include "JoinTestSupport.h"

#include "JoinForm.h"
#include "JoinLists.h"
#include "JoinFormUi.h"

#include "settings/SettingsStore.h"

#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace jointest {

void resetSettings()
{
    QFile::remove(vandrel::settingsFilePath());
}

vandrel::ProgramCommandLine demoLogon()
{
    return vandrel::ProgramCommandLine::fromArguments({QStringLiteral("APPS"), QStringLiteral("apps"), QStringLiteral("demo")});
}

int rowOf(const QTreeWidget *list, const QString &caption)
{
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        if (list->topLevelItem(row)->text(0) == caption)
            return row;
    }
    return -1;
}

void click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() / 2, button->height() / 2));
}

void addTableBySearch(join::TJoinForm &window, const QString &tableName)
{
    QLineEdit *search = window.form().TableSearch;
    // Cleared first so text left from an earlier search does not run into the new name.
    search->clear();
    QTest::keyClicks(search, tableName);
    click(window.form().BtnAddTable);
}

void selectRow(QTreeWidget *list, int row)
{
    QTreeWidgetItem *item = list->topLevelItem(row);
    // Scrolling comes first because visualRect gives a rectangle outside the viewport for an
    // unseen row, and the click would miss.
    list->scrollToItem(item);
    // On the caption's text, clear of the check box and the picture.
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    // Three quarters across the first column: a rect at left 0 with width 200 is clicked at x 150.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + rect.width() * 3 / 4, rect.center().y()));
}

void toggleRow(QTreeWidget *list, int row)
{
    selectRow(list, row);
    QTest::keyClick(list, Qt::Key_Space);
}

QStringList rows(const QTreeWidget *list)
{
    QStringList result;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = list->topLevelItem(row);
        QStringList texts;
        for (int column = 0; column < list->columnCount(); ++column)
            texts.append(item->text(column));
        QString mark;
        // Only items that carry a check state get a mark.
        if (item->data(0, Qt::CheckStateRole).isValid())
            mark = item->checkState(0) == Qt::Checked ? QStringLiteral("[x] ") : QStringLiteral("[ ] ");
        result.append(mark + texts.join(u'|'));
    }
    return result;
}

QList<int> images(const QTreeWidget *list)
{
    QList<int> result;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const QVariant image = list->topLevelItem(row)->data(0, join::ImageIndexRole);
        // A row with no stored picture index reads as -1.
        result.append(image.isValid() ? image.toInt() : -1);
    }
    return result;
}

} // namespace jointest
