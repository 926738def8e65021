/*
 * Shows the text behind one database object. QuerySource picks a prepared query by the object's
 * kind, reads its rows into a list of lines, and writes those lines under a title into the source
 * editor. It then runs the compile-error query into the error pane. Every query is built once in
 * the constructor with named string variables. Each reader sets the variables, opens the query and
 * walks its rows, and SourceQueryCloser closes the query when reading ends, even by exception. An
 * empty result becomes the single not-available line.
 */
#include "SourcePane.h"

#include "SourceStatements.h"
#include "SourceText.h"
#include "db/DataSet.h"
#include "editor/MemoEditor.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace hub {

// QuerySource compares the kind against these strings exactly, so callers must pass these same
// texts to get the scripts.
const QString SourceController::TableScriptKind = QStringLiteral("Table Script");
const QString SourceController::IndexScriptKind = QStringLiteral("Index Script");

namespace {
// Rows per fetch of the text queries: a package body runs to hundreds of lines.
constexpr int TextFetchBuffer = 100;

// Kinds whose text the dictionary keeps line by line in all_source.
bool hasStoredSource(const QString &kind)
{
    // Built once, on the first call. contains() is an exact, case-sensitive match, so "function"
    // would not count as stored source.
    static const QStringList kinds = {
        QStringLiteral("FUNCTION"),     QStringLiteral("PROCEDURE"), QStringLiteral("PACKAGE"),
        QStringLiteral("PACKAGE BODY"), QStringLiteral("TYPE"),      QStringLiteral("TYPE BODY"),
        QStringLiteral("TRIGGER"),
    };
    return kinds.contains(kind);
}

// Closes a query however the reading ends.
struct SourceQueryCloser {
    // Must not be null: the destructor calls close() on it unconditionally.
    vdb::DataSet *query;
    // Runs on normal exit and during stack unwinding, so a read that throws part-way still leaves
    // the query closed for the next open.
    ~SourceQueryCloser() { query->close(); }
};
} // namespace

SourceController::SourceController(vdb::Session *session, const SourcePaneWidgets &widgets, QObject *parent)
    : QObject(parent), m_session(session), m_widgets(widgets)
{
    namespace st = statements;
    // The variable names declared here are the ones QuerySource and CheckSourceErrors set later.
    // Each query takes only string variables.
    ProgSourceQuery = makeQuery("ProgSourceQuery", st::ProgSourceQuery(), {"owner", "name", "type"});
    ViewDefQuery = makeQuery("ViewDefQuery", st::ViewDefQuery(), {"OWNER", "NAME"});
    SnapShotDefQuery = makeQuery("SnapShotDefQuery", st::SnapShotDefQuery(), {"OWNER", "NAME"});
    TriggerSourceQuery = makeQuery("TriggerSourceQuery", st::TriggerSourceQuery(), {"owner", "trigger_name"});
    ConstraintSourceQuery =
        makeQuery("ConstraintSourceQuery", st::ConstraintSourceQuery(), {"owner", "constraint_name"});
    TableScriptQuery = makeQuery("TableScriptQuery", st::TableScriptQuery(), {"OWNER", "TABLE_NAME"});
    IndexScriptQuery = makeQuery("IndexScriptQuery", st::IndexScriptQuery(), {"OWNER", "INDEX_NAME"});
    dbsetErrors = makeQuery("dbsetErrors", st::ErrorsQuery(), {"OWNER", "NAME", "TYPE"});
    // Only the error query is set to query all records. The text queries keep the fetch buffer set
    // in makeQuery.
    dbsetErrors->setQueryAllRecords(true);
}

vdb::DataSet *SourceController::makeQuery(const char *name, const QStringList &sql, const QStringList &variables)
{
    // Parented to the controller, so Qt deletes the queries along with it.
    auto *query = new vdb::DataSet(this);
    query->setObjectName(QString::fromLatin1(name));
    query->setSession(m_session);
    query->setSql(sql);
    for (const QString &variable : variables)
        query->declareVariable(variable, vdb::VariableType::String);
    query->setFetchBuffer(TextFetchBuffer);
    query->setReadOnly(true);
    return query;
}

void SourceController::showSourcePane()
{
    m_widgets.wwRecordViewPanel1->hide();
    m_widgets.wwDBGrid1->hide();
    m_widgets.PanelMemoBack->show();
}

// Closing first makes the next open run again with the variables just set. The pane is shown only
// after open succeeds, so a failing view or script query leaves the grid in view.
void SourceController::readTextRows(vdb::DataSet *query, QStringList &lines)
{
    query->close();
    query->open();
    SourceQueryCloser closer{query};
    showSourcePane();
    // Rows are appended in fetch order. No rows appends nothing and leaves lines as it was.
    for (query->first(); !query->eof(); query->next())
        lines << sourcetext::withoutLineBreak(query->text(QStringLiteral("text")));
}

// With no trigger row, returns and leaves lines untouched. Otherwise replaces lines with the text
// that triggerLines builds from the three columns.
void SourceController::readTriggerSource(const QString &owner, const QString &name, QStringList &lines)
{
    TriggerSourceQuery->close();
    TriggerSourceQuery->setVariable(QStringLiteral("owner"), owner);
    TriggerSourceQuery->setVariable(QStringLiteral("trigger_name"), name);
    TriggerSourceQuery->open();
    SourceQueryCloser closer{TriggerSourceQuery};
    TriggerSourceQuery->first();
    if (TriggerSourceQuery->eof())
        return;
    lines = sourcetext::triggerLines(TriggerSourceQuery->text(QStringLiteral("description")),
                                     TriggerSourceQuery->text(QStringLiteral("when_clause")),
                                     TriggerSourceQuery->text(QStringLiteral("trigger_body")));
}

// Replaces lines with the condition split into lines. With no row, lines stays as it was.
void SourceController::readConstraintSource(const QString &owner, const QString &name, QStringList &lines)
{
    ConstraintSourceQuery->close();
    ConstraintSourceQuery->setVariable(QStringLiteral("owner"), owner);
    ConstraintSourceQuery->setVariable(QStringLiteral("constraint_name"), name);
    ConstraintSourceQuery->open();
    SourceQueryCloser closer{ConstraintSourceQuery};
    ConstraintSourceQuery->first();
    if (!ConstraintSourceQuery->eof())
        lines = sourcetext::splitLines(ConstraintSourceQuery->text(QStringLiteral("search_condition")));
}

void SourceController::QuerySource(const QString &kind, const QString &owner, const QString &name)
{
    QStringList lines;

    if (kind == QLatin1String("VIEW")) {
        ViewDefQuery->setVariable(QStringLiteral("OWNER"), owner);
        ViewDefQuery->setVariable(QStringLiteral("NAME"), name);
        readTextRows(ViewDefQuery, lines);
    } else if (kind == TableScriptKind) {
        TableScriptQuery->setVariable(QStringLiteral("OWNER"), owner);
        TableScriptQuery->setVariable(QStringLiteral("TABLE_NAME"), name);
        readTextRows(TableScriptQuery, lines);
    } else if (kind == IndexScriptKind) {
        IndexScriptQuery->setVariable(QStringLiteral("OWNER"), owner);
        IndexScriptQuery->setVariable(QStringLiteral("INDEX_NAME"), name);
        readTextRows(IndexScriptQuery, lines);
    } else if (kind == QLatin1String("SNAPSHOT")) {
        SnapShotDefQuery->setVariable(QStringLiteral("OWNER"), owner);
        SnapShotDefQuery->setVariable(QStringLiteral("NAME"), name);
        readTextRows(SnapShotDefQuery, lines);
    } else if (hasStoredSource(kind)) {
        // A missing or unreadable source is no failure: the pane says it is not available.
        try {
            ProgSourceQuery->setVariable(QStringLiteral("type"), kind);
            ProgSourceQuery->setVariable(QStringLiteral("owner"), owner);
            ProgSourceQuery->setVariable(QStringLiteral("name"), name);
            readTextRows(ProgSourceQuery, lines);
        } catch (const std::exception &) {
        }
    }

    // Older dictionaries keep no trigger source in all_source: rebuild it from all_triggers.
    if (kind == QLatin1String("TRIGGER") && lines.isEmpty()) {
        try {
            readTriggerSource(owner, name, lines);
        } catch (const std::exception &) {
        }
    }

    // The pane is shown before the read, so a failing constraint read still shows the pane with
    // the not-available line.
    if (kind == QLatin1String("CHECK CONSTRAINT")) {
        showSourcePane();
        try {
            readConstraintSource(owner, name, lines);
        } catch (const std::exception &) {
        }
    }

    // For example, a trigger with no all_source rows and no all_triggers row ends here with one
    // line.
    if (lines.isEmpty())
        lines << sourcetext::SourceNotAvailable;

    m_widgets.DCMemo1->setText(sourcetext::paneText(kind, owner, name, lines));
    // For kind "VIEW" and name "EMP_V", this gives "VIEW: EMP_V". The same text serves as both the
    // label and the editor's document name.
    const QString title = kind + QStringLiteral(": ") + name;
    m_widgets.fcLabel2->setText(title);
    m_widgets.DCMemo1->setDocumentName(title);

    // Runs after every display, scripts included. The source text is already written when this
    // query runs, so its failure raises with the new text in place.
    CheckSourceErrors(owner, kind, name);
}

bool SourceController::CheckSourceErrors(const QString &owner, const QString &kind, const QString &name)
{
    m_widgets.DCMemoErrors->clear();
    int errors = 0;
    {
        dbsetErrors->close();
        // Variables are cleared before the three are set.
        dbsetErrors->clearVariables();
        dbsetErrors->setVariable(QStringLiteral("OWNER"), owner);
        dbsetErrors->setVariable(QStringLiteral("TYPE"), kind);
        dbsetErrors->setVariable(QStringLiteral("NAME"), name);
        dbsetErrors->open();
        SourceQueryCloser closer{dbsetErrors};
        // Each error row becomes one line built from LINE, POSITION and TEXT, and is counted.
        for (dbsetErrors->first(); !dbsetErrors->eof(); dbsetErrors->next()) {
            m_widgets.DCMemoErrors->appendPlainText(sourcetext::errorLine(
                name, dbsetErrors->integer(QStringLiteral("LINE")), dbsetErrors->integer(QStringLiteral("POSITION")),
                dbsetErrors->text(QStringLiteral("TEXT"))));
            ++errors;
        }
    }
    // With errors, the cursor goes to the start so the first error is in view. Otherwise the pane
    // gets the no-errors line and the result is false.
    if (errors > 0) {
        m_widgets.DCMemoErrors->moveCursor(QTextCursor::Start); // the first error in sight
        return true;
    }
    m_widgets.DCMemoErrors->appendPlainText(sourcetext::noErrorsLine(name));
    return false;
}

} // namespace hub

#include "moc_SourcePane.cpp"
