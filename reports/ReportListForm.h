#pragma once
#include <QWidget>

class QLabel;
class QToolButton;

namespace reports {

// The report runner's only window: the list of enabled reports and the button that
// previews the chosen one. The window has no caption bar, so it carries its own close
// button. For now it shows its title and that button only.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);

private:
    QLabel *fcLabel1;
    QToolButton *CloseBtn;
};

} // namespace reports
