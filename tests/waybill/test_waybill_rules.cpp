// Shipments of the ticked rows, booking-number ranges and texts, the product
// columns of the courier sheet and the export states.
#include "waybill/WaybillRules.h"

#include <gtest/gtest.h>

using namespace WaybillRules;

namespace {
// Rows by a letter per row: '-' unmarked; otherwise the letter names the
// parcel (customer code), marked.
std::vector<Row> rowsOf(const char* pattern)
{
    // Only the letter tells parcels apart, as the other keys are the same in every row. Unmarked
    // rows get the code "x", so a test pattern should not use that letter for a parcel.
    std::vector<Row> out;
    for (const char* p = pattern; *p; ++p) {
        Row r;
        r.marked = *p != '-';
        r.custCode = r.marked ? QString(QLatin1Char(*p)) : QStringLiteral("x");
        r.packageNo = QStringLiteral("L1");
        r.deliverCode = 2;
        r.address = QStringLiteral("서울 중구 1번지");
        r.recipient = QStringLiteral("홍길동");
        out.push_back(r);
    }
    return out;
}

// Shipments as text for comparing: row numbers from 1, commas within a shipment and slashes
// between them. Rows 0 and 1 together and row 2 alone give "1,2/3".
QString shape(const std::vector<Shipment>& ships)
{
    QStringList parts;
    for (const Shipment& s : ships) {
        QStringList rows;
        for (int i : s.rows)
            rows << QString::number(i + 1);
        parts << rows.join(QLatin1Char(','));
    }
    return parts.join(QLatin1Char('/'));
}
}

// A shipment stays open until a marked row of another parcel comes. In "-ab-b" row 2 stands alone,
// and rows 3 and 5 join across the unmarked row 4. In "aba" the third row does not return to the
// first shipment.
TEST(WaybillShipments, MarkedRowsOfOneParcelInARunShareAShipment)
{
    const struct {
        const char* rows;
        const char* shipments;
    } cases[] = {
        {"aa", "1,2"},          // two adjacent rows of one parcel
        {"a-a", "1,3"},         // an unmarked row between them changes nothing
        {"aba", "1/2/3"},       // a marked row of another parcel splits them
        {"---", ""},            // nothing marked
        {"-ab-b", "2/3,5"},
        {"aabb-a", "1,2/3,4/6"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shape(GroupShipments(rowsOf(c.rows))), QString::fromUtf8(c.shipments)) << c.rows;
}

// The two base rows would form one shipment; changing any one key of the second must make two.
TEST(WaybillShipments, EveryKeyAndItsKindCounts)
{
    std::vector<Row> base = rowsOf("aa");
    const std::function<void(Row&)> changes[] = {
        [](Row& r) { r.custCode = QStringLiteral("b"); },
        [](Row& r) { r.packageNo = QStringLiteral("l1"); },          // case counts
        [](Row& r) { r.deliverCode = 3; },
        [](Row& r) { r.address = QStringLiteral("서울 중구  1번지"); },  // blanks count
        [](Row& r) { r.recipient = QStringLiteral("홍길동 "); },
    };
    for (const auto& change : changes) {
        // A fresh copy each time, so that a split comes from this one change and not from an
        // earlier one.
        std::vector<Row> rows = base;
        change(rows[1]);
        EXPECT_EQ(GroupShipments(rows).size(), 2u);
    }
}

TEST(WaybillShipments, StoredNumberIsTheFirstRowThatHasOne)
{
    std::vector<Row> rows = rowsOf("aaa");
    // The shipment holds row indexes from 0.
    const Shipment s{{0, 1, 2}};
    EXPECT_EQ(StoredNumber(rows, s), QString());
    rows[1].checkNo = QStringLiteral("2403150007");
    rows[2].checkNo = QStringLiteral("2403150009");
    EXPECT_EQ(StoredNumber(rows, s), QStringLiteral("2403150007"));
    // A number of 0, or text without leading digits, is none.
    for (const char* none : {"0", "abc"}) {
        // The third row still has 2403150009, yet the result is empty: the first row with any text
        // decides, and the search does not go on past it.
        rows[1].checkNo = QString::fromLatin1(none);
        EXPECT_EQ(StoredNumber(rows, s), QString()) << none;
    }
}

TEST(WaybillNumbers, RangesTextsAndShortForms)
{
    // The digits are the leading digits a user's serials may have, and the range follows from
    // them: 6 and 7 give 6000 to 7999. A user without digits has the full 0 to 9999.
    const struct {
        const char* user;
        const char* digits;
        int start, last;
    } ranges[] = {{"01", "01", 0, 1999},    {"51", "2", 2000, 2999},  {"39", "3", 3000, 3999},
                  {"35", "45", 4000, 5999}, {"45", "67", 6000, 7999}, {"49", "89", 8000, 9999},
                  {"02", "", 0, 9999},      {"00", "", 0, 9999}};
    for (const auto& r : ranges) {
        const SerialRange got = RangeOf(QString::fromLatin1(r.user));
        EXPECT_EQ(got.digits.join(QString()), QString::fromLatin1(r.digits)) << r.user;
        EXPECT_EQ(got.start, r.start) << r.user;
        EXPECT_EQ(got.last, r.last) << r.user;
    }
    const QDate day(2024, 3, 15);
    // Year, month and day in two digits each, then the serial padded to four. The sheet form drops
    // the year, which gives the eight digits the import reads back; the short form drops the month
    // as well.
    EXPECT_EQ(BookingNumber(day, 1), QStringLiteral("2403150001"));
    EXPECT_EQ(BookingNumber(day, 2001), QStringLiteral("2403152001"));
    EXPECT_EQ(SheetNumber(QStringLiteral("2403150001")), QStringLiteral("03150001"));
    EXPECT_EQ(ShortNumber(QStringLiteral("2403150001")), QStringLiteral("150001"));
}

TEST(WaybillTexts, ProductNamesAndColumns)
{
    EXPECT_EQ(StripBracketPrefix(QStringLiteral("[특가]사과박스")), QStringLiteral("사과박스"));
    // Text before the bracket goes too, up to and including the closing one. Without a closing
    // bracket after the opening one the name is left as it is.
    EXPECT_EQ(StripBracketPrefix(QStringLiteral("앞[특가]사과")), QStringLiteral("사과"));
    EXPECT_EQ(StripBracketPrefix(QStringLiteral("사과[박스")), QStringLiteral("사과[박스"));
    EXPECT_EQ(StripBracketPrefix(QStringLiteral("사과]박스[")), QStringLiteral("사과]박스["));
    EXPECT_EQ(ProdSheetName(QStringLiteral("[특가]사과박스"), QStringLiteral("품절")), QStringLiteral("[품절]사과박스"));
    EXPECT_EQ(ProdSheetName(QStringLiteral("[특가]사과박스"), QString()), QStringLiteral("사과박스"));

    ProductTexts t;
    t.Add(QStringLiteral("[특가]사과박스"), QStringLiteral("3"), 255, 15000, QStringLiteral("문앞"), QStringLiteral("<"),
          QStringLiteral(">"));
    EXPECT_EQ(t.first, QStringLiteral("사과박스<3>"));
    EXPECT_EQ(t.firstColor, 255);
    EXPECT_EQ(t.SecondColumn(), QStringLiteral("(T)0015000 [3]"));
    t.Add(QStringLiteral("배"), QString(), 0, 2.5, QStringLiteral("경비실"), QStringLiteral("<"), QStringLiteral(">"));
    EXPECT_EQ(t.first, QStringLiteral("사과박스<3> | 배"));
    EXPECT_EQ(t.messages, QStringLiteral("문앞경비실"));
    // The amounts add up, 15000 + 2.5, with the whole part padded to seven digits. The second item
    // has no option text, so the list in brackets stays [3].
    EXPECT_EQ(t.SecondColumn(), QStringLiteral("(T)0015002.5 [3]"));
}

TEST(WaybillTexts, FirstColumnHoldsAtMost160BytesOfCodePage949)
{
    // 35 Korean characters: 70 bytes in code page 949 (105 in UTF-8).
    const QString item70 = QString(35, QChar(0xAC00));
    ProductTexts t;
    for (int i = 0; i < 4; ++i)
        t.Add(item70, QString(), i + 1, 0, QString(), QString(), QString());
    // Two items and the separator take 70 + 3 + 70 = 143 bytes; a third would make 216, so it
    // opens the second column. The colour of a column is that of its last item, here 2 and 4.
    EXPECT_EQ(t.first, item70 + QStringLiteral(" | ") + item70);
    EXPECT_EQ(t.second, item70 + QStringLiteral(" | ") + item70);
    EXPECT_EQ(t.firstColor, 2);
    EXPECT_EQ(t.secondColor, 4);

    // A first item above 160 bytes: every item goes to the second column.
    ProductTexts big;
    // 81 characters are 162 bytes. The short item after it would fit into the empty first column
    // but follows into the second, which keeps the items in order.
    big.Add(QString(81, QChar(0xAC00)), QString(), 0, 0, QString(), QString(), QString());
    big.Add(QStringLiteral("짧은것"), QString(), 0, 0, QString(), QString(), QString());
    EXPECT_EQ(big.first, QString());
    EXPECT_EQ(big.second, QString(81, QChar(0xAC00)) + QStringLiteral(" | 짧은것"));
    // Exactly 160 bytes still fits.
    ProductTexts edge;
    edge.Add(QString(80, QChar(0xAC00)), QString(), 0, 0, QString(), QString(), QString());
    EXPECT_EQ(edge.first.size(), 80);
}

TEST(WaybillStates, ExportAndSaveTransitions)
{
    // Indexed by the current state, 0 to 3. From 0 an export gives 1, saving gives 2, another
    // export gives 3 and saving leaves it there; one more export leads back to 1. Saving in state
    // 0 changes nothing.
    const int exported[4] = {1, 1, 3, 1};
    const int saved[4] = {0, 2, 2, 3};
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(ExportedState(s), exported[s]) << s;
        EXPECT_EQ(SavedState(s), saved[s]) << s;
    }
}
