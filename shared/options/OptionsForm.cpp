/*
 * Implements the options dialog shared by the query editor and the workbench. Two tables map
 * settings names to check boxes and radio groups through member pointers, so FormCreate reads them
 * and FormClose writes them in one loop each. The host decides the settings key, the default
 * statistics interval and which options record OK fills. Settings are read once on construction
 * and written on every close, while only OK copies the controls into the host's record.
 */
#include "OptionsForm.h"

#include "pictures/Pictures.h"
#include "settings/OpenKeyGuard.h"
#include "settings/SettingsRoutines.h"
#include "widgets/RadioGroup.h"
#include "ui_OptionsForm.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QTimer>

namespace vandrel {

namespace {

constexpr int DefaultBufferSize = 25;
constexpr int SqlTimerInterval = 3600;

// The check boxes and their values, with the defaults of a first run.
struct FlagValue {
    const char *name;
    // A pointer to a check-box member of the generated form, applied to the dialog's own form as
    // (*ui).*box.
    QCheckBox *Ui::OptionsForm::*box;
    int defaultValue;
};
// Each row is used in both FormCreate and FormClose, so a check box added here is read and stored
// alike.
const FlagValue FlagValues[] = {
    {"SoundEffects", &Ui::OptionsForm::chkSoundEffects, 1},
    {"SQLTrace", &Ui::OptionsForm::chkSQLTrace, 0},
    {"KeyClick", &Ui::OptionsForm::chkKeyClicks, 1},
    {"BeepSQLDone", &Ui::OptionsForm::chkBeepSQLDone, 1},
    {"QueryAllRecords", &Ui::OptionsForm::chkQueryAllRecords, 0},
    {"ReadOnly", &Ui::OptionsForm::chkReadOnly, 0},
    {"CachedUpdates", &Ui::OptionsForm::chkCachedUpdates, 0},
    {"CommitPost", &Ui::OptionsForm::chkCommitPost, 1},
};

// The radio groups and their values.
struct IndexValue {
    const char *name;
    RadioGroup *Ui::OptionsForm::*group;
    int defaultValue;
};
const IndexValue IndexValues[] = {
    {"SQLStatRadio", &Ui::OptionsForm::rbSQLStat, SqlStatAfterEachStatement},
    {"OptimizerGoal", &Ui::OptionsForm::rbOptimizerGoal, OptimizerRule},
    {"RefreshMode", &Ui::OptionsForm::rbRefreshMode, 0},
};

const QString IntervalValue = QStringLiteral("SQLStatInterval");
const QString BufferValue = QStringLiteral("SQLBufferSize");
const QString ExeFileValue = QStringLiteral("SQLExeFile");

// What both records take from the dialog's OK alike.
template <typename Record>
void copyCommonOptions(const Ui::OptionsForm &form, Record &options)
{
    options.BufferSize = form.tbBuffersize->value();
    options.ReadOnly = form.chkReadOnly->isChecked();
    options.CommitPost = form.chkCommitPost->isChecked();
    options.QueryAllRecords = form.chkQueryAllRecords->isChecked();
    options.SQLTrace = form.chkSQLTrace->isChecked();
    options.CachedUpdates = form.chkCachedUpdates->isChecked();
    options.SoundEffects = form.chkSoundEffects->isChecked();
    options.KeyClick = form.chkKeyClicks->isChecked();
    options.BeepSQLDone = form.chkBeepSQLDone->isChecked();
    // The radio groups pass their index as is, so the order of their items fixes what a stored
    // value means.
    options.OptimizerGoal = form.rbOptimizerGoal->itemIndex();
    options.SQLStat = form.rbSQLStat->itemIndex();
}

} // namespace

OptionsHost OptionsHost::queryEditor(QueryEditorOptions &options)
{
    OptionsHost host;
    host.variant = Variant::QueryEditor;
    host.settingsKey = QStringLiteral("Query Vandrel");
    // The interval's unit differs per host: the query editor multiplies it by 1000 on OK, while
    // the workbench keeps it as is.
    host.defaultStatInterval = 5;
    host.queryOptions = &options;
    return host;
}

OptionsHost OptionsHost::workbench(WorkbenchOptions &options)
{
    OptionsHost host;
    host.variant = Variant::Workbench;
    host.settingsKey = QStringLiteral("SQL Vandrel");
    host.defaultStatInterval = 2;
    host.workbenchOptions = &options;
    return host;
}

TOptionsForm::TOptionsForm(OptionsHost host, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::OptionsForm>()), m_host(std::move(host))
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const bool workbench = m_host.variant == OptionsHost::Variant::Workbench;

    // The SQL*Plus group serves only the query editor, whose OK copies its path into SQLExeFile;
    // the workbench shows the logo panel instead.
    ui->gbSqlPlus->setVisible(!workbench);
    ui->pnlLogo->setVisible(workbench);
    if (workbench) {
        ui->MagicLabel1->setText(QStringLiteral("Buffersize=25"));
        ui->imgLogo->setPixmap(picture(Role::Workbench, 48));
        QFont caption = ui->fcLabel1->font();
        caption.setBold(true);
        caption.setPointSize(caption.pointSize() + 6);
        ui->fcLabel1->setFont(caption);
        for (QLabel *label : {ui->fcLabel1, ui->fcLabel2})
            label->setFrameStyle(QFrame::Panel | QFrame::Raised);
        // The timer is created with its interval but not started here.
        SQLTimer = new QTimer(this);
        SQLTimer->setObjectName(QStringLiteral("SQLTimer"));
        SQLTimer->setInterval(SqlTimerInterval);
    }
    setWindowIcon(icon(Role::Options));

    connect(ui->tbBuffersize, &QSlider::valueChanged, this, &TOptionsForm::tbBuffersizeChange);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TOptionsForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TOptionsForm::BitBtn2Click);
    connect(ui->btnSQLExeFile, &QToolButton::clicked, this, &TOptionsForm::chooseSqlPlusExecutable);

    FormCreate();
    // Fixed after FormCreate and the visibility changes, so the size fits the panels actually
    // shown.
    setFixedSize(sizeHint());
}

TOptionsForm::~TOptionsForm() = default;

void TOptionsForm::FormCreate()
{
    OpenKeyGuard key(m_host.settingsKey);
    if (!key.isOpen())
        return; // the design values stay, and the label its design caption
    // Blocks valueChanged while the slider is set, so the explicit call at the end updates the
    // label once.
    const QSignalBlocker quiet(ui->tbBuffersize);
    for (const FlagValue &flag : FlagValues)
        ((*ui).*flag.box)->setChecked(ReadFlagSetting(QString::fromLatin1(flag.name), flag.defaultValue));
    // Values out of range are clipped by the controls themselves.
    ui->spSQLStatInterval->setValue(ReadIntSetting(IntervalValue, m_host.defaultStatInterval));
    ui->tbBuffersize->setValue(ReadIntSetting(BufferValue, DefaultBufferSize));
    for (const IndexValue &index : IndexValues)
        ((*ui).*index.group)->setItemIndex(ReadIntSetting(QString::fromLatin1(index.name), index.defaultValue));
    // Only the query editor reads the SQL*Plus path; the field stays empty for the workbench.
    if (m_host.variant == OptionsHost::Variant::QueryEditor) {
        QString exeFile;
        ReadSetting(ExeFileValue, QString(), exeFile);
        ui->edSQLExeFile->setText(exeFile);
    }
    tbBuffersizeChange(ui->tbBuffersize->value());
}

void TOptionsForm::tbBuffersizeChange(int position)
{
    const QString digits = QString::number(position);
    ui->tbBuffersize->setToolTip(digits);
    ui->MagicLabel1->setText(QStringLiteral("Buffer Size=") + digits);
}

void TOptionsForm::BitBtn1Click()
{
    if (QueryEditorOptions *options = m_host.queryOptions) {
        copyCommonOptions(*ui, *options);
        // The refresh options are set to insert and update whatever rbRefreshMode shows.
        options->RefreshOptions = RefreshOption::AfterInsert | RefreshOption::AfterUpdate;
        // Example: an interval of 5 in the spin box is stored as 5000.
        options->SQLStatInterval = ui->spSQLStatInterval->value() * 1000;
        options->SQLExeFile = ui->edSQLExeFile->text();
    }
    if (WorkbenchOptions *options = m_host.workbenchOptions) {
        copyCommonOptions(*ui, *options);
        options->SQLStatInterval = ui->spSQLStatInterval->value();
    }
    accept();
}

void TOptionsForm::BitBtn2Click() { reject(); }

void TOptionsForm::FormClose()
{
    if (m_closed)
        return;
    m_closed = true;
    // Runs on every close, Cancel included, so the controls' current values are stored even when
    // the host's record is left unchanged.
    OpenKeyGuard key(m_host.settingsKey);
    if (!key.isOpen())
        return;
    for (const FlagValue &flag : FlagValues)
        WriteIntSetting(QString::fromLatin1(flag.name), settingFromCheckState(((*ui).*flag.box)->checkState()));
    WriteIntSetting(IntervalValue, ui->spSQLStatInterval->value());
    WriteIntSetting(BufferValue, ui->tbBuffersize->value());
    for (const IndexValue &index : IndexValues)
        WriteIntSetting(QString::fromLatin1(index.name), ((*ui).*index.group)->itemIndex());
    key.close();
}

void TOptionsForm::done(int result)
{
    // OK, Cancel and the close box all reach done, so the settings are written on each path, and
    // only once because of m_closed.
    FormClose();
    QDialog::done(result);
}

void TOptionsForm::chooseSqlPlusExecutable()
{
    QFileDialog dialog(this, tr("Open"), ui->edSQLExeFile->text());
    dialog.setFileMode(QFileDialog::ExistingFile);
#ifdef Q_OS_WIN
    dialog.setNameFilter(QStringLiteral("*.exe"));
#endif
    // The path changes only when a file was actually chosen.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        ui->edSQLExeFile->setText(dialog.selectedFiles().first());
}

bool showOptionsDialog(const OptionsHost &host)
{
    TOptionsForm dialog(host);
    // True only for OK; the dialog has no parent and is destroyed on return.
    return dialog.exec() == QDialog::Accepted;
}

} // namespace vandrel

#include "moc_OptionsForm.cpp"
