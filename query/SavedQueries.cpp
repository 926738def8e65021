/*
 * Drives the main window's saved-query combo over the m_queries data set: it opens the list on
 * demand, loads a picked query's SQL_TEXT into the editor, sets the caption, and opens the save
 * dialog. m_shownText is the name the combo must keep showing whatever the list does, and
 * m_loadedRow is the row last loaded. m_beforePick is a snapshot taken at a pick's first
 * activation, so that close-up can restore the combo and caption when the pick is declined or
 * fails. A pick runs pickStarted on activation and then edWindowTitleCloseUp; the dialog calls
 * reopenListAt when it closes.
 */
#include "SavedQueries.h"

#include "ColumnOrder.h"
#include "SaveDBForm.h"
#include "SqlEditorCommands.h"
#include "ReportedFailure.h"
#include "SQLFormUi.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "dbwidgets/DataSetModel.h"
#include "dbwidgets/LookupCombo.h"
#include "editor/MemoEditor.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

namespace query {

namespace {
const QString SavedQueryCaptionPrefix = QStringLiteral("Query Vandrel: ");

// The drop-down's columns: field, title, width in characters.
struct DropDownColumn {
    const char *field;
    const char *title;
    int width;
};
// NAME comes first, so it becomes the combo's text column.
const DropDownColumn DropDownColumns[] = {
    {"NAME", "Query Name", 25},
    {"APPLICATION_NAME", "Application Name", 25},
    {"PRIVATE", "Private", 1},
};
} // namespace

SavedQueries::SavedQueries(Ui::SQLForm &form, QWidget *window, vdb::DataSet *queries, vdb::Session *session,
                           SqlEditorCommands &editor, ErrorHandler handleError)
    : QObject(window), m_form(form), m_window(window), m_queries(queries), m_session(session), m_editor(editor),
      m_handleError(std::move(handleError)), m_model(new vandrel::DataSetModel(this))
{
    m_model->setObjectName(QStringLiteral("dsUserQuery"));
    m_model->setDataSet(m_queries);
    vandrel::LookupCombo *combo = m_form.edWindowTitle;
    combo->setModel(m_model);
    combo->setUpperCase(false);
    // Typed names are not added as items, so only database rows are in the list; at the start, no
    // row is chosen.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCurrentIndex(-1);

    // Column labels, widths and order are set again after every open.
    connect(m_queries, &vdb::DataSet::afterOpen, this, &SavedQueries::showColumns);
    // A reset or a refill of the list would otherwise change the combo's text; keepShownText puts
    // m_shownText back.
    connect(m_model, &QAbstractItemModel::modelReset, this, &SavedQueries::keepShownText);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &SavedQueries::keepShownText);
    // Entering the combo or dropping it down opens the list only then, and only when connected.
    connect(combo, &vandrel::LookupCombo::entered, this, &SavedQueries::edWindowTitleClick);
    connect(combo, &vandrel::LookupCombo::droppedDown, this, &SavedQueries::edWindowTitleClick);
    connect(combo, &vandrel::LookupCombo::closedUp, this, &SavedQueries::edWindowTitleCloseUp);
    // The user's typing and picking name the query; the window's own clearing does not.
    connect(combo->lineEdit(), &QLineEdit::textEdited, this, &SavedQueries::edWindowTitleChange);
    connect(combo, &QComboBox::textActivated, this, &SavedQueries::pickStarted);
    // When the editor clears its saved-query link, the combo is emptied too.
    connect(&m_editor, &SqlEditorCommands::savedQueryCleared, this, &SavedQueries::clearComboText);

    connect(m_form.SetWindowTitle1, &QAction::triggered, this, &SavedQueries::SetWindowTitle1Click);
    connect(m_form.SaveToDatabase1, &QAction::triggered, this, &SavedQueries::SaveToDatabase1Click);
    connect(m_form.ToolButton4, &QToolButton::clicked, this, &SavedQueries::ToolButton4Click);
}

SavedQueries::~SavedQueries()
{
    // The combo may be gone already: the model tells nobody of its last reset.
    m_model->disconnect(this);
    m_model->setDataSet(nullptr);
}

template <typename F>
bool SavedQueries::handled(F &&body)
{
    return runReported(m_handleError, std::forward<F>(body));
}

void SavedQueries::showColumns()
{
    // Fields missing from the query are skipped; without APPLICATION_NAME, for example, the
    // drop-down shows two columns and NAME is still the text column.
    QList<int> shown;
    for (const DropDownColumn &column : DropDownColumns) {
        const int index = m_queries->fieldIndex(QString::fromLatin1(column.field));
        if (index < 0)
            continue;
        m_queries->fieldDef(index).label = QString::fromLatin1(column.title);
        m_queries->fieldDef(index).displayWidth = column.width;
        shown << index;
    }
    vandrel::LookupCombo *combo = m_form.edWindowTitle;
    // Blocked so that the refresh and the column switch are not taken for a user pick.
    const QSignalBlocker quiet(combo);
    m_model->refreshFromDataSet();
    if (!shown.isEmpty()) {
        combo->setModelColumn(shown.first());
        combo->showColumnsInDropDown(shown);
        QStringList order;
        for (const DropDownColumn &column : DropDownColumns)
            order << QString::fromLatin1(column.field);
        showFieldsInOrder(qobject_cast<QTableView *>(combo->view()), *m_queries, order);
    }
    keepShownText();
}

void SavedQueries::keepShownText()
{
    // A combo whose list fills chooses its first row by itself: the list's rows change
    // under it, the text it shows does not.
    vandrel::LookupCombo *combo = m_form.edWindowTitle;
    const QSignalBlocker quiet(combo);
    // findText gives -1 when the name is not in the list, so a typed name stays as edit text with
    // no row chosen.
    combo->setCurrentIndex(combo->findText(m_shownText, Qt::MatchExactly | Qt::MatchCaseSensitive));
    combo->setEditText(m_shownText);
}

void SavedQueries::openList()
{
    handled([this] {
        // An already open list is not reread here, and without a connection the list stays closed.
        if (!m_queries->isActive() && m_session->isConnected())
            m_queries->open();
    });
}

QVariant SavedQueries::currentValue(const QString &field) const
{
    const vandrel::LookupCombo *combo = m_form.edWindowTitle;
    const int row = combo->currentIndex();
    const int column = m_queries->fieldIndex(field);
    // The combo's index is taken as the record number, so a closed data set, no selection, a
    // missing field or a row past the count gives an invalid QVariant.
    if (!m_queries->isActive() || row < 0 || column < 0 || row >= m_queries->recordCount())
        return {};
    return m_queries->value(row, column);
}

QString SavedQueries::comboText() const { return m_form.edWindowTitle->currentText(); }

void SavedQueries::clearComboText()
{
    // The loaded row is forgotten as well, so a later snapshot cannot restore it.
    m_shownText.clear();
    m_loadedRow = -1;
    vandrel::LookupCombo *combo = m_form.edWindowTitle;
    const QSignalBlocker quiet(combo);
    combo->setCurrentIndex(-1);
    combo->clearEditText();
}

void SavedQueries::reopenListAt(const QString &name)
{
    handled([this, &name] {
        // Closed first so that the reopen reads the rows the dialog just saved or deleted.
        m_queries->close();
        if (!m_session->isConnected())
            return;
        m_queries->open();
        vandrel::LookupCombo *combo = m_form.edWindowTitle;
        const int row = combo->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // An empty name, or one not in the list, leaves the combo as keepShownText set it; a found
        // name is selected and sets the caption as if it had been typed.
        if (name.isEmpty() || row < 0)
            return;
        m_shownText = name;
        m_loadedRow = row;
        combo->setCurrentIndex(row);
        m_queries->setRecNo(row);
        edWindowTitleChange(name);
    });
}

void SavedQueries::edWindowTitleClick() { openList(); }

SavedQueries::ShownQuery SavedQueries::shownNow() const
{
    // Records what the combo and caption show now, for showAgain.
    return {m_loadedRow, m_shownText, m_window ? m_window->windowTitle() : QString()};
}

void SavedQueries::showAgain(const ShownQuery &shown)
{
    vandrel::LookupCombo *combo = m_form.edWindowTitle;
    const QSignalBlocker quiet(combo);
    m_shownText = shown.text;
    // The old row is reused only if it still holds the same text; otherwise the text is searched
    // for, so a name that moved from row 3 to row 4 is found at 4.
    const bool rowStands = shown.row >= 0 && shown.row < combo->count() && combo->itemText(shown.row) == shown.text;
    combo->setCurrentIndex(rowStands ? shown.row : combo->findText(shown.text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    combo->setEditText(shown.text);
    if (rowStands && m_queries->isActive())
        m_queries->setRecNo(shown.row);
    if (m_window)
        m_window->setWindowTitle(shown.caption);
}

void SavedQueries::pickStarted(const QString &text)
{
    // Only the first activation of a pick is recorded, so several activations before close-up
    // still restore to the state before all of them.
    if (!m_beforePick)
        m_beforePick = shownNow();
    edWindowTitleChange(text);
}

void SavedQueries::edWindowTitleCloseUp(bool modified)
{
    // Every way of picking (the list, the type-ahead list, Enter on a typed name) ends
    // here; the one that passed no activation still names the query as before.
    const ShownQuery before = m_beforePick.value_or(shownNow());
    m_beforePick.reset();
    vandrel::LookupCombo *combo = m_form.edWindowTitle;
    // Closed without a pick: the editor keeps its text.
    if (!modified || combo->currentIndex() < 0 || combo->currentText() != combo->itemText(combo->currentIndex()))
        return;
    // A false answer puts the combo and caption back as they were before the pick.
    if (!m_editor.askToSaveBeforeReplacing()) {
        showAgain(before);
        return;
    }
    const bool loaded = handled([this, combo] {
        // The picked row becomes the current record before currentValue reads SQL_TEXT at the
        // combo's index.
        m_queries->setRecNo(combo->currentIndex());
        const QString sql = currentValue(QStringLiteral("SQL_TEXT")).toString();
        vandrel::MemoEditor *memo = m_form.rtfSQL;
        // The file name stays; the text is the stored one, so nothing is left to save.
        memo->setText(sql);
        memo->setModified(false);
        m_loadedRow = combo->currentIndex();
        m_shownText = combo->currentText();
        if (m_window)
            m_window->setWindowTitle(SavedQueryCaptionPrefix + combo->currentText() + QStringLiteral(" (From Database)"));
    });
    // A failure while loading also restores the combo and caption.
    if (!loaded)
        showAgain(before);
}

void SavedQueries::edWindowTitleChange(const QString &text)
{
    // Typed text becomes the remembered text and the caption at once, before any load.
    m_shownText = text;
    if (m_window)
        m_window->setWindowTitle(SavedQueryCaptionPrefix + text);
}

void SavedQueries::SetWindowTitle1Click()
{
    vandrel::LookupCombo *combo = m_form.edWindowTitle;
    combo->setEnabled(true);
    combo->setVisible(true);
    combo->setFocus();
}

void SavedQueries::SaveToDatabase1Click()
{
    handled([this] {
        // The dialog is made once and kept; a request while it is showing only brings it forward,
        // and exec blocks until it closes.
        if (!m_dialog)
            m_dialog = new TfrmSaveDB(*this, m_form.rtfSQL, m_window);
        if (m_dialog->isVisible()) {
            m_dialog->raise();
            m_dialog->activateWindow();
            return;
        }
        m_dialog->exec();
    });
}

// Does the same as the Save to Database menu item.
void SavedQueries::ToolButton4Click() { SaveToDatabase1Click(); }

} // namespace query

#include "moc_SavedQueries.cpp"
