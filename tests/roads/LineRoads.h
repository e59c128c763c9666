#pragma once
// The voucher window's typed line and the other roads that store sales
// lines (the handheld over its TCP link, the counter, the waiting sales,
// the rent billing, an order's delivery, an estimate turned into sales),
// each storing P00001 x 3 at 1000 for C0000002 on 16 December.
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

namespace lineroads {
inline const QString kDate = QStringLiteral("2026-12-16");
inline const QString kCust = QStringLiteral("C0000002");  // tax added on top
inline const char* const kDerived[] = {"cost", "countrate", "countamt", "chargerate", "decname", "boxqnt", "piceqnt"};
}
using namespace lineroads;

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

namespace lineroads {
// Each road stores P00001 × 3 at 1000 for C0000002 on 16 December and gives
// the code of its line.
struct Road {
    const char* what;
    std::function<QString(LineRoads&)> store;
};

// The newest line of the program's own form (an imported code may sort above).
inline QString newest()
{
    return modMySQL_Func::GetSqlValue(QStringLiteral("SELECT MAX(code) FROM sale WHERE code REGEXP '^[0-9]{12}$'"), {});
}

inline QString byBarcode(LineRoads& t) { return t.Typed(QStringLiteral("8801")); }

// The handheld's sale of pcode under its record's key.
inline QString byHandheldOf(const QString& pcode, const QString& key)
{
    HandheldLink link;
    link.filter.site = 1;
    link.filter.allData = true;
    EXPECT_TRUE(link.Listen(QHostAddress::LocalHost, 0));
    Handheld h(link.Port());
    EXPECT_TRUE(h.LogIn());
    const QStringList f{QStringLiteral("01"), kCust, QStringLiteral("1"), pcode, QStringLiteral("볼트"),
                        QStringLiteral("M6"), QStringLiteral("3"), QStringLiteral("1000"), QStringLiteral("3000"),
                        QStringLiteral("300"), QStringLiteral("3300"), kDate, QStringLiteral("10:15"), key};
    EXPECT_EQ(h.Ask(QStringLiteral("903") + f.join(QLatin1Char('\t')) + QLatin1Char('\r')), "ss");
    return newest();
}

inline QString byHandheld(LineRoads&) { return byHandheldOf(QStringLiteral("P00001"), QStringLiteral("PDA1-000001")); }

// The counter's line of qnt at 1000, tax added.
inline PosLine CounterLine(double qnt)
{
    PosLine l;
    l.pcode = QStringLiteral("P00001");
    l.name = QStringLiteral("볼트");
    l.norm = QStringLiteral("M6");
    l.qnt = qnt;
    l.price = 1000;
    l.amount = qnt * 1000;
    l.tax = qnt * 100;
    return l;
}

inline QString atTheCounter(LineRoads&)
{
    std::vector<PosLine> lines{CounterLine(3)};
    QString slip;
    EXPECT_TRUE(PosStore::SaveSlip(PosHead{kDate, kCust, 1}, lines, QString(), slip));
    return lines.front().code;
}

inline QString fromWaiting(LineRoads&)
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
    QString code;
    EXPECT_EQ(WaitingStore::ToSale(s.code, c, code), WaitingStore::Convert::Done);
    return code;
}

inline QString byRentBilling(LineRoads&)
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

// An order of P00001 x 3 at 1000 for C0000002; its number, seq its line's.
inline long OrderOfThree(int& seq)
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
    seq = 0;
    EXPECT_TRUE(OrderBook::InsertDetail(ordno, h, l, seq));
    return ordno;
}

inline QString byDelivery(LineRoads&)
{
    int seq = 0;
    const long ordno = OrderOfThree(seq);
    DeliveryLine line;
    EXPECT_TRUE(OrderDelivery::LoadLine(ordno, seq, line));
    DeliveryInput in;
    in.date = in.slipDate = kDate;
    in.qnt = 3;
    DeliveryResult out;
    EXPECT_TRUE(OrderDelivery::Deliver(line, in, out));
    return newest();
}

inline QString fromEstimate(LineRoads&)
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
}
