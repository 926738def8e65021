/*
 * Starts SQL*Plus as a child with /nolog and logs it on by writing to its input. Afterwards it
 * forwards input from main's reader thread through passLine and endInput, and reports the child's
 * end through finished.
 */
#include "SqlPlusRelay.h"

#include "core/Errors.h"
#include "launch/SqlPlusStart.h"
#include "process/ProcessLauncher.h"

#include <QProcess>
#include <cstdio>

SqlPlusRelay::SqlPlusRelay(Request request, QObject *parent) : QObject(parent), m_request(std::move(request)) {}

bool SqlPlusRelay::start()
{
    // Checked again here because the relay writes the CONNECT line itself, from whatever arguments
    // it was given.
    const QString problem = vandrel::sqlPlusLogonProblem(m_request.logon);
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return false;
    }
    vandrel::ProgramStart start;
    start.program = m_request.sqlPlus;
    start.arguments = {QStringLiteral("/nolog")};
    start.detached = false;
    start.interactive = true;
    try {
        m_sqlPlus = vandrel::processLauncher().start(start, this);
    } catch (const vandrel::Error &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return false;
    }
    connect(m_sqlPlus, &QProcess::finished, this, [this](int exitCode) { emit finished(exitCode); });

    // Example: with a script file the input receives two lines, the CONNECT line and then @"file",
    // each ended by a newline.
    QString opening = vandrel::sqlPlusConnectLine(m_request.logon) + QLatin1Char('\n');
    if (!m_request.scriptFile.isEmpty())
        opening += vandrel::sqlPlusScriptLine(m_request.scriptFile) + QLatin1Char('\n');
    QByteArray bytes = opening.toLocal8Bit();
    m_sqlPlus->write(bytes);
    // The relay keeps no copy of the password once SQL*Plus has it.
    bytes.fill('\0');
    opening.fill(QLatin1Char(' '));
    m_request.logon.password.fill(QLatin1Char(' '));
    m_request.logon.password.clear();
    return true;
}

void SqlPlusRelay::passLine(const QByteArray &line)
{
    // Lines that arrive after SQL*Plus has ended, or before it has started, are dropped.
    if (m_sqlPlus && m_sqlPlus->state() != QProcess::NotRunning)
        m_sqlPlus->write(line);
}

void SqlPlusRelay::endInput()
{
    // Closing its input lets SQL*Plus see the end of the terminal's input.
    if (m_sqlPlus)
        m_sqlPlus->closeWriteChannel();
}

#include "moc_SqlPlusRelay.cpp"
