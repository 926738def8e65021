#pragma once
#include <QObject>
#include <QPointer>
#include <exception>
#include <functional>

namespace vandrel {
class MemoEditor;
}
namespace vdb {
class Session;
}

namespace query {

// "Run via SQL*PLUS.": the editor's text is saved (to its file, or to "Query_Vandrel.sql"
// in the current folder, which then names it; the modified mark and the caption stay),
// then SQL*Plus starts in a terminal through the suite's relay, which logs on and runs the
// file. The password reaches the relay in its environment only.
class SqlPlusCommand : public QObject {
    Q_OBJECT
public:
    using ErrorHandler = std::function<void(const std::exception &)>;
    SqlPlusCommand(vandrel::MemoEditor *editor, vdb::Session *session, QWidget *window, ErrorHandler handleError);

    static const QString DefaultFileName;
    static const QString MissingExecutableText;

public slots:
    void btnSQLplusClick();

private:
    QPointer<vandrel::MemoEditor> m_editor;
    vdb::Session *m_session;
    QPointer<QWidget> m_window;
    ErrorHandler m_handleError;
};

} // namespace query
