#pragma once
#include "AdministratorForm.h"
#include "AdministratorFormUi.h"

#include "support/ProgramFixture.h"

#include <QTemporaryDir>
#include <memory>

class QAbstractButton;
class QComboBox;

// The installer's window on the demo database, started from a working folder of its own
// that holds the notes ("Rtf") and the scripts ("Install/Sql"), so what a step writes
// there is thrown away. Messages and program starts are recorded (ProgramFixture); the
// logon dialog is answered with the user given (none: cancelled). Without the data files
// the folders stand empty: no notes, no scripts. `nested` puts the working folder that
// deep under the temporary one (a long path).
class InstallerRig : public vandrel::testing::ProgramFixture {
public:
    explicit InstallerRig(const QString &logonUser = QStringLiteral("SYS"), bool withDataFiles = true,
                          const QString &nested = QString());
    ~InstallerRig() override;

    installer::TfrmAdministrator &window() const { return *m_window; }
    Ui::TfrmAdministrator &ui() const { return m_window->form(); }
    QString folder() const { return m_root; }
    QString sqlFolder() const;

    // Closes the window as the user would (its close event runs).
    void closeWindow();

private:
    QTemporaryDir m_folder;
    QString m_root; // the working folder, in m_folder
    QString m_previousFolder;
    std::unique_ptr<installer::TfrmAdministrator> m_window;
};

// Clicks a button in the middle of its shape.
void clickButton(QAbstractButton *button);
// Opens the combo's drop-down and clicks the row with the text.
void chooseFromList(QComboBox *combo, const QString &text);
// Selects the combo's text and types the new one over it.
void typeInto(QComboBox *combo, const QString &text);
