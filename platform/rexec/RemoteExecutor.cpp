/*
 * Chooses the executor that windows get: the factory a test installed when one is set, otherwise a
 * new SshRemoteExecutor under the given parent.
 */
#include "RemoteExecutor.h"

#include "SshRemoteExecutor.h"

namespace vandrel::rexec {

namespace {
RemoteExecutorFactory &installedFactory()
{
    static RemoteExecutorFactory factory;
    return factory;
}
} // namespace

RemoteExecutor *createRemoteExecutor(QObject *parent)
{
    // An empty std::function tests false, so both the initial state and a reset fall through to
    // SSH.
    if (installedFactory())
        return installedFactory()(parent);
    return new SshRemoteExecutor(parent);
}

void setRemoteExecutorFactory(RemoteExecutorFactory factory) { installedFactory() = std::move(factory); }

} // namespace vandrel::rexec

#include "moc_RemoteExecutor.cpp"
