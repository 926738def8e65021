#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace vandrel::testing {

// A settings value that looks like a stored password.
struct PasswordFinding {
    QString keyPath;
    QString valueName;
    QString reason;
};

// Scans a settings file for values that must never be there: a value whose name
// contains "password" or "pwd" (any case), or a string value (or name) that equals one
// of the given passwords, or contains one of at least four characters. With a key
// path, only that key and its sub-keys are scanned (levels in any case).
// A missing file has nothing to report.
QList<PasswordFinding> findStoredPasswords(const QString &settingsFile, const QStringList &passwords = {},
                                           const QString &keyPath = {});

// The findings as one text for a failing check (empty when there are none).
QString describeFindings(const QList<PasswordFinding> &findings);

} // namespace vandrel::testing
