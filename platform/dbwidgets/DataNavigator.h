#pragma once
#include "dbwidgets/NavigatorButtons.h"

#include <QAction>
#include <QHash>
#include <QPointer>
#include <QToolBar>
#include <functional>

class QToolButton;

namespace vdb {
class DataSet;
}

namespace vandrel {

// A button the host adds to a navigator: its own objectName, hint and picture. The host
// enables, disables and re-pictures it; the navigator leaves its state alone.
class NavigatorCustomButton : public QAction {
    Q_OBJECT
public:
    NavigatorCustomButton(const QString &name, const QString &hint, int imageIndex, QObject *parent);
    void setButtonImage(int index);
    int buttonImage() const;

private:
    int m_image;
};

// The record navigator of a grid: a tool bar of the standard buttons the host chose, in
// its order, mixed with the host's custom buttons. The standard buttons act on the bound
// data set and follow its state (all disabled without an open data set); the movement
// buttons repeat while held (after 500 ms, every 100 ms).
//
// A click first emits buttonClicked, so a host's handler runs before the button's own
// action; errors of an action go to the error handler (by default an error message).
class DataNavigator : public QToolBar {
    Q_OBJECT
public:
    static constexpr int RepeatDelay = 500;
    static constexpr int RepeatInterval = 100;

    // A navigator with every standard button in the usual order.
    explicit DataNavigator(QWidget *parent = nullptr);
    // A navigator with the given standard buttons in that order.
    explicit DataNavigator(const QList<NavigatorButton> &buttons, QWidget *parent = nullptr);
    ~DataNavigator() override;

    void setDataSet(vdb::DataSet *dataSet);
    vdb::DataSet *dataSet() const;

    // Building the button row: each call appends one button.
    void clearButtons();
    void setButtons(const QList<NavigatorButton> &buttons);
    QAction *addButton(NavigatorButton button);
    NavigatorCustomButton *addCustomButton(const QString &objectName, const QString &hint, int imageIndex);

    // The buttons present (nullptr when absent) and the tool button showing an action.
    QAction *button(NavigatorButton button) const;
    NavigatorCustomButton *customButton(const QString &objectName) const;
    QToolButton *toolButton(QAction *action) const;
    // A host's own hint for a standard button ("Save Query" on Post).
    void setButtonHint(NavigatorButton button, const QString &hint);

    // The saved bookmark (a record number), -1 when none.
    int bookmark() const;

    using ErrorHandler = std::function<void(const std::exception &)>;
    void setErrorHandler(ErrorHandler handler);

public slots:
    // Performs a standard button's action (also what a click does).
    void run(vandrel::NavigatorButton button);
    // Enables the standard buttons that make sense for the data set's state.
    void updateButtons();

signals:
    // Emitted before the button's own action runs.
    void buttonClicked(vandrel::NavigatorButton button);

private:
    void perform(NavigatorButton button);
    void reportError(const std::exception &error);
    bool confirmDelete();

    QPointer<vdb::DataSet> m_dataSet;
    QList<QMetaObject::Connection> m_connections;
    QHash<int, QAction *> m_standard; // by NavigatorButton
    int m_bookmark = -1;
    ErrorHandler m_errorHandler;
};

} // namespace vandrel
