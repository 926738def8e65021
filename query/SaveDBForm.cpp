/*
 * Lets the user store the main window's SQL text as a saved-query row, or overwrite or delete one,
 * through a dialog over two data sets on the saved-query list's session. dbsetApplication feeds
 * the application combo, and dbsetSaveQuery holds the editable rows shown in the grid and the
 * navigator. Each show reopens both and picks the row to work on (FormActivate). The name,
 * description, private and application edits write into that row through setField, while
 * dsSaveQueryDataChange copies the row back into them with m_showingRow set, so that the copying
 * is not taken for typing. Post or OK posts the row, and every close hands the edited name to
 * SavedQueries, which reopens its list there.
 */
#include "SaveDBForm.h"
#include "ui_SaveDBForm.h"
#include "widgets/WindowPlacement.h"

#include "ColumnOrder.h"
#include "ReportedFailure.h"
#include "SavedQueries.h"
#include "SavedQueryStatements.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "dbwidgets/DataGrid.h"
#include "dbwidgets/DataNavigator.h"
#include "dbwidgets/DataSetModel.h"
#include "dbwidgets/LookupCombo.h"
#include "editor/MemoEditor.h"
#include "widgets/Messages.h"

#include <QDateTime>
#include <QScreen>
#include <QSignalBlocker>

namespace query {

namespace {

// APPLICATION_ID links a saved row to a row of dbsetApplication, whose APPLICATION_NAME is what
// the application combo shows.
const QString Name = QStringLiteral("NAME");
const QString ApplicationId = QStringLiteral("APPLICATION_ID");
const QString ApplicationName = QStringLiteral("APPLICATION_NAME");

// The grid's columns and their widths in characters; the other fields stay hidden.
const QList<QPair<QString, int>> GridColumns = {
    {QStringLiteral("APPLICATION_ID"), 10}, {QStringLiteral("NAME"), 25}, {QStringLiteral("DESCRIPTION"), 50},
    {QStringLiteral("PRIVATE"), 1},         {QStringLiteral("SQL_TEXT"), 10},
};

// The first row whose field holds exactly the value (names compare case-sensitively);
// -1 when none, or the value is empty.
int findRow(const vdb::DataSet &dataSet, const QString &field, const QVariant &value)
{
    // Matching goes by text, so a numeric id 42 finds a row whose field reads "42". Rows whose
    // field is null never match, and an inactive data set or a missing field gives -1.
    const int column = dataSet.fieldIndex(field);
    if (column < 0 || !value.isValid() || value.isNull() || !dataSet.isActive())
        return -1;
    const QString wanted = value.toString();
    for (int row = 0; row < dataSet.recordCount(); ++row)
        if (!dataSet.isNull(row, column) && dataSet.text(row, column) == wanted)
            return row;
    return -1;
}

// Edit and Insert are the only states in which setField writes a value and Post is enabled.
bool isEditing(const vdb::DataSet &dataSet)
{
    return dataSet.state() == vdb::DataSet::State::Edit || dataSet.state() == vdb::DataSet::State::Insert;
}

} // namespace

// Both data sets use the session of the main window's saved-query list, so the dialog reads and
// writes on that connection; they are children of the dialog and live as long as it does.
TfrmSaveDB::TfrmSaveDB(SavedQueries &savedQueries, vandrel::MemoEditor *editor, QWidget *mainWindow)
    : QDialog(mainWindow), m_form(std::make_unique<Ui::TfrmSaveDB>()), m_savedQueries(savedQueries), m_editor(editor),
      m_mainWindow(mainWindow)
{
    vdb::Session *session = savedQueries.dsUserQuery()->dataSet()->session();
    dbsetApplication = new vdb::DataSet(this);
    dbsetApplication->setObjectName(QStringLiteral("dbsetApplication"));
    dbsetApplication->setSession(session);
    dbsetApplication->setQueryAllRecords(true);
    dbsetApplication->setSql(InstalledApplicationsSql);

    dbsetSaveQuery = new vdb::DataSet(this);
    dbsetSaveQuery->setObjectName(QStringLiteral("dbsetSaveQuery"));
    dbsetSaveQuery->setSession(session);
    dbsetSaveQuery->setQueryAllRecords(true);
    // Writable, with a commit on each post, so a saved row is committed before FormClose makes the
    // main window reopen its list.
    dbsetSaveQuery->setReadOnly(false);
    dbsetSaveQuery->setCommitOnPost(true);
    dbsetSaveQuery->setSql(SavedQueryRowsSql);

    // setUpForm must run before bindEdits, which connects to the widgets and to the Post button
    // that setUpForm creates.
    setUpForm();
    bindEdits();
}

TfrmSaveDB::~TfrmSaveDB()
{
    // The views go before the data sets they show.
    m_form->wwDBGrid1->setDataSet(nullptr);
    m_form->wwDBNavigator1->setDataSet(nullptr);
    dsApplication->setDataSet(nullptr);
}

template <typename F>
bool TfrmSaveDB::handled(F &&body)
{
    // Failures in the dialog's handlers are reported through the saved-query list's error handler
    // instead of escaping the event.
    return runReported([this](const std::exception &error) { m_savedQueries.report(error); }, std::forward<F>(body));
}

void TfrmSaveDB::setUpForm()
{
    m_form->setupUi(this);
    // Stays above the main window while it is open.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    dsApplication = new vandrel::DataSetModel(this);
    dsApplication->setObjectName(QStringLiteral("dsApplication"));
    dsApplication->setDataSet(dbsetApplication);
    m_form->cbApplication->setModel(dsApplication);
    m_form->cbApplication->setUpperCase(false);

    // Post is the dialog's own: it saves the editor's text, asking first.
    m_form->wwDBNavigator1->clearButtons();
    // The navigator's standard Post is left out: the custom button comes first, followed by the
    // listed buttons in that order.
    Post = m_form->wwDBNavigator1->addCustomButton(QStringLiteral("Post"), QStringLiteral("Save Query"),
                                           vandrel::navigatorButtonImage(vandrel::NavigatorButton::Post));
    for (vandrel::NavigatorButton button :
         {vandrel::NavigatorButton::Cancel, vandrel::NavigatorButton::Insert, vandrel::NavigatorButton::Delete,
          vandrel::NavigatorButton::Edit, vandrel::NavigatorButton::First, vandrel::NavigatorButton::Prior,
          vandrel::NavigatorButton::Next, vandrel::NavigatorButton::Last})
        m_form->wwDBNavigator1->addButton(button);
    m_form->wwDBNavigator1->setButtonHint(vandrel::NavigatorButton::Cancel, QStringLiteral("Cancel changes made to current record"));
    m_form->wwDBNavigator1->setButtonHint(vandrel::NavigatorButton::Insert, QStringLiteral("Insert new record"));
    m_form->wwDBNavigator1->setButtonHint(vandrel::NavigatorButton::Delete, QStringLiteral("Delete Query"));
    m_form->wwDBNavigator1->setButtonHint(vandrel::NavigatorButton::Edit, QStringLiteral("Edit current record"));
    m_form->wwDBNavigator1->setDataSet(dbsetSaveQuery);
    // Errors from the navigator's own buttons (Delete, Insert and the rest) are reported the same
    // way as the dialog's.
    m_form->wwDBNavigator1->setErrorHandler([this](const std::exception &error) { m_savedQueries.report(error); });

    m_form->wwDBGrid1->setDataSet(dbsetSaveQuery);
}

void TfrmSaveDB::bindEdits()
{
    // Only textEdited and clicked are used because they come from the user and not from setText or
    // setChecked, so refreshing the edits never writes back into the row.
    connect(m_form->edName, &QLineEdit::textEdited, this, [this](const QString &text) { setField("NAME", text); });
    connect(m_form->edDescription, &QLineEdit::textEdited, this, [this](const QString &text) { setField("DESCRIPTION", text); });
    connect(m_form->cbPrivate, &QCheckBox::clicked, this,
            [this](bool checked) { setField("PRIVATE", checked ? QStringLiteral("Y") : QStringLiteral("N")); });
    // Typing into or picking from the application combo only starts editing; the chosen id is
    // written on close-up.
    connect(m_form->cbApplication->lineEdit(), &QLineEdit::textEdited, this, &TfrmSaveDB::cbApplicationChange);
    connect(m_form->cbApplication, &QComboBox::textActivated, this, &TfrmSaveDB::cbApplicationChange);
    connect(m_form->cbApplication, &vandrel::LookupCombo::closedUp, this, &TfrmSaveDB::cbApplicationCloseUp);
    connect(Post, &QAction::triggered, this, [this] { wwDBNavigator1PostClick(); });
    // Only Insert needs extra handling; the other buttons act on the data set by themselves.
    connect(m_form->wwDBNavigator1, &vandrel::DataNavigator::buttonClicked, this, [this](vandrel::NavigatorButton button) {
        if (button == vandrel::NavigatorButton::Insert)
            wwDBNavigator1InsertClick();
    });
    // Scrolling, a state change and a reopen each refresh the edits from the current row.
    connect(dbsetSaveQuery, &vdb::DataSet::afterScroll, this, &TfrmSaveDB::dsSaveQueryDataChange);
    connect(dbsetSaveQuery, &vdb::DataSet::stateChanged, this, &TfrmSaveDB::dsSaveQueryDataChange);
    connect(dbsetSaveQuery, &vdb::DataSet::afterOpen, this, &TfrmSaveDB::dsSaveQueryDataChange);
    connect(dbsetSaveQuery, &vdb::DataSet::afterPost, this, &TfrmSaveDB::dbsetSaveQueryAfterPost);
    connect(dbsetSaveQuery, &vdb::DataSet::afterOpen, this, [this] {
        // The grid shows its five columns in its order, with their widths.
        QStringList order;
        // All fields are hidden first and then the GridColumns are shown; a field missing from the
        // query is skipped, so without DESCRIPTION the grid shows four columns.
        for (int column = 0; column < dbsetSaveQuery->fieldCount(); ++column)
            dbsetSaveQuery->fieldDef(column).visible = false;
        for (const auto &[field, width] : GridColumns) {
            const int column = dbsetSaveQuery->fieldIndex(field);
            if (column < 0)
                continue;
            dbsetSaveQuery->fieldDef(column).visible = true;
            dbsetSaveQuery->fieldDef(column).displayWidth = width;
            order << field;
        }
        m_form->wwDBGrid1->dataSetModel()->refreshFromDataSet();
        showFieldsInOrder(m_form->wwDBGrid1, *dbsetSaveQuery, order);
    });
    // The combo shows and lists the application name; its signals are blocked so the column change
    // is not taken for a user change.
    connect(dbsetApplication, &vdb::DataSet::afterOpen, this, [this] {
        const int name = dbsetApplication->fieldIndex(ApplicationName);
        if (name < 0)
            return;
        const QSignalBlocker quiet(m_form->cbApplication);
        m_form->cbApplication->setModelColumn(name);
        m_form->cbApplication->showColumnsInDropDown({name});
    });
    connect(m_form->BitBtn1, &QPushButton::clicked, this, &TfrmSaveDB::BitBtn1Click);
    connect(m_form->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmSaveDB::startEditing()
{
    // Only an open, browsed, non-empty data set is put into edit. A row already in edit or insert
    // is left alone, and an empty data set stays as it is.
    if (dbsetSaveQuery->isActive() && dbsetSaveQuery->state() == vdb::DataSet::State::Browse && !dbsetSaveQuery->isEmpty())
        dbsetSaveQuery->edit();
}

void TfrmSaveDB::setField(const char *field, const QVariant &value)
{
    // Set while dsSaveQueryDataChange copies the row into the edits; writing back then would put
    // the row into edit mode.
    if (m_showingRow)
        return;
    // Goes through startEditing, so the first keystroke on a browsed row puts it into edit; the
    // value is dropped if the data set is still not editing, as with an empty one.
    handled([this, field, &value] {
        startEditing();
        const int column = dbsetSaveQuery->fieldIndex(QString::fromLatin1(field));
        if (column >= 0 && isEditing(*dbsetSaveQuery))
            dbsetSaveQuery->setFieldValue(column, value);
    });
    updatePostButton();
}

// Enabled only while the row is in edit or insert, that is, while there is something to post.
void TfrmSaveDB::updatePostButton() { Post->setEnabled(dbsetSaveQuery->isActive() && isEditing(*dbsetSaveQuery)); }

void TfrmSaveDB::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred on the desktop, not over the main window.
    vandrel::placeWindow(this);
    // Every show, not only the first, reopens the data sets and picks the row again, so the dialog
    // follows the main window's current choice.
    FormActivate();
}

void TfrmSaveDB::showApplication(const QVariant &applicationId)
{
    // The combo's index is the application data set's record number, because its model wraps that
    // data set. When the id is not found, the record stays where it was and the combo shows that
    // record.
    const int row = findRow(*dbsetApplication, ApplicationId, applicationId);
    if (row >= 0)
        dbsetApplication->setRecNo(row);
    const QSignalBlocker quiet(m_form->cbApplication);
    const int current = dbsetApplication->isActive() ? dbsetApplication->recNo() : -1;
    m_form->cbApplication->setCurrentIndex(current);
    // With no current record the combo's text is emptied rather than left showing earlier typing.
    if (current < 0)
        m_form->cbApplication->clearEditText();
}

void TfrmSaveDB::FormActivate()
{
    handled([this] {
        // The application list is read once and stays open across shows.
        if (!dbsetApplication->isActive())
            dbsetApplication->open();
        // The application of the main window's chosen query preselects the combo, for a new row as
        // well.
        const QVariant chosenApplication = m_savedQueries.currentValue(ApplicationId);
        if (chosenApplication.isValid() && !chosenApplication.isNull())
            showApplication(chosenApplication);

        // Closed and reopened on each show so the list picks up rows saved or deleted since the
        // last one.
        dbsetSaveQuery->close();
        dbsetSaveQuery->open();
        const int row = findRow(*dbsetSaveQuery, Name, m_savedQueries.currentValue(Name));
        const bool comboHasText = !m_savedQueries.comboText().isEmpty();
        // An existing row is edited only when the main window's current query is found here by
        // name and its combo shows text; otherwise, for example with nothing chosen, a new row is
        // inserted.
        if (row >= 0 && comboHasText) {
            dbsetSaveQuery->setRecNo(row);
            dbsetSaveQuery->edit();
            // The row's own application then replaces the preselected one.
            showApplication(dbsetSaveQuery->value(ApplicationId));
        } else {
            dbsetSaveQuery->first();
            dbsetSaveQuery->insert();
        }
    });
    // Outside handled, so the edits are refreshed even when opening failed.
    dsSaveQueryDataChange();
}

void TfrmSaveDB::dsSaveQueryDataChange()
{
    m_showingRow = true;
    // A row being inserted may have no record number yet, so the editing state also counts as
    // showing a row; otherwise the edits are emptied.
    const bool active = dbsetSaveQuery->isActive() && (dbsetSaveQuery->recNo() >= 0 || isEditing(*dbsetSaveQuery));
    m_form->edName->setText(active ? dbsetSaveQuery->text(Name) : QString());
    m_form->edDescription->setText(active ? dbsetSaveQuery->text(QStringLiteral("DESCRIPTION")) : QString());
    // PRIVATE holds Y or N; any other value shows unchecked.
    m_form->cbPrivate->setChecked(active && dbsetSaveQuery->text(QStringLiteral("PRIVATE")) == QLatin1String("Y"));
    if (active)
        showApplication(dbsetSaveQuery->value(ApplicationId));
    m_showingRow = false;
    updatePostButton();
}

bool TfrmSaveDB::wwDBNavigator1PostClick()
{
    bool posted = false;
    handled([this, &posted] {
        // A browsed row is put into edit first, so Post on an unchanged chosen query still saves
        // the editor's text over it.
        startEditing();
        if (!isEditing(*dbsetSaveQuery))
            return;
        const QString name = m_form->edName->text();
        if (name.isEmpty()) {
            vandrel::showErrorMessage(this, QStringLiteral("Query Name must be Specified!"));
            return;
        }
        const auto answer = vandrel::askQuestion(this, QStringLiteral("Save Contents of SQL Window to %1 ?").arg(name),
                                                 QMessageBox::Ok | QMessageBox::Cancel);
        // Cancelling the question also discards the row's pending changes, not only the save.
        if (answer != QMessageBox::Ok) {
            dbsetSaveQuery->cancel();
            return;
        }
        const QDateTime now = QDateTime::currentDateTime();
        // The application comes from the current record of the application data set, not from the
        // combo's typed text; with no current record, the id is saved as null.
        const int application = dbsetApplication->fieldIndex(ApplicationId);
        const QVariant applicationId = dbsetApplication->isActive() && dbsetApplication->recNo() >= 0 && application >= 0
                                           ? dbsetApplication->value(dbsetApplication->recNo(), application)
                                           : QVariant();
        // Every field is written from the widgets and the editor just before the post, so the row
        // matches what the dialog shows; CREATION_DATE is set to now on updates as well.
        setField("NAME", name);
        setField("DESCRIPTION", m_form->edDescription->text());
        setField("PRIVATE", m_form->cbPrivate->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
        // The editor's lines are joined with newlines; without an editor, the stored text is
        // empty.
        setField("SQL_TEXT", m_editor ? m_editor->lines().join(QLatin1Char('\n')) : QString());
        setField("APPLICATION_ID", applicationId);
        setField("CREATION_DATE", now);
        setField("LAST_UPDATE_DATE", now);
        // Inserted, or updated by its row id, and committed; a refusal keeps the row in
        // edit or insert mode, the text marked modified and the caption as it was.
        dbsetSaveQuery->post();
        // Reached only when post did not throw.
        posted = true;
        if (m_editor)
            m_editor->setModified(false);
        if (m_mainWindow)
            m_mainWindow->setWindowTitle(QStringLiteral("Query Vandrel:") + name + QStringLiteral(" Saved to Database."));
    });
    updatePostButton();
    return posted;
}

void TfrmSaveDB::BitBtn1Click()
{
    // OK posts a pending row and then closes whether or not the post went through; neither the
    // question nor a refused post keeps the dialog open.
    if (dbsetSaveQuery->isActive() && isEditing(*dbsetSaveQuery))
        wwDBNavigator1PostClick();
    accept();
}

// Clearing the main window's combo also forgets its loaded row, so the next FormActivate finds no
// combo text and inserts a new row.
void TfrmSaveDB::wwDBNavigator1InsertClick() { m_savedQueries.clearComboText(); }

void TfrmSaveDB::cbApplicationChange()
{
    // Ignored while the row is being shown; otherwise the first change starts editing, which
    // enables Post.
    if (!m_showingRow && dbsetSaveQuery->isActive())
        handled([this] { startEditing(); });
    updatePostButton();
}

void TfrmSaveDB::cbApplicationCloseUp(bool modified)
{
    const int row = m_form->cbApplication->currentIndex();
    // When the combo closed without a change, with nothing selected, or with the list not open,
    // the row keeps its application.
    if (!modified || row < 0 || !dbsetApplication->isActive())
        return;
    // Combo rows and data set records share numbers, so moving the record keeps Post's later
    // lookup of the application id in step.
    dbsetApplication->setRecNo(row);
    setField("APPLICATION_ID", dbsetApplication->value(row, dbsetApplication->fieldIndex(ApplicationId)));
}

void TfrmSaveDB::dbsetSaveQueryAfterPost()
{
    if (m_editor)
        m_editor->setModified(false);
}

// Reopens the main window's list at the name typed in the dialog, after a cancel as well, so the
// combo there shows that name if such a row exists.
void TfrmSaveDB::FormClose() { m_savedQueries.reopenListAt(m_form->edName->text()); }

void TfrmSaveDB::done(int result)
{
    // OK, Cancel and closing the window all reach done, so FormClose runs on each of them.
    FormClose();
    QDialog::done(result);
}

} // namespace query

#include "moc_SaveDBForm.cpp"
