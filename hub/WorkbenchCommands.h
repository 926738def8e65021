#pragma once
#include <QObject>
#include <QPointer>
#include <exception>
#include <functional>

class QTimer;
class QWidget;

namespace Ui {
class TfrmMainForm;
}
namespace vdb {
class DataSet;
class Session;
}
namespace vandrel {
class TfrmExport;
class TMultiOrgForm;
}

namespace hub {

// The workbench's smaller commands: the font and colour of the visible result pane, the
// Multi-Org dialog (modeless; a further click brings the open one forward), the export of
// the grid's rows, the options dialog, showing and hiding the schema tree, the header's
// page control kept as wide as the header less 145 pixels, and the hover of the five
// buttons of the "Connect" page.
class WorkbenchCommands : public QObject {
    Q_OBJECT
public:
    struct Parts {
        QWidget *window = nullptr;
        vdb::Session *session = nullptr;  // MainSession1
        vdb::DataSet *grid = nullptr;     // dbsetGrid
        QTimer *clock = nullptr;          // Timer1, the status bar's clock
        std::function<bool()> queryRunning; // a grid statement still holds dbsetGrid
        std::function<void()> terminateQuery;
        std::function<void(const std::exception &)> handleError;
    };

    WorkbenchCommands(Ui::TfrmMainForm &form, Parts parts);

    // The organisation context statement on MainSession1.
    vdb::DataSet *OrgFilterQry = nullptr;
    // The open Multi-Org dialog and the export dialog (created on first use), if any.
    vandrel::TMultiOrgForm *multiOrgForm() const;
    vandrel::TfrmExport *exportForm() const;

public slots:
    void FontBtnClick();
    void ColorBtnClick();
    void tbMultiOrgClick();
    void ToolButton13Click();
    void Options1Click();
    void CheckboxbtnClick();
    void FormResize();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectCommands();
    void showHover(QWidget *button, bool hovered);
    template <typename F>
    void handled(F &&body);

    Ui::TfrmMainForm &m_form;
    Parts m_parts;
    QPointer<vandrel::TMultiOrgForm> m_multiOrg;
    QPointer<vandrel::TfrmExport> m_export;
};

} // namespace hub
