#pragma once
#include "dbwidgets/RecordFinder.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace vdb {
class DataSet;
}

namespace vandrel {

// "Locate a specific record": a field, a value and how they must match; First moves to
// the first matching record and closes, Next moves to the following one and stays.
class LocateDialog : public QDialog {
    Q_OBJECT
public:
    explicit LocateDialog(vdb::DataSet *dataSet, QWidget *parent = nullptr);

    // The search the controls describe.
    RecordMatch match() const;
    // Moves to the first (following) matching record; tells the user when there is none.
    bool locateFirst();
    bool locateNext();

private:
    bool moveTo(int row);

    vdb::DataSet *m_dataSet;
    QComboBox *m_field;
    QLineEdit *m_value;
    QComboBox *m_mode;
    QCheckBox *m_caseSensitive;
};

} // namespace vandrel
