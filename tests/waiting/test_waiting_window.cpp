// The waiting-sales window driven as a user drives it: cells typed and
// saved at once, rows copied and deleted, the gift product added, marked
// rows turned into sales, the settlement, the order with deposit through
// the receipt voucher; and the search window. Checked in the database.
#include "WaitingFixture.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/Clock.h"
#include "core/util/modMsgBox.h"
#include "masters/MastersForms.h"
#include "receipts/FrmSlip_recv.h"
#include "receipts/ReceiptForms.h"
#include "support/ModalSteps.h"
#include "support/OtherWorkstation.h"
#include "support/TestPicker.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMain_sel.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "waiting/FrmSaleReady_sel.h"
#include "waiting/WaitingForms.h"
#include "waiting/fSTrade_Ready.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

using namespace ReadyCol;

namespace {
class WaitingWindowTest : public WaitingWindowsTest {
protected:
    void SetUp() override
    {
        WaitingWindowsTest::SetUp();
        if (!db.Ok())
            return;
        // The gift product of the setting's default code.
        Exec("INSERT INTO product_m (code, name, taxmode, bmanage) VALUES ('002761', '사은품', 1, 1)");
        Exec("INSERT INTO product_d (pcode, ocode, saleprice) VALUES ('002761', 1, 3000), ('002761', 2, 3000)");
        Exec("INSERT INTO invn_real (pcode, ocode, scode, qnt) VALUES ('002761', 1, 1, 0)");
    }
    fSTrade_Ready* Open()
    {
        auto* f = qobject_cast<fSTrade_Ready*>(FormRegistry::Get(QStringLiteral("fSTrade_Ready")));
        EXPECT_NE(f, nullptr);
        f->Show();
        QApplication::setActiveWindow(f->window());
        (void)QTest::qWaitForWindowActive(f->window());
        return f;
    }
    // A cell typed in and left, as the grid hands the edit over.
    void Type(fSTrade_Ready* f, int col, int row, const QString& text)
    {
        fpSpread* sp = f->spList();
        sp->SetActiveCell(col, row);
        f->spList_EditMode(col, row, 1, false);
        sp->SetText(col, row, text);
        f->spList_EditMode(col, row, 0, true);
    }
    void Mark(fSTrade_Ready* f, int row)
    {
        f->spList()->SetText(Sel, row, QStringLiteral("1"));
        f->spList_ButtonClicked(Sel, row, 1);
    }
    QString Stored(long code, const char* cols)
    {
        return Text(QStringLiteral("SELECT CONCAT_WS('|', %1) FROM sale_ready WHERE code = %2").arg(QString::fromLatin1(cols)).arg(code));
    }
};
}

TEST_F(WaitingWindowTest, WaitingSalesEditedCopiedDeletedAndTurnedIntoSales)
{
    REQUIRE_FIRM();
    const long r1 = Ready("C0000001", "P00001", 2, 1000, today);
    const long r2 = Ready("C0000001", "P00002", 1, 500, today);
    const long r3 = Ready("C0000002", "P00001", 1, 2000, today);
    fSTrade_Ready* f = Open();
    EXPECT_EQ(f->Caption(), QStringLiteral("대기 매출 등록"));
    fpSpread* sp = f->spList();
    // Cells typed one by one (block mode keeps no editor open in between).
    QTest::mouseClick(f->btnBlockMode(), Qt::LeftButton);
    ASSERT_FALSE(sp->EditModePermanent());
    ASSERT_EQ(sp->MaxRows(), 3);
    EXPECT_EQ(f->GetRowCode(1), r1);
    EXPECT_EQ(sp->GetText(Cust, 1), QStringLiteral("한빛"));
    EXPECT_EQ(sp->GetText(Market, 1), QStringLiteral("오픈마켓"));

    // A quantity typed: the row's money follows and is stored at once.
    TestEnv::Clear();
    Type(f, Qnt, 1, QStringLiteral("5"));
    EXPECT_EQ(Stored(r1, "qnt, amount, tax, total"), QStringLiteral("5|5000|500|5500"));
    // A typed total holds for a customer whose tax comes on top.
    Type(f, Total, 1, QStringLiteral("3300"));
    EXPECT_EQ(Stored(r1, "qnt, price, amount, tax, total"), QStringLiteral("5|600|3000|300|3300"));
    EXPECT_DOUBLE_EQ(VbVal(f->spSum()->GetText(Total, 1)), 3300 + 500 + 2200);
    // A date that is none goes back to what it was.
    Type(f, Date, 1, QStringLiteral("abc"));
    EXPECT_EQ(sp->GetText(Date, 1), today);
    EXPECT_TRUE(HasBox(QStringLiteral("[abc]는 날짜형식이 아닙니다.")));
    // A product lookup that finds nothing leaves the row as it was.
    TestEnv::Clear();
    Type(f, PName, 2, QStringLiteral("없는상품"));
    EXPECT_TRUE(HasBox(QStringLiteral("검색한 상품이 등록되어 있지 않거나, 숨김설정이 되어 있습니다.")));
    EXPECT_EQ(sp->GetText(PName, 2), QStringLiteral("너트"));
    EXPECT_EQ(Stored(r2, "pcode, pname"), QStringLiteral("P00002|너트"));
    for (const auto& b : TestEnv::Boxes())
        EXPECT_FALSE(b.prompt.contains(QStringLiteral("실패"))) << b.prompt.toStdString();

    // F4 copies the row below it as a new waiting sale without its label.
    sp->setFocus();
    sp->SetActiveCell(Cust, 1);
    Exec(QStringLiteral("UPDATE sale_ready SET packageno = 'L-1' WHERE code = %1").arg(r1));
    sp->SetText(PackageNo, 1, QStringLiteral("L-1"));
    QTest::keyClick(sp, Qt::Key_F4);
    ASSERT_EQ(sp->MaxRows(), 4);
    const long copy = f->GetRowCode(2);
    EXPECT_GT(copy, r3);
    EXPECT_EQ(sp->ActiveRow(), 1);
    EXPECT_EQ(Stored(copy, "ccode, pcode, qnt, total, packageno, decname"), QStringLiteral("C0000001|P00001|5|3300||홍길동"));
    // F9 adds the gift product below, settled in full.
    sp->SetActiveCell(Cust, 2);
    QTest::keyClick(sp, Qt::Key_F9);
    ASSERT_EQ(sp->MaxRows(), 5);
    const long gift = f->GetRowCode(3);
    EXPECT_EQ(Stored(gift, "ccode, pcode, pname, qnt, price, total, countrate, countamt"),
              QStringLiteral("C0000001|002761|사은품|1|3000|3300|100|3300"));
    // F8 deletes the active row after the question.
    sp->SetActiveCell(Cust, 2);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::keyClick(sp, Qt::Key_F8);
    EXPECT_EQ(Count("sale_ready", QStringLiteral("code = %1").arg(copy)), 0);
    ASSERT_EQ(sp->MaxRows(), 4);

    // Marked rows 1 to 3 (one customer) become sales lines with one set of letters.
    Mark(f, 1);
    Mark(f, 2);
    Mark(f, 3);
    TestEnv::Clear();
    QTest::mouseClick(f->btnSel(), Qt::LeftButton);
    for (const auto& b : TestEnv::Boxes())
        ADD_FAILURE() << b.prompt.toStdString();
    ASSERT_EQ(sp->MaxRows(), 1);
    EXPECT_EQ(f->GetRowCode(1), r3);
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT_WS(':', readycode, pcode, total, location, dealdate) ORDER BY code SEPARATOR ' / ') "
                   "FROM sale"),
              QStringLiteral("%1:P00001:3300:AC:%4 / %2:002761:3300:AC:%4 / %3:P00002:500:AC:%4").arg(r1).arg(gift).arg(r2).arg(today));
    EXPECT_EQ(Count("sale_ready", "print_ox = 1"), 3);
    EXPECT_EQ(f->m_sReadyCodeList, QStringLiteral("%1, %2, %3").arg(r1).arg(gift).arg(r2));
    ExpectBooksAgree();

    // The ordered ones are listed read-only; "주문" refuses them.
    QTest::mouseClick(f->opState(1), Qt::LeftButton);
    ASSERT_EQ(sp->MaxRows(), 3);
    EXPECT_FALSE(f->btnRecDel()->isEnabled());
    Mark(f, 1);
    TestEnv::Clear();
    QTest::mouseClick(f->btnSel(), Qt::LeftButton);
    EXPECT_TRUE(HasBox(QStringLiteral("이미 매출처리된 대기매출은 중복 매출처리 할수 없습니다.")));
    EXPECT_EQ(Count("sale"), 3);
    QTest::mouseClick(f->opState(0), Qt::LeftButton);
    EXPECT_TRUE(f->btnRecDel()->isEnabled());
    EXPECT_EQ(sp->MaxRows(), 1);
}

TEST_F(WaitingWindowTest, SettlementSpreadsOverTheMarkedLinesAndReachesTheirSales)
{
    REQUIRE_FIRM();
    const long a = Ready("C0000001", "P00002", 1, 10000, today);
    const long b = Ready("C0000001", "P00002", 3, 10000, today);
    Exec(QStringLiteral("UPDATE sale_ready SET countamt = 36000 WHERE code = %1").arg(b));
    QString line;
    ASSERT_EQ(WaitingStore::ToSale(a, {}, line), WaitingStore::Convert::Done);
    ASSERT_EQ(WaitingStore::ToSale(b, {}, line), WaitingStore::Convert::Done);
    fSTrade_Ready* f = Open();
    QTest::mouseClick(f->opState(1), Qt::LeftButton);
    fpSpread* sp = f->spList();
    ASSERT_EQ(sp->MaxRows(), 2);
    Mark(f, 1);
    Mark(f, 2);
    TestEnv::Clear();
    QTest::keyClick(sp, Qt::Key_F11);
    EXPECT_EQ(Stored(a, "countrate, countamt"), QStringLiteral("90|9000"));
    EXPECT_EQ(Stored(b, "countrate, countamt"), QStringLiteral("90|27000"));
    // Each sales line gets its own settlement amount, not its total.
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', countrate, countamt) FROM sale WHERE readycode = %1").arg(b)),
              QStringLiteral("90|27000"));
    EXPECT_EQ(sp->GetText(Sel, 1), QStringLiteral("0"));

    // "정산합계" gathers the amounts on the first marked line, rate and all.
    Mark(f, 1);
    Mark(f, 2);
    f->btnAccountSum_Click();
    EXPECT_EQ(Stored(a, "countrate, countamt"), QStringLiteral("360|36000"));
    EXPECT_EQ(Stored(b, "countrate, countamt"), QStringLiteral("0|0"));
}

// Another workstation stores 3 -> 5 pieces while this window still shows
// 3: a price typed here is refused, said so and the row shown as stored;
// typed again, the bill is that of both changes. All in one second.
TEST_F(WaitingWindowTest, APriceTypedOnARowChangedElsewhereIsRefusedAndTheStoredRowShown)
{
    REQUIRE_FIRM();
    Clock::SetFixed(QDateTime(Clock::Today(), QTime(10, 0, 0)));
    const auto unfix = qScopeGuard([] { Clock::ClearFixed(); });
    const long code = Ready("C0000001", "P00001", 3, 1000, today);
    fSTrade_Ready* f = Open();
    fpSpread* sp = f->spList();
    ASSERT_EQ(sp->MaxRows(), 1);
    ASSERT_TRUE(sp->EditModePermanent());
    // Keys into the cell's editor, Enter to leave it.
    const auto typeKeys = [&](int col, const QString& text) {
        sp->setFocus();
        sp->SetActiveCell(col, 1);
        QApplication::processEvents();
        QWidget* ed = sp->indexWidget(sp->model()->index(0, col - 1));
        ASSERT_NE(ed, nullptr) << "the active cell is in edit mode";
        QTest::keyClick(ed, Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, ed, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::keyClick(ed, Qt::Key_Return);
        QApplication::processEvents();
    };

    WaitingSale other;
    ASSERT_TRUE(WaitingStore::Load(code, other));
    other.qnt = 5, other.amount = 5000, other.tax = 500, other.total = 5500;
    ASSERT_EQ(WaitingStore::Update(other), WaitingStore::Write::Done);

    TestEnv::Clear();
    typeKeys(Price, QStringLiteral("2000"));
    EXPECT_TRUE(HasBox(QStringLiteral("다른 곳에서 수정된 자료입니다")));
    EXPECT_EQ(Stored(code, "qnt, price, amount, tax, total"), QStringLiteral("5|1000|5000|500|5500"));
    ASSERT_EQ(sp->MaxRows(), 1);
    EXPECT_DOUBLE_EQ(VbVal(sp->GetText(Qnt, 1)), 5) << "the grid shows what is stored";
    EXPECT_DOUBLE_EQ(VbVal(sp->GetText(Price, 1)), 1000);
    EXPECT_DOUBLE_EQ(VbVal(f->spSum()->GetText(Total, 1)), 5500);

    TestEnv::Clear();
    typeKeys(Price, QStringLiteral("2000"));
    EXPECT_FALSE(HasBox(QStringLiteral("다른 곳에서 수정된 자료입니다")));
    EXPECT_EQ(Stored(code, "qnt, price, amount, tax, total"), QStringLiteral("5|2000|10000|1000|11000"));
    // The window's own saves follow one another.
    typeKeys(Qnt, QStringLiteral("6"));
    EXPECT_FALSE(HasBox(QStringLiteral("다른 곳에서 수정된 자료입니다")));
    EXPECT_EQ(Stored(code, "qnt, price, amount, tax, total"), QStringLiteral("6|2000|12000|1200|13200"));
}

TEST_F(WaitingWindowTest, OrderWithDepositConvertsTheCustomersRowsAndKeepsTheCardRate)
{
    REQUIRE_FIRM();
    modMain_SQL::PassAuthority(QStringLiteral("FrmSlip_recv_S"), QStringLiteral("입금전표"), 2);
    const long other = Ready("C0000002", "P00001", 1, 1000, today);
    const long a = Ready("C0000001", "P00001", 1, 1000, today);
    const long b = Ready("C0000001", "P00002", 2, 1000, today);
    Exec(QStringLiteral("UPDATE sale_ready SET packageno = 'L-9' WHERE code = %1").arg(a));
    fSTrade_Ready* f = Open();
    fpSpread* sp = f->spList();
    ASSERT_EQ(sp->MaxRows(), 3);
    QString voucherCust;
    int voucherKind = 0;
    ModalSteps modals;
    modals.PlayModals({[&](TaskForm* w) {
        auto* v = qobject_cast<FrmSlip_recv*>(w);
        ASSERT_NE(v, nullptr);
        voucherCust = v->fbCust()->CODE();
        voucherKind = v->Kind();
        v->g_sRate = QStringLiteral("3.3");  // as a card receipt leaves it
        v->Hide();
    }});
    // From row 2: rows 2 and 3 of C0000001; row 3 has no label yet.
    sp->setFocus();
    sp->SetActiveCell(Cust, 2);
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::keyClick(sp, Qt::Key_F2);
    EXPECT_TRUE(HasBox(QStringLiteral("3:행의 라벨링이 작성되지 않았습니다.")));
    EXPECT_EQ(modals.ModalsPlayed(), 1u);
    EXPECT_EQ(voucherCust, QStringLiteral("C0000001"));
    EXPECT_EQ(Count("sale"), 2);
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(chargerate ORDER BY code) FROM sale"), QStringLiteral("3.3,3.3"));
    EXPECT_EQ(Stored(a, "print_ox, chargerate"), QStringLiteral("1|3.3"));
    EXPECT_EQ(Stored(b, "print_ox, chargerate"), QStringLiteral("1|3.3"));
    EXPECT_EQ(Stored(other, "print_ox, chargerate"), QStringLiteral("0|0"));
    ASSERT_EQ(sp->MaxRows(), 1);
    ExpectBooksAgree();
    (void)voucherKind;
}

TEST_F(WaitingWindowTest, TheSearchHandsBackTheCustomerOfTheOneHit)
{
    REQUIRE_FIRM();
    const long a = Ready("C0000001", "P00001", 1, 1000, "2026-05-02", "홍길동");
    const long b = Ready("C0000002", "P00001", 1, 1000, "2026-05-09", "홍길순");
    Exec(QStringLiteral("UPDATE sale_ready SET print_ox = 1 WHERE code IN (%1, %2)").arg(a).arg(b));
    auto* s = qobject_cast<FrmSaleReady_sel*>(FormRegistry::Make(QStringLiteral("FrmSaleReady_sel")));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->DoReport(QStringLiteral("길순"), QStringLiteral("2026-05-01"), QStringLiteral("2026-05-31")),
              QStringLiteral("C0000002;동해"));
    EXPECT_EQ(s->DoReport(QStringLiteral("홍"), QStringLiteral("2026-05-01"), QStringLiteral("2026-05-31")), QString());
    ASSERT_EQ(s->spList()->MaxRows(), 2);
    EXPECT_EQ(s->spList()->GetText(3, 1), QStringLiteral("홍길순"));
    EXPECT_TRUE(s->Result().isEmpty());
    s->spList()->SetActiveCell(1, 2);
    s->Choose();
    EXPECT_EQ(s->Result(), QStringLiteral("C0000001;한빛"));
}

// Rows ordered on another workstation while this list shows them: a typed
// cell and F8 leave them as they were, the clerk is told, and the list is
// made anew without them.
TEST_F(WaitingWindowTest, AnEditOrDeleteOfARowOrderedMeanwhileChangesNothingAndRefreshes)
{
    REQUIRE_FIRM();
    const long a = Ready("C0000001", "P00001", 2, 1000, today);
    const long b = Ready("C0000001", "P00002", 1, 500, today);
    const long c = Ready("C0000002", "P00001", 1, 2000, today);
    fSTrade_Ready* f = Open();
    fpSpread* sp = f->spList();
    QTest::mouseClick(f->btnBlockMode(), Qt::LeftButton);
    ASSERT_EQ(sp->MaxRows(), 3);
    QString line;
    ASSERT_EQ(WaitingStore::ToSale(a, {}, line), WaitingStore::Convert::Done);
    TestEnv::Clear();
    Type(f, Qnt, 1, QStringLiteral("7"));
    EXPECT_TRUE(HasBox(QStringLiteral("이미 매출처리된 대기매출입니다.")));
    EXPECT_EQ(Stored(a, "qnt, total, print_ox"), QStringLiteral("2|2200|1"));
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', qnt, total) FROM sale WHERE readycode = %1").arg(a)), QStringLiteral("2|2200"));
    ASSERT_EQ(sp->MaxRows(), 2);
    EXPECT_EQ(f->GetRowCode(1), b);

    // F8 on the marked rows: the first is ordered meanwhile; it stays, and so does the one after it.
    ASSERT_EQ(WaitingStore::ToSale(b, {}, line), WaitingStore::Convert::Done);
    Mark(f, 1);
    Mark(f, 2);
    sp->setFocus();
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::keyClick(sp, Qt::Key_F8);
    EXPECT_TRUE(HasBox(QStringLiteral("이미 매출처리된 대기매출입니다.")));
    EXPECT_EQ(Count("sale_ready", QStringLiteral("code IN (%1, %2)").arg(b).arg(c)), 2);
    ASSERT_EQ(sp->MaxRows(), 1);
    EXPECT_EQ(f->GetRowCode(1), c);
    EXPECT_NE(sp->GetText(Sel, 1), QStringLiteral("1"));
}

// Another clerk, on a server session of its own, stores 3 -> 5 pieces of a
// listed waiting sale; F8 here on the row still showing 3 is refused, the
// clerk is told and the list is made anew; F8 on the row as listed again
// deletes it.
TEST_F(WaitingWindowTest, ADeleteOfARowChangedElsewhereAfterItWasListedIsRefused)
{
    REQUIRE_FIRM();
    const long a = Ready("C0000001", "P00001", 3, 1000, today);
    const long b = Ready("C0000002", "P00002", 1, 500, today);
    fSTrade_Ready* f = Open();
    fpSpread* sp = f->spList();
    ASSERT_EQ(sp->MaxRows(), 2);
    ASSERT_EQ(f->GetRowCode(1), a);
    {
        OtherWorkstation ws(db);
        ASSERT_TRUE(ws.Ok());
        WaitingSale other;
        ASSERT_TRUE(WaitingStore::Load(a, other));
        other.qnt = 5, other.amount = 5000, other.tax = 500, other.total = 5500;
        ASSERT_EQ(WaitingStore::Update(other), WaitingStore::Write::Done);
    }
    ASSERT_DOUBLE_EQ(VbVal(sp->GetText(Qnt, 1)), 3);

    sp->setFocus();
    sp->SetActiveCell(Cust, 1);
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::keyClick(sp, Qt::Key_F8);
    EXPECT_TRUE(HasBox(QStringLiteral("다른 곳에서 수정된 자료입니다")));
    EXPECT_EQ(Stored(a, "qnt, total"), QStringLiteral("5|5500"));
    ASSERT_EQ(sp->MaxRows(), 2);
    ASSERT_EQ(f->GetRowCode(1), a);
    EXPECT_DOUBLE_EQ(VbVal(sp->GetText(Qnt, 1)), 5) << "listed again";

    sp->SetActiveCell(Cust, 1);
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::keyClick(sp, Qt::Key_F8);
    EXPECT_FALSE(HasBox(QStringLiteral("다른 곳에서 수정된 자료입니다")));
    EXPECT_EQ(Count("sale_ready", QStringLiteral("code = %1").arg(a)), 0);
    ASSERT_EQ(sp->MaxRows(), 1);
    EXPECT_EQ(f->GetRowCode(1), b);
}

// A waiting sale typed in by hand: with the list still empty, the customer
// of the search bar saved in the customer editor opens a stored row for it;
// a new customer added there opens another; "셀복사" starts a further one
// for the same customer; product and quantity typed into each are stored.
TEST_F(WaitingWindowTest, AClerkTypesWaitingSalesInByHand)
{
    REQUIRE_FIRM();
    fSTrade_Ready* f = Open();
    fpSpread* sp = f->spList();
    QTest::mouseClick(f->btnBlockMode(), Qt::LeftButton);
    ASSERT_EQ(sp->MaxRows(), 0);
    f->fbCust()->SetText(QStringLiteral("한빛"));
    f->fbCust()->SetCODE(QStringLiteral("C0000001"));
    ModalSteps modals;
    modals.PlayModals({[&](TaskForm* w) {
        auto* ed = qobject_cast<MasterEditorForm*>(w);
        ASSERT_NE(ed, nullptr);
        EXPECT_EQ(ed->htField(0)->Text(), QStringLiteral("C0000001"));
        ed->htField(41)->SetText(QStringLiteral("박수령"));
        QTest::keyClick(ed->htField(41)->txtBox(), Qt::Key_F2);
    }});
    TestEnv::Clear();
    QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("btnCustEdit")), Qt::LeftButton);
    EXPECT_EQ(modals.ModalsPlayed(), 1u);
    ASSERT_EQ(sp->MaxRows(), 1);
    const long first = f->GetRowCode(1);
    ASSERT_GT(first, 0);
    EXPECT_EQ(sp->ActiveCol(), PName);
    Type(f, PName, 1, QStringLiteral("P00001"));
    Type(f, Qnt, 1, QStringLiteral("3"));
    EXPECT_EQ(Stored(first, "sdate, ccode, decname, charge, scode, pcode, pname, qnt, price, amount, tax, total, print_ox"),
              today + QStringLiteral("|C0000001|박수령|01|1|P00001|볼트|3|1500|4500|450|4950|0"));
    for (const auto& b : TestEnv::Boxes())
        ADD_FAILURE() << b.prompt.toStdString();

    // "셀복사": the same customer and recipient, ready for another product.
    sp->SetActiveCell(Cust, 1);
    QTest::mouseClick(f->btnCellCopy(), Qt::LeftButton);
    ASSERT_EQ(sp->MaxRows(), 2);
    const long second = f->GetRowCode(2);
    ASSERT_GT(second, first);
    Type(f, PName, 2, QStringLiteral("P00002"));
    Type(f, Qnt, 2, QStringLiteral("2"));
    EXPECT_EQ(Stored(second, "ccode, decname, pcode, qnt, print_ox"), QStringLiteral("C0000001|박수령|P00002|2|0"));

    // With no customer in the search bar and an empty list, the editor
    // takes a new customer and the row follows.
    f->fbCust()->SetText(QString());
    f->fbCust()->SetCODE(QString());
    f->htDate()->SetText1(QStringLiteral("2001-01-01"));
    f->htDate()->SetText2(QStringLiteral("2001-01-01"));
    f->Refresh_Sheet();
    ASSERT_EQ(sp->MaxRows(), 0);
    modals.PlayModals({[&](TaskForm* w) {
        auto* ed = qobject_cast<MasterEditorForm*>(w);
        ASSERT_NE(ed, nullptr);
        EXPECT_EQ(ed->Caption(), QStringLiteral("거래처 - 『신규입력』"));
        ed->chkContinueAdd()->setChecked(false);
        ed->htField(1)->SetText(QStringLiteral("손글씨상사"));
        QTest::keyClick(ed->htField(1)->txtBox(), Qt::Key_F2);
    }});
    QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("btnCustEdit")), Qt::LeftButton);
    ASSERT_EQ(sp->MaxRows(), 1);
    const QString added = Text("SELECT code FROM customer WHERE compname = '손글씨상사'");
    ASSERT_FALSE(added.isEmpty());
    const long third = f->GetRowCode(1);
    ASSERT_GT(third, second);
    EXPECT_EQ(Stored(third, "sdate, ccode, pcode, print_ox"), QStringLiteral("2001-01-01|") + added + QStringLiteral("|000000|0"));
}
