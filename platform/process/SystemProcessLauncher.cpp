#include "process/SystemProcessLauncher.h"

#include "core/Errors.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>

#include <cstdio>
#include <memory>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>
#endif

namespace vandrel {

namespace {

void prepare(QProcess &process, const ProgramStart &program)
{
    process.setProgram(program.program);
    process.setArguments(program.arguments);
    if (!program.environment.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (auto it = program.environment.cbegin(); it != program.environment.cend(); ++it)
            environment.insert(it.key(), it.value());
        process.setProcessEnvironment(environment);
    }
    if (!program.workingFolder.isEmpty()) {
        if (!QFileInfo(program.workingFolder).isDir())
            throw Error(startFailureText(program.program,
                                         QStringLiteral("the folder %1 does not exist.").arg(program.workingFolder)));
        process.setWorkingDirectory(program.workingFolder);
    }
    if (!program.outputFile.isEmpty()) {
        const QString found = QFileInfo(program.program).isAbsolute() || program.program.contains(u'/')
            ? (QFileInfo(program.program).isExecutable() ? program.program : QString())
            : QStandardPaths::findExecutable(program.program);
        if (found.isEmpty())
            throw Error(startFailureText(program.program, QStringLiteral("the program was not found.")));
    }
}

// A start's output file. The program writes to a new file beside its log, which takes
// the log's name once the program runs: a start that fails for any reason (no such
// program, a file the system cannot run, a full disk) leaves no new file behind and an
// earlier log whole.
class OutputFile {
public:
    OutputFile(QProcess &process, const ProgramStart &program) : m_log(program.outputFile)
    {
        if (m_log.isEmpty())
            return;
        QTemporaryFile fresh(m_log + QStringLiteral(".XXXXXX"));
        fresh.setAutoRemove(false);
        if (!fresh.open())
            throw Error(startFailureText(program.program, fresh.errorString()));
        m_fresh = fresh.fileName();
        // Both channels append: neither overwrites the other's lines.
        process.setStandardOutputFile(m_fresh, QIODevice::Append);
        process.setStandardErrorFile(m_fresh, QIODevice::Append);
    }
    ~OutputFile()
    {
        if (!m_fresh.isEmpty())
            QFile::remove(m_fresh);
    }
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    // The program runs (it holds the file open): the file becomes the log.
    void started()
    {
        if (m_fresh.isEmpty())
            return;
        if (std::rename(QFile::encodeName(m_fresh).constData(), QFile::encodeName(m_log).constData()) != 0) {
            QFile::remove(m_log); // where renaming does not replace a file
            QFile::rename(m_fresh, m_log);
        }
        m_fresh.clear();
    }

private:
    QString m_log;
    QString m_fresh;
};

QProcess *startOwned(const ProgramStart &program, QObject *owner)
{
    if (!owner)
        throw Error(startFailureText(program.program, QStringLiteral("no owner was given for the program.")));
    auto process = std::make_unique<QProcess>(owner);
    prepare(*process, program);
    OutputFile output(*process, program);
    if (program.interactive)
        process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(QIODevice::ReadWrite);
    if (!process->waitForStarted())
        throw Error(startFailureText(program.program, process->errorString()));
    output.started();
    if (program.standardInput)
        process->write(program.standardInput->toUtf8());
    if (!program.interactive)
        process->closeWriteChannel();
    return process.release();
}

#ifdef Q_OS_UNIX
// Writes the whole text to the descriptor and closes it; false when the reader went away.
// A reader that ended without reading raises SIGPIPE in this thread only, where it is
// blocked and taken back, so it cannot end the program.
bool writeAllAndClose(int fd, const QByteArray &bytes)
{
    sigset_t pipeSignal;
    sigset_t previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            break;
        done += written;
    }
    ::close(fd);
    if (done != bytes.size() && !sigismember(&previous, SIGPIPE)) {
        const timespec now{0, 0};
        while (sigtimedwait(&pipeSignal, nullptr, &now) == SIGPIPE) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return done == bytes.size();
}
#endif

void startDetached(const ProgramStart &program)
{
    QProcess process;
    prepare(process, program);
    OutputFile output(process, program);
    if (!program.standardInput) {
        process.setStandardInputFile(QProcess::nullDevice());
        if (!process.startDetached())
            throw Error(startFailureText(program.program, process.errorString()));
        output.started();
        return;
    }
#ifdef Q_OS_UNIX
    // The input (it may hold a logon) goes through a pipe, never through a file: the
    // program opens the pipe's reading end as its standard input.
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw Error(startFailureText(program.program, QString::fromLocal8Bit(std::strerror(errno))));
    process.setStandardInputFile(QStringLiteral("/proc/self/fd/%1").arg(fds[0]));
    const bool started = process.startDetached();
    ::close(fds[0]);
    if (!started) {
        ::close(fds[1]);
        throw Error(startFailureText(program.program, process.errorString()));
    }
    output.started();
    writeAllAndClose(fds[1], program.standardInput->toUtf8());
#else
    // The input waits in a file only the user can read, for as long as the start takes.
    QTemporaryFile input(QDir::temp().filePath(QStringLiteral("vandrel-input-XXXXXX")));
    if (!input.open() || input.write(program.standardInput->toUtf8()) < 0 || !input.flush())
        throw Error(startFailureText(program.program, input.errorString()));
    process.setStandardInputFile(input.fileName());
    if (!process.startDetached())
        throw Error(startFailureText(program.program, process.errorString()));
    output.started();
#endif
}

} // namespace

QProcess *SystemProcessLauncher::start(const ProgramStart &program, QObject *owner)
{
    if (program.program.isEmpty())
        throw Error(startFailureText(QStringLiteral("A program"), QStringLiteral("no program was named.")));
    if (!program.detached)
        return startOwned(program, owner);
    startDetached(program);
    return nullptr;
}

void SystemProcessLauncher::openDocument(const QString &path)
{
    if (!QFileInfo::exists(path))
        throw Error(QStringLiteral("The file %1 does not exist.").arg(QDir::toNativeSeparators(path)));
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        throw Error(openFailureText(QDir::toNativeSeparators(path)));
}

void SystemProcessLauncher::openAddress(const QUrl &address)
{
    checkAddressScheme(address);
    if (!address.isValid() || !QDesktopServices::openUrl(address))
        throw Error(openFailureText(address.toDisplayString()));
}

} // namespace vandrel
