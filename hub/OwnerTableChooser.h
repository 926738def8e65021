#pragma once
#include <QColor>
#include <QObject>
#include <QStringList>

class QLineEdit;

namespace vdb {
class DataSet;
class Session;
}
namespace vandrel {
class DataSetModel;
class LookupCombo;
}

namespace hub {

using vandrel::LookupCombo;

// The owner and table/view choice of the workbench: the owner box lists the database's
// users (dbsetOwner); leaving it with an owner lists that owner's tables and views
// (dbsetTable, the owner bound as a variable) in the table/view box; the type field shows
// the object type of the table list's current row, "VIEW" in red.
//
// The schema tree and the object tabs read the owner and the table from the boxes' text.
// Database errors are raised to the caller (the window hands them to its error handler).
class OwnerTableChooser : public QObject {
    Q_OBJECT
public:
    OwnerTableChooser(vdb::Session *session, LookupCombo *ownerCombo, LookupCombo *tableCombo, QLineEdit *typeEdit,
                      QObject *parent = nullptr);
    ~OwnerTableChooser() override;

    vdb::DataSet *ownerList() const { return m_ownerList; } // dbsetOwner
    vdb::DataSet *tableList() const { return m_tableList; } // dbsetTable
    vandrel::DataSetModel *ownerModel() const { return m_ownerModel; } // dsOwner
    vandrel::DataSetModel *tableModel() const { return m_tableModel; } // dsTable

    QString owner() const;
    QString table() const;

    // Opens the owner list unless it is open already (an open list is not read again).
    void openOwnerList();

    // Focus leaves the owner box: with an owner in it, lists that owner's tables and views.
    // Returns whether the list was (re)opened.
    bool openTableList();

    // The owner box's drop-down closed: the focus moves on to the table/view box when an
    // owner is chosen. Returns true when the user changed the owner away from
    // previousOwner, in which case the table/view box is emptied (the caller resets the tree).
    bool ownerClosedUp(bool modified, const QString &previousOwner);

    // The type field's colour for an object type: red for "VIEW", black otherwise.
    static QColor objectTypeColor(const QString &objectType);

    // The statements, line by line.
    static const QStringList OwnerListSql;
    static const QStringList TableListSql;
    static inline const QString OwnerVariable = QStringLiteral("owner");

private:
    void showObjectType();
    void followTableText(const QString &text);
    void fitDropDown(LookupCombo *combo, vdb::DataSet *list, const QStringList &shownFields, const QString &lookupField);

    vdb::Session *m_session;
    LookupCombo *m_ownerCombo;
    LookupCombo *m_tableCombo;
    QLineEdit *m_typeEdit;
    vdb::DataSet *m_ownerList;
    vdb::DataSet *m_tableList;
    vandrel::DataSetModel *m_ownerModel;
    vandrel::DataSetModel *m_tableModel;
};

} // namespace hub
