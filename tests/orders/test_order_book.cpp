// The order book's record side: the header with its first line, line
// numbers, header and line writes that find no row, and the parent line's
// state after its child lines are edited or deleted.
#include "OrderFixture.h"

namespace {
using OrderBookTest = OrderTest;
}

TEST_F(OrderBookTest, FirstLineMakesTheHeaderAndLaterLinesTakeTheNextNumber)
{
    REQUIRE_FIRM();
    // InsertDetail takes 0 as a request for a new header and writes the drawn order number back
    // into n, so the later Line calls with the same n append to this order.
    long n = 0;
    OrderHeader h;
    h.part = 0;
    h.route = 1;
    h.ordstate = 1;
    h.ccode = QStringLiteral("C0000002");
    h.orddate = QStringLiteral("2026-12-16");
    // An empty delivery date has to be stored as empty text: CONCAT_WS skips NULL, so a NULL here
    // would lose one field and the expected "2026-12-16||it's urgent" would not match.
    h.deldate = QStringLiteral("");
    h.bigo = QStringLiteral("it's urgent");
    h.gcode = 0;
    OrderLine l;
    l.pcode = QStringLiteral("P00001");
    l.pname = QStringLiteral("볼트 'M6'");
    l.ordqnt = 5;
    l.price = 800;
    int seq = 0;
    ASSERT_TRUE(OrderBook::InsertDetail(n, h, l, seq));
    EXPECT_GT(n, 0);
    EXPECT_EQ(seq, 1);
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', part, route, ordstate, ocode, ccode, orddate, deldate, bigo, gcode) "
                                  "FROM ordbook_m WHERE ordno = %1").arg(n)),
              QStringLiteral("0|1|1|1|C0000002|2026-12-16||it's urgent|0"));
    EXPECT_EQ(Text(QStringLiteral("SELECT LENGTH(ordtime) FROM ordbook_m WHERE ordno = %1").arg(n)), QStringLiteral("10"));
    // A parent line carries its own number in parentseq. Queries for child lines therefore need
    // seq <> parentseq as well, or the parent counts as its own child.
    EXPECT_EQ(Row(n, 1, "pname, parentseq, delqnt, deltype"), QStringLiteral("볼트 'M6'|1|0|0"));
    // The second line adds no header; after line 2 goes the next is 4.
    const long first = n;
    EXPECT_EQ(Line(n, QStringLiteral("P00002"), 1, 150, 0), 2);
    EXPECT_EQ(Line(n, QStringLiteral("P00002"), 1, 150, 0), 3);
    EXPECT_EQ(n, first);
    EXPECT_EQ(Count(QStringLiteral("ordbook_m")), 1);
    ASSERT_EQ(OrderBook::DeleteLine(n, 2, false), OrderBook::DeleteResult::Done);
    EXPECT_EQ(Line(n, QStringLiteral("P00002"), 1, 150, 0), 4);
}

TEST_F(OrderBookTest, WritesThatFindNoRowAreToldAndRefused)
{
    REQUIRE_FIRM();
    TestEnv::Clear();
    EXPECT_FALSE(OrderBook::UpdateMaster(0, QStringLiteral("deldate"), QStringLiteral("2026-12-20"), true));
    EXPECT_TRUE(HasBox(QStringLiteral("전표코드 정의 오류입니다.")));
    long n = 0;
    const int seq = Line(n, QStringLiteral("P00001"), 10, 1000);
    // Only the columns the window writes; a column name from elsewhere is no statement.
    EXPECT_FALSE(OrderBook::UpdateMaster(n, QStringLiteral("part = 0, ccode"), QStringLiteral("X"), true));
    EXPECT_EQ(Text(QStringLiteral("SELECT part FROM ordbook_m WHERE ordno = %1").arg(n)), QStringLiteral("1"));
    EXPECT_TRUE(OrderBook::UpdateMaster(n, QStringLiteral("deldate"), QString(), true));
    EXPECT_EQ(Text(QStringLiteral("SELECT deldate FROM ordbook_m WHERE ordno = %1").arg(n)), QString());
    EXPECT_TRUE(OrderBook::UpdateMaster(n, QStringLiteral("shop_memo"), QStringLiteral("문 앞 '경비실'"), true));
    EXPECT_EQ(Text(QStringLiteral("SELECT shop_memo FROM ordbook_m WHERE ordno = %1").arg(n)), QStringLiteral("문 앞 '경비실'"));
    // Another workstation deleted the order meanwhile.
    Exec(QStringLiteral("DELETE FROM ordbook_m WHERE ordno = %1").arg(n));
    TestEnv::Clear();
    EXPECT_FALSE(OrderBook::UpdateMaster(n, QStringLiteral("bigo"), QStringLiteral("메모"), true));
    EXPECT_TRUE(HasBox(QStringLiteral("주문서 자료를 찾을 수 없습니다.")));
    // The DELETE above names only the header, yet line writes must answer Missing too: a line may
    // not change once its order is gone. They report through LineWrite, where UpdateMaster returns
    // a bool.
    EXPECT_EQ(OrderBook::UpdateColumn(n, seq, QStringLiteral("price"), QStringLiteral("900")), OrderBook::LineWrite::Missing);
    EXPECT_EQ(OrderBook::UpdateProduct(n, seq, QStringLiteral("P00002"), QStringLiteral("너트"), QString(), 150),
              OrderBook::LineWrite::Missing);
}

TEST_F(OrderBookTest, NameEditCarriesTheProductToTheChildLines)
{
    REQUIRE_FIRM();
    long n = 0;
    const int s = Line(n, QStringLiteral("P00001"), 30, 1000);
    ASSERT_TRUE(Deliver(n, s, 10, 0, 0, false));
    ASSERT_TRUE(Deliver(n, s, 5, 0, 0, false));
    ASSERT_EQ(OrderBook::UpdateProduct(n, s, QStringLiteral("P00002"), QStringLiteral("너트"), QStringLiteral("M8"), 150),
              OrderBook::LineWrite::Done);
    // Three matches mean the parent and both children took the code, name, pnorm and price. The
    // count is not limited to order n, so it relies on no other order holding such rows.
    EXPECT_EQ(Count(QStringLiteral("ordbook_d"), QStringLiteral("pcode = 'P00002' AND pname = '너트' AND pnorm = 'M8' AND price = 150")), 3);
}

namespace {
// What happens to the parent line (30 ordered) after a change to its child
// lines, from a start of deliveries.
struct ParentCase {
    const char* what;
    std::vector<double> deliveries;  // child lines, in order
    enum Op { EditChild, DeleteChild, DeleteParent } op;
    int child;       // 0-based index of the child line changed
    double qnt;      // new quantity of EditChild
    // Also picks the check: below 0 the test looks for leftover rows of the group instead of
    // reading the parent, and delqnt is ignored.
    int state;       // parent deltype afterwards (-1: parent gone)
    double delqnt;   // parent delqnt afterwards
    int rows;        // rows of the line group afterwards
};
void PrintTo(const ParentCase& c, std::ostream* os) { *os << c.what; }
class ParentState : public OrderTest, public ::testing::WithParamInterface<ParentCase> {};
// An edit replaces the child's quantity: in the first case 10 becomes 30, not 40. The parent's
// delqnt is the sum over its children and it closes when that reaches 30, so {10, 20} with the
// second set to 10 gives 20 and state 0.
const ParentCase kParentCases[] = {
    {"child raised to the whole order closes the parent", {10}, ParentCase::EditChild, 0, 30, 1, 30, 2},
    {"child lowered again reopens it", {10, 20}, ParentCase::EditChild, 1, 10, 0, 20, 3},
    {"second child raised closes it", {10, 5}, ParentCase::EditChild, 1, 20, 1, 30, 3},
    {"deleting the last child of a closed parent reopens it", {10, 20}, ParentCase::DeleteChild, 1, 0, 0, 10, 2},
    {"deleting the first of two children keeps the second's quantity", {10, 20}, ParentCase::DeleteChild, 0, 0, 0, 20, 2},
    {"deleting the parent takes its children", {10, 5}, ParentCase::DeleteParent, 0, 0, -1, 0, 0},
};
// GoogleTest allows only letters, digits and underscores in these names, so "second's quantity"
// becomes "second_s_quantity". Labels that differ only in punctuation would collide.
std::string CaseName(const ::testing::TestParamInfo<ParentCase>& info)
{
    std::string s = info.param.what;
    for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return s;
}
}

TEST_P(ParentState, AfterChildChange)
{
    REQUIRE_FIRM();
    const ParentCase& c = GetParam();
    long n = 0;
    const int p = Line(n, QStringLiteral("P00001"), 30, 1000);
    const int other = Line(n, QStringLiteral("P00002"), 4, 150);  // another line, never touched
    // Each starting quantity is below 30, since a delivery of the whole line in one step closes
    // the parent without making a child row.
    for (double q : c.deliveries)
        ASSERT_TRUE(Deliver(n, p, q, 0, 0, false));
    const int child = int(Num(QStringLiteral("SELECT seq FROM ordbook_d WHERE ordno = %1 AND parentseq = %2 AND seq <> %2 "
                                             "ORDER BY seq LIMIT %3, 1").arg(n).arg(p).arg(c.child)));
    switch (c.op) {
    case ParentCase::EditChild: {
        int st = -1;
        ASSERT_EQ(OrderBook::UpdateChildQnt(n, child, p, c.qnt, &st), OrderBook::LineWrite::Done);
        EXPECT_EQ(st, c.state);
        break;
    }
    case ParentCase::DeleteChild:
        // The parent's number goes along so that its delqnt and deltype can follow the children
        // that remain.
        ASSERT_EQ(OrderBook::DeleteLine(n, child, false, p), OrderBook::DeleteResult::Done);
        break;
    case ParentCase::DeleteParent:
        ASSERT_EQ(OrderBook::DeleteLine(n, p, true), OrderBook::DeleteResult::Done);
        break;
    }
    if (c.state < 0) {
        EXPECT_EQ(Count(QStringLiteral("ordbook_d"), QStringLiteral("ordno = %1 AND (seq = %2 OR parentseq = %2)").arg(n).arg(p)), 0);
    } else {
        EXPECT_EQ(Num(QStringLiteral("SELECT deltype FROM ordbook_d WHERE ordno = %1 AND seq = %2").arg(n).arg(p)), c.state);
        EXPECT_DOUBLE_EQ(Num(QStringLiteral("SELECT delqnt FROM ordbook_d WHERE ordno = %1 AND seq = %2").arg(n).arg(p)), c.delqnt);
    }
    EXPECT_EQ(Count(QStringLiteral("ordbook_d"), QStringLiteral("ordno = %1 AND seq <> %2").arg(n).arg(other)), c.rows);
    EXPECT_EQ(Row(n, other, "ordqnt, delqnt, deltype"), QStringLiteral("4|0|0"));
}

INSTANTIATE_TEST_SUITE_P(Cases, ParentState, ::testing::ValuesIn(kParentCases), CaseName);

TEST_F(OrderBookTest, DeletingAnOrderTakesItsLines)
{
    REQUIRE_FIRM();
    long n = 0;
    const int p = Line(n, QStringLiteral("P00001"), 30, 1000);
    Line(n, QStringLiteral("P00002"), 4, 150);
    ASSERT_TRUE(Deliver(n, p, 10, 0, 0, false));
    ASSERT_EQ(OrderBook::DeleteOrder(n), OrderBook::DeleteResult::Done);
    EXPECT_EQ(Count(QStringLiteral("ordbook_d"), QStringLiteral("ordno = %1").arg(n)), 0);
    TestEnv::Clear();
    // With the header gone a second delete has nothing to find; it answers Missing and tells the
    // user rather than passing as done.
    EXPECT_EQ(OrderBook::DeleteOrder(n), OrderBook::DeleteResult::Missing);
    EXPECT_TRUE(HasBox(QStringLiteral("삭제도중 오류가 발생하였습니다.")));
}
