/*
 * Builds and wires the join builder's window. The constructor runs a fixed order: the form and its
 * pictures; then createDataSets, which makes the Session, the logon controller and every catalogue
 * data set bound to that one Session; then the list columns, the buttons, the query page and the
 * signal bindings; and last FormCreate, which presets the saved logon and may connect at once.
 * Connecting reopens the table catalogue and the joins. Closing writes the user name and database
 * back under another settings key. Every button click reaches its handler through
 * vandrel::guarded.
 */
#include "JoinForm.h"

#include "JoinStatements.h"
#include "ui_JoinForm.h"

#include "apperror/ApplicationErrors.h"
#include "widgets/Messages.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "dbwidgets/LogonDialog.h"
#include "pictures/PictureLists.h"
#include "pictures/Pictures.h"
#include "settings/SettingsRoutines.h"
#include "shell/LogonController.h"
#include "shell/ProgramProfiles.h"
#include "widgets/ShapeButton.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGraphicsDropShadowEffect>
#include <QHeaderView>
#include <QScreen>
#include <QStyle>

namespace join {

using vandrel::joinBuilderProfile;

TJoinForm::TJoinForm(const vandrel::ProgramCommandLine &commandLine, QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::TJoinForm>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("JoinForm"));
    setWindowIcon(vandrel::icon(vandrel::Role::JoinBuilder));
    // Four pictures, indices 0 to 3, the same values as ListImage in JoinLists.h.
    for (int image = 0; image < 4; ++image)
        ImageList1.append(vandrel::listIcon(vandrel::PictureList::JoinLists, image));
    // 674 by 632, centred on the screen.
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen()->availableGeometry()));
    // The steps' pages are a stack without tabs: the user moves only by Next and Prev
    // (no Ctrl+Tab), so step 4 always shows the statement of step 3.
    m_ui->PageControl1->setCurrentIndex(0);
    // createDataSets must come first: setUpQueryPage hands its Session to TempDataset, and
    // FormCreate takes its caption from the logon controller made there.
    createDataSets();
    setUpLists();
    setUpButtons();
    setUpQueryPage();
    bindEvents();
    // FormCreate goes last because a command-line logon calls BtnConnectClick, which opens
    // dbsetTables and the joins and so needs the grids, data sets and bound handlers in place.
    FormCreate(commandLine);
}

TJoinForm::~TJoinForm()
{
    // The grids go before the data sets they show.
    m_ui->TablesGrid->setDataSet(nullptr);
    m_ui->JoinsGrid->setDataSet(nullptr);
}

void TJoinForm::FormCreate(const vandrel::ProgramCommandLine &commandLine)
{
    // The short date format "MM/DD/YYYY" is the database layer's own.
    setCaption(m_logonController->notConnectedCaption());

    // The saved user name and database are only preset on the Session here; nothing connects
    // unless the command line gives a logon. The key read here is not the one closeEvent writes.
    if (OpenSettingsKey(joinBuilderProfile().settingsKey)) {
        QString username;
        QString database;
        ReadSetting(QStringLiteral("Username"), QString(), username);
        ReadSetting(QStringLiteral("Database"), QString(), database);
        Session->setUsername(username);
        Session->setDatabase(database);
    }

    // The model exists before the automatic connect: a connect that fails must still
    // leave a window whose Add works.
    JoinObject = new TJoinObject(this);
    JoinObject->setObjectName(QStringLiteral("JoinObject"));

    // Only a command-line logon with a non-empty user name connects at once; the password and
    // database go to setLogon as given, even when empty.
    if (commandLine.hasLogon && !commandLine.username.isEmpty()) {
        Session->setLogon({commandLine.username, commandLine.password, commandLine.database});
        vandrel::runGuarded([this] { BtnConnectClick(); });
    }
}

void TJoinForm::createDataSets()
{
    // The one Session shared by every data set, by the logon controller and, in setUpQueryPage, by
    // TempDataset; the window owns it as its Qt parent.
    Session = new vdb::Session(this);
    Session->setObjectName(QStringLiteral("Session"));
    // No rollback on disconnect: a new logon (Connect) and the end of the program keep
    // the plan rows of the last explain, as a normal logoff does.
    Session->setRollbackOnDisconnect(false);
    // The logon dialog: two retries, automatic when user name and password are known.
    m_logonController = new vandrel::LogonController(joinBuilderProfile(), Session, this, this);
    Logon = m_logonController->logonDialog();
    Logon->setObjectName(QStringLiteral("Logon"));
    Logon->databaseCombo()->setMaxVisibleItems(8);

    // Each catalogue set is parented to the window, bound to the shared Session and read-only; the
    // name given becomes its object name.
    auto dataSet = [this](const QString &name, const QStringList &sql) {
        auto *set = new vdb::DataSet(this);
        set->setObjectName(name);
        set->setSession(Session);
        set->setSql(sql);
        set->setReadOnly(true);
        return set;
    };
    dbsetTables = dataSet(QStringLiteral("dbsetTables"), tablesSql());
    dbsetTables->setFetchBuffer(25);
    dbsetMasterJoins = dataSet(QStringLiteral("dbsetMasterJoins"), masterJoinsSql());
    // Declared once, the variable fills both places where masterJoinsSql uses it, so the grid
    // shows the joins in which the current table is either primary or foreign.
    dbsetMasterJoins->declareVariable(QStringLiteral("PRIMARY_TABLE_ID"), vdb::VariableType::Integer);
    // A failed re-query on a move of the table grid is reported like any other error.
    connect(dbsetMasterJoins, &vdb::DataSet::errorOccurred, this,
            [this](const QString &message) { vandrel::showErrorMessage(this, message); });
    dbsetTableAdd = dataSet(QStringLiteral("dbsetTableAdd"), tableAddSql());
    dbsetTableAdd->declareVariable(QStringLiteral("TABLE_ID"), vdb::VariableType::Integer);
    dbsetTableAdd->setQueryAllRecords(true);
    dbsetJoins = dataSet(QStringLiteral("dbsetJoins"), {});
    dbsetJoins->setQueryAllRecords(true);
    // These are the two variables of columnsSql, so a table's columns are looked up by table id
    // and application id together.
    dbsetColumns = dataSet(QStringLiteral("dbsetColumns"), columnsSql());
    dbsetColumns->declareVariable(QStringLiteral("TABLE_ID"), vdb::VariableType::Integer);
    dbsetColumns->declareVariable(QStringLiteral("APPLICATION_ID"), vdb::VariableType::Integer);
    dbsetColumns->setQueryAllRecords(true);

    // TablesGrid selects whole rows and neither grid starts an edit, matching the read-only data
    // sets behind them.
    m_ui->TablesGrid->setDataSet(dbsetTables);
    m_ui->TablesGrid->setRowSelect(true);
    m_ui->TablesGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ui->JoinsGrid->setDataSet(dbsetMasterJoins);
    m_ui->JoinsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Each time a set opens, its grid's columns are laid out again, so a reopen after a new logon
    // lays them out the same way.
    connect(dbsetTables, &vdb::DataSet::afterOpen, this, [this] { setTableGridColumns(); });
    connect(dbsetMasterJoins, &vdb::DataSet::afterOpen, this, [this] { setJoinsGridColumns(); });
}

void TJoinForm::setUpLists()
{
    // A width of 0 keeps the column's default width, and a widths list shorter than the titles
    // leaves the remaining columns at their defaults: ColumnTableList sets only Table Name, to
    // 160.
    auto columns = [](QTreeWidget *list, const QStringList &titles, const QList<int> &widths) {
        list->setHeaderLabels(titles);
        for (qsizetype i = 0; i < widths.size(); ++i) {
            if (widths.at(i) > 0)
                list->setColumnWidth(int(i), widths.at(i));
        }
    };
    columns(m_ui->TablesList, {tr("Table Name"), tr("Alias"), tr("Rows")}, {200, 0, 65});
    columns(m_ui->JoinTableList, {tr("Table Name"), tr("Alias"), tr("Rows")}, {300, 0, 150});
    columns(m_ui->JoinsList, {tr("Join Clauses -  (Click Checkbox to include Join)")}, {652});
    columns(m_ui->ColumnOutputList, {tr("Output Column Name"), tr("Column Alias")}, {317, 300});
    columns(m_ui->ColumnTableList, {tr("Table Name"), tr("Alias")}, {160});
    columns(m_ui->ColumnList, {tr("Column Name"), tr("Alias")}, {200, 200});
    // A fixed-pitch font keeps the join clauses aligned at their " = ", since joinClauseSql pads
    // the foreign side of every clause to one width.
    QFont fixed(QStringLiteral("Courier New"), 8);
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    m_ui->JoinsList->setFont(fixed);
}

void TJoinForm::setCaption(const QString &caption)
{
    setWindowTitle(caption);
}

// When the Session is not connected after logOn, only the not-connected caption is set and no data
// set is touched. On success the catalogue is closed and reopened, so a second Connect lists the
// tables of the new logon; then the joins follow the table grid and the caption shows the logon.
void TJoinForm::BtnConnectClick()
{
    m_logonController->logOn();
    if (!Session->isConnected()) {
        setCaption(m_logonController->notConnectedCaption());
        return;
    }
    setCaption(QStringLiteral("Join Vandrel - Getting List Of Tables..."));
    dbsetTables->close();
    dbsetTables->open();
    openJoins();
    setCaption(m_logonController->connectedCaption(Session->logon()));
}

void TJoinForm::closeEvent(QCloseEvent *event)
{
    // Written only when the key opens, and only the Session's user name and database as they
    // stand, whether connected or not; the password is not among them.
    if (OpenSettingsKey(joinBuilderProfile().writtenSettingsKey)) {
        WriteSetting(QStringLiteral("Username"), Session->username());
        WriteSetting(QStringLiteral("Database"), Session->database());
        CloseSettingsKey();
    }
    // The program ends with its only window.
    event->accept();
}

void TJoinForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

// Right-aligns the three Next buttons 20 pixels in from the frame's right edge, all by
// btnTablesNext's width, and keeps each one's vertical place. For a frame 674 wide and a button 80
// wide, each goes to x 574.
void TJoinForm::FormResize()
{
    const int left = frameGeometry().width() - m_ui->btnTablesNext->width() - 20;
    for (vandrel::ShapeButton *next : {m_ui->btnTablesNext, m_ui->btnJoinsNext, m_ui->btnColumnsNext})
        next->move(left, next->y());
}

// Acts only on Resize, and only for a watched widget that is the parent of one of the four page
// titles. lower() puts the title beneath its siblings, so the panel's buttons stay visible and
// clickable. The event is always passed on.
bool TJoinForm::eventFilter(QObject *watched, QEvent *event)
{
    // A page's title fills its header panel; the navigation buttons stay above it.
    if (event->type() == QEvent::Resize) {
        for (QLabel *title : {m_ui->lblTablesTitle, m_ui->lblJoinsTitle, m_ui->lblColumnsTitle, m_ui->lblQueryTitle}) {
            if (title->parentWidget() == watched) {
                title->setGeometry(title->parentWidget()->rect());
                title->lower();
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace join

namespace join {

// Binds every button to its handler through guarded; the hover signals of the shape buttons
// further down are bound without it.
void TJoinForm::bindEvents()
{
    using vandrel::guarded;
    Ui::TJoinForm &ui = *m_ui;
    auto click = [this](QAbstractButton *button, void (TJoinForm::*handler)()) {
        // The variadic lambda swallows the clicked(bool) argument, so every handler bound here
        // takes none.
        connect(button, &QAbstractButton::clicked, this, guarded([this, handler](auto &&...) { (this->*handler)(); }));
    };
    click(ui.BtnConnect, &TJoinForm::BtnConnectClick);
    click(ui.BtnAddTable, &TJoinForm::BtnAddTableClick);
    click(ui.btnRemoveTable, &TJoinForm::btnRemoveTableClick);
    click(ui.BtnRemoveAllTables, &TJoinForm::BtnRemoveAllTablesClick);
    click(ui.CheckBox1, &TJoinForm::CheckBox1Click);
    // One handler serves the three Next buttons and another the three Prev buttons; neither is
    // told which button was pressed.
    for (QAbstractButton *next : {ui.btnTablesNext, ui.btnJoinsNext, ui.btnColumnsNext})
        click(next, &TJoinForm::btnTablesNextClick);
    for (QAbstractButton *prev : {ui.btnJoinsPrev, ui.btnColumnsPrev, ui.btnQueryPrev})
        click(prev, &TJoinForm::btnColumnsPrevClick);
    click(ui.btnAddColumns, &TJoinForm::btnAddColumnsClick);
    click(ui.btnColUp, &TJoinForm::btnColUpClick);
    click(ui.btnColDown, &TJoinForm::btnColDownClick);
    click(ui.btnColDelete, &TJoinForm::btnColDeleteClick);
    click(ui.btnFilterQuery, &TJoinForm::btnFilterQueryClick);
    click(ui.btnExplain, &TJoinForm::btnExplainClick);
    click(ui.btnSaveQuery, &TJoinForm::btnSaveQueryClick);
    click(ui.btnRunQuery, &TJoinForm::btnRunQueryClick);

    connect(ui.TablesGrid, &QAbstractItemView::doubleClicked, this, guarded([this](auto &&...) { TablesGridDblClick(); }));
    connect(ui.JoinsGrid, &QAbstractItemView::doubleClicked, this, guarded([this](auto &&...) { JoinsGridDblClick(); }));
    connect(ui.TableSearch, &QLineEdit::textEdited, this, guarded([this](const QString &text) { TableSearchChange(text); }));
    // Clicks and the arrow keys in the chosen-tables list move the table grid along.
    connect(ui.TablesList, &QTreeWidget::itemClicked, this, guarded([this](auto &&...) { TablesListClick(); }));
    // A click on a new row emits both itemClicked and currentItemChanged, so TablesListClick can
    // run twice for one click.
    connect(ui.TablesList, &QTreeWidget::currentItemChanged, this, guarded([this](auto &&...) { TablesListClick(); }));
    // Enter or a double click lists the columns of that table alone.
    connect(ui.ColumnTableList, &QTreeWidget::itemActivated, this, guarded([this](auto &&...) { ColumnTableListDblClick(); }));

    for (vandrel::ShapeButton *button : shapeButtons()) {
        connect(button, &vandrel::ShapeButton::mouseEntered, this, [this, button] { ButtonHotTrackMouseEnter(button); });
        connect(button, &vandrel::ShapeButton::mouseLeft, this, [this, button] { ButtonHotTrackMouseLeave(button); });
    }
}

} // namespace join

#include "moc_JoinForm.cpp"
