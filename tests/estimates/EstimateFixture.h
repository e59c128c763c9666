#pragma once
// Estimates on the fixture firm: P00001 sells at 1000 at site 1, P00002 at
// 150; special prices off, VAT rounding 0. Balances and stock are checked
// against a recomputation from the sales lines.
#include "core/util/LoginState.h"
#include "estimates/EstimateBook.h"
#include "support/PricedFirm.h"

class EstimateTest : public BothPricedFirmTest {
protected:
    void SetUp() override
    {
        BothPricedFirmTest::SetUp();
        if (!db.Ok() || HasFatalFailure())
            return;
        modMain::AmountDecimals = 0;
        modMain::DefSHouseCode = 0;
        for (const char* c : {"C0000001", "C0000002"})
            m_sale[QString::fromLatin1(c)] = SaleBaln(QString::fromLatin1(c));
        for (const char* p : {"P00001", "P00002"})
            for (int s : {1, 2})
                m_stock[{QString::fromLatin1(p), s}] = Stock(QString::fromLatin1(p), 1, s);
    }

    // A new line (and the header when code is empty) priced by the
    // estimate's tax mode; returns its seq.
    int Line(QString& code, const QString& pcode, double qnt, double price, const QString& date = QStringLiteral("2026-12-16"),
             int vattype = EstimateBook::VatAdded, const QString& ccode = QStringLiteral("C0000001"))
    {
        EstimateHeader h;
        h.ccode = ccode;
        h.estidate = date;
        h.vattype = vattype;
        EstimateLine l;
        l.pcode = pcode;
        l.pname = pcode == QLatin1String("P00001") ? QStringLiteral("볼트") : QStringLiteral("너트");
        l.qnt = qnt;
        l.price = price;
        EstimateBook::CalcLine(qnt, price, vattype, false, l.amount, l.vat);
        int seq = 0;
        EXPECT_TRUE(EstimateBook::SaveNewLine(code, h, l, seq));
        return seq;
    }

    // The customer's sales balance as it stood plus every sales line since.
    double ExpectedBaln(const QString& ccode)
    {
        return m_sale[ccode] + Num(QStringLiteral("SELECT COALESCE(SUM(total), 0) FROM sale WHERE ccode = '%1'").arg(ccode));
    }
    double ExpectedStock(const QString& pcode, int scode)
    {
        return m_stock[{pcode, scode}] -
               Num(QStringLiteral("SELECT COALESCE(SUM(qnt), 0) FROM sale WHERE pcode = '%1' AND scode = %2").arg(pcode).arg(scode));
    }

    double Was(const char* pcode, int scode) { return m_stock[{QString::fromLatin1(pcode), scode}]; }

    std::map<QString, double> m_sale;
    std::map<std::pair<QString, int>, double> m_stock;
};
