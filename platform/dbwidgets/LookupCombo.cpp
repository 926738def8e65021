#include "dbwidgets/LookupCombo.h"

#include "db/DataSet.h"

#include <QCompleter>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QValidator>

namespace vandrel {

namespace {

// Typed text becomes upper case as it is typed (the names of the dictionary are).
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace

LookupCombo::LookupCombo(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert); // typed text chooses from the list, never adds to it
    setMaxVisibleItems(DropDownRows);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(18);
    prepareLineEdit();

    connect(this, &QComboBox::activated, this, [this](int row) {
        if (m_reloading)
            return;
        m_modified = true;
        moveLookupTable(row);
        if (!m_typeAheadChoice) // told already by typeAheadChosen
            emit chosen();
    });
}

void LookupCombo::prepareLineEdit()
{
    QLineEdit *edit = lineEdit();
    if (m_upperCase)
        edit->setValidator(new UpperCaseValidator(edit));
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textEdited, this, [this] {
        m_modified = true;
        emit edited();
    });
    if (QCompleter *completer = this->completer())
        connect(completer, qOverload<const QModelIndex &>(&QCompleter::activated), this, &LookupCombo::typeAheadChosen);
    setDropDownWhileTyping(m_dropDownWhileTyping);
}

void LookupCombo::setUpperCase(bool on)
{
    m_upperCase = on;
    QLineEdit *edit = lineEdit();
    const QValidator *validator = edit->validator();
    if (!on && dynamic_cast<const UpperCaseValidator *>(validator)) {
        edit->setValidator(nullptr);
        delete validator;
    } else if (on && !validator) {
        edit->setValidator(new UpperCaseValidator(edit));
    }
}

vdb::DataSet *LookupCombo::lookupTable() const { return static_cast<vdb::DataSet *>(m_lookupObject.data()); }

void LookupCombo::setLookupTable(vdb::DataSet *dataSet, const QString &field)
{
    if (m_lookupObject)
        disconnect(m_lookupObject, nullptr, this, nullptr);
    m_lookupObject = dataSet;
    m_lookupField = field;
    if (dataSet) {
        connect(dataSet, &vdb::DataSet::afterOpen, this, &LookupCombo::reloadLookupItems);
        connect(dataSet, &vdb::DataSet::afterClose, this, &LookupCombo::reloadLookupItems);
    }
    reloadLookupItems();
}

void LookupCombo::reloadLookupItems()
{
    // The text is the user's until a choice: reading the list again keeps it.
    const QString text = currentText();
    m_reloading = true;
    {
        const QSignalBlocker quiet(lineEdit()); // restoring the text is no typing
        clear();
        vdb::DataSet *table = lookupTable();
        if (table && table->isActive()) {
            table->fetchAll(); // the whole list, so a typed text finds its row
            const int column = table->fieldIndex(m_lookupField);
            for (int row = 0; column >= 0 && row < table->recordCount(); ++row)
                addItem(table->text(row, column));
        }
        setCurrentIndex(-1);
        setEditText(text);
    }
    m_reloading = false;
}

void LookupCombo::moveLookupTable(int row)
{
    vdb::DataSet *table = lookupTable();
    if (table && table->isActive() && row >= 0 && row < table->recordCount())
        table->setRecNo(row);
}

void LookupCombo::setDisplayText(const QString &text)
{
    const QSignalBlocker quiet(this);
    const QSignalBlocker quietEdit(lineEdit());
    setCurrentIndex(rowMatching(text, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    setEditText(text);
}

bool LookupCombo::locateText()
{
    const QString text = currentText();
    vdb::DataSet *table = lookupTable();
    if (table && table->isActive() && !table->isEmpty()
        && itemText(table->recNo()).normalized(QString::NormalizationForm_C) == text.normalized(QString::NormalizationForm_C))
        return true;
    const int row = rowMatching(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (row < 0)
        return false;
    moveLookupTable(row);
    return true;
}

int LookupCombo::rowMatching(const QString &text, Qt::MatchFlags flags) const
{
    const QString wanted = text.normalized(QString::NormalizationForm_C);
    const Qt::CaseSensitivity sensitivity = flags & Qt::MatchCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const bool beginning = (flags & Qt::MatchTypeMask) == Qt::MatchStartsWith;
    for (int row = 0; row < count(); ++row) {
        const QString item = itemText(row).normalized(QString::NormalizationForm_C);
        if (beginning ? item.startsWith(wanted, sensitivity) : item.compare(wanted, sensitivity) == 0)
            return row;
    }
    return -1;
}

bool LookupCombo::isDroppedDown() const { return view()->isVisible(); }

void LookupCombo::closeWith(int index)
{
    moveLookupTable(index);
    setCurrentIndex(index);
    m_modified = false;
    hidePopup();
}

void LookupCombo::keyReleaseEvent(QKeyEvent *event)
{
    QComboBox::keyReleaseEvent(event);
    emit keyReleased(event->key());
}

void LookupCombo::typeAheadChosen()
{
    // The type-ahead list is the completer's popup, not the combo's own: choosing from it
    // (a click, Enter) never passes hidePopup, so the choice is told and closed up here,
    // as a choice from the drop-down is.
    m_modified = true;
    if (!m_typeAheadChoice) {
        m_typeAheadChoice = true;
        emit chosen();
    }
    scheduleCloseUp();
}

void LookupCombo::setDropDownWhileTyping(bool on)
{
    m_dropDownWhileTyping = on;
    // The completer works on the combo's own list: inline completion shows the matching
    // text while typing; the popup mode drops the matching rows down instead.
    if (QCompleter *completer = this->completer()) {
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setCompletionMode(on ? QCompleter::PopupCompletion : QCompleter::InlineCompletion);
        completer->setMaxVisibleItems(DropDownRows);
    }
}

void LookupCombo::showColumnsInDropDown(const QList<int> &columns)
{
    auto *table = qobject_cast<QTableView *>(view());
    if (!table) {
        table = new QTableView;
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->setShowGrid(true);
        table->setWordWrap(false);
        table->verticalHeader()->hide();
        table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
        table->horizontalHeader()->setStretchLastSection(true);
        table->horizontalHeader()->setHighlightSections(false);
        setView(table); // takes ownership
    }
    int width = 0;
    for (int column = 0; column < model()->columnCount(rootModelIndex()); ++column) {
        const bool shown = columns.contains(column);
        table->setColumnHidden(column, !shown);
        if (shown) {
            table->resizeColumnToContents(column);
            width += table->columnWidth(column);
        }
    }
    // Wide enough for the shown columns, within reason for long names.
    const int wanted = width + table->verticalScrollBar()->sizeHint().width() + 4;
    table->setMinimumWidth(qMin(wanted, 2 * this->width()));
}

void LookupCombo::useIncrementalMatching()
{
    m_incremental = true;
    // The list shows the match; completing the text in the box as well would make the
    // box show what the user did not type.
    setCompleter(nullptr);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
        if (isDroppedDown())
            showMatchInList(text);
    });
}

void LookupCombo::showMatchInList(const QString &text)
{
    QAbstractItemView *list = view();
    const int row = text.isEmpty() ? -1 : rowMatching(text, Qt::MatchStartsWith); // any case
    if (row < 0) {
        list->setCurrentIndex(QModelIndex());
        return;
    }
    const QModelIndex index = model()->index(row, modelColumn(), rootModelIndex());
    list->setCurrentIndex(index);
    list->scrollTo(index, QAbstractItemView::PositionAtTop);
}

bool LookupCombo::editsText(const QKeyEvent &key)
{
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (key.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default: {
        const QString text = key.text();
        return !text.isEmpty() && text.at(0).isPrint();
    }
    }
}

bool LookupCombo::listKeyEvent(QKeyEvent *key)
{
    if (key->type() == QEvent::ShortcutOverride) {
        // The list closes on Escape before the key itself arrives.
        if (!key->matches(QKeySequence::Cancel))
            return false;
        const QSignalBlocker quiet(lineEdit()); // putting the text back is no typing
        lineEdit()->setText(m_textAtDropDown);
        m_modified = false;
        hidePopup();
        key->accept();
        return true;
    }
    if (key->type() == QEvent::KeyRelease) {
        if (!editsText(*key))
            return false;
        // The box took the key's press: its release is the box's too.
        emit keyReleased(key->key());
        return true;
    }
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (view()->currentIndex().isValid())
            return false; // the list takes its current row
        hidePopup();      // the text matches no row: nothing is taken
        return true;
    default:
        if (!editsText(*key))
            return false; // the arrow and page keys move in the list
        QCoreApplication::sendEvent(lineEdit(), key);
        return true;
    }
}

void LookupCombo::showPopup()
{
    m_textAtDropDown = currentText();
    emit droppedDown();
    QComboBox::showPopup();
    if (!m_incremental || !isDroppedDown())
        return;
    // The keys typed from now on go to the open list: it hands them to the box. The first
    // one starts a new text, as in a search box.
    view()->installEventFilter(this);
    lineEdit()->selectAll();
    showMatchInList(currentText());
}

void LookupCombo::hidePopup()
{
    QComboBox::hidePopup();
    scheduleCloseUp();
}

void LookupCombo::scheduleCloseUp()
{
    // The combo applies the row chosen in the list only after it has hidden the list,
    // so the close-up is told once that has happened.
    if (!m_closeUpPending) {
        m_closeUpPending = true;
        QTimer::singleShot(0, this, &LookupCombo::emitClosedUp);
    }
}

void LookupCombo::emitClosedUp()
{
    m_closeUpPending = false;
    m_typeAheadChoice = false;
    const bool modified = m_modified;
    m_modified = false;
    emit closedUp(modified);
}

bool LookupCombo::isPassingFocus(const QFocusEvent *event)
{
    return event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason;
}

void LookupCombo::focusInEvent(QFocusEvent *event)
{
    QComboBox::focusInEvent(event);
    // The drop-down and the completer's list take the focus for a moment, and another
    // window (a message, another program) takes it from the whole window; coming back
    // from them is no new entry.
    if (!isPassingFocus(event)) {
        m_modified = false;
        emit entered();
    }
}

void LookupCombo::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    if (!isPassingFocus(event))
        emit exited();
}

void LookupCombo::takeTypedMatch()
{
    // A row the user moved to in the type-ahead list is the completer's to apply.
    const QAbstractItemView *typeAhead = completer() ? completer()->popup() : nullptr;
    if (typeAhead && typeAhead->isVisible() && typeAhead->currentIndex().isValid())
        return;
    const QString text = currentText();
    if (text.isEmpty())
        return;
    // The whole list, so that a name beyond the rows fetched so far is found too.
    QAbstractItemModel *rows = model();
    while (rows->canFetchMore(rootModelIndex()))
        rows->fetchMore(rootModelIndex());
    int row = rowMatching(text, Qt::MatchFixedString);
    if (row < 0)
        row = rowMatching(text, Qt::MatchStartsWith); // the first row the list shows for it
    if (row < 0 || (row == currentIndex() && itemText(row) == text))
        return; // no match (the window says so), or the match already taken
    setCurrentIndex(row);
    moveLookupTable(row);
    m_modified = true;
}

void LookupCombo::keyTyped(const QKeyEvent *key)
{
    // A box that drops its list down while typing closes it up with Enter, also when
    // the typed text matches no row and the list has gone (Enter in a shown list
    // reaches the completer instead). Enter takes the row the list shows for the typed
    // text, as a choice would.
    if (m_dropDownWhileTyping && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        takeTypedMatch();
        scheduleCloseUp();
    }
    const QString text = key->text();
    // Only keys that type a character count as a key press (not arrows or modifiers).
    if (!text.isEmpty() && (text.at(0).isPrint() || text.at(0) == u'\b'))
        emit keyPressed(text);
}

void LookupCombo::keyPressEvent(QKeyEvent *event)
{
    // The box has the focus (its line edit passes it on), so a user's keys arrive here;
    // the box hands them to its line edit itself, past the line edit's event filters.
    keyTyped(event);
    QComboBox::keyPressEvent(event);
}

bool LookupCombo::eventFilter(QObject *watched, QEvent *event)
{
    if (m_incremental && watched == view()
        && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress
            || event->type() == QEvent::KeyRelease))
        return listKeyEvent(static_cast<QKeyEvent *>(event));
    // Keys sent to the line edit itself (by a program, or by the open list) count as typed too.
    if (watched == lineEdit() && event->type() == QEvent::KeyPress)
        keyTyped(static_cast<QKeyEvent *>(event));
    return QComboBox::eventFilter(watched, event);
}

} // namespace vandrel

#include "moc_LookupCombo.cpp"
