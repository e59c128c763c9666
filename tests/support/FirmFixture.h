#pragma once
// The fixture firm every database and window test starts from, made once per
// test server as a template and copied back into a clean database per test:
//
//   site 1 head office, site 2 "강남지점"; warehouse 1 default, 2 "제2창고"
//   users 00 (administrator), 01 김철수 (KIM), 02 이영희 (LEE)
//   C0000001 부가세별도 (taxmode 2), C0000002 부가세포함 (1), C0000003 계산안함 (0)
//   P00001 볼트 M6 (taxable, barcode 8801), P00002 너트 (tax-free, barcode 8802),
//   P00003 공구세트 (set of P00001 x2, P00002 x4), P00004 와셔 (hidden, barcode 8801)
//   options: closing month 000000, special prices on, no stock alert, no points
// Every product has product_d rows of both sites and invn_real rows of every
// site and warehouse with quantity 0. On the firm the logged-in user is 01 at
// site 1. Tests of an empty firm (first start, user set-up) take Data::Schema:
// the schema with its reserved rows only.
//
// Masters and vouchers extend it by deriving and adding rows in SetUp, or,
// for larger data, by passing statements of their own to TestDb.
#include "core/db/cMySQL.h"
#include "core/util/UserPrompt.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "support/TestDb.h"
#include "support/TestEnv.h"
#include <QStringList>
#include <deque>
#include <gtest/gtest.h>

namespace TestFirm {
// The statements that fill the fixture firm on the schema.
const QString& Sql();
// Puts the query services (slot 0) on the test database; false on failure.
bool ConnectQueryServices(const TestDb& db);
// The same on a database of another server, as its administrator.
bool ConnectQueryServices(const QString& socket, const QString& db);
// Puts the query services on the test database as an account of their own
// (user, at localhost and elsewhere), which the server then drops: the
// session stays, and every new connection of the workstation is refused.
bool ConnectAsDroppedUser(TestDb& db, const QString& user);
// Logs in user 01 at site 1 of the fixture firm.
void LogIn();
}

class FirmTest : public ::testing::Test {
public:
    enum class Data { Firm, Schema };

protected:
    explicit FirmTest(Data data = Data::Firm, bool connect = true)
        : db(data == Data::Firm ? TestFirm::Sql() : QString()), m_firm(data == Data::Firm), m_connect(connect)
    {
    }
    void SetUp() override;
    void TearDown() override;

    bool Connect() { return db.Ok() && TestFirm::ConnectQueryServices(db); }
    void Exec(const char* sql) { Exec(QString::fromUtf8(sql)); }
    void Exec(const QString& sql) { ASSERT_TRUE(db.Exec(sql)) << sql.toStdString(); }
    QString Text(const QString& sql) { return db.Scalar(sql); }
    double Num(const QString& sql) { return VbVal(db.Scalar(sql)); }
    int Count(const QString& table, const QString& where = QStringLiteral("1"));
    double Stock(const QString& pcode, int ocode, int scode);
    double SaleBaln(const QString& ccode);
    double BuyBaln(const QString& ccode);
    static bool HasBox(const QString& part) { return TestEnv::HasBox(part); }

    TestDb db;
    std::deque<QString> inputs;  // answers of the input box, in order
    QStringList prompts;         // what the input box asked

private:
    bool m_firm;
    bool m_connect;
};

#define REQUIRE_FIRM() REQUIRE_TEST_DB(db)
