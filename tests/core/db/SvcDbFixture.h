/*
 * Logs in user 01, opens a report connection around each test and offers short helpers that insert
 * customers, base rows, trade lines and money rows. The helpers send their INSERT statements
 * straight to the firm's tables, so a test decides each stored value itself. A test then calls the
 * query it checks and reads the work table that query filled through WorkRows.
 */
#pragma once
// The schema of the fixture firm behind the query services and a fresh report
// work database in the test's program folder.
#include "core/db/modMySQL_Func.h"
#include "core/db/modReport.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "support/FirmFixture.h"
#include <gtest/gtest.h>
#include <QMap>

class SvcDbTest : public FirmTest {
protected:
    SvcDbTest() : FirmTest(Data::Schema) {}
    void SetUp() override
    {
        FirmTest::SetUp();
        // Without a database there is no report file either, so a test body must begin with
        // REQUIRE_TEST_DB(db) before it touches db or g_oRptConn.
        if (!db.Ok())
            return;
        modMain::CurUserCode = QStringLiteral("01");
        ASSERT_TRUE(modReport::CreateRPTFile(AppEnv::AppFile(QStringLiteral("DBS"))));
        TestEnv::Clear();
    }

    void TearDown() override
    {
        // Also reached after the early return in SetUp, because googletest runs TearDown either
        // way.
        modReport::DeleteRPTFile();
        FirmTest::TearDown();
    }

    // Rows of a work table as key -> values of the other columns.
    QMap<QString, QStringList> WorkRows(const QString& sql)
    {
        // Two rows with the same key leave only the later one, so size() counts distinct keys.
        QMap<QString, QStringList> out;
        RecordsetPtr rs = modReport::g_oRptConn->OpenRecordset(sql);
        for (size_t r = 0; r < rs->TotalRows(); ++r) {
            QStringList v;
            // Column c lands at index c - 1: for "SELECT ccode, baln_buy, baln_sale" the sale
            // balance is [1].
            for (int c = 1; c < rs->FieldCount(); ++c)
                v << rs->Value(r, c);
            out.insert(rs->Value(r, 0), v);
        }
        return out;
    }

    void AddCustomer(const QString& code, int ocode = 1, int part = 2, const QString& name = {},
                     const QString& charge = {})
    {
        // The name and charge share one arg call, which fills both places in a single pass; a "%5"
        // inside the name would stay plain text.
        Exec(QStringLiteral("INSERT INTO customer (code, ocode, part, compname, compalias, charge) "
                            "VALUES ('%1', %2, %3, '%4', '%4', '%5')")
                 .arg(code).arg(ocode).arg(part)
                 .arg(modMySQL_Func::EscapeSqlText(name.isEmpty() ? code : name), charge));
    }
    void AddBase(const QString& code, const QString& yyyymm, double buy, double sale)
    {
        Exec(QStringLiteral("INSERT INTO cust_base (yyyymm, ccode, baln_buy, baln_sale) VALUES ('%1', '%2', %3, %4)")
                 .arg(yyyymm, code).arg(buy).arg(sale));
    }
    // A sale (side 1) or purchase (side 0) line.
    void AddLine(int side, const QString& code, const QString& ccode, const QString& date, double total,
                 int gatype = 0, const QString& deallistno = {}, const QString& pcode = QStringLiteral("000000"),
                 double qnt = 0, double price = 0, int ocode = 1, int scode = 1, const QString& charge = {})
    {
        // %5 stands twice, so total fills amount as well. Each arg call takes the lowest numbers
        // still open, so the calls must keep this order.
        Exec(QStringLiteral("INSERT INTO %1 (code, ccode, dealdate, total, amount, gatype, deallistno, pcode, qnt, "
                            "price, ocode, scode, charge) VALUES ('%2', '%3', '%4', %5, %5, %6, '%7', '%8', %9, %10, "
                            "%11, %12, '%13')")
                 .arg(side == 1 ? "sale" : "buy", code, ccode, date)
                 .arg(total)
                 .arg(gatype)
                 .arg(deallistno, pcode)
                 .arg(qnt)
                 .arg(price)
                 .arg(ocode)
                 .arg(scode)
                 .arg(charge));
    }
    // A receipt (side 1) or payment (side 0).
    void AddMoney(int side, const QString& ccode, const QString& date, double amount, double dc = 0,
                  double usepoint = 0, const QString& deallistno = {}, int type = 1, int ocode = 1,
                  const QString& charge = {})
    {
        // A deallistno left at its default is stored as empty text, which marks a row without a
        // statement number.
        Exec(QStringLiteral("INSERT INTO %1 (ccode, dealdate, amount, dc, usepoint, deallistno, type, ocode, charge) "
                            "VALUES ('%2', '%3', %4, %5, %6, '%7', %8, %9, '%10')")
                 .arg(side == 1 ? "receive" : "payment", ccode, date)
                 .arg(amount)
                 .arg(dc)
                 .arg(usepoint)
                 .arg(deallistno)
                 .arg(type)
                 .arg(ocode)
                 .arg(charge));
    }

};
