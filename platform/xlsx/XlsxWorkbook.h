#pragma once
#include <QDateTime>
#include <QString>
#include <memory>
#include <stdexcept>

namespace vxlsx {

// Any failure of the workbook: libxlsxwriter's own text, with what was being done.
class XlsxError : public std::runtime_error {
public:
    explicit XlsxError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The cell formats a workbook offers. They are made once when the workbook is created
// (a format per cell would grow the styles without bound).
enum class CellFormat {
    None,     // the default font
    Header,   // white bold Arial 9 on black
    Black,    // font colours of the data cells
    Red,
    Blue,
    Green,
    DateTime, // "mm/dd/yyyy hh:mm:ss", green
};

// The page setup of a worksheet (only what the exports use).
struct PageSetup {
    bool printGridlines = false;
    bool landscape = false;
    QString header;          // Excel header codes, e.g. "&C&B &A"
    QString footer;
    int repeatFirstRow = -1; // 0-based rows printed at the top of every page; -1: none
    int repeatLastRow = -1;
};

// The largest cell text a worksheet keeps.
constexpr int MaxStringLength = 32767;
// Rows of one worksheet (1-based row numbers run up to this).
constexpr int MaxRows = 1048576;

// Turns any title into a name a worksheet accepts: []:*?/\ become "_", apostrophes at
// either end are dropped, at most 31 characters; an empty result is "Sheet1".
QString sheetNameFor(const QString &title);

// A workbook written in constant-memory mode: one worksheet, rows written in order
// (row by row, any column order within a row). Writes raise XlsxError. The file is
// complete only after close(); a workbook destroyed unclosed leaves its file unfinished,
// and the caller deletes it.
class Workbook {
public:
    explicit Workbook(const QString &path); // raises XlsxError
    ~Workbook();
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;

    QString path() const;

    // Adds the (only) worksheet; the name must be valid (see sheetNameFor).
    void addWorksheet(const QString &name);
    void setPageSetup(const PageSetup &setup);

    // 0-based row and column.
    void writeString(int row, int column, const QString &text, CellFormat format); // cut at MaxStringLength
    void writeNumber(int row, int column, double value, CellFormat format);
    void writeDateTime(int row, int column, const QDateTime &value, CellFormat format);
    // The same from its date and time as they stand, without a time zone.
    void writeDateTime(int row, int column, QDate date, QTime time, CellFormat format);

    // Writes the file and ends the workbook; raises on failure.
    void close();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vxlsx
