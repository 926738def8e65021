/*
 * Builds the locate dialog from the data set's visible fields and moves the data set's current
 * record to a matching one. Each field combo item stores its column index as item data, so match()
 * reads the whole search straight from the controls. An exact match uses the data set's own
 * locate; other modes scan with findRecord, from row 0 for First or from the row after the current
 * record for Next. moveTo then either sets the record number or tells the user that nothing
 * matched.
 */
#include "dbwidgets/LocateDialog.h"

#include "dbwidgets/FieldValues.h"

#include "widgets/Messages.h"
#include "db/DataSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vandrel {

LocateDialog::LocateDialog(vdb::DataSet *dataSet, QWidget *parent)
    : QDialog(parent), m_dataSet(dataSet), m_field(new QComboBox(this)), m_value(new QLineEdit(this)),
      m_mode(new QComboBox(this)), m_caseSensitive(new QCheckBox(tr("Case sensitive"), this))
{
    setWindowTitle(tr("Locate Field Value"));
    m_field->setObjectName(QStringLiteral("fieldCombo"));
    m_value->setObjectName(QStringLiteral("valueEdit"));
    m_mode->setObjectName(QStringLiteral("matchCombo"));
    m_caseSensitive->setObjectName(QStringLiteral("caseSensitiveCheck"));
    if (dataSet) {
        // Hidden fields get no entry, so an item's data, not its position, gives the column: with
        // column 1 hidden, the second item holds column 2.
        for (int column = 0; column < dataSet->fieldCount(); ++column)
            if (dataSet->fieldDef(column).visible)
                m_field->addItem(dataSet->fieldDef(column).name, column);
    }
    m_mode->addItem(tr("Exact match"), int(MatchMode::Exact));
    m_mode->addItem(tr("Partial match at beginning"), int(MatchMode::Prefix));
    m_mode->addItem(tr("Partial match anywhere"), int(MatchMode::Anywhere));

    auto *form = new QFormLayout;
    form->addRow(tr("&Field:"), m_field);
    form->addRow(tr("&Value:"), m_value);
    form->addRow(tr("&Match:"), m_mode);
    form->addRow(QString(), m_caseSensitive);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *first = buttons->addButton(tr("&First"), QDialogButtonBox::AcceptRole);
    QPushButton *next = buttons->addButton(tr("&Next"), QDialogButtonBox::ActionRole);
    buttons->addButton(QDialogButtonBox::Close);
    first->setObjectName(QStringLiteral("firstButton"));
    next->setObjectName(QStringLiteral("nextButton"));
    first->setDefault(true);
    // First closes the dialog only when a record was found; Next is connected directly and leaves
    // the dialog open for further searches.
    connect(first, &QPushButton::clicked, this, [this] {
        if (locateFirst())
            accept();
    });
    connect(next, &QPushButton::clicked, this, &LocateDialog::locateNext);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

RecordMatch LocateDialog::match() const
{
    RecordMatch result;
    result.column = m_field->currentData().toInt();
    result.text = m_value->text();
    result.mode = MatchMode(m_mode->currentData().toInt());
    result.caseSensitive = m_caseSensitive->isChecked();
    return result;
}

bool LocateDialog::locateFirst()
{
    // With no data set or no visible field there is nothing to search, and no message is shown.
    if (!m_dataSet || m_field->count() == 0)
        return false;
    const RecordMatch wanted = match();
    try {
        if (wanted.mode == MatchMode::Exact) {
            // The data set's own locate moves to the record itself.
            if (m_dataSet->locate(m_dataSet->fieldDef(wanted.column).name, wanted.text, !wanted.caseSensitive))
                return true;
            // A failed exact locate goes through moveTo(-1) only so that the no-match message is
            // shown.
            return moveTo(-1);
        }
        // A negative row from findRecord counts as no match in moveTo.
        return moveTo(findRecord(*m_dataSet, wanted, 0));
    } catch (const std::exception &error) {
        // Errors raised by the data set are shown to the user and count as no record found.
        showErrorMessage(this, errorText(error));
        return false;
    }
}

bool LocateDialog::locateNext()
{
    if (!m_dataSet || m_field->count() == 0)
        return false;
    try {
        // Searching from one past the current record lets repeated Next presses step through
        // successive matches; the controls are read afresh each time.
        return moveTo(findRecord(*m_dataSet, match(), m_dataSet->recNo() + 1));
    } catch (const std::exception &error) {
        showErrorMessage(this, errorText(error));
        return false;
    }
}

bool LocateDialog::moveTo(int row)
{
    if (row < 0) {
        showPlainMessage(this, tr("No record matches \"%1\" in %2.").arg(m_value->text(), m_field->currentText()));
        return false;
    }
    // Reached only with a non-negative row, since negative rows return above.
    m_dataSet->setRecNo(row);
    return true;
}

} // namespace vandrel

#include "moc_LocateDialog.cpp"
