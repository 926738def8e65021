#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace vdb {
class DataSet;
}

// What differs between the programs that open their grid in a TSQLThread: how a data
// set is prepared before the start, how an Oracle error's location reads, and whether
// the caret of an editor follows it. The workbench and the reporting browser use this
// class as it is; the query editor uses QueryEditorThreadHost.
class SqlThreadHost {
public:
    explicit SqlThreadHost(QWidget *window = nullptr) : m_window(window) {}
    virtual ~SqlThreadHost() = default;

    // GUI thread, in Launch before the start.
    virtual void prepareDataSet(vdb::DataSet &dataSet);

    // GUI thread, in the completion step after an Oracle error, before the caret moves
    // and the dialog shows: the text that follows " at " in the message; empty for none. line and position are 1-based
    // as the data set reports them, 0 when unknown. By default "Line:N Column:M" with the
    // zero-based line and column when the line is known.
    virtual QString errorLocation(const vdb::DataSet &dataSet, int line, int position);

    // GUI thread, before the error dialog: moves an editor's caret to a zero-based line
    // and column. Called only when the line is known. By default nothing.
    virtual void moveCaret(const vdb::DataSet &dataSet, int line, int column);

    // The window the error dialogs belong to (may be gone).
    QWidget *dialogParent() const { return m_window.data(); }

    // "Line:N Column:M".
    static QString lineColumnText(int line, int column);

protected:
    QPointer<QWidget> m_window;
};

// The query editor: its trace data set ("dbsetTrace") reads all rows and counts them with
// the option record's fetch buffer; an Oracle error leaves its zero-based position in the
// option record's ErrorLine and ErrorColumn, and the caret of the SQL text follows it
// when the failing data set is the result grid's ("dbsetGrid2").
class QueryEditorThreadHost : public SqlThreadHost {
public:
    struct Hooks {
        int *errorLine = nullptr;            // Options.ErrorLine, written by the completion step
        int *errorColumn = nullptr;          // Options.ErrorColumn
        std::function<int()> bufferSize;     // Options.BufferSize, read in Launch
        std::function<void(int line, int column)> moveCaret; // of rtfSQL, zero-based
    };
    QueryEditorThreadHost(QWidget *window, Hooks hooks) : SqlThreadHost(window), m_hooks(std::move(hooks)) {}

    void prepareDataSet(vdb::DataSet &dataSet) override;
    QString errorLocation(const vdb::DataSet &dataSet, int line, int position) override;
    void moveCaret(const vdb::DataSet &dataSet, int line, int column) override;

    static inline const QString TraceDataSetName = QStringLiteral("dbsetTrace");
    static inline const QString GridDataSetName = QStringLiteral("dbsetGrid2");

private:
    Hooks m_hooks;
};
