// A voucher left open over a purge: the purge takes its line away and frees
// the line's code, another workstation logged in as the same user saves a
// new line of the day under that code, and the open voucher then deletes
// or edits "its" line. It must meet its own line or nothing.
#include "SlipWindowFixture.h"
#include "core/util/ChangedElsewhere.h"
#include "support/OtherWorkstation.h"

namespace {
struct FreedCase {
    const char* what;
    int mode;  // 1 sales, 0 purchases
};
void PrintTo(const FreedCase& c, std::ostream* os) { *os << c.what; }
const FreedCase kFreed[] = {{"sales", 1}, {"purchases", 0}};
}

class SlipFreedCode : public SlipWindow, public ::testing::WithParamInterface<FreedCase> {
protected:
    double Baln(const QString& c) { return GetParam().mode == 1 ? SaleBaln(c) : BuyBaln(c); }
    QString Table() const { return GetParam().mode == 1 ? QStringLiteral("sale") : QStringLiteral("buy"); }
    QString LineOf(const QString& code)
    {
        return Text("SELECT CONCAT(ccode, '|', pcode, '|', qnt, '|', total) FROM " + Table() + " WHERE code = '" + code + "'");
    }
};

TEST_P(SlipFreedCode, TheOpenVoucherNeitherDeletesNorEditsTheLineThatTookItsCode)
{
    REQUIRE_FIRM();
    const int mode = GetParam().mode;
    // Workstation A: a line of 3 on the 16th, the voucher left open.
    FrmSlip_sale* f = Open(mode, QStringLiteral("C0000001"));
    fpSpread* sp = f->spList();
    Type(f, SlipCol::PName, Entry(f), QStringLiteral("8801"));
    Type(f, SlipCol::Qnt, 1, QStringLiteral("3"));
    const QString code = sp->GetText(COL_SALENO, 1);
    ASSERT_EQ(code.left(8), QStringLiteral("26121601"));
    ASSERT_TRUE(LineOf(code).startsWith(QStringLiteral("C0000001|P00001|3|"))) << LineOf(code).toStdString();

    // The purge archives the line and deletes it; what it posted stays in
    // the opening figures, so balances and stock stand as they were.
    ASSERT_TRUE(db.Exec("DELETE FROM " + Table() + " WHERE code = '" + code + "'"));

    // Workstation B, the same login, saves 7 for another customer that day.
    QString codeB;
    {
        OtherWorkstation b(db);
        ASSERT_TRUE(b.Ok());
        slip.SetBusiMode(mode);
        ASSERT_TRUE(slip.LoadCustomer(QStringLiteral("C0000002")));
        codeB = NewLine(QStringLiteral("P00001"), QStringLiteral("7"));
    }
    ASSERT_EQ(codeB, code) << "the purge freed the code";
    const QString lineB = LineOf(code);
    ASSERT_TRUE(lineB.startsWith(QStringLiteral("C0000002|P00001|7|")));
    const double balnA = Baln(QStringLiteral("C0000001")), balnB = Baln(QStringLiteral("C0000002"));
    const double stock = Stock(QStringLiteral("P00001"), 1, 1);

    auto unchanged = [&](const char* step) {
        EXPECT_EQ(LineOf(code), lineB) << step;
        EXPECT_DOUBLE_EQ(Baln(QStringLiteral("C0000001")), balnA) << step;
        EXPECT_DOUBLE_EQ(Baln(QStringLiteral("C0000002")), balnB) << step;
        EXPECT_DOUBLE_EQ(Stock(QStringLiteral("P00001"), 1, 1), stock) << step;
        EXPECT_EQ(Count("sale_log"), 0) << step;
    };

    // A deletes its line: refused, B's line and its postings stay.
    sp->SetActiveCell(SlipCol::Qnt, 1);
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    f->btnDelete_Click();
    EXPECT_TRUE(HasBox(ChangedElsewhere::GoneText()));
    unchanged("delete");
    EXPECT_EQ(sp->GetText(COL_SALENO, 1), code) << "the row stays";

    // A edits the quantity, twice: refused each time, and A's row never
    // takes B's line in place of its own.
    for (const char* qnt : {"4", "7"}) {
        TestEnv::Clear();
        Type(f, SlipCol::Qnt, 1, QString::fromLatin1(qnt));
        EXPECT_TRUE(HasBox(ChangedElsewhere::GoneText())) << qnt;
        unchanged(qnt);
        EXPECT_DOUBLE_EQ(VbVal(sp->GetText(SlipCol::Qnt, 1)), 3) << qnt;
    }
    // And a remark of a sale, which no figure of the line stands on.
    if (mode == 1) {
        TestEnv::Clear();
        Type(f, SlipCol::Bigo, 1, QStringLiteral("A의 비고"));
        EXPECT_TRUE(HasBox(ChangedElsewhere::GoneText()));
        EXPECT_EQ(Text("SELECT bigo FROM sale WHERE code = '" + code + "'"), QString());
        unchanged("remark");
    }
    EXPECT_EQ(sp->GetText(SlipCol::Check, 1), QStringLiteral("0")) << "not left ticked for the next delete";
}

INSTANTIATE_TEST_SUITE_P(EachSide, SlipFreedCode, ::testing::ValuesIn(kFreed), CaseName<FreedCase>);

// Without a purge the open voucher deletes its own line as ever, and a
// line whose figures another workstation changed is deleted as stored only
// when the grid shows it so.
TEST_F(SlipWindow, DeleteMeetsTheLineTheRowShows)
{
    REQUIRE_FIRM();
    FrmSlip_sale* f = Open(1, QStringLiteral("C0000003"));
    fpSpread* sp = f->spList();
    for (int i = 0; i < 2; ++i)
        Type(f, SlipCol::PName, Entry(f), QStringLiteral("8801"));
    Type(f, SlipCol::Qnt, 2, QStringLiteral("2"));
    const QString first = sp->GetText(COL_SALENO, 1), second = sp->GetText(COL_SALENO, 2);
    // Another workstation makes the first line 5.
    {
        OtherWorkstation other(db);
        ASSERT_TRUE(other.Ok());
        SlipLines b(grid);
        b.SetBusiMode(1);
        b.Month = QStringLiteral("2026-12");
        ASSERT_TRUE(b.LoadCustomer(QStringLiteral("C0000003")));
        const int r = ListLine(first);
        grid.SetText(SlipCol::Qnt, r, QStringLiteral("5"));
        QString c = first;
        ASSERT_TRUE(b.RecSave(c, SlipCol::Qnt, r, QStringLiteral("1"), QStringLiteral("5"), 2));
    }
    ASSERT_DOUBLE_EQ(Col("sale", first, "qnt"), 5);
    const double baln = SaleBaln(QStringLiteral("C0000003")), stock = Stock(QStringLiteral("P00001"), 1, 1);
    auto deleteRow = [&](int r) {
        sp->SetActiveCell(SlipCol::Qnt, r);
        TestEnv::Clear();
        TestEnv::QueueAnswers({modMsgBox::AnsYes});
        f->btnDelete_Click();
    };
    deleteRow(1);
    EXPECT_TRUE(HasBox(ChangedElsewhere::GoneText()));
    EXPECT_EQ(Count("sale", "code = '" + first + "'"), 1);
    EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000003")), baln);
    EXPECT_DOUBLE_EQ(Stock(QStringLiteral("P00001"), 1, 1), stock);
    // Its own second line goes, with what it posted.
    const double total = Col("sale", second, "total");
    deleteRow(2);
    EXPECT_FALSE(HasBox(ChangedElsewhere::GoneText()));
    EXPECT_EQ(Count("sale", "code = '" + second + "'"), 0);
    EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000003")), baln - total);
    EXPECT_DOUBLE_EQ(Stock(QStringLiteral("P00001"), 1, 1), stock + 2);
    ExpectConsistent();
}

// The record side of the same road: the warehouse change and the date
// move of the open voucher meet only the line its row shows.
TEST_F(SlipTest, AWarehouseOrDateMoveMeetsOnlyTheLineTheRowShows)
{
    REQUIRE_FIRM();
    const QString code = NewLine(QStringLiteral("P00001"), QStringLiteral("3"));
    ASSERT_FALSE(code.isEmpty());
    ASSERT_TRUE(db.Exec("DELETE FROM sale WHERE code = '" + code + "'"));  // the purge
    QString codeB;
    {
        OtherWorkstation other(db);
        ASSERT_TRUE(other.Ok());
        SlipGridRows gb;
        SlipLines b(gb);
        b.SetBusiMode(1);
        b.Month = QStringLiteral("2026-12");
        b.Day = QStringLiteral("16");
        ASSERT_TRUE(b.LoadCustomer(QStringLiteral("C0000002")));
        b.AddInputRow();
        const int r = gb.MaxRows();
        gb.SetActiveRow(r);
        gb.SetText(SlipCol::PCode, r, QStringLiteral("P00001"));
        gb.SetText(SlipCol::PName, r, QStringLiteral("볼트"));
        gb.SetText(SlipCol::Qnt, r, QStringLiteral("7"));
        ASSERT_TRUE(b.RecSave(codeB, SlipCol::Qnt, r, QString(), QStringLiteral("7"), 1));
    }
    ASSERT_EQ(codeB, code);
    auto lineB = [&] {
        return Text("SELECT CONCAT(ccode, '|', scode, '|', dealdate, '|', qnt) FROM sale WHERE code = '" + code + "'");
    };
    ASSERT_EQ(lineB(), QStringLiteral("C0000002|1|2026-12-16|7"));
    const double stock1 = Stock(QStringLiteral("P00001"), 1, 1), stock2 = Stock(QStringLiteral("P00001"), 1, 2);
    TestEnv::Clear();
    EXPECT_FALSE(slip.ChangeLineSHouse(code, RowOf(code), QStringLiteral("1"), QStringLiteral("2")));
    EXPECT_TRUE(HasBox(ChangedElsewhere::GoneText()));
    QString moved;
    TestEnv::Clear();
    EXPECT_FALSE(slip.MoveLineDate(code, QStringLiteral("2026-12-20"), moved));
    EXPECT_TRUE(HasBox(ChangedElsewhere::GoneText()));
    EXPECT_EQ(lineB(), QStringLiteral("C0000002|1|2026-12-16|7"));
    EXPECT_EQ(Count("sale"), 1);
    EXPECT_DOUBLE_EQ(Stock(QStringLiteral("P00001"), 1, 1), stock1);
    EXPECT_DOUBLE_EQ(Stock(QStringLiteral("P00001"), 1, 2), stock2);
}
