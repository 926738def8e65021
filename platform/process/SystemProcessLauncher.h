#pragma once
#include "process/ProcessLauncher.h"

namespace vandrel {

// The real starts: QProcess with an argument vector, QDesktopServices for documents and
// addresses.
//
// Standard input of a detached program comes from a temporary file readable by the user
// only, which is removed as soon as the program has started (it has opened it by then).
class SystemProcessLauncher : public ProcessLauncher {
public:
    QProcess *start(const ProgramStart &program, QObject *owner = nullptr) override;
    void openDocument(const QString &path) override;
    void openAddress(const QUrl &address) override;
};

} // namespace vandrel
