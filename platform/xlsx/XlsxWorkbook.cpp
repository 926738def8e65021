#include "XlsxWorkbook.h"
#include "widgets/Colors.h"

#include "XlsxArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <array>
#include <cstdio>
#include <optional>
#include <xlsxwriter.h>
#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

namespace vxlsx {

namespace {

// Font colours as the suite keeps them ($BBGGRR), turned into libxlsxwriter's $RRGGBB.
lxw_color_t rgbOf(quint32 bgr)
{
    const lxw_color_t rgb = vandrel::colorFromBgr(bgr).rgb() & 0xFFFFFF;
    // libxlsxwriter reads 0 as "no colour": black has its own number.
    return rgb == 0 ? lxw_color_t(LXW_COLOR_BLACK) : rgb;
}

constexpr quint32 BgrBlack = 0;
constexpr quint32 BgrWhite = 0xFFFFFF;
constexpr quint32 BgrRed = 255;
constexpr quint32 BgrBlue = 16711680;
constexpr quint32 BgrGreen = 32768;

QString xlsxErrorText(const QString &what, lxw_error error)
{
    return QStringLiteral("%1: %2").arg(what, QString::fromUtf8(lxw_strerror(error)));
}

// Closes the files libxlsxwriter left open in its temporary folder. The library deletes
// each temporary file as it makes it and, on some failure paths (a full disk while the
// workbook is packed), returns without closing it: the deleted file then keeps its disk
// space for as long as the program runs. Its FILE is lost with the library's workbook,
// so the descriptor is closed.
void closeFilesLeftIn(const QString &folder)
{
#ifdef Q_OS_LINUX
    const QString prefix = QDir(folder).absolutePath() + u'/';
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString &entry : descriptors.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = QFileInfo(descriptors.filePath(entry)).symLinkTarget();
        if (target.startsWith(prefix))
            ::close(entry.toInt());
    }
#else
    Q_UNUSED(folder)
#endif
}

} // namespace

QString sheetNameFor(const QString &title)
{
    QString name = title;
    for (QChar &c : name)
        if (QStringLiteral("[]:*?/\\").contains(c))
            c = QLatin1Char('_');
    while (name.startsWith(QLatin1Char('\'')))
        name.remove(0, 1);
    while (name.endsWith(QLatin1Char('\'')))
        name.chop(1);
    name.truncate(31);
    // Cutting may leave an apostrophe at the end again.
    while (name.endsWith(QLatin1Char('\'')))
        name.chop(1);
    return name.isEmpty() ? QStringLiteral("Sheet1") : name;
}

struct Workbook::Private {
    QString path;
    // The library's temporary files go to a folder of their own beside the workbook, so
    // that any it leaves open can be told from the program's other files.
    std::optional<QTemporaryDir> temporaryFolder;
    QByteArray tmpdir;
    lxw_workbook *workbook = nullptr;
    lxw_worksheet *worksheet = nullptr;
    std::array<lxw_format *, 7> formats{};

    lxw_format *format(CellFormat f) const { return formats[size_t(f)]; }

    lxw_worksheet *sheet() const
    {
        if (!worksheet)
            throw XlsxError(QStringLiteral("The workbook has no worksheet"));
        return worksheet;
    }

    void check(lxw_error error, int row, int column) const
    {
        if (error != LXW_NO_ERROR)
            throw XlsxError(xlsxErrorText(QStringLiteral("Cell R%1C%2").arg(row + 1).arg(column + 1), error));
    }

    void makeFormats()
    {
        lxw_format *header = workbook_add_format(workbook);
        format_set_pattern(header, LXW_PATTERN_SOLID);
        format_set_bg_color(header, rgbOf(BgrBlack));
        format_set_font_color(header, rgbOf(BgrWhite));
        format_set_font_name(header, "Arial");
        format_set_bold(header);
        format_set_font_size(header, 9);
        formats[size_t(CellFormat::Header)] = header;

        const std::pair<CellFormat, quint32> fonts[] = {{CellFormat::Black, BgrBlack},
                                                        {CellFormat::Red, BgrRed},
                                                        {CellFormat::Blue, BgrBlue},
                                                        {CellFormat::Green, BgrGreen},
                                                        {CellFormat::DateTime, BgrGreen}};
        for (const auto &[cellFormat, colour] : fonts) {
            lxw_format *f = workbook_add_format(workbook);
            format_set_font_color(f, rgbOf(colour));
            formats[size_t(cellFormat)] = f;
        }
        format_set_num_format(formats[size_t(CellFormat::DateTime)], "mm/dd/yyyy hh:mm:ss");
    }
};

Workbook::Workbook(const QString &path) : d(std::make_unique<Private>())
{
    d->path = path;
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    // The rows wait in temporary files until the workbook is closed: they go beside the
    // workbook, on the disk the user chose for it, not to the system's temporary folder.
    d->temporaryFolder.emplace(QDir(QFileInfo(path).absolutePath()).filePath(QStringLiteral(".xlsx-XXXXXX")));
    if (!d->temporaryFolder->isValid())
        throw XlsxError(QStringLiteral("Cannot create the workbook %1: %2")
                            .arg(path, d->temporaryFolder->errorString()));
    d->tmpdir = QFile::encodeName(d->temporaryFolder->path()); // kept while the workbook lives
    options.tmpdir = d->tmpdir.data();
    d->workbook = workbook_new_opt(path.toUtf8().constData(), &options);
    if (!d->workbook)
        throw XlsxError(QStringLiteral("Cannot create the workbook %1").arg(path));
    d->makeFormats();
}

Workbook::~Workbook()
{
    // An unclosed workbook is given up: libxlsxwriter has no way to drop one without
    // writing it, so it is written and the caller deletes the file.
    if (d->workbook)
        workbook_close(d->workbook);
    closeFilesLeftIn(d->temporaryFolder->path());
}

QString Workbook::path() const { return d->path; }

void Workbook::addWorksheet(const QString &name)
{
    const QByteArray utf8 = name.toUtf8();
    const lxw_error valid = workbook_validate_sheet_name(d->workbook, utf8.constData());
    if (valid != LXW_NO_ERROR)
        throw XlsxError(xlsxErrorText(QStringLiteral("Worksheet name \"%1\"").arg(name), valid));
    d->worksheet = workbook_add_worksheet(d->workbook, utf8.constData());
    if (!d->worksheet)
        throw XlsxError(QStringLiteral("Cannot add the worksheet \"%1\"").arg(name));
}

void Workbook::setPageSetup(const PageSetup &setup)
{
    lxw_worksheet *ws = d->sheet();
    // Gridlines stay on screen; printing them is the option.
    worksheet_gridlines(ws, setup.printGridlines ? LXW_SHOW_ALL_GRIDLINES : LXW_SHOW_SCREEN_GRIDLINES);
    if (setup.landscape)
        worksheet_set_landscape(ws);
    if (!setup.header.isEmpty() && worksheet_set_header(ws, setup.header.toUtf8().constData()) != LXW_NO_ERROR)
        throw XlsxError(QStringLiteral("Invalid page header \"%1\"").arg(setup.header));
    if (!setup.footer.isEmpty() && worksheet_set_footer(ws, setup.footer.toUtf8().constData()) != LXW_NO_ERROR)
        throw XlsxError(QStringLiteral("Invalid page footer \"%1\"").arg(setup.footer));
    if (setup.repeatFirstRow >= 0)
        worksheet_repeat_rows(ws, lxw_row_t(setup.repeatFirstRow), lxw_row_t(setup.repeatLastRow));
}

void Workbook::writeString(int row, int column, const QString &text, CellFormat format)
{
    QString cut = text.left(MaxStringLength);
    if (cut.size() == MaxStringLength && cut.back().isHighSurrogate())
        cut.chop(1); // never half a character
    d->check(worksheet_write_string(d->sheet(), lxw_row_t(row), lxw_col_t(column), cut.toUtf8().constData(),
                                    d->format(format)),
             row, column);
}

void Workbook::writeNumber(int row, int column, double value, CellFormat format)
{
    d->check(worksheet_write_number(d->sheet(), lxw_row_t(row), lxw_col_t(column), value, d->format(format)), row,
             column);
}

void Workbook::writeDateTime(int row, int column, const QDateTime &value, CellFormat format)
{
    writeDateTime(row, column, value.date(), value.time(), format);
}

void Workbook::writeDateTime(int row, int column, QDate date, QTime time, CellFormat format)
{
    lxw_datetime when{};
    when.year = date.year();
    when.month = date.month();
    when.day = date.day();
    when.hour = time.hour();
    when.min = time.minute();
    when.sec = time.second() + time.msec() / 1000.0;
    d->check(worksheet_write_datetime(d->sheet(), lxw_row_t(row), lxw_col_t(column), &when, d->format(format)), row,
             column);
}

void Workbook::close()
{
    // The rows wait in the worksheet's temporary file, whose failed writes the library
    // does not report: a full disk would leave a complete-looking workbook of fewer rows.
    if (FILE *rows = d->worksheet ? d->worksheet->optimize_tmpfile : nullptr;
        rows && (std::fflush(rows) != 0 || std::ferror(rows)))
        throw XlsxError(QStringLiteral("Cannot write the rows of %1: the disk is full or cannot be written")
                            .arg(d->path));
    lxw_workbook *workbook = d->workbook;
    d->workbook = nullptr;
    d->worksheet = nullptr;
    const lxw_error error = workbook_close(workbook);
    closeFilesLeftIn(d->temporaryFolder->path());
    if (error != LXW_NO_ERROR)
        throw XlsxError(xlsxErrorText(QStringLiteral("Cannot write %1").arg(d->path), error));
    // A write that failed on the way (a full disk) is not always reported by the library:
    // the file it leaves then lacks its end, or the library copied the rows into the
    // sheet without checking the copy and the sheet stops short of its end.
    if (!endsAsAWorkbook(d->path) || !memberEndsWith(d->path, "xl/worksheets/sheet1.xml", "</worksheet>"))
        throw XlsxError(QStringLiteral("Cannot write %1: the file is incomplete (is the disk full?)").arg(d->path));
}

} // namespace vxlsx
