#include "StatementRunner.h"

#include "QuerySounds.h"
#include "bindvars/SetBindVars.h"
#include "shell/ErrorReporter.h"
#include "shell/ProgramProfiles.h"
#include "core/Errors.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "dbwidgets/DataGrid.h"
#include "dbwidgets/DataNavigator.h"
#include "editor/MemoEditor.h"
#include "sqlthread/GridRequest.h"
#include "sqlthread/SQLThread.h"
#include "sqlthread/SqlThreadHost.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <memory>

namespace query {

StatementRunner::StatementRunner(Parts parts, QObject *parent) : QObject(parent), m(std::move(parts))
{
    QPointer<vandrel::MemoEditor> editor = m.editor;
    OptionsRec *options = m.options;
    QueryEditorThreadHost::Hooks hooks;
    hooks.errorLine = options ? &options->ErrorLine : nullptr;
    hooks.errorColumn = options ? &options->ErrorColumn : nullptr;
    hooks.bufferSize = [options] { return options ? options->BufferSize : 0; };
    hooks.moveCaret = [editor](int line, int column) {
        if (!editor)
            return;
        editor->setCaretPosition(line, column);
        editor->setFocus();
    };

    GridRequest::Setup setup;
    setup.session = m.session;
    setup.dataSet = m.dataSet;
    setup.reconnect = true; // every statement in a fresh database session
    setup.host = std::make_shared<QueryEditorThreadHost>(m.window, std::move(hooks));
    setup.grid = m.grid;
    setup.navigator = m.navigator;
    setup.columnWidth = &StatementRunner::displayWidth;
    m_request = new GridRequest(std::move(setup), this);
    connect(m_request, &GridRequest::completed, this, &StatementRunner::completed);
    connect(m_request, &GridRequest::runningChanged, this, &StatementRunner::runningChanged);
}

quint64 StatementRunner::tickCount()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return quint64(clock.elapsed());
}

int StatementRunner::displayWidth(const vdb::FieldDef &field)
{
    // At least the name and two characters; a short text column as wide as its values
    // may be, so that codes and names are not cut.
    const int byName = int(field.name.size()) + 2;
    if (field.type == vdb::FieldType::String && field.size > byName)
        return qMin(field.size, WidestTextColumn);
    return byName;
}

QString StatementRunner::elapsedText(quint64 milliseconds)
{
    return QStringLiteral("Elapsed: ") + QString::number(milliseconds) + QStringLiteral(" ms");
}

bool StatementRunner::isRunning() const { return m_request->isRunning(); }

bool StatementRunner::execute()
{
    if (isRunning())
        return false;
    if (m.clockTimer && !m.clockTimer->isActive())
        m.clockTimer->start();
    m.grid->hide();

    // The whole text is one statement, sent as it stands (a trailing ";" included).
    return m_request->run(m.editor->lines(), {}, [this](vdb::DataSet &dataSet) {
        setBindVars(dataSet);
        // Timed from here: the time the user spends in the bind-variable dialog is not
        // the statement's.
        QueryStartTick = tickCount();
    });
}

void StatementRunner::setBindVars(vdb::DataSet &dataSet)
{
    const bool soundEffects = m.options && m.options->SoundEffects;
    // A refused value in the dialog is reported like any other failure of the window.
    auto reportFailure = [soundEffects](QWidget *dialog, const QString &message) {
        vandrel::ErrorReporter(vandrel::queryEditorProfile()).report(dialog, vandrel::Error(message), soundEffects);
    };
    SetBindVars(dataSet, reportFailure, m.window);
}

void StatementRunner::threadDone(TSQLThread *)
{
    try {
        m.elapsedPanel->setText(elapsedText(tickCount() - QueryStartTick));
        playSoundIf(m.options && m.options->SoundEffects, BeepSound);
        if (m.options && m.options->SQLStat == vandrel::SqlStatAfterEachStatement && m.reloadStatistics)
            m.reloadStatistics();
        // The variables stay declared until the next Execute replaces them: a filter
        // reopens the statement, which still names them.
        m.grid->show();
    } catch (const std::exception &error) {
        if (m.handleError)
            m.handleError(error);
    }
}

void StatementRunner::cancel() { m_request->cancel(); }

void StatementRunner::stop()
{
    // A request is broken until it has ended: pressed before its statement reached the
    // database, a single break would be lost.
    if (!m_request->breakRunning())
        m.session->breakExecution();
}

} // namespace query

#include "moc_StatementRunner.cpp"
