#pragma once
#include "FileDialogChoice.h"
#include "shell/ProgramCommandLine.h"
#include "sound/SoundPlayer.h"
#include "widgets/Messages.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

class QDialog;
class TfrmParamEditor;

namespace vandrel {
class RecordingMessageService;
class RecordingSoundPlayer;
}
namespace query {
class TdmMain;
class TSQLForm;
}
namespace Ui {
class SQLForm;
}

namespace querytest {

// The query editor's settings key.
inline const QString KeyPath = QStringLiteral("Software\\Arvenmoor Consultants Inc.\\Query Vandrel");

// Starts afresh: no settings file, the option record at its defaults, no logon prompt
// hook. Call from each test's init().
void resetProgramState();

// The message boxes and sounds of a test, recorded instead of shown and played from
// construction to destruction, which puts the real ones back. Made in each test's init(),
// after resetProgramState.
struct RecordedServices {
    RecordedServices();
    ~RecordedServices();
    vandrel::RecordingMessageService messages;
    vandrel::RecordingSoundPlayer sounds;
};

// A data module and its main window, created as the program creates them.
struct QueryProgram {
    explicit QueryProgram(const vandrel::ProgramCommandLine &commandLine = {});
    ~QueryProgram();
    std::unique_ptr<query::TdmMain> dataModule;
    std::unique_ptr<query::TSQLForm> window;
};

// One test case's query editor, made in init() and dropped in cleanup(): the program
// state reset, message boxes and sounds recorded, the program created from the command
// line. When dropped, the editor's text counts as unmodified, so the window closes without
// the save question, and the real services come back after the window is gone.
struct QueryWindowFixture {
    explicit QueryWindowFixture(const vandrel::ProgramCommandLine &commandLine = {});
    ~QueryWindowFixture();

    // Shows the window; false when it was not exposed.
    bool showWindow();
    query::TSQLForm &window() const { return *program.window; }
    Ui::SQLForm &ui() const;

    // Made in this order, dropped in the reverse one.
    struct FreshState {
        FreshState(); // resetProgramState, before the services and the program are made
    } fresh;
    RecordedServices services;
    QueryProgram program;
};

// Answers the next bind-variable dialog as soon as it is shown modally: the action fills the
// rows; then Ok is pressed (unless the action closed the dialog). A dialog still open
// afterwards is cancelled, so a failing test never hangs on it.
class BindDialogDriver : public QObject {
public:
    explicit BindDialogDriver(std::function<void(TfrmParamEditor &)> action);
    int timesShown() const { return m_shown; }

private:
    void poll();
    std::function<void(TfrmParamEditor &)> m_action;
    QTimer m_timer;
    int m_shown = 0;
};

// Answers the next modal dialog whose objectName is the given one (any modal dialog when
// empty) as soon as it shows: the action works its widgets; a dialog still open afterwards
// is cancelled, so a failing test never hangs on it.
class ModalDriver : public QObject {
public:
    ModalDriver(const QString &objectName, std::function<void(QDialog &)> action);
    int timesShown() const { return m_shown; }

private:
    void poll();
    QString m_name;
    std::function<void(QDialog &)> m_action;
    QTimer m_timer;
    int m_shown = 0;
};

// Types the path into a file dialog's name field and presses Enter.
using vandrel::testing::chooseFile;

// Chooses a row's type by number and types its value.
void setBindRow(TfrmParamEditor &dialog, const QString &name, int type, const QString &value);

// The sounds played, as the programs name them ("wav\\Beep.Wav"); a default sound for a
// missing file shows as "(default)".
QStringList playedSounds(const vandrel::RecordingSoundPlayer &player);

// The stored "type;value" of a bind variable, empty when none.
QString storedBindValue(const QString &name);

// Runs Execute SQL on the window's editor text and waits for its completion handler;
// false when no thread started or it did not complete in time.
bool executeAndWait(query::TSQLForm &window, const QString &sql, int timeoutMs = 20000);

} // namespace querytest
