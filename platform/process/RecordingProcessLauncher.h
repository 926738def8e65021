#pragma once
#include "process/ProcessLauncher.h"

#include <QPointer>
#include <QProcess>
#include <QUrl>

namespace vandrel {

// A launcher for tests: records every start and every document or address instead of
// starting anything. Programs named in failingPrograms fail as a missing program would.
// An owned start gets a QProcess that never runs; finish() reports its end to the caller.
class RecordingProcessLauncher : public ProcessLauncher {
public:
    QProcess *start(const ProgramStart &program, QObject *owner = nullptr) override;
    void openDocument(const QString &path) override;
    void openAddress(const QUrl &address) override;

    // Emits finished(exitCode) on the process of the index-th owned start.
    void finish(int index, int exitCode = 0);

    QList<ProgramStart> started;
    QStringList documents;
    QList<QUrl> addresses;
    QStringList failingPrograms;
    bool failOpening = false;

private:
    QList<QPointer<QProcess>> m_owned;
};

// Installs a recorder for the lifetime of the object (a test case's).
class RecordingProcessScope {
public:
    RecordingProcessScope() { setProcessLauncher(&launcher); }
    ~RecordingProcessScope() { setProcessLauncher(nullptr); }
    RecordingProcessLauncher launcher;
};

} // namespace vandrel
