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
// The reader never writes the file. logPath, when given, receives a line
// for each open and each sheet read, and the reason of every failure.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// The cells of one sheet, rows of texts (row 0 = the sheet's first row).
struct SheetTable {
    std::vector<QStringList> rows;
    int colCount = 0;

    int RowCount() const { return int(rows.size()); }
    int ColCount() const { return colCount; }
    // Empty outside the used range.
    QString Cell(int row, int col) const;
    void Set(int row, int col, const QString& text);
    // Drops trailing rows that hold no text.
    void TrimEmptyRows();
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

    struct Impl;

private:
    void log(const QString& line) const;
    std::unique_ptr<Impl> m_impl;
    QString m_path, m_logPath, m_error;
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
}
