#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class QWidget;

// Answers the modal dialogs a command shows, one after the other: each answer runs on the
// next modal dialog that appears (it must close it). Dialogs still open when the object
// goes are rejected, so a failing test never hangs.
class ModalAnswers : public QObject {
public:
    using Answer = std::function<void(QWidget *dialog)>;
    ModalAnswers();
    ~ModalAnswers() override;

    void add(Answer answer) { m_answers << std::move(answer); }
    // The class names of the dialogs seen, in order.
    QStringList seen;
    int pending() const { return int(m_answers.size()); }

private:
    void poll();
    QList<Answer> m_answers;
    QTimer m_timer;
    QPointer<QWidget> m_last;
};
