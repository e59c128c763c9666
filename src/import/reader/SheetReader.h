#pragma once
// One reader for the spreadsheet files the imports take in: the binary
// workbook (.xls, BIFF 2 to 8) and the zipped XML workbook (.xlsx). Every
// cell arrives as the text the work grid shows:
//   - texts as written (shared strings, inline strings, rich-text runs
//     joined; phonetic guides left out);
//   - numbers in plain decimal form with at most 15 significant digits,
//     without exponent or thousands separators ("1200", "0.5", "-3.25");
//   - cells formatted as dates "yyyy-MM-dd", date and time
//     "yyyy-MM-dd HH:mm:ss", times "HH:mm:ss";
//   - formulas as their cached value; booleans "TRUE" / "FALSE"; errors as
//     their code ("#N/A");
//   - a merged area as its top-left cell (the other cells are empty).
//
//   SheetBook book;
//   if (SheetBook::Test(path) != SheetBook::Readable) ...;
//   if (!book.Open(path, logPath)) ...book.Error()...;
//   SheetTable t;
//   if (book.ReadSheet(0, &t)) ... t.Cell(row, col) ...;   // 0-based
//
// Texts of the zipped workbook have their _xHHHH_ escapes decoded.
// The reader never writes the file. logPath, when given, receives a line
// for each open and each sheet read, and the reason of every failure.
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

// The cells of one sheet, kept sparsely: only rows and cells that hold text
// (row 0 = the sheet's first row). A sheet of one far cell costs one cell.
// The table has a bound on the memory it and the work grid's copy of it may
// take; a sheet beyond it is refused (TooBig), not read on until memory ends.
struct SheetTable {
    struct Row {
        int index = 0;
        std::vector<std::pair<int, QString>> cells;  // in column order
    };
    std::vector<Row> rows;  // in row order
    std::vector<int> hiddenRows;  // rows the sheet hides, in order (.xls)

    // The last row and column holding text, + 1.
    int RowCount() const { return rows.empty() ? 0 : rows.back().index + 1; }
    int ColCount() const { return m_colCount; }
    // Empty where nothing is.
    QString Cell(int row, int col) const;
    // False once the table is over its bound (the text is not kept).
    bool Set(int row, int col, const QString& text);
    // The columns that hold text in some row, in order.
    std::vector<int> UsedColumns() const;
    // What the table takes, and what a grid holding its used columns side
    // by side would take besides (every row as long as its last cell).
    qint64 Bytes() const { return m_bytes; }
    qint64 GridBytes() const;
    bool TooBig() const { return m_tooBig; }
    // The bound, in bytes, for the table and its grid together.
    static qint64 Limit();
    static void SetLimit(qint64 bytes);  // 0: the default

private:
    int m_colCount = 0;
    qint64 m_bytes = 0;
    bool m_tooBig = false;
};

class SheetBook {
public:
    // What Test answers (values as the import frame reports them).
    enum TestResult { NotSheet = 0, Readable = 1, CannotOpen = 2 };
    enum class Format { None, Xls, Xlsx };

    SheetBook();
    ~SheetBook();
    SheetBook(const SheetBook&) = delete;
    SheetBook& operator=(const SheetBook&) = delete;

    // Whether the file is a workbook of a format the reader knows; 2 when
    // the file is there but cannot be opened for reading.
    static TestResult Test(const QString& path);

    // Opens the workbook and lists its sheets; false with Error() set.
    bool Open(const QString& path, const QString& logPath = {});
    void Close();
    bool IsOpen() const;
    Format FileFormat() const;
    QStringList SheetNames() const;
    // Reads sheet index (0-based) into *out; false with Error() set.
    bool ReadSheet(int index, SheetTable* out);
    // The last failure, in Korean.
    QString Error() const { return m_error; }
    // The last ReadSheet failed because the sheet is beyond the bound.
    bool TooBig() const { return m_tooBig; }

    struct Impl;

private:
    void log(const QString& line) const;
    std::unique_ptr<Impl> m_impl;
    QString m_path, m_logPath, m_error;
    bool m_tooBig = false;
};

namespace SheetText {
// A number as the grid shows it: plain decimal, at most 15 significant digits.
QString Number(double v);
// A serial day number of the workbook's calendar (1904 when asked) as the
// text of a date ("yyyy-MM-dd"), a date and time or a time.
enum class DateKind { Date, DateTime, Time };
QString Serial(double serial, DateKind kind, bool date1904 = false);
// What a number format code shows a number as: not a date (-1) or the kind.
int DateKindOfFormat(const QString& formatCode);
int DateKindOfBuiltin(int numFmtId);
// A text of the zipped workbook with its escapes "_x000D_" (any four hex
// digits) turned into their characters; "_x005F_" is the underscore.
QString DecodeEscapes(const QString& text);
}
