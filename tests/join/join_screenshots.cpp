// Pictures of the join builder's four steps on the demo database, for review: three
// purchasing tables chosen, their join clauses (the account combination's clause
// unchecked), output columns, and the generated statement. Not a test: run it by hand
// with an output folder (the current folder by default), on a display or offscreen:
//
//   xvfb-run -a build/tests/join_screenshots /tmp/shots [--run]
//
// Then the explain window over step 4; with --run, Run Query, and the query editor it
// started (Query_Vandrel beside this program) once it has had a few seconds.
#include "ExplainForm.h"
#include "JoinForm.h"
#include "JoinFormUi.h"
#include "JoinTestSupport.h"

#include "apperror/GuardedApplication.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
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

// The whole screen, with every window on it.
void shootScreen(const QString &folder, const QString &name)
{
    QTest::qWait(400);
    const QString path = QDir(folder).filePath(name);
    if (!QGuiApplication::primaryScreen()->grabWindow(0).save(path))
        qWarning("join_screenshots: cannot write %s", qPrintable(path));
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
        jointest::toggleRow(ui.ColumnList, jointest::rowOf(ui.ColumnList, QString::fromLatin1(caption)));
    jointest::click(ui.btnAddColumns);
    jointest::toggleRow(ui.ColumnOutputList, jointest::rowOf(ui.ColumnOutputList, QStringLiteral("PD.Code_Combination_Id")));
    shoot(window, folder, QStringLiteral("3-columns.png"));

    jointest::click(ui.btnColumnsNext);
    shoot(window, folder, QStringLiteral("4-statement.png"));

    // The join builder moved down to the screen's bottom edge: the explain window,
    // centred over it, is moved in to stay within the screen.
    const QRect area = window.screen()->availableGeometry();
    window.move(window.x(), area.bottom() - window.frameGeometry().height() + 1);
    QTest::qWait(300);
    jointest::click(ui.btnExplain);
    shootScreen(folder, QStringLiteral("5-explain.png"));

    // Run starts the query editor found beside this program (a link to it will do) and
    // leaves it running; a display is needed to see it.
    if (argc > 2 && QString::fromLatin1(argv[2]) == QLatin1String("--run")) {
        window.explainForm()->hide();
        jointest::click(ui.btnRunQuery);
        QTest::qWait(4000);
        shootScreen(folder, QStringLiteral("6-run.png"));
    }
    return 0;
}
