#pragma once
#include <QDialog>

namespace reporting {

// The summary list ("Column List"): a scratch list of table and column rows collected
// from the search results. Created hidden at start; its list and buttons join with the
// search tree.
class TSummaryForm : public QDialog {
    Q_OBJECT
public:
    explicit TSummaryForm(QWidget *parent = nullptr);
};

} // namespace reporting
