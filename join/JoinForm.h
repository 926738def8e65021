#pragma once
#include <QWidget>

namespace join {

// The join builder's main window: a four-step wizard from chosen tables to a SELECT
// statement. For now it shows its frame only.
class TJoinForm : public QWidget {
    Q_OBJECT
public:
    explicit TJoinForm(QWidget *parent = nullptr);
};

} // namespace join
