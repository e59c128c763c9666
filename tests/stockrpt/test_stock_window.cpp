// The stock status window driven as a user drives it: period, F5, the
// display options, the totals against the database, and the stock
// correction handed to the stock adjustment window.
#include "StockWindowFixture.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "products/FrmProd_sel.h"
#include "products/ProductForms.h"
#include "stockrpt/FrmRPT_invn.h"
#include "stockrpt/StockReportForms.h"
#include "support/ModalSteps.h"
#include "support/TestEnv.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/HCText.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

namespace {
using C = FrmRPT_invn;

// Stands in for the stock adjustment window of the stock transfers: the
// fields the stock report sets and reads, and the call back after a save.
class FakeInvnEdit : public TaskForm {
    Q_OBJECT
public:
    FakeInvnEdit() : TaskForm(QStringLiteral("FrmSlip_invn"), Kind::Dialog)
    {
        date = new HCDate(this);
        date->setObjectName(QStringLiteral("hdField0"));
        store = new HCCombo(this);
        store->setObjectName(QStringLiteral("hcmbSHouse"));
        for (int i = 0; i < 3; ++i) {
            text[i] = new HCText(this);
            text[i]->setObjectName(QStringLiteral("htField%1").arg(i));
        }
    }
    Q_INVOKABLE void SetFormMode(int mode, QWidget* caller, const QString& pcode)
    {
        m_mode = mode;
        m_caller = caller;
        m_pcode = pcode;
        store->Clear();
        store->AddItem(QStringLiteral("기본창고"), -1, QStringLiteral("1"));
        store->AddItem(QStringLiteral("제2창고"), -1, QStringLiteral("2"));
    }
    // What the user does: date, quantity, save.
    void Save(const QString& day, double qnt)
    {
        date->SetText(day);
        text[0]->SetText(QString::number(qnt));
        QMetaObject::invokeMethod(m_caller, "SyncUpdateInvnEdit", Q_ARG(QWidget*, this), Q_ARG(int, m_mode));
        Hide();
    }
    HCDate* date;
    HCCombo* store;
    HCText* text[3];
    QString m_pcode;
    int m_mode = 0;
    QWidget* m_caller = nullptr;
};

int rowOf(fpSpread* sp, int col, const QString& text, int from = 1)
{
    for (int r = from; r <= sp->MaxRows(); ++r)
        if (sp->GetText(col, r) == text)
            return r;
    return 0;
}
double num(fpSpread* sp, int col, int row) { return VbVal(sp->GetText(col, row)); }
}

class StockWindowTest : public StockWindowsTest {
protected:
    void SetUp() override
    {
        StockWindowsTest::SetUp();
        if (!db.Ok())
            return;
        ProductForms::Register();
        // Opening 10 at 100, a purchase of 5 at 120, a sale of 12: FIFO
        // leaves 3 of the purchase; P00002 has only an opening.
        Sale("2026-10-20", "P00001", 1, 1, 12);
        Base("000000", "P00002", 1, 2, 50, 4);
        Base("000000", "P00004", 1, 1, 10, 7);  // hidden product
        Exec("UPDATE product_m SET classcode = 'A2' WHERE code = 'P00002'");
    }
    FrmRPT_invn* Open()
    {
        TaskForm* f = FormRegistry::Get(QStringLiteral("FrmRPT_invn"));
        EXPECT_NE(f, nullptr) << FormRegistry::IsRegistered(QStringLiteral("FrmRPT_invn"));
        auto* w = qobject_cast<FrmRPT_invn*>(f);
        if (w) {
            w->Show();
            w->hmDate()->SetText1(QStringLiteral("2026-10-01"));
            w->hmDate()->SetText2(QStringLiteral("2026-10-31"));
        }
        return w;
    }
};

TEST_F(StockWindowTest, QueryAndDisplayOptionsShowTheStockOfTheDatabase)
{
    REQUIRE_FIRM();
    FrmRPT_invn* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), QStringLiteral("일별 재고현황"));
    fpSpread* sp = w->spList();
    EXPECT_EQ(sp->MaxRows(), 0) << "opening computes nothing";
    EXPECT_TRUE(w->chkViewZero()->isChecked()) << "zero stock is listed by default";
    QTest::keyClick(w, Qt::Key_F5);
    // Two products (the hidden one is left out), a subtotal each, one class
    // subtotal and the total.
    const int total = sp->MaxRows();
    ASSERT_GT(total, 0);
    EXPECT_EQ(sp->GetText(C::cClsName, total), QStringLiteral("[합 계]"));
    EXPECT_EQ(sp->GetCellTag(0, total), modSpread60::TagGrandTotal);
    const int bolt = rowOf(sp, C::cCode, QStringLiteral("P00001"));
    const int nut = rowOf(sp, C::cCode, QStringLiteral("P00002"));
    ASSERT_GT(bolt, 0);
    ASSERT_GT(nut, 0);
    EXPECT_EQ(rowOf(sp, C::cCode, QStringLiteral("P00004")), 0);
    EXPECT_DOUBLE_EQ(num(sp, C::cPre, bolt), 10);
    EXPECT_DOUBLE_EQ(num(sp, C::cIn, bolt), 5);
    EXPECT_DOUBLE_EQ(num(sp, C::cOut, bolt), 12);
    EXPECT_DOUBLE_EQ(num(sp, C::cCur, bolt), 3);
    EXPECT_DOUBLE_EQ(num(sp, C::cAmount, bolt), 360);
    EXPECT_DOUBLE_EQ(num(sp, C::cCost, bolt), 120) << "average cost of the layers";
    EXPECT_DOUBLE_EQ(num(sp, C::cBuyPrice, bolt), 1000);
    EXPECT_DOUBLE_EQ(num(sp, C::cBuyAmt, bolt), 3000);
    EXPECT_DOUBLE_EQ(num(sp, C::cSaleAmt, bolt), 4500);
    EXPECT_EQ(sp->GetText(C::cSName, nut), QStringLiteral("제2창고"));
    EXPECT_EQ(rowOf(sp, C::cPName, QStringLiteral("[소 계]")), 0) << "a product of one row gets no subtotal";
    EXPECT_TRUE(sp->IsColHidden(C::cCost)) << "by price is off";
    // The current stock of the list is the stock of the lines.
    const double lines = Num(QStringLiteral("SELECT (SELECT SUM(qnt) FROM invn_base WHERE pcode = 'P00001')"
                                            " + (SELECT SUM(qnt) FROM buy WHERE pcode = 'P00001')"
                                            " - (SELECT SUM(qnt) FROM sale WHERE pcode = 'P00001')"));
    EXPECT_DOUBLE_EQ(num(sp, C::cCur, bolt), lines);
    EXPECT_DOUBLE_EQ(num(sp, C::cCur, total), 7);
    EXPECT_DOUBLE_EQ(num(sp, C::cAmount, total), 560);

    // By price: one row per layer price; the re-read does not recompute.
    Exec("INSERT INTO sale (code, ocode, ccode, scode, pcode, qnt, dealdate, prnbigo) VALUES ('SX', 1, 'C0000001', 1, 'P00001', 1, '2026-10-21', '')");
    w->chkPrice()->setChecked(true);
    EXPECT_FALSE(sp->IsColHidden(C::cCost));
    const int p120 = rowOf(sp, C::cCost, QStringLiteral("120"));
    ASSERT_GT(p120, 0);
    EXPECT_DOUBLE_EQ(num(sp, C::cCur, p120), 3) << "the work tables were only re-read";
    const int p100 = rowOf(sp, C::cCost, QStringLiteral("100"));
    ASSERT_GT(p100, 0);
    EXPECT_DOUBLE_EQ(num(sp, C::cCur, p100), 0);
    // Two layers of P00001: its subtotal, and the subtotal of its class
    // (P00002 is in another class); the total stays last.
    const int sub = rowOf(sp, C::cPName, QStringLiteral("[소 계]"));
    ASSERT_GT(sub, 0);
    EXPECT_DOUBLE_EQ(num(sp, C::cCur, sub), 3);
    EXPECT_EQ(sp->GetText(C::cClsName, sub), QStringLiteral("체결")) << "the product subtotal repeats its class";
    const int cls = rowOf(sp, C::cClsName, QStringLiteral("[분류계]"));
    ASSERT_GT(cls, sub);
    EXPECT_DOUBLE_EQ(num(sp, C::cAmount, cls), 360);
    EXPECT_EQ(sp->GetText(C::cClsName, sp->MaxRows()), QStringLiteral("[합 계]"));
    EXPECT_DOUBLE_EQ(num(sp, C::cCur, sp->MaxRows()), 7);
    EXPECT_EQ(VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"), QStringLiteral("재고현황_단가별보기"), {}),
              QStringLiteral("1"));
    // Without zero stock the spent layer goes.
    w->chkViewZero()->setChecked(false);
    EXPECT_EQ(rowOf(sp, C::cCost, QStringLiteral("100")), 0);
    // F5 recomputes: the new sale counts.
    QTest::keyClick(w, Qt::Key_F5);
    EXPECT_DOUBLE_EQ(num(sp, C::cCur, rowOf(sp, C::cCode, QStringLiteral("P00001"))), 2);
    // A changed period empties the list.
    w->hmDate()->SetText1(QStringLiteral("2026-10-02"));
    EXPECT_EQ(sp->MaxRows(), 0);

    // Fast view: quantities only, the correction is off.
    w->chkFastView()->setChecked(true);
    EXPECT_FALSE(w->chkPrice()->isEnabled());
    EXPECT_FALSE(w->btnEditQnt()->isEnabled());
    QTest::keyClick(w, Qt::Key_F5);
    const int fastBolt = rowOf(sp, C::cCode, QStringLiteral("P00001"));
    ASSERT_GT(fastBolt, 0);
    EXPECT_DOUBLE_EQ(num(sp, C::cCur, fastBolt), 2);
    EXPECT_DOUBLE_EQ(num(sp, C::cAmount, fastBolt), 0);
    EXPECT_TRUE(sp->IsColHidden(C::cCost));
    w->chkFastView()->setChecked(false);
    // Hidden products on: they come in with the next computation.
    w->chkHidePD()->setChecked(true);
    QTest::keyClick(w, Qt::Key_F5);
    EXPECT_EQ(rowOf(sp, C::cCode, QStringLiteral("P00004")), 0) << "the product list stays as first loaded";
    w->Unload();
    w = Open();
    w->chkHidePD()->setChecked(true);
    QTest::keyClick(w, Qt::Key_F5);
    EXPECT_GT(rowOf(w->spList(), C::cCode, QStringLiteral("P00004")), 0);
}

TEST_F(StockWindowTest, BuyPriceHiddenForcesTheFastView)
{
    REQUIRE_FIRM();
    modMain::BuyPriceHidden = true;
    FrmRPT_invn* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->chkFastView()->isChecked());
    EXPECT_FALSE(w->chkFastView()->isEnabled());
    QTest::keyClick(w, Qt::Key_F5);
    fpSpread* sp = w->spList();
    for (int c : {C::cCost, C::cAmount, C::cBuyPrice, C::cBuyAmt})
        EXPECT_TRUE(sp->IsColHidden(c)) << c;
    EXPECT_FALSE(sp->IsColHidden(C::cSaleAmt));
    const int bolt = rowOf(sp, C::cCode, QStringLiteral("P00001"));
    EXPECT_DOUBLE_EQ(num(sp, C::cCur, bolt), 3);
    EXPECT_TRUE(sp->GetText(C::cBuyPrice, bolt).isEmpty());
    modMain::BuyPriceHidden = false;
}

TEST_F(StockWindowTest, CorrectionGoesToTheStockAdjustment)
{
    REQUIRE_FIRM();
    expectBoxes = true;
    answer = modMsgBox::AnsOk;
    modMain::CurUserCode = QStringLiteral("00");
    FrmRPT_invn* w = Open();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, Qt::Key_F5);
    fpSpread* sp = w->spList();
    // By price off: refused.
    w->btnEditQnt()->click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("재고 수정은 [단가별]로 조회한 경우만 가능합니다.")));
    w->chkPrice()->setChecked(true);
    const int layer = rowOf(sp, C::cCost, QStringLiteral("120"));
    ASSERT_GT(layer, 0);
    sp->SetActiveCell(C::cCur, layer);
    // With it: the row's warehouse and cost go in, locked; a saved
    // adjustment inside the period adds to the row and the total.
    FormRegistry::Register(QStringLiteral("FrmSlip_invn"), [] { return new FakeInvnEdit; }, FormRegistry::Role::Window);
    const int total = sp->MaxRows();
    const double totalCur = num(sp, C::cCur, total), totalAmt = num(sp, C::cAmount, total);
    ModalSteps modals;
    FakeInvnEdit* seen = nullptr;
    modals.PlayModals({[&](TaskForm* f) {
        seen = qobject_cast<FakeInvnEdit*>(f);
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(seen->m_pcode, QStringLiteral("P00001"));
        EXPECT_EQ(seen->store->Text2(), QStringLiteral("1"));
        EXPECT_FALSE(seen->store->Enabled());
        EXPECT_EQ(seen->text[1]->Text(), QStringLiteral("120"));
        EXPECT_FALSE(seen->text[1]->isEnabled());
        seen->Save(QStringLiteral("2026-10-25"), -2);
    }});
    boxes.clear();
    sp->SetActiveCell(C::cCur, layer);
    w->btnEditQnt()->click();
    EXPECT_EQ(modals.ModalsPlayed(), 1u);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_DOUBLE_EQ(num(sp, C::cOut, layer), 4) << "a negative adjustment is an issue";
    EXPECT_DOUBLE_EQ(num(sp, C::cCur, layer), 1);
    EXPECT_DOUBLE_EQ(num(sp, C::cAmount, layer), 120);
    EXPECT_DOUBLE_EQ(num(sp, C::cCur, total), totalCur - 2);
    EXPECT_DOUBLE_EQ(num(sp, C::cAmount, total), totalAmt - 240);

    // Dated after the period: nothing changes; before it: carried forward.
    const struct {
        const char* day;
        double pre, cur;
    } later[] = {{"2026-11-02", 0, 1}, {"2026-09-30", 3, 4}};
    for (const auto& c : later) {
        SCOPED_TRACE(c.day);
        modals.PlayModals({[&](TaskForm* f) { qobject_cast<FakeInvnEdit*>(f)->Save(QString::fromLatin1(c.day), 3); }});
        sp->SetActiveCell(C::cCur, layer);
        w->btnEditQnt()->click();
        EXPECT_DOUBLE_EQ(num(sp, C::cPre, layer), c.pre);
        EXPECT_DOUBLE_EQ(num(sp, C::cCur, layer), c.cur);
    }
    // A double click left of the picture opens the product editor, then the
    // notice that the list shows the change only when opened again.
    QString editor;
    modals.PlayModals({[&](TaskForm* f) { editor = f->Name(); }});
    boxes.clear();
    sp->SetActiveCell(C::cPName, layer);
    emit sp->DblClick(C::cPName, layer);
    EXPECT_EQ(editor, QStringLiteral("FrmProd_save"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("상품정보 수정내용은 현화면(재고현황)에 바로 적용되지 않고")));

    // A subtotal row cannot be corrected.
    const int sub = rowOf(sp, C::cPName, QStringLiteral("[소 계]"));
    ASSERT_GT(sub, 0);
    sp->SetActiveCell(C::cCur, sub);
    boxes.clear();
    w->btnEditQnt()->click();
    EXPECT_EQ(boxes.value(0), QStringLiteral("먼저 수정할 상품을 재고 목록에서 선택하세요."));
}

#include "test_stock_window.moc"

TEST_F(StockWindowTest, TheFreeLineIsChosenInTheProductBoxAndListed)
{
    REQUIRE_FIRM();
    Buy("2026-10-02", "000000", 1, 1, 4, 50);
    Sale("2026-10-05", "000000", 1, 1, 1);
    FrmRPT_invn* w = Open();
    ASSERT_NE(w, nullptr);
    QString offered;
    FormRegistry::SetModalHandler([&](TaskForm* f) {
        if (auto* picker = qobject_cast<FrmProd_sel*>(f)) {
            offered = picker->spPList()->GetText(FrmProd_sel::ColCode, 1) + QLatin1Char(' ') +
                      picker->spPList()->GetText(FrmProd_sel::ColName, 1);
            QTest::keyClick(picker->spPList(), Qt::Key_Return);
        }
    });
    QTest::keyClicks(w->fbProd()->txtName(), QStringLiteral("000000"));
    QTest::keyClick(w->fbProd()->txtName(), Qt::Key_Return);
    FormRegistry::SetModalHandler({});
    EXPECT_EQ(offered, QStringLiteral("000000 미등록 상품"));
    ASSERT_EQ(w->fbProd()->CODE(), QStringLiteral("000000"));
    QTest::keyClick(w, Qt::Key_F5);
    fpSpread* sp = w->spList();
    const int free = rowOf(sp, C::cCode, QStringLiteral("000000"));
    ASSERT_GT(free, 0) << "the chosen free line is listed, although it is not a stock-managed product";
    EXPECT_EQ(sp->GetText(C::cPName, free), QStringLiteral("미등록 상품"));
    EXPECT_DOUBLE_EQ(num(sp, C::cIn, free), 4);
    EXPECT_DOUBLE_EQ(num(sp, C::cOut, free), 1);
    EXPECT_DOUBLE_EQ(num(sp, C::cCur, free), 3);
    EXPECT_EQ(rowOf(sp, C::cCode, QStringLiteral("P00001")), 0) << "only the chosen product";

    // Not chosen, it stays out; and a voucher's product box is never offered it.
    w->fbProd()->SetText(QString());
    w->fbProd()->SetCODE(QString());
    QTest::keyClick(w, Qt::Key_F5);
    EXPECT_EQ(rowOf(sp, C::cCode, QStringLiteral("000000")), 0);
    EXPECT_GT(rowOf(sp, C::cCode, QStringLiteral("P00001")), 0);
    auto* plain = qobject_cast<FrmProd_sel*>(FormRegistry::Get(QStringLiteral("FrmProd_sel")));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->FindRecords(QStringLiteral("000000"), QString()), 0);
    plain->Unload();
}
