#include "OwnerTableChooser.h"

#include "dbwidgets/LookupCombo.h"
#include "WorkbenchSounds.h"
#include "db/DataSet.h"
#include "dbwidgets/DataSetModel.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace hub {

namespace {

constexpr int ListFetchBuffer = 2500;

// Reopening a list resets its box, which would then show the list's first row; the box
// keeps the text it had (the user's owner or table), choosing that row when it is listed.
class KeepComboText {
public:
    explicit KeepComboText(LookupCombo *combo) : m_combo(combo), m_text(combo->currentText()) {}
    ~KeepComboText()
    {
        const QSignalBlocker quiet(m_combo->lineEdit()); // no "user typed" mark for restoring
        const int row = m_combo->findText(m_text, Qt::MatchFixedString);
        m_combo->setCurrentIndex(row);
        if (row < 0)
            m_combo->setEditText(m_text);
    }
    KeepComboText(const KeepComboText &) = delete;
    KeepComboText &operator=(const KeepComboText &) = delete;

private:
    LookupCombo *m_combo;
    QString m_text;
};

// The object types in the table/view box's list, coloured as the type field shows them.
class ObjectTypeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QColor color = OwnerTableChooser::objectTypeColor(option->text);
        if (color == QColor(Qt::black))
            return; // the list's own colours
        option->palette.setColor(QPalette::Text, color);
        option->palette.setColor(QPalette::HighlightedText, color.lighter(180));
    }
};

} // namespace

const QStringList OwnerTableChooser::OwnerListSql = {
    QStringLiteral("Select A.UserName Owner, A.* From sys.all_users A"),
    QStringLiteral("Order by A.Username"),
};

// The owner is bound, never written into the text, so any name the user types is safe.
const QStringList OwnerTableChooser::TableListSql = {
    QStringLiteral("Select object_name Table_Name, object_type"),
    QStringLiteral("From sys.all_objects"),
    QStringLiteral("Where owner = :owner"),
    QStringLiteral("And object_type In ('TABLE', 'VIEW')"),
    QStringLiteral("Order by object_name"),
};

OwnerTableChooser::OwnerTableChooser(vdb::Session *session, LookupCombo *ownerCombo, LookupCombo *tableCombo,
                                     QLineEdit *typeEdit, QObject *parent)
    : QObject(parent), m_session(session), m_ownerCombo(ownerCombo), m_tableCombo(tableCombo), m_typeEdit(typeEdit),
      m_ownerList(new vdb::DataSet(this)), m_tableList(new vdb::DataSet(this)),
      m_ownerModel(new vandrel::DataSetModel(this)), m_tableModel(new vandrel::DataSetModel(this))
{
    m_ownerList->setObjectName(QStringLiteral("dbsetOwner"));
    m_ownerList->setSession(session);
    m_ownerList->setSql(OwnerListSql);
    m_ownerList->setFetchBuffer(ListFetchBuffer);
    m_ownerList->setQueryAllRecords(true);
    m_ownerList->setReadOnly(true);

    m_tableList->setObjectName(QStringLiteral("dbsetTable"));
    m_tableList->setSession(session);
    m_tableList->setFetchBuffer(ListFetchBuffer);
    m_tableList->setReadOnly(true);
    m_tableList->declareVariable(OwnerVariable, vdb::VariableType::String);

    m_ownerModel->setObjectName(QStringLiteral("dsOwner"));
    m_ownerModel->setDataSet(m_ownerList);
    m_tableModel->setObjectName(QStringLiteral("dsTable"));
    m_tableModel->setDataSet(m_tableList);

    m_ownerCombo->setModel(m_ownerModel);
    m_tableCombo->setModel(m_tableModel);
    m_ownerCombo->setDropDownWhileTyping(false); // the match is completed in place
    m_tableCombo->setDropDownWhileTyping(true);

    connect(m_tableList, &vdb::DataSet::afterOpen, this, &OwnerTableChooser::showObjectType);
    connect(m_tableList, &vdb::DataSet::afterClose, this, &OwnerTableChooser::showObjectType);
    connect(m_tableList, &vdb::DataSet::afterScroll, this, &OwnerTableChooser::showObjectType);
    connect(m_tableCombo, &QComboBox::currentIndexChanged, this, [this](int row) {
        if (row >= 0 && m_tableList->isActive() && row != m_tableList->recNo())
            m_tableList->setRecNo(row);
    });
    connect(m_tableCombo, &QComboBox::editTextChanged, this, &OwnerTableChooser::followTableText);
}

// The boxes forget a model when it goes, so the order in which the window's parts end
// does not matter.
OwnerTableChooser::~OwnerTableChooser() = default;

QString OwnerTableChooser::owner() const { return m_ownerCombo->currentText(); }
QString OwnerTableChooser::table() const { return m_tableCombo->currentText(); }

void OwnerTableChooser::openOwnerList()
{
    if (m_ownerList->isActive())
        return;
    KeepComboText keep(m_ownerCombo);
    m_ownerList->open();
    fitDropDown(m_ownerCombo, m_ownerList, {QStringLiteral("OWNER")}, QStringLiteral("OWNER"));
}

bool OwnerTableChooser::openTableList()
{
    const QString chosenOwner = owner();
    if (chosenOwner.isEmpty())
        return false;
    playClick();
    KeepComboText keep(m_tableCombo);
    m_tableList->close();
    m_tableList->setSql(TableListSql);
    m_tableList->setVariable(OwnerVariable, chosenOwner);
    m_tableList->open();
    fitDropDown(m_tableCombo, m_tableList, {QStringLiteral("TABLE_NAME"), QStringLiteral("OBJECT_TYPE")},
                QStringLiteral("TABLE_NAME"));
    const int typeColumn = m_tableList->fieldIndex(QStringLiteral("OBJECT_TYPE"));
    QAbstractItemView *list = m_tableCombo->view();
    if (typeColumn >= 0 && !dynamic_cast<ObjectTypeDelegate *>(list->itemDelegateForColumn(typeColumn)))
        list->setItemDelegateForColumn(typeColumn, new ObjectTypeDelegate(list));
    return true;
}

bool OwnerTableChooser::ownerClosedUp(bool modified, const QString &previousOwner)
{
    if (owner().isEmpty())
        m_ownerCombo->setFocus();
    else
        m_tableCombo->setFocus();
    if (!modified || owner() == previousOwner)
        return false;
    m_tableCombo->setCurrentIndex(-1);
    m_tableCombo->clearEditText();
    return true;
}

QColor OwnerTableChooser::objectTypeColor(const QString &objectType)
{
    return objectType == QLatin1String("VIEW") ? QColor(Qt::red) : QColor(Qt::black);
}

void OwnerTableChooser::showObjectType()
{
    const bool hasRow = m_tableList->isActive() && !m_tableList->isEmpty() && m_tableList->recNo() >= 0;
    m_typeEdit->setText(hasRow ? m_tableList->text(QStringLiteral("OBJECT_TYPE")) : QString());
}

void OwnerTableChooser::followTableText(const QString &text)
{
    // A typed name that is in the list makes its row the current one, like a choice; a
    // name the list does not hold has no type (the last row's would be another object's).
    if (!m_tableList->isActive())
        return;
    const int row = m_tableCombo->findText(text, Qt::MatchFixedString);
    if (row < 0)
        m_typeEdit->clear();
    else if (row != m_tableList->recNo())
        m_tableList->setRecNo(row);
    else
        showObjectType();
}

void OwnerTableChooser::fitDropDown(LookupCombo *combo, vdb::DataSet *list, const QStringList &shownFields,
                                    const QString &lookupField)
{
    QList<int> columns;
    for (const QString &field : shownFields) {
        const int column = list->fieldIndex(field);
        if (column >= 0)
            columns << column;
    }
    const int lookupColumn = list->fieldIndex(lookupField);
    if (lookupColumn >= 0)
        combo->setModelColumn(lookupColumn);
    combo->showColumnsInDropDown(columns);
}

} // namespace hub

#include "moc_OwnerTableChooser.cpp"
