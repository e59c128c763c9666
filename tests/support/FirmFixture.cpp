/*
 * Fills and connects the firm that database tests run on, then sets up and tears down the
 * program's global state around each test. The fixture's db member holds the data, while the code
 * under test reaches the same database through slot 0 of g_oMySQL, which the connect functions
 * fill. SetUp resets the connections, answers input boxes from a queue, connects and logs in, in
 * that order. TearDown undoes the handler, the connections and the login, since all three are
 * global and would reach the next test. The small readers at the end query through db and not
 * through slot 0.
 */
#include "support/FirmFixture.h"
#include "core/db/cMySQL.h"
#include "core/util/UserPrompt.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"

namespace TestFirm {
const QString& Sql()
{
    // Order matters: the invn_real insert near the end crosses the products, sites and warehouses
    // already present, so those rows must come first. With 4 products, 2 sites and 2 warehouses it
    // makes 4 x 2 x 2 = 16 stock rows; the reserved product 000000 gets none.
    static const QString sql = QStringLiteral(
        "INSERT INTO office (code, compname) VALUES (2, '강남지점');"
        "INSERT INTO storehouse (code, name) VALUES (2, '제2창고');"
        "INSERT INTO local_user (code, loginid, name) VALUES ('01', 'KIM', '김철수'), ('02', 'LEE', '이영희');"
        "INSERT INTO customer (code, compname, compalias, taxmode, curn_baln_buy, curn_baln_sale, curnpoint) VALUES "
        "('C0000001', '(주)한빛상사', '한빛', 2, 300, 1000, 50), "
        "('C0000002', '동해유통', '동해', 1, 0, 0, 0), "
        "('C0000003', '서해물산', '서해', 0, 0, 0, 0);"
        "INSERT INTO cust_base (yyyymm, ccode) VALUES ('000000', 'C0000001'), ('000000', 'C0000002'), "
        "('000000', 'C0000003');"
        "INSERT INTO product_m (code, name, norm, taxmode, bmanage, bcode, unit, hidden) VALUES "
        "('P00001', '볼트', 'M6', 1, 1, '8801', 'EA', 0), "
        "('P00002', '너트', '', 0, 1, '8802', 'EA', 0), "
        "('P00003', '공구세트', '', 1, 2, '8803', 'SET', 0), "
        "('P00004', '와셔', '', 1, 1, '8801', 'EA', 1);"
        "INSERT INTO product_d (pcode, ocode, buyprice, saleprice, baseprice, salecharge) VALUES "
        "('P00001', 1, 1000, 1500, 900, '02'), ('P00001', 2, 1100, 1600, 900, ''), "
        "('P00002', 1, 200, 300, 0, ''), ('P00002', 2, 210, 310, 0, ''), "
        "('P00003', 1, 3000, 5000, 0, ''), ('P00003', 2, 3000, 5000, 0, ''), "
        "('P00004', 1, 50, 80, 0, ''), ('P00004', 2, 50, 80, 0, '');"
        "INSERT INTO prodset (pcode, seq, pscode, qnt) VALUES ('P00003', 1, 'P00001', 2), "
        "('P00003', 2, 'P00002', 4);"
        "INSERT INTO invn_real (pcode, ocode, scode, qnt) SELECT p.code, o.code, s.code, 0 "
        "FROM product_m p, office o, storehouse s WHERE p.code <> '000000';"
        "INSERT INTO options (optname, optvalue) VALUES ('마감년월', '000000'), ('특별단가사용', '1'), "
        "('적정재고부족알림', '0'), ('포인트관리', '0');");
    return sql;
}

bool ConnectQueryServices(const TestDb& db) { return ConnectQueryServices(TestDb::Socket(), db.Name()); }

bool ConnectAsDroppedUser(TestDb& db, const QString& user)
{
    bool ok = true;
    // The trailing "&& ok" keeps an earlier failure while still running the statements for the
    // second host.
    for (const char* host : {"localhost", "%"})
        ok = db.Exec(QStringLiteral("CREATE USER '%1'@'%2' IDENTIFIED BY 'pw1'").arg(user, QLatin1String(host))) &&
             db.Exec(QStringLiteral("GRANT ALL ON `%1`.* TO '%2'@'%3'").arg(db.Name(), user, QLatin1String(host))) && ok;
    auto c = std::make_unique<cMySQL>();
    ok = ok && c->real_connect(QStringLiteral("localhost"), user, QStringLiteral("pw1"), db.Name(), 0, TestDb::Socket(), 0, false);
    if (ok) {
        // Slot 0 is replaced only after the new connection stands, so a failed connect leaves the
        // existing connections alone.
        modMySQL_Func::ResetConnections();
        modMySQL_Func::g_oMySQL[0] = std::move(c);
        modMySQL_Func::g_iDBIndex = 0;
    }
    // Runs even when the connect failed, so that no account stays behind on the server. It must
    // follow the connect, which needs the account to log in.
    for (const char* host : {"localhost", "%"})
        ok = db.Exec(QStringLiteral("DROP USER '%1'@'%2'").arg(user, QLatin1String(host))) && ok;
    return ok;
}

bool ConnectQueryServices(const QString& socket, const QString& db)
{
    auto c = std::make_unique<cMySQL>();
    if (!c->real_connect(TestDb::Host(), TestDb::User(), TestDb::Password(), db, 0, socket, 0, false))
        return false;
    modMySQL_Func::ResetConnections();
    modMySQL_Func::g_oMySQL[0] = std::move(c);
    modMySQL_Func::g_iDBIndex = 0;
    return true;
}

void LogIn()
{
    modMain::CurUserCode = QStringLiteral("01");
    modMain::CurSiteCode = 1;
    modMain::SafeStockAlarm = 0;  // as the firm's option; tests of the alert switch it on themselves
}
}

void FirmTest::SetUp()
{
    modMySQL_Func::ResetConnections();
    inputs.clear();
    prompts.clear();
    // The handler captures this fixture, so TearDown has to remove it before the object goes. With
    // inputs holding only "5", the first box gets "5" and the second its own default text.
    UserPrompt::SetTextHandler([this](const UserPrompt::TextRequest& r) {
        prompts << r.prompt;
        if (inputs.empty())
            return r.defaultText;
        QString a = inputs.front();
        inputs.pop_front();
        return a;
    });
    if (!db.Ok())
        return;
    if (m_connect) {
        // A failed assertion returns from SetUp here, so nobody is logged in.
        ASSERT_TRUE(Connect());
    }
    if (m_firm)
        TestFirm::LogIn();
    TestEnv::Clear();
}

void FirmTest::TearDown()
{
    UserPrompt::SetTextHandler({});
    modMySQL_Func::ResetConnections();
    modMain::ResetLoginState();
}

int FirmTest::Count(const QString& table, const QString& where)
{
    // Both texts go in with one arg call, so a percent sign in the condition, as in a LIKE
    // pattern, is not taken for a placeholder.
    return int(Num(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)));
}

double FirmTest::Stock(const QString& pcode, int ocode, int scode)
{
    return Num(QStringLiteral("SELECT qnt FROM invn_real WHERE pcode='%1' AND ocode=%2 AND scode=%3")
                   .arg(pcode).arg(ocode).arg(scode));
}

double FirmTest::SaleBaln(const QString& ccode)
{
    // C0000001 starts at 1000 here and at 300 on the buying side, so tests compare against those
    // figures.
    return Num(QStringLiteral("SELECT curn_baln_sale FROM customer WHERE code='%1'").arg(ccode));
}

double FirmTest::BuyBaln(const QString& ccode)
{
    return Num(QStringLiteral("SELECT curn_baln_buy FROM customer WHERE code='%1'").arg(ccode));
}
