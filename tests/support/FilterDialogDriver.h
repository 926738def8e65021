#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

namespace vandrel::testing {

// One criterion as the user states it in the filter dialog: the field's caption in the
// field list, the search type's text, and the values.
struct FilterCriterion {
    QString field;
    QString searchType;
    QString start;
    QString end;
};

// Answers the next filter dialog once it shows modally, through its own controls: clicks
// each criterion's field in the list, picks the search type, types the values, and
// clicks OK. A dialog still open afterwards (a refused value) is cancelled, so a failing
// test never hangs on it.
class FilterDialogDriver : public QObject {
public:
    explicit FilterDialogDriver(QList<FilterCriterion> criteria);
    int timesShown() const { return m_shown; }

private:
    void poll();
    QList<FilterCriterion> m_criteria;
    QTimer m_timer;
    int m_shown = 0;
};

} // namespace vandrel::testing
