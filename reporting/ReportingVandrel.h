#pragma once
#include <QMainWindow>

namespace reporting {

// The reporting browser's main window: search by business term, table or column name,
// and the table detail tabs. For now it shows its frame only.
class TReportingVandrel : public QMainWindow {
    Q_OBJECT
public:
    explicit TReportingVandrel(QWidget *parent = nullptr);
};

} // namespace reporting
