#pragma once
#include "report/ReportLayout.h"

#include <QString>

namespace reports {

// Which layout a row of the report list runs: by the row's position in the list's text
// order, 0 to 10. The names themselves are data of the suite schema; they are expected
// to sort into this order.
struct ReportEntry {
    enum class Preparation {
        None,
        AskBindVariables, // the main data set's variables come from the bind-variable dialog
    };
    QString className;
    vreport::ReportLayout (*layout)();
    Preparation preparation = Preparation::None;
};

constexpr int kReportCount = 11;

// The entry of a position; null below 0 or above 10.
const ReportEntry *reportAtPosition(int position);

} // namespace reports
