#pragma once
#include <QDialog>
#include <QList>
#include <QString>

class QPushButton;
class QTableWidget;

namespace vfilter {

// One line of the search summary: field caption, search type and value(s).
struct SummaryLine {
    QString field;
    QString searchType;
    QString value;
};

// "Show Search Summary": the criteria in a four-column grid over a "&Close" button.
class TSearchSummaryWindow : public QDialog {
    Q_OBJECT
public:
    TSearchSummaryWindow(QWidget *owner, const QList<SummaryLine> &lines);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange();

    QPushButton *m_close;
    QTableWidget *m_grid;
};

} // namespace vfilter
