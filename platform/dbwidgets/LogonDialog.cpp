#include "dbwidgets/LogonDialog.h"

#include "core/Errors.h"
#include "widgets/Messages.h"
#include "widgets/WaitCursor.h"
#include "db/Backend.h"
#include "db/Session.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace vandrel {

namespace {

// A driver may echo the connection text the program built, password and all: the
// password is masked there ("PWD=secret", "PWD={secret}"). Elsewhere the message is the
// database's own and stays whole: a password that happens to be a word of it ("demo" in
// "the demo database") is no password there.
QString withoutPassword(QString message, const QString &password)
{
    if (password.isEmpty())
        return message;
    const QRegularExpression inConnectionText(QStringLiteral("(\\b(?:PWD|PASSWORD)\\s*=\\s*\\{?)")
                                                  + QRegularExpression::escape(password),
                                              QRegularExpression::CaseInsensitiveOption);
    message.replace(inConnectionText, QStringLiteral("\\1********"));
    return message;
}

} // namespace

LogonDialog::LogonDialog(vdb::Session *session, QWidget *parent)
    : QDialog(parent), m_session(session), m_username(new QLineEdit(this)), m_password(new QLineEdit(this)),
      m_database(new QComboBox(this))
{
    Q_ASSERT(session);
    setObjectName(QStringLiteral("LogonDialog"));
    setWindowTitle(tr("Logon"));

    m_username->setObjectName(QStringLiteral("edUsername"));
    m_password->setObjectName(QStringLiteral("edPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_database->setObjectName(QStringLiteral("cbDatabase"));
    m_database->setEditable(true);
    m_database->setInsertPolicy(QComboBox::NoInsert); // a typed alias is used, not added to the list
    m_database->setMaxVisibleItems(8);
    m_database->setMinimumContentsLength(20);

    auto *fields = new QFormLayout;
    fields->addRow(tr("&Username:"), m_username);
    fields->addRow(tr("&Password:"), m_password);
    fields->addRow(tr("&Database:"), m_database);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK does not close the dialog by itself: only a logon that succeeds (or the last
    // refused one) does.
    connect(buttons, &QDialogButtonBox::accepted, this, &LogonDialog::attemptLogon);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    setLayout(layout);
}

void LogonDialog::setRetries(int retries) { m_retries = qMax(0, retries); }

void LogonDialog::fillFromSession()
{
    QStringList aliases;
    try {
        aliases = vdb::availableDatabaseAliases();
    } catch (const std::exception &e) {
        // The list is a convenience; an alias can still be typed.
        qWarning("LogonDialog: the list of databases is not available: %s", e.what());
    }
    m_database->clear();
    m_database->addItems(aliases);

    const vdb::LogonValues logon = m_session->logon();
    m_username->setText(logon.username);
    m_password->setText(logon.password);
    m_database->setEditText(logon.database);
}

bool LogonDialog::execute()
{
    m_failedAttempts = 0;
    fillFromSession();

    if (m_automatic && !m_username->text().isEmpty() && !m_password->text().isEmpty()) {
        if (connectWith(m_username->text(), m_password->text(), m_database->currentText()))
            return true;
        if (m_failedAttempts > m_retries)
            return false;
        m_password->clear();
    }

    if (m_username->text().isEmpty())
        m_username->setFocus();
    else
        m_password->setFocus();
    // Accepted only by a logon that succeeded; a session that was connected before and
    // is still connected after a Cancel did not log on now.
    return exec() == QDialog::Accepted && m_session->isConnected();
}

bool LogonDialog::attemptLogon()
{
    if (connectWith(m_username->text(), m_password->text(), m_database->currentText())) {
        accept();
        return true;
    }
    if (m_failedAttempts > m_retries) {
        reject();
        return false;
    }
    m_password->setFocus();
    m_password->selectAll();
    return false;
}

bool LogonDialog::connectWith(const QString &username, const QString &password, const QString &database)
{
    QString failure;
    {
        WaitCursor waiting; // while the logon runs; gone before the message box shows
        try {
            // A refused logon while connected keeps the old connection and its values.
            m_session->connectAs({username, password, database});
            if (m_session->isConnected())
                return true;
            failure = tr("The logon failed.");
        } catch (const vdb::DatabaseError &e) {
            failure = e.message();
        } catch (const Error &e) {
            failure = e.message();
        } catch (const std::exception &e) {
            failure = QString::fromLocal8Bit(e.what());
        }
    }
    reportFailure(failure, password);
    return false;
}

void LogonDialog::reportFailure(const QString &message, const QString &password)
{
    // A refused password is not kept: the next logon dialog starts without it. A session
    // still connected keeps its own logon values: nothing changes until a logon succeeds.
    if (!m_session->isConnected())
        m_session->setPassword(QString());
    ++m_failedAttempts;
    showErrorMessage(this, message.isEmpty() ? tr("The logon failed.") : withoutPassword(message, password));
}

} // namespace vandrel

#include "moc_LogonDialog.cpp"
