#pragma once
#include "options/OptionsRec.h"

#include <QDialog>
#include <QString>
#include <memory>

class QTimer;

namespace Ui {
class OptionsForm;
}

namespace vandrel {

// Which program shows the options dialog, and the record its OK writes.
struct OptionsHost {
    enum class Variant { QueryEditor, Workbench };
    Variant variant = Variant::QueryEditor;
    QString settingsKey;          // "Query Vandrel" or "SQL Vandrel"
    int defaultStatInterval = 5;  // seconds: 5 in the query editor, 2 in the workbench
    QueryEditorOptions *queryOptions = nullptr;
    WorkbenchOptions *workbenchOptions = nullptr;

    // The query editor's: the "Sql*Plus" group; OK stores the interval in milliseconds,
    // the refresh options and the SQL*Plus executable.
    static OptionsHost queryEditor(QueryEditorOptions &options);
    // The workbench's: the picture with its two captions instead of the "Sql*Plus" group;
    // OK stores the interval in seconds.
    static OptionsHost workbench(WorkbenchOptions &options);
};

// The options dialog "Options": shows the option values kept in the host's settings key,
// copies the controls into the host's option record on OK, and saves the controls into
// the key whenever it closes (OK, Cancel or the close box), so a Cancel keeps what was
// changed for the next dialog while the record stays as it was.
//
// The values, all integers: "SoundEffects", "SQLTrace", "KeyClick", "BeepSQLDone",
// "QueryAllRecords", "ReadOnly", "CachedUpdates", "CommitPost" (a box is checked only
// when its value is exactly 1), "SQLStatInterval" (seconds), "SQLBufferSize",
// "SQLStatRadio", "OptimizerGoal", "RefreshMode"; the query editor's dialog also reads the
// string "SQLExeFile" (its window writes it). When the key does not open, the controls
// keep their design values and nothing is saved.
class TOptionsForm : public QDialog {
    Q_OBJECT
public:
    explicit TOptionsForm(OptionsHost host, QWidget *parent = nullptr);
    ~TOptionsForm() override;

    Ui::OptionsForm &form() const { return *ui; }
    QTimer *SQLTimer = nullptr; // the workbench's (no handler)

public slots:
    void FormCreate();
    void tbBuffersizeChange(int position);
    void BitBtn1Click();
    void BitBtn2Click();
    void FormClose();

    void done(int result) override;

private:
    void chooseSqlPlusExecutable();

    std::unique_ptr<Ui::OptionsForm> ui;
    OptionsHost m_host;
    bool m_closed = false;
};

// The hosts' command: a dialog created afresh, without owner, on top, shown modally.
// True when it was confirmed with OK (the host's record then holds its values).
bool showOptionsDialog(const OptionsHost &host);

} // namespace vandrel
