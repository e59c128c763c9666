// The short balance list: the balances posting keeps on the customer rows
// per tab, the threshold "이상" as at-or-above, partners without a type row,
// hidden partners, the tab counts, and a payment taken from the balance
// cell on the supplier tab.
#include "ReceivablesFixture.h"
#include "core/util/VbVal.h"
#include "receipts/FrmSlip_recv.h"
#include "receipts/ReceiptForms.h"
#include "receivables/FrmRPT_baln_Sub.h"
#include "receivables/ReceivablesForms.h"
#include "support/ModalSteps.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCText.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"
#include <QCheckBox>
#include <QTest>

// Checks the short balance list against five customer rows whose balance columns are written
// straight into the database, so the expected figures come from known numbers and not from
// posting. SetUp seeds the rows, Open brings up the window, and Codes reduces the grid to its
// customer codes for comparison. The single test then carries one window through its steps in
// order: tab, threshold and hidden-partner settings persist from one step to the next, and the
// payment at the end changes the balances that the last checks read.
class ShortList : public ReceivablesWindowTest {
protected:
    void SetUp() override
    {
        ReceivablesWindowTest::SetUp();
        if (!db.Ok())
            return;
        // Receivable less payable gives 1000 - 300 = 700 here, which the threshold cases on tab 2
        // use as their exact boundary.
        Exec("UPDATE customer SET curn_baln_sale = 1000, curn_baln_buy = 300 WHERE code = 'C0000001'");
        Exec("UPDATE customer SET curn_baln_sale = 700, curn_baln_buy = 0 WHERE code = 'C0000002'");
        Exec("UPDATE customer SET curn_baln_sale = 0, curn_baln_buy = 500, ocode = 1 WHERE code = 'C0000003'");
        // Hidden supplier with 800 payable: it must stay out of the counts and lists until hidden
        // partners are shown.
        Exec("INSERT INTO customer (code, compname, compalias, part, ocode, hidden, curn_baln_buy) VALUES"
             " ('C0000004', '숨은상사', '숨은', 0, 1, 1, 800)");
        // Type 99 has no type row, so a query that required a match there would lose this partner.
        // Its net is 100 - 400 = -300, a negative balance for the threshold cases.
        Exec("INSERT INTO customer (code, compname, compalias, part, ocode, c_custtype, curn_baln_sale, curn_baln_buy) VALUES"
             " ('C0000005', '무형상사', '무형', 2, 1, 99, 100, 400)");
    }
    FrmRPT_baln_Sub* Open()
    {
        auto* w = qobject_cast<FrmRPT_baln_Sub*>(FormRegistry::Get(QStringLiteral("FrmRPT_baln_Sub")));
        // A fatal ASSERT cannot be used in a function that returns a value, so a null is passed on
        // and the caller asserts it.
        EXPECT_NE(w, nullptr);
        if (w) {
            w->hcmbBPlace()->SetListIndex(0);
            w->Show();
        }
        return w;
    }
    static QStringList Codes(fpSpread* sp)
    {
        QStringList l;
        // Rows count from 1. The total row is skipped by its tag, so a list without customers
        // gives an empty result whether or not a total row is present.
        for (int r = 1; r <= sp->MaxRows(); ++r)
            if (sp->RowTag(r) != modSpread60::TagGrandTotal)
                l << sp->GetText(FrmRPT_baln_Sub::Code, r);
        return l;
    }
};

TEST_F(ShortList, TabsThresholdsAndHiddenPartners)
{
    REQUIRE_FIRM();
    using C = FrmRPT_baln_Sub;
    FrmRPT_baln_Sub* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), QStringLiteral("미수금 현황(약식)"));
    EXPECT_EQ(w->Tab(), 2);
    fpSpread* sp = w->spList();
    EXPECT_EQ(sp->MaxRows(), 0);
    // Counts of every kind, hidden ones left out.
    EXPECT_EQ(w->TabCaption(0), QStringLiteral("【 매입처 】 :  총 1 건"));
    EXPECT_EQ(w->TabCaption(2), QStringLiteral("【 매입.매출처 】 :  총 2 건"));

    QTest::keyClick(w, Qt::Key_F5);
    EXPECT_EQ(Codes(sp), QStringList({"C0000005", "C0000001"})) << "by name; a partner without a type row is listed";
    const int t = sp->MaxRows();
    EXPECT_EQ(sp->GetText(C::Ceo, t), QStringLiteral("[합 계]"));
    EXPECT_DOUBLE_EQ(VbVal(sp->GetText(C::Baln, t)), 700 - 300);
    EXPECT_DOUBLE_EQ(VbVal(sp->GetText(C::Baln, 1)), -300) << "both ways: receivable less payable";

    // The threshold labelled "이상" takes the amount itself.
    const struct {
        // On tab 2 the nets are 700 and -300: 701 just misses the first, 0 drops the second, and
        // -300 takes in both.
        int tab;
        const char* amount;
        QStringList codes;
    } cases[] = {
        {2, "700", {"C0000001"}}, {2, "701", {}}, {2, "0", {"C0000001"}}, {2, "-300", {"C0000005", "C0000001"}},
        {1, "700", {"C0000002"}}, {0, "500", {"C0000003"}},
    };
    w->chkBalance()->setChecked(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " on tab " + std::to_string(c.tab));
        w->SetTab(c.tab);
        w->htBalance()->SetText(QString::fromLatin1(c.amount));
        QTest::keyClick(w, Qt::Key_F5);
        EXPECT_EQ(Codes(sp), c.codes);
    }
    // The amount box still holds 500 from the last case, so the filter is switched off before the
    // steps below.
    w->chkBalance()->setChecked(false);

    // Hidden partners only when asked, in red; the counts follow.
    w->SetTab(0);
    // A real click, with no F5 after it: the list is expected to refresh from the check box
    // itself.
    QTest::mouseClick(w->chkShowHidden(), Qt::LeftButton);
    EXPECT_EQ(Codes(sp), QStringList({"C0000003", "C0000004"}));
    EXPECT_EQ(sp->CellForeColor(C::Alias, 2), fpSpread::RGB(255, 0, 0));
    EXPECT_EQ(w->TabCaption(0), QStringLiteral("【 매입처 】 :  총 2 건"));

    // The supplier's balance cell takes a payment, not a receipt.
    PlayModals({[](TaskForm* f) {
        auto* v = qobject_cast<FrmSlip_recv*>(f);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->BusiMode(), 0) << "a payment on the supplier tab";
        // The voucher opens with the whole payable of 500 filled in; paying 200 of it leaves 300.
        EXPECT_EQ(v->htField(2)->Text(), QStringLiteral("500"));
        v->htField(2)->SetText(QStringLiteral("200"));
        EXPECT_TRUE(v->btnSave_Click());
        if (f->isVisible())
            f->Hide();
    }});
    // The queued modal step must remain unplayed here, because the balance cell below uses it.
    w->OpenCell(C::Alias, 1);
    EXPECT_EQ(ModalsPlayed(), 0u) << "only the balance cell reacts";
    w->OpenCell(C::Baln, 1);
    EXPECT_EQ(ModalsPlayed(), 1u);
    EXPECT_EQ(Count(QStringLiteral("payment"), QStringLiteral("ccode = 'C0000003' AND amount = 200")), 1);
    EXPECT_DOUBLE_EQ(VbVal(sp->GetText(C::Baln, 1)), 300) << "the balance read again";
    // The total follows the payment too, to 1100, with the hidden partner's 800 still listed.
    EXPECT_DOUBLE_EQ(VbVal(sp->GetText(C::Baln, sp->MaxRows())), 300 + 800);
}
