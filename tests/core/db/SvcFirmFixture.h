#pragma once
// A small firm behind the query services: two sites, two warehouses, three
// users, three customers (one per tax mode) and products with a set.
//
//   site 1 head office, site 2 "강남지점"; warehouse 1 default, 2 "제2창고"
//   users 00 (administrator), 01 김철수, 02 이영희
//   C0000001 부가세별도 (taxmode 2), C0000002 부가세포함 (1), C0000003 계산안함 (0)
//   P00001 볼트 M6 (taxable, barcode 8801), P00002 너트 (tax-free, barcode 8802),
//   P00003 공구세트 (set of P00001 x2, P00002 x4), P00004 와셔 (hidden, barcode 8801)
// Every product has product_d rows of both sites and invn_real rows of every
// site and warehouse with quantity 0; the logged-in user is 01 at site 1.
#include "core/db/cMySQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/UserPrompt.h"
#include "core/util/VbVal.h"
#include "support/TestDb.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>
#include <deque>

class SvcFirmTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!db.Ok())
            return;
        auto c = std::make_unique<cMySQL>();
        ASSERT_TRUE(c->real_connect(TestDb::Host(), TestDb::User(), TestDb::Password(), db.Name(), 0,
                                    TestDb::Socket(), 0, false));
        modMySQL_Func::ResetConnections();
        modMySQL_Func::g_oMySQL[0] = std::move(c);
        modMySQL_Func::g_iDBIndex = 0;
        modMain::ResetLoginState();
        modMain::CurUserCode = QStringLiteral("01");
        modMain::CurSiteCode = 1;
        modMain::SafeStockAlarm = 0;  // tests of the alert switch it on themselves
        LoadFirm();
        inputs.clear();
        prompts.clear();
        UserPrompt::SetTextHandler([this](const UserPrompt::TextRequest& r) {
            prompts << r.prompt;
            if (inputs.empty())
                return r.defaultText;
            QString a = inputs.front();
            inputs.pop_front();
            return a;
        });
        TestEnv::Clear();
    }

    void TearDown() override
    {
        UserPrompt::SetTextHandler({});
        modMySQL_Func::ResetConnections();
        modMain::ResetLoginState();
    }

    void LoadFirm()
    {
        Exec("INSERT INTO office (code, compname) VALUES (2, '강남지점')");
        Exec("INSERT INTO storehouse (code, name) VALUES (2, '제2창고')");
        Exec("INSERT INTO local_user (code, loginid, name) VALUES ('01', 'KIM', '김철수'), ('02', 'LEE', '이영희')");
        Exec("INSERT INTO customer (code, compname, compalias, taxmode, curn_baln_buy, curn_baln_sale, curnpoint) VALUES "
             "('C0000001', '(주)한빛상사', '한빛', 2, 300, 1000, 50), "
             "('C0000002', '동해유통', '동해', 1, 0, 0, 0), "
             "('C0000003', '서해물산', '서해', 0, 0, 0, 0)");
        Exec("INSERT INTO cust_base (yyyymm, ccode) VALUES ('000000', 'C0000001'), ('000000', 'C0000002'), "
             "('000000', 'C0000003')");
        Exec("INSERT INTO product_m (code, name, norm, taxmode, bmanage, bcode, unit, hidden) VALUES "
             "('P00001', '볼트', 'M6', 1, 1, '8801', 'EA', 0), "
             "('P00002', '너트', '', 0, 1, '8802', 'EA', 0), "
             "('P00003', '공구세트', '', 1, 2, '8803', 'SET', 0), "
             "('P00004', '와셔', '', 1, 1, '8801', 'EA', 1)");
        Exec("INSERT INTO product_d (pcode, ocode, buyprice, saleprice, baseprice, salecharge) VALUES "
             "('P00001', 1, 1000, 1500, 900, '02'), ('P00001', 2, 1100, 1600, 900, ''), "
             "('P00002', 1, 200, 300, 0, ''), ('P00002', 2, 210, 310, 0, ''), "
             "('P00003', 1, 3000, 5000, 0, ''), ('P00003', 2, 3000, 5000, 0, ''), "
             "('P00004', 1, 50, 80, 0, ''), ('P00004', 2, 50, 80, 0, '')");
        Exec("INSERT INTO prodset (pcode, seq, pscode, qnt) VALUES ('P00003', 1, 'P00001', 2), "
             "('P00003', 2, 'P00002', 4)");
        Exec("INSERT INTO invn_real (pcode, ocode, scode, qnt) SELECT p.code, o.code, s.code, 0 "
             "FROM product_m p, office o, storehouse s WHERE p.code <> '000000'");
    }

    void Exec(const char* sql) { Exec(QString::fromUtf8(sql)); }
    void Exec(const QString& sql) { ASSERT_TRUE(db.Exec(sql)) << sql.toStdString(); }
    QString Text(const QString& sql) { return db.Scalar(sql); }
    double Num(const QString& sql) { return VbVal(db.Scalar(sql)); }
    double Stock(const QString& pcode, int ocode, int scode)
    {
        return Num(QStringLiteral("SELECT qnt FROM invn_real WHERE pcode='%1' AND ocode=%2 AND scode=%3")
                       .arg(pcode).arg(ocode).arg(scode));
    }
    double SaleBaln(const QString& ccode)
    {
        return Num(QStringLiteral("SELECT curn_baln_sale FROM customer WHERE code='%1'").arg(ccode));
    }
    double BuyBaln(const QString& ccode)
    {
        return Num(QStringLiteral("SELECT curn_baln_buy FROM customer WHERE code='%1'").arg(ccode));
    }
    int Count(const QString& table, const QString& where = QStringLiteral("1"))
    {
        return int(Num(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)));
    }

    TestDb db;
    std::deque<QString> inputs;  // answers of the input box, in order
    QStringList prompts;         // what the input box asked
};

#define REQUIRE_FIRM() REQUIRE_TEST_DB(db)
