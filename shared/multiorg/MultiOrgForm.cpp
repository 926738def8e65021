/*
 * Implements the Multi-Org dialog: an organisation list read from the database into a lookup
 * combo, with the chosen row's identifier kept in a hidden text field. The constructor wires the
 * data set, model and combo and calls FormCreate, which restores the stored placement and opens
 * the list. OK binds the identifier to the host's statement and executes it. Every close goes
 * through done, which calls FormClose once to store the placement. Each step's failures go through
 * reported, so the dialog keeps working after a database error.
 */
#include "MultiOrgForm.h"

#include "MultiOrgStatements.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "dbwidgets/DataSetModel.h"
#include "dbwidgets/LookupCombo.h"
#include "settings/OpenKeyGuard.h"
#include "settings/SettingsRoutines.h"
#include "settings/WindowPlacement.h"
#include "widgets/WindowPlacement.h"
#include "widgets/Messages.h"
#include "ui_MultiOrgForm.h"

#include <limits>

namespace vandrel {

namespace {
constexpr int OrgListFetchBuffer = 2500;
const QString IdField = QStringLiteral("ORGANIZATION_ID");
const QString NameField = QStringLiteral("NAME");
const QString PlacementPrefix = QStringLiteral("ORG");
const QString StateValue = QStringLiteral("ORGState");
} // namespace

MultiOrgHost MultiOrgHost::queryEditor(vdb::DataSet *orgFilterQry, std::function<void(const std::exception &)> handleError)
{
    return {Variant::QueryEditor, QStringLiteral("SQL Query"), orgFilterQry, std::move(handleError)};
}

MultiOrgHost MultiOrgHost::workbench(vdb::DataSet *orgFilterQry, std::function<void(const std::exception &)> handleError)
{
    return {Variant::Workbench, QStringLiteral("SQL Vandrel"), orgFilterQry, std::move(handleError)};
}

// A refusal of the database is the user's to read in a plain message box; anything else
// is the host's to report.
template <typename F>
void TMultiOrgForm::reported(F &&body)
{
    try {
        body();
    } catch (const vdb::DatabaseError &error) {
        showPlainMessage(this, error.message());
    } catch (const std::exception &error) {
        if (m_host.handleError)
            m_host.handleError(error);
        else
            showErrorMessage(this, QString::fromUtf8(error.what()));
    }
}

TMultiOrgForm::TMultiOrgForm(MultiOrgHost host, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::MultiOrgForm>()), m_host(std::move(host))
{
    ui->setupUi(this);
    const bool workbench = m_host.variant == MultiOrgHost::Variant::Workbench;

    dbsetOrgFilter = new vdb::DataSet(this);
    dbsetOrgFilter->setObjectName(QStringLiteral("dbsetOrgFilter"));
    // The list runs on the host's session; without a host statement no session is set.
    if (m_host.orgFilterQry)
        dbsetOrgFilter->setSession(m_host.orgFilterQry->session());
    dbsetOrgFilter->setSql(workbench ? OrgFilterListWholeNameSql : OrgFilterListSql);
    dbsetOrgFilter->setQueryAllRecords(true);
    dbsetOrgFilter->setFetchBuffer(OrgListFetchBuffer);
    dbsetOrgFilter->setReadOnly(true);

    m_model = new DataSetModel(this);
    m_model->setObjectName(QStringLiteral("dsOrgFilter"));
    m_model->setDataSet(dbsetOrgFilter);
    ui->OrgLookup->setModel(m_model);
    ui->OrgLookup->setUpperCase(false); // the names are in mixed case
    // The query editor shows the matching entries while the user types; the workbench
    // completes the text in place.
    ui->OrgLookup->setDropDownWhileTyping(!workbench);
    ui->Label1->setVisible(!workbench);
    ui->OrgIdText->hide();
    if (workbench)
        setMinimumHeight(0);

    connect(ui->OrgLookup, &QComboBox::currentIndexChanged, this, &TMultiOrgForm::showChosenRow);
    // MatchFixedString compares case-insensitively; a text that matches no entry gives -1, which
    // clears the identifier.
    connect(ui->OrgLookup, &QComboBox::editTextChanged, this, [this](const QString &text) {
        // A typed text names an organisation only when it is one of the list's entries.
        showChosenRow(ui->OrgLookup->findText(text, Qt::MatchFixedString));
    });
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TMultiOrgForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TMultiOrgForm::BitBtn2Click);

    FormCreate();
}

TMultiOrgForm::~TMultiOrgForm()
{
    // Disconnected first, so index changes while the children are torn down no longer reach
    // showChosenRow.
    ui->OrgLookup->disconnect(this);
    m_model->setDataSet(nullptr);
}

void TMultiOrgForm::FormCreate()
{
    reported([this] {
        OpenKeyGuard key(m_host.settingsKey);
        if (key.isOpen()) {
            // A position the user left it at is kept; without one the dialog opens over
            // its owner, as the dialog shows itself (not at the screen's corner).
            constexpr int NotStored = std::numeric_limits<int>::min();
            // INT_MIN marks a missing value, so any stored position, negative coordinates
            // included, is told apart from none.
            const int left = ReadIntSetting(PlacementPrefix + QStringLiteral("Left"), NotStored);
            const int top = ReadIntSetting(PlacementPrefix + QStringLiteral("Top"), NotStored);
            // Width and height fall back to the size the form already has.
            const int width = ReadIntSetting(PlacementPrefix + QStringLiteral("Width"), this->width());
            const int height = ReadIntSetting(PlacementPrefix + QStringLiteral("Height"), this->height());
            resize(width, height);
            if (left != NotStored && top != NotStored)
                placeWindow(this, QPoint(left, top));
            // The workbench writes its state but always opens in the normal state.
            if (m_host.variant == MultiOrgHost::Variant::QueryEditor)
                setWindowState(windowStatesFromStored(ReadIntSetting(StateValue, storedWindowState(windowState()))));
        }
    });
    reported([this] {
        // Closed and reopened so the list is read afresh; a refused open ends this block at once.
        dbsetOrgFilter->close();
        dbsetOrgFilter->open();
        const int nameColumn = dbsetOrgFilter->fieldIndex(NameField);
        // Without a NAME column the combo keeps its current model column.
        if (nameColumn >= 0) {
            ui->OrgLookup->setModelColumn(nameColumn);
            if (m_host.variant == MultiOrgHost::Variant::QueryEditor)
                ui->OrgLookup->showColumnsInDropDown({nameColumn});
        }
        // Nothing is chosen until the user chooses.
        ui->OrgLookup->setCurrentIndex(-1);
        ui->OrgLookup->clearEditText();
    });
}

void TMultiOrgForm::showChosenRow(int row)
{
    // Example: with three records, rows 0 to 2 give their ORGANIZATION_ID text; row 3, row -1 or a
    // closed data set give an empty identifier.
    const bool valid = row >= 0 && dbsetOrgFilter->isActive() && row < dbsetOrgFilter->recordCount();
    ui->OrgIdText->setText(valid ? dbsetOrgFilter->text(row, dbsetOrgFilter->fieldIndex(IdField)) : QString());
}

QString TMultiOrgForm::chosenOrganizationId() const { return ui->OrgIdText->text(); }

void TMultiOrgForm::BitBtn1Click()
{
    const QString id = chosenOrganizationId();
    const QComboBox *lookup = ui->OrgLookup;
    // The edit text must equal the current entry's text exactly, so a text edited away from the
    // chosen entry does not run the block.
    const bool showsName = lookup->currentIndex() >= 0 && lookup->currentText() == lookup->itemText(lookup->currentIndex());
    if (showsName && !id.isEmpty() && m_host.orgFilterQry) {
        reported([this, &id] {
            vdb::DataSet *block = m_host.orgFilterQry;
            // Bound to ORG_ID as an integer, as the block's variable expects.
            block->setVariable(QString::fromLatin1(OrgIdVariable), id.toLongLong());
            block->execute();
        });
    }
    // The dialog accepts even when the block fails, since reported has already shown the error.
    accept();
}

void TMultiOrgForm::BitBtn2Click() { reject(); }

void TMultiOrgForm::FormClose()
{
    // Guards against a second write when done is reached more than once.
    if (m_closed)
        return;
    m_closed = true;
    reported([this] {
        OpenKeyGuard key(m_host.settingsKey);
        if (!key.isOpen())
            return;
        writeWindowRectangle(*this, PlacementPrefix);
        WriteIntSetting(StateValue, storedWindowState(windowState()));
        key.close();
    });
}

// OK, Cancel and the close box all end in done, so the placement is stored on each of them.
void TMultiOrgForm::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void showMultiOrgDialog(const MultiOrgHost &host, QWidget *owner)
{
    // On the stack with the owner as parent; exec shows it modally, and it is destroyed on return.
    TMultiOrgForm dialog(host, owner);
    dialog.exec();
}

} // namespace vandrel

#include "moc_MultiOrgForm.cpp"
