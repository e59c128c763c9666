// The order window driven as a user drives it: customer, lines typed into
// the grid, a delivery through the state button, the batch delivery, the
// search list, the print and export, and the voucher's order hand-off.
#include "OrderFixture.h"
#include "app/OnDisplay.h"
#include "core/db/JobGuard.h"
#include "core/db/modReport.h"
#include "core/util/ChangedElsewhere.h"
#include "masters/MastersForms.h"
#include "masters/ProductClassForms.h"
#include "orders/FrmPrn_OrdBookopt.h"
#include "orders/FrmSlip_ord.h"
#include "orders/FrmSlip_ordsel.h"
#include "orders/FrmSlip_ordsub.h"
#include "orders/FrmSlip_ordsub2.h"
#include "orders/OrderForms.h"
#include "orders/OrderPrint.h"
#include "print/RptReport.h"
#include "products/ProductForms.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMain_sel.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modFrmCtrl.h"
#include "vouchers/OrderHandOff.h"
#include "support/TestPicker.h"
#include "support/OtherWorkstation.h"
#include "support/ClerkKeys.h"

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {
// Stands in for the product picker (another library's window): the
// products whose name starts with the word, each with the quantity the
// test types in the picker, all chosen.
class TestProdPicker : public StandInPicker {
public:
    static inline double qnt = 5;
    long FindRecords(const QString& word, const QString&) override
    {
        SqlResult r = modMySQL_Func::Query(QStringLiteral("SELECT code, name, norm, bcode, unit, code2 FROM product_m "
                                                          "WHERE name LIKE ? AND hidden = 0 AND code <> '000000' ORDER BY code"),
                                           {word + QLatin1Char('%')});
        m_result = TestPickers::AllChosen(r, qnt);
        return r.RowCount();
    }
};

class OrderWindowTest : public OrderTest {
protected:
    void SetUp() override
    {
        OrderTest::SetUp();
        if (!db.Ok())
            return;
        MastersForms::Register();
        OrderForms::Register();
        modMain_sel::RegisterPicker(QStringLiteral("FrmProd_sel"), [] { return std::make_unique<TestProdPicker>(); });
        TestProdPicker::qnt = 5;
        FormRegistry::SetModalHandler([this](TaskForm* w) {
            ++modals;
            if (onModal)
                onModal(w);
        });
        modReport::g_sRptPath = qEnvironmentVariable("KORVEX_SOURCE_DIR") + QStringLiteral("/share/korvex/RPT");
    }
    void TearDown() override
    {
        FormRegistry::SetModalHandler({});
        for (TaskForm* f : FormRegistry::LoadedForms())
            f->Unload(TaskForm::UnloadByApp);
        OrderTest::TearDown();
    }
    FrmSlip_ord* Open(int mode)
    {
        auto* f = qobject_cast<FrmSlip_ord*>(FormRegistry::Get(QStringLiteral("FrmSlip_ord")));
        EXPECT_NE(f, nullptr);
        f->InitForm(ModeStart{mode});
        f->Show();
        QApplication::setActiveWindow(f->window());
        (void)QTest::qWaitForWindowActive(f->window());
        return f;
    }
    // Order n of two lines of P00001 (30 and 5) open in the window; then
    // another workstation deletes the second and draws its number s2 again
    // for a line of 7 nuts, so the row shows a line that is gone.
    void OpenBesideALineDrawnAgain(long& n, int& s2, FrmSlip_ord*& f)
    {
        Line(n, QStringLiteral("P00001"), 30, 1000);
        s2 = Line(n, QStringLiteral("P00001"), 5, 1000);
        f = Open(1);
        f->DispData(n);
        ASSERT_EQ(f->spList()->MaxRows(), 3);
        OtherWorkstation other(db);
        ASSERT_TRUE(other.Ok());
        ASSERT_EQ(OrderBook::DeleteLine(n, s2, false), OrderBook::DeleteResult::Done);
        ASSERT_EQ(Line(n, QStringLiteral("P00002"), 7, 500, 1, QStringLiteral("C0000001"), QStringLiteral("너트")), s2)
            << "the number drawn again";
    }
    // The customer typed into the customer box and Enter.
    void ChooseCustomer(FrmSlip_ord* f, const char* name)
    {
        QLineEdit* box = f->fbCust()->txtName();
        box->setFocus();
        TypeText(box, QString::fromUtf8(name));
        QTest::keyClick(box, Qt::Key_Return);
    }
    // A cell typed into through the grid's cell editor and left with Enter,
    // as a user types it; the cell is clicked into first when the cursor is
    // elsewhere.
    void Type(FrmSlip_ord* f, int col, int row, const QString& text)
    {
        fpSpread* sp = f->spList();
        GoToCell(sp, col, row);
        if (HasFatalFailure())
            return;
        QWidget* ed = sp->indexWidget(sp->model()->index(row - 1, col - 1));
        ASSERT_NE(ed, nullptr) << "the cell is in edit mode";
        TypeText(ed, text);
        QTest::keyClick(ed, Qt::Key_Return);
        QApplication::processEvents();
    }
    int modals = 0;
    std::function<void(TaskForm*)> onModal;
};
}

TEST_F(OrderWindowTest, SalesOrderTypedDeliveredInPartAndInBatchThenFound)
{
    REQUIRE_FIRM();
    FrmSlip_ord* f = Open(1);
    EXPECT_EQ(f->Caption(), QStringLiteral("수주 등록 관리(매출)"));
    EXPECT_TRUE(f->lblCode()->text().isEmpty());
    EXPECT_EQ(f->pnlTot()->text(), QStringLiteral("0 "));
    EXPECT_FALSE(f->btnBatchSale()->isEnabled());
    EXPECT_TRUE(f->optState(0)->isChecked());
    EXPECT_FALSE(f->optState(2)->isEnabled());
    ChooseCustomer(f, "(주)한빛상사");
    ASSERT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000001"));
    fpSpread* sp = f->spList();
    ASSERT_EQ(sp->MaxRows(), 1);

    // A product by its name: the line and the order are stored at once.
    TestEnv::Clear();
    Type(f, OrdCol::PName, 1, QStringLiteral("볼트"));
    for (const auto& b : TestEnv::Boxes())
        ADD_FAILURE() << "box: " << b.prompt.toStdString();
    ASSERT_GT(f->OrdNo(), 0);
    const long n = f->OrdNo();
    EXPECT_EQ(sp->MaxRows(), 2);
    EXPECT_EQ(sp->GetText(OrdCol::PCode, 1), QStringLiteral("P00001"));
    EXPECT_EQ(Row(n, 1, "pcode, ordqnt, price, parentseq"), QStringLiteral("P00001|5|1000|1"));
    EXPECT_TRUE(f->btnBatchSale()->isEnabled());
    // Enter went on to the quantity of the new line.
    EXPECT_EQ(sp->ActiveCol(), OrdCol::Qnt);
    EXPECT_EQ(sp->ActiveRow(), 1);
    // The quantity typed over: stored, total follows, and Enter goes on to
    // the name of the entry row.
    Type(f, OrdCol::Qnt, 1, QStringLiteral("30"));
    EXPECT_EQ(sp->ActiveCol(), OrdCol::PName);
    EXPECT_EQ(sp->ActiveRow(), 2);
    EXPECT_EQ(Row(n, 1, "ordqnt"), QStringLiteral("30"));
    EXPECT_EQ(sp->GetText(OrdCol::Remain, 1), QStringLiteral("30"));
    EXPECT_EQ(f->pnlTot()->text(), QStringLiteral("30,000 "));
    // A second product on the entry row.
    Type(f, OrdCol::PName, 2, QStringLiteral("너트"));
    EXPECT_EQ(Row(n, 2, "pcode, ordqnt, price"), QStringLiteral("P00002|5|150"));
    ASSERT_EQ(sp->MaxRows(), 3);

    // The state button of line 1: 10 delivered, a voucher line.
    onModal = [](TaskForm* w) {
        auto* d = qobject_cast<FrmSlip_ordsub*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->lblInfo(4)->text(), QStringLiteral("30"));
        d->hcTxtDelQnt()->SetText(QStringLiteral("10"));
        d->btnOK_Click();
    };
    TestEnv::Clear();
    emit sp->ButtonClicked(OrdCol::State, 1, 0);
    EXPECT_EQ(modals, 1);
    for (const auto& b : TestEnv::Boxes())
        if (!b.prompt.contains(QStringLiteral("납품이 정상적으로")))
            ADD_FAILURE() << "box: " << b.prompt.toStdString();
    ASSERT_EQ(sp->MaxRows(), 4);
    EXPECT_EQ(sp->GetText(OrdCol::Qnt, 2), QStringLiteral("10"));
    EXPECT_EQ(sp->GetText(OrdCol::State, 2), QStringLiteral("납품"));
    EXPECT_EQ(sp->GetText(OrdCol::Remain, 2), QStringLiteral("20"));
    EXPECT_EQ(sp->GetText(OrdCol::State, 1), QStringLiteral("주문"));
    EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("pcode = 'P00001' AND qnt = 10")), 1);

    // The batch: only the untouched second line (row 3) is delivered.
    onModal = [](TaskForm* w) {
        auto* d = qobject_cast<FrmSlip_ordsub2*>(w);
        ASSERT_NE(d, nullptr);
        d->hdDate()->SetText(QStringLiteral("2026-12-18"));
        d->btnOK_Click();
    };
    QTest::mouseClick(f->btnBatchSale(), Qt::LeftButton);
    EXPECT_EQ(sp->GetText(OrdCol::State, 3), QStringLiteral("완납"));
    EXPECT_EQ(Row(n, 2, "deltype, delqnt, dealdate"), QStringLiteral("1|5|2026-12-18"));
    EXPECT_EQ(Row(n, 1, "deltype, delqnt"), QStringLiteral("0|10"));
    EXPECT_EQ(Count(QStringLiteral("sale")), 2);
    ExpectConsistent();
    EXPECT_DOUBLE_EQ(Stock(QStringLiteral("P00001"), 1, 1), m_stock[QStringLiteral("P00001")] - 10);
    EXPECT_DOUBLE_EQ(Stock(QStringLiteral("P00002"), 1, 1), m_stock[QStringLiteral("P00002")] - 5);

    // Found again through the search list (F3), and opened from it.
    Exec(QStringLiteral("UPDATE ordbook_m SET orddate = '%1'").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
    QTest::keyClick(sp, Qt::Key_F3);
    auto* list = qobject_cast<FrmSlip_ordsel*>(FormRegistry::Find(QStringLiteral("FrmSlip_ordsel")));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Caption(), QStringLiteral("주문서 검색(수주)"));
    fpSpread* ls = list->spList();
    // 3 lines and the grand total: a single order above the total row gets
    // no subtotal of its own, as the grid's subtotals go.
    ASSERT_EQ(ls->MaxRows(), 4);
    EXPECT_EQ(ls->GetText(16, 1), QStringLiteral("주문"));
    EXPECT_EQ(ls->GetText(16, 2), QStringLiteral("납품"));
    EXPECT_EQ(ls->GetText(20, 2), QStringLiteral("20"));
    EXPECT_EQ(ls->GetText(16, 3), QStringLiteral("완납"));
    EXPECT_EQ(ls->GetText(18, 4), QStringLiteral("30750"));
    QTest::mouseClick(f->btnNew(), Qt::LeftButton);
    EXPECT_TRUE(f->lblCode()->text().isEmpty());
    ls->SetActiveCell(6, 1);
    list->btnSel_Click();
    EXPECT_EQ(f->OrdNo(), n);
    EXPECT_EQ(f->spList()->MaxRows(), 4);
    ls->SetActiveCell(6, ls->MaxRows());
    TestEnv::Clear();
    list->btnSel_Click();
    EXPECT_TRUE(HasBox(QStringLiteral("리스트에서 자료를 선택하세요.(소계, 합계라인 제외)")));
}

TEST_F(OrderWindowTest, ShownOrderStatesAndHeaderWrites)
{
    REQUIRE_FIRM();
    long n = 0;
    Line(n, QStringLiteral("P00001"), 30, 1000, 0);
    Exec(QStringLiteral("UPDATE ordbook_m SET ordstate = 4, ordtime = '2405021430' WHERE ordno = %1").arg(n));
    FrmSlip_ord* f = Open(0);
    EXPECT_EQ(f->Caption(), QStringLiteral("발주 등록 관리(매입)"));
    f->DispData(n);
    EXPECT_EQ(f->lblOrdTime()->text(), QStringLiteral("등록일시: 2024-05-02 14:30"));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(f->optState(i)->isEnabled(), i == 4) << i;
    EXPECT_TRUE(f->optState(4)->isChecked());
    // Editing is refused from "접수" on, for every cell.
    TestEnv::Clear();
    Type(f, OrdCol::Qnt, 1, QStringLiteral("40"));
    EXPECT_TRUE(HasBox(QStringLiteral("이미 접수과정을 거친 자료는 추가나 수정을 할 수 없습니다.")));
    EXPECT_EQ(Row(n, 1, "ordqnt"), QStringLiteral("30"));
    EXPECT_EQ(f->spList()->GetText(OrdCol::Qnt, 1), QStringLiteral("30"));
    // Header fields go straight to the order.
    f->hdField(1)->SetText(QString());
    EXPECT_EQ(Text(QStringLiteral("SELECT deldate FROM ordbook_m WHERE ordno = %1").arg(n)), QString());
    f->hdField(1)->SetText(QStringLiteral("2026-12-24"));
    EXPECT_EQ(Text(QStringLiteral("SELECT deldate FROM ordbook_m WHERE ordno = %1").arg(n)), QStringLiteral("2026-12-24"));
    QLineEdit* memo = f->htField(5)->txtBox();
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("rush"));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(memo, &out);
    EXPECT_EQ(Text(QStringLiteral("SELECT bigo FROM ordbook_m WHERE ordno = %1").arg(n)), QStringLiteral("rush"));
    // A stopped customer is refused for everyone but the administrator
    // with the setting on.
    Exec("UPDATE customer SET salestop = '1' WHERE code = 'C0000002'");
    TestEnv::Clear();
    ChooseCustomer(f, "동해유통");
    EXPECT_TRUE(HasBox(QStringLiteral("는『거래중지』업체입니다.")));
    EXPECT_TRUE(f->fbCust()->CODE().isEmpty());
    EXPECT_EQ(f->OrdNo(), n);  // the shown order stays
    // The whole order, after the question.
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::mouseClick(f->btnRecDel(), Qt::LeftButton);
    EXPECT_EQ(Count(QStringLiteral("ordbook_m")), 0);
    EXPECT_TRUE(f->lblCode()->text().isEmpty());
}

TEST_F(OrderWindowTest, F4DeletesAChildLineAndReopensTheParent)
{
    REQUIRE_FIRM();
    long n = 0;
    const int s = Line(n, QStringLiteral("P00001"), 30, 1000);
    ASSERT_TRUE(Deliver(n, s, 10, 0, 0, false));
    ASSERT_TRUE(Deliver(n, s, 20, 0, 0, false));
    FrmSlip_ord* f = Open(1);
    f->DispData(n);
    fpSpread* sp = f->spList();
    ASSERT_EQ(sp->MaxRows(), 4);
    EXPECT_EQ(sp->GetText(OrdCol::State, 1), QStringLiteral("완납"));
    EXPECT_EQ(sp->GetText(OrdCol::Remain, 3), QStringLiteral("0"));
    sp->setFocus();
    sp->SetActiveCell(OrdCol::Bigo, 2);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::keyClick(sp, Qt::Key_F4);
    ASSERT_EQ(sp->MaxRows(), 3);
    EXPECT_EQ(sp->GetText(OrdCol::State, 1), QStringLiteral("주문"));
    EXPECT_EQ(sp->GetText(OrdCol::Remain, 2), QStringLiteral("10"));
    EXPECT_EQ(Row(n, s, "deltype, delqnt"), QStringLiteral("0|20"));
    // F4 on the entry row.
    sp->SetActiveCell(OrdCol::PName, sp->MaxRows());
    TestEnv::Clear();
    QTest::keyClick(sp, Qt::Key_F4);
    EXPECT_TRUE(HasBox(QStringLiteral("삭제할 행을 먼저 선택하세요.")));
}

// The window left open while another workstation deletes a line and adds
// one, which draws the freed line number: F4 on the old row deletes nothing.
TEST_F(OrderWindowTest, F4DeletesOnlyTheLineTheRowShows)
{
    REQUIRE_FIRM();
    long n = 0;
    int s2 = 0;
    FrmSlip_ord* f = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenBesideALineDrawnAgain(n, s2, f));
    fpSpread* sp = f->spList();
    sp->setFocus();
    sp->SetActiveCell(OrdCol::Bigo, 2);
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::keyClick(sp, Qt::Key_F4);
    EXPECT_TRUE(HasBox(ChangedElsewhere::GoneText()));
    EXPECT_EQ(sp->MaxRows(), 3) << "the row stays";
    EXPECT_EQ(Row(n, s2, "pcode, ordqnt"), QStringLiteral("P00002|7"));
    // The first line is as shown: it goes.
    sp->SetActiveCell(OrdCol::Bigo, 1);
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::keyClick(sp, Qt::Key_F4);
    EXPECT_FALSE(HasBox(ChangedElsewhere::GoneText()));
    EXPECT_EQ(Count("ordbook_d", QStringLiteral("ordno = %1").arg(n)), 1);
}

// An edit of a line whose number was drawn again for another line (a
// purge, or another workstation's delete) changes nothing and says so; the
// row's own line still takes the edit.
TEST_F(OrderWindowTest, AnEditMeetsOnlyTheLineTheRowShows)
{
    REQUIRE_FIRM();
    long n = 0;
    int s2 = 0;
    FrmSlip_ord* f = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenBesideALineDrawnAgain(n, s2, f));
    const struct {
        int col;
        const char* text;
    } edits[] = {{OrdCol::Qnt, "9"}, {OrdCol::Price, "1200"}, {OrdCol::Bigo, "급함"}};
    for (const auto& e : edits) {
        TestEnv::Clear();
        Type(f, e.col, 2, QString::fromUtf8(e.text));
        EXPECT_TRUE(HasBox(ChangedElsewhere::GoneText())) << e.col;
        EXPECT_EQ(Row(n, s2, "pcode, ordqnt, price, bigo"), QStringLiteral("P00002|7|500|")) << e.col;
    }
    // The first line is as shown: it takes the edit.
    TestEnv::Clear();
    Type(f, OrdCol::Qnt, 1, QStringLiteral("25"));
    EXPECT_FALSE(HasBox(ChangedElsewhere::GoneText()));
    EXPECT_EQ(Row(n, 1, "pcode, ordqnt"), QStringLiteral("P00001|25"));
}

TEST_F(OrderWindowTest, PickingSeveralProductsOnTheEntryRowStoresEachLine)
{
    REQUIRE_FIRM();
    FrmSlip_ord* f = Open(1);
    ChooseCustomer(f, "(주)한빛상사");
    TestProdPicker::qnt = 3;
    // Two products whose names start with the word, both chosen in the picker.
    Exec("UPDATE product_m SET name = '볼트A' WHERE code = 'P00002'");
    Type(f, OrdCol::PName, 1, QStringLiteral("볼트"));
    const long n = f->OrdNo();
    ASSERT_GT(n, 0);
    EXPECT_EQ(Count(QStringLiteral("ordbook_d"), QStringLiteral("ordno = %1").arg(n)), 2);
    EXPECT_EQ(Row(n, 2, "pcode, ordqnt, price, parentseq"), QStringLiteral("P00002|3|150|2"));
    EXPECT_EQ(f->spList()->MaxRows(), 3);
    EXPECT_EQ(f->spList()->GetText(OrdCol::No, 3), QStringLiteral("3"));
}

TEST_F(OrderWindowTest, PrintAndExport)
{
    REQUIRE_FIRM();
    // Nothing stored: no print.
    FrmSlip_ord* f = Open(1);
    TestEnv::Clear();
    QTest::keyClick(f, Qt::Key_F7);
    EXPECT_TRUE(HasBox(QStringLiteral("등록된 주문 내역이 없습니다.")));
    long n = 0;
    Line(n, QStringLiteral("P00001"), 30, 1000);
    f->DispData(n);
    const QString block = OrderPrint::HeaderBlock(f, false);
    EXPECT_TRUE(block.startsWith(QStringLiteral("[주문처] 한빛 "))) << block.toStdString();
    EXPECT_TRUE(block.contains(QStringLiteral("[합계금액] 30,000 \r\n[주문일자] 2026-12-16     [납품일자] 2026-12-20")));
    EXPECT_TRUE(block.contains(QStringLiteral("[팩스번호] ")));
    f->fbCust2()->SetText(QStringLiteral("현장"));
    f->htField(2)->SetText(QStringLiteral("서울시"));
    const QString toPlace = OrderPrint::HeaderBlock(f, true);
    EXPECT_FALSE(toPlace.contains(QStringLiteral("[팩스번호]")));
    EXPECT_TRUE(toPlace.contains(QStringLiteral("/n/f4/fb0[주문일자] ")));
    EXPECT_TRUE(toPlace.contains(QStringLiteral("[주    소] 서울시")));
    // The export leaves exactly one entry row behind.
    const int rows = f->spList()->MaxRows();
    OrderPrint::Export(f);
    EXPECT_EQ(f->spList()->MaxRows(), rows);
    EXPECT_TRUE(f->spList()->GetText(OrdCol::PName, rows).isEmpty());
    EXPECT_EQ(f->spList()->GetText(OrdCol::Level, rows), QStringLiteral("+"));

    // A purchase order prints as the order sheet of the chosen template.
    long p = 0;
    Line(p, QStringLiteral("P00001"), 12, 800, 0);
    f->Unload();
    f = Open(0);
    f->DispData(p);
    int pages = 0;
    RptPrint::SetPreviewHandler([&](const RptDocument& doc) {
        pages = doc.PageCount();
        return false;
    });
    onModal = [&](TaskForm* w) {
        auto* d = qobject_cast<FrmPrn_OrdBookopt*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->OrdNo(), p);
        EXPECT_TRUE(d->TemplatePath().endsWith(QStringLiteral("/발주서.rpt")));
        d->txtInput(0)->setText(QStringLiteral("김 'J' 과장"));
        d->btnPrint_Click(false);
        EXPECT_EQ(d->Report().Formulas(3), QStringLiteral("참조 = '김 ''J'' 과장'"));
    };
    QTest::keyClick(f, Qt::Key_F7);
    RptPrint::SetPreviewHandler({});
    EXPECT_EQ(modals, 1);
    EXPECT_EQ(pages, 1);
}

TEST_F(OrderWindowTest, VoucherOrderButtonOpensTheCustomersOrders)
{
    REQUIRE_FIRM();
    long n = 0;
    Line(n, QStringLiteral("P00001"), 30, 1000, 0);
    Exec(QStringLiteral("UPDATE ordbook_m SET orddate = '%1'").arg(QDate::currentDate().addDays(-20).toString(QStringLiteral("yyyy-MM-dd"))));
    ASSERT_TRUE(OrderHandOff::Open(0, QStringLiteral("C0000001"), QStringLiteral("(주)한빛상사")));
    auto* f = qobject_cast<FrmSlip_ord*>(FormRegistry::Find(QStringLiteral("FrmSlip_ord")));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->m_eBusiMode, 0);
    EXPECT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000001"));
    EXPECT_TRUE(f->lblCode()->text().isEmpty());
    EXPECT_EQ(f->spList()->MaxRows(), 1);
    auto* list = qobject_cast<FrmSlip_ordsel*>(FormRegistry::Find(QStringLiteral("FrmSlip_ordsel")));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_eBusiMode, 0);
    EXPECT_EQ(list->hmDate()->Text1(), QDate::currentDate().addDays(-30).toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(list->spList()->MaxRows(), 2);  // the line and the grand total
    EXPECT_EQ(list->spList()->GetText(2, 1), QString::number(n));
}


// A line's twin: another workstation deletes the line the row shows and
// adds the same product, quantity and price again, which draws the freed
// line number. Equal in every figure, it is still not the row's line: F4
// and every edit of the row are refused.
TEST_F(OrderWindowTest, TheRowNeverMeetsTheTwinThatDrewItsNumber)
{
    REQUIRE_FIRM();
    long n = 0;
    Line(n, QStringLiteral("P00001"), 30, 1000);
    const int s2 = Line(n, QStringLiteral("P00001"), 5, 1000);
    FrmSlip_ord* f = Open(1);
    f->DispData(n);
    fpSpread* sp = f->spList();
    ASSERT_EQ(sp->MaxRows(), 3);
    const QString shown = Row(n, s2, "pcode, pname, ordqnt, price, bigo");
    {
        OtherWorkstation other(db);
        ASSERT_TRUE(other.Ok());
        ASSERT_EQ(OrderBook::DeleteLine(n, s2, false), OrderBook::DeleteResult::Done);
        ASSERT_EQ(Line(n, QStringLiteral("P00001"), 5, 1000), s2) << "the number drawn again";
    }
    ASSERT_EQ(Row(n, s2, "pcode, pname, ordqnt, price, bigo"), shown) << "a twin in every figure";
    const QString twin = Row(n, s2, "pcode, ordqnt, price, bigo, rowno");
    const struct {
        const char* what;
        int col;
        const char* text;
    } acts[] = {{"F4", 0, nullptr}, {"quantity", OrdCol::Qnt, "9"}, {"price", OrdCol::Price, "1200"}, {"remark", OrdCol::Bigo, "급함"}};
    for (const auto& a : acts) {
        TestEnv::Clear();
        if (!a.text) {
            sp->setFocus();
            sp->SetActiveCell(OrdCol::Bigo, 2);
            TestEnv::QueueAnswers({modMsgBox::AnsYes});
            QTest::keyClick(sp, Qt::Key_F4);
            EXPECT_EQ(sp->MaxRows(), 3) << "the row stays";
        } else {
            Type(f, a.col, 2, QString::fromUtf8(a.text));
        }
        EXPECT_TRUE(HasBox(ChangedElsewhere::GoneText())) << a.what;
        EXPECT_EQ(Row(n, s2, "pcode, ordqnt, price, bigo, rowno"), twin) << a.what;
    }
    // A line the window itself stored keeps its number: its edit goes.
    TestEnv::Clear();
    Type(f, OrdCol::Qnt, 1, QStringLiteral("25"));
    EXPECT_FALSE(HasBox(ChangedElsewhere::GoneText()));
    EXPECT_EQ(Row(n, 1, "pcode, ordqnt"), QStringLiteral("P00001|25"));
}

// The road a clerk takes from the menu, every key to whatever holds the
// focus: the window opens with the focus in the customer box, the name is
// typed there after a click and taken by Enter, then the first line's
// product and quantity, both stored. Run as it is and on displays of both
// sizes under a window manager.
TEST_F(OrderWindowTest, TheFirstLineTakesTheProductTypedAfterTheCustomer)
{
    REQUIRE_FIRM();
    for (int mode : {1, 0}) {
        SCOPED_TRACE(mode);
        if (TaskForm* old = FormRegistry::Find(QStringLiteral("FrmSlip_ord")))
            old->Unload();
        auto* f = qobject_cast<FrmSlip_ord*>(FormRegistry::Get(QStringLiteral("FrmSlip_ord")));
        ASSERT_NE(f, nullptr);
        f->InitForm(ModeStart{mode});
        modFrmCtrl::FormFocus(f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(f->window()));
        QApplication::processEvents();
        QLineEdit* cust = f->fbCust()->txtName();
        EXPECT_EQ(QApplication::focusWidget(), cust) << "the window opens with the focus in the customer box";
        QTest::mouseClick(cust, Qt::LeftButton);
        const auto key = TypeIntoFocus;
        key(QStringLiteral("한빛"));
        ASSERT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000001"));
        fpSpread* sp = f->spList();
        ASSERT_EQ(sp->MaxRows(), 1);
        EXPECT_EQ(sp->ActiveCol(), OrdCol::PName);
        EXPECT_EQ(QApplication::focusWidget(), sp->indexWidget(sp->model()->index(0, OrdCol::PName - 1)))
            << "the input line's product cell takes the keys";
        key(QStringLiteral("볼트"));
        ASSERT_GT(f->OrdNo(), 0) << "the line was stored";
        EXPECT_EQ(Row(f->OrdNo(), 1, "pcode, pnorm"), QStringLiteral("P00001|M6"));
        EXPECT_EQ(sp->ActiveCol(), OrdCol::Qnt);
        key(QStringLiteral("30"));
        EXPECT_EQ(Row(f->OrdNo(), 1, "pcode, ordqnt"), QStringLiteral("P00001|30"));
        EXPECT_FALSE(HasBox(QStringLiteral("규격을 직접 수정할 경우")));
        f->Unload();
        QApplication::processEvents();
    }
}

// A firm without a class and so without a product: Enter in the empty
// product cell offers a new product, and 예 there is followed by the box
// "등록된 대분류가 하나도 없습니다. 먼저, 대분류를 등록하세요." and the class
// tree it asks for (분류관리), never by the new-product window, which has
// nothing to file the product under. Once a class is made there the offer
// opens the new-product window.
TEST_F(OrderWindowTest, WithoutAClassTheNewProductOfferOpensTheClassTree)
{
    REQUIRE_FIRM();
    ProductForms::Register();
    ProductClassForms::Register();
    Exec("DELETE FROM pclass");
    Exec("DELETE FROM product_d WHERE pcode <> '000000'");
    Exec("DELETE FROM prodset");
    Exec("DELETE FROM invn_real");
    Exec("DELETE FROM product_m WHERE code <> '000000'");
    const int lines = Count("ordbook_d");
    // The clerk may open the class tree.
    Exec("INSERT INTO app_menu (menuname, bigo) SELECT 'FRMPROD_CLASS', '상품분류 관리' FROM DUAL "
         "WHERE NOT EXISTS (SELECT 1 FROM app_menu WHERE menuname = 'FRMPROD_CLASS')");
    Exec("INSERT IGNORE INTO priv_menu (menuid, ucode) SELECT menuid, '01' FROM app_menu WHERE menuname = 'FRMPROD_CLASS'");
    QStringList shown;
    std::function<void()> inTree;
    onModal = [&](TaskForm* w) {
        shown << w->Name();
        if (w->Name() == QLatin1String("FrmProd_class") && inTree)
            inTree();
    };
    const QString offer = QStringLiteral("등록된 상품이 없거나, 숨김설정이 되어 있습니다.");
    const QString noClass = QStringLiteral("등록된 대분류가 하나도 없습니다. 먼저, 대분류를 등록하세요.");
    auto* f = qobject_cast<FrmSlip_ord*>(FormRegistry::Get(QStringLiteral("FrmSlip_ord")));
    ASSERT_NE(f, nullptr);
    f->InitForm(ModeStart{1});
    FromMenuTaking(f, f->fbCust()->txtName(), QStringLiteral("한빛"));
    ASSERT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000001"));
    fpSpread* sp = f->spList();
    ASSERT_EQ(QApplication::focusWidget(), sp->indexWidget(sp->model()->index(sp->MaxRows() - 1, OrdCol::PName - 1)));

    // 예 to the offer: the class tree, where a class is made.
    inTree = [this] {
        Exec("INSERT INTO pclass (code, name, plevel, fullpath) VALUES ('0001', '문구', 0, '01'), "
             "('0002', '필기구', 1, '0101'), ('0003', '볼펜류', 2, '01010003')");
    };
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    TypeIntoFocus(QString());
    EXPECT_TRUE(HasBox(offer));
    EXPECT_EQ(std::count_if(TestEnv::Boxes().begin(), TestEnv::Boxes().end(),
                            [&](const auto& b) { return b.prompt == noClass; }),
              1)
        << "asked once";
    EXPECT_EQ(shown, QStringList{QStringLiteral("FrmProd_class")});
    EXPECT_EQ(Count("product_m", "code <> '000000'"), 0);
    EXPECT_EQ(Count("ordbook_d"), lines) << "no line without a product";

    // With the class the same keys open the new-product window.
    shown.clear();
    inTree = {};
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    TypeIntoFocus(QString());
    EXPECT_TRUE(HasBox(offer));
    EXPECT_FALSE(HasBox(noClass));
    EXPECT_EQ(shown, QStringList{QStringLiteral("FrmProd_save")});
    f->Unload();
}

// The clerk's keys on the lines, from the menu, every key to whatever holds
// the focus: the customer box that holds its customer, clicked and Enter'ed
// again, gives the keys to the entry row's product as taking the customer
// did; Enter over a line's quantity never rests on its locked unit or its
// state button, so the price typed next is the line's. Each case ends in the
// stored lines.
TEST_F(OrderWindowTest, TheClerksKeysGoToTheCellsThatTakeThem)
{
    REQUIRE_FIRM();
    // Each key as typed, Enter after it; "@" clicks the customer box and
    // presses Enter, "#c,r" clicks that cell.
    const struct {
        const char* what;
        std::vector<const char*> keys;
        const char* stored;  // pcode|ordqnt|price of each line, by seq
    } cases[] = {
        {"the customer box again before a line", {"@", "볼트", "30"}, "P00001|30"},
        {"the customer box again in the middle of a line", {"볼트", "@", "너트", "4"}, "P00001|5 / P00002|4"},
        {"the quantity of a line above, then its price", {"볼트", "30", "너트", "4", "#9,1", "7", "1200"}, "P00001|7|1200 / P00002|4"},
    };
    for (const Pace pace : ClerkPaces())
    for (int mode : {1, 0}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (mode == 1 ? ", sales" : ", purchases"));
            Exec("DELETE FROM ordbook_d");
            Exec("DELETE FROM ordbook_m");
            if (TaskForm* old = FormRegistry::Find(QStringLiteral("FrmSlip_ord")))
                old->Unload();
            auto* f = qobject_cast<FrmSlip_ord*>(FormRegistry::Get(QStringLiteral("FrmSlip_ord")));
            ASSERT_NE(f, nullptr);
            f->InitForm(ModeStart{mode});
            FromMenuTaking(f, f->fbCust()->txtName(), QStringLiteral("한빛"));
            ASSERT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000001"));
            TestEnv::Clear();
            TypeKeys(c.keys, {f->fbCust()->txtName(), f->spList(), OrdCol::PName, {}}, pace);
            SCOPED_TRACE(Said(pace));
            if (HasFatalFailure())
                return;
            EXPECT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000001"));
            QStringList lines;
            const SqlResult q = modMySQL_Func::Query(
                QStringLiteral("SELECT pcode, ordqnt, price FROM ordbook_d WHERE parentseq = seq ORDER BY seq"));
            for (const SqlRow r : q.Rows())
                lines << r.Text(0) + u'|' + QString::number(r.Num(1)) + u'|' + QString::number(r.Num(2));
            // The price is checked where the case names it.
            QStringList want = QString::fromLatin1(c.stored).split(QStringLiteral(" / "));
            for (int i = 0; i < want.size() && i < lines.size(); ++i)
                if (want[i].count(u'|') == 1)
                    lines[i] = lines[i].section(u'|', 0, 1);
            EXPECT_EQ(lines.join(QStringLiteral(" / ")), want.join(QStringLiteral(" / ")));
            // The total follows the lines as stored.
            EXPECT_DOUBLE_EQ(VbVal(f->pnlTot()->text().remove(u',')),
                             Num("SELECT COALESCE(SUM(ordqnt * price), 0) FROM ordbook_d WHERE parentseq = seq"));
            EXPECT_FALSE(HasBox(QStringLiteral("규격을 직접 수정할 경우")));
            EXPECT_FALSE(HasBox(QStringLiteral("품목을 먼저 입력하세요.")));
            f->Unload();
            QApplication::processEvents();
        }
    }
}

TEST_F(OrderWindowTest, TheClerksKeysOnEitherScreen)
{
    if (ondisplay::OnTheDisplay())
        return;
    for (const QSize screen : {QSize(1600, 1000), QSize(1024, 768)})
        ondisplay::RunOnDisplay("OrderWindowTest.TheClerksKeysGoToTheCellsThatTakeThem", screen, &ondisplay::kLoaded);
}

TEST_F(OrderWindowTest, TheFirstLineTakesTheProductOnEitherScreen)
{
    if (ondisplay::OnTheDisplay())
        return;
    for (const QSize screen : {QSize(1600, 1000), QSize(1024, 768)})
        ondisplay::RunOnDisplay("OrderWindowTest.TheFirstLineTakesTheProductTypedAfterTheCustomer", screen, &ondisplay::kLoaded);
}

// The batch delivery while a purge of another workstation holds its guard
// (and a row the delivery posts to): the first line is told in the purge's
// words, once, and the batch stops with every line still ordered; the purge
// over, the same batch delivers them.
TEST_F(OrderWindowTest, ABatchDeliveryBesideAPurgeIsToldOnceAndStops)
{
    REQUIRE_FIRM();
    FrmSlip_ord* f = Open(1);
    ChooseCustomer(f, "(주)한빛상사");
    ASSERT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000001"));
    Type(f, OrdCol::PName, 1, QStringLiteral("볼트"));
    Type(f, OrdCol::PName, 2, QStringLiteral("너트"));
    fpSpread* sp = f->spList();
    ASSERT_EQ(sp->MaxRows(), 3);
    onModal = [](TaskForm* w) {
        auto* d = qobject_cast<FrmSlip_ordsub2*>(w);
        ASSERT_NE(d, nullptr);
        d->hdDate()->SetText(QStringLiteral("2026-12-18"));
        d->btnOK_Click();
    };
    ASSERT_TRUE(db.Exec(QStringLiteral("START TRANSACTION")));
    ASSERT_EQ(db.Scalar(QStringLiteral("SELECT name FROM job_guard WHERE name = 'purge' FOR UPDATE")), QStringLiteral("purge"));
    ASSERT_TRUE(db.Exec(QStringLiteral("UPDATE customer SET lastmodify = lastmodify WHERE code = 'C0000001'")));
    TestEnv::Clear();
    QTest::mouseClick(f->btnBatchSale(), Qt::LeftButton);
    QTest::qWait(50);  // boxes put off until the event loop is idle
    QStringList told;
    for (const auto& b : TestEnv::Boxes())
        told << b.prompt;
    EXPECT_EQ(told, QStringList{JobGuard::RunningText()}) << told.join(u'|').toStdString();
    EXPECT_EQ(Count(QStringLiteral("sale")), 0);
    EXPECT_EQ(sp->GetText(OrdCol::State, 1), QStringLiteral("주문"));
    EXPECT_EQ(sp->GetText(OrdCol::State, 2), QStringLiteral("주문"));
    ASSERT_TRUE(db.Exec(QStringLiteral("ROLLBACK")));

    QTest::mouseClick(f->btnBatchSale(), Qt::LeftButton);
    EXPECT_EQ(Count(QStringLiteral("sale")), 2);
    EXPECT_EQ(sp->GetText(OrdCol::State, 1), QStringLiteral("완납"));
    EXPECT_EQ(sp->GetText(OrdCol::State, 2), QStringLiteral("완납"));
    ExpectConsistent();
}
