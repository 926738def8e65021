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
#include "sqlthread/SQLThread.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <memory>

namespace query {

StatementRunner::StatementRunner(Parts parts, QObject *parent) : QObject(parent), m(std::move(parts)) {}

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

bool StatementRunner::isRunning() const { return TSQLThread::runningOn(m.dataSet) != nullptr; }

bool StatementRunner::execute()
{
    if (isRunning())
        return false;
    if (m.clockTimer && !m.clockTimer->isActive())
        m.clockTimer->start();
    m.grid->hide();

    // The whole text is one statement, sent as it stands (a trailing ";" included).
    m.dataSet->close();
    m.dataSet->clearSql();
    m.dataSet->setSql(m.editor->lines());
    setBindVars(*m.dataSet);
    // Timed from here: the time the user spends in the bind-variable dialog is not the
    // statement's.
    QueryStartTick = tickCount();

    // The data set is the thread's from here until ThreadDone: nothing on screen reads it.
    m.grid->setDataSet(nullptr);
    m.navigator->setDataSet(nullptr);

    QPointer<QWidget> window = m.window;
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
    auto *thread = new TSQLThread(std::make_shared<QueryEditorThreadHost>(m.window, std::move(hooks)));
    emit threadCreated(thread);
    const bool started = thread->Launch(m.session, m.dataSet, true);
    if (started)
        emit runningChanged(true);
    return started;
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
        if (m.dataSet->isActive()) {
            for (int column = 0; column < m.dataSet->fieldCount(); ++column) {
                vdb::FieldDef &field = m.dataSet->fieldDef(column);
                field.displayWidth = displayWidth(field);
            }
        }
        m.grid->setDataSet(m.dataSet);
        m.navigator->setDataSet(m.dataSet);
        playSoundIf(m.options && m.options->SoundEffects, BeepSound);
        if (m.options && m.options->SQLStat == vandrel::SqlStatAfterEachStatement && m.reloadStatistics)
            m.reloadStatistics();
        m.dataSet->clearVariables();
        m.dataSet->deleteVariables();
        m.grid->show();
    } catch (const std::exception &error) {
        if (m.handleError)
            m.handleError(error);
    }
    emit runningChanged(false);
}

void StatementRunner::stop() { m.session->breakExecution(); }

} // namespace query
