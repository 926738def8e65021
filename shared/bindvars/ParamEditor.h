#pragma once
#include <QDialog>
#include <QList>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class TDCParamEditItems;

namespace Ui {
class frmParamEditor;
}

// The modal dialog in which the user gives a data type and a value to each bind
// variable of a statement: one row (label, type combo, value edit) per item, checked
// when the user presses Ok, written back into the items only when every row passed.
class TfrmParamEditor : public QDialog {
    Q_OBJECT
public:
    // Shows a refused row's message. The hosts pass their own error handling (the query
    // editor prefixes "Non Oracle Error: "); by default the message is shown alone.
    using FailureReporter = std::function<void(QWidget *dialog, const QString &message)>;

    explicit TfrmParamEditor(QWidget *owner = nullptr);
    ~TfrmParamEditor() override;

    void setFailureReporter(FailureReporter reporter);

    // Builds the rows for the list, shows the dialog modally and returns true when it
    // closed with Ok (the items then hold the confirmed types and values).
    bool Execute(TDCParamEditItems &items);

    // One row per item; the combo shows the item's type (none for an unknown type) and
    // the edit its value, under the date mask for a DateTime row.
    void BuildRows();
    // The Ok check; closes the dialog with Ok only when every row passed.
    void BitBtn1Click();
    // Lays the rows out under the header's three sections.
    void HeaderSectionResize();
    // A row's type changed: a DateTime row gets the date mask, the others none.
    void DataTypeChange(QComboBox *combo);

    // The edit mask of a DateTime value: two-digit month and day, four-digit year.
    static const QString DateMask;

    // The value a row's edit holds: its text, or empty while the date mask has no
    // place filled.
    static QString valueText(const QLineEdit *edit);

    // The list being edited (not owned) and the row controls, row n belonging to item n.
    TDCParamEditItems *Items = nullptr;
    QList<QLabel *> Labels;
    QList<QComboBox *> Combos;
    QList<QLineEdit *> Edits;

private:
    void clearRows();
    bool checkRows();
    void fail(QWidget *focus, const QString &message);

    std::unique_ptr<Ui::frmParamEditor> ui;
    FailureReporter m_reportFailure;
};
