#pragma once
#include <QDialog>

namespace vdb {
class DataSet;
}

namespace vandrel {

class DataSetModel;
class RecordView;

// "View current record": the record view of a data set in a dialog of its own.
class RecordViewDialog : public QDialog {
    Q_OBJECT
public:
    explicit RecordViewDialog(vdb::DataSet *dataSet, QWidget *parent = nullptr);
    RecordView *recordView() const;

private:
    DataSetModel *m_model;
    RecordView *m_view;
};

} // namespace vandrel
