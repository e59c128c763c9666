// One sales line of the same product, quantity and price stored by every
// road that stores lines besides the voucher window's product code: its
// barcode, the handheld over its
// TCP link, the counter, the waiting sales, the rent billing, an order's
// delivery and an estimate turned into sales. Each stored row carries what
// the voucher's typed line carries in the columns a line derives from its
// product and customer, so no report tells the road by a zero.
#include "comm/HandheldFixture.h"
#include "core/db/modMain_SQL.h"
#include "estimates/EstimateBook.h"
#include "orders/OrderBook.h"
#include "orders/OrderDelivery.h"
#include "pos/PosStore.h"
#include "rent/RentStore.h"
#include "vouchers/SlipWindowFixture.h"
#include "waiting/WaitingStore.h"
#include <functional>

namespace {
const QString kDate = QStringLiteral("2026-12-16");
const QString kCust = QStringLiteral("C0000002");  // tax added on top
const char* const kDerived[] = {"cost", "countrate", "countamt", "chargerate", "decname", "boxqnt", "piceqnt"};

class LineRoads : public SlipWindow {
protected:
    void SetUp() override
    {
        SlipWindow::SetUp();
        if (!db.Ok())
            return;
        Exec("UPDATE product_d SET avecost = 18000 WHERE pcode = 'P00001' AND ocode = 1");
        Exec("UPDATE customer SET recename = '동해 물류팀' WHERE code = 'C0000002'");
        Exec("UPDATE local_user SET pdause = 1, loginpwd = '" + LoginPassword::Hash(QStringLiteral("pw01")) +
             "' WHERE code = '01'");
    }
    // The derived columns of a stored line, one text.
    QString Derived(const QString& code)
    {
        QStringList cols;
        for (const char* c : kDerived)
            cols << QString::fromLatin1(c);
        return Text(QStringLiteral("SELECT CONCAT_WS('|', %1) FROM sale WHERE code = '%2'").arg(cols.join(", "), code));
    }
public:
    // The line typed in the voucher window: 볼트 by its code (or its
    // barcode), 3 pieces.
    QString Typed(const QString& product = QStringLiteral("P00001"))
    {
        FrmSlip_sale* f = OpenOnCustomer(QStringLiteral("동해"));
        fpSpread* sp = f->spList();
        EXPECT_EQ(f->fbCust()->CODE(), kCust);
        TypeInCell(sp, product);
        TypeInCell(sp, QStringLiteral("3"));
        const QString code = sp->GetText(COL_SALENO, sp->MaxRows() - 1);  // the row above the input row
        FormRegistry::UnloadAll();
        return code;
    }
};

// Each road stores P00001 × 3 at 1000 for C0000002 on 16 December and gives
// the code of its line.
struct Road {
    const char* what;
    std::function<QString(LineRoads&)> store;
};

// The newest line of the program's own form (an imported code may sort above).
QString newest()
{
    return modMySQL_Func::GetSqlValue(QStringLiteral("SELECT MAX(code) FROM sale WHERE code REGEXP '^[0-9]{12}$'"), {});
}

QString byBarcode(LineRoads& t) { return t.Typed(QStringLiteral("8801")); }

QString byHandheld(LineRoads&)
{
    HandheldLink link;
    link.filter.site = 1;
    link.filter.allData = true;
    EXPECT_TRUE(link.Listen(QHostAddress::LocalHost, 0));
    Handheld h(link.Port());
    EXPECT_TRUE(h.LogIn());
    const QStringList f{QStringLiteral("01"), kCust, QStringLiteral("1"), QStringLiteral("P00001"), QStringLiteral("볼트"),
                        QStringLiteral("M6"), QStringLiteral("3"), QStringLiteral("1000"), QStringLiteral("3000"),
                        QStringLiteral("300"), QStringLiteral("3300"), kDate, QStringLiteral("10:15"),
                        QStringLiteral("PDA1-000001")};
    EXPECT_EQ(h.Ask(QStringLiteral("903") + f.join(QLatin1Char('\t')) + QLatin1Char('\r')), "ss");
    return newest();
}

QString atTheCounter(LineRoads&)
{
    PosLine l;
    l.pcode = QStringLiteral("P00001");
    l.name = QStringLiteral("볼트");
    l.norm = QStringLiteral("M6");
    l.qnt = 3;
    l.price = 1000;
    l.amount = 3000;
    l.tax = 300;
    std::vector<PosLine> lines{l};
    QString slip;
    EXPECT_TRUE(PosStore::SaveSlip(PosHead{kDate, kCust, 1}, lines, QString(), slip));
    return lines.front().code;
}

QString fromWaiting(LineRoads&)
{
    WaitingSale s;
    s.sdate = kDate;
    s.ccode = kCust;
    s.pcode = QStringLiteral("P00001");
    s.pname = QStringLiteral("볼트");
    s.pnorm = QStringLiteral("M6");
    s.qnt = 3;
    s.price = 1000;
    s.amount = 3000;
    s.tax = 300;
    s.total = 3300;
    EXPECT_EQ(WaitingStore::Insert(s), WaitingStore::Write::Done);
    WaitingStore::Conversion c;
    c.unitCost = modMain_SQL::GetAveCost(QStringLiteral("P00001"));  // as the window's cost column
    QString code;
    EXPECT_EQ(WaitingStore::ToSale(s.code, c, code), WaitingStore::Convert::Done);
    return code;
}

QString byRentBilling(LineRoads&)
{
    RentStore::Line l;
    l.dealdate = kDate;
    l.scode = 1;
    l.charge = QStringLiteral("01");
    l.ccode = kCust;
    l.pcode = QStringLiteral("P00001");
    l.pname = QStringLiteral("볼트");
    l.pnorm = QStringLiteral("M6");
    l.qnt = 3;
    l.price = 1000;
    l.amount = 3000;
    l.tax = 300;
    l.total = 3300;
    QStringList codes;
    EXPECT_EQ(RentStore::Save({l}, codes), RentStore::Outcome::Done);
    return codes.value(0);
}

QString byDelivery(LineRoads&)
{
    OrderHeader h;
    h.ccode = kCust;
    h.orddate = kDate;
    h.deldate = kDate;
    OrderLine l;
    l.pcode = QStringLiteral("P00001");
    l.pname = QStringLiteral("볼트");
    l.pnorm = QStringLiteral("M6");
    l.ordqnt = 3;
    l.price = 1000;
    long ordno = 0;
    int seq = 0;
    EXPECT_TRUE(OrderBook::InsertDetail(ordno, h, l, seq));
    DeliveryLine line;
    EXPECT_TRUE(OrderDelivery::LoadLine(ordno, seq, line));
    DeliveryInput in;
    in.date = in.slipDate = kDate;
    in.qnt = 3;
    DeliveryResult out;
    EXPECT_TRUE(OrderDelivery::Deliver(line, in, out));
    return newest();
}

QString fromEstimate(LineRoads&)
{
    EstimateHeader h;
    h.ccode = kCust;
    h.estidate = kDate;
    h.vattype = EstimateBook::VatAdded;
    EstimateLine l;
    l.pcode = QStringLiteral("P00001");
    l.pname = QStringLiteral("볼트");
    l.pnorm = QStringLiteral("M6");
    l.qnt = 3;
    l.price = 1000;
    EstimateBook::CalcLine(l.qnt, l.price, h.vattype, false, l.amount, l.vat);
    QString code;
    int seq = 0;
    EXPECT_TRUE(EstimateBook::SaveNewLine(code, h, l, seq));
    EstimateBook::SalesResult out;
    EXPECT_TRUE(EstimateBook::ToSales({code, kDate, 1, false}, out));
    return out.saleCodes.value(0);
}

class EveryRoad : public LineRoads, public ::testing::WithParamInterface<Road> {};
}

TEST_P(EveryRoad, StoresTheDerivedColumnsOfTheTypedLine)
{
    REQUIRE_FIRM();
    const QString typed = Typed();
    ASSERT_FALSE(typed.isEmpty());
    // What the voucher stores: the cost at the average cost, full settlement.
    EXPECT_EQ(Derived(typed), QStringLiteral("54000|100|0|0|동해 물류팀|0|0"));
    const QString code = GetParam().store(*this);
    ASSERT_FALSE(code.isEmpty());
    ASSERT_NE(code, typed);
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', pcode, qnt, price) FROM sale WHERE code = '%1'").arg(code)),
              QStringLiteral("P00001|3|1000"));
    EXPECT_EQ(Derived(code), Derived(typed));
}

// An imported line numbered in another form under the day's prefix
// ("26121601A001") beside the program's own top: every road's line takes
// the serial after its own top, never one after the other form's.
TEST_P(EveryRoad, TakesTheSerialAfterItsOwnTopPastACodeOfAnotherForm)
{
    REQUIRE_FIRM();
    const QString seeded = QStringLiteral("'261216000007', '26121600A001', '261216010007', '26121601A001'");
    Exec(QStringLiteral("INSERT INTO sale (code, ocode, scode, ccode, pcode, pname, qnt, price, amount, total, dealdate) "
                        "SELECT c, 1, 1, 'C0000001', 'P00002', '너트', 1, 10, 10, 10, '2026-12-16' FROM (SELECT '261216000007' AS c "
                        "UNION ALL SELECT '26121600A001' UNION ALL SELECT '261216010007' UNION ALL SELECT '26121601A001') x"));
    const QString code = GetParam().store(*this);
    const QString made = Text(QStringLiteral("SELECT GROUP_CONCAT(code ORDER BY code) FROM sale WHERE code NOT IN (%1)").arg(seeded));
    EXPECT_TRUE(made == QLatin1String("261216000008") || made == QLatin1String("261216010008")) << made.toStdString();
    EXPECT_EQ(code, made);
}

INSTANTIATE_TEST_SUITE_P(Sale, EveryRoad,
                         ::testing::Values(Road{"voucherByBarcode", byBarcode}, Road{"handheld", byHandheld}, Road{"counter", atTheCounter},
                                           Road{"waitingSales", fromWaiting}, Road{"rentBilling", byRentBilling},
                                           Road{"orderDelivery", byDelivery}, Road{"estimate", fromEstimate}),
                         CaseName<Road>);

// With box quantities in use, a line of 3 in packs of 2 is one box and one
// piece whichever road stored it, as the voucher splits it.
TEST_F(LineRoads, BoxesAndPiecesComeFromThePackOnEveryRoad)
{
    REQUIRE_FIRM();
    Exec("UPDATE product_m SET packqnt = 2 WHERE code = 'P00001'");
    const int was = modMain::UseBoxQty;
    modMain::UseBoxQty = 1;
    struct Restore {
        int v;
        ~Restore() { modMain::UseBoxQty = v; }
    } restore{was};
    for (const Road& r : {Road{"handheld", byHandheld}, Road{"rentBilling", byRentBilling}, Road{"counter", atTheCounter}}) {
        const QString code = r.store(*this);
        EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', boxqnt, piceqnt) FROM sale WHERE code = '%1'").arg(code)),
                  QStringLiteral("1|1"))
            << r.what;
    }
}
