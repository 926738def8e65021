#pragma once
#include "options/OptionsRec.h"

#include <QObject>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>

class QLineEdit;
class SqlThreadHost;
class TSQLThread;

namespace Ui {
class SQLForm;
}
namespace vdb {
class DataSet;
class Session;
}
namespace vandrel::rexec {
class RemoteExecutor;
}

namespace query {

// The TkProf page: runs the editor's statement on the traced session SessionTrace (or
// takes an older trace file), runs tkprof on the server's trace file over SSH, shows the
// report on "Output", its overall totals and three lines of ratios in MemoStats and the
// figures as bars on "Graph". It also fetches the list of the server's trace files.
//
// Remote commands run on REXec1 (platform/rexec), whose events arrive in the window's
// thread; the window never waits on the network. One remote request at a time: a new one
// supersedes the one before, whose events are dropped. The Unix password is used for the
// logon only: never kept, never shown, never in a command.
class TkProfPage : public QObject {
    Q_OBJECT
public:
    struct Parts {
        QWidget *window = nullptr;
        Ui::SQLForm *form = nullptr;
        vdb::Session *session = nullptr;      // SQLSession, whose logon the traced session takes
        vdb::Session *traceSession = nullptr; // SessionTrace
        vdb::DataSet *trace = nullptr;        // dbsetTrace
        OptionsRec *options = nullptr;
        std::function<void(vdb::DataSet &)> setBindVars;         // SetBindVars
        std::function<void(const std::exception &)> handleError; // HandleExcepts
        std::function<void(int image)> showGlyph;               // the glyph panel of the status bar
    };

    explicit TkProfPage(Parts parts, QObject *parent = nullptr);
    ~TkProfPage() override;

    // The instance oraenv sets up ("tkOracleSid"); empty means the logon database.
    QLineEdit *edOracleSid = nullptr;
    vandrel::rexec::RemoteExecutor *REXec1 = nullptr;

    // The lines of the remote output collected so far (ParseMemo shows them after the
    // command's end).
    const QStringList &parseLines() const { return m_parseLines; }

    static const QString ConnectFirstText;
    static const QString LoginNeededText;

public slots:
    void btnTkProfClick();
    void btnStopTraceClick();
    void fcShapeBtn2Click();
    void cbUnixClick(bool checked);
    void PageControl2Change(int index);
    void TkProfThreadDone(TSQLThread *sender);

    void REXec1Connected(int statusCode, const QString &description);
    void REXec1Disconnected(int statusCode, const QString &description);
    void REXec1Error(int errorCode, const QString &description);
    void REXec1Stdout(const QString &text);
    void REXec1Stderr(const QString &text);

private:
    void RequestTraceFileList();
    void LoadTraceFileList();
    void ParseTkProfOutput();

    void connectTraceSession();
    void startRemote(const QString &command, bool listing);
    bool remoteEnded(); // the remote command's last event: true when it was the page's
    void showStatus(const QString &text); // Label4
    void clearParseMemo();
    void appendStats(const QStringList &lines);
    QString oracleSid() const;
    template <typename F>
    void handled(F &&body);

    Parts m;
    std::shared_ptr<SqlThreadHost> m_threadHost;
    QStringList m_parseLines;
    bool m_requestIsListing = false; // what the remote command in flight is
    // A remote command is under way whose events are the page's: from its start until it
    // ends, or until Terminate supersedes it (a late answer then changes nothing).
    bool m_remoteInFlight = false;
    bool m_closing = false;
    bool m_terminated = false;             // Terminate came during the run under way
    quint64 m_runNumber = 0;               // counts the runs started
    bool m_terminateWhenTraceEnds = false; // ... while its traced statement still ran
};

} // namespace query
