// Pictures of the query editor's Statistics, Graph and TkProf pages at work, for review:
// statistics after a statement and then live, and the TkProf page against an SSH server
// of its own (fake oraenv and tkprof that write a recorded report): the trace file list,
// the report on "Output", the ratio lines, the chart, and a refused host key. Not a test:
// run it by hand under a virtual display with an output folder:
//
//   xvfb-run -a -s '-screen 0 1280x1024x24' build/shots/query_stats_shots /tmp/shots
//
// With a display the whole screen is taken (ImageMagick's import), else the window alone.
#include "DataModule.h"
#include "LocalSshServer.h"
#include "SQLForm.h"
#include "SQLFormUi.h"
#include "SessionStatistics.h"
#include "StatementRunner.h"
#include "apperror/GuardedApplication.h"
#include "editor/MemoEditor.h"
#include "options/OptionsRec.h"
#include "rexec/SshRemoteExecutor.h"
#include "shell/ProgramCommandLine.h"
#include "widgets/Messages.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTimer>

namespace {

QString g_folder;
QWidget *g_window = nullptr;

void settle(int ms = 300)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void shoot(const QString &name)
{
    settle();
    const QString path = QDir(g_folder).filePath(name);
    if (qEnvironmentVariableIsSet("DISPLAY") && QProcess::execute(QStringLiteral("import"), {"-window", "root", path}) == 0) {
        qInfo("%s", qPrintable(path));
        return;
    }
    if (!g_window->grab().save(path))
        qFatal("cannot write %s", qPrintable(path));
    qInfo("%s", qPrintable(path));
}

bool waitFor(const std::function<bool()> &done, int ms = 20000)
{
    for (int waited = 0; waited < ms; waited += 50) {
        if (done())
            return true;
        settle(50);
    }
    return done();
}

} // namespace

int main(int argc, char *argv[])
{
    vandrel::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Query Vandrel"));
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(g_folder);
    qunsetenv("SSH_AUTH_SOCK");

    vandrel::testing::LocalSshServer server;
    const bool haveServer = server.start();
    if (!haveServer)
        qWarning("no SSH server, no TkProf pictures: %s", qPrintable(server.why()));
    const QString traceFolder = server.root() + QStringLiteral("/udump");
    if (haveServer) {
        server.addTool(QStringLiteral("oraenv"), "ORACLE_HOME=/fake/home; export ORACLE_HOME\n");
        server.addTool(QStringLiteral("tkprof"),
                       QStringLiteral("#!/bin/sh\n[ -r \"$1\" ] || { echo \"could not open trace file $1\" >&2; exit 1; }\n"
                                      "cp '%1' \"$2\"\n")
                           .arg(QStringLiteral(TKPROF_FIXTURES "/report_example.txt"))
                           .toUtf8());
        QDir().mkpath(traceFolder);
        const QDateTime now = QDateTime::currentDateTime();
        for (int i = 1; i <= 5; ++i) {
            QFile trace(traceFolder + QStringLiteral("/ora_%1.trc").arg(4700 + i));
            trace.open(QIODevice::WriteOnly);
            trace.write("trace\n");
            trace.setFileTime(now.addSecs(i * 60 - 600), QFileDevice::FileModificationTime);
        }
        qputenv("TMPDIR", traceFolder.toLocal8Bit()); // the demo's trace folder
        const QString sshDirectory = server.sshDirectory();
        vandrel::rexec::setRemoteExecutorFactory([sshDirectory](QObject *parent) {
            auto *executor = new vandrel::rexec::SshRemoteExecutor(parent);
            executor->setSshDirectory(sshDirectory);
            return executor;
        });
    }

    query::TdmMain dataModule;
    query::TSQLForm window(dataModule, vandrel::ProgramCommandLine::fromText("SCOTT tiger demo"));
    g_window = &window;
    window.resize(1100, 760);
    window.move(20, 20);
    window.show();
    Ui::SQLForm &ui = window.form();

    // Statistics after a statement (mode 1).
    ui.rtfSQL->setText(QStringLiteral("select e.ename, d.dname, e.sal\n  from scott.emp e, scott.dept d\n"
                                      " where e.deptno = d.deptno\n order by e.sal desc"));
    ui.ExecuteSQLBTn->click();
    waitFor([&] { return !window.runner().isRunning(); });
    ui.PageControl1->setCurrentWidget(ui.TsStatistics);
    shoot(QStringLiteral("11-statistics-after-statement.png"));
    ui.PageControl1->setCurrentWidget(ui.TsGraph);
    shoot(QStringLiteral("12-graph-after-statement.png"));

    // Live graphing every second.
    query::Options.SQLStat = vandrel::SqlStatLiveGraph;
    query::Options.SQLStatInterval = 1000;
    query::SessionStatistics::rearmAfterOptions(window.Timer1, query::Options);
    settle(2500);
    shoot(QStringLiteral("13-graph-live.png"));
    ui.PageControl1->setCurrentWidget(ui.TsStatistics);
    shoot(QStringLiteral("14-statistics-live.png"));
    query::Options.SQLStat = vandrel::SqlStatAfterEachStatement;
    query::SessionStatistics::rearmAfterOptions(window.Timer1, query::Options);

    if (!haveServer)
        return 0;
    ui.PageControl1->setCurrentWidget(ui.tbTkProfSheet);
    ui.edHost->setText(server.hostText());
    ui.edUser->setText(server.user());
    ui.edPassword->setText(QStringLiteral("unused"));
    ui.fcShapeBtn2->click();
    waitFor([&] { return ui.Label4->text().startsWith(QStringLiteral("DONE")); });
    ui.edTraceCombo->showPopup();
    shoot(QStringLiteral("21-tkprof-trace-file-list.png"));
    ui.edTraceCombo->hidePopup();
    ui.edTraceCombo->setCurrentIndex(0);
    ui.btnTkProf->click();
    waitFor([&] { return ui.Label4->text().contains(QStringLiteral("Queries")); });
    ui.PageControl2->setCurrentWidget(ui.tbTkOutput);
    shoot(QStringLiteral("22-tkprof-output-and-ratios.png"));
    ui.PageControl2->setCurrentWidget(ui.tbTkGraph);
    shoot(QStringLiteral("23-tkprof-graph.png"));
    // At the window's default size too: every bar's name whole, the status on its line.
    const QSize reviewed = window.size();
    window.resize(803, 523);
    shoot(QStringLiteral("23-tkprof-graph-default-size.png"));

    server.forgetHostKey();
    ui.fcShapeBtn2->click();
    waitFor([&] { return ui.Label4->text().startsWith(QStringLiteral("CONNECTION FAILED")); });
    shoot(QStringLiteral("24-tkprof-host-key-refused-default-size.png"));
    window.resize(reviewed);
    shoot(QStringLiteral("24-tkprof-host-key-refused.png"));
    window.close();
    return 0;
}
