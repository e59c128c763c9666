#pragma once
// Orders on the fixture firm: P00001 sells at 1000 and is bought at 800 at
// site 1, P00002 sells at 150; special prices off. Lines are stored through
// the record side as the order window stores them, and balances and stock
// are checked against a recomputation from the voucher lines.
#include "core/util/LoginState.h"
#include "orders/OrderBook.h"
#include "orders/OrderDelivery.h"
#include "support/PricedFirm.h"

class OrderTest : public BothPricedFirmTest {
protected:
    void SetUp() override
    {
        BothPricedFirmTest::SetUp();
        if (!db.Ok() || HasFatalFailure())
            return;
        for (const char* c : {"C0000001", "C0000002", "C0000003"}) {
            m_sale[QString::fromLatin1(c)] = SaleBaln(QString::fromLatin1(c));
            m_buy[QString::fromLatin1(c)] = BuyBaln(QString::fromLatin1(c));
        }
        for (const char* p : {"P00001", "P00002"})
            m_stock[QString::fromLatin1(p)] = Stock(QString::fromLatin1(p), 1, 1);
    }

    // A new parent line (and the header when ordno is 0); returns its seq.
    int Line(long& ordno, const QString& pcode, double qnt, double price, int part = 1,
             const QString& ccode = QStringLiteral("C0000001"), const QString& pname = QStringLiteral("볼트"))
    {
        OrderHeader h;
        h.part = part;
        h.ccode = ccode;
        h.orddate = QStringLiteral("2026-12-16");
        h.deldate = QStringLiteral("2026-12-20");
        OrderLine l;
        l.pcode = pcode;
        l.pname = pname;
        l.ordqnt = qnt;
        l.price = price;
        int seq = 0;
        EXPECT_TRUE(OrderBook::InsertDetail(ordno, h, l, seq));
        return seq;
    }

    // One processing through the delivery dialog's record side.
    bool Deliver(long ordno, int seq, double qnt, int delType = 0, int endType = 0, bool slip = true, int mode = 1,
                 DeliveryResult* res = nullptr)
    {
        DeliveryLine line;
        EXPECT_TRUE(OrderDelivery::LoadLine(ordno, seq, line));
        DeliveryInput in;
        in.busiMode = mode;
        in.date = QStringLiteral("2026-12-17");
        in.qnt = qnt;
        in.delType = delType;
        in.endType = endType;
        in.delayDate = QStringLiteral("2026-12-31");
        in.makeSlip = slip;
        in.scode = 1;
        in.slipDate = QStringLiteral("2026-12-17");
        DeliveryResult out;
        const bool ok = OrderDelivery::Deliver(line, in, out);
        if (res)
            *res = out;
        return ok;
    }

    QString Row(long ordno, int seq, const char* cols)
    {
        return Text(QStringLiteral("SELECT CONCAT_WS('|', %1) FROM ordbook_d WHERE ordno = %2 AND seq = %3")
                        .arg(QString::fromLatin1(cols)).arg(ordno).arg(seq));
    }

    // Balances and stock equal their start plus the voucher lines stored.
    void ExpectConsistent()
    {
        for (auto it = m_sale.begin(); it != m_sale.end(); ++it) {
            EXPECT_DOUBLE_EQ(SaleBaln(it.key()),
                             it.value() + Num("SELECT COALESCE(SUM(total), 0) FROM sale WHERE ccode = '" + it.key() + "'"))
                << it.key().toStdString();
            EXPECT_DOUBLE_EQ(BuyBaln(it.key()),
                             m_buy[it.key()] + Num("SELECT COALESCE(SUM(total), 0) FROM buy WHERE ccode = '" + it.key() + "'"))
                << it.key().toStdString();
        }
        for (auto it = m_stock.begin(); it != m_stock.end(); ++it)
            EXPECT_DOUBLE_EQ(Stock(it.key(), 1, 1),
                             it.value() +
                                 Num("SELECT COALESCE(SUM(qnt), 0) FROM buy WHERE ocode = 1 AND scode = 1 AND pcode = '" + it.key() + "'") -
                                 Num("SELECT COALESCE(SUM(qnt), 0) FROM sale WHERE ocode = 1 AND scode = 1 AND pcode = '" + it.key() + "'"))
                << it.key().toStdString();
    }

    QMap<QString, double> m_sale, m_buy, m_stock;
};
