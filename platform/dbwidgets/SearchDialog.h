#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

namespace vdb {
class DataSet;
}

namespace vandrel {

// "Search the dataset": an incremental search. As the user types, the data set moves to
// the first record whose field begins with the text (without regard to case); Next moves
// to the following one.
class SearchDialog : public QDialog {
    Q_OBJECT
public:
    explicit SearchDialog(vdb::DataSet *dataSet, QWidget *parent = nullptr);

    void setField(int column);
    void setSearchText(const QString &text); // searches as typing does
    bool searchNext();

private:
    bool searchFrom(int row, bool tellWhenMissing);

    vdb::DataSet *m_dataSet;
    QComboBox *m_field;
    QLineEdit *m_text;
    QLabel *m_status;
};

} // namespace vandrel
