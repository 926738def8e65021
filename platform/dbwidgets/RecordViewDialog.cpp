/*
 * Shows one data set's record view in a dialog of its own: a model is bound to the given data set
 * and feeds the view, and a Close button rejects the dialog.
 */
#include "dbwidgets/RecordViewDialog.h"

#include "dbwidgets/DataSetModel.h"
#include "dbwidgets/RecordView.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace vandrel {

RecordViewDialog::RecordViewDialog(vdb::DataSet *dataSet, QWidget *parent)
    : QDialog(parent), m_model(new DataSetModel(this)), m_view(new RecordView(this))
{
    setWindowTitle(tr("Record View"));
    m_model->setDataSet(dataSet);
    m_view->setModel(m_model);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    // Stretch factor 1 gives the view all the height the dialog gains when resized; the button box
    // keeps its natural height.
    layout->addWidget(m_view, 1);
    layout->addWidget(buttons);
    resize(480, 360);
}

RecordView *RecordViewDialog::recordView() const
{
    return m_view;
}

} // namespace vandrel

#include "moc_RecordViewDialog.cpp"
