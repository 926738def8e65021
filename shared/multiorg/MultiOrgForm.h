#pragma once
#include <QDialog>
#include <QString>
#include <exception>
#include <functional>
#include <memory>

namespace Ui {
class MultiOrgForm;
}
namespace vdb {
class DataSet;
}

namespace vandrel {

class DataSetModel;

// What a host program gives the Multi-Org dialog.
struct MultiOrgHost {
    enum class Variant { QueryEditor, Workbench };
    Variant variant = Variant::QueryEditor;
    // The key under which the dialog keeps its placement ("ORGLeft" ... "ORGState").
    QString settingsKey;
    // The host's organisation context statement on its session (OrgFilterQry, with the
    // integer variable ORG_ID); the organisation list runs on the same session.
    vdb::DataSet *orgFilterQry = nullptr;
    // The host's error handler, for failures that are not the database's.
    std::function<void(const std::exception &)> handleError;

    // The query editor: key "SQL Query", names cut to 30 characters, the drop-down as a
    // table with titles and lines, the explanatory label; the stored window state is used.
    static MultiOrgHost queryEditor(vdb::DataSet *orgFilterQry, std::function<void(const std::exception &)> handleError);
    // The workbench: key "SQL Vandrel", whole names, a plain drop-down, no label; the
    // window always opens in the normal state.
    static MultiOrgHost workbench(vdb::DataSet *orgFilterQry, std::function<void(const std::exception &)> handleError);
};

// The Multi-Org dialog "Multi-Org Filter": the organisations of HR_ORGANIZATION_UNITS in
// OrgLookup; OK runs the host's OrgFilterQry with the chosen organisation's identifier
// (OrgIdText), which sets the session's client information. Each dialog keeps its own
// choice. A list or block the database refuses is shown in a plain message box; the
// dialog still opens (with an empty list) or closes.
//
// Every close (OK, Cancel, the close box) writes the placement: the rectangle only while
// the window is in the normal state, "ORGState" always.
class TMultiOrgForm : public QDialog {
    Q_OBJECT
public:
    explicit TMultiOrgForm(MultiOrgHost host, QWidget *parent = nullptr);
    ~TMultiOrgForm() override;

    Ui::MultiOrgForm &form() const { return *ui; }
    vdb::DataSet *dbsetOrgFilter = nullptr;

    // The organisation chosen (the identifier in OrgIdText), empty when none.
    QString chosenOrganizationId() const;

public slots:
    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click();
    void FormClose();

    void done(int result) override;

private:
    void showChosenRow(int row);
    template <typename F>
    void reported(F &&body);

    std::unique_ptr<Ui::MultiOrgForm> ui;
    MultiOrgHost m_host;
    DataSetModel *m_model = nullptr;
    bool m_closed = false;
};

// The query editor's command: a dialog over its window, shown modally.
void showMultiOrgDialog(const MultiOrgHost &host, QWidget *owner);

} // namespace vandrel
