/*
 * Opens a main form logged on to the demo database and runs grid requests synchronously for tests.
 * A failed logon only warns and still returns the window. runGridQueryAndWait spins events in 10
 * ms steps until gridQueryDone arrives or the timeout passes.
 */
#include "GridWindow.h"

#include "MainForm.h"
#include "WorkbenchFixture.h"
#include "grid/ResultGridController.h"

#include <QSignalSpy>
#include <QTest>

std::unique_ptr<hub::TfrmMainForm> openConnectedWindow(const QString &user)
{
    auto window = std::make_unique<hub::TfrmMainForm>();
    if (!WorkbenchFixture::logOn(*window, user))
        qWarning("Logon as %s to the demo database failed", qPrintable(user));
    return window;
}

bool runGridQueryAndWait(hub::TfrmMainForm &window, const QStringList &lines,
                         const QList<vdb::Variable> &variables, int timeoutMs)
{
    // The spy exists before the request starts, so a completion signalled early is still counted.
    QSignalSpy done(&window.resultGrid(), &hub::ResultGridController::gridQueryDone);
    if (!window.resultGrid().RunGridQuery(lines, variables))
        return false;
    QElapsedTimer clock;
    clock.start();
    while (done.isEmpty() && clock.elapsed() < timeoutMs)
        QTest::qWait(10);
    return !done.isEmpty();
}
