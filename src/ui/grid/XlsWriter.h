#pragma once
// A small writer of the binary workbook format (.xls, BIFF8 in a compound
// file) for couriers and other readers that take no .xlsx: one worksheet of
// texts (stored as UTF-16, so Korean stays intact) and numbers, with column
// widths, hidden columns and rows and a bold font for chosen cells.
//
//   XlsWriter w(QStringLiteral("Sheet1"));
//   w.SetText(0, 0, QStringLiteral("구분번호"), true);
//   w.SetNumber(1, 3, 15000);
//   if (!w.Save(path)) ...w.Error()...;
#include <QByteArray>
#include <QString>
#include <map>
#include <vector>

class XlsWriter {
public:
    // The format's own limits of one worksheet.
    static constexpr int kMaxRows = 65536;
    static constexpr int kMaxCols = 256;
    // The longest text of a cell written whole: a text runs on from its
    // record of the string table into one CONTINUE record, which every
    // reader takes (the import's reader library takes no more); longer
    // texts are cut.
    static constexpr int kMaxText = (8224 - 3) / 2 + (8224 - 1) / 2;

    explicit XlsWriter(const QString& sheetName = QStringLiteral("Sheet1"));

    // Rows and columns from 0. Cells outside the limits are refused (false);
    // an empty text leaves the cell empty.
    bool SetText(int row, int col, const QString& text, bool bold = false);
    bool SetNumber(int row, int col, double value, bool bold = false);
    // Width in characters of the default font.
    void SetColWidth(int col, double chars, bool hidden = false);
    void SetRowHidden(int row, bool hidden);

    // The whole file as bytes, and written to path (false with Error()).
    QByteArray Build() const;
    bool Save(const QString& path);
    QString Error() const { return m_error; }

private:
    struct Cell {
        bool number = false;
        bool bold = false;
        double value = 0;
        int sst = -1;
    };
    struct Col {
        double width = 8.43;
        bool hidden = false;
    };
    QByteArray globals(int sheetOffset) const;
    QByteArray sheet() const;
    int intern(const QString& s);

    QString m_sheetName;
    std::map<std::pair<int, int>, Cell> m_cells;  // (row, col)
    std::map<int, Col> m_cols;
    std::vector<int> m_hiddenRows;  // in order
    std::vector<QString> m_strings;
    std::map<QString, int> m_stringIndex;
    int m_stringRefs = 0;
    QString m_error;
};

namespace XlsCompound {
// A compound file holding one stream under the given name.
QByteArray Wrap(const QString& streamName, const QByteArray& stream);
}
