// The receipt list driven as a user drives it: the period, F5, the
// subtotals per customer and per day, the fund kind, a receipt whose person
// is no user, and a listed receipt edited in its voucher window with its
// line, subtotal and total following without a new query.
#include "ReceivablesFixture.h"
#include "core/util/VbVal.h"
#include "receipts/FrmSlip_recv.h"
#include "receipts/ReceiptForms.h"
#include "receivables/FrmRPT_recv_cust.h"
#include "receivables/ReceivablesForms.h"
#include "support/ModalSteps.h"
#include "ui/controls/CtlCommon.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/HCText.h"
#include "ui/grid/fpSpread.h"
#include <QButtonGroup>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>

namespace {
double num(fpSpread* sp, int col, int row) { return VbVal(sp->GetText(col, row)); }
int rowOf(fpSpread* sp, int col, const QString& text, int from = 1)
{
    for (int r = from; r <= sp->MaxRows(); ++r)
        if (sp->GetText(col, r) == text)
            return r;
    return 0;
}
}

class RecvList : public ReceivablesWindowTest {
protected:
    void SetUp() override
    {
        ReceivablesWindowTest::SetUp();
        if (!db.Ok())
            return;
        Exec("UPDATE receive SET charge = '01'");
        Exec("UPDATE receive SET charge = '09' WHERE ccode = 'C0000002'");
    }
};

TEST_F(RecvList, ListsSubtotalsAndFollowsAnEditedReceipt)
{
    REQUIRE_FIRM();
    using C = FrmRPT_recv_cust;
    auto* w = OpenReport<FrmRPT_recv_cust>(kRptRecvCust, 1, QStringLiteral("2026-08-01"), QStringLiteral("2026-11-30"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), QStringLiteral("입금현황"));
    fpSpread* sp = w->spList();
    EXPECT_EQ(sp->MaxRows(), 0);
    QTest::keyClick(w, Qt::Key_F5);
    // 동해 (one receipt, its person no user), 한빛 (five) with its subtotal,
    // and the total.
    ASSERT_EQ(sp->MaxRows(), 1 + 5 + 1 + 1) << "a group of one line has no subtotal";
    const int t = sp->MaxRows();
    EXPECT_EQ(sp->GetText(1, t), QStringLiteral("[합 계]"));
    EXPECT_DOUBLE_EQ(num(sp, C::Amount, t), Num("SELECT SUM(amount) FROM receive"));
    EXPECT_DOUBLE_EQ(num(sp, C::Sum, t), Num("SELECT SUM(amount + dc) FROM receive"));
    EXPECT_EQ(sp->GetText(1, 1), QStringLiteral("C0000002"));
    EXPECT_EQ(sp->GetText(C::Person, 1), QString()) << "listed though its person is no user";
    const int sub1 = rowOf(sp, 2, QStringLiteral("[소 계]"));
    ASSERT_EQ(sub1, 7);
    EXPECT_DOUBLE_EQ(num(sp, C::Amount, sub1), Num("SELECT SUM(amount) FROM receive WHERE ccode = 'C0000001'"));

    // The fund kind queries at once.
    const int offset = w->cboType()->findText(QStringLiteral("상계"));
    w->cboType()->setCurrentIndex(offset);
    emit w->cboType()->activated(offset);
    ASSERT_EQ(sp->MaxRows(), 2);
    EXPECT_DOUBLE_EQ(num(sp, C::Amount, 1), 300);
    EXPECT_EQ(sp->GetText(C::Kind, 1), QStringLiteral("상계"));
    // An offset without its payment row of the day has nothing to open.
    TestEnv::Clear();
    sp->SetActiveCell(2, 1);
    w->btnRecEdit_Click();
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("먼저 그리드에서 수정할 자료를 선택하세요.")));
    w->cboType()->setCurrentIndex(0);
    emit w->cboType()->activated(0);

    // By date: the date first, a subtotal per day of several receipts.
    Exec("INSERT INTO receive (ccode, gcode, dealdate, amount, type, ocode, charge) VALUES ('C0000002', 0, '2026-08-20', 50, 1, 1, '01')");
    w->findChild<QRadioButton*>(QStringLiteral("optSort2"))->click();
    EXPECT_EQ(w->DateCol(), 1);
    EXPECT_EQ(sp->GetText(1, 0), QStringLiteral("일자"));
    EXPECT_EQ(sp->GetText(1, 1), QStringLiteral("2026-08-20"));
    EXPECT_EQ(sp->GetText(2, 3), QStringLiteral("[소 계]"));
    EXPECT_DOUBLE_EQ(num(sp, C::Amount, 3), 550);
    Exec("DELETE FROM receive WHERE amount = 50");
    w->findChild<QRadioButton*>(QStringLiteral("optSort0"))->click();
    EXPECT_EQ(w->CodeCol(), 1);
    ASSERT_EQ(sp->MaxRows(), 8);

    // The total row has no voucher.
    TestEnv::Clear();
    sp->SetActiveCell(2, sp->MaxRows());
    w->btnRecEdit_Click();
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("먼저 그리드에서 수정할 자료를 선택하세요.")));

    // A receipt of 한빛 edited in its voucher: 500 becomes 700.
    const int r = rowOf(sp, 3, QStringLiteral("2026-08-20"));
    ASSERT_GT(r, 0);
    const QString code = sp->GetText(C::RowKey, r);
    const double other = num(sp, C::Amount, 1), subC1 = num(sp, C::Amount, sub1), total = num(sp, C::Amount, t);
    PlayModals({[](TaskForm* f) {
        auto* v = qobject_cast<FrmSlip_recv*>(f);
        ASSERT_NE(v, nullptr);
        EXPECT_FALSE(v->btnNewRecv()->isVisible());
        EXPECT_EQ(v->htField(2)->Text(), QStringLiteral("500"));
        v->htField(2)->SetText(QStringLiteral("700"));
        EXPECT_TRUE(v->btnSave_Click());
        if (f->isVisible())
            f->Hide();
    }});
    sp->SetActiveCell(2, r);
    w->btnRecEdit_Click();
    EXPECT_EQ(ModalsPlayed(), 1u);
    EXPECT_DOUBLE_EQ(Num(QStringLiteral("SELECT amount FROM receive WHERE code = ") + code), 700);
    EXPECT_DOUBLE_EQ(num(sp, C::Amount, r), 700);
    EXPECT_DOUBLE_EQ(num(sp, C::Sum, r), 700 + num(sp, C::Dc, r));
    EXPECT_DOUBLE_EQ(num(sp, C::Amount, sub1), subC1 + 200);
    EXPECT_DOUBLE_EQ(num(sp, C::Amount, t), total + 200);
    EXPECT_DOUBLE_EQ(num(sp, C::Amount, 1), other) << "the other customer's line stays";

    // A receipt deleted meanwhile: the line stays, the user is told.
    Exec(QStringLiteral("DELETE FROM receive WHERE code = ") + code);
    PlayModals({[](TaskForm* f) { f->Hide(); }});
    TestEnv::Clear();
    w->btnRecEdit_Click();
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("수정된 자료를 찾을 수 없습니다.")));
    EXPECT_DOUBLE_EQ(num(sp, C::Amount, t), total + 200);
}
