/*
 * A test launcher that starts nothing. Each call first checks its failure switches, then appends
 * to the public record lists. An owned start also gets an unstarted QProcess, a child of the
 * owner, which is kept in m_owned so that finish() can emit its finished signal by the order of
 * owned starts.
 */
#include "process/RecordingProcessLauncher.h"

#include "core/Errors.h"

namespace vandrel {

QProcess *RecordingProcessLauncher::start(const ProgramStart &program, QObject *owner)
{
    // A failing program throws before it is recorded, so `started` lists only starts that
    // succeeded.
    if (failingPrograms.contains(program.program))
        throw Error(startFailureText(program.program, QStringLiteral("No such file or directory")));
    started.append(program);
    // A detached start is recorded but gets no process, so it takes no index in m_owned.
    if (program.detached)
        return nullptr;
    if (!owner)
        throw Error(startFailureText(program.program, QStringLiteral("no owner was given for the program.")));
    auto *process = new QProcess(owner);
    process->setProgram(program.program);
    process->setArguments(program.arguments);
    m_owned.append(process);
    return process;
}

void RecordingProcessLauncher::openDocument(const QString &path)
{
    if (failOpening)
        throw Error(openFailureText(path));
    documents.append(path);
}

void RecordingProcessLauncher::openAddress(const QUrl &address)
{
    // The scheme check comes before failOpening. A refused address therefore raises the refusal
    // text even when failOpening is set, and it is never recorded.
    checkAddressScheme(address);
    if (failOpening)
        throw Error(openFailureText(address.toDisplayString()));
    addresses.append(address);
}

void RecordingProcessLauncher::finish(int index, int exitCode)
{
    // The QPointer turns null once the owner has deleted the process. Such an index, like one out
    // of range, is ignored.
    if (index < 0 || index >= m_owned.size() || !m_owned[index])
        return;
    emit m_owned[index]->finished(exitCode, QProcess::NormalExit);
}

} // namespace vandrel
