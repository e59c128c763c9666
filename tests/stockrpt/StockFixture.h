/*
 * A test writes stock movements straight into the firm's tables, runs a stock report over them and
 * compares the resulting work table with expected strings. The movement writers fill the firm
 * database, while the two readers query the separate report connection, so they return rows only
 * after a report has filled the given work tables. Message boxes never wait for a user: a handler
 * records each prompt and replies with a preset answer. Derived fixtures must run this setup
 * before writing movements and this teardown last, since the handler points into the test object.
 */
#pragma once
// The fixture firm with a product class (every stock statement joins the
// class), the report work database and helpers that write stock movements.
#include "core/db/AdoConnection.h"
#include "core/db/modReport.h"
#include "core/util/AppEnv.h"
#include "core/util/modMsgBox.h"
#include "stockrpt/StockReportCommon.h"
#include "support/ReportFirm.h"

#include <QStringList>

// The scripted box handlers of the test start (support/TestEnv.cpp), put
// back after a test's own.
namespace TestEnv { void Install(); }

// The protected members are the vocabulary of the tests. The box members steer the handler, and
// the numbering of purchase and sale lines stays private, so tests cannot disturb it.
class StockTest : public ReportFirmTest {
protected:
    void SetUp() override
    {
        ReportFirmTest::SetUp();
        // A fatal assertion in the base setup only leaves that function, so its outcome has to be
        // checked here before any statement runs against the firm.
        if (!db.Ok() || HasFatalFailure())
            return;
        // Two three-level trees. The full path grows by two characters a level: A1 has path
        // 010101, below 0101, which is below 01.
        Exec("INSERT INTO pclass (code, name, plevel, fullpath) VALUES ('01', '공구', 0, '01'), ('0101', '체결류', 1, '0101'),"
             " ('A1', '체결', 2, '010101'), ('02', '부품', 0, '02'), ('0201', '기타', 1, '0201'), ('A2', '소모품', 2, '020101')");
        // Code 000000 is left out; the other products start in A1, and a test that needs two
        // classes has to move one to A2 itself.
        Exec("UPDATE product_m SET classcode = 'A1' WHERE code <> '000000'");
        // These settings are global to the process, so each test starts by setting them again,
        // whatever the one before left behind.
        modMain::PriceDecimals = 2;
        modMain::UseGaSale = false;
        modMain::BuyPriceHidden = false;
        modMain::UseBoxQty = 0;
        boxes.clear();
        // The answer and the expectation are read when a box opens, not when the handler is set,
        // so a test may change both halfway through.
        modMsgBox::SetHandler([this](const modMsgBox::BoxRequest& r) {
            boxes << r.prompt;
            if (!expectBoxes)
                ADD_FAILURE() << "unexpected box: " << r.prompt.toStdString();
            return answer;
        });
    }
    void TearDown() override
    {
        // Must come first: the handler captured this test object and would point to a destroyed
        // one if it stayed installed.
        TestEnv::Install();
        ReportFirmTest::TearDown();
    }

    // ---- movements ----
    void Base(const char* month, const char* pcode, int site, int store, double price, double qnt,
              const char* indate = "0000-00-00")
    {
        Exec(QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, qnt, indate) VALUES ('%1', %2, %3, '%4', %5, %6, '%7')")
                 .arg(QLatin1String(month)).arg(site).arg(store).arg(QLatin1String(pcode)).arg(price).arg(qnt).arg(QLatin1String(indate)));
    }
    // A purchase line; total and tax as given (total - tax is the cost of the line).
    void Buy(const char* date, const char* pcode, int site, int store, double qnt, double price, double total,
             double tax = 0, int gatype = 0)
    {
        // The line number is padded to seven digits, so the first line of a test gets code
        // B0000001. The amount column receives total less tax: a total of 110 with a tax of 10
        // stores 100.
        Exec(QStringLiteral("INSERT INTO buy (code, ocode, ccode, scode, pcode, qnt, price, amount, tax, total, dealdate, gatype)"
                            " VALUES ('B%1', %2, 'C0000001', %3, '%4', %5, %6, %7, %8, %9, '%10', %11)")
                 .arg(++m_line, 7, 10, QLatin1Char('0')).arg(site).arg(store).arg(QLatin1String(pcode)).arg(qnt).arg(price)
                 .arg(total - tax).arg(tax).arg(total).arg(QLatin1String(date)).arg(gatype));
    }
    // Untaxed purchase of the plain type: 5 at 120 gives a total and an amount of 600.
    void Buy(const char* date, const char* pcode, int site, int store, double qnt, double price)
    {
        Buy(date, pcode, site, store, qnt, price, qnt * price);
    }
    // Price and total are stored as zero, so a sale written here carries a quantity but no
    // turnover.
    void Sale(const char* date, const char* pcode, int site, int store, double qnt, int gatype = 0)
    {
        Exec(QStringLiteral("INSERT INTO sale (code, ocode, ccode, scode, pcode, qnt, price, total, dealdate, gatype, prnbigo)"
                            " VALUES ('S%1', %2, 'C0000001', %3, '%4', %5, 0, 0, '%6', %7, '')")
                 .arg(++m_line, 7, 10, QLatin1Char('0')).arg(site).arg(store).arg(QLatin1String(pcode)).arg(qnt)
                 .arg(QLatin1String(date)).arg(gatype));
    }
    // One row holds both ends of the transfer, the giving site and warehouse first, then the
    // receiving ones.
    void Move(const char* date, const char* pcode, int siteOut, int storeOut, int siteIn, int storeIn, double qnt,
              double price = 0)
    {
        Exec(QStringLiteral("INSERT INTO invn_move (dealdate, pcode, ocode_o, scode_o, ocode_i, scode_i, qnt, price)"
                            " VALUES ('%1', '%2', %3, %4, %5, %6, %7, %8)")
                 .arg(QLatin1String(date)).arg(QLatin1String(pcode)).arg(siteOut).arg(storeOut).arg(siteIn).arg(storeIn)
                 .arg(qnt).arg(price));
    }
    void Edit(const char* date, const char* pcode, int site, int store, double qnt, double price = 0)
    {
        Exec(QStringLiteral("INSERT INTO invn_edit (dealdate, ocode, scode, pcode, qnt, price) VALUES ('%1', %2, %3, '%4', %5, %6)")
                 .arg(QLatin1String(date)).arg(site).arg(store).arg(QLatin1String(pcode)).arg(qnt).arg(price));
    }
    // A making run of pcode with its components (code, quantity consumed).
    void Make(const char* date, const char* pcode, int site, int store, double qnt, int maketype,
              std::initializer_list<std::pair<const char*, double>> parts, double price = 0)
    {
        Exec(QStringLiteral("INSERT INTO makelist_m (ocode, scode, dealdate, pcode, qnt, price, maketype) VALUES (%1, %2, '%3', '%4', %5, %6, %7)")
                 .arg(site).arg(store).arg(QLatin1String(date)).arg(QLatin1String(pcode)).arg(qnt).arg(price).arg(maketype));
        // The insert above lets the database number the run. The highest code is that run as long
        // as numbers rise and nothing else adds a run in between, so this has to stay directly
        // after it.
        const QString run = Text(QStringLiteral("SELECT MAX(code) FROM makelist_m"));
        for (const auto& p : parts)
            Exec(QStringLiteral("INSERT INTO makelist_d (code, pcode, qnt, price) VALUES (%1, '%2', %3, 0)")
                     .arg(run).arg(QLatin1String(p.first)).arg(p.second));
    }

    // ---- the work tables ----
    // Rows of the layers in insertion order: "pcode scode indate pre in out cur price amount".
    QStringList Layers(const StockRpt::WorkTables& t, const QString& where = QStringLiteral("1"))
    {
        // The condition is pasted into the statement as SQL; the default 1 is true for every row.
        QStringList out;
        RecordsetPtr rs = modReport::g_oRptConn->OpenRecordset(
            QStringLiteral("SELECT pcode, scode, indate, preqnt, inqnt, outqnt, curqnt, price, amount FROM ") + t.Invnlist() +
            QStringLiteral(" WHERE ") + where + QStringLiteral(" ORDER BY seq"));
        for (size_t r = 0; r < rs->TotalRows(); ++r) {
            QStringList v;
            for (int c = 0; c < rs->FieldCount(); ++c)
                v << rs->Value(r, c);
            out << v.join(QLatin1Char(' '));
        }
        return out;
    }
    // Per product and warehouse: "pcode scode pre in out cur", rounded to four decimals.
    QStringList Sums(const StockRpt::WorkTables& t)
    {
        QStringList out;
        RecordsetPtr rs = modReport::g_oRptConn->OpenRecordset(
            QStringLiteral("SELECT pcode, scode, ROUND(SUM(preqnt), 4), ROUND(SUM(inqnt), 4), ROUND(SUM(outqnt), 4),"
                           " ROUND(SUM(curqnt), 4) FROM ") + t.Invnlist() + QStringLiteral(" GROUP BY pcode, scode ORDER BY pcode, scode"));
        for (size_t r = 0; r < rs->TotalRows(); ++r) {
            QStringList v;
            for (int c = 0; c < rs->FieldCount(); ++c) {
                QString x = rs->Value(r, c);
                // Rounding a tiny negative remainder can give a negative zero. It is turned into
                // plain 0, so expected strings do not depend on the sign of a rounding error.
                v << (x == QLatin1String("-0") || x == QLatin1String("-0.0") ? QStringLiteral("0") : x);
            }
            out << v.join(QLatin1Char(' '));
        }
        return out;
    }

    // Prompts in the order shown; a test clears the list itself before counting the boxes of its
    // next step.
    QStringList boxes;
    // While false, a box fails the test but is still recorded and answered.
    bool expectBoxes = false;
    int answer = modMsgBox::AnsNo;

private:
    // Shared by purchases and sales: a purchase followed by a sale gives B0000001 and S0000002.
    int m_line = 0;
};
