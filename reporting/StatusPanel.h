#pragma once
#include <QObject>
#include <QString>

class QLabel;
class QStatusBar;

namespace reporting {

// Panel 0 of fcStatusBar1: a picture and a navy, bold text over the whole width. The
// pictures are those of the status list: 0 complete, 1 working, 2 the initial one; -1
// shows none.
class StatusPanel : public QObject {
    Q_OBJECT
public:
    explicit StatusPanel(QStatusBar *bar);

    void setImage(int image);
    void setText(const QString &text);
    int image() const { return m_image; }
    QString text() const;

    static constexpr int Complete = 0;
    static constexpr int Working = 1;
    static constexpr int Initial = 2;

private:
    QLabel *m_picture;
    QLabel *m_text;
    int m_image = -1;
};

} // namespace reporting
