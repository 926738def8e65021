#pragma once
#include "report/ReportData.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QWidget;
class TSQLThread;

namespace vandrel {
class WaitCursor;
}

namespace reports {

// A report's preview on its way. The main statement runs in a TSQLThread, so the window's
// event loop goes on while the database sorts and returns the first rows; the wait cursor
// shows meanwhile. From start until the completion the main data set is the worker's. The
// completion hands the open data sets to `showPreview` (GUI thread), which lays out the
// first page and shows the preview, and then emits `shown`. A failed statement is reported
// by the thread's error dialog and nothing shows. Deleting the opening (its window closes)
// or cancel() breaks the statement, waits for the thread and closes the data sets: no
// preview shows and nothing is reported.
class ReportOpening : public QObject {
    Q_OBJECT
public:
    using ShowPreview = std::function<QWidget *(std::shared_ptr<vreport::ReportData> data)>;

    ReportOpening(vdb::Session *session, std::shared_ptr<vreport::ReportData> data, ShowPreview showPreview,
                  QObject *parent = nullptr);
    ~ReportOpening() override;

    // Launches the main statement; false when the thread did not start (reported).
    bool start();
    bool isRunning() const;
    // Breaks the statement and waits for it; nothing shows and nothing is reported.
    void cancel();

signals:
    // GUI thread: the preview shows its first page.
    void shown(QWidget *preview);
    // GUI thread: the opening has ended, shown or not; it deletes itself later.
    void finished();

private:
    void threadDone(TSQLThread *thread);
    void end();

    vdb::Session *m_session;
    std::shared_ptr<vreport::ReportData> m_data;
    ShowPreview m_showPreview;
    std::unique_ptr<vandrel::WaitCursor> m_busy;
    bool m_running = false;
};

} // namespace reports
