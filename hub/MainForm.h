#pragma once
#include <QMainWindow>

namespace hub {

// The workbench's main window: the schema tree, the object tabs, the result grid and
// the tool pages around one database session. For now it shows its frame only.
class TfrmMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmMainForm(QWidget *parent = nullptr);
};

} // namespace hub
