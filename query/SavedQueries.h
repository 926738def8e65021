#pragma once
#include <QObject>
#include <QPointer>
#include <exception>
#include <functional>
#include <optional>

namespace Ui {
class SQLForm;
}
namespace vdb {
class DataSet;
class Session;
}
namespace vandrel {
class DataSetModel;
}

namespace query {

class SqlEditorCommands;
class TfrmSaveDB;

// The saved queries of the main window: the combo edWindowTitle ("Database Query:") over
// dbsetQuery, which lists them with their application; picking one loads its SQL text into
// the editor; the combo's text names the query in the caption. Save To Database opens the
// dialog TfrmSaveDB, made on first use and kept.
//
// Decided where the window leaves it open: a drop-down closed without a pick leaves the
// editor alone, and a pick over a modified text asks New's question first. The combo,
// the caption and the editor's text name the same query: a pick whose question is
// cancelled puts the combo, the list's row and the caption back as they were.
class SavedQueries : public QObject {
    Q_OBJECT
public:
    using ErrorHandler = std::function<void(const std::exception &)>;
    SavedQueries(Ui::SQLForm &form, QWidget *window, vdb::DataSet *queries, vdb::Session *session,
                 SqlEditorCommands &editor, ErrorHandler handleError);
    ~SavedQueries() override;

    // The dialog, once made.
    TfrmSaveDB *frmSaveDB() const { return m_dialog; }
    vandrel::DataSetModel *dsUserQuery() const { return m_model; }

    // Hands a failure to the window's error handler (HandleExcepts).
    void report(const std::exception &error) const
    {
        if (m_handleError)
            m_handleError(error);
    }

    // Opens the list when it is closed and the session is connected (after a connection).
    void openList();
    // The field of the list's current row (the row the combo shows); invalid when none.
    QVariant currentValue(const QString &field) const;
    QString comboText() const;
    // Empties the combo without naming the window anew (Insert in the dialog).
    void clearComboText();
    // Closes and reopens the list and shows the first query of that name, when there is one.
    void reopenListAt(const QString &name);

public slots:
    void edWindowTitleClick();
    void edWindowTitleCloseUp(bool modified);
    void edWindowTitleChange(const QString &text);
    void SetWindowTitle1Click();
    void SaveToDatabase1Click();
    void ToolButton4Click();

private:
    // What the combo named before a pick: its row (-1 for none), its text and the caption.
    struct ShownQuery {
        int row = -1;
        QString text;
        QString caption;
    };
    ShownQuery shownNow() const;
    void showAgain(const ShownQuery &shown);
    // A pick in the list or the type-ahead list: the caption follows the text at once,
    // and what the combo named before is kept until the close-up settles the pick.
    void pickStarted(const QString &text);

    void showColumns();
    // Puts back the text the user last saw after the list's rows changed under the combo.
    void keepShownText();
    template <typename F>
    bool handled(F &&body);

    Ui::SQLForm &m_form;
    QPointer<QWidget> m_window;
    vdb::DataSet *m_queries;
    vdb::Session *m_session;
    SqlEditorCommands &m_editor;
    ErrorHandler m_handleError;
    vandrel::DataSetModel *m_model;
    TfrmSaveDB *m_dialog = nullptr;
    QString m_shownText; // the combo's text as the user last left it
    int m_loadedRow = -1;  // the list's row whose text the editor last took, or -1
    std::optional<ShownQuery> m_beforePick;
};

} // namespace query
