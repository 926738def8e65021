#pragma once
#include <QWidget>

namespace installer {

// The schema installer's wizard window: three steps from the schema account to the
// optional query-only account. For now it shows its frame only.
class TfrmAdministrator : public QWidget {
    Q_OBJECT
public:
    explicit TfrmAdministrator(QWidget *parent = nullptr);
};

} // namespace installer
