#pragma once
#include "ReportRunner.h"

#include "db/Types.h"

#include <QIcon>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <optional>

class QLabel;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vdb {
class DataSet;
class Session;
}
namespace vandrel {
class ShapeButton;
}

namespace vandrel {
struct ProgramCommandLine;
}

namespace reports {

// The logon of the command line: user name, password and database when it has them.
std::optional<vdb::LogonValues> logonOf(const vandrel::ProgramCommandLine &commandLine);

// The report runner's only window: a borderless, skinned window dragged by its body,
// listing the enabled reports of the suite schema; running a row previews the layout of
// its position in the list.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // Start: with a user name and a password, connects and lists the reports. Returns false
    // when the program must end (the logon was refused; its error has been shown).
    bool FormCreate(const std::optional<vdb::LogonValues> &logon);
    void BuildReportList();
    // Runs the report of the selected row (click of the Run buttons, double click).
    void fcImageBtn2Click();
    void CloseBtnClick();

    vdb::Session *session() const { return Session; }
    ReportRunner &runner() { return m_runner; }
    // The previews this window opened that are still open.
    QList<QWidget *> openPreviews() const;

    // Components, by their names.
    vdb::Session *Session = nullptr;
    QLabel *fcLabel1 = nullptr;
    vdb::DataSet *dbsetReports = nullptr;
    QToolButton *CloseBtn = nullptr;
    QLabel *fcImager1 = nullptr;
    QToolButton *fcImageBtn2 = nullptr;
    vandrel::ShapeButton *fcShapeBtn1 = nullptr;
    QTreeWidget *ListView1 = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void createList();
    void hoverItem(QTreeWidgetItem *item);

    QPixmap m_skin;
    QIcon m_rowIcon; // ImageList1's one picture
    ReportRunner m_runner;
    QList<QPointer<QWidget>> m_previews;
    QList<QPointer<ReportOpening>> m_openings; // reports whose statement still runs
    QPointer<QTreeWidget> m_list;
    QTreeWidgetItem *m_hovered = nullptr;
    std::optional<QPoint> m_pressAt; // where a drag of the window began
    bool m_dragging = false;
};

} // namespace reports
