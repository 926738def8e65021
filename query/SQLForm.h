#pragma once
#include <QMainWindow>

namespace query {

// The query editor's main window: the SQL editor, the result grid, statistics, explain
// plan and tkprof pages around one database session. For now it shows its frame only.
class TSQLForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TSQLForm(QWidget *parent = nullptr);
};

} // namespace query
