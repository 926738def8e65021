/*
 * Writes every record of a fetched data set into "bare.xlsx" in `folder` through libxlsxwriter
 * alone, as the baseline the worksheet benchmarks compare against. It writes a header row of field
 * names, then one sheet row per record, with the cell format picked by field type and, for
 * numbers, by sign. The time counted runs from before the workbook is created until
 * `workbook_close` has written the file, on the clock passed in, and the file is deleted
 * afterwards.
 */
#include "BareWorksheet.h"
#include "db/DataSet.h"

#include <QDir>
#include <QFile>
#include <xlsxwriter.h>

namespace bench {

double bareWorksheet(vdb::DataSet &ds, const QString &folder, double (*clock)())
{
    const double started = clock();
    const QByteArray file = QDir(folder).filePath(QStringLiteral("bare.xlsx")).toUtf8();
    lxw_workbook_options options{};
    // Constant-memory mode flushes each row once a later row is started, so cells must be written
    // in ascending row order, as the loops below do.
    options.constant_memory = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(file.constData(), &options);
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Bench");
    lxw_format *header = workbook_add_format(book);
    format_set_pattern(header, LXW_PATTERN_SOLID);
    format_set_bg_color(header, 0x000000);
    format_set_font_color(header, 0xFFFFFF);
    format_set_font_name(header, "Arial");
    format_set_bold(header);
    format_set_font_size(header, 9);
    lxw_format *black = workbook_add_format(book);
    format_set_font_color(black, 0x000000);
    lxw_format *blue = workbook_add_format(book);
    format_set_font_color(blue, 0x0000FF);
    lxw_format *red = workbook_add_format(book);
    format_set_font_color(red, 0xFF0000);
    lxw_format *date = workbook_add_format(book);
    format_set_font_color(date, 0x008000);
    format_set_num_format(date, "mm/dd/yyyy hh:mm:ss");

    const int fields = ds.fieldCount();
    for (int f = 0; f < fields; ++f)
        worksheet_write_string(sheet, 0, lxw_col_t(f), ds.fieldDef(f).name.toUtf8().constData(), header);
    QByteArray text;
    for (int row = 0; row < ds.recordCount(); ++row) {
        for (int f = 0; f < fields; ++f) {
            // A null leaves its cell empty, with no format at all.
            if (ds.isNull(row, f))
                continue;
            // Row 0 holds the header, so record 0 goes to sheet row 1.
            const lxw_row_t r = lxw_row_t(row + 1);
            switch (ds.fieldDef(f).type) {
            case vdb::FieldType::Integer: {
                const double v = double(ds.integer(row, f));
                // Negative values take `red` and zero or positive ones take `blue`: -3 is written
                // red, 0 blue.
                worksheet_write_number(sheet, r, lxw_col_t(f), v, v < 0 ? red : blue);
                break;
            }
            case vdb::FieldType::Float: {
                const double v = ds.real(row, f);
                worksheet_write_number(sheet, r, lxw_col_t(f), v, v < 0 ? red : blue);
                break;
            }
            case vdb::FieldType::Date: {
                const QDateTime t = ds.dateTime(row, f);
                // Only whole seconds are passed on; milliseconds are dropped.
                lxw_datetime when{t.date().year(), t.date().month(), t.date().day(), t.time().hour(),
                                  t.time().minute(), double(t.time().second())};
                worksheet_write_datetime(sheet, r, lxw_col_t(f), &when, date);
                break;
            }
            default: {
                QByteArrayView stored;
                // Bytes the data set already holds as UTF-8 are taken directly; any other value is
                // converted from its text.
                if (ds.storedUtf8(row, f, stored)) {
                    text = stored.toByteArray();
                } else {
                    text = ds.text(row, f).toUtf8();
                }
                worksheet_write_string(sheet, r, lxw_col_t(f), text.constData(), black);
                break;
            }
            }
        }
    }
    // Closing writes the file, so the writing falls inside the measured time.
    workbook_close(book);
    const double seconds = clock() - started;
    // The file is removed after the clock is read, so deleting it is not counted.
    QFile::remove(QString::fromUtf8(file));
    return seconds;
}

} // namespace bench
