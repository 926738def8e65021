/*
 * Lets the user edit a working copy of a query's filter criteria one field at a time. Execute
 * copies the criteria, fills a list whose entries carry raw pointers to a field and to its
 * criterion, and runs the dialog; only an accepted dialog assigns the copy back. m_currentIndex
 * names the entry whose values the editors show, and -1 means none. Before any action that moves
 * the editors elsewhere (another entry, a tab, a sort order, the summary or OK),
 * StoreCurrentFilter writes the editors into that entry's criterion. When storing throws, the list
 * row, tab or radio button is put back without signals and the error is reported.
 */
#include "filter/FilterDialog.h"
#include "widgets/WindowPlacement.h"

#include "ui_FilterDialog.h"

#include "core/Errors.h"
#include "filter/FilterErrors.h"
#include "filter/FilterValues.h"
#include "filter/OperationTable.h"
#include "filter/SearchSummary.h"

#include <QApplication>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabBar>

namespace vfilter {

namespace {

// Where an entry of the field list keeps its field and its criterion.
constexpr int kFieldRole = Qt::UserRole;
// Null when the entry's field has no criterion yet.
constexpr int kFilterRole = Qt::UserRole + 1;

// Pixels left below the field order group box.
constexpr int kFormBottomMargin = 5;

// Input masks of the value edits ("0": a digit that may be left out).
const QString kDateMask = QStringLiteral("00/00/0000;_");
const QString kTimeMask = QStringLiteral("00:00:00;_");
const QString kDateTimeMask = QStringLiteral("00/00/0000 00:00:00;_");

// A masked date or time edit's text: an untouched mask (blanks and separators only)
// counts as empty, and an untouched time behind a date is dropped.
QString unmaskedTemporalText(const QString &text)
{
    // An edit showing only blanks and separators yields an empty string, so an untouched mask
    // removes the criterion.
    QString result = text.trimmed();
    bool onlySeparators = true;
    for (QChar c : result) {
        if (c != u' ' && c != kDateSeparator && c != kTimeSeparator)
            onlySeparators = false;
    }
    if (onlySeparators)
        return QString();
    // Only trailing blanks and time separators are chopped, so a partly typed time keeps
    // everything up to its last digit, and date separators stop the loop.
    while (!result.isEmpty() && (result.back() == u' ' || result.back() == kTimeSeparator))
        result.chop(1);
    return result;
}

} // namespace

TfrmFilterDialog::TfrmFilterDialog(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmFilterDialog>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The order of these tabs is what AllTab and SearchedTab are compared against everywhere else.
    ui->tsFieldsType->addTab(QStringLiteral(" &All "));
    ui->tsFieldsType->addTab(QStringLiteral(" &Searched "));
    ui->tsFieldsType->setCurrentIndex(AllTab);

    connect(ui->lstFields, &QListWidget::currentRowChanged, this, &TfrmFilterDialog::lstFieldsClick);
    connect(ui->cbxSearchType, &QComboBox::currentIndexChanged, this, &TfrmFilterDialog::cbxSearchTypeChange);
    connect(ui->tsFieldsType, &QTabBar::currentChanged, this, &TfrmFilterDialog::tsFieldsTypeChange);
    connect(ui->rbAlphabetic, &QRadioButton::clicked, this, &TfrmFilterDialog::rbAlphabeticClick);
    connect(ui->rbLogical, &QRadioButton::clicked, this, &TfrmFilterDialog::rbLogicalClick);
    connect(ui->btnOk, &QPushButton::clicked, this, &TfrmFilterDialog::btnOkClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btnSummary, &QPushButton::clicked, this, &TfrmFilterDialog::btnSummaryClick);
    connect(ui->Button2, &QPushButton::clicked, this, &TfrmFilterDialog::Button2Click);
    FormCreate();
}

TfrmFilterDialog::~TfrmFilterDialog() = default;

void TfrmFilterDialog::FormCreate()
{
    const QRect order = ui->gbxFieldOrder->geometry();
    // Keeps the width from the form and makes the height end at the bottom of the field order box
    // plus the margin, fixed so the user cannot resize the dialog.
    setFixedSize(width(), order.y() + order.height() + kFormBottomMargin);
}

bool TfrmFilterDialog::Execute(TDCFieldDescs &fields, TDCFilterDescs &criteria)
{
    // Points at the caller's list only until exec returns, and is cleared again below.
    m_fieldDescs = &fields;
    // A fresh copy, so Cancel leaves the caller's criteria untouched.
    m_filters = std::make_unique<TDCFilterDescs>();
    m_filters->Assign(criteria);
    CheckSingleTable();
    {
        // Without the blocker, returning to the All tab would fire tsFieldsTypeChange and store
        // values left over from an earlier run.
        const QSignalBlocker blocker(ui->tsFieldsType);
        ui->tsFieldsType->setCurrentIndex(AllTab);
    }
    FillFieldList(false);
    FillOperations(true);
    // With -1, StoreCurrentFilter returns early, so the editors' old contents are not stored into
    // the new copy when SelectFirstField runs.
    m_currentIndex = -1;
    SelectFirstField();

    vandrel::placeWindow(this); // centred on the screen
    const bool confirmed = exec() == QDialog::Accepted;
    // Only an accepted dialog writes back.
    if (confirmed)
        criteria.Assign(*m_filters);

    // The entries point into the working copy, which goes now.
    {
        // Clearing without the blocker would fire lstFieldsClick on the emptied list.
        const QSignalBlocker blocker(ui->lstFields);
        ui->lstFields->clear();
    }
    m_currentIndex = -1;
    m_filters.reset();
    m_fieldDescs = nullptr;
    return confirmed;
}

QString TfrmFilterDialog::FieldCaption(const TDCFieldDesc &field) const
{
    // With one table the caption is the bare name, e.g. ENAME; otherwise the alias (or the table
    // name when there is none) leads, e.g. e.ENAME.
    if (m_singleTable)
        return field.FieldName;
    const QString table = field.TableAlias.isEmpty() ? field.TableName : field.TableAlias;
    return table + u'.' + field.FieldName;
}

void TfrmFilterDialog::CheckSingleTable()
{
    // One table joined to itself under two aliases shows each field twice: the captions
    // must say which alias each one belongs to.
    const auto qualifier = [](const TDCFieldDesc *field) {
        return field->TableAlias.isEmpty() ? field->TableName : field->TableAlias;
    };
    m_singleTable = true;
    // Each field's qualifier is compared with the first field's, so an empty list or a single
    // field counts as one table.
    for (int i = 1; i < m_fieldDescs->Count(); ++i) {
        if (qualifier(m_fieldDescs->Items(i)) != qualifier(m_fieldDescs->Items(0)))
            m_singleTable = false;
    }
}

// ---- the field list ----

void TfrmFilterDialog::addEntry(TDCFieldDesc *field, TDCFilterDesc *criterion)
{
    // The list widget owns the item. The two roles hold borrowed pointers into m_fieldDescs and
    // m_filters, which must outlive the entry.
    auto *item = new QListWidgetItem(FieldCaption(*field));
    item->setData(kFieldRole, QVariant::fromValue(static_cast<void *>(field)));
    item->setData(kFilterRole, QVariant::fromValue(static_cast<void *>(criterion)));
    ui->lstFields->addItem(item); // sorted into place when sorting is on
}

TDCFieldDesc *TfrmFilterDialog::entryField(int position) const
{
    const QListWidgetItem *item = ui->lstFields->item(position);
    // Yields null for a position without an item, such as -1.
    return item ? static_cast<TDCFieldDesc *>(item->data(kFieldRole).value<void *>()) : nullptr;
}

TDCFilterDesc *TfrmFilterDialog::entryFilter(int position) const
{
    const QListWidgetItem *item = ui->lstFields->item(position);
    return item ? static_cast<TDCFilterDesc *>(item->data(kFilterRole).value<void *>()) : nullptr;
}

void TfrmFilterDialog::setEntryFilter(int position, TDCFilterDesc *criterion)
{
    if (QListWidgetItem *item = ui->lstFields->item(position))
        item->setData(kFilterRole, QVariant::fromValue(static_cast<void *>(criterion)));
}

bool TfrmFilterDialog::onSearchedTab() const { return ui->tsFieldsType->currentIndex() == SearchedTab; }

void TfrmFilterDialog::FillFieldList(bool searchedOnly)
{
    const QSignalBlocker blocker(ui->lstFields);
    ui->lstFields->clear();
    ui->lstFields->setSortingEnabled(m_alphabetic);
    // The Searched tab lists criteria in working-copy order and skips any criterion without a
    // field. The All tab lists each searchable field with whatever criterion findByField gives it.
    if (searchedOnly) {
        for (int i = 0; i < m_filters->Count(); ++i) {
            TDCFilterDesc *criterion = m_filters->Items(i);
            if (criterion->FieldDesc())
                addEntry(criterion->FieldDesc(), criterion);
        }
    } else {
        for (int i = 0; i < m_fieldDescs->Count(); ++i) {
            TDCFieldDesc *field = m_fieldDescs->Items(i);
            if (isSearchableType(field->DataType))
                addEntry(field, m_filters->findByField(field));
        }
    }
    // No entry is selected here; callers pick one through SelectFirstField.
    ui->lstFields->setCurrentRow(-1);
    EnableEditors();
}

void TfrmFilterDialog::FillOperations(bool stringField)
{
    const QSignalBlocker blocker(ui->cbxSearchType);
    ui->cbxSearchType->clear();
    for (int row = 0; row < kOperationCount; ++row) {
        // LIKE operations are left out for non-string fields. Each item carries its operation row
        // as data, so currentData and findData still map back correctly after rows are skipped.
        if (!stringField && isLikeOperation(row))
            continue;
        ui->cbxSearchType->addItem(operationDisplayName(row), row);
    }
}

void TfrmFilterDialog::setEditorColour(QWidget *editor, bool enabled)
{
    QPalette palette = editor->palette();
    const QPalette standard = QApplication::palette(editor);
    // A disabled editor takes the button colour as its background, so it looks inactive.
    palette.setColor(QPalette::Base, enabled ? standard.color(QPalette::Base) : standard.color(QPalette::Button));
    editor->setPalette(palette);
}

void TfrmFilterDialog::EnableEditors()
{
    // The editors work only while the list has entries. The case switch is enabled or disabled but
    // not recoloured.
    const bool enabled = ui->lstFields->count() > 0;
    for (QWidget *editor : {static_cast<QWidget *>(ui->cbxSearchType), static_cast<QWidget *>(ui->txtStartValue),
                            static_cast<QWidget *>(ui->txtEndValue)}) {
        editor->setEnabled(enabled);
        setEditorColour(editor, enabled);
    }
    ui->chkCaseSensitive->setEnabled(enabled);
}

void TfrmFilterDialog::SelectFirstField()
{
    if (ui->lstFields->count() == 0) {
        m_currentIndex = -1;
        return;
    }
    {
        const QSignalBlocker blocker(ui->lstFields);
        // The selection is set silently and FieldChanged is called directly, so a storing error
        // reaches the caller instead of the slot's handler.
        ui->lstFields->setCurrentRow(0);
    }
    FieldChanged();
    m_currentIndex = 0;
}

void TfrmFilterDialog::lstFieldsClick()
{
    // Ignores the -1 that the list reports when it is cleared.
    if (ui->lstFields->currentRow() < 0)
        return;
    try {
        FieldChanged();
    } catch (const std::exception &error) {
        reportFilterError(this, error);
    }
}

void TfrmFilterDialog::FieldChanged()
{
    // Storing happens only when the selection has moved. On failure the list returns to the entry
    // the editors still show, and the error goes on to the caller.
    if (ui->lstFields->currentRow() != m_currentIndex) {
        try {
            StoreCurrentFilter();
        } catch (...) {
            const QSignalBlocker blocker(ui->lstFields);
            ui->lstFields->setCurrentRow(m_currentIndex);
            throw;
        }
    }
    // Storing may have taken the previous entry off the Searched list.
    const int selected = ui->lstFields->currentRow();
    if (selected < 0) {
        m_currentIndex = -1;
        return;
    }
    const TDCFieldDesc *field = entryField(selected);
    // The operations are filled before ShowFilter, so findData can find the criterion's operation.
    FillOperations(isStringType(field->DataType));
    setMasks(field->DataType);
    // The title is the bare field name, even when the list captions are qualified.
    ui->gbxFilterData->setTitle(field->FieldName);
    ShowFilter(selected);
    m_currentIndex = selected;
}

void TfrmFilterDialog::setMasks(FilterFieldType type)
{
    QString mask;
    switch (type) {
    case FilterFieldType::Date: mask = kDateMask; break;
    case FilterFieldType::Time: mask = kTimeMask; break;
    case FilterFieldType::DateTime: mask = kDateTimeMask; break;
    default: break;
    }
    ui->txtStartValue->setInputMask(mask);
    ui->txtEndValue->setInputMask(mask);
}

int TfrmFilterDialog::selectedOperation() const
{
    const QVariant row = ui->cbxSearchType->currentData();
    // OpNone when the combo is empty.
    return row.isValid() ? row.toInt() : OpNone;
}

// ---- the editors ----

void TfrmFilterDialog::ShowFilter(int position)
{
    const TDCFilterDesc *criterion = entryFilter(position);
    const TDCFieldDesc *field = entryField(position);
    // With signals blocked, setCurrentIndex does not run cbxSearchTypeChange a second time; that
    // method is called once, explicitly, below.
    const QSignalBlocker blocker(ui->cbxSearchType);
    if (criterion) {
        ui->txtStartValue->setText(criterion->StartValue());
        const int index = ui->cbxSearchType->findData(criterion->Operation());
        // An operation missing from the combo shows as the combo's first entry.
        ui->cbxSearchType->setCurrentIndex(qMax(0, index));
        cbxSearchTypeChange();
        ui->chkCaseSensitive->setChecked(criterion->CaseSensitive());
        // The end value is set only after cbxSearchTypeChange, because that method clears it.
        ui->txtEndValue->setText(criterion->EndValue());
        const int operation = criterion->Operation();
        const bool between = operation == OpBetween;
        ui->lblAnd->setVisible(between);
        ui->lblEndValue->setVisible(between);
        ui->txtEndValue->setVisible(between);
        ui->chkCaseSensitive->setVisible(isStringType(field->DataType) && !takesNoValue(operation));
    } else {
        ui->cbxSearchType->setCurrentIndex(0);
        cbxSearchTypeChange();
        ui->lblAnd->setVisible(false);
        ui->lblEndValue->setVisible(false);
        ui->txtEndValue->setVisible(false);
        ui->chkCaseSensitive->setVisible(false);
    }
}

void TfrmFilterDialog::cbxSearchTypeChange()
{
    const int operation = selectedOperation();
    const bool between = operation == OpBetween;
    ui->lblAnd->setVisible(between);
    ui->lblEndValue->setVisible(between);
    ui->txtEndValue->setVisible(between);
    // The end value is cleared on every change of operation; a value-less operation also clears
    // the start value and the case switch.
    ui->txtEndValue->clear();
    if (takesNoValue(operation)) {
        ui->chkCaseSensitive->setChecked(false);
        ui->txtStartValue->clear();
        ui->txtEndValue->clear();
    }
    const TDCFieldDesc *field = entryField(ui->lstFields->currentRow());
    // No current row leaves field null, which hides the case switch.
    ui->chkCaseSensitive->setVisible(field && isStringType(field->DataType) && !takesNoValue(operation));
    ui->txtStartValue->setEnabled(!takesNoValue(operation));
    setEditorColour(ui->txtStartValue, !takesNoValue(operation));
}

void TfrmFilterDialog::StoreCurrentFilter()
{
    // There is nothing to store while the editors belong to no entry.
    if (m_currentIndex < 0 || m_currentIndex >= ui->lstFields->count())
        return;
    TDCFieldDesc *field = entryField(m_currentIndex);
    QString start = ui->txtStartValue->text();
    QString end = ui->txtEndValue->text();
    // String values keep their spaces; other types lose surrounding blanks.
    if (!isStringType(field->DataType)) {
        start = start.trimmed();
        end = end.trimmed();
    }
    if (isTemporalType(field->DataType)) {
        start = unmaskedTemporalText(start);
        end = unmaskedTemporalText(end);
    }

    const int operation = selectedOperation();
    // Having no operation, or two empty values with anything but IS NULL or IS NOT NULL, removes
    // the criterion instead of storing it.
    if (operation == OpNone || (start.isEmpty() && end.isEmpty() && operation != OpIsNull && operation != OpIsNotNull)) {
        RemoveFilter(m_currentIndex);
        return;
    }

    // The values go through the validating setters on a trial criterion first, so that
    // a refused value leaves the working copy as it was.
    TDCFilterDescs trialList;
    auto *trial = new TDCFilterDesc(&trialList, field);
    // The trial starts as a copy of the existing criterion, so whatever the editors do not set
    // carries over.
    if (const TDCFilterDesc *existing = entryFilter(m_currentIndex))
        trial->Assign(*existing);
    trial->SetStartValue(start);
    trial->SetEndValue(end);
    trial->SetOperation(operation);
    if (isStringType(field->DataType))
        trial->SetCaseSensitive(ui->chkCaseSensitive->isChecked());
    // A half-filled BETWEEN is narrowed: BETWEEN 5 and an empty end becomes >= 5, and an empty
    // start and 10 becomes <= 10, with the 10 moved into the start value.
    if (operation == OpBetween && end.isEmpty()) {
        trial->SetOperation(OpGreaterOrEqual);
    } else if (operation == OpBetween && start.isEmpty()) {
        trial->SetOperation(OpLessOrEqual);
        trial->SetStartValue(end);
        trial->SetEndValue(QString());
    }

    TDCFilterDesc *criterion = entryFilter(m_currentIndex);
    // A field on the All tab without a criterion gets a new one in the working copy, and its entry
    // is pointed at it.
    if (!criterion) {
        criterion = new TDCFilterDesc(m_filters.get(), field);
        setEntryFilter(m_currentIndex, criterion);
    }
    // The working copy changes only after every setter on the trial succeeded.
    criterion->Assign(*trial);
}

void TfrmFilterDialog::RemoveFilter(int position)
{
    TDCFilterDesc *criterion = entryFilter(position);
    if (!criterion)
        return;
    delete criterion; // leaves the working copy
    setEntryFilter(position, nullptr);
    // On the All tab the entry stays, now without a criterion; on the Searched tab it leaves the
    // list.
    if (onSearchedTab()) {
        {
            // Removing a row without the blocker could fire lstFieldsClick and store values in the
            // middle of the removal.
            const QSignalBlocker blocker(ui->lstFields);
            delete ui->lstFields->takeItem(position);
        }
        // The editors showed the entry that went; they belong to none now.
        if (position == m_currentIndex)
            m_currentIndex = -1;
        EnableEditors();
    }
}

// ---- commands ----

void TfrmFilterDialog::tsFieldsTypeChange(int tab)
{
    try {
        StoreCurrentFilter();
    } catch (const std::exception &error) {
        const QSignalBlocker blocker(ui->tsFieldsType);
        // Only two tabs exist, so a failure returns silently to the other one.
        ui->tsFieldsType->setCurrentIndex(tab == SearchedTab ? AllTab : SearchedTab);
        reportFilterError(this, error);
        return;
    }
    FillFieldList(tab == SearchedTab);
    m_currentIndex = -1;
    SelectFirstField();
}

void TfrmFilterDialog::rbAlphabeticClick() { SetAlphabetic(true); }

void TfrmFilterDialog::rbLogicalClick() { SetAlphabetic(false); }

void TfrmFilterDialog::SetAlphabetic(bool value)
{
    // An unchanged order does nothing, so it does not store or reselect.
    if (m_alphabetic == value)
        return;
    ui->lstFields->setUpdatesEnabled(false);
    try {
        StoreCurrentFilter();
    } catch (const std::exception &error) {
        ui->lstFields->setUpdatesEnabled(true);
        const QSignalBlocker alphabetic(ui->rbAlphabetic);
        const QSignalBlocker logical(ui->rbLogical);
        (m_alphabetic ? ui->rbAlphabetic : ui->rbLogical)->setChecked(true);
        reportFilterError(this, error);
        return;
    }
    m_alphabetic = value;
    (value ? ui->rbAlphabetic : ui->rbLogical)->setChecked(true);
    // Alphabetic order sorts in place. Logical order rebuilds the list, because only the source
    // lists remember the original order.
    if (value) {
        const QSignalBlocker blocker(ui->lstFields);
        ui->lstFields->setSortingEnabled(true);
        ui->lstFields->sortItems(Qt::AscendingOrder);
    } else {
        FillFieldList(onSearchedTab());
    }
    ui->lstFields->setUpdatesEnabled(true);
    // The entries moved: the editors belong to no entry until the first is selected.
    m_currentIndex = -1;
    SelectFirstField();
}

void TfrmFilterDialog::btnOkClick()
{
    try {
        StoreCurrentFilter();
    } catch (const std::exception &error) {
        reportFilterError(this, error);
        return;
    }
    // The dialog closes only once the shown values have been stored.
    accept();
}

void TfrmFilterDialog::Button2Click()
{
    // Walking backwards keeps the positions not yet visited valid while the Searched tab loses its
    // rows.
    for (int position = ui->lstFields->count() - 1; position >= 0; --position)
        RemoveFilter(position);
    // The editors still show the old criterion; it must not be stored again.
    m_currentIndex = 0;
    SelectFirstField();
}

void TfrmFilterDialog::btnSummaryClick()
{
    try {
        StoreCurrentFilter();
        if (m_currentIndex < 0 && ui->lstFields->currentRow() >= 0)
            FieldChanged(); // storing took the entry off the Searched list: show the next
        // From here on the editors belong to whatever row is now current.
        m_currentIndex = ui->lstFields->currentRow();
        QList<SummaryLine> lines;
        for (int position = 0; position < ui->lstFields->count(); ++position) {
            const TDCFilterDesc *criterion = entryFilter(position);
            if (!criterion)
                continue;
            QString value = criterion->StartValue();
            if (criterion->Operation() == OpBetween)
                value += QStringLiteral(" and ") + criterion->EndValue();
            lines.append({FieldCaption(*criterion->FieldDesc()), operationDisplayName(criterion->Operation()), value});
        }
        if (lines.isEmpty())
            throw vandrel::Error(QStringLiteral("You have not selected any search criteria"));
        // The summary is shown modally over the filter dialog.
        TSearchSummaryWindow summary(this, lines);
        vandrel::placeWindow(&summary);
        summary.exec();
    } catch (const std::exception &error) {
        reportFilterError(this, error);
    }
}

} // namespace vfilter

#include "moc_FilterDialog.cpp"
