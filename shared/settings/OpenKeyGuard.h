#pragma once
#include <QString>

// Opens a program's settings key for one reading or writing and closes it however that
// ends. Closing saves the key: close() reports a refused save to the caller, while the
// destructor (which must not raise) reports it on the console.
class OpenKeyGuard {
public:
    explicit OpenKeyGuard(const QString &subKey);
    ~OpenKeyGuard();
    OpenKeyGuard(const OpenKeyGuard &) = delete;
    OpenKeyGuard &operator=(const OpenKeyGuard &) = delete;

    bool isOpen() const { return m_open; }
    // Closes now, raising when the store refuses to save.
    void close();

private:
    QString m_subKey;
    bool m_open;
};
