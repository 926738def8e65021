#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class TSummaryForm;
}

namespace reporting {

// The summary list ("Column List"): a scratch list of table and column rows that the
// user collects from the search results with "Save Column to List". Created hidden at
// start; OK hides it and the items stay until deleted, cleared or the program ends. They
// are never saved, and nothing reads their check marks.
class TSummaryForm : public QDialog {
    Q_OBJECT
public:
    explicit TSummaryForm(QWidget *parent = nullptr);
    ~TSummaryForm() override;

    Ui::TSummaryForm &form() const { return *ui; }

    // Adds a checked item (table name, column name, column summary); the list stays
    // sorted by table name.
    void addColumn(const QString &tableName, const QString &columnName, const QString &columnSummary);

public slots:
    void fcShapeBtn1Click(); // OK: hides the window
    void fcShapeBtn2Click(); // "Delete Row": the selected item, when one is selected
    void fcShapeBtn3Click(); // "Clear All Items"

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::unique_ptr<Ui::TSummaryForm> ui;
    bool m_placed = false;
};

} // namespace reporting
