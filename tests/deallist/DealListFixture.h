#pragma once
// Free-form statements on the fixture firm: headers and lines stored
// through the record side as the window stores them.
#include "core/util/LoginState.h"
#include "deallist/DealListStore.h"
#include "support/FirmFixture.h"

class DealListTest : public FirmTest {
protected:
    static DealLine Line(const char* name, double qnt, double price, double amount, double tax, const char* pcode = "")
    {
        DealLine l;
        l.pname = QString::fromUtf8(name);
        l.qnt = qnt;
        l.price = price;
        l.amount = amount;
        l.tax = tax;
        l.pcode = QString::fromLatin1(pcode);
        return l;
    }
    static DealHeader Header(const char* date = "2026-12-17", const char* ccode = "C0000001")
    {
        DealHeader h;
        h.ocode = 1;
        h.ccode = QString::fromLatin1(ccode);
        h.dealdate = QString::fromLatin1(date);
        return h;
    }
    // A statement of n lines "품목1".."품목n" (qnt 1, price and amount 1000 x i).
    long Statement(int n, const char* date = "2026-12-17", const char* ccode = "C0000001")
    {
        long code = 0;
        QString no;
        for (int i = 1; i <= n; ++i) {
            const QString name = QStringLiteral("품목%1").arg(i);
            EXPECT_TRUE(DealListStore::InsertLine(code, no, Header(date, ccode), i,
                                                  Line(name.toUtf8().constData(), 1, 1000 * i, 1000 * i, 100 * i)));
        }
        return code;
    }
    QString Lines(long code)
    {
        return Text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(seq, ':', pname) ORDER BY seq SEPARATOR ',') FROM deallist_d "
                                   "WHERE mcode = %1")
                        .arg(code));
    }
};
