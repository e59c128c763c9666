// The spreadsheet reader against files written by the two writers, and
// against files that are no workbooks or are broken.
#include "import/ImportFrame.h"
#include "import/reader/SheetReader.h"
#include "import/SheetFiles.h"

#include <QCoreApplication>

using SheetFiles::Sheet;

namespace {
// Goes through the calls in the order a reader needs them: test, open, read. It uses EXPECT
// because ASSERT cannot be used in a function that returns a value; after a failure the caller
// gets whatever table there is.
SheetTable readSheet(const QString& path, int index, QStringList* names = nullptr)
{
    SheetBook b;
    EXPECT_EQ(SheetBook::Test(path), SheetBook::Readable) << path.toStdString();
    EXPECT_TRUE(b.Open(path)) << b.Error().toStdString();
    if (names)
        *names = b.SheetNames();
    SheetTable t;
    EXPECT_TRUE(b.ReadSheet(index, &t)) << b.Error().toStdString();
    return t;
}

// Apostrophe, backslash, double quotes and Hangul in one text. Both formats are checked with it,
// so a character lost or wrongly escaped on the way out or back shows up.
const QString kQuoted = QStringLiteral("O'Neil \\ \"대표\" 상사");
}

TEST(SheetReader, XlsxCellsAsTheGridShowsThem)
{
    const QString path = SheetFiles::TempPath(QStringLiteral("cells.xlsx"));
    // A text that begins with # asks the helper for a number cell: #1200 is read back as 1200. The
    // empty third column leaves room for the dates that the callback writes.
    ASSERT_TRUE(SheetFiles::WriteXlsx(
        path,
        {{QStringLiteral("상품목록"),
          {{QStringLiteral("상품명"), QStringLiteral("매입가"), QStringLiteral("일자")},
           {QStringLiteral("볼트 M8"), QStringLiteral("#1200"), QString()},
           {kQuoted, QStringLiteral("#0.1"), QString()},
           {QStringLiteral("큰수"), QStringLiteral("#123456789012"), QString()}}},
         {QStringLiteral("빈시트"), {}}},
        [](lxw_workbook* wb, lxw_worksheet* ws, int sheet) {
            // The callback is called for each sheet. The second one must stay untouched, since it
            // is later expected to have no rows at all.
            if (sheet != 0)
                return;
            lxw_format* date = workbook_add_format(wb);
            format_set_num_format(date, "yyyy-mm-dd");
            lxw_format* korean = workbook_add_format(wb);
            // The quoted Korean words are literals within the format. The reader still has to see
            // a date in it and give it in the same form as the plain one, 2024-03-05.
            format_set_num_format(korean, "yyyy\"년\" mm\"월\" dd\"일\"");
            lxw_format* stamp = workbook_add_format(wb);
            format_set_num_format(stamp, "yyyy-mm-dd hh:mm:ss");
            lxw_format* time = workbook_add_format(wb);
            format_set_num_format(time, "hh:mm");
            lxw_format* money = workbook_add_format(wb);
            format_set_num_format(money, "#,##0");
            lxw_datetime d = {2024, 3, 5, 0, 0, 0};
            // Rows and columns count from 0, so 1, 2 is cell C2. The file holds only a day number
            // plus a format; without the format the reader could not tell it from an amount.
            worksheet_write_datetime(ws, 1, 2, &d, date);
            worksheet_write_datetime(ws, 2, 2, &d, korean);
            lxw_datetime s = {2024, 3, 5, 14, 30, 15};
            worksheet_write_datetime(ws, 3, 2, &s, stamp);
            // A time is a fraction of a day: 0.40625 x 24 = 9.75 hours, which is 09:45. The reader
            // adds the seconds although the format does not show them.
            worksheet_write_number(ws, 4, 2, 0.40625, time);
            worksheet_write_number(ws, 4, 1, 12000, money);
            // The library does not calculate, so the result is handed over with the formula: B2 is
            // 1200, twice that is 2400. The reader is expected to give this stored result and not
            // the formula.
            worksheet_write_formula_num(ws, 5, 1, "=B2*2", nullptr, 2400);
            worksheet_write_formula_str(ws, 5, 0, "=A2&\"!\"", nullptr, "볼트 M8!");
            worksheet_write_boolean(ws, 6, 0, 1, nullptr);
            // Covers A8 to C8. The text belongs to the first cell alone; the other two must read
            // as empty.
            worksheet_merge_range(ws, 7, 0, 7, 2, "병합된 셀", nullptr);
        }));
    QStringList names;
    const SheetTable t = readSheet(path, 0, &names);
    EXPECT_EQ(names, (QStringList{QStringLiteral("상품목록"), QStringLiteral("빈시트")}));
    struct Case {
        int row, col;
        const char* text;
    } cases[] = {
        {0, 0, "상품명"},        {1, 0, "볼트 M8"},        {1, 1, "1200"},        {2, 1, "0.1"},
        {3, 1, "123456789012"}, {1, 2, "2024-03-05"},     {2, 2, "2024-03-05"},  {3, 2, "2024-03-05 14:30:15"},
        {4, 2, "09:45:00"},     {4, 1, "12000"},          {5, 1, "2400"},        {5, 0, "볼트 M8!"},
        {6, 0, "TRUE"},         {7, 0, "병합된 셀"},      {7, 1, ""},            {7, 2, ""},
    };
    // The amount formatted with thousands separators comes back as plain 12000, and the
    // twelve-digit number comes back in full, not in exponent form.
    for (const Case& c : cases)
        EXPECT_EQ(t.Cell(c.row, c.col), QString::fromUtf8(c.text)) << c.row << "," << c.col;
    EXPECT_EQ(t.Cell(2, 0), kQuoted);
    // One more than the highest used row, 7, which holds the merged text.
    EXPECT_EQ(t.RowCount(), 8);
    EXPECT_EQ(t.ColCount(), 3);

    SheetBook b;
    ASSERT_TRUE(b.Open(path));
    SheetTable empty;
    // A sheet without cells is no failure: it reads and has zero rows. An index past the last
    // sheet, as below, is one.
    EXPECT_TRUE(b.ReadSheet(1, &empty));
    EXPECT_EQ(empty.RowCount(), 0);
    EXPECT_FALSE(b.ReadSheet(2, &empty));
    QFile::remove(path);
}

TEST(SheetReader, XlsxInlineStringsOfAStreamingWriter)
{
    // A writer in constant-memory mode writes inline strings, not shared ones.
    const QString path = SheetFiles::TempPath(QStringLiteral("inline.xlsx"));
    // The final true switches the writer to constant-memory mode; the empty braces before it mean
    // that no callback is needed.
    ASSERT_TRUE(SheetFiles::WriteXlsx(path,
                                      {{QStringLiteral("Sheet1"),
                                        {{QStringLiteral("상호"), QStringLiteral("잔액")},
                                         {QStringLiteral("㈜한빛"), QStringLiteral("#-5000")}}}},
                                      {}, true));
    const SheetTable t = readSheet(path, 0);
    EXPECT_EQ(t.Cell(1, 0), QStringLiteral("㈜한빛"));
    EXPECT_EQ(t.Cell(1, 1), QStringLiteral("-5000"));
    QFile::remove(path);
}

TEST(SheetReader, XlsFromTheOtherWriter)
{
    const QString path = SheetFiles::TempPath(QStringLiteral("cells.xls"));
    // The last argument is Python run by the writer, with the sheets in a list. Note that
    // write_merge takes first row, last row, first column, last column, unlike the merge call of
    // the xlsx library.
    ASSERT_TRUE(SheetFiles::WriteXls(
        path,
        {{QStringLiteral("거래처"),
          {{QStringLiteral("상호"), QStringLiteral("기초잔액"), QStringLiteral("등록일")},
           {QStringLiteral("한빛상사"), QStringLiteral("#5000"), QString()},
           {kQuoted, QStringLiteral("#1234.5"), QString()}}},
         {QStringLiteral("둘째"), {{QStringLiteral("x")}}}},
        QStringLiteral("st = xlwt.easyxf(num_format_str='YYYY-MM-DD')\n"
                       "sheets[0].write(1, 2, datetime.date(2024, 3, 5), st)\n"
                       "sheets[0].write_merge(3, 3, 0, 2, '병합')\n"
                       "sheets[0].write(4, 0, xlwt.Formula('B2*2'))\n")));
    QStringList names;
    const SheetTable t = readSheet(path, 0, &names);
    EXPECT_EQ(names, (QStringList{QStringLiteral("거래처"), QStringLiteral("둘째")}));
    EXPECT_EQ(t.Cell(0, 1), QStringLiteral("기초잔액"));
    EXPECT_EQ(t.Cell(1, 0), QStringLiteral("한빛상사"));
    EXPECT_EQ(t.Cell(1, 1), QStringLiteral("5000"));
    EXPECT_EQ(t.Cell(2, 0), kQuoted);
    EXPECT_EQ(t.Cell(2, 1), QStringLiteral("1234.5"));
    // The day is stored as a number here too, and the upper-case format YYYY-MM-DD must be
    // recognised as a date as well.
    EXPECT_EQ(t.Cell(1, 2), QStringLiteral("2024-03-05"));
    EXPECT_EQ(t.Cell(3, 0), QStringLiteral("병합"));
    EXPECT_EQ(t.Cell(3, 1), QString());
    QFile::remove(path);
}

TEST(SheetReader, WhatIsNoWorkbookOrBrokenIsTold)
{
    const QString good = SheetFiles::TempPath(QStringLiteral("good.xlsx"));
    // Five hundred different texts make the file long enough that cutting it in half, or damaging
    // a stretch in the middle, hits real content.
    std::vector<QStringList> rows{{QStringLiteral("상품명")}};
    for (int i = 0; i < 500; ++i)
        rows.push_back({QStringLiteral("상품%1").arg(i)});
    ASSERT_TRUE(SheetFiles::WriteXlsx(good, {{QStringLiteral("S"), rows}}));
    const QByteArray bytes = SheetFiles::ReadBytes(good);
    const QString text = SheetFiles::TempPath(QStringLiteral("text.xlsx"));
    const QString empty = SheetFiles::TempPath(QStringLiteral("empty.xls"));
    const QString cut = SheetFiles::TempPath(QStringLiteral("cut.xlsx"));
    const QString fakeOle = SheetFiles::TempPath(QStringLiteral("fake.xls"));
    // Plain text under an xlsx name: the content has to decide, not the ending.
    ASSERT_TRUE(SheetFiles::WriteBytes(text, "상품명,매입가\n볼트,1200\n"));
    ASSERT_TRUE(SheetFiles::WriteBytes(empty, QByteArray()));
    // A zip keeps its directory at the end, so the first half of the file alone cannot be opened
    // as one.
    ASSERT_TRUE(SheetFiles::WriteBytes(cut, bytes.left(bytes.size() / 2)));
    // Only the first eight bytes look the part and the rest is filler, so a check of the beginning
    // alone must not let it through.
    ASSERT_TRUE(SheetFiles::WriteBytes(fakeOle, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, 'x')));
    for (const QString& p : {text, empty, cut, fakeOle, SheetFiles::TempPath(QStringLiteral("missing.xlsx"))}) {
        EXPECT_EQ(SheetBook::Test(p), SheetBook::NotSheet) << p.toStdString();
        SheetBook b;
        EXPECT_FALSE(b.Open(p)) << p.toStdString();
        // Each refusal has to leave a text that can be shown, including for a file that does not
        // exist.
        EXPECT_FALSE(b.Error().isEmpty());
    }

    // A zip whose sheet part is damaged opens but its sheet does not read;
    // the failure goes to the reader's log.
    QByteArray broken = bytes;
    const QString damaged = SheetFiles::TempPath(QStringLiteral("damaged.xlsx"));
    const QString log = SheetFiles::TempPath(QStringLiteral("ILOGFILE.TXT"));
    // A log left by an earlier run could already contain the word looked for below.
    QFile::remove(log);
    // The parts are compressed: damage bytes in the middle of the file.
    for (qsizetype i = bytes.size() / 3; i < bytes.size() / 3 + 40; ++i)
        broken[i] = char(broken[i] ^ 0x5A);
    ASSERT_TRUE(SheetFiles::WriteBytes(damaged, broken));
    SheetBook b;
    SheetTable t;
    const bool opened = b.Open(damaged, log);
    // The place of the damage decides which step notices it, so a failure at any of them is
    // accepted. What must not happen is a full result of 501 rows, the heading and 500 products.
    // The order also keeps ReadSheet from running on a book that did not open.
    EXPECT_FALSE(opened && b.ReadSheet(0, &t) && t.RowCount() == 501);
    EXPECT_TRUE(SheetFiles::ReadBytes(log).contains(QStringLiteral("실패").toUtf8()));
    for (const QString& p : {good, text, empty, cut, fakeOle, damaged, log})
        QFile::remove(p);
}

TEST(SheetReader, DateFormatsAreToldFromNumberFormats)
{
    using K = SheetText::DateKind;
    // The kind is held as int so that -1, for no date at all, fits beside the values of the enum.
    struct Case {
        const char* code;
        int kind;
    } cases[] = {
        {"yyyy-mm-dd", int(K::Date)},          {"yyyy\"년\" m\"월\" d\"일\"", int(K::Date)},
        {"[$-412]yyyy-mm-dd", int(K::Date)},   {"yyyy-mm-dd hh:mm", int(K::DateTime)},
        {"hh:mm:ss", int(K::Time)},            {"[h]:mm", int(K::Time)},
        {"#,##0", -1},                         {"0.00%", -1},
        {"[Red]#,##0;[Blue]-#,##0", -1},       {"\"day\" 0", -1},
        {"General", -1},                       {"@", -1},
    };
    // The difficult codes have date letters where they mean nothing: the d in [Red] and the quoted
    // "day" must not count. In the other direction, [h]:mm is a time despite its brackets, and the
    // prefix [$-412] does not hide a date.
    for (const Case& c : cases)
        EXPECT_EQ(SheetText::DateKindOfFormat(QString::fromUtf8(c.code)), c.kind) << c.code;
    // A workbook may name a format by its number alone, without a code to examine, so these
    // numbers need a table of their own.
    EXPECT_EQ(SheetText::DateKindOfBuiltin(14), int(K::Date));
    EXPECT_EQ(SheetText::DateKindOfBuiltin(22), int(K::DateTime));
    EXPECT_EQ(SheetText::DateKindOfBuiltin(3), -1);
    // The 1900 calendar of spreadsheets counts a 29 February 1900 that never was. Plain counting
    // from 1 = 1900-01-01 would give 2024-03-06 here, so this line and the next together prove the
    // correction.
    EXPECT_EQ(SheetText::Serial(45356, K::Date), QStringLiteral("2024-03-05"));
    EXPECT_EQ(SheetText::Serial(1, K::Date), QStringLiteral("1900-01-01"));
    // With the last argument true the days count from 1904, where day 0 is already a valid date.
    EXPECT_EQ(SheetText::Serial(0, K::Date, true), QStringLiteral("1904-01-01"));
}

TEST(SheetReader, NumbersReadFromCellTexts)
{
    // The value is that of the number at the start of the text, and whole says whether the text
    // held nothing else: 12,000원 gives 12000 and false. An empty text counts as a complete 0,
    // while abc gives 0 and false.
    struct Case {
        const char* text;
        double value;
        bool whole;
    } cases[] = {
        {"1200", 1200, true},      {"1,200", 1200, true},         {" 12,000 ", 12000, true},
        {"-5,000", -5000, true},   {"1,234.5", 1234.5, true},     {"0.5", 0.5, true},
        {"1.5e3", 1500, true},     {"", 0, true},                 {"abc", 0, false},
        {"12,000원", 12000, false}, {"3.14abc", 3.14, false},       {"면세", 0, false},
        {"0.0", 0, true},          {"- 3", -3, true},             {"1,2,3", 1, false},
        {"1,20", 1, false},        {"1234,567", 1234, false},     {"12,000.5", 12000.5, true},
        {"1,20.5", 1, false},      {"1e20", 1e20, true},          {"-1e308", -1e308, true},
    };
    // Commas are accepted only as proper groups of three. In 1,20 and 1,2,3 reading stops at the
    // first comma and gives 1; in 1234,567 it gives 1234. Neither is passed off as a complete
    // number.
    for (const Case& c : cases) {
        bool whole = false;
        EXPECT_DOUBLE_EQ(ImportFrame::ReadNumber(QString::fromUtf8(c.text), &whole), c.value) << c.text;
        EXPECT_EQ(whole, c.whole) << c.text;
    }
    // Starts as true, so that the false expected below must have been set by the call.
    bool whole = false, range = true;
    EXPECT_EQ(ImportFrame::ReadNumber(QStringLiteral("1e400"), &whole, &range), 0);
    EXPECT_TRUE(whole);
    EXPECT_FALSE(range);  // too large for a double: never read as 0
    // A half goes to the even neighbour: 2.5 to 2, but 3.5 to 4. Rounding halves away from zero
    // would also give 4 for the second, so the first and the negative case are the telling ones.
    EXPECT_EQ(ImportFrame::RoundHalfEven(2.5), 2);
    EXPECT_EQ(ImportFrame::RoundHalfEven(3.5), 4);
    EXPECT_EQ(ImportFrame::RoundHalfEven(-2.5), -2);
}

TEST(SheetReader, EscapedCharactersOfTheZippedWorkbookAreDecoded)
{
    struct Case {
        const char* in;
        const char16_t* out;
    } cases[] = {
        {"a_x000D_b", u"a\rb"},          {"_x0041__x0042_", u"AB"},   {"x_x005F_x0041_", u"x_x0041_"},
        {"_x00e9_", u"\u00e9"},          {"_x12G4_", u"_x12G4_"},     {"_x1234", u"_x1234"},
        {"no escape_", u"no escape_"}, {"_xD55C_", u"\uD55C"},
    };
    // An escape needs exactly four hex digits and its closing underscore, otherwise the text stays
    // as it is. Decoded text is not scanned again: in x_x005F_x0041_ the first escape gives an
    // underscore, and the x0041_ behind it stays literal.
    for (const Case& c : cases)
        EXPECT_EQ(SheetText::DecodeEscapes(QString::fromUtf8(c.in)), QString::fromUtf16(c.out)) << c.in;

    // The writer escapes control characters so; the reader gives them back.
    const QString path = SheetFiles::TempPath(QStringLiteral("escaped.xlsx"));
    ASSERT_TRUE(SheetFiles::WriteXlsx(path, {{QStringLiteral("S"), {}}}, [](lxw_workbook*, lxw_worksheet* ws, int) {
        // XML cannot hold this control character directly, so it reaches the file only as an
        // escape, and the reader has to turn it back.
        worksheet_write_string(ws, 0, 0, "첫줄\x01둘째", nullptr);
    }));
    ASSERT_TRUE(SheetFiles::ReadBytes(path).size() > 0);
    const SheetTable t = readSheet(path, 0);
    EXPECT_EQ(t.Cell(0, 0), QStringLiteral("첫줄\u0001둘째"));
    QFile::remove(path);
}

TEST(SheetReader, CellsAreKeptSparselyInTheirPlaces)
{
    SheetTable t;
    // out of order, overwritten, empty texts ignored
    EXPECT_TRUE(t.Set(5, 16383, QStringLiteral("끝")));
    EXPECT_TRUE(t.Set(0, 2, QStringLiteral("c")));
    EXPECT_TRUE(t.Set(0, 0, QStringLiteral("a")));
    EXPECT_TRUE(t.Set(5, 1, QStringLiteral("b")));
    EXPECT_TRUE(t.Set(5, 1, QStringLiteral("b2")));
    // Accepted but not stored, so row 3 gets no entry of its own and column 4 is missing from the
    // used columns below.
    EXPECT_TRUE(t.Set(3, 4, QString()));
    // Both counts come from the highest position used, 5 and 16383, plus one, although only two
    // rows are really held.
    EXPECT_EQ(t.RowCount(), 6);
    EXPECT_EQ(t.ColCount(), 16384);
    EXPECT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.Cell(0, 0), QStringLiteral("a"));
    EXPECT_EQ(t.Cell(0, 1), QString());
    EXPECT_EQ(t.Cell(5, 1), QStringLiteral("b2"));
    EXPECT_EQ(t.Cell(5, 16383), QStringLiteral("끝"));
    EXPECT_EQ(t.Cell(3, 4), QString());
    EXPECT_EQ(t.UsedColumns(), (std::vector<int>{0, 1, 2, 16383}));
    // A full grid of 6 x 16384 would have 98304 cells; the four that are kept must cost next to
    // nothing.
    EXPECT_LT(t.Bytes() + t.GridBytes(), 4096);

    // The limit is static and so applies to other tables as well. It is set back right after the
    // loop, before any check, so that it cannot reach later tests.
    SheetTable::SetLimit(1000);
    SheetTable small;
    int kept = 0;
    // Ten characters take 20 bytes as UTF-16, so 1000 bytes cannot hold even 50 of them, and with
    // the cost of each cell fewer than 20 are expected. The second condition ends the loop if the
    // limit never takes effect.
    while (small.Set(kept, 0, QStringLiteral("0123456789")) && kept < 1000)
        ++kept;
    SheetTable::SetLimit(0);
    EXPECT_TRUE(small.TooBig());
    EXPECT_LT(kept, 20);
    // Once a table has been found too big it goes on refusing, even though the limit has been
    // lifted by now.
    EXPECT_FALSE(small.Set(999, 0, QStringLiteral("x")));
}

// FreeXL gives a text cut at a NUL; the reader gives it whole, so that the
// import can refuse it rather than store half of it.
TEST(SheetReader, XlsTextWithANulIsReadWhole)
{
    const QString path = SheetFiles::TempPath(QStringLiteral("nul.xls"));
    // The doubled backslash leaves the escape to Python, so the NUL arises there and not within
    // the script text. The two sheets hold such texts in different places, to show that each is
    // put back into its own sheet and cell.
    ASSERT_TRUE(SheetFiles::WriteXls(path,
                                     {{QStringLiteral("첫시트"), {{QStringLiteral("상품명")}, {QStringLiteral("볼트")}}},
                                      {QStringLiteral("둘째"), {{QStringLiteral("상품명")}}}},
                                     QStringLiteral("sheets[0].write(2, 0, '볼트\\x00너트')\n"
                                                    "sheets[1].write(1, 1, 'A\\x00B')\n"
                                                    "sheets[1].write(3, 0, '보통')\n")));
    const SheetTable first = readSheet(path, 0);
    // An ordinary text next to the special one must come through unchanged.
    EXPECT_EQ(first.Cell(1, 0), QStringLiteral("볼트"));
    EXPECT_EQ(first.Cell(2, 0), QStringLiteral("볼트") + QChar(0) + QStringLiteral("너트"));
    const SheetTable second = readSheet(path, 1);
    EXPECT_EQ(second.Cell(1, 1), QStringLiteral("A") + QChar(0) + QStringLiteral("B"));
    EXPECT_EQ(second.Cell(3, 0), QStringLiteral("보통"));
    // The first sheet has its NUL text in this very position; it must not turn up in the second.
    EXPECT_EQ(second.Cell(2, 0), QString());
    QFile::remove(path);
}
