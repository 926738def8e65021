#pragma once
#include <QObject>
#include <QPointer>

namespace Ui {
class TfrmMainForm;
}
namespace vdb {
class DataSet;
}
namespace vandrel {
class NavigatorCustomButton;
}

namespace hub {

// The grid navigator's button row and its four custom buttons: "Toggle Form View",
// "Enter/Cancel Query", "Execute Query" and "Filter the dataset". They work only while a
// result is open: the data set's after-open enables them with their bright pictures,
// its after-close disables them with their grey ones.
class GridNavigatorButtons : public QObject {
    Q_OBJECT
public:
    GridNavigatorButtons(Ui::TfrmMainForm &form, vdb::DataSet *dbsetGrid, QObject *parent);

    vandrel::NavigatorCustomButton *wwDBNavRecordViewBtn = nullptr;
    vandrel::NavigatorCustomButton *wwNavEnterQueryBtn = nullptr;
    vandrel::NavigatorCustomButton *wwNavExecuteQueryBtn = nullptr;
    vandrel::NavigatorCustomButton *Filter = nullptr;

public slots:
    void dbsetGridAfterOpen();
    void dbsetGridAfterClose();
    // Filters the grid's statement through the filter dialog and opens it again.
    void FilterClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildButtonRow();

    Ui::TfrmMainForm &m_form;
    QPointer<vdb::DataSet> m_dataSet;
};

} // namespace hub
