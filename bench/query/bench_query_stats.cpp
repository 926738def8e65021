// Measures, each printed as "<name> ratio=<x> target=<t>":
//   query_live_graph_stall  longest gap of the query editor's event loop while a 5-second
//                           statement runs and the statistics are graphed live every
//                           second, against 50 ms;
//   rexec_line_split        50 MB of a tkprof report cut into lines as it arrives in
//                           chunks of random sizes, against one cut of the whole text.
#include "BenchRatio.h"

#include "DataModule.h"
#include "SQLForm.h"
#include "SQLFormUi.h"
#include "SessionStatistics.h"
#include "StatementRunner.h"
#include "db/Session.h"
#include "editor/MemoEditor.h"
#include "options/OptionsRec.h"
#include "rexec/LineSplitter.h"
#include "support/DemoLogon.h"
#include "widgets/Messages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTimer>

namespace {

constexpr int StatementMs = 5000;
constexpr double StallTargetMs = 50;
constexpr qsizetype ReportBytes = 50 * 1024 * 1024;
constexpr int Runs = 5;
constexpr int StallRuns = 3;
constexpr int SettleMs = 1000;
constexpr int TicksAfterMs = 2500;

void runEventLoopFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double liveGraphStall()
{
    vandrel::RecordingMessageService messages; // a broken statement reports quietly
    vandrel::setMessageService(&messages);
    query::TdmMain dataModule;
    query::TSQLForm window(dataModule, vandrel::ProgramCommandLine::fromText("SCOTT tiger demo"));
    query::Options.SQLStat = vandrel::SqlStatLiveGraph;
    query::Options.SQLStatInterval = 1000;
    query::SessionStatistics::rearmAfterOptions(window.Timer1, query::Options);
    window.form().PageControl1->setCurrentWidget(window.form().TsGraph);
    window.show();
    runEventLoopFor(SettleMs); // the window's first paint is not the statement's

    EventLoopGaps gaps([] {});
    window.form().rtfSQL->setText(vandrel::testing::longStatementText());
    gaps.start();
    window.ExecuteSQLBTnClick();
    QEventLoop loop;
    QTimer::singleShot(StatementMs, &loop, [&] {
        window.StopSQLBtnClick();
        loop.quit();
    });
    loop.exec();
    while (window.runner().isRunning())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    runEventLoopFor(TicksAfterMs); // live ticks with the session free again
    gaps.stop();
    vandrel::setMessageService(nullptr);
    return double(gaps.longestMs());
}

QByteArray reportText()
{
    const QByteArray line = "Fetch        2      0.00       0.00          0          4          0           1\r\n";
    QByteArray text;
    text.reserve(ReportBytes + line.size());
    while (text.size() < ReportBytes)
        text += line;
    return text;
}

qint64 splitNs(const QByteArray &text, bool chunked)
{
    QElapsedTimer clock;
    QRandomGenerator random(42);
    clock.start();
    vandrel::rexec::LineSplitter splitter;
    qsizetype lines = 0;
    if (chunked) {
        for (qsizetype at = 0; at < text.size();) {
            const qsizetype size = qMin<qsizetype>(1 + random.bounded(64 * 1024), text.size() - at);
            lines += splitter.feed(QByteArrayView(text).sliced(at, size)).size();
            at += size;
        }
    } else {
        lines += splitter.feed(text).size();
    }
    lines += splitter.finish().size();
    const qint64 ns = clock.nsecsElapsed();
    if (lines == 0)
        std::abort();
    return ns;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QList<double> stalls;
    for (int run = 0; run < StallRuns; ++run)
        stalls.append(liveGraphStall() / StallTargetMs);
    printRatio("query_live_graph_stall", median(stalls), 1.0);

    const QByteArray text = reportText();
    QList<double> ratios;
    for (int run = 0; run < Runs; ++run)
        ratios.append(double(splitNs(text, true)) / double(splitNs(text, false)));
    printRatio("rexec_line_split", median(ratios), 1.2);
    return 0;
}
