/*
 * Holds the process-wide choice of launcher and the failure texts every launcher uses.
 * processLauncher() returns the launcher installed through setProcessLauncher when one is set, and
 * otherwise a SystemProcessLauncher built on first use.
 */
#include "process/ProcessLauncher.h"

#include "process/SystemProcessLauncher.h"

#include "core/Errors.h"

#include <QUrl>

namespace vandrel {

namespace {
// Not owned here. An installer must set nullptr again before its launcher is destroyed, as
// RecordingProcessScope does.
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

QString refusedAddressText(const QUrl &address)
{
    return QStringLiteral("The address %1 was not opened: only web (http, https) and mail (mailto) addresses are opened.")
        .arg(address.toDisplayString());
}

void checkAddressScheme(const QUrl &address)
{
    const QString scheme = address.scheme().toLower();
    // The scheme is lowercased first, so "HTTPS" passes. An address with no scheme, such as a
    // relative one, is refused.
    if (scheme != u"http" && scheme != u"https" && scheme != u"mailto")
        throw Error(refusedAddressText(address));
}

} // namespace vandrel
