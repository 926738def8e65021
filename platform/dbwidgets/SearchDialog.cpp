/*
 * Moves a data set's current record to the first record whose chosen field begins with the typed
 * text. It searches again after each edit, and after a change of field when there is text; Next
 * searches from the record after the current one. Only visible fields are offered, and each combo
 * item carries its column number as data. Every search goes through searchFrom, which moves the
 * data set only when a record is found.
 */
#include "dbwidgets/SearchDialog.h"

#include "dbwidgets/FieldValues.h"
#include "dbwidgets/RecordFinder.h"

#include "widgets/Messages.h"
#include "db/DataSet.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vandrel {

SearchDialog::SearchDialog(vdb::DataSet *dataSet, QWidget *parent)
    : QDialog(parent), m_dataSet(dataSet), m_field(new QComboBox(this)), m_text(new QLineEdit(this)),
      m_status(new QLabel(this))
{
    setWindowTitle(tr("Search"));
    m_field->setObjectName(QStringLiteral("fieldCombo"));
    m_text->setObjectName(QStringLiteral("searchEdit"));
    m_status->setObjectName(QStringLiteral("statusLabel"));
    // With no data set the combo stays empty, and searchFrom then refuses every search.
    if (dataSet) {
        for (int column = 0; column < dataSet->fieldCount(); ++column)
            if (dataSet->fieldDef(column).visible)
                m_field->addItem(dataSet->fieldDef(column).name, column);
    }
    auto *form = new QFormLayout;
    form->addRow(tr("Search &in:"), m_field);
    form->addRow(tr("Search &for:"), m_text);
    form->addRow(QString(), m_status);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *next = buttons->addButton(tr("&Next"), QDialogButtonBox::ActionRole);
    next->setObjectName(QStringLiteral("nextButton"));
    buttons->addButton(QDialogButtonBox::Close);
    connect(next, &QPushButton::clicked, this, &SearchDialog::searchNext);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Each edit restarts from row 0 without a message, so a longer prefix can land on a record
    // before the one just shown.
    connect(m_text, &QLineEdit::textEdited, this, [this] { searchFrom(0, false); });
    connect(m_field, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_text->text().isEmpty())
            searchFrom(0, false);
    });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void SearchDialog::setField(int column)
{
    const int item = m_field->findData(column);
    if (item >= 0)
        m_field->setCurrentIndex(item);
}

void SearchDialog::setSearchText(const QString &text)
{
    m_text->setText(text);
    // QLineEdit's textEdited fires only for user edits, not for setText, so the search must be
    // started here.
    searchFrom(0, false);
}

bool SearchDialog::searchNext()
{
    // Starts one past the current record so the current match is skipped: with recNo() 4 the
    // search begins at row 5. A null data set gives false without searching.
    return m_dataSet && searchFrom(m_dataSet->recNo() + 1, true);
}

bool SearchDialog::searchFrom(int row, bool tellWhenMissing)
{
    // No data set, no field offered or empty text: no search, the status label is left as it is,
    // and the result is false.
    if (!m_dataSet || m_field->count() == 0 || m_text->text().isEmpty())
        return false;
    RecordMatch wanted;
    // The item data is the data set column, not the combo index; they differ once hidden fields
    // are skipped.
    wanted.column = m_field->currentData().toInt();
    wanted.text = m_text->text();
    wanted.mode = MatchMode::Prefix;
    try {
        const int found = findRecord(*m_dataSet, wanted, row);
        if (found < 0) {
            // Typing only notes the miss; a deliberate Next is told in a message.
            m_status->setText(tr("Not found"));
            if (tellWhenMissing)
                showPlainMessage(this, tr("No further record begins with \"%1\".").arg(wanted.text));
            return false;
        }
        m_status->clear();
        m_dataSet->setRecNo(found);
        return true;
    } catch (const std::exception &error) {
        showErrorMessage(this, errorText(error));
        return false;
    }
}

} // namespace vandrel

#include "moc_SearchDialog.cpp"
