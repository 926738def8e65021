#pragma once
#include "shell/ProgramCommandLine.h"

#include <QString>
#include <QStringList>

class QTreeWidget;
class QAbstractButton;
namespace join {
class TJoinForm;
}

// Driving the join builder's window through its widgets on the demo database.
namespace jointest {

// Removes the settings file of the test, so every test starts afresh.
void resetSettings();
// The demo logon as a command line gives it: APPS, apps, demo.
vandrel::ProgramCommandLine demoLogon();
// The same, made once.
inline const vandrel::ProgramCommandLine DemoLogon = demoLogon();
// The row whose caption is the text, -1 when none is.
int rowOf(const QTreeWidget *list, const QString &caption);

// Types the name into the incremental search box and presses Add.
void addTableBySearch(join::TJoinForm &window, const QString &tableName);
// Clicks the button in the middle of its shape.
void click(QAbstractButton *button);
// Selects the row and presses Space on it (toggles its check box).
void toggleRow(QTreeWidget *list, int row);
// Selects the row by clicking it.
void selectRow(QTreeWidget *list, int row);
// The rows of a list: the columns' texts joined by "|", a check mark first for lists
// with check boxes ("[x] " or "[ ] ").
QStringList rows(const QTreeWidget *list);
// The picture index of each row.
QList<int> images(const QTreeWidget *list);

} // namespace jointest
