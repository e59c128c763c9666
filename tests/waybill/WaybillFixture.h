/*
 * Puts courier test data into the fixture firm's database and lets a test open the courier windows
 * on it. WaybillTest::SetUp stores couriers, a market, shelf places and one address for the
 * customers. A test then calls Sale for its lines and, after that, Package, which copies a sale
 * already stored. The date in today and the counter m_time are shared by the Sale calls of one
 * test. WithWaybillWindows wraps a base fixture with registration before the test and unloading
 * after it, so a test can have the windows with or without the sales data.
 */
#pragma once
// Courier work on the fixture firm: two couriers and a market, and sales
// lines of today with delivery data and package numbers, some shipped as
// packages.
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "support/FirmFixture.h"
#include "ui/grid/TaskForm.h"
#include "waybill/WaybillForms.h"

class WaybillTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        // Without a database the rest is skipped, so today stays empty; a test has to stop at
        // REQUIRE_FIRM before it relies on this data.
        if (!db.Ok())
            return;
        TestFirm::LogIn();
        modMain::CurUserName = QStringLiteral("김철수");
        today = Clock::Today().toString(QStringLiteral("yyyy-MM-dd"));
        Exec("INSERT INTO t_deliver (code, name) VALUES (2, '한진택배'), (3, '우체국')");
        Exec("INSERT INTO t_market (code, name) VALUES (2, '오픈마켓')");
        Exec("UPDATE product_d SET loadplace = 'A1' WHERE pcode = 'P00001' AND ocode = 1");
        Exec("UPDATE product_d SET loadplace = 'B' WHERE pcode = 'P00002' AND ocode = 1");
        Exec("UPDATE customer SET zip4 = '04500', addr41 = '서울시 중구 세종대로 110', addr42 = '1층', "
             "recetel = '02-111-2222', recehp = '010-1111-2222'");
    }

    // A sales line of today at site 1, registered by user 01.
    void Sale(const QString& code, const QString& ccode, const QString& pcode, double qnt, double total,
              const QString& packageno = QStringLiteral("L1"), const QString& decname = QStringLiteral("홍길동"),
              int printOx = 0, const QString& date = {})
    {
        // Each arg call fills the lowest place markers still open, so the chain must keep the
        // order of the numbers. The counter is raised before use and padded to four digits: the
        // first sale gets '0901', the next '0902'.
        Exec(QStringLiteral("INSERT INTO sale (code, ocode, scode, ccode, pcode, pname, qnt, total, dealdate, dealtime, regucode, "
                            "c_deliver, c_market, packageno, decname, dezip, deaddr1, deaddr2, print_ox, receipttype, tradetype) "
                            "VALUES ('%1', 1, 1, '%2', '%3', '%4', %5, %6, '%7', '%8', '01', 2, 2, '%9', '%10', '04500', "
                            "'서울시 중구 세종대로 110', '1층', %11, 1, 1)")
                 .arg(code, ccode, pcode, pcode == QLatin1String("P00001") ? QStringLiteral("볼트") : QStringLiteral("너트"))
                 .arg(qnt)
                 .arg(total)
                 .arg(date.isEmpty() ? today : date, QStringLiteral("%1").arg(++m_time, 4, 10, QLatin1Char('0')), packageno,
                      decname)
                 .arg(printOx));
    }
    // A package of a sales line; returns its code.
    long Package(const QString& salecode, double qnt, const QString& packageno = QStringLiteral("L1"), int printOx = 0)
    {
        // The sale is the source of the row, so an unknown salecode inserts nothing.
        Exec(QStringLiteral("INSERT INTO invoice (salecode, ocode, scode, ccode, pcode, pname, qnt, total, dealdate, regucode, "
                            "c_deliver, c_market, packageno, decname, dezip, deaddr1, deaddr2, print_ox, receipttype, tradetype) "
                            "SELECT code, ocode, scode, ccode, pcode, pname, %2, total / qnt, dealdate, regucode, c_deliver, "
                            "c_market, '%3', decname, dezip, deaddr1, deaddr2, %4, receipttype, tradetype FROM sale WHERE code = '%1'")
                 .arg(salecode)
                 .arg(qnt)
                 .arg(packageno)
                 .arg(printOx));
        // The insert names no code, the database gives it; the highest one is the new package.
        return long(Num(QStringLiteral("SELECT MAX(code) FROM invoice")));
    }

    QString today;
    int m_time = 900;
};

// The courier windows registered on a fixture, and unloaded after the test.
template <class Base>
class WithWaybillWindows : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        if (!this->db.Ok())
            return;
        WaybillForms::Register();
    }
    void TearDown() override
    {
        // Windows go first, while what the base fixture set up is still there.
        FormRegistry::UnloadAll();
        Base::TearDown();
    }
};

using WaybillWindowsTest = WithWaybillWindows<WaybillTest>;
