// Pictures of the join builder's four steps on the demo database, for review: three
// purchasing tables chosen, their join clauses (the account combination's clause
// unchecked), output columns, and the generated statement. Not a test: run it by hand
// with an output folder (the current folder by default), on a display or offscreen:
//
//   xvfb-run -a build/tests/join_screenshots /tmp/shots
#include "JoinForm.h"
#include "JoinFormUi.h"
#include "JoinTestSupport.h"

#include "apperror/GuardedApplication.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTreeWidget>

namespace {

void shoot(join::TJoinForm &window, const QString &folder, const QString &name)
{
    QTest::qWait(200);
    const QString path = QDir(folder).filePath(name);
    if (!window.grab().save(path))
        qWarning("join_screenshots: cannot write %s", qPrintable(path));
}

int rowOf(const QTreeWidget *list, const QString &caption)
{
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        if (list->topLevelItem(row)->text(0) == caption)
            return row;
    }
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    vandrel::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Join Vandrel"));
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(folder);

    join::TJoinForm window(vandrel::ProgramCommandLine::fromArguments(
        {QStringLiteral("APPS"), QStringLiteral("apps"), QStringLiteral("demo")}));
    window.show();
    QTest::qWait(200);
    auto &ui = window.form();
    for (const char *table : {"GL_CODE_COMBINATIONS", "PO_HEADERS_ALL", "PO_DISTRIBUTIONS_ALL"})
        jointest::addTableBySearch(window, QString::fromLatin1(table));
    jointest::selectRow(ui.TablesList, 1);
    shoot(window, folder, QStringLiteral("1-tables.png"));

    jointest::click(ui.btnTablesNext);
    shoot(window, folder, QStringLiteral("2-joins.png"));

    jointest::click(ui.btnJoinsNext);
    for (const char *caption : {"PH.Segment1", "GCC.Segment3", "PD.Code_Combination_Id", "PH.Agent_Id"})
        jointest::toggleRow(ui.ColumnList, rowOf(ui.ColumnList, QString::fromLatin1(caption)));
    jointest::click(ui.btnAddColumns);
    jointest::toggleRow(ui.ColumnOutputList, rowOf(ui.ColumnOutputList, QStringLiteral("PD.Code_Combination_Id")));
    shoot(window, folder, QStringLiteral("3-columns.png"));

    jointest::click(ui.btnColumnsNext);
    shoot(window, folder, QStringLiteral("4-statement.png"));
    return 0;
}
