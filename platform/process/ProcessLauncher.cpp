#include "process/ProcessLauncher.h"

#include "process/SystemProcessLauncher.h"

namespace vandrel {

namespace {
ProcessLauncher *installed = nullptr;
} // namespace

ProcessLauncher &processLauncher()
{
    static SystemProcessLauncher system;
    return installed ? *installed : system;
}

void setProcessLauncher(ProcessLauncher *launcher) { installed = launcher; }

QString startFailureText(const QString &program, const QString &reason)
{
    return QStringLiteral("%1 could not be started: %2").arg(program, reason);
}

QString openFailureText(const QString &what)
{
    return QStringLiteral("No program could be found to open %1.").arg(what);
}

} // namespace vandrel
