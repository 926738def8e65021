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
// contains "password" or "pwd" (any case), or a string value, name or key path that
// equals one of the given passwords, or contains one of at least four characters. With a key
// path, only that key and its sub-keys are scanned (levels in any case).
// A missing file has nothing to report.
//
//   const auto found = findStoredPasswordsInSettings({"tiger"}, "Software\\Arvenmoor Consultants Inc.\\SQL Vandrel");
//   QVERIFY2(found.isEmpty(), qPrintable(describeFindings(found)));
QList<PasswordFinding> findStoredPasswords(const QString &settingsFile, const QStringList &passwords = {},
                                           const QString &keyPath = {});

// The same scan over the settings file in force (VANDREL_SETTINGS_FILE in tests).
// Run it after the program under test has closed its settings key.
QList<PasswordFinding> findStoredPasswordsInSettings(const QStringList &passwords = {}, const QString &keyPath = {});

// The findings as one text for a failing check (empty when there are none).
QString describeFindings(const QList<PasswordFinding> &findings);

} // namespace vandrel::testing
