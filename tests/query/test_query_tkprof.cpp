/*
 * Exercises the TkProf page of the query window through its own widgets, with a recording remote
 * executor standing in for the remote host. init installs an executor factory that keeps each
 * recorder it builds in m_host, and each test calls start() to build a fresh program, show the
 * window, select the TkProf sheet and fill in host, user and password. Tests then click buttons
 * and check the status line, the shown messages, the requests the recorder saw, the report and
 * statistics memos, the chart bars and the shared Options flags. cleanup destroys the program
 * before clearing the factory and the recorded services. The recorded report fixture supplies the
 * text that the parsing checks expect.
 */
#include "DataModule.h"
#include "QueryCharts.h"
#include "QueryTestSupport.h"
#include "SQLForm.h"
#include "SQLFormUi.h"
#include "TkProfPage.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "editor/MemoEditor.h"
#include "options/OptionsRec.h"
#include "rexec/RecordingRemoteExecutor.h"
#include "settings/SettingsStore.h"
#include "sound/SoundPlayer.h"
#include "sqlthread/SQLThread.h"
#include "support/DemoLogon.h"
#include "support/TestPaths.h"
#include "support/WrappedConnection.h"
#include "tkprof/TkProfCommand.h"
#include "widgets/Messages.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QApplication>
#include <QChartView>
#include <QGraphicsScene>
#include <QClipboard>
#include <QGraphicsSimpleTextItem>
#include <QHorizontalBarSeries>
#include <QScopeGuard>
#include <QTest>
#include <unistd.h>

using querytest::KeyPath;
using querytest::QueryProgram;
using vandrel::ProgramCommandLine;
using vandrel::rexec::RecordingRemoteExecutor;

namespace {


// Reads the report fixture as the list of lines the report memo is compared with. If the file
// cannot be opened, qFatal aborts the whole test run rather than failing one test.
QStringList recordedReport()
{
    QFile file(vandrel::test::testPath("TKPROF_FIXTURES") + QStringLiteral("/report_example.txt"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no recorded report");
    // A final newline makes split() leave an empty last element, for example "a\nb\n" gives
    // ["a","b",""]. Dropping it makes the list equal to the memo's lines.
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Clicks at the widget's centre, which is QTest's default position.
void leftClick(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton); }

// Clearing first makes the typed text replace the old value instead of being appended. keyClicks
// sends key events as a user's typing would.
void retypeInto(QLineEdit *edit, const QString &text)
{
    edit->clear();
    QTest::keyClicks(edit, text);
}

} // namespace

// The TkProf page through its controls, with the remote host played by a recorder: the
// checks before a run, the commands it sends, the report's totals and bars, the trace
// file list, and each way a remote command can end.
class TestQueryTkProf : public QObject {
    Q_OBJECT
    std::unique_ptr<querytest::RecordedServices> m_services;
    // Owns the whole program, so cleanup can destroy the window before the executor factory is
    // cleared.
    std::unique_ptr<QueryProgram> m_program;
    // A QPointer becomes null when the recorder is deleted along with its parent, so a recorder
    // from a torn-down window is not left dangling.
    QPointer<RecordingRemoteExecutor> m_host;

    query::TSQLForm &window() { return *m_program->window; }
    Ui::SQLForm &ui() { return window().form(); }
    // Dereferences whichever recorder the factory built last, so it is usable only after the
    // window has asked the factory for an executor.
    RecordingRemoteExecutor &host() { return *m_host; }

    // Runs in this order: build the program from the command line, show it, switch to the TkProf
    // sheet, then type into the fields. The password holds a quote so that tests can check it
    // never reaches the shell command.
    void start(const QString &commandLine = QStringLiteral("SCOTT tiger demo"))
    {
        m_program = std::make_unique<QueryProgram>(ProgramCommandLine::fromText(commandLine));
        window().show();
        ui().PageControl1->setCurrentWidget(ui().tbTkProfSheet);
        retypeInto(ui().edHost, QStringLiteral("dbhost"));
        retypeInto(ui().edUser, QStringLiteral("oracle"));
        retypeInto(ui().edPassword, QStringLiteral("s3cret'pw"));
    }
    // An old trace file typed into the combo.
    void chooseOldTraceFile(const QString &file)
    {
        // Unchecks New Trace, then types the path into the editable combo. An empty path leaves
        // the combo empty, which some data rows rely on.
        ui().cbNewTrace->setChecked(false);
        ui().edTraceCombo->setFocus();
        ui().edTraceCombo->clearEditText();
        QTest::keyClicks(ui().edTraceCombo, file);
    }

private slots:
    // Resetting program state before each test keeps Options flags set by an earlier test from
    // leaking into this one.
    void init()
    {
        querytest::resetProgramState();
        m_services = std::make_unique<querytest::RecordedServices>();
        // The window calls this with a parent that owns the recorder. Keeping the pointer lets
        // host() reach the recorder the window actually uses.
        vandrel::rexec::setRemoteExecutorFactory([this](QObject *parent) {
            auto *recorder = new RecordingRemoteExecutor(parent);
            m_host = recorder;
            return recorder;
        });
    }
    // Teardown runs in the reverse order of setup: the window goes first so that nothing asks the
    // factory for an executor after it is cleared.
    void cleanup()
    {
        m_program.reset();
        vandrel::rexec::setRemoteExecutorFactory({});
        m_services.reset();
    }

    // Checks the page's initial state: no status yet, New Trace and SYS unchecked, Unix checked,
    // the password masked, and every button enabled.
    void startsAsDesigned()
    {
        start();
        QCOMPARE(ui().Label4->text(), QStringLiteral("None"));
        QVERIFY(!ui().cbNewTrace->isChecked());
        QVERIFY(!ui().cbSys->isChecked());
        QVERIFY(ui().cbUnix->isChecked());
        QCOMPARE(ui().edPassword->echoMode(), QLineEdit::Password);
        QVERIFY(ui().btnTkProf->isEnabled());
        QVERIFY(ui().fcShapeBtn2->isEnabled());
        QVERIFY(ui().btnStopTrace->isEnabled());
        QCOMPARE(ui().tkChart->chart()->title(), QStringLiteral("TkProf Results"));
    }

    // Each row makes exactly one precondition fail. The missing-file row expects the same text as
    // the missing-host row.
    void checksBeforeARun_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<QString>("hostName");
        QTest::addColumn<bool>("newTrace");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("traceFile");
        QTest::addColumn<bool>("running");
        QTest::addColumn<QString>("message");
        const QString needStatement =
            "You must enter a SQL Statement before running TKPROF with [X] New Trace File Checked.";
        const QString running =
            "TkProf Already Running...Please Wait For it To finish or Press the Terminate Button";
        // An empty command line logs on to no database, so the connect-first text is expected.
        QTest::newRow("not connected") << "" << "dbhost" << false << "" << "t.trc" << false
                                       << query::TkProfPage::ConnectFirstText;
        QTest::newRow("no host") << "SCOTT tiger demo" << "" << false << "" << "t.trc" << false
                                 << query::TkProfPage::LoginNeededText;
        QTest::newRow("new trace without a statement") << "SCOTT tiger demo" << "dbhost" << true << "" << "" << false
                                                       << needStatement;
        QTest::newRow("old trace without a file") << "SCOTT tiger demo" << "dbhost" << false << "select 1" << "" << false
                                                  << query::TkProfPage::LoginNeededText;
        // The flag is set before the click to simulate a run that is already under way.
        QTest::newRow("a run under way") << "SCOTT tiger demo" << "dbhost" << false << "" << "t.trc" << true << running;
    }
    // A refused click must show exactly one message, send nothing to the host, and leave
    // TkProfRunning as it found it, neither setting nor clearing it.
    void checksBeforeARun()
    {
        QFETCH(QString, commandLine);
        QFETCH(QString, hostName);
        QFETCH(bool, newTrace);
        QFETCH(QString, statement);
        QFETCH(QString, traceFile);
        QFETCH(bool, running);
        QFETCH(QString, message);
        start(commandLine);
        retypeInto(ui().edHost, hostName);
        // chooseOldTraceFile unchecks New Trace, so the row's New Trace value has to be set after
        // this call.
        chooseOldTraceFile(traceFile);
        ui().cbNewTrace->setChecked(newTrace);
        ui().rtfSQL->setText(statement);
        // Writes the shared Options record directly, because a real run would need the host to
        // answer.
        query::Options.TkProfRunning = running;

        leftClick(ui().btnTkProf);
        QCOMPARE(m_services->messages.texts(), QStringList{message});
        QVERIFY(host().requests.isEmpty());
        QCOMPARE(query::Options.TkProfRunning, running);
    }

    // Runs a whole old-trace-file pass, from the typed instance and SYS choice to the parsed
    // report and the chart.
    void oldTraceFileEndToEnd()
    {
        start();
        retypeInto(window().tkProfPage().edOracleSid, QStringLiteral("PROD"));
        // SYS starts unchecked, so this click turns it on. That is why the expected command is
        // built with true as its third value.
        leftClick(ui().cbSys);
        chooseOldTraceFile(QStringLiteral("/u01/udump/ora_4711.trc"));
        // The script's three parts are the stdout lines, the stderr lines and the exit status, in
        // that order.
        host().setScript({recordedReport(), {}, 0});

        leftClick(ui().btnTkProf);
        QVERIFY2(m_services->messages.shown.isEmpty(), qPrintable(m_services->messages.texts().join('\n')));
        QCOMPARE(host().requests.size(), 1);
        const vandrel::rexec::RemoteRequest request = host().requests.first();
        QCOMPARE(request.host, QStringLiteral("dbhost"));
        QCOMPARE(request.user, QStringLiteral("oracle"));
        QCOMPARE(request.password, QStringLiteral("s3cret'pw"));
        // The expected command comes from the same tkProfCommand helper, given the instance, the
        // file and the SYS flag.
        QCOMPARE(request.command, query::tkProfCommand({"PROD", "/u01/udump/ora_4711.trc", true}));
        // Neither the SSH password nor the database password may appear in the shell command that
        // is sent.
        QVERIFY(!request.command.contains(QStringLiteral("s3cret")));
        QVERIFY(!request.command.contains(QStringLiteral("tiger")));
        QCOMPARE(ui().edCommand->text(), request.command);

        QCOMPARE(ui().Label4->text(), QStringLiteral("Queries Found in Trace File."));
        QVERIFY(query::Options.TotalsFound);
        QVERIFY(!query::Options.TkProfRunning);
        // An old trace file needs no traced database session, so none is left connected.
        QVERIFY(!window().SessionTrace->isConnected());
        QCOMPARE(ui().Memo2->lines(), recordedReport());
        const QStringList stats = ui().MemoStats->lines();
        QVERIFY(stats.size() >= 10);
        QVERIFY(stats.first().startsWith(QStringLiteral("call     count")));
        QVERIFY(stats.at(8).startsWith(QStringLiteral("BlockReadsPerRow:4.0000     Rows Processed:1")));
        QVERIFY(stats.at(10).startsWith(QStringLiteral("RowsPerFetch:0.50")));
        const query::ChartBars bars = query::tkProfBars(ui().tkChart);
        QCOMPARE(bars.size(), 8);
        QCOMPARE(bars.first().first, QStringLiteral("DB Cache MissRate"));
        QCOMPARE(bars.last(), (QPair<QString, double>{"BlockReadsPerRow", 4.0}));
        // The combo keeps the typed path after the run.
        QCOMPARE(ui().edTraceCombo->currentText(), QStringLiteral("/u01/udump/ora_4711.trc"));
    }

    // At the window's default size each bar's mark (its name and value) stands whole
    // inside the chart, apart from the others, the first bar at the bottom, in a readable size,
    // whether the desktop's font is DejaVu Sans (a fresh machine's sans-serif) or Liberation
    // Sans, and however small the desktop's font is.
    void chartMarksAreWholeAtTheDefaultSize_data()
    {
        // The desktop font family and point size that the chart must cope with.
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("points");
        QTest::newRow("DejaVu Sans") << "DejaVu Sans" << 9;
        QTest::newRow("Liberation Sans") << "Liberation Sans" << 9;
        QTest::newRow("DejaVu Sans, larger") << "DejaVu Sans" << 10;
        QTest::newRow("a tiny desktop font") << "DejaVu Sans" << 5;
    }
    void chartMarksAreWholeAtTheDefaultSize()
    {
        QFETCH(QString, family);
        QFETCH(int, points);
        const QFont desktopFont = QApplication::font();
        // The scope guard restores the application font even when a failed check returns early
        // from the test, so later tests keep the desktop font.
        const auto restoreFont = qScopeGuard([&] { QApplication::setFont(desktopFont); });
        QApplication::setFont(QFont(family, points));
        start();
        // Sets the window's default size, the one the chart layout is judged at.
        window().resize(803, 523);
        chooseOldTraceFile(QStringLiteral("/u01/udump/ora_4711.trc"));
        host().setScript({recordedReport(), {}, 0});
        leftClick(ui().btnTkProf);
        const query::ChartBars bars = query::tkProfBars(ui().tkChart);
        QCOMPARE(bars.size(), 8);
        ui().PageControl2->setCurrentWidget(ui().tbTkGraph);
        QTRY_VERIFY(ui().tkChart->isVisible());
        // Flushes pending layout so that the marks have their final positions before they are
        // measured.
        QApplication::processEvents(); // the chart's layout at its shown size

        QChart *chart = ui().tkChart->chart();
        QVERIFY(qobject_cast<QHorizontalBarSeries *>(chart->series().value(0)));
        // The visible area is the chart's rectangle in scene coordinates, cut down to the part of
        // the scene the view's viewport shows. A mark must fit wholly inside it.
        const QRectF shown = chart->mapRectToScene(chart->rect())
                                 .intersected(ui().tkChart->mapToScene(ui().tkChart->viewport()->rect()).boundingRect());
        QList<QRectF> drawn;
        for (const auto &bar : bars) {
            QGraphicsSimpleTextItem *mark = nullptr;
            // Searches every scene item for a visible plain text item that starts with the bar's
            // name and a space. If several match, the last one found is used.
            for (QGraphicsItem *item : ui().tkChart->scene()->items())
                if (auto *text = dynamic_cast<QGraphicsSimpleTextItem *>(item);
                    text && text->isVisible() && text->text().startsWith(bar.first + u' '))
                    mark = text;
            QVERIFY2(mark, qPrintable(bar.first));
            // Whatever follows the name and its space must read as the bar's value.
            const QString value = mark->text().mid(bar.first.size() + 1);
            QCOMPARE(value.toDouble(), bar.second);
            const QRectF rect = mark->sceneBoundingRect();
            QVERIFY2(shown.contains(rect), qPrintable(QStringLiteral("%1 drawn at %2,%3 %4x%5, the chart %6x%7")
                                                          .arg(mark->text()).arg(rect.x()).arg(rect.y()).arg(rect.width())
                                                          .arg(rect.height()).arg(shown.width()).arg(shown.height())));
            // Even with the 5-point desktop font, the marks must be drawn at 8 points or more.
            QVERIFY2(mark->font().pointSizeF() >= 8, qPrintable(QString::number(mark->font().pointSizeF())));
            for (const QRectF &other : drawn)
                QVERIFY2(!rect.intersects(other), qPrintable(mark->text() + QStringLiteral(" overlaps another mark")));
            // Scene y grows downward, so each later bar's mark must have a smaller top than the
            // previous one; this puts the first bar at the bottom.
            if (!drawn.isEmpty())
                QVERIFY2(rect.top() < drawn.last().top(), qPrintable(mark->text() + QStringLiteral(" below the bar before it")));
            drawn << rect;
        }
    }

    // Without an instance of the user's the logon database is the instance.
    void instanceDefaultsToTheLogonDatabase()
    {
        // Leaves the instance empty, so the export in the command takes the quoted database name
        // from the logon command line.
        start();
        QVERIFY(window().tkProfPage().edOracleSid->text().isEmpty());
        chooseOldTraceFile(QStringLiteral("t.trc"));
        leftClick(ui().btnTkProf);
        QCOMPARE(host().requests.size(), 1);
        QVERIFY(host().requests.first().command.startsWith(QStringLiteral("export ORACLE_SID='demo';")));
    }

    // Checks that the typed instance is saved when the window closes and read back at the next
    // start, while the SSH password is not saved at all.
    void instanceIsKept()
    {
        start();
        retypeInto(window().tkProfPage().edOracleSid, QStringLiteral("ORCL"));
        QVERIFY(window().close());
        m_program.reset();
        // ExistingOnly makes the check fail if closing the window wrote no store.
        const auto store = vandrel::SettingsStore::open(KeyPath, vandrel::SettingsStore::OpenMode::ExistingOnly);
        QVERIFY(store);
        QCOMPARE(store->readString(QStringLiteral("tkOracleSid")), std::optional<QString>(QStringLiteral("ORCL")));
        QVERIFY(!store->readString(QStringLiteral("tkPassword")));
        start();
        QCOMPARE(window().tkProfPage().edOracleSid->text(), QStringLiteral("ORCL"));
    }

    // Lists answers from the host that end the run differently: a failing tkprof and a report
    // without totals.
    void theHostsAnswers_data()
    {
        QTest::addColumn<QStringList>("out");
        QTest::addColumn<QStringList>("err");
        QTest::addColumn<int>("exitStatus");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("stats");
        QTest::addColumn<bool>("reportShown");
        // A non-zero exit skips parsing. The status joins the exit status and LAST ERROR with no
        // separator, each stderr line goes to the statistics memo with a "STDERR: " prefix, and
        // the run stays under way.
        QTest::newRow("non-zero exit: no parse")
            << recordedReport() << QStringList{"tkprof: not found", "second"} << 127
            << "DISCONNECTED: exit status 127LAST ERROR: " << QStringList{"STDERR: tkprof: not found", "STDERR: second"}
            << false;
        // A clean exit without totals shows the report, leaves the statistics empty and ends the
        // run.
        QTest::newRow("report without totals") << QStringList{"TKPROF: Release 9", "", "nothing traced"}
                                               << QStringList{} << 0 << "No Queries Found in Trace File."
                                               << QStringList{} << true;
    }
    void theHostsAnswers()
    {
        QFETCH(QStringList, out);
        QFETCH(QStringList, err);
        QFETCH(int, exitStatus);
        QFETCH(QString, status);
        QFETCH(QStringList, stats);
        QFETCH(bool, reportShown);
        start();
        chooseOldTraceFile(QStringLiteral("t.trc"));
        host().setScript({out, err, exitStatus});
        leftClick(ui().btnTkProf);
        QCOMPARE(ui().Label4->text(), status);
        QCOMPARE(ui().MemoStats->lines().join('\n'), stats.join('\n'));
        // The report memo shows the host's stdout only when the report is shown; otherwise it
        // stays empty.
        QCOMPARE(ui().Memo2->lines().join('\n'), reportShown ? out.join('\n') : QString());
        QVERIFY(query::tkProfBars(ui().tkChart).isEmpty());
        // In both rows the running flag is the inverse of reportShown: the failing run keeps the
        // flag until Terminate.
        QCOMPARE(query::Options.TkProfRunning, !reportShown);
    }

    void refusedLoginKeepsTheRunUntilTerminate()
    {
        start();
        chooseOldTraceFile(QStringLiteral("t.trc"));
        leftClick(ui().btnTkProf);
        // A refused login puts "CONNECTION FAILED: " and the refusal text on the status line. It
        // does not end the run.
        host().refuse(4, QStringLiteral("login of oracle refused by dbhost"));
        QCOMPARE(ui().Label4->text(), QStringLiteral("CONNECTION FAILED: login of oracle refused by dbhost"));
        QVERIFY(query::Options.TkProfRunning);
        leftClick(ui().btnStopTrace);
        QVERIFY(query::Options.TkProfRunning); // a second later, without blocking the window
        QTRY_VERIFY_WITH_TIMEOUT(!query::Options.TkProfRunning, 5000);
    }

    // A long status (the advice on an unknown host key) stays on its line, which is as wide
    // as the page beside its label and shows the status from its beginning: the Output and
    // Graph tabs stay where they are, and the user selects and copies the whole text.
    void longStatusIsOneLineToCopy()
    {
        // Checks that a long refusal text keeps the layout in place and can be copied whole from
        // the read-only status line.
        start();
        window().resize(803, 523);
        QTRY_VERIFY(ui().PageControl2->isVisible());
        // Measures the lower tabs' top edge in window coordinates, so any shift caused by the long
        // status shows up as a change.
        const auto tabsTop = [this] { return ui().PageControl2->mapTo(&window(), QPoint(0, 0)).y(); };
        const int top = tabsTop();
        const int height = ui().Label4->height();
        chooseOldTraceFile(QStringLiteral("t.trc"));
        leftClick(ui().btnTkProf);
        // The text is long and holds characters outside ASCII, written as escapes, so the line
        // must show and copy them unchanged.
        const QString advice = QStringLiteral(
            "the host key of dbhost.\u00E9tudes.example is not known (fingerprint "
            "SHA256:Jd0uKl6WcQ2ytBv5mYg8oR3pXzE7hNfA1sLqT9iVwDc), refused. To accept it, connect once with "
            "ssh -p 2222 -o UserKnownHostsFile=/home/\u00E9ric/.ssh/known_hosts oracle@dbhost.\u00E9tudes.example "
            "and answer yes \u2014 \u30DB\u30B9\u30C8\u9375");
        host().refuse(4, advice);
        const QString status = QStringLiteral("CONNECTION FAILED: ") + advice;
        QCOMPARE(ui().Label4->text(), status);
        QVERIFY(ui().Label4->isReadOnly());
        QApplication::processEvents(); // the layout's pending update, if any
        // The retry gives any queued relayout time to act before the tabs' position is compared.
        QTRY_COMPARE(tabsTop(), top);
        QCOMPARE(ui().Label4->height(), height);

        // From the status label to the page's right edge, the text's beginning in view.
        const QRect line(ui().Label4->mapTo(ui().Panel6, QPoint(0, 0)), ui().Label4->size());
        const QRect label(ui().lblStatus->mapTo(ui().Panel6, QPoint(0, 0)), ui().lblStatus->size());
        QVERIFY(line.left() > label.right());
        QCOMPARE(line.right(), ui().Panel6->contentsRect().right() - ui().Panel6->layout()->contentsMargins().right());
        // Cursor position 0 keeps the start of the text in view rather than its end.
        QCOMPARE(ui().Label4->cursorPosition(), 0);
        // The part before " (fingerprint" must fit within the line's width, so the start of the
        // advice is readable without scrolling.
        const QString opening = status.left(status.indexOf(QStringLiteral(" (fingerprint")));
        QVERIFY2(ui().Label4->fontMetrics().horizontalAdvance(opening) < ui().Label4->width(), qPrintable(opening));

        // Select-all and copy must put the whole status on the clipboard. Typing afterwards must
        // change nothing, because the line is read-only.
        leftClick(ui().Label4);
        QTest::keyClick(ui().Label4, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(ui().Label4, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), status);
        QTest::keyClicks(ui().Label4, QStringLiteral("x"));
        QCOMPARE(ui().Label4->text(), status);
    }

    // A transfer error after a good connection shows "ERROR: " and the error. A later exit of -1
    // reports the disconnection with that error appended as the last error.
    void transferErrorThenDisconnect()
    {
        start();
        chooseOldTraceFile(QStringLiteral("t.trc"));
        leftClick(ui().btnTkProf);
        host().connectOk();
        host().fail(5, QStringLiteral("Socket error: disconnected"));
        QCOMPARE(ui().Label4->text(), QStringLiteral("ERROR: Socket error: disconnected"));
        host().finish(-1);
        QCOMPARE(ui().Label4->text(),
                 QStringLiteral("DISCONNECTED: exit status -1LAST ERROR: Socket error: disconnected"));
    }

    void fieldThatIsNoNumber()
    {
        start();
        chooseOldTraceFile(QStringLiteral("t.trc"));
        QStringList report = recordedReport();
        // Walks back from the last line to the last line that starts with "total". The walk stops
        // at index 0 if no such line exists.
        qsizetype total = report.size() - 1;
        while (total > 0 && !report.at(total).startsWith(QStringLiteral("total")))
            --total;
        // Putting a letter into a numeric field makes the totals parser reject that line.
        report[total].replace(56, 1, QLatin1Char('x')); // in the query column
        host().setScript({report, {}, 0});
        leftClick(ui().btnTkProf);
        // The parse failure must surface as exactly one message, of the non-Oracle kind, naming an
        // invalid integer.
        QCOMPARE(m_services->messages.texts().size(), 1);
        QVERIFY(m_services->messages.texts().first().startsWith(QStringLiteral("Non Oracle Error: ")));
        QVERIFY(m_services->messages.texts().first().contains(QStringLiteral("is not a valid integer value")));
        QCOMPARE(ui().Memo2->lines(), report); // the report is still there to read
        // A failed parse does not end the run, so the running flag stays set.
        QVERIFY(query::Options.TkProfRunning);
    }

    // Lists the trace files and then runs tkprof on one of them picked from the drop-down, sending
    // two requests in all.
    void traceFileList()
    {
        start();
        // New Trace starts checked so the test can see that loading the list unchecks it.
        ui().cbNewTrace->setChecked(true);
        // Each listed line ends in a comma. Item 0 shows that the page strips it.
        host().setScript({{"/tmp/ora_3.trc,", "/tmp/ora_2.trc,", "/tmp/ora_1.trc,"}, {}, 0});
        leftClick(ui().fcShapeBtn2);
        QVERIFY2(m_services->messages.shown.isEmpty(), qPrintable(m_services->messages.texts().join('\n')));
        QCOMPARE(host().requests.size(), 1);
        // The demo's trace folder is the temporary folder.
        const QString folder = QDir::toNativeSeparators(QDir::tempPath());
        QCOMPARE(host().requests.first().command, query::traceListCommand(folder));
        QCOMPARE(ui().edTraceFile->text(), folder);
        QCOMPARE(ui().Label4->text(), QStringLiteral("DONE: exit status 0"));
        QCOMPARE(ui().edTraceCombo->count(), 3);
        QCOMPARE(ui().edTraceCombo->itemText(0), QStringLiteral("/tmp/ora_3.trc"));
        QVERIFY(!ui().cbNewTrace->isChecked());
        QVERIFY(query::Options.TraceListLoaded);
        QVERIFY(query::Options.RemoteCommandMode);
        // Listing leaves the traced session connected and sets both the list-loaded and
        // remote-command flags.
        QVERIFY(window().SessionTrace->isConnected());

        // Pick the second file from the drop-down and run tkprof on it.
        host().setScript({recordedReport(), {}, 0});
        // Opens the popup and uses the keyboard to pick the second entry, as a user would.
        ui().edTraceCombo->setFocus();
        ui().edTraceCombo->showPopup();
        QAbstractItemView *list = ui().edTraceCombo->view();
        QTRY_VERIFY(list->isVisible());
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(ui().edTraceCombo->currentText(), QStringLiteral("/tmp/ora_2.trc"));
        leftClick(ui().btnTkProf);
        QCOMPARE(host().requests.size(), 2);
        // The picked file goes into the command inside single quotes.
        QVERIFY(host().requests.last().command.contains(QStringLiteral("tkprof '/tmp/ora_2.trc'")));
        QCOMPARE(ui().Label4->text(), QStringLiteral("Queries Found in Trace File."));
    }

    // The first run gets no scripted answer here, so it is still under way when listing is
    // pressed. The listing must then be refused without a second request and without entering
    // remote-command mode.
    void listingRefusedDuringARun()
    {
        start();
        chooseOldTraceFile(QStringLiteral("t.trc"));
        leftClick(ui().btnTkProf);
        QCOMPARE(host().requests.size(), 1);
        leftClick(ui().fcShapeBtn2);
        QCOMPARE(m_services->messages.texts(),
                 QStringList{"TkProf Already Running...Please Wait For it To finish or Press the Terminate Button"});
        QCOMPARE(host().requests.size(), 1);
        QVERIFY(!query::Options.RemoteCommandMode);
    }

    // On the demo the trace file is named after the process in the demo's trace folder;
    // the statement runs on the traced session, then tkprof is asked for that file.
    void newTraceOnTheDemo()
    {
        // Runs a new trace on the demo: the statement runs on the traced session first, and the
        // tkprof request follows.
        start();
        leftClick(ui().cbNewTrace);
        QVERIFY(ui().cbNewTrace->isChecked());
        ui().rtfSQL->setText(QStringLiteral("select * from dual"));
        leftClick(ui().btnTkProf);
        // The long timeout covers the statement running on the traced session before the request
        // is sent.
        QTRY_COMPARE_WITH_TIMEOUT(host().requests.size(), 1, 20000);
        // The file is named from this process's id, for example pid 4711 gives "<temp
        // folder>/ora_4711.trc".
        const QString traceFile = QDir::toNativeSeparators(QDir::tempPath()) + QStringLiteral("/ora_")
            + QString::number(::getpid()) + QStringLiteral(".trc");
        QCOMPARE(ui().edTraceFile->text(), traceFile);
        QCOMPARE(ui().edTraceCombo->findText(traceFile), 0);
        QVERIFY(host().requests.first().command.contains(query::shellWord(traceFile)));
        // No answer is scripted, so the status stays on the server stage.
        QCOMPARE(ui().Label4->text(), QStringLiteral("Running TkProf On Server..."));
        QVERIFY2(m_services->messages.shown.isEmpty(), qPrintable(m_services->messages.texts().join('\n')));
    }

    // Terminate while the traced statement goes on (the break has not reached it): the
    // run stays under way until its thread has ended, so no new run or listing can
    // reconnect the traced session beneath it.
    void terminateWaitsForTheTracedStatement()
    {
        start();
        // A local class cannot use the enclosing function's automatic variables, so the flag is
        // static. Because a static keeps its value from an earlier call, it is set to true again
        // on the next line.
        static std::atomic<bool> deaf{true};
        deaf = true;
        // A failing check must not leave the statement running for minutes.
        const auto hearAgain = qScopeGuard([] { deaf = false; });
        // A connection that does not hear the first breaks, as one across a slow network.
        class DeafConnection : public vandrel::testing::WrappedConnection {
        public:
            using WrappedConnection::WrappedConnection;
            // Swallows the interrupt while the flag is set, so the statement keeps running through
            // the first Terminate.
            void interrupt() override
            {
                if (!deaf)
                    inner().interrupt();
            }
        };
        // Each traced connection the session opens is wrapped around a real connection opened from
        // the same logon values.
        window().SessionTrace->setConnectionFactory([](const vdb::LogonValues &logon) -> std::unique_ptr<vdb::Connection> {
            return std::make_unique<DeafConnection>(vdb::openConnection(logon));
        });
        leftClick(ui().cbNewTrace);
        ui().rtfSQL->setText(vandrel::testing::longStatementText());
        leftClick(ui().btnTkProf);
        QTRY_COMPARE_WITH_TIMEOUT(ui().Label4->text(), QStringLiteral("Running Query..."), 10000);
        QVERIFY(TSQLThread::runningOn(window().dataModule().dbsetTrace));
        // After the first Terminate the thread is still running 1.5 seconds later, so the run and
        // its flag must stay, and a new TkProf press is refused.
        leftClick(ui().btnStopTrace);
        QTest::qWait(1500);
        QVERIFY(TSQLThread::runningOn(window().dataModule().dbsetTrace));
        QVERIFY(query::Options.TkProfRunning);
        leftClick(ui().btnTkProf);
        QCOMPARE(m_services->messages.texts(),
                 QStringList{"TkProf Already Running...Please Wait For it To finish or Press the Terminate Button"});

        // Once the connection hears the break, the second Terminate ends the thread, and only then
        // is the running flag cleared.
        deaf = false;
        leftClick(ui().btnStopTrace);
        QTRY_VERIFY_WITH_TIMEOUT(!TSQLThread::runningOn(window().dataModule().dbsetTrace), 10000);
        QVERIFY(!query::Options.TkProfRunning);
        // The terminated run asks the host for nothing more.
        QVERIFY(host().requests.isEmpty());
    }

    // Terminate while tkprof runs on the server supersedes that request: a new traced run
    // starts, and the old run's report, arriving in the middle of it, changes nothing. The
    // new run keeps its traced session and its flag, and the window answers at once (it
    // never waits on the new run's statement).
    void lateReportOfATerminatedRunChangesNothing()
    {
        // Takes a first run to the server stage and connects it, then terminates it and waits for
        // the flag to clear.
        start();
        leftClick(ui().cbNewTrace);
        ui().rtfSQL->setText(QStringLiteral("select * from dual"));
        leftClick(ui().btnTkProf);
        QTRY_COMPARE_WITH_TIMEOUT(host().requests.size(), 1, 20000);
        QCOMPARE(ui().Label4->text(), QStringLiteral("Running TkProf On Server..."));
        host().connectOk();
        leftClick(ui().btnStopTrace);
        QTRY_VERIFY_WITH_TIMEOUT(!query::Options.TkProfRunning, 10000);

        // A failing check must not leave the long statement running.
        const auto stopTheRun = qScopeGuard([this] { TSQLThread::breakAndWait(window().dataModule().dbsetTrace); });
        ui().rtfSQL->setText(vandrel::testing::longStatementText());
        leftClick(ui().btnTkProf);
        QTRY_COMPARE_WITH_TIMEOUT(ui().Label4->text(), QStringLiteral("Running Query..."), 10000);
        QVERIFY(TSQLThread::runningOn(window().dataModule().dbsetTrace));

        // The old report: the host's answer to the superseded request.
        host().sendStdout(recordedReport());
        host().finish(0);
        // The late answer must not wait on the running statement, disconnect the traced session,
        // clear the flag, set the status, fill the memo or draw bars.
        QVERIFY(TSQLThread::runningOn(window().dataModule().dbsetTrace)); // not waited for
        QVERIFY(window().SessionTrace->isConnected());
        QVERIFY(query::Options.TkProfRunning);
        QCOMPARE(ui().Label4->text(), QStringLiteral("Running Query..."));
        QVERIFY(ui().Memo2->lines().join(QString()).isEmpty());
        QVERIFY(query::tkProfBars(ui().tkChart).isEmpty());
        // The window answers: a press of TkProf is refused at once.
        leftClick(ui().btnTkProf);
        QCOMPARE(m_services->messages.texts(),
                 QStringList{"TkProf Already Running...Please Wait For it To finish or Press the Terminate Button"});
        // The SSH connection of the superseded request was let go at Terminate.
        QCOMPARE(host().cancelled, 1);
    }

    // Unchecking Unix is refused with a message, and the box stays checked.
    void unixServerStaysChecked()
    {
        start();
        leftClick(ui().cbUnix);
        QCOMPARE(m_services->messages.texts(), QStringList{"Only TKPROF for Unix is Currently Available In This Version."});
        QVERIFY(ui().cbUnix->isChecked());
    }

    // Clicking the second lower tab sets glyph index 3 on the glyph panel, and clicking the first
    // sets it back to 0.
    void glyphFollowsTheLowerPage()
    {
        start();
        QTabBar *tabs = ui().PageControl2->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QCOMPARE(ui().GlyphPanel->property("glyphIndex").toInt(), 3);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        QCOMPARE(ui().GlyphPanel->property("glyphIndex").toInt(), 0);
    }
};

// QTEST_MAIN creates the application object and runs every private slot as a test. The class is
// declared in this .cpp file, so its moc output must be included here.
QTEST_MAIN(TestQueryTkProf)
#include "test_query_tkprof.moc"
