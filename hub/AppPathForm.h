#pragma once
#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class frmAppPath;
}

namespace hub {

// The path dialog "SQL Vandrel: Set Application Path & Filename": asks for the program of
// a tool (its title, its maker's copyright line and web address above the file name).
// The address label turns red and underlined under the mouse and opens the address when
// clicked.
class TfrmAppPath : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAppPath(QWidget *parent = nullptr);
    ~TfrmAppPath() override;

    Ui::frmAppPath &form() const { return *ui; }

    void setTool(const QString &title, const QString &copyright, const QString &webAddress);
    void setFileName(const QString &path);
    QString fileName() const;

public slots:
    void lblURLMouseEnter();
    void lblURLMouseLeave();
    void lblURLClick();
    void browse();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showAddress(bool hovered);

    std::unique_ptr<Ui::frmAppPath> ui;
    QString m_title;
};

// Makes sure the path names an existing file, asking the user (the path dialog, owned by
// the window) when it does not. However the dialog closes, its file name becomes the
// path; it is not checked again. Returns true when the dialog was shown and closed by OK.
bool SetAppPath(QWidget *window, QString &path, const QString &title, const QString &copyright,
                const QString &webAddress);

} // namespace hub
