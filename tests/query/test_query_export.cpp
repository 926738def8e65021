// The query editor's Export Data button on the demo database: the export dialog over the
// result of Execute SQL, its INSERT script appended to the SQL editor, its worksheet
// opened, its column list following the statements, its buttons off while one runs.
#include "QueryTestSupport.h"
#include "SQLForm.h"
#include "SQLFormUi.h"
#include "StatementRunner.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "editor/MemoEditor.h"
#include "exportform/ExportForm.h"
#include "exportform/ExportFormUi.h"
#include "process/RecordingProcessLauncher.h"
#include "sound/SoundPlayer.h"
#include "support/DemoLogon.h"
#include "widgets/Messages.h"
#include "widgets/ShapeButton.h"

#include <QComboBox>
#include <QFile>
#include <QStatusBar>
#include <QTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QTest>

using querytest::QueryProgram;

class TestQueryExport : public QObject {
    Q_OBJECT
    QTemporaryDir m_home;
    std::unique_ptr<querytest::RecordedServices> m_services;
    std::unique_ptr<vandrel::RecordingProcessScope> m_processes;
    std::unique_ptr<QueryProgram> m_program;

    query::TSQLForm &window() { return *m_program->window; }
    Ui::SQLForm &ui() { return window().form(); }
    vandrel::TfrmExport *openDialog()
    {
        QTest::mouseClick(ui().fcExporttBtn, Qt::LeftButton);
        return window().findChild<vandrel::TfrmExport *>();
    }
    static QStringList listed(vandrel::TfrmExport &dialog)
    {
        QStringList names;
        for (int k = 0; k < dialog.form().ListView1->topLevelItemCount(); ++k)
            names << dialog.form().ListView1->topLevelItem(k)->text(0);
        return names;
    }

private slots:
    void initTestCase()
    {
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home.filePath("config").toUtf8());
    }
    void init()
    {
        querytest::resetProgramState();
        m_services = std::make_unique<querytest::RecordedServices>();
        m_processes = std::make_unique<vandrel::RecordingProcessScope>();
        m_program = std::make_unique<QueryProgram>(vandrel::ProgramCommandLine::fromText("SCOTT tiger demo"));
        QVERIFY(window().SQLSession->isConnected());
    }
    void cleanup()
    {
        ui().rtfSQL->setModified(false);
        m_program.reset();
        m_processes.reset();
        m_services.reset();
    }

    // Nothing run yet: the dialog opens with an empty list and has nothing to export.
    void beforeAnyStatement()
    {
        QVERIFY(ui().fcExporttBtn->isEnabled());
        vandrel::TfrmExport *dialog = openDialog();
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(!dialog->isModal());
        QCOMPARE(dialog->form().ListView1->topLevelItemCount(), 0);
        QTest::mouseClick(dialog->form().fcShapeBtn2, Qt::LeftButton);
        QCOMPARE(m_services->messages.texts(), QStringList{"No Data to Export."});
    }

    // The script goes below the statement, named "<Table_Name>" when the saved-query combo
    // is empty; the worksheet is opened; one dialog serves every opening.
    void exportTheResult()
    {
        QVERIFY(querytest::executeAndWait(window(), QStringLiteral("select deptno, dname from dept order by deptno")));
        vandrel::TfrmExport *dialog = openDialog();
        QVERIFY(dialog);
        QCOMPARE(listed(*dialog), (QStringList{"DEPTNO", "DNAME"}));
        QTest::mouseClick(dialog->form().fcShapeBtn2, Qt::LeftButton);
        QVERIFY2(m_services->messages.shown.isEmpty(), qPrintable(m_services->messages.texts().join('\n')));
        const QStringList lines = ui().rtfSQL->lines();
        QCOMPARE(lines.mid(0, 4),
                 (QStringList{"select deptno, dname from dept order by deptno", "", "-- Row 1", "Insert Into <Table_Name>"}));
        QVERIFY(lines.contains(QStringLiteral("10, -- deptno")));
        QVERIFY(lines.contains(QStringLiteral("'ACCOUNTING'-- dname")));

        QTest::mouseClick(dialog->form().cbSelectAll, Qt::LeftButton);
        QTest::mouseClick(dialog->form().fcShapeBtn1, Qt::LeftButton);
        QCOMPARE(m_processes->launcher.documents.size(), 1);
        QVERIFY(m_processes->launcher.documents.first().endsWith(".xlsx"));
        QCOMPARE(openDialog(), dialog);
        QCOMPARE(window().findChildren<vandrel::TfrmExport *>().size(), 1);
    }

    // The dialog is modeless: while its script goes into the SQL editor the window
    // answers, and File > Open or New replaces the text. The script gives way: the editor
    // holds the opened file (or nothing) under its name, and Save writes the file's own
    // bytes back.
    void replacingTheTextWhileTheScriptGoesIn_data()
    {
        QTest::addColumn<bool>("open");
        QTest::newRow("File > Open") << true;
        QTest::newRow("New") << false;
    }
    void replacingTheTextWhileTheScriptGoesIn()
    {
        QFETCH(bool, open);
        const QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("suppliers.sql"));
        const QByteArray fileBytes = QStringLiteral("select 'Ωμέγα 日本' from dual\r\n").toUtf8();
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly) && out.write(fileBytes) == fileBytes.size());
        }
        QVERIFY(querytest::executeAndWait(window(), QStringLiteral("select deptno, dname from dept order by deptno")));
        ui().rtfSQL->setModified(false);
        vandrel::TfrmExport *dialog = openDialog();
        QVERIFY(dialog);
        querytest::ModalDriver chooser(QStringLiteral("OpenDialog1"),
                                       [&file](QDialog &d) { querytest::chooseFile(d, file); });
        // The editor is read-only only while the script goes in: the command is given then.
        bool given = false;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            if (given || !ui().rtfSQL->isReadOnly())
                return;
            given = true;
            QTest::mouseClick(open ? static_cast<QWidget *>(ui().OpenBtn) : ui().NewBtn, Qt::LeftButton);
        });
        watch.start(0);
        QTest::mouseClick(dialog->form().fcShapeBtn2, Qt::LeftButton);
        QTRY_VERIFY(given);
        watch.stop();
        QVERIFY2(m_services->messages.shown.isEmpty(), qPrintable(m_services->messages.texts().join('\n')));
        QCOMPARE(ui().rtfSQL->text(), open ? QStringLiteral("select 'Ωμέγα 日本' from dual\n") : QString());
        QCOMPARE(ui().rtfSQL->fileName(), open ? file : QString());
        QVERIFY(!ui().rtfSQL->isModified());
        QVERIFY(!ui().rtfSQL->isReadOnly());
        QCOMPARE(dialog->form().fcStatusBar1->currentMessage(), QStringLiteral("The export was cancelled."));
        if (open) {
            ui().rtfSQL->setModified(true); // saved as the user would after a change
            QTest::mouseClick(ui().SaveBtn, Qt::LeftButton);
            QFile in(file);
            QVERIFY(in.open(QIODevice::ReadOnly));
            QCOMPARE(in.readAll(), fileBytes);
        }
    }

    // The modeless dialog follows the editor's statements; while one runs, Excel and SQL
    // are off.
    void listFollowsTheStatements()
    {
        QVERIFY(querytest::executeAndWait(window(), QStringLiteral("select deptno, dname from dept")));
        vandrel::TfrmExport *dialog = openDialog();
        QVERIFY(dialog);
        QVERIFY(querytest::executeAndWait(window(), QStringLiteral("select empno, ename, sal from emp")));
        QCOMPARE(listed(*dialog), (QStringList{"EMPNO", "ENAME", "SAL"}));

        ui().rtfSQL->setText(vandrel::testing::longStatementText());
        window().ExecuteSQLBTnClick();
        QVERIFY(window().runner().isRunning());
        QVERIFY(!dialog->form().fcShapeBtn1->isEnabled());
        QVERIFY(!dialog->form().fcShapeBtn2->isEnabled());
        window().StopSQLBtnClick();
        QVERIFY(vandrel::testing::waitUntilDone(window().dbsetGrid2));
        QTRY_VERIFY(dialog->form().fcShapeBtn1->isEnabled());
    }
};

QTEST_MAIN(TestQueryExport)
#include "test_query_export.moc"
