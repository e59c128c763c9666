// A waiting sale's discount of its line's sign (a return's negative) and
// never more than what its line is worth (supply and tax): typed into the
// waiting-sales list as a clerk types it (the customer taken by Enter, the
// list asked for by F5, the cells typed through their editor), with a
// product picked under it, and when marked rows become sales lines. A
// refusal is told in Korean and stores nothing; the list shows what is
// stored.
#include "WaitingFixture.h"
#include "core/db/modMySQL_Func.h"
#include "support/GridTyping.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "waiting/fSTrade_Ready.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using namespace ReadyCol;

namespace {
const QString kRefused = QStringLiteral("할인금액이 금액보다 클 수 없습니다.");
const QString kNegative = QStringLiteral("할인금액은 0보다 작을 수 없습니다.");
const QString kReturnSign = QStringLiteral("반품의 할인금액은 0보다 클 수 없습니다.");

class WaitingDiscount : public WaitingWindowsTest {
protected:
    // The list of the customer typed into its box and taken by Enter, asked for by F5.
    fSTrade_Ready* Open(const QString& typed)
    {
        auto* f = qobject_cast<fSTrade_Ready*>(FormRegistry::Get(QStringLiteral("fSTrade_Ready")));
        EXPECT_NE(f, nullptr);
        if (!f)
            return nullptr;
        f->Show();
        QApplication::setActiveWindow(f->window());
        (void)QTest::qWaitForWindowActive(f->window());
        QTest::mouseClick(f->fbCust()->txtName(), Qt::LeftButton);
        TypeIntoFocus(typed);
        EXPECT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000001"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        QApplication::processEvents();
        return f;
    }
    QString Stored(long code)
    {
        return Text(QStringLiteral("SELECT CONCAT_WS('|', pcode, qnt, price, amount, tax, dc, total) FROM sale_ready WHERE code = %1")
                        .arg(code));
    }
    // What the list shows of a row, as Stored gives it.
    static QString Shown(fSTrade_Ready* f, int row)
    {
        QStringList v{f->spList()->GetText(PCode, row)};
        for (int c : {int(Qnt), int(Price), int(Amount), int(Tax), int(DC), int(Total)})
            v << QString::number(VbVal(f->spList()->GetText(c, row)));
        return v.join(QLatin1Char('|'));
    }
    int Told(const QString& part)
    {
        int n = 0;
        for (const auto& b : TestEnv::Boxes())
            n += b.prompt.contains(part);
        return n;
    }
};
}

// 3 x 1,000 of 볼트 for a customer whose tax comes on top, a discount of
// 3,000 typed, and a return of as many with -3,000: every change that leaves
// the line worth less than it, or the discount of the other sign, is refused,
// the box says so once and the stored row and the list stay; one that keeps
// the discount within the line is stored.
TEST_F(WaitingDiscount, ACellTypedOrAProductPickedUnderTheDiscountIsRefusedWhenTheLineWouldBeWorthLess)
{
    REQUIRE_FIRM();
    const QString sale = QStringLiteral("P00001|3|1000|3000|300|3000|300");
    const QString ret = QStringLiteral("P00001|-3|1000|-3000|-300|-3000|-300");
    const struct {
        const char* what;
        bool isReturn;
        int col;
        const char* typed;
        const char* stored;  // "" refused
        const QString& why = kRefused;
    } cases[] = {
        {"discount over the line", false, DC, "3301", ""},
        {"discount of the wrong sign", false, DC, "-300", "", kNegative},
        {"quantity lowered", false, Qnt, "1", ""},
        {"quantity made a return of one", false, Qnt, "-1", "", kReturnSign},
        {"quantity of nothing", false, Qnt, "0", ""},
        {"price lowered", false, Price, "100", ""},
        {"supply typed", false, Amount, "500", ""},
        {"tax typed", false, Tax, "-1000", ""},
        {"total typed, turned into a lower price", false, Total, "-2000", ""},
        {"product changed to one worth less", false, PName, "P00002", ""},
        {"quantity raised", false, Qnt, "5", "P00001|5|1000|5000|500|3000|2500"},
        {"discount within the line", false, DC, "3300", "P00001|3|1000|3000|300|3300|0"},
        {"a return's discount over the line", true, DC, "-3301", ""},
        {"a return's discount of the wrong sign", true, DC, "300", "", kReturnSign},
        {"a return made a sale", true, Qnt, "3", "", kNegative},
        {"a return lowered under its discount", true, Qnt, "-1", ""},
        {"a return raised", true, Qnt, "-5", "P00001|-5|1000|-5000|-500|-3000|-2500"},
        {"a return's discount within the line", true, DC, "-3300", "P00001|-3|1000|-3000|-300|-3300|0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Exec("DELETE FROM sale_ready");
        const long code = Ready("C0000001", "P00001", c.isReturn ? -3 : 3, 1000, today);
        fSTrade_Ready* f = Open(QStringLiteral("한빛"));
        ASSERT_NE(f, nullptr);
        fpSpread* sp = f->spList();
        ASSERT_EQ(sp->MaxRows(), 1);
        ASSERT_EQ(f->GetRowCode(1), code);
        TestEnv::Clear();
        TypeCell(sp, DC, 1, c.isReturn ? QStringLiteral("-3000") : QStringLiteral("3000"));
        const QString line = c.isReturn ? ret : sale;
        ASSERT_EQ(Stored(code), line);
        ASSERT_EQ(TestEnv::Boxes().size(), 0u);

        TypeCell(sp, c.col, 1, QString::fromLatin1(c.typed));
        const bool refused = !*c.stored;
        EXPECT_EQ(Told(c.why), refused ? 1 : 0);
        EXPECT_EQ(TestEnv::Boxes().size(), refused ? 1 : 0) << "the refusal alone";
        EXPECT_EQ(Stored(code), refused ? line : QString::fromLatin1(c.stored));
        EXPECT_EQ(Shown(f, 1), Stored(code)) << "the list shows what is stored";
        EXPECT_EQ(sp->GetText(PName, 1), QStringLiteral("볼트"));
        EXPECT_EQ(Count("sale_ready", "dc <> 0 AND (dc * (amount + tax) <= 0 OR ABS(dc) > ABS(amount + tax))"), 0);
        f->Unload();
        QApplication::processEvents();
    }
}

// Rows stored by the list's own roads: 3 x 1,000 with a discount of 300
// typed, and its "셀복사" (the customer and the discount copied, no product
// yet, worth nothing). Both marked and ordered: the first becomes a sales
// line; the copy is refused with the box and stays open in the list; the
// customer owes only the first.
TEST_F(WaitingDiscount, MarkedRowsTurnedIntoSalesLeaveARowWorthLessThanItsDiscountOpenAndSayWhy)
{
    REQUIRE_FIRM();
    const long first = Ready("C0000001", "P00001", 3, 1000, today);
    fSTrade_Ready* f = Open(QStringLiteral("한빛"));
    ASSERT_NE(f, nullptr);
    fpSpread* sp = f->spList();
    ASSERT_EQ(sp->MaxRows(), 1);
    TypeCell(sp, DC, 1, QStringLiteral("300"));
    ASSERT_EQ(Stored(first), QStringLiteral("P00001|3|1000|3000|300|300|3000"));
    sp->SetActiveCell(Cust, 1);
    QTest::mouseClick(f->btnCellCopy(), Qt::LeftButton);
    ASSERT_EQ(sp->MaxRows(), 2);
    const long copy = f->GetRowCode(2);
    ASSERT_GT(copy, first);
    ASSERT_EQ(Num(QStringLiteral("SELECT dc FROM sale_ready WHERE code = %1").arg(copy)), 300);

    for (int r : {1, 2}) {
        sp->SetText(Sel, r, QStringLiteral("1"));
        f->spList_ButtonClicked(Sel, r, 1);
    }
    TestEnv::Clear();
    QTest::mouseClick(f->btnSel(), Qt::LeftButton);
    EXPECT_EQ(Told(kRefused), 1);
    EXPECT_EQ(TestEnv::Boxes().size(), 1u);
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT_WS('|', readycode, qnt, amount, tax, dc, total) ORDER BY code) FROM sale"),
              QStringLiteral("%1|3|3000|300|300|3000").arg(first));
    EXPECT_EQ(Text(QStringLiteral("SELECT print_ox FROM sale_ready WHERE code = %1").arg(copy)), QStringLiteral("0"));
    ASSERT_EQ(sp->MaxRows(), 1);
    EXPECT_EQ(f->GetRowCode(1), copy);
    EXPECT_EQ(f->m_sReadyCodeList, QString::number(first));
    EXPECT_EQ(Count("sale", "ABS(dc) > ABS(amount + tax)"), 0);
    ExpectBooksAgree();

    // Given a product worth its discount, it goes too.
    TypeCell(sp, PName, 1, QStringLiteral("P00001"));
    ASSERT_EQ(Stored(copy), QStringLiteral("P00001|1|1500|1500|150|300|1350"));
    sp->SetText(Sel, 1, QStringLiteral("1"));
    f->spList_ButtonClicked(Sel, 1, 1);
    TestEnv::Clear();
    QTest::mouseClick(f->btnSel(), Qt::LeftButton);
    EXPECT_EQ(TestEnv::Boxes().size(), 0u);
    EXPECT_EQ(Count("sale"), 2);
    EXPECT_EQ(sp->MaxRows(), 0);
    ExpectBooksAgree();
}
