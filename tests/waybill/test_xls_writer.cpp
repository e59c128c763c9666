// The binary workbook writer read back by FreeXL, the library the import
// reads .xls with: cell kinds and values, Korean texts, shared strings that
// run over several records, the format's limits, and the grid's export
// through it.
#include "import/reader/SheetReader.h"
#include "support/TestEnv.h"
#include "ui/grid/SpreadXls.h"
#include "ui/grid/XlsWriter.h"
#include "ui/grid/fpSpread.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QTemporaryDir>
#include <freexl.h>
#include <gtest/gtest.h>

namespace {
struct FreeXlCell {
    int type = 0;
    QString text;
    double number = 0;
};

// Every cell of the first sheet through FreeXL itself.
class FreeXlBook {
public:
    explicit FreeXlBook(const QString& path)
    {
        ok = freexl_open(QFile::encodeName(path).constData(), &handle) == FREEXL_OK;
        unsigned int sheets = 0;
        ok = ok && freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) == FREEXL_OK && sheets == 1;
        const char* name = nullptr;
        ok = ok && freexl_get_worksheet_name(handle, 0, &name) == FREEXL_OK;
        if (ok)
            sheetName = QString::fromUtf8(name);
        ok = ok && freexl_select_active_worksheet(handle, 0) == FREEXL_OK &&
             freexl_worksheet_dimensions(handle, &rows, &cols) == FREEXL_OK;
    }
    ~FreeXlBook()
    {
        if (handle)
            freexl_close(handle);
    }
    FreeXlCell Cell(unsigned row, unsigned short col) const
    {
        FreeXlCell out;
        FreeXL_CellValue v;
        if (freexl_get_cell_value(handle, row, col, &v) != FREEXL_OK)
            return out;
        out.type = v.type;
        if (v.type == FREEXL_CELL_SST_TEXT || v.type == FREEXL_CELL_TEXT)
            out.text = QString::fromUtf8(v.value.text_value);
        else if (v.type == FREEXL_CELL_DOUBLE)
            out.number = v.value.double_value;
        else if (v.type == FREEXL_CELL_INT)
            out.number = v.value.int_value;
        return out;
    }
    const void* handle = nullptr;
    bool ok = false;
    unsigned int rows = 0;
    unsigned short cols = 0;
    QString sheetName;
};

bool isNumber(int type) { return type == FREEXL_CELL_DOUBLE || type == FREEXL_CELL_INT; }
}

TEST(XlsWriter, TextsAndNumbersReadBackCellByCell)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.xls"));
    XlsWriter w(QStringLiteral("택배"));
    w.SetText(0, 0, QStringLiteral("구분번호"), true);
    w.SetText(0, 1, QStringLiteral("체결번호"), true);
    w.SetText(0, 2, QStringLiteral("수량"));
    w.SetText(1, 0, QStringLiteral("12310001"));
    w.SetNumber(1, 2, 15000);
    w.SetNumber(2, 2, -3.25);
    w.SetText(2, 0, QStringLiteral("12310001"));  // a repeated string is shared
    w.SetText(3, 5, QStringLiteral("x"));
    w.SetText(3, 5, QString());                    // an empty text is no cell
    w.SetText(4, 1, QStringLiteral("서울시 중구 세종대로 110 (1층) <3> | ㈜한빛"));
    w.SetColWidth(1, 20);
    w.SetColWidth(3, 5, true);
    EXPECT_FALSE(w.SetText(XlsWriter::kMaxRows, 0, QStringLiteral("x")));
    EXPECT_FALSE(w.SetNumber(0, XlsWriter::kMaxCols, 1));
    ASSERT_TRUE(w.Save(path)) << w.Error().toStdString();

    FreeXlBook b(path);
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(b.sheetName, QStringLiteral("택배"));
    EXPECT_EQ(b.rows, 5u);
    EXPECT_EQ(b.cols, 3);
    struct Want {
        unsigned row;
        unsigned short col;
        bool number;
        QString text;
        double value;
    };
    const Want wants[] = {
        {0, 0, false, QStringLiteral("구분번호"), 0},
        {0, 1, false, QStringLiteral("체결번호"), 0},
        {0, 2, false, QStringLiteral("수량"), 0},
        {1, 0, false, QStringLiteral("12310001"), 0},
        {1, 2, true, {}, 15000},
        {2, 0, false, QStringLiteral("12310001"), 0},
        {2, 2, true, {}, -3.25},
        {4, 1, false, QStringLiteral("서울시 중구 세종대로 110 (1층) <3> | ㈜한빛"), 0},
    };
    for (const Want& x : wants) {
        const FreeXlCell c = b.Cell(x.row, x.col);
        if (x.number) {
            EXPECT_TRUE(isNumber(c.type)) << x.row << "," << x.col << " type " << c.type;
            EXPECT_DOUBLE_EQ(c.number, x.value) << x.row << "," << x.col;
        } else {
            EXPECT_EQ(c.type, FREEXL_CELL_SST_TEXT) << x.row << "," << x.col;
            EXPECT_EQ(c.text, x.text) << x.row << "," << x.col;
        }
    }
    EXPECT_EQ(b.Cell(1, 1).type, FREEXL_CELL_NULL);

    // The import's own reader sees the same sheet.
    SheetBook book;
    ASSERT_TRUE(book.Open(path)) << book.Error().toStdString();
    EXPECT_EQ(book.FileFormat(), SheetBook::Format::Xls);
    SheetTable t;
    ASSERT_TRUE(book.ReadSheet(0, &t)) << book.Error().toStdString();
    EXPECT_EQ(t.Cell(1, 2), QStringLiteral("15000"));
    EXPECT_EQ(t.Cell(2, 2), QStringLiteral("-3.25"));
    EXPECT_EQ(t.Cell(4, 1), QStringLiteral("서울시 중구 세종대로 110 (1층) <3> | ㈜한빛"));
}

TEST(XlsWriter, SharedStringsRunningOverSeveralRecordsStayWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.xls"));
    XlsWriter w;
    // 3000 different texts (about 60 kB of strings, many records), then the
    // longest text written whole (running on into a second record) and one
    // longer still, which is cut.
    const int n = 3000;
    for (int i = 0; i < n; ++i)
        w.SetText(i, 0, QStringLiteral("상품%1 사과박스").arg(i));
    QString full;
    for (int i = 0; full.size() < XlsWriter::kMaxText; ++i)
        full += QChar(0xAC00 + i % 100);
    full.truncate(XlsWriter::kMaxText);
    w.SetText(n, 1, full);
    w.SetText(n, 2, full + QStringLiteral("끝"));
    for (int i = 0; i < n; ++i)
        w.SetNumber(i, 2, i * 1.5);
    ASSERT_TRUE(w.Save(path)) << w.Error().toStdString();

    FreeXlBook b(path);
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(b.rows, unsigned(n + 1));
    for (int i : {0, 1, 700, 1499, 2999}) {
        EXPECT_EQ(b.Cell(unsigned(i), 0).text, QStringLiteral("상품%1 사과박스").arg(i)) << i;
        EXPECT_DOUBLE_EQ(b.Cell(unsigned(i), 2).number, i * 1.5) << i;
    }
    // Compared whole, shown by length only.
    const QString got = b.Cell(unsigned(n), 1).text;
    EXPECT_TRUE(got == full) << got.size() << " characters of " << full.size();
    const QString cut = b.Cell(unsigned(n), 2).text;
    EXPECT_TRUE(cut == full) << cut.size() << " characters of " << full.size();
}

TEST(XlsWriter, TheGridExportWritesNumbersAsNumbersAndTextsAsTexts)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grid.xls"));
    fpSpread sp;
    sp.SetMaxCols(3);
    sp.SetMaxRows(2);
    sp.SetCol(2);
    sp.SetRow(-1);
    sp.SetCellType(fpSpread::CT_Number);
    sp.SetText(1, 1, QStringLiteral("03150001"));  // a text column keeps its leading zero
    sp.SetText(2, 1, QStringLiteral("12"));
    sp.SetText(3, 1, QStringLiteral("볼트<3>"));
    sp.SetText(1, 2, QStringLiteral("03150002"));
    sp.SetText(2, 2, QStringLiteral("0.5"));
    ASSERT_TRUE(SpreadXls::ExportToXls(&sp, path, QStringLiteral("Sheet1"), QString()));
    FreeXlBook b(path);
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(b.Cell(0, 0).text, QStringLiteral("03150001"));
    EXPECT_TRUE(isNumber(b.Cell(0, 1).type));
    EXPECT_DOUBLE_EQ(b.Cell(0, 1).number, 12);
    EXPECT_EQ(b.Cell(0, 2).text, QStringLiteral("볼트<3>"));
    EXPECT_EQ(b.Cell(1, 0).text, QStringLiteral("03150002"));
    EXPECT_DOUBLE_EQ(b.Cell(1, 1).number, 0.5);
}

TEST(XlsWriter, AWorkbookTooLargeForTheFormatIsRefusedNotWrittenEmpty)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    XlsWriter w;
    // About 8 MB of distinct texts: more than the header's allocation table can list.
    for (int r = 0; r < 40000; ++r)
        ASSERT_TRUE(w.SetText(r, 0, QStringLiteral("%1-").arg(r) + QString(100, u'가')));
    const QString path = dir.filePath(QStringLiteral("big.xls"));
    EXPECT_FALSE(w.Save(path));
    EXPECT_FALSE(w.Error().isEmpty());
    EXPECT_FALSE(QFile::exists(path)) << "no empty file left for the courier";
}

namespace {
// A written workbook's first sheet as the import's reader gives it (empty
// after a failure, told).
SheetTable readBack(const QString& path)
{
    SheetBook book;
    SheetTable t;
    if (!book.Open(path) || !book.ReadSheet(0, &t))
        ADD_FAILURE() << book.Error().toStdString();
    return t;
}
}

// A grid written as .xls and read back by the import's reader: texts far
// longer than one record of the format whole, and the hidden rows hidden.
TEST(XlsWriter, TheGridExportKeepsLongTextsWholeAndHiddenRowsHidden)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.xls"));
    auto text = [](int n, int seed) {
        QString s;
        for (int i = 0; i < n; ++i)
            s += i % 7 == 3 ? QChar(u'a' + (i + seed) % 26) : QChar(0xAC00 + (i * 31 + seed) % 11172);
        return s;
    };
    const QList<QString> texts = {text(4110, 1), text(4111, 2), text(6000, 3), text(XlsWriter::kMaxText, 4), QStringLiteral("짧은 글")};
    fpSpread sp;
    sp.SetMaxCols(2);
    sp.SetMaxRows(int(texts.size()) + 1);
    for (int i = 0; i < texts.size(); ++i) {
        sp.SetText(1, i + 1, texts[i]);
        sp.SetText(2, i + 1, QString::number(i));
    }
    sp.SetText(1, int(texts.size()) + 1, QStringLiteral("끝"));
    for (int r : {2, 5}) {
        sp.SetRow(r);
        sp.SetRowHidden(true);
    }
    ASSERT_TRUE(SpreadXls::ExportToXls(&sp, path, QStringLiteral("Sheet1"), QString()));

    const SheetTable t = readBack(path);
    for (int i = 0; i < texts.size(); ++i) {
        const QString got = t.Cell(i, 0);
        EXPECT_TRUE(got == texts[i]) << "row " << i + 1 << ": " << got.size() << " characters of " << texts[i].size();
        EXPECT_EQ(t.Cell(i, 1), QString::number(i));
    }
    EXPECT_EQ(t.Cell(int(texts.size()), 0), QStringLiteral("끝"));
    EXPECT_EQ(t.hiddenRows, (std::vector<int>{1, 4}));
}

namespace {
QByteArray le16(quint32 v) { return QByteArray(1, char(v & 0xff)) + QByteArray(1, char((v >> 8) & 0xff)); }
QByteArray le32(quint32 v) { return le16(v & 0xffff) + le16(v >> 16); }
QByteArray record(quint16 type, const QByteArray& body) { return le16(type) + le16(quint32(body.size())) + body; }
QByteArray utf16(const QString& s)
{
    QByteArray b;
    for (QChar c : s)
        b += le16(c.unicode());
    return b;
}
// A workbook of one sheet whose one cell holds text, its characters split
// over as many CONTINUE records as the format asks.
QByteArray workbookWithText(const QString& text)
{
    auto globals = [&](quint32 sheetAt) {
        QByteArray g = record(0x0809, le16(0x0600) + le16(5) + le16(0x0DBB) + le16(0x07CC) + le32(0) + le32(6));
        g += record(0x0042, le16(1200));
        g += record(0x0085, le32(sheetAt) + QByteArray(2, '\0') + QByteArray(1, char(1)) + QByteArray(1, char(1)) + utf16("S"));
        // The counts alone in the table's first record, the text from the
        // start of the next, as the writer lays out a long text.
        g += record(0x00FC, le32(1) + le32(1));
        QByteArray cur = le16(quint32(text.size())) + QByteArray(1, char(1));
        for (qsizetype i = 0; i < text.size();) {
            const qsizetype n = std::min<qsizetype>((8224 - cur.size()) / 2, text.size() - i);
            cur += utf16(text.mid(i, n));
            i += n;
            if (i < text.size()) {
                g += record(0x003C, cur);
                cur = QByteArray(1, char(1));
            }
        }
        g += record(0x003C, cur);
        return g + record(0x000A, {});
    };
    const QByteArray g = globals(quint32(globals(0).size()));
    QByteArray s = record(0x0809, le16(0x0600) + le16(0x10) + le16(0x0DBB) + le16(0x07CC) + le32(0) + le32(6));
    s += record(0x0200, le32(0) + le32(1) + le16(0) + le16(1) + le16(0));
    s += record(0x00FD, le16(0) + le16(0) + le16(15) + le32(0));
    s += record(0x000A, {});
    return XlsCompound::Wrap(QStringLiteral("Workbook"), g + s);
}
}

// The reader library misreads a text running over more than two records
// (and reads past its buffer doing so): such a file from outside is refused
// with its reason in the reader's log before the library sees it; a text of
// two records is read whole.
TEST(XlsReader, ATextOverMoreRecordsThanTheLibraryReadsIsRefusedNotMisread)
{
    QTemporaryDir dir;
    QString two, three;
    for (int i = 0; i < XlsWriter::kMaxText; ++i)
        two += QChar(0xAC00 + i % 500);
    three = two + QStringLiteral("넘침");
    const struct { const char* name; QString text; bool readable; } cases[] = {
        {"two.xls", two, true}, {"three.xls", three, false}};
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(workbookWithText(c.text));
        f.close();
        SheetBook book;
        const QString log = dir.filePath(QStringLiteral("ILOGFILE.TXT"));
        EXPECT_EQ(book.Open(path, log), c.readable) << c.name << ": " << book.Error().toStdString();
        if (!c.readable) {
            QFile l(log);
            ASSERT_TRUE(l.open(QIODevice::ReadOnly));
            EXPECT_TRUE(QString::fromUtf8(l.readAll()).contains(QStringLiteral("8,221자를 넘어"))) << c.name;
            continue;
        }
        SheetTable t;
        ASSERT_TRUE(book.ReadSheet(0, &t)) << book.Error().toStdString();
        EXPECT_TRUE(t.Cell(0, 0) == c.text) << t.Cell(0, 0).size();
    }
}

// A grid written as .xls, as the courier sheet goes to couriers, with
// hidden columns (working values the window does not show) at the start,
// in the middle and at the end: the sheet holds the shown columns side by
// side, numbers as numbers, and nothing of a hidden one.
TEST(XlsWriter, TheGridExportLeavesHiddenColumnsOut)
{
    struct Case {
        const char* what;
        std::vector<int> hidden;
    } cases[] = {{"first", {1}}, {"middle", {3}}, {"last", {5}}, {"two apart", {2, 4}}};
    const QStringList names = {QStringLiteral("구분번호"), QStringLiteral("site"), QStringLiteral("수취인명"), QStringLiteral("code"),
                               QStringLiteral("수량")};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sheet.xls"));
        fpSpread sp;
        sp.SetMaxCols(5);
        sp.SetMaxRows(3);
        sp.SetCol(5);
        sp.SetRow(-1);
        sp.SetCellType(fpSpread::CT_Number);
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 5; ++c)
                sp.SetText(c, r, c == 5 ? QString::number(r * 10) : names[c - 1] + QString::number(r));
        for (int c : k.hidden) {
            sp.SetCol(c);
            sp.SetColHidden(true);
        }
        ASSERT_TRUE(SpreadXls::ExportToXls(&sp, path, QStringLiteral("Sheet1"), QString()));
        const SheetTable t = readBack(path);
        for (int r = 1; r <= 3; ++r) {
            QStringList want, got;
            for (int c = 1; c <= 5; ++c)
                if (std::find(k.hidden.begin(), k.hidden.end(), c) == k.hidden.end())
                    want << sp.GetText(c, r);
            for (int x = 0; x < 5; ++x)
                got << t.Cell(r - 1, x);
            while (got.size() > want.size() && got.last().isEmpty())
                got.removeLast();
            EXPECT_EQ(got, want) << "row " << r;
        }
        EXPECT_EQ(t.ColCount(), 5 - int(k.hidden.size()));
        if (k.hidden.back() != 5) {
            FreeXlBook b(path);
            ASSERT_TRUE(b.ok);
            EXPECT_TRUE(isNumber(b.Cell(0, static_cast<unsigned short>(4 - k.hidden.size())).type));
        }
    }
}
