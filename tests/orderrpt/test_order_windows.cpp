// The order list driven as a user drives it: opened in its mode, the
// period and filters chosen, the buttons clicked and the boxes answered,
// and the database looked at afterwards; the order sheets as printed.
#include "OrderRptFixture.h"
#include "orderrpt/FrmRPT_ord_baln.h"
#include "orderrpt/FrmRPT_ord_date.h"
#include "orderrpt/FrmRPT_ord_prod.h"
#include "orderrpt/FrmRPT_ord_shop.h"
#include "orderrpt/FrmRPT_ordBuy.h"
#include "orderrpt/FrmRPT_ordlist.h"
#include "orderrpt/OrderReportForms.h"
#include "orderrpt/OrderSheet.h"
#include "print/PrnRecorder.h"
#include "print/PrnTarget.h"
#include "print/modVBPrint.h"
#include "core/util/modString.h"
#include "core/util/VbSettings.h"
#include "ui/controls/HCTerm.h"
#include "ui/grid/WindowInit.h"
#include "ui/grid/fpSpread.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <functional>

namespace {
void choose(QComboBox* c, int i)
{
    c->setCurrentIndex(i);
    emit c->activated(i);
}
}

class OrderWindows : public OrderRptWindowsTest {
protected:
    void SetUp() override
    {
        OrderRptWindowsTest::SetUp();
        if (!db.Ok())
            return;
        modVBPrint::SetPrinterFactory([this](const QString&, int) { return PrnTargets::Recorder(&rec); });
    }
    void TearDown() override
    {
        modVBPrint::ResetJob();
        modVBPrint::SetPrinterFactory({});
        OrderRptWindowsTest::TearDown();
    }
    FrmRPT_ordlist* Open(int mode)
    {
        auto* f = qobject_cast<FrmRPT_ordlist*>(
            FormRegistry::OpenWithInit(FormRegistry::InitKey<ModeStart>{"FrmRPT_ordlist"}, ModeStart{mode}));
        EXPECT_NE(f, nullptr);
        if (!f)
            return nullptr;
        f->Show();
        QApplication::processEvents();
        f->hmDate()->SetText1(QStringLiteral("2026-12-01"));
        f->hmDate()->SetText2(QStringLiteral("2026-12-31"));
        return f;
    }
    // Texts of a printed page with their grid position (row, column).
    QList<std::pair<QPointF, QString>> Texts(int page)
    {
        QList<std::pair<QPointF, QString>> out;
        for (const PrnRecorder::Item& t : rec.Texts(page))
            out.push_back({QPointF(t.TopLeftInch().y() * 6, t.TopLeftInch().x() * 15), t.text});
        return out;
    }
    bool HasText(int page, double row, double col, const QString& text)
    {
        for (const auto& [pos, t] : Texts(page))
            if (std::fabs(pos.x() - row) < 0.05 && std::fabs(pos.y() - col) < 0.05 && t.trimmed() == text.trimmed())
                return true;
        return false;
    }
    PrnRecorder rec;
};

TEST_F(OrderWindows, ListAcceptsAndCompletesTheListedOrders)
{
    REQUIRE_FIRM();
    const long a = Order(1, QStringLiteral("C0000002"), QStringLiteral("2026-12-16"), 0);
    Line(a, 1, QStringLiteral("P00001"), 3, 1100);
    Line(a, 2, QStringLiteral("P00002"), 2, 150, 1, QStringLiteral("너트"));
    const long b = Order(1, QStringLiteral("C0000003"), QStringLiteral("2026-12-16"), 1, QString());  // no delivery date
    Line(b, 1, QStringLiteral("P00002"), 4, 150, 0, QStringLiteral("너트"));
    const long c = Order(1, QStringLiteral("C0000001"), QStringLiteral("2026-11-02"), 4, QString());  // kept, arrived
    Line(c, 1, QStringLiteral("P00001"), 1, 1000);
    Order(1, QStringLiteral("C0000001"), QStringLiteral("2026-12-16"), 1);  // no lines: not listed
    const long p = Order(0, QStringLiteral("C0000003"), QStringLiteral("2026-12-16"), 1);  // other mode
    Line(p, 1, QStringLiteral("P00001"), 1, 800);

    FrmRPT_ordlist* w = Open(1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), QStringLiteral("주문처별 주문현황(수주)"));
    fpSpread* sp = w->spList();
    // "신청" at opening: states 0 and 1 only.
    QTest::keyClick(w, Qt::Key_F5);
    ASSERT_EQ(sp->MaxRows(), 3);  // a, b and the total (one day: no subtotal besides the total)
    EXPECT_EQ(sp->GetText(FrmRPT_ordlist::State, 1), QStringLiteral("작성"));
    EXPECT_EQ(sp->GetText(FrmRPT_ordlist::Cnt, 1), QStringLiteral("2"));
    EXPECT_EQ(VbVal(sp->GetText(FrmRPT_ordlist::Amount, 1)), 3600);
    EXPECT_EQ(sp->GetText(FrmRPT_ordlist::Open, 1), QStringLiteral("1"));
    EXPECT_EQ(sp->GetText(FrmRPT_ordlist::DelDate, 2), QStringLiteral("보관중"));
    EXPECT_EQ(sp->GetText(FrmRPT_ordlist::Date, 3), QStringLiteral("[합 계]"));
    EXPECT_EQ(VbVal(sp->GetText(FrmRPT_ordlist::Open, 3)), 2);
    EXPECT_EQ(w->GetOrdNo(3), 0);
    // "전체": the arrived order of an earlier month without a delivery date too, in plain colour.
    choose(w->cboField(1), 0);
    ASSERT_EQ(sp->MaxRows(), 5);  // c, a, b, the subtotal of a and b's day, the total
    EXPECT_EQ(sp->GetText(FrmRPT_ordlist::OrdNo, 4), QStringLiteral("[소 계]"));
    EXPECT_EQ(w->GetOrdNo(4), 0);
    EXPECT_EQ(sp->GetText(FrmRPT_ordlist::State, 1), QStringLiteral("도착"));
    EXPECT_NE(sp->CellForeColor(FrmRPT_ordlist::State, 1), 0xFA5000);
    EXPECT_EQ(sp->CellForeColor(FrmRPT_ordlist::State, 2), 0xFA5000);

    // Batch acceptance: drafted and requested orders become "접수", the arrived one stays.
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::mouseClick(w->btnBatchRcpt(), Qt::LeftButton);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("일괄접수처리가 완료되었습니다.")));
    EXPECT_EQ(State(a), 2);
    EXPECT_EQ(State(b), 2);
    EXPECT_EQ(State(c), 4);
    // Nothing left to accept.
    TestEnv::Clear();
    QTest::mouseClick(w->btnBatchRcpt(), Qt::LeftButton);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("접수처리할 자료가 없습니다.\r\n상태가 [작성/신청]인 경우만 접수처리 가능합니다.")));

    // Batch completion: No writes nothing, Yes completes every open line once.
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    QTest::mouseClick(w->btnBatchSale(), Qt::LeftButton);
    EXPECT_EQ(Count(QStringLiteral("sale")), 0);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::mouseClick(w->btnBatchSale(), Qt::LeftButton);
    EXPECT_EQ(Count(QStringLiteral("sale")), 3);
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', amount, tax, total) FROM sale WHERE ccode = 'C0000002'")),
              QStringLiteral("3000|300|3300"));
    EXPECT_EQ(State(a), 3);
    EXPECT_EQ(State(b), 3);
    EXPECT_EQ(State(c), 4);  // completed, and it stays arrived
    EXPECT_EQ(Num(QStringLiteral("SELECT COUNT(*) FROM ordbook_d WHERE deltype = 0 AND ordno IN (%1, %2, %3)").arg(a).arg(b).arg(c)), 0);
    EXPECT_EQ(Count(QStringLiteral("buy")), 0);  // the purchase order is of the other mode
    ExpectBooksAgree();
    // The list was queried again: nothing open any more.
    EXPECT_EQ(VbVal(sp->GetText(FrmRPT_ordlist::Open, sp->MaxRows())), 0);
    TestEnv::Clear();
    QTest::mouseClick(w->btnBatchSale(), Qt::LeftButton);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("주문내역중 미납인 자료가 없습니다.")));
    EXPECT_EQ(Count(QStringLiteral("sale")), 3);
}

TEST_F(OrderWindows, EmptyPeriodShowsTheNoticeAndNoTotalRow)
{
    REQUIRE_FIRM();
    FrmRPT_ordlist* w = Open(0);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), QStringLiteral("주문처별 주문현황(발주)"));
    TestEnv::Clear();
    QTest::mouseClick(w->btnQuery(), Qt::LeftButton);
    EXPECT_EQ(w->spList()->MaxRows(), 0);
    bool notice = false;
    for (const auto& n : TestEnv::Notices())
        notice = notice || n.text == QStringLiteral("검색된 결과가 없습니다.");
    EXPECT_TRUE(notice);
    QTest::keyClick(w, Qt::Key_F7);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("발행할 자료가 없습니다.")));
}

// Every order list hands the focus to its grid after a query, also when the
// period holds nothing.
TEST_F(OrderWindows, TheGridTakesTheFocusAfterAQueryAlsoWhenEmpty)
{
    REQUIRE_FIRM();
    using Opener = std::function<TaskForm*()>;
    const std::pair<const char*, Opener> windows[] = {
        {"FrmRPT_ordlist", [] { return FormRegistry::OpenWithInit(FormRegistry::InitKey<ModeStart>{"FrmRPT_ordlist"}, ModeStart{1}); }},
        {"FrmRPT_ord_date", [] { return FormRegistry::OpenWithInit(FormRegistry::InitKey<OrdReportStart>{"FrmRPT_ord_date"}, OrdReportStart{1}); }},
        {"FrmRPT_ord_prod", [] { return FormRegistry::OpenWithInit(FormRegistry::InitKey<OrdReportStart>{"FrmRPT_ord_prod"}, OrdReportStart{1}); }},
        {"FrmRPT_ordBuy", [] { return FormRegistry::Get(QStringLiteral("FrmRPT_ordBuy")); }},
        {"FrmRPT_ord_baln", [] { return FormRegistry::Get(QStringLiteral("FrmRPT_ord_baln")); }},
        {"FrmRPT_ord_shop", [] { return FormRegistry::Get(QStringLiteral("FrmRPT_ord_shop")); }},
    };
    for (const auto& [name, open] : windows) {
        auto* w = qobject_cast<ReportFrame*>(open());
        ASSERT_NE(w, nullptr) << name;
        w->Show();
        QApplication::processEvents();
        w->hmDate()->SetText1(QStringLiteral("2031-01-01"));
        w->hmDate()->SetText2(QStringLiteral("2031-01-31"));
        w->hmDate()->setFocus();
        QTest::keyClick(w, Qt::Key_F5);
        EXPECT_EQ(w->spList()->MaxRows(), 0) << name;
        EXPECT_EQ(w->focusWidget(), w->spList()) << name;
        w->Unload();
    }
}

// Order sheets: an order of 51 lines takes two pages (the total on the
// first, the end mark on the second line of the second), one of one line
// shows its end mark on the second line; both halves carry the same sheet.
TEST_F(OrderWindows, OrderSheetsPrintTwoHalvesAndRunOnOverPages)
{
    REQUIRE_FIRM();
    const long big = Order(1, QStringLiteral("C0000002"), QStringLiteral("2026-12-15"), 1);
    for (int i = 1; i <= 51; ++i)
        Line(big, i, QStringLiteral("P00001"), i, i == 2 ? 0 : 1000);
    const long one = Order(1, QStringLiteral("C0000003"), QStringLiteral("2026-12-16"), 0);
    Line(one, 1, QStringLiteral("P00001"), 2, 0, 0, QStringLiteral("아주긴상품이름입니다가나다라마바사"));
    FrmRPT_ordlist* w = Open(1);
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->btnQuery(), Qt::LeftButton);
    ASSERT_EQ(w->spList()->MaxRows(), 3);
    TestEnv::QueueAnswers({modMsgBox::AnsYes, modMsgBox::AnsNo});  // print, then no acceptance
    QTest::keyClick(w, Qt::Key_F7);
    ASSERT_EQ(rec.Page(), 3);
    const double total = 1000.0 * (51 * 52 / 2 - 2);
    for (int h = 0; h < 2; ++h) {
        const double r = 35 * h;
        EXPECT_TRUE(HasText(1, r + 1, 7, QStringLiteral("동해유통")));
        EXPECT_TRUE(HasText(1, r + 1, 64, QStringLiteral("주문일: 2026.12.15")));
        EXPECT_TRUE(HasText(1, r + 4.5, 6, QStringLiteral("볼트")));
        EXPECT_TRUE(HasText(1, r + 4.5, 32, QStringLiteral("1")));
        EXPECT_TRUE(HasText(1, r + 4.5, 36, QStringLiteral("1,000")));
        EXPECT_TRUE(HasText(1, r + 4.5 + 24, 56 + 46, QStringLiteral("50,000")));  // line 50, right panel
        EXPECT_TRUE(HasText(1, r + 30, 7, QStringLiteral("Page: 1/2")));
        EXPECT_TRUE(HasText(1, r + 30, 98, QStringLiteral("\\") + modString::LPad(QStringLiteral("1,324,000"), 12)));
        EXPECT_TRUE(HasText(2, r + 4.5, 6, QStringLiteral("볼트")));
        EXPECT_TRUE(HasText(2, r + 5.5, 21, QStringLiteral("===  이 하 여 백  ===")));
        EXPECT_TRUE(HasText(2, r + 30, 7, QStringLiteral("Page: 2/2")));
        EXPECT_TRUE(HasText(3, r + 5.5, 21, QStringLiteral("===  이 하 여 백  ===")));
        EXPECT_TRUE(HasText(3, r + 30, 98, QStringLiteral("\\") + modString::LPad(QStringLiteral("0"), 12)));
    }
    EXPECT_EQ(total, 1324000.0);
    // The zero price of line 2 leaves price and amount blank; no end mark on the full page.
    for (const auto& [pos, t] : Texts(1)) {
        EXPECT_NE(t, QStringLiteral("===  이 하 여 백  ==="));
        if (std::fabs(pos.x() - 5.5) < 0.05 && (std::fabs(pos.y() - 36) < 0.05 || std::fabs(pos.y() - 46) < 0.05))
            EXPECT_TRUE(t.trimmed().isEmpty()) << t.toStdString();
    }
    for (const auto& [pos, t] : Texts(2))
        EXPECT_FALSE(std::fabs(pos.y() - 98) < 0.05 && !t.trimmed().isEmpty()) << "no total on page 2";
    // A long name is cut to 26 bytes without splitting a character.
    bool cut = false;
    for (const auto& [pos, t] : Texts(3))
        if (std::fabs(pos.y() - 6) < 0.05 && std::fabs(pos.x() - 4.5) < 0.05)
            cut = t == QStringLiteral("아주긴상품이름입니다가나다");
    EXPECT_TRUE(cut);
    // The rules: the cut line between the halves.
    bool cutLine = false;
    for (const PrnRecorder::Item& l : rec.Segments(1)) {
        const QLineF in = l.LineInch();
        cutLine = cutLine || (std::fabs(in.y1() - 34.5 / 6) < 0.01 && std::fabs(in.x1() - 3.5 / 15) < 0.01 &&
                              std::fabs(in.x2() - 120.5 / 15) < 0.01);
    }
    EXPECT_TRUE(cutLine);
    EXPECT_EQ(State(big), 1);  // no acceptance asked for
}

// Shop orders: only paid ones (shop states 3 to 6) are listed with the box
// ticked; the batch turns each open line into a sales line with its receipt
// on the fund kind of the setting, and a purchase order never becomes a sale.
TEST_F(OrderWindows, ShopOrdersBecomeSalesWithTheirReceipts)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO options (optname, optvalue) VALUES ('쇼핑몰입금구분', '6') ON DUPLICATE KEY UPDATE optvalue = '6'");
    const long paid = Order(1, QStringLiteral("C0000001"), QStringLiteral("2026-12-10"), 1, QString(), 2, 3);
    Line(paid, 1, QStringLiteral("P00001"), 3, 1000);
    Line(paid, 2, QStringLiteral("P00002"), 2, 0, 0, QStringLiteral("너트"));
    const long unpaid = Order(1, QStringLiteral("C0000002"), QStringLiteral("2026-12-10"), 1, QString(), 2, 2);
    Line(unpaid, 1, QStringLiteral("P00001"), 1, 1000);
    const long buying = Order(0, QStringLiteral("C0000003"), QStringLiteral("2026-12-11"), 1, QString(), 0, 4);
    Line(buying, 1, QStringLiteral("P00001"), 5, 800);
    auto* w = qobject_cast<FrmRPT_ord_shop*>(FormRegistry::Get(QStringLiteral("FrmRPT_ord_shop")));
    ASSERT_NE(w, nullptr);
    w->Show();
    QApplication::processEvents();
    EXPECT_EQ(w->spList()->MaxRows(), 0);  // empty until the first query
    w->hmDate()->SetText1(QStringLiteral("2026-12-01"));
    w->hmDate()->SetText2(QStringLiteral("2026-12-31"));
    ASSERT_TRUE(w->Check1()->isChecked());
    QTest::mouseClick(w->btnQuery(), Qt::LeftButton);
    fpSpread* sp = w->spList();
    ASSERT_EQ(sp->MaxRows(), 5);  // paid's two lines and subtotal, buying's line, the total
    EXPECT_EQ(sp->GetText(FrmRPT_ord_shop::State, 1), QStringLiteral("배송준비중"));
    EXPECT_EQ(sp->GetText(FrmRPT_ord_shop::Memo, 3), QStringLiteral("[소 계]"));
    EXPECT_EQ(VbVal(sp->GetText(FrmRPT_ord_shop::Amount, 5)), 3000 + 4000);

    // Unticked: every open line, the states named, the batch off.
    QTest::mouseClick(w->Check1(), Qt::LeftButton);
    EXPECT_FALSE(w->btnBatchSale()->isEnabled());
    EXPECT_EQ(sp->MaxRows(), 0);
    QTest::mouseClick(w->btnQuery(), Qt::LeftButton);
    EXPECT_EQ(FrmRPT_ord_shop::ShopStateName(2), QStringLiteral("입금확인"));
    EXPECT_EQ(FrmRPT_ord_shop::ShopStateName(0), QStringLiteral("0?"));
    QTest::mouseClick(w->Check1(), Qt::LeftButton);
    EXPECT_TRUE(w->btnBatchSale()->isEnabled());
    QTest::mouseClick(w->btnQuery(), Qt::LeftButton);

    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::mouseClick(w->btnBatchSale(), Qt::LeftButton);
    EXPECT_EQ(Count(QStringLiteral("sale")), 2);
    EXPECT_EQ(Count(QStringLiteral("receive")), 2);
    // One receipt per sales line, of its total, on the fund kind of the setting.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT_WS('|', r.type, r.amount, r.bigo, r.dealdate) ORDER BY r.amount) FROM receive r "
                   "WHERE r.ccode = 'C0000001'"),
              QStringLiteral("6|0|쇼핑몰 결제|2026-12-17,6|3300|쇼핑몰 결제|2026-12-17"));
    EXPECT_EQ(Num("SELECT total FROM sale WHERE pcode = 'P00001'"), 3300);
    EXPECT_EQ(State(paid), 3);
    EXPECT_EQ(State(unpaid), 1);
    EXPECT_EQ(State(buying), 1);
    EXPECT_EQ(DelType(buying, 1), 0);
    EXPECT_EQ(Count(QStringLiteral("buy")), 0);
    // The sale and its receipt leave the stored balance where it was.
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000001")), 1000);
    ExpectBooksAgree();
    // The list queried again holds only what is left.
    EXPECT_EQ(sp->MaxRows(), 2);
}

// Sales order lines per supplier of the products, at the purchase price
// of the site, and one statement per supplier on the printer.
TEST_F(OrderWindows, SupplierListAndStatements)
{
    REQUIRE_FIRM();
    const long a = Order(1, QStringLiteral("C0000001"), QStringLiteral("2026-12-16"), 1, QStringLiteral("2026-12-17"));
    Line(a, 1, QStringLiteral("P00001"), 3, 1000);
    Line(a, 2, QStringLiteral("P00002"), 2, 150, 0, QStringLiteral("너트"));
    Line(a, 3, QStringLiteral("P00001"), 0, 1000);  // nothing ordered: left out
    const long b = Order(1, QStringLiteral("C0000002"), QStringLiteral("2026-12-16"), 3, QStringLiteral("2026-12-17"));
    Line(b, 1, QStringLiteral("P00001"), 4, 1100, 1);  // delivered lines count too
    auto* w = qobject_cast<FrmRPT_ordBuy*>(FormRegistry::Get(QStringLiteral("FrmRPT_ordBuy")));
    ASSERT_NE(w, nullptr);
    w->Show();
    QApplication::processEvents();
    EXPECT_EQ(w->cboDateType()->currentIndex(), 1);
    w->hmDate()->SetText1(QStringLiteral("2026-12-17"));
    w->hmDate()->SetText2(QStringLiteral("2026-12-17"));
    QTest::mouseClick(w->btnQuery(), Qt::LeftButton);
    fpSpread* sp = w->spList();
    QStringList rows;
    for (int r = 1; r <= sp->MaxRows(); ++r)
        rows << QStringList{sp->GetText(FrmRPT_ordBuy::SCode, r), sp->GetText(FrmRPT_ordBuy::SName, r),
                            sp->GetText(FrmRPT_ordBuy::CName, r), sp->GetText(FrmRPT_ordBuy::Qty, r),
                            sp->GetText(FrmRPT_ordBuy::BuyPrice, r), sp->GetText(FrmRPT_ordBuy::Amount, r)}
                    .join(QLatin1Char('|'));
    // P00002 has no supplier and comes first; C0000003 supplies P00001.
    EXPECT_EQ(rows, (QStringList{QStringLiteral(" |미지정|(주)한빛상사|2|100|200"),
                                 QStringLiteral("C0000003|서해물산|(주)한빛상사|3|800|2400"),
                                 QStringLiteral("C0000003|서해물산|동해유통|4|800|3200"), QStringLiteral("|[소 계]||7||5600"),
                                 QStringLiteral("|[합 계]||9||5800")}));

    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::keyClick(w, Qt::Key_F7);
    ASSERT_EQ(rec.Page(), 2);  // one statement per supplier
    EXPECT_TRUE(HasText(1, 1, 7, QStringLiteral("미지정")));
    EXPECT_TRUE(HasText(1, 4.8, 6, QStringLiteral("(주)한빛상사")));
    EXPECT_TRUE(HasText(1, 6.3, 8, QStringLiteral("너트")));
    EXPECT_TRUE(HasText(1, 7.8, 21, QStringLiteral("===  이 하 여 백  ===")));
    EXPECT_TRUE(HasText(1, 65, 98, QStringLiteral("\\") + modString::LPad(QStringLiteral("200"), 12)));
    EXPECT_TRUE(HasText(2, 1, 7, QStringLiteral("서해물산")));
    EXPECT_TRUE(HasText(2, 4.8, 6, QStringLiteral("(주)한빛상사")));
    EXPECT_TRUE(HasText(2, 7.8, 6, QStringLiteral("동해유통")));
    EXPECT_TRUE(HasText(2, 9.3, 46, modString::LPad(QStringLiteral("3,200"), 11)));
    EXPECT_TRUE(HasText(2, 65, 7, QStringLiteral("Page: 1")));
    EXPECT_TRUE(HasText(2, 65, 98, QStringLiteral("\\") + modString::LPad(QStringLiteral("5,600"), 12)));
}

// The prescription layout: one block of the template per order line, the
// remark's fields spread into the eye rows and the three further values.
TEST_F(OrderWindows, PrescriptionLayoutFillsOneBlockPerLine)
{
    REQUIRE_FIRM();
    VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("주문서_처방양식"), QStringLiteral("1"));
    const long o = Order(1, QStringLiteral("C0000003"), QStringLiteral("2026-12-16"), 1);
    Line(o, 1, QStringLiteral("P00001"), 1, 1000, 0, QStringLiteral("볼트"), QStringLiteral("메모;1.25;-0.5"));
    Line(o, 2, QStringLiteral("P00002"), 1, 150, 0, QStringLiteral("너트"));
    QStringList all{QStringLiteral("전체")};
    for (int i = 1; i <= 17; ++i)
        all << QString::number(i);
    Line(o, 3, QStringLiteral("P00001"), 1, 1000, 0, QStringLiteral("볼트"), all.join(QLatin1Char(';')) + QStringLiteral(";18"));
    FrmRPT_ordlist* w = Open(1);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->PrescriptionLayout());
    QTest::mouseClick(w->btnQuery(), Qt::LeftButton);
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    QTest::keyClick(w, Qt::Key_F7);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("일괄접수를 하시겠습니까?")));
    fpSpread* sp = w->spPrintForm();
    ASSERT_EQ(sp->MaxRows(), 8 + 3 * 8 - 1);
    EXPECT_TRUE(sp->IsRowHidden(1));
    EXPECT_FALSE(sp->IsRowHidden(9));
    EXPECT_EQ(sp->GetText(2, 9), QStringLiteral("  서해물산"));
    EXPECT_EQ(sp->GetText(2, 10), QStringLiteral("  2026-12-16    상품명: 볼트"));
    EXPECT_EQ(sp->GetText(2, 11), QStringLiteral("sph"));
    EXPECT_EQ(sp->GetText(2, 14), QStringLiteral("메모"));
    EXPECT_EQ(sp->GetText(2, 12), QStringLiteral("1.25"));
    EXPECT_EQ(sp->GetText(3, 12), QStringLiteral("-0.5"));
    EXPECT_EQ(sp->GetText(4, 12), QString());
    EXPECT_EQ(sp->GetText(2, 13), QString());
    // The empty remark: customer, date and product only.
    EXPECT_EQ(sp->GetText(2, 18), QStringLiteral("  2026-12-16    상품명: 너트"));
    EXPECT_EQ(sp->GetText(2, 22), QString());
    EXPECT_EQ(sp->GetText(2, 20), QString());
    // Every field: right eye 1-7, left eye 8-14, then 15-17; the 18th is left out.
    EXPECT_EQ(sp->GetText(2, 30), QStringLiteral("전체"));
    EXPECT_EQ(sp->GetText(8, 28), QStringLiteral("7"));
    EXPECT_EQ(sp->GetText(2, 29), QStringLiteral("8"));
    EXPECT_EQ(sp->GetText(8, 29), QStringLiteral("14"));
    EXPECT_EQ(sp->GetText(6, 31), QStringLiteral("15"));
    EXPECT_EQ(sp->GetText(8, 31), QStringLiteral("17"));
    EXPECT_EQ(sp->GetText(1, 32), QString());  // the last dashed line is gone: row 32 is beyond the grid
    EXPECT_EQ(rec.Page(), 1);                  // nothing went to the print engine
    EXPECT_TRUE(rec.Texts(1).isEmpty());
}
