// A new firm as its first start makes it (the schema with its reserved rows
// and nothing else), its first customer and product made by their editors,
// then the roads that store new rows typed by keys through the windows the
// menu opens (the vouchers, the sales order, the estimate, the front desk): every code a new row takes by default has its row, so the row
// is listed where the next road looks for it. A waiting sale typed at the
// front desk is listed in 대기 매출 등록 and becomes a sale there.
#include "MenuWindowFixture.h"
#include "core/db/LoginStateLoad.h"
#include "core/util/AppEnv.h"
#include "core/util/Clock.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "frontdesk/FrmRPT_ledger2.h"
#include "masters/FrmCust_save.h"
#include "products/ProductStore.h"
#include "support/GridClicks.h"
#include "support/GridTyping.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "vouchers/FrmSlip_sale.h"
#include "vouchers/SlipGrid.h"
#include "waiting/fSTrade_Ready.h"
#include <QPushButton>
#include <vector>

namespace {
// Each code column of a new row and the table whose row it names; "nonzero"
// columns name none with 0.
struct CodeColumn {
    const char* column;
    const char* table;
    bool nonzero = false;
};
const std::vector<CodeColumn> kLineCodes = {
    {"ocode", "office"},      {"scode", "storehouse"}, {"ccode", "customer"},      {"pcode", "product_m"},
    {"charge", "local_user"}, {"tcode", "saletype"},   {"c_deliver", "t_deliver"}, {"c_market", "t_market"},
    {"gcode", "constrt", true}, {"delcarcode", "delcar", true},
};
const std::vector<CodeColumn> kWaitingCodes = {
    {"ocode", "office"},      {"scode", "storehouse"},     {"ccode", "customer"},     {"pcode", "product_m"},
    {"charge", "local_user"}, {"c_deliver", "t_deliver"}, {"c_market", "t_market"},
};
const std::vector<CodeColumn> kBuyCodes = {
    {"ocode", "office"}, {"scode", "storehouse"}, {"ccode", "customer"}, {"pcode", "product_m"},
    {"charge", "local_user"}, {"tcode", "saletype"},
};
const std::vector<CodeColumn> kCustomerCodes = {{"ocode", "office"}, {"gcode", "custgroup"}, {"c_custtype", "custtype"}};
// An order's or an estimate's header.
const std::vector<CodeColumn> kHeaderCodes = {{"ocode", "office"}, {"ccode", "customer"}, {"gcode", "constrt", true}};

class NewFirmRoads : public MenuWindowTest {
protected:
    NewFirmRoads() : MenuWindowTest(Data::Schema) {}
    void SetUp() override
    {
        MenuWindowTest::SetUp();
        if (!db.Ok())
            return;
        ASSERT_TRUE(modMain::LoadFeatureOptions());
        ASSERT_TRUE(modMain::GetLoginUserInfo(QStringLiteral("ADMIN")));
        for (auto [k, v] : {std::pair{"NewCust_AutoCode", "1"}, {"첫거래상품알림", "0"}, {"전표수정묻지않기", "1"}})
            VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config"), QString::fromUtf8(k), QString::fromUtf8(v));
        VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("MSGSKIP"), QStringLiteral("전표V칼럼설명"), QStringLiteral("1"));
        // The first customer, by its editor.
        auto* ed = new FrmCust_save;
        ed->Load();
        ed->SetFormMode(1, nullptr, QStringLiteral("한빛상사"));
        ASSERT_TRUE(ed->btnSave_Click());
        cust = ed->AddedRec().section(QChar(0), 0, 0);
        ASSERT_FALSE(cust.isEmpty());
        // The first class and product, as the class window and the product
        // editor store them.
        Exec("INSERT INTO pclass (code, name, plevel, fullpath) VALUES ('01', '공구', 0, '01'), ('0101', '체결', 1, '0101'), "
             "('A1', '볼트류', 2, '010101')");
        MasterRecord p;
        p.insert(QStringLiteral("code"), ProductStore::NextCode(QStringLiteral("P")));
        p.insert(QStringLiteral("name"), QStringLiteral("볼트"));
        p.insert(QStringLiteral("norm"), QStringLiteral("M6"));
        p.insert(QStringLiteral("bcode"), QStringLiteral("8801"));
        p.insert(QStringLiteral("classcode"), QStringLiteral("A1"));
        p.insert(QStringLiteral("taxmode"), QStringLiteral("1"));
        p.insert(QStringLiteral("bmanage"), QStringLiteral("1"));
        p.insert(QStringLiteral("saleprice"), QStringLiteral("1000"));
        p.insert(QStringLiteral("buyprice"), QStringLiteral("700"));
        ASSERT_EQ(ProductStore::Save(p, ProductStore::SaveArgs{}), ProductStore::SaveResult::Saved);
        product = p.value(QStringLiteral("code"));
        StartAsAdmin({});
    }
    // The rows of the table (by the condition) whose codes name no row.
    QString Unknown(const char* table, const std::vector<CodeColumn>& cols, const QString& where = QStringLiteral("1"))
    {
        QStringList out;
        for (const CodeColumn& c : cols) {
            const QString sql = QStringLiteral("SELECT GROUP_CONCAT(DISTINCT x.%1) FROM %2 x WHERE %3%4 AND NOT EXISTS "
                                               "(SELECT 1 FROM %5 t WHERE t.code = x.%1)")
                                    .arg(QString::fromLatin1(c.column), QString::fromLatin1(table), where,
                                         c.nonzero ? QStringLiteral(" AND x.%1 <> 0").arg(QString::fromLatin1(c.column)) : QString(),
                                         QString::fromLatin1(c.table));
            const QString codes = Text(sql);
            if (!codes.isEmpty())
                out << QStringLiteral("%1.%2 = %3 (no %4 row)").arg(QString::fromLatin1(table), QString::fromLatin1(c.column), codes,
                                                                   QString::fromLatin1(c.table));
        }
        return out.join(QStringLiteral("; "));
    }
    // The product typed into whatever holds the focus: the search shows it,
    // Enter takes it.
    void TypeProduct(const QString& typed)
    {
        WhenShown picker(QStringLiteral("FrmProd_sel"), [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); });
        TypeIntoFocus(typed);
        QTest::qWait(100);
        EXPECT_TRUE(picker.Other().isEmpty()) << picker.Other().toStdString() << " showed";
    }
    // The boxes shown but the notice that the product has no stock (the
    // new firm has none).
    static void ExpectNoOtherBox()
    {
        for (const auto& b : TestEnv::Boxes())
            if (!b.prompt.contains(QStringLiteral("의 재고가 없습니다!")))
                ADD_FAILURE() << "box: " << b.prompt.toStdString();
    }
    QString cust, product;
};
}

TEST_F(NewFirmRoads, TheCustomerAndProductEditorsGiveCodesTheFirmHolds)
{
    REQUIRE_FIRM();
    EXPECT_EQ(Unknown("customer", kCustomerCodes, QStringLiteral("x.code = '%1'").arg(cust)), QString());
    EXPECT_EQ(Count(QStringLiteral("invn_real"), QStringLiteral("pcode = '%1'").arg(product)), 1) << "its stock row";
}

// The front desk's waiting sale, typed by keys, is listed in 대기 매출 등록
// with its market and becomes a sales line there; the sales line is the
// customer's and the product's as the voucher's are.
TEST_F(NewFirmRoads, AWaitingSaleTypedAtTheFrontDeskIsListedAndBecomesASale)
{
    REQUIRE_FIRM();
    const QString today = Clock::Today().toString(QStringLiteral("yyyy-MM-dd"));
    auto* desk = qobject_cast<FrmRPT_ledger2*>(Choose("mnuSLedger2", "FrmRPT_ledger2"));
    ASSERT_NE(desk, nullptr);
    desk->hmDate()->SetText1(today);
    desk->hmDate()->SetText2(today);
    QTest::mouseClick(desk->fbCust()->txtName(), Qt::LeftButton);
    TypeIntoFocus(QStringLiteral("한빛"));
    ASSERT_EQ(desk->fbCust()->CODE(), cust);
    TypeProduct(product);
    TypeIntoFocus(QStringLiteral("3"));
    ExpectNoOtherBox();
    ASSERT_EQ(Count(QStringLiteral("sale_ready")), 1);
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', ccode, pcode, qnt, total, c_market, c_deliver) FROM sale_ready"),
              QStringLiteral("%1|%2|3|3000|10|1").arg(cust, product));
    EXPECT_EQ(Unknown("sale_ready", kWaitingCodes), QString());
    desk->Unload();
    QApplication::processEvents();

    auto* ready = qobject_cast<fSTrade_Ready*>(Choose("mnuSaleRoot_SaleReady", "fSTrade_Ready"));
    ASSERT_NE(ready, nullptr);
    fpSpread* sp = ready->spList();
    ASSERT_EQ(sp->MaxRows(), 1) << "the waiting sale is listed";
    EXPECT_EQ(sp->GetText(ReadyCol::Cust, 1), QStringLiteral("한빛상사"));
    EXPECT_EQ(sp->GetText(ReadyCol::Market, 1), QStringLiteral("직거래"));
    EXPECT_DOUBLE_EQ(VbVal(sp->GetText(ReadyCol::Total, 1)), 3000);
    TestEnv::Clear();
    ClickGridCell(sp, ReadyCol::Sel, 1);
    QTest::mouseClick(ready->btnSel(), Qt::LeftButton);
    QApplication::processEvents();
    ExpectNoOtherBox();
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', ccode, pcode, qnt, total, c_market, dealdate) FROM sale"),
              QStringLiteral("%1|%2|3|3000|10|%3").arg(cust, product, today));
    EXPECT_EQ(Count(QStringLiteral("sale_ready"), QStringLiteral("print_ox = 1")), 1);
    EXPECT_EQ(Unknown("sale", kLineCodes), QString());
    EXPECT_DOUBLE_EQ(Num(QStringLiteral("SELECT curn_baln_sale FROM customer WHERE code = '%1'").arg(cust)), 3000);
    EXPECT_DOUBLE_EQ(Stock(product, 1, 1), -3);
}

// A line typed into the sales and the purchase voucher, the sales order
// and the estimate: each stored with codes the firm holds, and listed when
// the window is opened on the customer again.
TEST_F(NewFirmRoads, LinesTypedOnTheNewFirmTakeCodesItHolds)
{
    REQUIRE_FIRM();
    const struct {
        const char* entry;
        const char* window;
        const char* table;  // its lines, or the header an order's or an estimate's line makes
        const std::vector<CodeColumn>* codes;
        int pcodeCol;
    } windows[] = {
        {"mnuSlip2", "FrmSlip_sale", "sale", &kLineCodes, SlipCol::PCode},
        {"mnuSlip1(1)", "FrmSlip_sale", "buy", &kBuyCodes, SlipCol::PCode},
        {"mnuOrdbook_S", "FrmSlip_ord", "ordbook_m", &kHeaderCodes, 0},
        {"mnuEstimate", "FrmSlip_esti", "estimate_m", &kHeaderCodes, 0},
    };
    auto open = [this](const char* entry, const char* window) {
        FormRegistry::UnloadAll();
        QApplication::processEvents();
        TaskForm* f = Choose(entry, window);
        auto* box = f ? f->findChild<ucFindBox*>(QStringLiteral("fbCust")) : nullptr;
        if (!box)
            return static_cast<fpSpread*>(nullptr);
        QTest::mouseClick(box->txtName(), Qt::LeftButton);
        TypeIntoFocus(QStringLiteral("한빛"));
        EXPECT_EQ(box->CODE(), cust);
        return f->findChild<fpSpread*>(QStringLiteral("spList"));
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.entry);
        ASSERT_NE(open(w.entry, w.window), nullptr);
        TestEnv::Clear();
        TypeProduct(product);
        TypeIntoFocus(QStringLiteral("2"));
        ExpectNoOtherBox();
        EXPECT_EQ(Count(QString::fromLatin1(w.table)), 1);
        EXPECT_EQ(Unknown(w.table, *w.codes), QString());
        // Opened on the customer again, the voucher lists the line.
        if (w.pcodeCol > 0) {
            fpSpread* sp = open(w.entry, w.window);
            ASSERT_NE(sp, nullptr);
            ASSERT_EQ(sp->MaxRows(), 2) << "the line and the entry row";
            EXPECT_EQ(sp->GetText(w.pcodeCol, 1), product);
        }
    }
}

TEST_F(NewFirmRoads, OnADisplay)
{
    if (ondisplay::OnTheDisplay())
        return;
    ondisplay::RunOnDisplay("NewFirmRoads.AWaitingSaleTypedAtTheFrontDeskIsListedAndBecomesASale", QSize(1024, 768));
}
