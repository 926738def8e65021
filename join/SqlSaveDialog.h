#pragma once
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace join {

// The join builder's save dialog (SaveDialog1): asks for a SQL file (default extension
// "sql", filter "SQL Files|*.sql") and keeps the last file chosen in it for the rest of
// the run, the target of every later Save and Run.
class SqlSaveDialog : public QObject {
    Q_OBJECT
public:
    // Asks for the file; gets the window and the file name chosen before (empty at
    // first) and gives the chosen one, empty when the user cancels.
    using Chooser = std::function<QString(QWidget *parent, const QString &current)>;

    explicit SqlSaveDialog(QObject *parent = nullptr);

    // Shows the dialog; true when a file was chosen, which fileName() then gives.
    bool execute(QWidget *parent);
    QString fileName() const { return m_fileName; }

    // Tests answer the dialog here.
    void setChooser(Chooser chooser) { m_chooser = std::move(chooser); }

private:
    QString m_fileName;
    Chooser m_chooser;
};

} // namespace join
