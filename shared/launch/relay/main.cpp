// SqlPlusRelay <SQL*Plus program> <user name> <database> [<script file>]
// The password comes in VANDREL_PASSWORD, which is removed from the environment at once.
#include "SqlPlusRelay.h"

#include "shell/ProgramCommandLine.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace {

// Reads the terminal's input in a thread of its own and hands each line to the relay.
// The thread may still wait for input when SQL*Plus ends; the relay then ends the
// process without waiting for it (see below).
void readInput(SqlPlusRelay *relay)
{
    QByteArray pending;
    char buffer[4096];
    for (;;) {
#ifdef Q_OS_WIN
        if (!std::fgets(buffer, sizeof buffer, stdin))
            break;
        const QByteArray chunk(buffer);
#else
        const ssize_t read = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (read <= 0)
            break;
        const QByteArray chunk(buffer, int(read));
#endif
        QMetaObject::invokeMethod(relay, [relay, chunk] { relay->passLine(chunk); }, Qt::QueuedConnection);
    }
    QMetaObject::invokeMethod(relay, [relay] { relay->endInput(); }, Qt::QueuedConnection);
}

[[noreturn]] void endProcess(int code)
{
    std::fflush(stdout);
    std::fflush(stderr);
    // The input thread may be blocked in a read: the process ends without tearing down
    // what it uses.
    std::_Exit(code);
}

void waitForEnter()
{
    std::fprintf(stderr, "Press Enter to close this window.\n");
#ifndef Q_OS_WIN
    char c;
    while (::read(STDIN_FILENO, &c, 1) == 1 && c != '\n') {
    }
#else
    std::getchar();
#endif
}

} // namespace

int main(int argc, char *argv[])
{
    const QString password = vandrel::takePasswordVariable();
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() < 3) {
        std::fprintf(stderr, "Usage: SqlPlusRelay <SQL*Plus program> <user name> <database> [<script file>]\n");
        return 2;
    }

    SqlPlusRelay::Request request;
    request.sqlPlus = arguments.at(0);
    request.logon = {arguments.at(1), password, arguments.at(2)};
    request.scriptFile = arguments.value(3);
    SqlPlusRelay relay(std::move(request));
    if (!relay.start()) {
        waitForEnter();
        endProcess(1);
    }
#ifndef Q_OS_WIN
    // Ctrl+C in the terminal reaches SQL*Plus (our child, in the same process group),
    // which breaks its statement; the relay stays.
    std::signal(SIGINT, SIG_IGN);
#endif
    QObject::connect(&relay, &SqlPlusRelay::finished, &app, [](int exitCode) { endProcess(exitCode); });
    std::thread(readInput, &relay).detach();
    return app.exec();
}
