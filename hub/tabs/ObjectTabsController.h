#pragma once
#include "tabs/ObjectTabStatements.h"

#include <QObject>
#include <QPointer>
#include <exception>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabBar;
class QTimer;
class QWidget;

namespace hub {

class StatusGlyph;

// Runs a statement into the window's grid data set in the background: hides the grid,
// closes the data set and removes its variables, writes the lines, declares and sets the
// variables, and starts the query thread whose completion shows the grid again (the
// result grid's RunGridQuery). A failure before the start is reported by the request
// itself; returns whether the query started.
using RunGridQuery = std::function<bool(const GridStatement &statement)>;

// The window's components that the object tabs use, and what they call.
struct ObjectTabsHost {
    QTabBar *TabControl1 = nullptr;
    QComboBox *dbcbOwner = nullptr;
    QComboBox *dbcbTable = nullptr;
    QLineEdit *wwDBEdit1 = nullptr;  // the object type of the table box's row
    QLabel *fcLabel2 = nullptr;      // the object page's title
    QLabel *FunctionPanel = nullptr; // status bar: the view's title
    StatusGlyph *glyph = nullptr;    // status bar: the picture of the view
    QTimer *Timer1 = nullptr;        // the clock
    QWidget *PanelMemoBack = nullptr; // the source pane
    QWidget *wwDBGrid1 = nullptr;     // the result grid
    RunGridQuery runGridQuery;
    std::function<void(const std::exception &)> HandleExcepts;
    // Whether the click sound plays (the option record's sound effects).
    std::function<bool()> soundEffects;
};

// The workbench's object tabs: ten views of the table named in the owner and table
// boxes (its rows, columns, Applications column descriptions, storage, catalogue joins,
// indexes, descriptive flexfields, triggers, constraints and dependants), switched by the
// tab strip, and the table box's close-up, which shows the chosen table's rows at once (a
// name the owner's list does not hold loads nothing; the status bar says so).
//
// Each request returns as soon as its query thread has started; the grid appears when
// the thread completes. A database error shows in the thread's error dialog and leaves
// the grid empty; anything that fails before the start goes to the window's error handler.
class ObjectTabsController : public QObject {
    Q_OBJECT
public:
    ObjectTabsController(ObjectTabsHost host, QObject *parent = nullptr);

    // Selects a tab without running its request (the schema tree's grid queries select
    // the tab that matches what they show).
    void selectTabSilently(int tab);

    // The picture a tab shows on its tab and in the status glyph (the tab image list);
    // a null picture for a number that is no tab.
    static QPixmap tabImage(int tab);

    // The status text for a table box's name that the owner's list does not hold.
    static QString notListedText(const QString &owner, const QString &table);

public slots:
    // The user selected another tab.
    void TabControl1Change();
    // The table box's drop-down list closed.
    void dbcbTableCloseUp();
    // A mouse button went down on the tab strip: the status glyph returns to tab images.
    void TabControl1MouseDown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString owner() const;
    QString table() const;
    QString objectType() const;
    void showGlyph(int index);
    void setTitle(int tab);
    void runTabRequest(int tab);
    void playTick();

    ObjectTabsHost m_host;
};

} // namespace hub
