// Step 4 of the join builder on the demo database, through its buttons: Save and Run of
// the statement (the query editor's start recorded), Filter through the filter dialog,
// and the explain window.
#include "ExplainForm.h"
#include "JoinForm.h"
#include "JoinFormUi.h"
#include "JoinTestSupport.h"
#include "SqlSaveDialog.h"

#include "db/DataSet.h"
#include "db/Session.h"
#include "dbwidgets/DataGrid.h"
#include "editor/MemoEditor.h"
#include "explain/ExplainPlan.h"
#include "process/RecordingProcessLauncher.h"
#include "shell/ProgramCommandLine.h"
#include "support/DemoCopy.h"
#include "support/FilterDialogDriver.h"
#include "widgets/Messages.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace jointest;
using join::TJoinForm;

namespace {


// Two tables and two output columns, then step 4 with the generated statement.
void reachTheStatement(TJoinForm &window)
{
    auto &ui = window.form();
    addTableBySearch(window, QStringLiteral("PO_HEADERS_ALL"));
    addTableBySearch(window, QStringLiteral("PO_DISTRIBUTIONS_ALL"));
    click(ui.btnTablesNext);
    click(ui.btnJoinsNext);
    for (const char *caption : {"PH.Segment1", "PD.Code_Combination_Id"})
        toggleRow(ui.ColumnList, rowOf(ui.ColumnList, QString::fromLatin1(caption)));
    click(ui.btnAddColumns);
    click(ui.btnColumnsNext);
    QCOMPARE(ui.PageControl1->currentIndex(), 3);
}

QString fileText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<unreadable>");
    return QString::fromUtf8(file.readAll()).remove(u'\r');
}

// Cancels the next filter dialog once it shows.
class FilterDialogCanceller : public QObject {
public:
    FilterDialogCanceller()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (dialog && dialog->findChild<QListWidget *>(QStringLiteral("lstFields"))) {
                ++shown;
                dialog->reject();
            }
        });
        m_timer.start(10);
    }
    int shown = 0;

private:
    QTimer m_timer;
};

// The plan rows stored under "<None>".
int noneRows(vdb::Session *session)
{
    vdb::DataSet count;
    count.setSession(session);
    count.setSql({QStringLiteral("select count(*) from krv_plan_table where statement_id = '<None>'")});
    count.open();
    return int(count.integer(0, 0));
}

} // namespace

class TestJoinQuery : public QObject {
    Q_OBJECT
private slots:
    // Each test works in a folder of its own, where Run and Save write.
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        m_previousFolder = QDir::currentPath();
        QDir::setCurrent(m_folder->path());
        resetSettings();
        vandrel::setMessageService(&m_messages);
        m_messages.shown.clear();
    }
    void cleanup()
    {
        QDir::setCurrent(m_previousFolder);
        m_folder.reset();
        vandrel::setMessageService(nullptr);
    }

    void theFourButtonsWork()
    {
        TJoinForm window;
        auto &ui = window.form();
        for (QWidget *button : {ui.btnFilterQuery, ui.btnExplain, ui.btnSaveQuery, ui.btnRunQuery})
            QVERIFY(button->isEnabled());
        QCOMPARE(ui.QueryMemo->lexerName(), QStringLiteral("SQL"));
        QCOMPARE(ui.QueryMemo->tabWidth(), 8);
        QVERIFY(ui.QueryMemo->autoIndent());
    }

    // Run with no file chosen: "Sql" is made, the text written there, and the editor
    // started beside this program with the logon and the file, the password only in its
    // environment. A logon with empty values keeps their places.
    void runWritesTheDefaultFileAndStartsTheEditor_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("passwordInEnvironment");
        QTest::newRow("connected") << true << QStringList{"APPS", "", "demo", "Sql/JoinVandrel.sql"} << true;
        QTest::newRow("no logon") << false << QStringList{"", "", "", "Sql/JoinVandrel.sql"} << false;
    }
    void runWritesTheDefaultFileAndStartsTheEditor()
    {
        QFETCH(bool, connected);
        QFETCH(QStringList, arguments);
        QFETCH(bool, passwordInEnvironment);
        vandrel::RecordingProcessScope processes;
        TJoinForm window(connected ? DemoLogon : vandrel::ProgramCommandLine());
        window.show();
        auto &ui = window.form();
        if (connected)
            reachTheStatement(window);
        else
            ui.QueryMemo->setLines({QStringLiteral("select *"), QStringLiteral("from dual")});
        const QStringList text = ui.QueryMemo->lines();
        QVERIFY(!QDir(QStringLiteral("Sql")).exists());

        click(ui.btnRunQuery);
        QVERIFY2(m_messages.shown.isEmpty(), qPrintable(m_messages.texts().join(u'|')));
        QCOMPARE(fileText(QStringLiteral("Sql/JoinVandrel.sql")), text.join(u'\n'));
        QCOMPARE(processes.launcher.started.size(), 1);
        const vandrel::ProgramStart &start = processes.launcher.started.first();
        QCOMPARE(start.program, QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Query_Vandrel")));
        QCOMPARE(start.arguments, arguments);
        QCOMPARE(start.environment.value(QString::fromLatin1(vandrel::PasswordVariable)),
                 passwordInEnvironment ? QStringLiteral("apps") : QString());
        QVERIFY(!start.arguments.contains(QStringLiteral("apps")));
        QVERIFY(start.workingFolder.isEmpty()); // the current folder, inherited
        // The receiving side reads the same four values back.
        const auto received = vandrel::ProgramCommandLine::fromArguments(start.arguments);
        QCOMPARE(received.hasLogon, connected);
    }

    // Save asks for the file and keeps its name: the next Save offers it, and Run after
    // an edit overwrites it; a name with blanks reaches the editor as one argument.
    void saveKeepsTheFileForRun()
    {
        vandrel::RecordingProcessScope processes;
        TJoinForm window(DemoLogon);
        window.show();
        auto &ui = window.form();
        reachTheStatement(window);
        const QString chosen = QDir::current().filePath(QStringLiteral("my queries/po lines.sql"));
        QDir().mkpath(QStringLiteral("my queries"));
        QStringList offered;
        window.saveDialog()->setChooser([&](QWidget *, const QString &current) {
            offered.append(current);
            return chosen;
        });
        click(ui.btnSaveQuery);
        QCOMPARE(fileText(chosen), ui.QueryMemo->lines().join(u'\n'));
        QCOMPARE(window.saveDialog()->fileName(), chosen);

        ui.QueryMemo->setLines({QStringLiteral("select 1 from dual")});
        click(ui.btnRunQuery);
        QCOMPARE(fileText(chosen), QStringLiteral("select 1 from dual"));
        QCOMPARE(processes.launcher.started.size(), 1);
        QCOMPARE(processes.launcher.started.first().arguments.value(3), chosen);
        QVERIFY(!QFile::exists(QStringLiteral("Sql/JoinVandrel.sql")));

        click(ui.btnSaveQuery);
        QCOMPARE(offered, (QStringList{QString(), chosen}));
    }

    void cancelledSaveWritesNothing()
    {
        TJoinForm window;
        auto &ui = window.form();
        ui.QueryMemo->setLines({QStringLiteral("select 1 from dual")});
        window.saveDialog()->setChooser([](QWidget *, const QString &) { return QString(); });
        click(ui.btnSaveQuery);
        QVERIFY(window.saveDialog()->fileName().isEmpty());
        QVERIFY(QDir::current().entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    }

    // A file that cannot be written: the error box, and nothing starts.
    void runThatCannotWriteStartsNothing()
    {
        vandrel::RecordingProcessScope processes;
        TJoinForm window;
        auto &ui = window.form();
        ui.QueryMemo->setLines({QStringLiteral("select 1 from dual")});
        window.saveDialog()->setChooser([](QWidget *, const QString &) { return QStringLiteral("/no/such/folder/q.sql"); });
        click(ui.btnSaveQuery);
        QCOMPARE(m_messages.shown.size(), 1);
        QVERIFY(m_messages.shown.first().text.contains(QStringLiteral("/no/such/folder/q.sql")));
        click(ui.btnRunQuery);
        QCOMPARE(m_messages.shown.size(), 2);
        QVERIFY(processes.launcher.started.isEmpty());
    }

    // OK replaces the whole text by the filtered statement, which still runs; Cancel
    // leaves the text alone. Nothing is executed by the filter itself.
    void filterReplacesTheTextOnOkOnly()
    {
        TJoinForm window(DemoLogon);
        window.show();
        auto &ui = window.form();
        reachTheStatement(window);
        const QStringList generated = ui.QueryMemo->lines();

        {
            FilterDialogCanceller canceller;
            click(ui.btnFilterQuery);
            QCOMPARE(canceller.shown, 1);
        }
        QCOMPARE(ui.QueryMemo->lines(), generated);

        vandrel::testing::FilterDialogDriver driver({{"PH.SEGMENT1", "=", "4711", ""}});
        click(ui.btnFilterQuery);
        QCOMPARE(driver.timesShown(), 1);
        QVERIFY2(m_messages.shown.isEmpty(), qPrintable(m_messages.texts().join(u'|')));
        const QString filtered = ui.QueryMemo->text();
        QVERIFY2(filtered != generated.join(u'\n'), qPrintable(filtered));
        QVERIFY2(filtered.contains(QStringLiteral("4711")), qPrintable(filtered));
        QVERIFY(!window.findChild<vdb::DataSet *>(QStringLiteral("TempDataset"))->isActive());
    }

    // The explain window: made once, shown before the statements run; n plan rows give
    // n grid rows and n memo lines; a second explain replaces the "<None>" rows (the
    // query editor's among them); a failing statement keeps the previous memo, leaves
    // the grid empty and linked, and shows the error. On a copy of the demo: the plan
    // rows stay in the plan table, where the demo's own tests expect none.
    void explainShowsThePlan()
    {
        QTemporaryDir demo;
        QVERIFY(vandrel::testing::copyDemoDatabase(demo.path()));
        TJoinForm window(vandrel::ProgramCommandLine::fromArguments({"APPS", "apps", demo.path()}));
        window.show();
        auto &ui = window.form();
        reachTheStatement(window);
        QVERIFY(!window.explainForm());

        click(ui.btnExplain);
        QVERIFY2(m_messages.shown.isEmpty(), qPrintable(m_messages.texts().join(u'|')));
        join::TfrmExplain *explain = window.explainForm();
        QVERIFY(explain);
        QVERIFY(explain->isVisible());
        QCOMPARE(explain->windowTitle(), QStringLiteral("Explain Plan"));
        QCOMPARE(explain->objectName(), QStringLiteral("frmExplain"));
        vdb::DataSet *plan = explain->dbsetExplain;
        QVERIFY(plan->isActive());
        QCOMPARE(explain->ExplainGrid->dataSet(), plan);
        const int rows = explain->ExplainGrid->model()->rowCount();
        QVERIFY(rows >= 2);
        const QStringList memo = explain->ExplainMemo->lines();
        QCOMPARE(memo.size(), rows);
        QVERIFY2(memo.first().startsWith(QStringLiteral(" SELECT STATEMENT")), qPrintable(memo.first()));
        QVERIFY2(memo.at(1).startsWith(QStringLiteral("  2.1 ")), qPrintable(memo.at(1)));
        QCOMPARE(noneRows(window.session()), rows);
        for (const char *field : {"COST", "NUMROWS", "BYTES", "QUERY_PLAN", "LEVEL", "POSITION", "OBJECT_TYPE",
                                  "OBJECT_NAME", "OPERATION"})
            QVERIFY2(plan->fieldIndex(QString::fromLatin1(field)) >= 0, field);

        // A plan row the query editor left under "<None>" goes as well.
        vdb::DataSet editorsRow;
        editorsRow.setSession(window.session());
        editorsRow.setSql({QStringLiteral("insert into krv_plan_table (statement_id, id) values ('<None>', 99)")});
        editorsRow.open();
        QCOMPARE(noneRows(window.session()), rows + 1);
        click(ui.btnExplain);
        QCOMPARE(window.explainForm(), explain);
        QCOMPARE(noneRows(window.session()), rows);
        QCOMPARE(explain->ExplainMemo->lines(), memo);

        ui.QueryMemo->setLines({QStringLiteral("select * from no_such_table_at_all")});
        click(ui.btnExplain);
        QCOMPARE(m_messages.shown.size(), 1);
        QVERIFY(explain->isVisible());
        QCOMPARE(explain->ExplainMemo->lines(), memo);
        QVERIFY(!plan->isActive());
        QCOMPARE(explain->ExplainGrid->dataSet(), plan);
    }

    // The explain window opens within the screen's available area, wherever the join
    // builder stands: centred over it where that fits, moved in from the edge where not.
    void explainWindowOpensWithinTheScreen_data()
    {
        QTest::addColumn<int>("corner"); // where the join builder stands
        QTest::newRow("low on the right") << int(Qt::AlignBottom | Qt::AlignRight);
        QTest::newRow("high on the left") << int(Qt::AlignTop | Qt::AlignLeft);
        QTest::newRow("centred") << int(Qt::AlignCenter);
    }
    void explainWindowOpensWithinTheScreen()
    {
        QFETCH(int, corner);
        QTemporaryDir demo;
        QVERIFY(vandrel::testing::copyDemoDatabase(demo.path()));
        TJoinForm window(vandrel::ProgramCommandLine::fromArguments({"APPS", "apps", demo.path()}));
        const QRect area = window.screen()->availableGeometry();
        window.resize(window.minimumSizeHint().expandedTo(area.size() / 2).boundedTo(area.size()));
        window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::Alignment(corner), window.size(), area));
        window.show();
        reachTheStatement(window);
        click(window.form().btnExplain);
        join::TfrmExplain *explain = window.explainForm();
        QVERIFY(explain);
        QTRY_VERIFY(explain->isVisible());
        const QRect frame = explain->frameGeometry();
        const auto shown = [](const QRect &r) {
            return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        QVERIFY2(area.contains(frame), qPrintable(shown(frame) + QStringLiteral(" outside ") + shown(area)));
        // Centred over the join builder as far as the area lets it: no further from that
        // centre on either axis than the edge it was moved in from demands.
        QRect centred = frame;
        centred.moveCenter(window.frameGeometry().center());
        const int dx = std::max({area.left() - centred.left(), centred.right() - area.right(), 0});
        const int dy = std::max({area.top() - centred.top(), centred.bottom() - area.bottom(), 0});
        QVERIFY2(std::abs(frame.center().x() - centred.center().x()) <= dx + 1
                     && std::abs(frame.center().y() - centred.center().y()) <= dy + 1,
                 qPrintable(shown(frame) + QStringLiteral(" not over ") + shown(window.frameGeometry())));
    }

    // Run starts the query editor with the join builder's logon; an explain in the join
    // builder then leaves the suite schema free for it: the editor, a second session on
    // the same demo, sees the "<None>" rows, explains over them and saves a query at
    // once (a lock left behind would make it wait and fail with "database is locked").
    void runThenExplainLeavesTheSchemaToTheEditor()
    {
        QTemporaryDir demo;
        QVERIFY(vandrel::testing::copyDemoDatabase(demo.path()));
        vandrel::RecordingProcessScope processes;
        TJoinForm window(vandrel::ProgramCommandLine::fromArguments({"APPS", "apps", demo.path()}));
        window.show();
        reachTheStatement(window);
        click(window.form().btnRunQuery);
        click(window.form().btnExplain);
        QVERIFY2(m_messages.shown.isEmpty(), qPrintable(m_messages.texts().join(u'|')));
        const int rows = window.explainForm()->ExplainGrid->model()->rowCount();
        QVERIFY(rows >= 2);
        QVERIFY(!window.session()->inTransaction());

        QCOMPARE(processes.launcher.started.size(), 1);
        const vandrel::ProgramStart &start = processes.launcher.started.first();
        const auto received = vandrel::ProgramCommandLine::fromArguments(start.arguments);
        vdb::Session editor;
        editor.connectAs({received.username,
                          start.environment.value(QString::fromLatin1(vandrel::PasswordVariable)), received.database});
        QCOMPARE(noneRows(&editor), rows);
        vdb::DataSet plan;
        vandrel::ExplainPlan explain(editor, plan);
        const QStringList lines = explain.Explain(vandrel::NoStatementId, {QStringLiteral("select * from dual")});
        QCOMPARE(noneRows(&editor), lines.size());
        editor.execute(QStringLiteral("insert into krv_user_queries (name, private, sql_text) values ('Joined', 'N', :T)"),
                       {{QStringLiteral("T"), fileText(received.sqlFile)}});
        editor.commit();
        QCOMPARE(noneRows(window.session()), lines.size());
    }

    // The session has no rollback on disconnect: the plan rows an explain wrote stay
    // when the window logs on again (Connect) or the program ends, as a normal logoff
    // keeps them, and another program on the database reads them afterwards.
    void explainedPlanOutlivesTheSession_data()
    {
        QTest::addColumn<bool>("closeTheWindow");
        QTest::newRow("Connect again") << false;
        QTest::newRow("window closed") << true;
    }
    void explainedPlanOutlivesTheSession()
    {
        QFETCH(bool, closeTheWindow);
        QTemporaryDir database;
        QVERIFY(vandrel::testing::copyDemoDatabase(database.path()));
        auto window = std::make_unique<TJoinForm>(
            vandrel::ProgramCommandLine::fromArguments({QStringLiteral("APPS"), QStringLiteral("apps"), database.path()}));
        window->show();
        QVERIFY(window->session()->isConnected());
        reachTheStatement(*window);
        click(window->form().btnExplain);
        QVERIFY2(m_messages.shown.isEmpty(), qPrintable(m_messages.texts().join(u'|')));
        const int planRows = int(window->explainForm()->ExplainMemo->lines().size());
        QVERIFY(planRows >= 2);

        if (closeTheWindow) {
            QVERIFY(window->close());
            window.reset();
        } else {
            click(window->form().BtnConnect); // the automatic logon with the known password
            QVERIFY(window->session()->isConnected());
        }
        QVERIFY2(m_messages.shown.isEmpty(), qPrintable(m_messages.texts().join(u'|')));

        vdb::Session other;
        other.setLogon({QStringLiteral("KRV"), QString(), database.path()});
        other.connect();
        QCOMPARE(noneRows(&other), planRows);
    }

    void explainWithoutConnectionShowsTheError()
    {
        TJoinForm window;
        window.form().QueryMemo->setLines({QStringLiteral("select 1 from dual")});
        click(window.form().btnExplain);
        QVERIFY(window.explainForm() && window.explainForm()->isVisible());
        QCOMPARE(m_messages.shown.size(), 1);
        QVERIFY(window.explainForm()->ExplainMemo->lines().isEmpty());
    }

private:
    vandrel::RecordingMessageService m_messages;
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_previousFolder;
};

QTEST_MAIN(TestJoinQuery)
#include "test_join_query.moc"
