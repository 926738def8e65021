#pragma once
#include <QDialog>
#include <QPointer>

#include <memory>

namespace Ui {
class TfrmSaveDB;
}

namespace vdb {
class DataSet;
}
namespace vandrel {
class DataSetModel;
class MemoEditor;
class NavigatorCustomButton;
}

namespace query {

class SavedQueries;

// "Save Query To Database": stores the SQL editor's text as a saved query (a row of
// Krv_User_Queries) under a name, a description, the private flag and an application, as
// a new row or over the row of the main window's chosen query, and deletes saved queries.
// The rows are changed through dbsetSaveQuery, which the database layer edits by row id,
// one commit per post. Made on first use with the main window as owner, and kept. The
// components are laid out in SaveDBForm.ui, and form() holds them by their names.
class TfrmSaveDB : public QDialog {
    Q_OBJECT
public:
    TfrmSaveDB(SavedQueries &savedQueries, vandrel::MemoEditor *editor, QWidget *mainWindow);
    ~TfrmSaveDB() override;

    Ui::TfrmSaveDB &form() { return *m_form; }

    vandrel::NavigatorCustomButton *Post;

    vdb::DataSet *dbsetApplication;
    vdb::DataSet *dbsetSaveQuery;
    vandrel::DataSetModel *dsApplication;

public slots:
    void FormActivate();
    void FormClose();
    // Saves the editor's text into the current row and posts it; false when nothing was
    // posted (no name, the question cancelled, a refused post).
    bool wwDBNavigator1PostClick();
    void BitBtn1Click();
    void wwDBNavigator1InsertClick();
    void cbApplicationChange();
    void cbApplicationCloseUp(bool modified);
    void dsSaveQueryDataChange();
    void dbsetSaveQueryAfterPost();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setUpForm();
    void bindEdits();
    void startEditing();
    void setField(const char *field, const QVariant &value);
    void showApplication(const QVariant &applicationId);
    void updatePostButton();
    template <typename F>
    bool handled(F &&body);

    std::unique_ptr<Ui::TfrmSaveDB> m_form;
    SavedQueries &m_savedQueries;
    QPointer<vandrel::MemoEditor> m_editor;
    QPointer<QWidget> m_mainWindow;
    bool m_showingRow = false;
};

} // namespace query
