#include "AppPathForm.h"

#include "core/Errors.h"
#include "process/ProcessLauncher.h"
#include "widgets/Messages.h"
#include "AppPathFormUi.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMouseEvent>
#include <QUrl>

namespace hub {

// The event filter on the address label routes its hover and click events to eventFilter; the two
// shape buttons accept and reject the dialog.
TfrmAppPath::TfrmAppPath(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmAppPath>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(528, 180);

    QFont title(QStringLiteral("Arial"));
    title.setPixelSize(24);
    title.setBold(true);
    ui->LblTitle->setFont(title);
    QFont message(QStringLiteral("Arial"));
    message.setPixelSize(13);
    message.setBold(true);
    ui->lblMessage->setFont(message);
    ui->lblMessage->setStyleSheet(QStringLiteral("QLabel { color: blue; }"));
    // Starts the address in its not-hovered look: blue, no underline, default cursor.
    showAddress(false);

    ui->lblURL->installEventFilter(this);
    connect(ui->fcShapeBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->fcShapeBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btnBrowse, &QToolButton::clicked, this, &TfrmAppPath::browse);
}

TfrmAppPath::~TfrmAppPath() = default;

void TfrmAppPath::setTool(const QString &title, const QString &copyright, const QString &webAddress)
{
    // The title is kept so that browse can name the tool in its file dialog's caption.
    m_title = title;
    ui->LblTitle->setText(title);
    ui->lblCopyright->setText(copyright);
    ui->lblURL->setText(webAddress);
}

void TfrmAppPath::setFileName(const QString &path) { ui->DCFileNameEdit1->setText(path); }

QString TfrmAppPath::fileName() const { return ui->DCFileNameEdit1->text(); }

void TfrmAppPath::showAddress(bool hovered)
{
    QFont font = ui->lblURL->font();
    font.setUnderline(hovered);
    ui->lblURL->setFont(font);
    ui->lblURL->setStyleSheet(hovered ? QStringLiteral("QLabel { color: red; }") : QStringLiteral("QLabel { color: blue; }"));
    if (hovered)
        ui->lblURL->setCursor(Qt::PointingHandCursor);
    else
        ui->lblURL->unsetCursor();
}

void TfrmAppPath::lblURLMouseEnter() { showAddress(true); }
void TfrmAppPath::lblURLMouseLeave() { showAddress(false); }

void TfrmAppPath::lblURLClick()
{
    // An address given without a scheme is still accepted because QUrl::fromUserInput fills one
    // in. A launcher error is shown as a message rather than escaping the event handler.
    const QString address = ui->lblURL->text().trimmed();
    if (address.isEmpty())
        return;
    try {
        vandrel::processLauncher().openAddress(QUrl::fromUserInput(address));
    } catch (const vandrel::Error &error) {
        vandrel::showPlainMessage(this, error.message());
    }
}

void TfrmAppPath::browse()
{
    // The file dialog starts in the folder of whatever path the edit holds.
    QFileDialog dialog(this, QStringLiteral("Locate %1 Executable").arg(m_title), QFileInfo(fileName()).path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
#ifdef Q_OS_WIN
    dialog.setNameFilter(QStringLiteral("Executables (*.exe)"));
#endif
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        setFileName(QDir::toNativeSeparators(dialog.selectedFiles().first()));
}

bool TfrmAppPath::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->lblURL) {
        switch (event->type()) {
        case QEvent::Enter: lblURLMouseEnter(); break;
        case QEvent::Leave: lblURLMouseLeave(); break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                lblURLClick();
            break;
        default: break;
        }
    }
    // Events are passed on, not consumed, so the label still gets its own handling.
    return QDialog::eventFilter(watched, event);
}

bool SetAppPath(QWidget *window, QString &path, const QString &title, const QString &copyright,
                const QString &webAddress)
{
    // An existing file needs no asking: false is returned and path is left untouched.
    if (!path.isEmpty() && QFileInfo(path).isFile())
        return false;
    TfrmAppPath dialog(window);
    dialog.setTool(title, copyright, webAddress);
    dialog.setFileName(path);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The edit's text is written back even on cancel, so the caller must check the returned flag.
    path = dialog.fileName();
    return accepted;
}

} // namespace hub

#include "moc_AppPathForm.cpp"
