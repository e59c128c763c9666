// Master lists copied into the report work database, finance lists and the
// delivery state of order lines.
#include "SvcDbFixture.h"
#include "core/db/modMain_SQL_Balance.h"

TEST_F(SvcDbTest, MasterListsLoadOnceAndOnlyWhatTheyShow)
{
    REQUIRE_TEST_DB(db);
    modMain::CurSiteCode = 1;
    Exec("INSERT INTO pclass (code, name) VALUES ('0101', '볼트류')");
    Exec("INSERT INTO product_m (code, code2, name, norm, classcode, packqnt, bmanage, hidden) VALUES"
         " ('P1', 'M-1', '볼트', 'M8', '0101', 12, 1, 0), ('P2', '', '숨김', '', '0101', 0, 1, 1),"
         " ('P3', '', '다른사업장', '', '0101', 0, 1, 0), ('P4', '', '분류없음', '', '9999', 0, 1, 0)");
    Exec("INSERT INTO product_d (pcode, ocode, buyprice, saleprice, loadplace, salecharge) VALUES"
         " ('P1', 1, 100.5, 150, 'A-1', '03'), ('P2', 1, 1, 2, '', ''), ('P3', 2, 1, 2, '', ''), ('P4', 1, 1, 2, '', '')");
    modMain_SQL::LoadTmpProduct(true, false);
    auto rows = WorkRows(QStringLiteral("SELECT code, code2, name, norm, packqnt, clscode, clsname, manage, buyprice,"
                                        " saleprice, loadplace, salecharge FROM tmp_product"));
    // A product whose class is gone is listed, without a class name.
    EXPECT_EQ(rows.keys(), (QList<QString>{"P1", "P4"}));
    EXPECT_EQ(rows[QStringLiteral("P1")],
              (QStringList{"M-1", "볼트", "M8", "12", "0101", "볼트류", "1", "100.5", "150", "A-1", "03"}));
    EXPECT_EQ(rows[QStringLiteral("P4")], (QStringList{"", "분류없음", "", "0", "9999", "", "1", "1", "2", "", ""}));
    modMain_SQL::LoadTmpProduct(false, true);  // holds rows: nothing changes
    EXPECT_EQ(modReport::CountData(QStringLiteral("tmp_product")), 2);
    ASSERT_TRUE(modReport::ClearTable(QStringLiteral("tmp_product")));
    modMain_SQL::LoadTmpProduct(false, true);
    EXPECT_EQ(WorkRows(QStringLiteral("SELECT code FROM tmp_product")).keys(), (QList<QString>{"P1", "P2", "P4"}));

    Exec("INSERT IGNORE INTO storehouse (code, name, hidden) VALUES (2, '제2창고', 0), (3, '숨김', 1)");
    modMain_SQL::LoadTmpSHouse();
    EXPECT_EQ(WorkRows(QStringLiteral("SELECT code FROM tmp_shouse")).keys(), (QList<QString>{"1", "2"}));

    AddCustomer(QStringLiteral("C1"), 2);
    Exec("INSERT INTO customer (code, compname, hidden) VALUES ('C2', 'hid', 1)");
    Exec("UPDATE customer SET telno1 = '02-123-4567', ceoname = '홍', fax = 'f' WHERE code = 'C1'");
    modMain_SQL::LoadTmpCustomer(true);
    rows = WorkRows(QStringLiteral("SELECT code, name, tel, ceoname, fax, sel FROM tmp_customer"));
    EXPECT_EQ(rows.keys(), (QList<QString>{"C1"})) << "hidden customers stay out";
    EXPECT_EQ(rows[QStringLiteral("C1")], (QStringList{"C1", "02-123-4567", "홍", "f", "0"}));
}

TEST_F(SvcDbTest, FailedListLoadLeavesTheTableEmptyForTheNextTry)
{
    REQUIRE_TEST_DB(db);
    AddCustomer(QStringLiteral("C1"));
    Exec("ALTER TABLE customer RENAME TO customer_x");
    modMain_SQL::LoadTmpCustomer(false);
    ASSERT_FALSE(TestEnv::Boxes().isEmpty());
    EXPECT_TRUE(TestEnv::Boxes().last().prompt.contains(QStringLiteral("in procedure LoadTmpCustomer of Module modMain_SQL")));
    EXPECT_EQ(modReport::CountData(QStringLiteral("tmp_customer")), 0);
    Exec("ALTER TABLE customer_x RENAME TO customer");
    modMain_SQL::LoadTmpCustomer(false);
    EXPECT_EQ(modReport::CountData(QStringLiteral("tmp_customer")), 1);
}

TEST_F(SvcDbTest, FinanceListsFollowTheirTables)
{
    REQUIRE_TEST_DB(db);
    modMain::CurSiteCode = 1;
    Exec("INSERT INTO bankbook (code, ocode, bkname, name, hidden) VALUES (1, 1, '국민', '본점계좌', 0),"
         " (2, 2, '신한', '지점계좌', 0), (3, 1, '우리', '숨김', 1)");
    Exec("INSERT INTO crcard (code, name, hidden) VALUES (1, 'BC', 0), (2, '삼성', 0), (3, 'old', 1)");
    RecordsetPtr bank, card;
    EXPECT_THROW(modMain_SQL::SyncBankBookList(bank), VbError) << "a list never loaded";
    modMain_SQL::GetBankBookList(bank);
    ASSERT_TRUE(bank);
    EXPECT_EQ(bank->RecordCount(), 1);
    EXPECT_EQ(bank->Fields(QStringLiteral("aname")) + bank->Fields(QStringLiteral("aname2")), QStringLiteral("국민본점계좌"));
    modMain_SQL::GetCRCardList(card);
    EXPECT_EQ(card->RecordCount(), 2);
    EXPECT_EQ(card->Fields(QStringLiteral("aname2")), QString());

    Recordset* before = bank.get();
    modMain_SQL::SyncBankBookList(bank);
    EXPECT_EQ(bank.get(), before) << "same count: kept";
    Exec("INSERT INTO bankbook (code, ocode, bkname, name) VALUES (4, 1, '농협', '새계좌')");
    modMain_SQL::SyncBankBookList(bank);
    EXPECT_EQ(bank->RecordCount(), 2);
    Exec("UPDATE crcard SET name = '비씨' WHERE code = 1");
    before = card.get();
    modMain_SQL::SyncCRCardList(card);
    EXPECT_EQ(card.get(), before) << "a renamed card with the same count is not noticed";
    EXPECT_EQ(card->Fields(QStringLiteral("aname")), QStringLiteral("BC"));
}

TEST_F(SvcDbTest, OrderLineDelivery)
{
    REQUIRE_TEST_DB(db);
    Exec("INSERT INTO ordbook_m (ordno, part, ccode) VALUES (7, 1, 'C1')");
    Exec("INSERT INTO ordbook_d (ordno, seq, pcode, ordqnt, parentseq, delqnt, deltype) VALUES"
         " (7, 1, 'P1', 10, 1, 99, 0), (7, 2, 'P1', 0, 1, 3, 1), (7, 3, 'P1', 0, 1, 2.5, 1), (7, 4, 'P2', 5, 4, 0, 0)");
    EXPECT_TRUE(modMain_SQL::SetOrdDelivery(1, 10, 7, 4, QStringLiteral("2024-05-01")));
    EXPECT_EQ(db.Scalar("SELECT CONCAT(deltype, '/', delqnt, '/', dealdate) FROM ordbook_d WHERE seq = 4"),
              QStringLiteral("1/10/2024-05-01"));
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    EXPECT_FALSE(modMain_SQL::SetOrdDelivery(1, 10, 7, 99, QStringLiteral("2024-05-01")));
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, QStringLiteral("납품처리도중 오류가 발생했습니다."));

    EXPECT_DOUBLE_EQ(modMain_SQL::SumOrdChildDelQnt(7, 1, false), 5.5) << "the line itself never counts";
    EXPECT_EQ(Num("SELECT delqnt FROM ordbook_d WHERE seq = 1"), 99);
    EXPECT_DOUBLE_EQ(modMain_SQL::SumOrdChildDelQnt(7, 1, true), 5.5);
    EXPECT_EQ(Num("SELECT delqnt FROM ordbook_d WHERE seq = 1"), 5.5);
    EXPECT_EQ(modMain_SQL::SumOrdChildDelQnt(7, 4, true), 0);
    EXPECT_EQ(Num("SELECT delqnt FROM ordbook_d WHERE seq = 4"), 0);
}
