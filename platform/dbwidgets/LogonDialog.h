#pragma once
#include <QDialog>

class QComboBox;
class QLineEdit;

namespace vdb {
class Session;
}

namespace vandrel {

// The logon dialog of a database session: user name, password and database alias.
//
// execute() fills the fields from the session's logon values (the password only when the
// session holds one from this run), shows the dialog and returns whether a logon
// succeeded. While the session is connected, a refused logon or Cancel leaves it
// connected as it was (Session::connectAs). OK tries the logon; a refused logon shows the database's own
// message and leaves the dialog open for another try, up to retries() tries after the
// first; then the dialog closes unconnected. With the automatic option, execute() first
// logs on without showing anything when the session already has a user name and a
// password.
//
// The password is never written anywhere: not to a log, not into a message (a message
// that echoes the connection text shows the password there masked; the rest of a
// message is the database's own and is shown as it is).
class LogonDialog : public QDialog {
    Q_OBJECT
public:
    explicit LogonDialog(vdb::Session *session, QWidget *parent = nullptr);

    vdb::Session *session() const { return m_session; }

    void setRetries(int retries); // below 0 counts as 0
    int retries() const { return m_retries; }
    void setAutomatic(bool on) { m_automatic = on; }
    bool automatic() const { return m_automatic; }

    // Shows the dialog (modal) unless the automatic logon succeeds; true when a logon succeeded.
    bool execute();

    // Failed tries since execute() started (the automatic one included).
    int failedAttempts() const { return m_failedAttempts; }

    QLineEdit *usernameEdit() const { return m_username; }
    QLineEdit *passwordEdit() const { return m_password; }
    QComboBox *databaseCombo() const { return m_database; }

public slots:
    // Logs on with the values in the fields: on success the dialog is accepted; on a
    // refusal the message is shown and the dialog stays open while retries are left,
    // otherwise it is rejected. Returns whether the session is connected.
    bool attemptLogon();

private:
    void fillFromSession();
    bool connectWith(const QString &username, const QString &password, const QString &database);
    void reportFailure(const QString &message, const QString &password);

    vdb::Session *m_session;
    QLineEdit *m_username;
    QLineEdit *m_password;
    QComboBox *m_database;
    int m_retries = 0;
    int m_failedAttempts = 0;
    bool m_automatic = false;
};

} // namespace vandrel
