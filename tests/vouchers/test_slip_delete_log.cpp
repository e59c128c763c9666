// Deleting voucher lines, the edit log, the special discounts and the
// code numbering between workstations.
#include "SlipFixture.h"
#include "core/util/ChangedElsewhere.h"
#include <QThread>
#include <mysql.h>
#include <thread>

namespace {
using SlipDelete = SlipTest;
using SlipLog = SlipTest;
using SlipSpecialDC = SlipTest;

struct DeleteCase {
    const char* what;
    int mode;
    int gatype;
    double balance, stock;  // what the delete gives back (change from the saved state)
};
void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.what; }
class SlipDeleteKind : public SlipTest, public ::testing::WithParamInterface<DeleteCase> {};
const DeleteCase kDeletes[] = {
    {"sale", 1, 0, -3300, 3},
    {"provisional sale", 1, 1, -3300, 0},
    {"delivery of a provisional sale", 1, 2, 0, 3},
    {"purchase", 0, 0, -2640, -3},
};
}

TEST_P(SlipDeleteKind, TakesBackWhatWasPosted)
{
    REQUIRE_FIRM();
    const DeleteCase& c = GetParam();
    SCOPED_TRACE(c.what);
    modMain::UseGaSale = true;
    slip.SetBusiMode(c.mode);
    slip.AddInputRow();
    const int r = grid.MaxRows();
    static const char* kinds[] = {"일반", "가출", "가대"};
    grid.SetText(SlipCol::GaType, r, QString::fromUtf8(kinds[c.gatype]));
    grid.SetText(SlipCol::PCode, r, QStringLiteral("P00001"));
    grid.SetText(SlipCol::PName, r, QStringLiteral("볼트"));
    grid.SetText(SlipCol::Qnt, r, QStringLiteral("3"));
    QString code;
    ASSERT_TRUE(slip.RecSave(code, SlipCol::Qnt, r, {}, QStringLiteral("3"), 1));
    slip.AddInputRow();
    const double baln0 = c.mode == 1 ? SaleBaln(QStringLiteral("C0000001")) : BuyBaln(QStringLiteral("C0000001"));
    const double stock0 = Stock(QStringLiteral("P00001"), 1, 1);
    ASSERT_TRUE(slip.RecDelete(r));
    const double baln = c.mode == 1 ? SaleBaln(QStringLiteral("C0000001")) : BuyBaln(QStringLiteral("C0000001"));
    EXPECT_EQ(baln - baln0, c.balance);
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1) - stock0, c.stock);
    EXPECT_EQ(Count(slip.Table()), 0);
    EXPECT_EQ(grid.MaxRows(), 1);  // the row went; the input line is left
    ExpectConsistent();
}

INSTANTIATE_TEST_SUITE_P(EachKind, SlipDeleteKind, ::testing::ValuesIn(kDeletes), CaseName<DeleteCase>);

TEST_F(SlipDelete, ReversesTheStoredLineNotTheGrid)
{
    REQUIRE_FIRM();
    const QString code = NewLine(QStringLiteral("P00001"), QStringLiteral("3"));
    const int r = RowOf(code);
    const double baln = SaleBaln(QStringLiteral("C0000001"));
    // A row that shows another line (customer, quantity, total) deletes nothing.
    const struct {
        int col;
        const char* text;
    } others[] = {{SlipCol::Qnt, "30"}, {SlipCol::Amount, "999999"}, {SlipCol::PCode, "P00002"}, {SlipCol::Day, "17"}};
    for (const auto& o : others) {
        const QString was = grid.Text(o.col, r);
        grid.SetText(o.col, r, QString::fromLatin1(o.text));
        TestEnv::Clear();
        EXPECT_FALSE(slip.RecDelete(r)) << o.col;
        EXPECT_TRUE(HasBox(ChangedElsewhere::GoneText())) << o.col;
        grid.SetText(o.col, r, was);
    }
    ASSERT_TRUE(slip.LoadCustomer(QStringLiteral("C0000002")));
    EXPECT_FALSE(slip.RecDelete(r));
    ASSERT_TRUE(slip.LoadCustomer(QStringLiteral("C0000001")));
    EXPECT_EQ(Count(slip.Table()), 1);
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000001")), baln);
    // What the row shows of the line itself may lag (its warehouse here):
    // the delete takes back the stored line.
    grid.SetText(SlipCol::SHouse, r, QStringLiteral("2"));
    ASSERT_TRUE(slip.RecDelete(r));
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000001")), 1000);
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000002")), 0);
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), 0);
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 2), 0);
    ExpectConsistent();
}

TEST_F(SlipDelete, RefusalsAndQuestions)
{
    REQUIRE_FIRM();
    slip.Settings.editLog = 1;
    const QString a = NewLine(QStringLiteral("P00001"), QStringLiteral("3"));
    const QString b = NewLine(QStringLiteral("P00001"), QStringLiteral("1"));
    slip.AddInputRow();
    // The input line has no code.
    TestEnv::Clear();
    EXPECT_FALSE(slip.RecDelete(grid.MaxRows()));
    EXPECT_TRUE(HasBox(QStringLiteral("전표번호를 찾을 수 없는 줄(행)입니다.")));
    // A line on a statement, for a user other than the administrator.
    slip.Settings.allowEditSale = 1;
    grid.SetText(COL_DEALNO, RowOf(a), QStringLiteral("261216-01-0001"));
    TestEnv::Clear();
    EXPECT_FALSE(slip.RecDelete(RowOf(a)));
    EXPECT_TRUE(HasBox(QStringLiteral("명세표 발행된 자료는 관리자만 삭제할 수 있습니다.")));
    modMain::CurUserCode = QStringLiteral("00");
    // A line with a tax invoice: the default answer keeps it.
    Exec("UPDATE sale SET taxlistno = 'T1' WHERE code = '" + a + "'");
    TestEnv::Clear();
    EXPECT_FALSE(slip.RecDelete(RowOf(a)));
    ASSERT_FALSE(TestEnv::Boxes().isEmpty());
    EXPECT_EQ(TestEnv::Boxes()[0].title, QStringLiteral("계산서번호:T1"));
    EXPECT_EQ(Count("sale"), 2);
    EXPECT_EQ(Count("sale_log"), 0);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    EXPECT_TRUE(slip.RecDelete(RowOf(a)));
    EXPECT_EQ(Count("sale_log", "part = 2 AND saleno = '" + a + "' AND qnt = 3"), 1);
    // Gone meanwhile: a warning, nothing posted, no log row.
    Exec("DELETE FROM sale WHERE code = '" + b + "'");
    const double baln = SaleBaln(QStringLiteral("C0000001"));
    TestEnv::Clear();
    EXPECT_FALSE(slip.RecDeleteDB(b));
    EXPECT_TRUE(HasBox(QStringLiteral("이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다.")));
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000001")), baln);
    EXPECT_EQ(Count("sale_log"), 1);
    // A closed month keeps the line.
    const QString c = NewLine(QStringLiteral("P00001"), QStringLiteral("1"));
    Exec("UPDATE options SET optvalue = '202612' WHERE optname = '마감년월'");
    TestEnv::Clear();
    EXPECT_FALSE(slip.RecDeleteDB(c));
    EXPECT_TRUE(HasBox(QStringLiteral("마감된 월이기 때문에")));
    EXPECT_EQ(Count("sale", "code = '" + c + "'"), 1);
    EXPECT_EQ(Count("sale_log"), 1);
}

TEST_F(SlipLog, AChangeIsTwoRowsOfOneNumberAfterItSucceeded)
{
    REQUIRE_FIRM();
    slip.Settings.editLog = 1;
    modMain::CurSiteCode = 1;
    const QString code = NewLine(QStringLiteral("P00001"), QStringLiteral("3"));
    slip.AddInputRow();
    slip.AddInputRow();  // the line is no longer one of the last two rows
    Exec("UPDATE sale SET ocode = 2 WHERE code = '" + code + "'");
    Exec("UPDATE invn_real SET qnt = qnt - 3 WHERE pcode = 'P00001' AND ocode = 2 AND scode = 1");
    Exec("UPDATE invn_real SET qnt = qnt + 3 WHERE pcode = 'P00001' AND ocode = 1 AND scode = 1");
    ASSERT_TRUE(Edit(code, SlipCol::Qnt, QStringLiteral("5")));
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT_WS(':', logno, part, bmode, saleno, ocode, qnt, amount, total, c_deliver, regucode) "
                   "ORDER BY part) FROM sale_log"),
              QStringLiteral("1:0:1:%1:2:3:3000:3300:1:01,1:1:1:%1:1:5:5000:5500:1:01").arg(code));
    EXPECT_EQ(Text("SELECT COUNT(DISTINCT logtime) FROM sale_log"), QStringLiteral("1"));
    EXPECT_EQ(Text("SELECT LENGTH(logtime) FROM sale_log LIMIT 1"), QStringLiteral("10"));
    // A change that fails leaves no log row.
    Exec("ALTER TABLE invn_real ADD CONSTRAINT chk_log CHECK (qnt > -50)");
    EXPECT_FALSE(Edit(code, SlipCol::Qnt, QStringLiteral("100")));
    EXPECT_EQ(Count("sale_log"), 2);
    Exec("ALTER TABLE invn_real DROP CONSTRAINT chk_log");
    // Each change takes a number of its own from the database.
    ASSERT_TRUE(Edit(code, SlipCol::Price, QStringLiteral("900")));
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(DISTINCT logno ORDER BY logno) FROM sale_log"), QStringLiteral("1,2"));
    // A purchase line: bmode 0 and the defaults of the sales-only columns.
    // The purchase voucher shows purchase lines only (their codes may be
    // the sales lines' codes).
    while (grid.MaxRows() > 0)
        grid.RemoveRow(grid.MaxRows());
    slip.SetBusiMode(0);
    const QString b = NewLine(QStringLiteral("P00001"), QStringLiteral("2"));
    slip.AddInputRow();
    slip.AddInputRow();
    ASSERT_TRUE(Edit(b, SlipCol::Qnt, QStringLiteral("4")));
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT_WS(':', part, qnt, tradetype, c_deliver, proof) ORDER BY part) FROM sale_log "
                   "WHERE bmode = 0"),
              QStringLiteral("0:2:0:1:,1:4:0:1:"));
    // Logging off: nothing.
    slip.Settings.editLog = 0;
    ASSERT_TRUE(Edit(b, SlipCol::Qnt, QStringLiteral("6")));
    EXPECT_EQ(Count("sale_log", "bmode = 0"), 2);
}

TEST_F(SlipSpecialDC, OneRowPerCustomerProductAndSide)
{
    REQUIRE_FIRM();
    slip.SaveSpecialDC(QStringLiteral("2026-12-01"), 500, QStringLiteral("P00001"), QStringLiteral("C0000001"));
    slip.SaveSpecialDC(QStringLiteral("2026-12-16"), 700, QStringLiteral("P00001"), QStringLiteral("C0000001"));
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT_WS(':', part, amount, sdate, edate)) FROM special_dc"),
              QStringLiteral("1:700:2026-12-16:"));
    slip.SetBusiMode(0);
    slip.SaveSpecialDC(QStringLiteral("2026-12-16"), 300, QStringLiteral("P00001"), QStringLiteral("C0000001"));
    EXPECT_EQ(Count("special_dc"), 2);
    // A stored 0 is kept, and offers nothing.
    slip.SaveSpecialDC(QStringLiteral("2026-12-16"), 0, QStringLiteral("P00001"), QStringLiteral("C0000001"));
    EXPECT_EQ(Count("special_dc", "part = 0 AND amount = 0"), 1);
    double dc = -1;
    TestEnv::Clear();
    slip.AskSpecialDC(QStringLiteral("C0000001"), QStringLiteral("P00001"), 0, 3, dc);
    EXPECT_EQ(dc, 0);
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    // Offered per unit with the amount mode 0, for the line otherwise.
    struct Case { int dcMode; int answer; double dc; } cases[] = {{0, modMsgBox::AnsYes, 2100}, {1, modMsgBox::AnsYes, 700},
                                                                 {0, modMsgBox::AnsNo, 0}};
    for (const auto& c : cases) {
        modMain::SlipDCMode = short(c.dcMode);
        TestEnv::QueueAnswers({c.answer});
        slip.AskSpecialDC(QStringLiteral("C0000001"), QStringLiteral("P00001"), 1, 3, dc);
        EXPECT_EQ(dc, c.dc) << c.dcMode << "/" << c.answer;
    }
    EXPECT_TRUE(HasBox(QStringLiteral("특별DC【 700 】을 적용하시겠습니까?")));
    slip.Settings.specialDC = 0;
    slip.AskSpecialDC(QStringLiteral("C0000001"), QStringLiteral("P00001"), 1, 3, dc);
    EXPECT_EQ(dc, 0);
}

// Two workstations of one user save at the same moment: the one whose code
// was taken meanwhile stores its line under the next code.
TEST_F(SlipTest, ACodeTakenByAnotherWorkstationIsNotLost)
{
    REQUIRE_FIRM();
    MYSQL* other = mysql_init(nullptr);
    ASSERT_TRUE(mysql_real_connect(other, nullptr, "root", nullptr, db.Name().toUtf8().constData(), 0,
                                   TestDb::Socket().toUtf8().constData(), 0));
    mysql_set_character_set(other, "euckr");
    // The other workstation has inserted the next code but not yet committed.
    ASSERT_EQ(mysql_query(other, "START TRANSACTION"), 0);
    ASSERT_EQ(mysql_query(other, "INSERT INTO sale (code, ccode, pcode, dealdate, qnt) "
                                 "VALUES ('261216010001', 'C0000002', 'P00002', '2026-12-16', 1)"),
              0);
    std::thread commitLater([other] {
        QThread::msleep(300);
        mysql_query(other, "COMMIT");
    });
    const QString code = NewLine(QStringLiteral("P00001"), QStringLiteral("3"));
    commitLater.join();
    mysql_close(other);
    EXPECT_EQ(code, QStringLiteral("261216010002"));
    EXPECT_EQ(Count("sale"), 2);
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000001")), 4300);
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), -3);
}
