#pragma once
#include <QDialog>

class QSpinBox;

namespace vandrel {

// Asks for a line number (counted from 1), offering the caret's line.
class GoToLineDialog : public QDialog {
    Q_OBJECT
public:
    GoToLineDialog(int currentLine, int lineCount, QWidget *parent = nullptr);
    int line() const;
    void setLine(int line);

private:
    QSpinBox *m_line;
};

} // namespace vandrel
