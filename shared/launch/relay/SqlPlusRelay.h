#pragma once
#include "db/Types.h"

#include <QObject>
#include <QString>

class QProcess;

// Runs SQL*Plus for the user in a terminal: starts it with /nolog, writes the CONNECT line
// (the password in it, never in an argument) and the script line to its input, then
// passes on every line the user types until the terminal's input ends. Its output goes
// straight to the terminal. Ctrl+C is left to SQL*Plus: the relay itself ignores it.
class SqlPlusRelay : public QObject {
    Q_OBJECT
public:
    struct Request {
        QString sqlPlus;
        vdb::LogonValues logon;
        QString scriptFile; // empty: none
    };

    explicit SqlPlusRelay(Request request, QObject *parent = nullptr);

    // Starts SQL*Plus and logs it on; false (with the reason written to the error
    // output) when the logon cannot be handed over or SQL*Plus does not start.
    bool start();

signals:
    // SQL*Plus ended with this exit code.
    void finished(int exitCode);

public slots:
    void passLine(const QByteArray &line);
    void endInput();

private:
    Request m_request;
    QProcess *m_sqlPlus = nullptr;
};
