/*
 * Drives a reporting window the way a user does, for the GUI tests. The constructor redirects the
 * settings file into a temporary folder and records message boxes. open() installs a logon prompt
 * and creates the window, and connect() presses Connect so that this prompt fills the logon
 * dialog; the other helpers click, type and wait through Qt Test. open() must come before any
 * member that uses the window, and the destructor undoes the environment changes after the window
 * is gone.
 */
#include "ReportingFixture.h"

#include "dbwidgets/LookupCombo.h"
#include "sqlthread/GridRequest.h"
#include "DetailTabsController.h"
#include "SearchController.h"

#include "db/DataSet.h"

#include "db/Session.h"
#include "dbwidgets/LogonDialog.h"
#include "settings/SettingsRoutines.h"
#include "shell/LogonController.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

ReportingFixture::ReportingFixture()
{
    // The old value is kept for the destructor to restore. The new value makes the window use
    // settings.reg in the temporary folder, which is removed with the fixture.
    m_previousSettingsFile = qgetenv("VANDREL_SETTINGS_FILE");
    qputenv("VANDREL_SETTINGS_FILE", m_folder.filePath(QStringLiteral("settings.reg")).toLocal8Bit());
    vandrel::setMessageService(&messages);
}

ReportingFixture::~ReportingFixture()
{
    // The window goes first, while the logon prompt that captures this fixture, the message
    // service and the temporary settings file are still in place.
    m_window.reset();
    vandrel::LogonController::setDefaultLogonPrompt({});
    vandrel::setMessageService(nullptr);
    qputenv("VANDREL_SETTINGS_FILE", m_previousSettingsFile);
}

// Only hasLogon and the three logon fields are set; every other member keeps its default.
vandrel::ProgramCommandLine ReportingFixture::logonLine(const QString &user, const QString &password,
                                                      const QString &database)
{
    vandrel::ProgramCommandLine line;
    line.hasLogon = true;
    line.username = user;
    line.password = password;
    line.database = database;
    return line;
}

reporting::TReportingVandrel &ReportingFixture::open(const vandrel::ProgramCommandLine &commandLine,
                                                     const QString &user)
{
    m_user = user;
    // The lambda captures this and reads m_user and m_answerDialog only when called, so connect()
    // can change them after open(). It stays installed until the destructor clears it.
    auto prompt = [this](vandrel::LogonDialog &dialog) {
        if (m_answerDialog) {
            dialog.usernameEdit()->setText(m_user);
            dialog.passwordEdit()->setText(QStringLiteral("demo"));
            dialog.databaseCombo()->setEditText(QStringLiteral("demo"));
            return dialog.attemptLogon();
        }
        return dialog.execute(); // the automatic logon with the command line's values
                                 // (a dialog shown here would wait: the test fails)
    };
    // In place before the window's creation, which may log on.
    vandrel::LogonController::setDefaultLogonPrompt(prompt);
    // Assigning a new window destroys any earlier one.
    m_window = std::make_unique<reporting::TReportingVandrel>(commandLine);
    return *m_window;
}

bool ReportingFixture::connect(const QString &user)
{
    m_user = user;
    // Switches the prompt from the automatic logon to filling the dialog with m_user and the demo
    // password and database; the flag stays set for any later prompt.
    m_answerDialog = true;
    QTest::mouseClick(form().ConnectBtn, Qt::LeftButton);
    return m_window->Session->isConnected();
}

void ReportingFixture::choose(vandrel::LookupCombo *combo, const QString &text)
{
    // A failed QVERIFY2 below returns from this helper only, and the caller carries on. The row is
    // made current in the open popup, and Enter picks it, as the keyboard would.
    combo->setFocus();
    combo->showPopup();
    QAbstractItemView *list = combo->view();
    const int row = combo->findText(text);
    QVERIFY2(row >= 0, qPrintable(text + " not in " + items(combo).join(", ")));
    list->setCurrentIndex(list->model()->index(row, 0));
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!combo->isDroppedDown());
    QCoreApplication::processEvents(); // the queued close-up
}

void ReportingFixture::typeInto(vandrel::LookupCombo *combo, const QString &text)
{
    // Keys go through the window handle, so the window must be shown, exposed and active, and the
    // click must give the box focus.
    if (!m_window->isVisible()) {
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    QVERIFY(combo->hasFocus());
    // Through the window system: the key reaches the focused box or the open list.
    QWindow *keyboard = m_window->windowHandle();
    // Each character is sent as its Latin-1 char value.
    for (const QChar c : text)
        QTest::keyClick(keyboard, c.toLatin1());
}

void ReportingFixture::typeInto(vandrel::LookupCombo *combo, const QString &text, Qt::Key finalKey)
{
    typeInto(combo, text);
    // The final key also goes to the window, so it reaches whichever of the box or the list has
    // focus; QTRY_VERIFY waits for a list that closes later.
    QTest::keyClick(m_window->windowHandle(), finalKey);
    QTRY_VERIFY(!combo->isDroppedDown());
    QCoreApplication::processEvents(); // the queued close-up
}

QStringList ReportingFixture::items(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

void ReportingFixture::clickSearchRow(int row)
{
    auto *grid = form().GridSearch;
    // The rectangle of the row's first cell is in viewport coordinates, so the click goes to the
    // viewport at its center; processEvents lets the selection's follow-up run.
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCoreApplication::processEvents();
}

bool ReportingFixture::waitForDetails()
{
    // Polls until the detail tabs' request stops running, for at most 10000 ms; false means it was
    // still running at the timeout.
    return QTest::qWaitFor([this] { return !m_window->detailTabs().request().isRunning(); }, 10000);
}

void ReportingFixture::clickTab(int tab)
{
    QTabBar *tabs = form().TabControl1;
    // tabRect is in the tab bar's own coordinates, so the click goes to the bar itself.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    QVERIFY(waitForDetails());
    QCoreApplication::processEvents(); // the completion's queued call
}

void ReportingFixture::showPurchaseOrderHeaders()
{
    choose(form().LookupSearchWord, QStringLiteral("Purchase Order - PO"));
    // locate moves the search details data set to the PO_HEADERS_ALL record, and that record's
    // recNo is used as the grid row to click; the label then names the chosen table.
    vdb::DataSet *details = m_window->search().dbsetSearchDetails;
    QVERIFY(details->locate(QStringLiteral("TABLE_NAME"), QStringLiteral("PO_HEADERS_ALL")));
    clickSearchRow(details->recNo());
    QCOMPARE(form().fcDetailsLabel->text(), QStringLiteral("PO_HEADERS_ALL"));
}

void ReportingFixture::connectToPurchaseOrderHeaders()
{
    // If connect() fails, the QVERIFY returns here before the search; a failure inside
    // showPurchaseOrderHeaders ends only that helper.
    open();
    QVERIFY(connect());
    showPurchaseOrderHeaders();
}

QStringList ReportingFixture::longStatement()
{
    // A recursive count up to 1000000000 keeps the statement busy long enough for a test to break
    // it while it runs.
    return {QStringLiteral("with recursive counter(n) as"),
            QStringLiteral("  (select 1 union all select n + 1 from counter where n < 1000000000)"),
            QStringLiteral("select count(*) as ROWS_COUNTED from counter")};
}

QString ReportingFixture::storedString(const QString &name)
{
    // <missing> comes back when the settings key cannot be opened, and the same text is also
    // handed to ReadSetting with the name; the key is closed only after a successful open.
    QString value = QStringLiteral("<missing>");
    if (OpenSettingsKey(reporting::TReportingVandrel::SettingsKey)) {
        ReadSetting(name, QStringLiteral("<missing>"), value);
        CloseSettingsKey();
    }
    return value;
}
