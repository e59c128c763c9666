// The twin of a shown line: window A shows a line; workstation B, logged in
// as the same user, deletes it and saves a line of the same customer,
// product, quantity and amount that day, which takes the freed code. Equal
// in every figure, it is still not the line A shows: every change of A by
// that code is refused, and B's line, balances and stock stay.
#include "SlipWindowFixture.h"
#include "core/util/ChangedElsewhere.h"
#include "support/OtherWorkstation.h"

namespace {
enum class Road { Delete, Edit, Warehouse, DateMove };
struct TwinCase {
    const char* what;
    int mode;     // 1 sales, 0 purchases
    bool listed;  // A shows the line as its list read it, else as A typed it
    Road road;
};
void PrintTo(const TwinCase& c, std::ostream* os) { *os << c.what; }
const TwinCase kTwins[] = {
    {"sale typed, delete", 1, false, Road::Delete},
    {"sale typed, edit", 1, false, Road::Edit},
    {"sale listed, delete", 1, true, Road::Delete},
    {"sale listed, edit", 1, true, Road::Edit},
    {"purchase typed, delete", 0, false, Road::Delete},
    {"purchase listed, edit", 0, true, Road::Edit},
    {"sale typed, warehouse change", 1, false, Road::Warehouse},
    {"purchase listed, warehouse change", 0, true, Road::Warehouse},
    {"sale listed, date move", 1, true, Road::DateMove},
    {"purchase typed, date move", 0, false, Road::DateMove},
};
}

class SlipTwinLine : public SlipWindow, public ::testing::WithParamInterface<TwinCase> {
protected:
    double Baln(const QString& c) { return GetParam().mode == 1 ? SaleBaln(c) : BuyBaln(c); }
    QString Table() const { return GetParam().mode == 1 ? QStringLiteral("sale") : QStringLiteral("buy"); }
    QString LineOf(const QString& code)
    {
        return Text("SELECT CONCAT(ccode, '|', pcode, '|', scode, '|', dealdate, '|', qnt, '|', total) FROM " + Table() +
                    " WHERE code = '" + code + "'");
    }
};

TEST_P(SlipTwinLine, AChangeOfTheShownLineNeverMeetsItsTwin)
{
    REQUIRE_FIRM();
    const TwinCase& c = GetParam();
    // Window A: a line of 2 on the 16th.
    FrmSlip_sale* f = Open(c.mode, QStringLiteral("C0000001"));
    fpSpread* sp = f->spList();
    Type(f, SlipCol::PName, Entry(f), QStringLiteral("8801"));
    Type(f, SlipCol::Qnt, 1, QStringLiteral("2"));
    const QString code = sp->GetText(COL_SALENO, 1);
    ASSERT_EQ(code.left(8), QStringLiteral("26121601"));
    const QString lineA = LineOf(code);
    ASSERT_TRUE(lineA.startsWith(QStringLiteral("C0000001|P00001|1|2026-12-16|2|"))) << lineA.toStdString();
    if (c.listed) {
        f->DispSlipList(false, QString());
        ASSERT_EQ(sp->GetText(COL_SALENO, 1), code);
    }

    // Workstation B, the same login: deletes the line from its own list,
    // then saves the same line again, which takes the freed code.
    {
        OtherWorkstation b(db);
        ASSERT_TRUE(b.Ok());
        slip.SetBusiMode(c.mode);
        ASSERT_TRUE(slip.LoadCustomer(QStringLiteral("C0000001")));
        ListLine(code);
        ASSERT_TRUE(slip.RecDeleteDB(code));
        ASSERT_EQ(NewLine(QStringLiteral("P00001"), QStringLiteral("2")), code) << "the code came free";
    }
    ASSERT_EQ(LineOf(code), lineA) << "a twin in every figure";
    const QString rowB = Text("SELECT rowno FROM " + Table() + " WHERE code = '" + code + "'");
    const double baln = Baln(QStringLiteral("C0000001"));
    const double stock1 = Stock(QStringLiteral("P00001"), 1, 1), stock2 = Stock(QStringLiteral("P00001"), 1, 2);

    TestEnv::Clear();
    switch (c.road) {
    case Road::Delete:
        sp->SetActiveCell(SlipCol::Qnt, 1);
        TestEnv::QueueAnswers({modMsgBox::AnsYes});
        f->btnDelete_Click();
        break;
    case Road::Edit:
        Type(f, SlipCol::Qnt, 1, QStringLiteral("5"));
        EXPECT_DOUBLE_EQ(VbVal(sp->GetText(SlipCol::Qnt, 1)), 2) << "the row keeps what it showed";
        break;
    case Road::Warehouse:
        EXPECT_FALSE(f->Slip().ChangeLineSHouse(code, 1, QStringLiteral("1"), QStringLiteral("2")));
        break;
    case Road::DateMove: {
        QString moved;
        EXPECT_FALSE(f->Slip().MoveLineDate(code, QStringLiteral("2026-12-20"), moved));
        break;
    }
    }
    EXPECT_TRUE(HasBox(ChangedElsewhere::GoneText()));
    EXPECT_EQ(LineOf(code), lineA) << "B's line stays as B stored it";
    EXPECT_EQ(Text("SELECT rowno FROM " + Table() + " WHERE code = '" + code + "'"), rowB);
    EXPECT_EQ(Count(Table()), 1);
    EXPECT_DOUBLE_EQ(Baln(QStringLiteral("C0000001")), baln);
    EXPECT_DOUBLE_EQ(Stock(QStringLiteral("P00001"), 1, 1), stock1);
    EXPECT_DOUBLE_EQ(Stock(QStringLiteral("P00001"), 1, 2), stock2);
    ExpectConsistent();
}

INSTANTIATE_TEST_SUITE_P(EachRoad, SlipTwinLine, ::testing::ValuesIn(kTwins), CaseName<TwinCase>);

// The line A shows keeps its number through A's own changes: after a date
// move and an edit A still deletes it, with what it posted.
TEST_F(SlipWindow, TheShownLineKeepsItsNumberThroughItsOwnChanges)
{
    REQUIRE_FIRM();
    FrmSlip_sale* f = Open(1, QStringLiteral("C0000001"));
    fpSpread* sp = f->spList();
    Type(f, SlipCol::PName, Entry(f), QStringLiteral("8801"));
    Type(f, SlipCol::Qnt, 1, QStringLiteral("2"));
    const QString code = sp->GetText(COL_SALENO, 1);
    const QString rowNo = Text("SELECT rowno FROM sale WHERE code = '" + code + "'");
    QString moved;
    ASSERT_TRUE(f->Slip().MoveLineDate(code, QStringLiteral("2026-12-16"), moved));
    ASSERT_NE(moved, code);
    sp->SetText(COL_SALENO, 1, moved);
    EXPECT_EQ(Text("SELECT rowno FROM sale WHERE code = '" + moved + "'"), rowNo);
    TestEnv::Clear();
    Type(f, SlipCol::Qnt, 1, QStringLiteral("3"));
    EXPECT_FALSE(HasBox(ChangedElsewhere::GoneText()));
    ASSERT_DOUBLE_EQ(Col("sale", moved, "qnt"), 3);
    const double baln = SaleBaln(QStringLiteral("C0000001")), total = Col("sale", moved, "total");
    sp->SetActiveCell(SlipCol::Qnt, 1);
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    f->btnDelete_Click();
    EXPECT_FALSE(HasBox(ChangedElsewhere::GoneText()));
    EXPECT_EQ(Count("sale"), 0);
    EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000001")), baln - total);
    ExpectConsistent();
}
