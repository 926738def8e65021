/*
 * Builds a row of label, type combo and value edit per bind item at run time, and places the rows
 * by hand under the header's three sections. Each combo entry carries its type number, which
 * decides whether the edit uses the date mask. Ok checks every row with the conversions the hosts
 * use and writes the items back only when all rows pass.
 */
#include "bindvars/ParamEditor.h"

#include "bindvars/BindValues.h"
#include "bindvars/ParamEditItems.h"
#include "pictures/Pictures.h"
#include "widgets/Messages.h"
#include "ui_ParamEditor.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// The type choices of every row, in order, each carrying its type number.
struct TypeChoice {
    const char *text;
    quint8 type;
};
// The order sets the combo entries; the type number rides as item data, so lookups go by data, not
// by position.
constexpr TypeChoice typeChoices[] = {
    {"Number", TDCParamEditItem::Number},
    {"DateTime", TDCParamEditItem::DateTime},
    {"String", TDCParamEditItem::String},
};

quint8 chosenType(const QComboBox *combo)
{
    // No selection maps to NoType; otherwise the entry's stored number is used, e.g. "DateTime"
    // gives 2.
    return combo->currentIndex() < 0 ? quint8(TDCParamEditItem::NoType) : quint8(combo->currentData().toUInt());
}

} // namespace

// Qt's mask letters are the reverse of the classic ones: "0" is an optional digit here.
// Unfilled places show as "_": a "0" blank would be stripped from the text with the
// zeros the user typed.
const QString TfrmParamEditor::DateMask = QStringLiteral("00/00/0000;_");

TfrmParamEditor::TfrmParamEditor(QWidget *owner) : QDialog(owner), ui(std::make_unique<Ui::frmParamEditor>())
{
    ui->setupUi(this);
    ui->btnOK->setIcon(vandrel::icon(vandrel::Role::Ok));
    ui->BitBtn1->setIcon(vandrel::icon(vandrel::Role::Cancel));
    connect(ui->btnOK, &QPushButton::clicked, this, &TfrmParamEditor::BitBtn1Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->Header, &QHeaderView::sectionResized, this, &TfrmParamEditor::HeaderSectionResize);
    m_reportFailure = [](QWidget *dialog, const QString &message) { vandrel::showErrorMessage(dialog, message); };
}

TfrmParamEditor::~TfrmParamEditor() = default;

void TfrmParamEditor::setFailureReporter(FailureReporter reporter)
{
    // An empty reporter leaves the current one in place, so passing {} keeps the default message
    // box.
    if (reporter)
        m_reportFailure = std::move(reporter);
}

bool TfrmParamEditor::Execute(TDCParamEditItems &items)
{
    // Items must be set before BuildRows reads it, and the list must outlive exec.
    Items = &items;
    BuildRows();
    return exec() == QDialog::Accepted;
}

void TfrmParamEditor::clearRows()
{
    // Deletes the row widgets of an earlier build, so a second Execute starts with fresh rows.
    qDeleteAll(Labels);
    qDeleteAll(Combos);
    qDeleteAll(Edits);
    Labels.clear();
    Combos.clear();
    Edits.clear();
}

void TfrmParamEditor::BuildRows()
{
    clearRows();
    if (!Items)
        return;
    QWidget *rowParent = ui->ScrollBoxContents;
    for (int n = 0; n < Items->Count(); ++n) {
        const TDCParamEditItem &item = Items->Items(n);

        auto *label = new QLabel(item.Name, rowParent);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setObjectName(QStringLiteral("Label%1").arg(n));

        auto *combo = new QComboBox(rowParent);
        combo->setObjectName(QStringLiteral("Combo%1").arg(n));
        for (const TypeChoice &choice : typeChoices)
            combo->addItem(QString::fromLatin1(choice.text), uint(choice.type));
        // findData returns -1 for a type with no entry, such as NoType, which leaves the combo
        // with no selection.
        combo->setCurrentIndex(combo->findData(uint(item.DataType)));

        auto *edit = new QLineEdit(item.Value, rowParent);
        edit->setObjectName(QStringLiteral("Edit%1").arg(n));

        Labels.append(label);
        Combos.append(combo);
        Edits.append(edit);
        connect(combo, &QComboBox::currentIndexChanged, this, [this, combo] { DataTypeChange(combo); });
        // Called directly because setCurrentIndex ran before the connection; the row must already
        // be in Combos and Edits for it to be found.
        DataTypeChange(combo);
        label->show();
        combo->show();
        edit->show();
    }
    // Positions the new rows now; later header resizes call this again through the signal.
    HeaderSectionResize();
}

void TfrmParamEditor::HeaderSectionResize()
{
    const int w0 = ui->Header->sectionSize(0);
    const int w1 = ui->Header->sectionSize(1);
    const int w2 = ui->Header->sectionSize(2);
    const int headerHeight = ui->Header->height();
    ui->Header->resize(w0 + w1 + w2, headerHeight);
    int rowHeight = 0;
    for (int n = 0; n < Combos.size(); ++n) {
        QComboBox *combo = Combos[n];
        QLineEdit *edit = Edits[n];
        QLabel *label = Labels[n];
        const int comboHeight = combo->sizeHint().height();
        rowHeight = comboHeight;
        // Rows stack at the combo's height under the header: with a 20-pixel header and 24-pixel
        // combos, row 2 starts at 68.
        const int top = n * comboHeight + headerHeight;
        combo->setGeometry(w0, top, w1, comboHeight);
        edit->setGeometry(w0 + w1, top, w2, comboHeight);
        const int labelHeight = label->sizeHint().height();
        // The label is centred vertically in the row and inset 5 pixels on each side of the first
        // section.
        label->setGeometry(5, top + (comboHeight - labelHeight) / 2, qMax(0, w0 - 10), labelHeight);
    }
    // The rows scroll with the header when they do not fit.
    ui->ScrollBoxContents->setMinimumSize(w0 + w1 + w2, headerHeight + int(Combos.size()) * rowHeight);
}

void TfrmParamEditor::DataTypeChange(QComboBox *combo)
{
    const int row = Combos.indexOf(combo);
    // Ignores a combo that is not in this dialog's rows, and a cleared selection.
    if (row < 0 || combo->currentIndex() < 0)
        return;
    QLineEdit *edit = Edits[row];
    // The value is read before the mask changes and set back afterwards, so it carries over
    // between types; an untouched mask's "//" carries over as empty.
    const QString kept = valueText(edit);
    edit->setInputMask(chosenType(combo) == TDCParamEditItem::DateTime ? DateMask : QString());
    edit->setText(kept);
}

QString TfrmParamEditor::valueText(const QLineEdit *edit)
{
    const QString text = edit->text();
    if (edit->inputMask().isEmpty())
        return text;
    // Under the date mask an untouched edit still reads its separators ("//").
    for (QChar c : text) {
        // Any letter or digit counts as filled, so a partly typed date is returned and left to the
        // date check.
        if (c.isLetterOrNumber())
            return text;
    }
    return QString();
}

void TfrmParamEditor::fail(QWidget *focus, const QString &message)
{
    focus->setFocus();
    m_reportFailure(this, message);
}

bool TfrmParamEditor::checkRows()
{
    for (int n = 0; n < Combos.size(); ++n) {
        QComboBox *combo = Combos[n];
        QLineEdit *edit = Edits[n];
        const quint8 type = chosenType(combo);
        // The checks run type, then emptiness, then conversion, stopping at the first failing row.
        if (type == TDCParamEditItem::NoType) {
            fail(combo, QStringLiteral("Data type is not specified"));
            return false;
        }
        const QString text = valueText(edit);
        if (text.isEmpty()) {
            fail(edit, QStringLiteral("Please enter value"));
            return false;
        }
        // These are the same conversions DeclareBindVariables applies to the stored value, so an
        // accepted value always declares.
        if (type == TDCParamEditItem::Number && !bindvars::numberFromText(text)) {
            fail(edit, bindvars::invalidNumberMessage(text));
            return false;
        }
        if (type == TDCParamEditItem::DateTime && !bindvars::dateTimeFromText(text)) {
            fail(edit, bindvars::invalidDateTimeMessage(text));
            return false;
        }
    }
    return true;
}

void TfrmParamEditor::BitBtn1Click()
{
    ui->MessageLabel->setText(QStringLiteral("Binding Variables to Query..."));
    // repaint draws the message at once, since the checks run before control returns to the event
    // loop.
    ui->MessageLabel->repaint();
    if (!Items || !checkRows())
        return;
    // Every row passed: only now do the items change.
    for (int n = 0; n < Combos.size() && n < Items->Count(); ++n) {
        TDCParamEditItem &item = Items->Items(n);
        item.DataType = chosenType(Combos[n]);
        item.Value = valueText(Edits[n]);
    }
    // accept ends exec with Accepted, which Execute turns into true.
    accept();
}

#include "moc_ParamEditor.cpp"
