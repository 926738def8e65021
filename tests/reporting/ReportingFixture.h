#pragma once
#include "ReportingVandrel.h"
#include "ReportingVandrelUi.h"

#include "widgets/Messages.h"
#include "shell/ProgramCommandLine.h"

#include <QTemporaryDir>
#include <memory>

// A reporting window on its own settings file, with message boxes recorded, logged on
// to the demo database through its logon dialog's fields.
class ReportingFixture {
public:
    ReportingFixture();
    ~ReportingFixture();

    // Creates the window (command-line logon optional) with the logon prompt answered.
    reporting::TReportingVandrel &open(const vandrel::ProgramCommandLine &commandLine = {},
                                       const QString &user = QStringLiteral("APPS"));
    // A command line with the logon "user password database".
    static vandrel::ProgramCommandLine logonLine(const QString &user, const QString &password, const QString &database);
    // Presses Connect and answers the dialog with the user on the demo database.
    bool connect(const QString &user = QStringLiteral("APPS"));

    // Chooses a row of a combo's list through its drop-down: opens it, picks the row by
    // its text with the keyboard, presses Enter, and lets the close-up run.
    void choose(vandrel::LookupCombo *combo, const QString &text);
    // Clicks into a combo's box (the window shown and active first), then types the text
    // as a user does: each key goes where the keyboard goes, to the box or, once its list
    // is open, to the list.
    void typeInto(vandrel::LookupCombo *combo, const QString &text);
    // The same, then the final key (Enter, Escape), and the close-up that follows.
    void typeInto(vandrel::LookupCombo *combo, const QString &text, Qt::Key finalKey);
    // The texts of a combo's list.
    static QStringList items(const QComboBox *combo);
    // Clicks a row of the search grid.
    void clickSearchRow(int row);
    // Waits until no detail query runs.
    bool waitForDetails();
    // Clicks a tab of TabControl1 and waits for its query.
    void clickTab(int tab);
    // Chooses "Purchase Order - PO" and clicks the first PO_HEADERS_ALL row of the grid.
    void showPurchaseOrderHeaders();
    // Opens the window, connects through Connect and shows PO_HEADERS_ALL.
    void connectToPurchaseOrderHeaders();
    // A statement that runs until it is broken (a count over a billion generated rows).
    static QStringList longStatement();

    QString storedString(const QString &name);

    reporting::TReportingVandrel &window() { return *m_window; }
    Ui::TReportingVandrel &form() { return m_window->form(); }
    vandrel::RecordingMessageService messages;

private:
    QTemporaryDir m_folder;
    QByteArray m_previousSettingsFile;
    QString m_user = QStringLiteral("APPS");
    bool m_answerDialog = false; // Connect pressed: the test fills the dialog
    std::unique_ptr<reporting::TReportingVandrel> m_window;
};
