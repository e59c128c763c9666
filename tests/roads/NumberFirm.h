#pragma once
// The fixture firm on 2026-12-16 10:15 (user 01), for the roads that number
// under the day's prefix, with a counter line and a sale line of the day.
#include "core/util/Clock.h"
#include "pos/PosStore.h"
#include "support/FirmFixture.h"

class NumberFirm : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        if (!db.Ok() || HasFatalFailure())
            return;
        Clock::SetFixed(QDateTime(QDate(2026, 12, 16), QTime(10, 15)));
    }
    void TearDown() override
    {
        Clock::ClearFixed();
        FirmTest::TearDown();
    }
};

// One bolt at 1,000, a counter line.
inline PosLine Bolt()
{
    PosLine l;
    l.pcode = QStringLiteral("P00001");
    l.name = QStringLiteral("볼트");
    l.qnt = 1;
    l.price = l.amount = 1000;
    return l;
}
// A sale line of C0000001 on the day, with its code and statement number.
inline QString SaleRow(const QString& code, const QString& dealNo)
{
    return QStringLiteral("INSERT INTO sale (code, ocode, scode, ccode, pcode, pname, qnt, price, amount, total, dealdate, "
                          "deallistno) VALUES ('%1', 1, 1, 'C0000001', 'P00001', '볼트', 1, 1000, 1000, 1000, '2026-12-16', '%2')")
        .arg(code, dealNo);
}
inline QString SaleRow(const char* code, const char* dealNo) { return SaleRow(QString::fromLatin1(code), QString::fromLatin1(dealNo)); }
