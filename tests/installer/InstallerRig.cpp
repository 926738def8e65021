/*
 * Builds the installer window for tests inside a throwaway working folder. The constructor creates
 * Install/Sql and Rtf under a temporary directory and can copy the note and three scripts into
 * them from the data directory. It then makes that folder the process's current directory and
 * builds the window while a scripted logon prompt is in place. The destructor destroys the window
 * before restoring the previous directory. The free functions drive widgets with real mouse and
 * key events.
 */
#include "InstallerRig.h"

#include "support/DemoLogon.h"

#include "core/DataPaths.h"
#include "shell/LogonController.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

InstallerRig::InstallerRig(const QString &logonUser, bool withDataFiles, const QString &nested)
    : ProgramFixture(QStringLiteral("Vandrel Administrator\\Databases\\demo")),
      m_root(nested.isEmpty() ? m_folder.path() : m_folder.filePath(nested))
{
    m_previousFolder = QDir::currentPath();
    const QDir dataDir(vandrel::dataDirectory());
    // The folders are found here first; without the data files they stand empty.
    const QDir root(m_root);
    root.mkpath(QStringLiteral("Install/Sql"));
    root.mkpath(QStringLiteral("Rtf"));
    if (withDataFiles) {
        QFile::copy(dataDir.filePath(QStringLiteral("Rtf/Install.rtf")), root.filePath(QStringLiteral("Rtf/Install.rtf")));
        for (const char *script : {"cr8_krv_objects.sql", "cr8_krv_role.sql", "krv_data.sql"})
            QFile::copy(dataDir.filePath(QStringLiteral("Install/Sql/") + QLatin1String(script)),
                        root.filePath(QStringLiteral("Install/Sql/") + QLatin1String(script)));
    }
    // The current directory changes before the window is built and is restored only after the
    // window has been destroyed.
    QDir::setCurrent(m_root);
    vandrel::LogonController::setDefaultLogonPrompt([logonUser](vandrel::LogonDialog &dialog) {
        // An empty user rejects the dialog and returns false, which stands for a cancelled logon.
        if (logonUser.isEmpty()) {
            dialog.reject();
            return false;
        }
        return vandrel::testing::answerLogon(dialog, logonUser);
    });
    m_window = std::make_unique<installer::TfrmAdministrator>();
    // The prompt is replaced right after construction, so the lambda that holds logonUser answers
    // only logons raised while the window is being built.
    vandrel::LogonController::setDefaultLogonPrompt({});
    if (m_window->started())
        m_window->show();
}

InstallerRig::~InstallerRig()
{
    // The window is reset first, so it never runs after the current directory has been switched
    // back.
    m_window.reset();
    QDir::setCurrent(m_previousFolder);
}

QString InstallerRig::sqlFolder() const
{
    return QDir(m_root).filePath(QStringLiteral("Install/Sql"));
}

void InstallerRig::closeWindow()
{
    m_window->close();
}

void clickButton(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

void chooseFromList(QComboBox *combo, const QString &text)
{
    const int row = combo->findText(text);
    // findText returns -1 for text that is not in the list. QVERIFY2 then fails and returns from
    // this helper.
    QVERIFY2(row >= 0, qPrintable(text + QStringLiteral(" is not in the list")));
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    QTRY_VERIFY(view->isVisible());
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    // Waits for the popup to close, which shows the click reached a row.
    QTRY_VERIFY(!view->isVisible());
}

void typeInto(QComboBox *combo, const QString &text)
{
    QLineEdit *edit = combo->lineEdit();
    edit->setFocus();
    // Select-all followed by Delete clears the old text, so the typed text replaces it instead of
    // being appended.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}
