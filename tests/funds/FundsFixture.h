/*
 * Gives the funds tests a firm with known bank accounts and cards, and writes their entries
 * straight into the tables with SQL. SetUp fills the master rows and takes over the message boxes;
 * a test then writes entries through the helpers and queries a report or drives a window over
 * them. Derived fixtures call this SetUp first and check db.Ok() again themselves, because it
 * returns early without a database.
 */
#pragma once
// The fixture firm with the report work database, bank accounts and cards,
// and helpers that write receipts, payments, cash-book lines, vouchers and
// notes.
#include "core/db/modReport.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/modMsgBox.h"
#include "support/ReportFirm.h"

#include <QStringList>

namespace TestEnv { void Install(); }

class FundsTest : public ReportFirmTest {
protected:
    void SetUp() override
    {
        ReportFirmTest::SetUp();
        if (!db.Ok() || HasFatalFailure())
            return;
        // Beside the two visible accounts, whose codes the tests pass as subcode, there is a
        // hidden account of site 1 (code 10) and an account of site 2 (code 3).
        Exec("INSERT INTO bankbook (code, ocode, bkname, number, name, hidden) VALUES (1, 1, '국민', '111', '본사통장', 0),"
             " (2, 1, '신한', '222', '급여통장', 0), (10, 1, '농협', '333', '예전통장', 1), (3, 2, '우리', '444', '지점통장', 0)");
        Exec("INSERT INTO crcard (code, name, hidden) VALUES (1, '비씨카드', 0), (2, '삼성카드', 0)");
        modMain::AmountDecimals = 0;
        modMain::CurUserCode = QStringLiteral("00");
        boxes.clear();
        // Boxes are answered yes without being shown, and their prompts are gathered for the test
        // to check. The handler captures this fixture, so it must not run once the fixture is
        // destroyed.
        modMsgBox::SetHandler([this](const modMsgBox::BoxRequest& r) {
            boxes << r.prompt;
            return modMsgBox::AnsYes;
        });
    }
    void TearDown() override
    {
        TestEnv::Install();
        ReportFirmTest::TearDown();
    }

    // A receipt (sale side) or payment (purchase side).
    void Money(bool receipt, const char* date, const char* ccode, int type, double amount, const QString& sub = QStringLiteral(""),
               int site = 1, double dc = 0)
    {
        // Each call to arg fills the lowest markers left, so the calls must keep the order of the
        // column list after the table name; date and customer go in together as %3 and %4.
        Exec(QStringLiteral("INSERT INTO %1 (ocode, dealdate, ccode, amount, dc, type, subcode) VALUES (%2, '%3', '%4', %5, %6, %7, '%8')")
                 .arg(receipt ? QStringLiteral("receive") : QStringLiteral("payment"))
                 .arg(site)
                 .arg(QLatin1String(date), QLatin1String(ccode))
                 .arg(amount)
                 .arg(dc)
                 .arg(type)
                 .arg(sub));
    }
    void Recv(const char* date, const char* ccode, int type, double amount, const QString& sub = QStringLiteral(""), int site = 1,
              double dc = 0)
    {
        Money(true, date, ccode, type, amount, sub, site, dc);
    }
    void Pay(const char* date, const char* ccode, int type, double amount, const QString& sub = QStringLiteral(""), int site = 1,
             double dc = 0)
    {
        Money(false, date, ccode, type, amount, sub, site, dc);
    }
    // A cash-book line.
    void Cash(const char* date, int ctype, int sub, const char* acnt, const char* detail, double income, double outlay, int site = 1,
              int transfer = 0, int recvcode = 0)
    {
        Exec(QStringLiteral("INSERT INTO cashbook (ocode, sdate, ctype, subcode, acntname, detail, income, outlay, transfer, recvcode)"
                            " VALUES (%1, '%2', %3, %4, '%5', '%6', %7, %8, %9, %10)")
                 .arg(site)
                 .arg(QLatin1String(date))
                 .arg(ctype)
                 .arg(sub)
                 .arg(QString::fromUtf8(acnt), QString::fromUtf8(detail))
                 .arg(income)
                 .arg(outlay)
                 .arg(transfer)
                 .arg(recvcode));
    }
    // A voucher line of a sale (or purchase) with its total and tax.
    void Voucher(bool sale, const char* date, const char* ccode, double total, double tax, double dc = 0, int site = 1, int gatype = 0)
    {
        // The tax is part of total: 11000 with tax 1000 stores price and amount as 10000. The dc
        // is stored beside it and does not lower total. Sales and purchases share one counter, so
        // the codes run V0000001, V0000002 and on through both tables.
        Exec(QStringLiteral("INSERT INTO %1 (code, ocode, ccode, scode, pcode, qnt, price, amount, tax, dc, total, dealdate, gatype)"
                            " VALUES ('%2', %3, '%4', 1, 'P00001', 1, %5, %5, %6, %7, %8, '%9', %10)")
                 .arg(sale ? QStringLiteral("sale") : QStringLiteral("buy"))
                 .arg(QStringLiteral("V%1").arg(++m_line, 7, 10, QLatin1Char('0')))
                 .arg(site)
                 .arg(QLatin1String(ccode))
                 .arg(total - tax)
                 .arg(tax)
                 .arg(dc)
                 .arg(total)
                 .arg(QLatin1String(date))
                 .arg(gatype));
    }
    QStringList boxes;

private:
    int m_line = 0;
};
