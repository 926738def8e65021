/*
 * Helpers for the query editor's tests. resetProgramState wipes the settings file, the global
 * option record and the logon prompt hook, and the recording helpers then install the test's
 * message and sound recorders through the global setters. QueryProgram builds the data module
 * before the window that takes a reference to it. The two dialog drivers poll the active modal
 * widget from a timer that fires inside the dialog's own event loop, and mark what they drive with
 * a "driven" property so that each driver works exactly one dialog. executeAndWait relies on the
 * runner's runningChanged signal to find out when a run starts and ends.
 */
#include "QueryTestSupport.h"

#include "DataModule.h"
#include "ConnectButton.h"
#include "shell/LogonController.h"
#include "SQLForm.h"
#include "StatementRunner.h"
#include "bindvars/BindVariableStore.h"
#include "bindvars/ParamEditor.h"
#include "editor/MemoEditor.h"
#include "options/OptionsRec.h"
#include "settings/SettingsStore.h"
#include "sound/SoundPlayer.h"
#include "widgets/Messages.h"
#include "SQLFormUi.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>

namespace querytest {

// Removing the settings file means the next read finds no stored settings; a test that also needs
// its services recorded must call this before installing them, because the option record is
// replaced wholesale here.
void resetProgramState()
{
    QFile::remove(vandrel::settingsFilePath());
    query::Options = query::OptionsRec{};
    vandrel::LogonController::setDefaultLogonPrompt({});
}

// Installs the addresses of its own members, so the object must outlive any code that can show a
// message or play a sound; the destructor passes nullptr to both setters.
RecordedServices::RecordedServices()
{
    vandrel::setMessageService(&messages);
    vandrel::setSoundPlayer(&sounds);
}

RecordedServices::~RecordedServices()
{
    vandrel::setMessageService(nullptr);
    vandrel::setSoundPlayer(nullptr);
}

// Like RecordedServices, but for recorders the caller owns: it drops earlier recordings and queued
// replies so a test sees only its own, and resets program state before installing them.
void startRecording(vandrel::RecordingMessageService &messages, vandrel::RecordingSoundPlayer &sounds)
{
    resetProgramState();
    messages.shown.clear();
    messages.replies.clear();
    sounds.clear();
    vandrel::setMessageService(&messages);
    vandrel::setSoundPlayer(&sounds);
}

void stopRecording()
{
    vandrel::setMessageService(nullptr);
    vandrel::setSoundPlayer(nullptr);
}

// The data module is made first because the window takes a reference to it; the members are
// declared in that same order.
QueryProgram::QueryProgram(const vandrel::ProgramCommandLine &commandLine)
    : dataModule(std::make_unique<query::TdmMain>()),
      window(std::make_unique<query::TSQLForm>(*dataModule, commandLine))
{
}

// The window goes before the data module it refers to; default member destruction would use the
// same order, and the resets make it explicit.
QueryProgram::~QueryProgram()
{
    window.reset();
    dataModule.reset();
}

// Every 10 ms the timer checks for the dialog; it only fires while an event loop runs, which in
// practice is the modal dialog's own exec.
BindDialogDriver::BindDialogDriver(std::function<void(TfrmParamEditor &)> action) : m_action(std::move(action))
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &BindDialogDriver::poll);
    m_timer.start();
}

// Only a visible TfrmParamEditor that no driver has marked yet is taken; the mark stops a second
// driver, or a later tick, from answering it twice.
void BindDialogDriver::poll()
{
    auto *dialog = qobject_cast<TfrmParamEditor *>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible() || dialog->property("driven").toBool())
        return;
    dialog->setProperty("driven", true);
    m_timer.stop(); // one dialog per driver
    ++m_shown;
    m_action(*dialog);
    // Ok is pressed only if the action left the dialog open.
    if (dialog->isVisible())
        dialog->BitBtn1Click();
    // If Ok did not close it, for example because the input was refused, reject ends the modal
    // loop so the test goes on.
    if (dialog->isVisible())
        dialog->reject();
}

// An empty objectName matches any modal QDialog.
ModalDriver::ModalDriver(const QString &objectName, std::function<void(QDialog &)> action)
    : m_name(objectName), m_action(std::move(action))
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &ModalDriver::poll);
    m_timer.start();
}

void ModalDriver::poll()
{
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible() || dialog->property("driven").toBool())
        return;
    if (!m_name.isEmpty() && dialog->objectName() != m_name)
        return;
    dialog->setProperty("driven", true);
    m_timer.stop(); // one dialog per driver
    ++m_shown;
    // A message box the dialog itself shows while the action works it (a file dialog's
    // warning) is told and closed, so the test fails instead of hanging.
    QTimer guard;
    // This local timer fires only while the action runs a nested event loop, and it dies when poll
    // returns; the box == dialog check keeps the driven dialog safe when it is a QMessageBox
    // itself.
    guard.setInterval(50);
    connect(&guard, &QTimer::timeout, dialog, [dialog] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box == dialog)
            return;
        qWarning("unexpected message box: %s", qPrintable(box->text()));
        box->reject();
    });
    guard.start();
    m_action(*dialog);
    if (dialog->isVisible())
        dialog->reject();
    // Without clearing the mark, any later driver would skip this reused dialog for good.
    dialog->setProperty("driven", false); // the window keeps its dialogs for the next use
}

// Labels, Combos and Edits are parallel lists indexed by row. A type of 0 clears the combo's
// choice (index -1), and so does a type the combo lacks, because findData then returns -1; an
// unknown name only logs a warning.
void setBindRow(TfrmParamEditor &dialog, const QString &name, int type, const QString &value)
{
    for (int row = 0; row < dialog.Labels.size(); ++row) {
        if (dialog.Labels[row]->text() != name)
            continue;
        QComboBox *combo = dialog.Combos[row];
        combo->setCurrentIndex(type == 0 ? -1 : combo->findData(type));
        dialog.Edits[row]->setText(value);
        return;
    }
    qWarning("the bind-variable dialog has no row %s", qPrintable(name));
}

// File sounds come first, in the order they were played, and all default sounds follow; e.g.
// played {"/s/Beep.Wav"} with one default gives {"wav\\Beep.Wav", "(default)"}.
QStringList playedSounds(const vandrel::RecordingSoundPlayer &player)
{
    QStringList names;
    for (const QString &path : player.played())
        names << QStringLiteral("wav\\") + QFileInfo(path).fileName();
    for (int i = 0; i < player.defaultSounds(); ++i)
        names << QStringLiteral("(default)");
    return names;
}

// ExistingOnly leaves a missing store uncreated; a missing store or a missing name both give an
// empty string.
QString storedBindValue(const QString &name)
{
    const auto store = vandrel::SettingsStore::open(bindvars::VariablesKeyPath,
                                                    vandrel::SettingsStore::OpenMode::ExistingOnly);
    return store ? store->readString(name).value_or(QString()) : QString();
}

// The spy is made before the click so the start signal cannot be missed. With emissions [true] the
// loop waits; [true, false] ends it with true. Each wait may take up to timeoutMs.
bool executeAndWait(query::TSQLForm &window, const QString &sql, int timeoutMs)
{
    window.form().rtfSQL->setText(sql);
    QSignalSpy finished(&window.runner(), &query::StatementRunner::runningChanged);
    window.ExecuteSQLBTnClick();
    if (finished.isEmpty())
        return false; // nothing started
    while (finished.last().at(0).toBool()) {
        if (!finished.wait(timeoutMs))
            return false;
    }
    return true;
}

} // namespace querytest
