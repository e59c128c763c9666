// Each check of the repair window against the fixture firm with one kind of
// fault planted: the check logs exactly what it mends, the figures then equal
// a recomputation done by hand, and a second run finds nothing.
#include "RepairFixture.h"
#include "core/util/LoginState.h"
#include "masters/MasterOpen.h"
#include <QProgressBar>
#include <functional>
#include <utility>
#include <vector>

namespace {
// Plants wrong rows in the fixture's database, runs checks of the repair form on them, and reads
// the outcome from the form's log and from queries. The table kFaults feeds one parameterized
// test, where a row supplies the SQL, the check to call, the expected log and the expected values.
// The tests after it cover what a row cannot express: a sound firm, the progress bar, the hand-off
// of one customer, and a write the server refuses. They share the form, its log, the recorded
// message boxes and the modMain settings, so a log is cleared before a second run is judged.
struct PlantedFault {
    const char* name;
    const char* plant;  // statements separated by ';'
    // Called twice by the test, so it must bring along any setting it needs and must not depend on
    // being the first call.
    std::function<void(FrmTool_Repair*)> check;
    // Order counts as well as content: CurrentStock expects its four lines by product, then site,
    // then warehouse.
    std::vector<const char*> lines;                          // the whole log of the first run
    // Read after the first run and before the second. Rows that must stay untouched belong here
    // too, such as the balance of 99 on C0000009.
    std::vector<std::pair<const char*, const char*>> after;  // query -> value
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PlantedFault. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const PlantedFault& f, std::ostream* os) { *os << f.name; }

// The expected figures are worked out from the planted rows. In SaleBalance, 50 brought forward +
// 1000 + 500 + 200 sold - 100 - 10 - 5 received gives 1635; the line of 300 with gatype 2 stays
// out. In CurrentStock, P00001 at site 1, warehouse 1 comes to 10 + 5 - 3 - 2 = 10, leaving out
// the 100 with gatype 1, and ten purchases of 0.1 less one sale must come to exactly 0. In Points,
// 10 + 30 - 5 gives 35.
const PlantedFault kFaults[] = {
    {"SaleBalance",
     "INSERT INTO sale (code, ccode, pcode, qnt, amount, total, gatype, tcode, dealdate) VALUES "
     "('S1', 'C0000002', 'P00001', 1, 1000, 1000, 0, 1, '2024-01-05'), "
     "('S2', 'C0000002', 'P00001', 1, 500, 500, 1, 1, '2024-01-06'), "
     "('S3', 'C0000002', 'P00001', 1, 300, 300, 2, 1, '2024-01-07'), "
     "('S4', 'C0000002', 'P00001', 1, 200, 200, 0, 2, '2024-01-08');"
     "INSERT INTO receive (ccode, amount, dc, usepoint, dealdate) VALUES ('C0000002', 100, 10, 5, '2024-01-09');"
     "UPDATE customer SET curn_baln_sale = 7, cust_base_sale = 50 WHERE code = 'C0000002';"
     "INSERT INTO customer (code, compname, part, curn_baln_sale) VALUES ('C0000009', '공급처', 0, 99)",
     [](FrmTool_Repair* f) { f->rprCBaln(1, QString()); },
     {"[☆복구] 거래처 잔액: 동해유통 7 -> 1635"},
     {{"SELECT curn_baln_sale FROM customer WHERE code = 'C0000002'", "1635"},
      {"SELECT curn_baln_sale FROM customer WHERE code = 'C0000009'", "99"}}},
    {"PurchaseBalanceBelowZero",
     "INSERT INTO payment (ccode, amount, dealdate) VALUES ('C0000003', 250.5, '2024-02-01');"
     "INSERT INTO buy (code, ccode, pcode, qnt, amount, total, dealdate) VALUES "
     "('B1', 'C0000001', 'P00001', 1, 300, 300, '2024-02-01');"
     "UPDATE customer SET curn_baln_buy = 300 WHERE code = 'C0000001'",
     [](FrmTool_Repair* f) { f->rprCBaln(0, QString()); },
     {"[☆복구] 거래처 잔액: 서해물산 0 -> -250.5"},
     {{"SELECT curn_baln_buy FROM customer WHERE code = 'C0000003'", "-250.5"},
      {"SELECT curn_baln_buy FROM customer WHERE code = 'C0000001'", "300"}}},
    {"OpeningBalances",
     "UPDATE customer SET cust_base_sale = 500 WHERE code = 'C0000002';"
     "INSERT INTO customer (code, compname, cust_base_buy) VALUES ('C0000008', '남해상사', 70);"
     "INSERT INTO cust_base (yyyymm, ccode, baln_buy) VALUES ('202301', 'C0000008', 70)",
     [](FrmTool_Repair* f) { f->rprBBaln(); },
     {"[☆복구] 2건의 기초잔액 복구가 완료되었습니다."},
     {{"SELECT baln_sale FROM cust_base WHERE ccode = 'C0000002' AND yyyymm = '000000'", "500"},
      {"SELECT baln_buy FROM cust_base WHERE ccode = 'C0000008' AND yyyymm = '000000'", "70"},
      {"SELECT COUNT(*) FROM cust_base WHERE ccode = 'C0000008'", "2"}}},
    {"SiteRows",
     "INSERT INTO product_m (code, name, bmanage) VALUES ('P00009', '볼트B', 1), ('P00010', '너트B', 1);"
     "INSERT INTO product_d (pcode, ocode, buyprice, saleprice, safeqnt) VALUES ('P00010', 2, 700, 900, 3)",
     [](FrmTool_Repair* f) { f->rprPDOffceShare(); },
     {"[☆복구] 3건의 사업장 상품공유 복구가 완료되었습니다."},
     {{"SELECT COUNT(*) FROM product_d WHERE pcode = 'P00009'", "2"},
      {"SELECT CONCAT(buyprice, '/', saleprice, '/', safeqnt) FROM product_d WHERE pcode = 'P00010' AND ocode = 1",
       "700/900/3"}}},
    {"WarehouseRows",
     "DELETE FROM invn_base WHERE pcode = 'P00002' AND ocode = 2 AND scode = 2;"
     "DELETE FROM invn_real WHERE pcode = 'P00001' AND ocode = 1 AND scode = 2;"
     // A doubled row of another product keeps the pair's count whole.
     "INSERT INTO invn_base (pcode, ocode, scode, yyyymm, qnt) VALUES ('P00001', 2, 2, '000000', 0)",
     [](FrmTool_Repair* f) { f->rprPDHouseShare(); },
     {"[☆복구] 2건의 창고 상품공유 복구가 완료되었습니다."},
     {{"SELECT CONCAT(COUNT(*), '/', SUM(price)) FROM invn_base WHERE pcode = 'P00002' AND ocode = 2 AND scode = 2",
       "1/210"},
      {"SELECT CONCAT(COUNT(*), '/', SUM(qnt)) FROM invn_real WHERE pcode = 'P00001' AND ocode = 1 AND scode = 2",
       "1/0"}}},
    {"CurrentStock",
     "UPDATE invn_base SET qnt = 10 WHERE pcode = 'P00001' AND ocode = 1 AND scode = 1;"
     "INSERT INTO buy (code, ccode, pcode, qnt, dealdate) VALUES ('B1', 'C0000001', 'P00001', 5, '2019-03-01');"
     "INSERT INTO sale (code, ccode, pcode, qnt, gatype, dealdate) VALUES "
     "('S1', 'C0000002', 'P00001', 3, 0, '2024-03-02'), ('S2', 'C0000002', 'P00001', 100, 1, '2024-03-02'), "
     "('S3', 'C0000002', 'P00002', 1, 0, '2024-03-02');"
     "INSERT INTO invn_move (pcode, ocode_o, ocode_i, scode_o, scode_i, qnt, dealdate) VALUES "
     "('P00001', 1, 1, 1, 2, 2, '2024-03-03');"
     "INSERT INTO buy (code, ccode, pcode, qnt, dealdate) SELECT CONCAT('D', seq), 'C0000001', 'P00002', 0.1, "
     "'2024-03-04' FROM seq_1_to_10;"
     "INSERT INTO invn_edit (pcode, ocode, scode, qnt, dealdate) VALUES ('P00004', 1, 1, -4, '2024-03-05');"
     "UPDATE invn_real SET qnt = 12 WHERE pcode = 'P00001' AND ocode = 1 AND scode = 1;"
     "UPDATE invn_real SET qnt = 5 WHERE pcode = 'P00002' AND ocode = 1 AND scode = 1",
     [](FrmTool_Repair* f) { f->rprCJego(); },
     {"[☆복구] 재고량 복구: 상품코드=P00001, 사업장코드=1,창고코드=1  12 -> 10",
      "[☆복구] 재고량 복구: 상품코드=P00001, 사업장코드=1,창고코드=2  0 -> 2",
      "[☆복구] 재고량 복구: 상품코드=P00002, 사업장코드=1,창고코드=1  5 -> 0",
      "[☆복구] 재고량 복구: 상품코드=P00004, 사업장코드=1,창고코드=1  0 -> -4"},
     {{"SELECT qnt FROM invn_real WHERE pcode = 'P00001' AND ocode = 1 AND scode = 1", "10"},
      {"SELECT qnt FROM invn_real WHERE pcode = 'P00002' AND ocode = 1 AND scode = 1", "0"}}},
    {"Points",
     "UPDATE customer SET basepoint = 10, curnpoint = 50 WHERE code = 'C0000001';"
     "INSERT INTO receive (ccode, savepoint, usepoint, dealdate) VALUES ('C0000001', 30, 5, '2024-01-01');"
     "INSERT INTO customer (code, compname, part, curnpoint) VALUES ('C0000009', '공급처', 0, 9)",
     [](FrmTool_Repair* f) { f->rprPoint(); },
     {"[☆복구] 포인트복구: (주)한빛상사 50 -> 35"},
     {{"SELECT curnpoint FROM customer WHERE code = 'C0000001'", "35"},
      {"SELECT curnpoint FROM customer WHERE code = 'C0000009'", "9"}}},
    {"OffsetWithoutPaymentHalf",
     "INSERT INTO receive (ocode, ccode, amount, type, dealdate) VALUES (1, 'C0000002', 100, 7, '2024-03-01'), "
     "(1, 'C0000003', 40, 7, '2024-03-02'), (2, 'C0000003', 60, 7, '2024-03-03');"
     "INSERT INTO payment (ocode, ccode, amount, type, dealdate) VALUES (1, 'C0000003', 40, 7, '2024-03-02');"
     "UPDATE customer SET curn_baln_sale = -100 WHERE code = 'C0000002';"
     "UPDATE customer SET curn_baln_sale = -100, curn_baln_buy = -40 WHERE code = 'C0000003'",
     [](FrmTool_Repair* f) { f->rprOffSet(); },
     {"[☆복구] 1건의 상계자료 오류 복구가 완료되었습니다."},
     {{"SELECT COUNT(*) FROM receive WHERE ccode = 'C0000002'", "0"},
      {"SELECT curn_baln_sale FROM customer WHERE code = 'C0000002'", "0"},
      {"SELECT COUNT(*) FROM receive WHERE ccode = 'C0000003'", "2"},
      {"SELECT curn_baln_sale FROM customer WHERE code = 'C0000003'", "-100"}}},
    {"TaxInvoiceWithoutLines",
     "INSERT INTO taxlist_m (code, part) VALUES ('T0000001', 1), ('T0000002', 1);"
     "INSERT INTO taxlist_d (code) VALUES ('T0000002');"
     "INSERT INTO sale (code, ccode, pcode, taxlistno) VALUES ('S1', 'C0000002', 'P00001', 'T0000001'), "
     "('S2', 'C0000002', 'P00001', 'T0000002');"
     "INSERT INTO buy (code, ccode, pcode, taxlistno) VALUES ('B1', 'C0000001', 'P00001', 'T0000001')",
     [](FrmTool_Repair* f) { f->rprTax(); },
     {"[☆복구] 1건의 계산서 오류 복구가 완료되었습니다."},
     {{"SELECT GROUP_CONCAT(code) FROM taxlist_m", "T0000002"},
      {"SELECT GROUP_CONCAT(taxlistno ORDER BY code) FROM sale", ",T0000002"},
      {"SELECT taxlistno FROM buy WHERE code = 'B1'", ""}}},
    {"NoteTradeDates",
     "INSERT INTO billnote (code, part, type, dealdate) VALUES ('N1', 1, 1, '2024-03-02'), "
     "('N2', 1, 2, '2024-03-02'), ('N3', 0, 1, '2024-04-01'), ('N4', 1, 1, '2024-04-01');"
     "INSERT INTO receive (ccode, type, subcode, dealdate) VALUES ('C0000002', 2, 'N1', '2024-03-05'), "
     "('C0000002', 2, 'N2', '2024-03-09');"
     "INSERT INTO payment (ccode, type, subcode, dealdate) VALUES ('C0000001', 2, 'N3', '2024-04-03')",
     [](FrmTool_Repair* f) { f->rprBillNote(); },
     {"[☆복구] 2건의 어음거래일 오류 복구가 완료되었습니다."},
     {{"SELECT GROUP_CONCAT(dealdate ORDER BY code) FROM billnote", "2024-03-05,2024-03-02,2024-04-03,2024-04-01"}}},
    {"SaleLineTotals",
     "INSERT INTO sale (code, ccode, pcode, amount, tax, dc, total, gatype) VALUES "
     "('S1', 'C0000002', 'P00001', 10000, 1000, 500, 11000, 0), ('S2', 'C0000002', 'P00001', 100, 10, 0, 100, 2);"
     "UPDATE customer SET curn_baln_sale = 11000 WHERE code = 'C0000002'",
     [](FrmTool_Repair* f) { f->rprErrTotal(); },
     {"[☆복구] 2건의 매출합계 계산오류 복구가 완료되었습니다."},
     {{"SELECT GROUP_CONCAT(total ORDER BY code) FROM sale", "10500,110"},
      // The delivery against a provisional sale is outside the balance.
      {"SELECT curn_baln_sale FROM customer WHERE code = 'C0000002'", "10500"}}},
    {"DuplicateOpeningRows",
     "UPDATE invn_base SET qnt = 1 WHERE pcode = 'P00001' AND ocode = 1 AND scode = 1;"
     "INSERT INTO invn_base (pcode, ocode, scode, yyyymm, qnt) VALUES ('P00001', 1, 1, '000000', 2), "
     "('P00001', 1, 1, '000000', 3), ('P00002', 1, 1, '202301', 1), ('P00002', 1, 1, '202301', 1)",
     [](FrmTool_Repair* f) { f->rprDupProduct(); },
     {"[☆복구] 2건의 창고 상품공유 복구가 완료되었습니다."},
     {{"SELECT CONCAT(COUNT(*), '/', SUM(qnt)) FROM invn_base WHERE pcode = 'P00001' AND ocode = 1 AND scode = 1 "
       "AND yyyymm = '000000'",
       "1/6"},
      {"SELECT COUNT(*) FROM invn_base WHERE pcode = 'P00002' AND yyyymm = '202301'", "2"}}},
    {"SetMakings",
     "INSERT INTO sale (code, ccode, pcode, qnt, ocode, scode, dealdate) VALUES "
     "('S1', 'C0000002', 'P00003', 3, 2, 1, '2024-05-01'), ('S2', 'C0000002', 'P00003', 5, 2, 1, '2024-05-03'), "
     "('S3', 'C0000002', 'P00003', 2, 1, 2, '2024-05-03'), ('S4', 'C0000002', 'P00003', 2, 1, 10, '2024-05-03');"
     "INSERT INTO makelist_m (code, ocode, scode, dealdate, pcode, qnt, maketype) VALUES "
     "(1, 2, 1, '2024-05-01', 'P00003', 2, 3), (2, 1, 2, '2024-05-02', 'P00003', 4, 3), "
     "(3, 2, 1, '2024-05-03', 'P00003', 5, 3), (4, 1, 2, '2024-05-03', 'P00003', 2, 3), "
     "(5, 1, 10, '2024-05-03', 'P00003', 2, 3);"
     "INSERT INTO makelist_d (code, pcode, unitqnt, qnt) VALUES (1, 'P00001', 2, 4), (1, 'P00002', 4, 8), "
     "(2, 'P00001', 2, 8), (2, 'P00002', 4, 16)",
     [](FrmTool_Repair* f) {
         // These are globals, not members of the form, so they are set inside the check and hold
         // for the second run as well.
         modMain::UseSetProd = true;
         modMain::SetProdMode = 1;
         // Two of the five planted makings disagree with the sales: on 2024-05-01 site 2 sold 3
         // sets but made 2, and on 2024-05-02 site 1 made 4 without a sale. The three of
         // 2024-05-03 agree by site and warehouse (5, 2 and 2) and must not be counted.
         f->rprSet();
     },
     {"[☆복구] 2건의 세트 오류 복구가 완료되었습니다."},
     {{"SELECT SUM(qnt) FROM makelist_m WHERE ocode = 2 AND dealdate = '2024-05-01'", "3"},
      {"SELECT COUNT(*) FROM makelist_m WHERE ocode = 1 AND dealdate = '2024-05-01'", "0"},
      {"SELECT COALESCE(SUM(qnt), 0) FROM makelist_m WHERE dealdate = '2024-05-02'", "0"},
      // One set more made at site 2 takes two bolts there.
      {"SELECT qnt FROM invn_real WHERE pcode = 'P00001' AND ocode = 2 AND scode = 1", "-2"}}},
};

// WithParamInterface adds only the parameter. TestWithParam would bring a second ::testing::Test
// base beside the one RepairTest already has.
class PlantedFaultTest : public RepairTest, public ::testing::WithParamInterface<PlantedFault> {};
}

// Judges a check in two passes. The first must log and mend precisely what was planted; the
// second, on the mended rows, must report only sound lines and leave the fingerprint as it was.
TEST_P(PlantedFaultTest, FoundMendedThenSound)
{
    REQUIRE_FIRM();
    const PlantedFault& f = GetParam();
    // The split knows nothing of SQL quoting, so a planted value must not contain a semicolon.
    // SaleBalance yields four statements, run in the order written.
    for (const QString& sql : QString::fromUtf8(f.plant).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        Exec(sql);
    f.check(form);
    QStringList want;
    for (const char* l : f.lines)
        want << QString::fromUtf8(l);
    // Comparing whole lists also fails on a line too many, which is how a sound row reported as
    // mended would show up.
    EXPECT_EQ(Log(), want);
    // Values are compared as text, so one query can carry two figures: "1/6" in
    // DuplicateOpeningRows means one row left, holding 1 + 2 + 3.
    for (const auto& [sql, value] : f.after)
        EXPECT_EQ(Text(QString::fromUtf8(sql)), QString::fromUtf8(value)) << sql;
    // The streamed message is evaluated only when the expectation fails, so first() is never
    // reached on an empty list.
    EXPECT_TRUE(TestEnv::Boxes().isEmpty()) << TestEnv::Boxes().first().prompt.toStdString();

    // Without this the repair lines of the first run would still be in the log and fail the prefix
    // test below.
    ClearLog();
    // Taken after the mending and before the second run; any earlier and the mending itself would
    // count as a difference.
    const QString before = Fingerprint();
    f.check(form);
    const QStringList again = Log();
    // An empty log would let the loop below pass without testing a single line.
    ASSERT_FALSE(again.isEmpty());
    // Only the prefix is tested, because the checks word their sound lines differently.
    for (const QString& l : again)
        EXPECT_TRUE(l.startsWith(QStringLiteral("[○정상] "))) << l.toStdString();
    // Compared apart from the log, since a check could report everything sound and still write.
    EXPECT_EQ(Fingerprint(), before);
}

// The row's name becomes the end of the test's name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Checks, PlantedFaultTest, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<PlantedFault>& i) { return std::string(i.param.name); });

// Every check on a sound firm: one sound line each and no row written.
TEST_F(RepairTest, SoundFirmWritesNothing)
{
    REQUIRE_FIRM();
    // Set before either button is pressed, with the same values the SetMakings row uses.
    modMain::UseSetProd = true;
    modMain::SetProdMode = 1;
    const QString before = Fingerprint();
    form->btnRepair_Click();
    form->btnRepair_set_Click();
    const QStringList log = Log();
    // The list has eleven entries, and the one for closing balances runs twice, for purchases and
    // for sales, which makes 12. The set button adds two lines of its own.
    EXPECT_EQ(log.size(), 12 + 2) << log.join(QLatin1Char('\n')).toStdString();
    for (const QString& l : log)
        EXPECT_TRUE(l.startsWith(QStringLiteral("[○정상] "))) << l.toStdString();
    EXPECT_EQ(Fingerprint(), before);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("검사 및 복구가 완료되었습니다.")));
}

// The per-warehouse check's bar counts products: pairs of a site and a
// warehouse, twice (opening and current stock rows), P products each, and
// ends full.
TEST_F(RepairTest, WarehouseRowsBarCountsEveryProductOfEveryPair)
{
    REQUIRE_FIRM();
    // One missing row makes a single pair need mending while the others are whole, so both kinds
    // have to move the bar by the same amount.
    Exec("DELETE FROM invn_real WHERE pcode = 'P00001' AND ocode = 1 AND scode = 2");
    form->rprPDHouseShare();
    const int pairs = int(Num("SELECT COUNT(*) FROM office o CROSS JOIN storehouse s"));
    // One row of product_m does not count towards the bar, hence the 1 taken off.
    const int products = int(Num("SELECT COUNT(*) - 1 FROM product_m"));
    // With a single pair or a single product, a bar that forgot that factor would still show the
    // right maximum.
    ASSERT_GT(pairs, 1);
    ASSERT_GT(products, 1);
    // Four pairs and three products, for example, would give 4 * 2 * 3 = 24 steps.
    EXPECT_EQ(form->ProgressBar1[0]->maximum(), pairs * 2 * products);
    EXPECT_EQ(form->ProgressBar1[0]->value(), pairs * 2 * products);
}

// The customer and front-desk windows hand one customer to the open repair
// window: both of its balances come back as its rows say, no other customer's.
TEST_F(RepairTest, OneCustomersBalancesRepairedFromAnotherWindow)
{
    REQUIRE_FIRM();
    // The two sides get different wrong figures. The customer has no lines here, so both must come
    // back as 0.
    Exec("UPDATE customer SET curn_baln_sale = 7, curn_baln_buy = 9 WHERE code = 'C0000002'");
    // A second customer is put wrong as well; a repair that was not narrowed to one code would
    // change this 5.
    Exec("UPDATE customer SET curn_baln_sale = 5 WHERE code = 'C0000001'");
    // An empty code means every customer to rprCBaln, so it must not be passed on from here. The 7
    // still standing shows that nothing ran.
    MasterOpen::RepairBalance(QString());
    EXPECT_EQ(Text("SELECT curn_baln_sale FROM customer WHERE code = 'C0000002'"), QStringLiteral("7"));
    MasterOpen::RepairBalance(QStringLiteral("C0000002"));
    EXPECT_EQ(Text("SELECT CONCAT(curn_baln_sale, '/', curn_baln_buy) FROM customer WHERE code = 'C0000002'"),
              QStringLiteral("0/0"));
    EXPECT_EQ(Text("SELECT curn_baln_sale FROM customer WHERE code = 'C0000001'"), QStringLiteral("5"));
}

// Faults mended together in one transaction: when one of them cannot be
// written (a trigger refuses it), the batch keeps nothing and each goes on
// its own, so that the one refused is told and the others are mended.
TEST_F(RepairTest, AFaultThatCannotBeWrittenIsToldAndTheOthersAreMended)
{
    REQUIRE_FIRM();
    // One refused write: plant and trigger prepare the firm, log is the whole expected log, and
    // after is a query whose single text must equal want.
    struct Case {
        const char* name;
        const char* plant;
        const char* trigger;
        std::function<void(FrmTool_Repair*)> check;
        QStringList log;
        const char* after;
        const char* want;
    };
    // With T0000002 refused, the other two invoices go and S1 loses its number, but S2 keeps its
    // own: clearing the number and deleting the invoice stand or fall together. With C0000001
    // refused, its points stay at 50 while C0000002 gets 10 + 30 - 5 = 35.
    const Case cases[] = {
        {"tax invoices",
         "INSERT INTO taxlist_m (code, part) VALUES ('T0000001', 1), ('T0000002', 1), ('T0000003', 1);"
         "INSERT INTO sale (code, ccode, pcode, taxlistno) VALUES ('S1', 'C0000002', 'P00001', 'T0000001'), "
         "('S2', 'C0000002', 'P00001', 'T0000002')",
         "CREATE TRIGGER kvt_refuse BEFORE DELETE ON taxlist_m FOR EACH ROW "
         "BEGIN IF OLD.code = 'T0000002' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END",
         [](FrmTool_Repair* f) { f->rprTax(); },
         {QStringLiteral("[※오류] 계산서복구 중 오류가 발생했습니다.(CODE:T0000002)"),
          QStringLiteral("[☆복구] 2건의 계산서 오류 복구가 완료되었습니다.")},
         "SELECT CONCAT((SELECT GROUP_CONCAT(code ORDER BY code) FROM taxlist_m), '/', "
         "(SELECT GROUP_CONCAT(taxlistno ORDER BY code) FROM sale))",
         "T0000002/,T0000002"},
        {"points",
         "UPDATE customer SET basepoint = 10, curnpoint = 50 WHERE code IN ('C0000001', 'C0000002');"
         "INSERT INTO receive (ccode, savepoint, usepoint, dealdate) VALUES ('C0000002', 30, 5, '2024-01-01')",
         "CREATE TRIGGER kvt_refuse BEFORE UPDATE ON customer FOR EACH ROW "
         "BEGIN IF OLD.code = 'C0000001' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END",
         [](FrmTool_Repair* f) { f->rprPoint(); },
         {QStringLiteral("[※오류] 포인트 복구중 오류발생"), QStringLiteral("[☆복구] 포인트복구: 동해유통 50 -> 35")},
         "SELECT GROUP_CONCAT(CONCAT(code, '=', curnpoint) ORDER BY code) FROM customer WHERE code IN ('C0000001', 'C0000002')",
         "C0000001=50,C0000002=35"},
    };
    // The cases run one after another on the same firm, so a later one also meets the rows an
    // earlier one left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Planted before the trigger exists, because the points case itself updates the customer
        // that the trigger then refuses.
        for (const QString& sql : QString::fromUtf8(c.plant).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            Exec(sql);
        // Sent whole, not split at semicolons, since the trigger's body contains some.
        Exec(QString::fromUtf8(c.trigger));
        ClearLog();
        TestEnv::Clear();
        c.check(form);
        // The refusal is expected ahead of the repair line, and the count in the tax line covers
        // only the invoices really mended, 2 of 3.
        EXPECT_EQ(Log(), c.log);
        EXPECT_EQ(Text(QString::fromUtf8(c.after)), QString::fromUtf8(c.want));
        // Both cases use this trigger name, so one left behind would make the next CREATE TRIGGER
        // fail. The comparisons above are EXPECT, not ASSERT, so a mismatch there still reaches
        // this line.
        Exec("DROP TRIGGER kvt_refuse");
    }
}
