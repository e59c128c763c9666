// The product record in the tables: saving in one transaction with every
// site's row and stock row, per-site edits, renaming of voucher lines,
// automatic numbers and the delete guards.
#include "ProductsFixture.h"
#include "core/util/modVerifyRule.h"
#include "products/ProductStore.h"

namespace {
// Builds a complete record for a save. Callers choose only the code, name and size, so the tests
// can rely on the fixed prices: 700 bought, 1000 sold, 600 base.
MasterRecord product(const QString& code, const QString& name, const QString& norm = {})
{
    // Each value is text, as the store takes it. The quote and the backslash in bigo have to
    // survive the trip into SQL and back, and the empty qcode is there because it loads back as
    // -1.
    MasterRecord r{{"code", code},       {"name", name},        {"norm", norm},      {"classcode", "0003"},
                   {"unit", "EA"},       {"taxmode", "1"},      {"bmanage", "1"},    {"buyprice", "700"},
                   {"saleprice", "1000"}, {"baseprice", "600"}, {"buypricepct", "5"}, {"salepricepct", "10"},
                   {"safeqnt", "3"},     {"safeqntmax", "9"},   {"loadplace", "A-1"}, {"salecharge", "01"},
                   {"bigo", "it's \\ fine"}, {"color", "255"}, {"qcode", ""}};
    return r;
}

// Arguments for saving an existing product. oldName and oldNorm must be the texts stored before
// the save, because voucher lines are compared with them. With allSites false only site 1 is
// written. basePrice keeps its default, so a test that wants the base price stored has to set it.
ProductStore::SaveArgs edit(const QString& oldName, const QString& oldNorm, bool allSites = true)
{
    ProductStore::SaveArgs a;
    a.mode = 2;
    a.allSites = allSites;
    a.oldName = oldName;
    a.oldNorm = oldNorm;
    a.site = 1;
    return a;
}
}

using ProductStoreTest = ProductsTest;

TEST_F(ProductStoreTest, NewProductGetsEverySiteRowAndStockRowAndLoadsBack)
{
    REQUIRE_FIRM();
    ASSERT_EQ(ProductStore::Save(product("N00001", "새상품", "10mm"), {}), ProductStore::SaveResult::Saved);
    EXPECT_EQ(Count("product_d", "pcode = 'N00001'"), 2);
    EXPECT_EQ(Count("product_d", "pcode = 'N00001' AND saleprice = 1000 AND baseprice = 600 AND loadplace = 'A-1'"), 2);
    // Four opening rows against two site rows, since stock is also split by scode. Each starts at
    // quantity 0 but already carries the purchase price of 700.
    EXPECT_EQ(Count("invn_base", "pcode = 'N00001' AND yyyymm = '000000' AND indate = '0000-00-00' AND price = 700 "
                                 "AND qnt = 0"),
              4);
    EXPECT_EQ(Count("invn_real", "pcode = 'N00001' AND qnt = 0"), 4);
    const MasterRecord r = ProductStore::Load("N00001", 2);
    EXPECT_EQ(r.value("name"), "새상품");
    EXPECT_EQ(r.value("bigo"), "it's \\ fine");
    EXPECT_EQ(r.value("qcode"), "-1");
    // The record never set regdate, so the ten characters of the date do not come from the caller.
    EXPECT_EQ(r.value("regdate").size(), 10);
    EXPECT_EQ(r.value("salecharge"), "01");
    // The same code again is refused, and nothing of it is added.
    EXPECT_EQ(ProductStore::Save(product("N00001", "다른것"), {}), ProductStore::SaveResult::Exists);
    EXPECT_EQ(Count("product_d", "pcode = 'N00001'"), 2);
}

TEST_F(ProductStoreTest, AFailingStockRowTakesTheWholeProductBack)
{
    REQUIRE_FIRM();
    // A stock row that already exists makes the stock insert fail.
    Exec("ALTER TABLE invn_real ADD UNIQUE KEY uq_test (pcode, ocode, scode)");
    // Only the pair ocode 2, scode 2 collides, and it does so in the stock insert. The code is
    // still new in product_m, so the result is Failed and not Exists.
    Exec("INSERT INTO invn_real (pcode, ocode, scode, qnt) VALUES ('N00002', 2, 2, 0)");
    EXPECT_EQ(ProductStore::Save(product("N00002", "반쪽"), {}), ProductStore::SaveResult::Failed);
    // invn_real is left out of these counts because the row inserted above is there with or
    // without the save.
    EXPECT_EQ(Count("product_m", "code = 'N00002'"), 0);
    EXPECT_EQ(Count("product_d", "pcode = 'N00002'"), 0);
    EXPECT_EQ(Count("invn_base", "pcode = 'N00002'"), 0);
}

TEST_F(ProductStoreTest, EditWritesOneSiteOrEverySiteAndKeepsBasePriceWithoutTheFeature)
{
    REQUIRE_FIRM();
    // Loaded for site 1, so the record carries that site's prices. Site 2 sells at 1600 and has to
    // keep that while only one site is saved.
    MasterRecord r = ProductStore::Load("P00001", 1);
    r["saleprice"] = "1700";
    r["baseprice"] = "1";
    ASSERT_EQ(ProductStore::Save(r, edit("볼트", "M6", false)), ProductStore::SaveResult::Saved);
    EXPECT_EQ(Num("SELECT saleprice FROM product_d WHERE pcode = 'P00001' AND ocode = 1"), 1700);
    EXPECT_EQ(Num("SELECT saleprice FROM product_d WHERE pcode = 'P00001' AND ocode = 2"), 1600);
    // The record asks for a base price of 1, but basePrice is not set in the arguments, so both
    // sites keep 900.
    EXPECT_EQ(Count("product_d", "pcode = 'P00001' AND baseprice = 900"), 2);
    ProductStore::SaveArgs all = edit("볼트", "M6", true);
    all.basePrice = true;
    ASSERT_EQ(ProductStore::Save(r, all), ProductStore::SaveResult::Saved);
    EXPECT_EQ(Count("product_d", "pcode = 'P00001' AND saleprice = 1700 AND baseprice = 1"), 2);
    // Opening stock without a cost takes the purchase price; a cost stays.
    Exec("UPDATE invn_base SET price = 0 WHERE pcode = 'P00001'");
    // Inserted after the UPDATE, which would otherwise set this cost to 0 too. The next save
    // brings a purchase price of 800 and must leave the 55 alone.
    Exec("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt) "
         "VALUES ('000000', 1, 1, 'P00001', 55, '0000-00-00', 0)");
    r["buyprice"] = "800";
    ASSERT_EQ(ProductStore::Save(r, all), ProductStore::SaveResult::Saved);
    EXPECT_EQ(Count("invn_base", "pcode = 'P00001' AND price = 55"), 1);
    EXPECT_EQ(Count("invn_base", "pcode = 'P00001' AND price = 0"), 0);
    // A product deleted meanwhile is reported, not "saved".
    r["code"] = "GONE01";
    // GONE01 was never stored, which looks to the save just like a product deleted between load
    // and save.
    EXPECT_EQ(ProductStore::Save(r, all), ProductStore::SaveResult::Gone);
}

TEST_F(ProductStoreTest, RenamingRewritesVoucherLinesOfOpenMonthsOnly)
{
    REQUIRE_FIRM();
    // S1 carries the product's own texts, S2 a name of its own, and S3 the product's texts in an
    // earlier month.
    Exec("INSERT INTO sale (code, pcode, pname, pnorm, dealdate) VALUES "
         "('S1', 'P00001', '볼트', 'M6', '2026-03-02'), ('S2', 'P00001', '특수볼트', 'M6', '2026-03-03'), "
         "('S3', 'P00001', '볼트', 'M6', '2026-01-15')");
    Exec("INSERT INTO buy (code, pcode, pname, pnorm, dealdate) VALUES ('B1', 'P00001', '볼트', 'M6', '2026-03-02')");
    // Closes January 2026, so S3 must keep its texts through every rename while the March lines
    // stay open.
    Exec("UPDATE options SET optvalue = '202601' WHERE optname = '마감년월'");
    MasterRecord r = ProductStore::Load("P00001", 1);
    struct Case {
        const char* name;
        const char* norm;
        const char* s1;
        const char* s2;
        const char* before;
    } cases[] = {
        // Name alone: every open line, also a line given another name.
        {"큰볼트", "M6", "큰볼트/M6", "큰볼트/M6", nullptr},
        // The size too: only lines that still carry both old texts.
        {"작은볼트", "M8", "작은볼트/M8", "특가품/M6",
         "UPDATE sale SET pname = '특가품' WHERE code = 'S2'"},
    };
    QString oldName = "볼트", oldNorm = "M6";
    // The cases build on each other. The first leaves S1 and S2 at 큰볼트/M6. The second first
    // renames S2 to 특가품, so only S1 and B1 still match both old texts and become 작은볼트/M8.
    for (const Case& c : cases) {
        if (c.before)
            Exec(c.before);
        r["name"] = QString::fromUtf8(c.name);
        r["norm"] = QString::fromUtf8(c.norm);
        ASSERT_EQ(ProductStore::Save(r, edit(oldName, oldNorm)), ProductStore::SaveResult::Saved) << c.name;
        EXPECT_EQ(Text("SELECT CONCAT(pname, '/', pnorm) FROM sale WHERE code = 'S1'"), QString::fromUtf8(c.s1)) << c.name;
        EXPECT_EQ(Text("SELECT CONCAT(pname, '/', pnorm) FROM sale WHERE code = 'S2'"), QString::fromUtf8(c.s2)) << c.name;
        EXPECT_EQ(Text("SELECT CONCAT(pname, '/', pnorm) FROM buy WHERE code = 'B1'"), QString::fromUtf8(c.s1)) << c.name;
        EXPECT_EQ(Text("SELECT CONCAT(pname, '/', pnorm) FROM sale WHERE code = 'S3'"), "볼트/M6") << c.name;
        // The next save must be given the texts just stored. With 볼트 left here, no open line would
        // match in the second case.
        oldName = r["name"];
        oldNorm = r["norm"];
    }
}

TEST_F(ProductStoreTest, AutomaticNumbers)
{
    REQUIRE_FIRM();
    Exec("UPDATE product_m SET code2 = '9999' WHERE code = 'P00001'");
    Exec("UPDATE product_m SET code2 = '0041', bcode = 'ABC999' WHERE code = 'P00002'");
    Exec("UPDATE product_m SET bcode = '000123' WHERE code = 'P00003'");
    Exec("INSERT INTO product_m (code, name) VALUES ('120007', 'x'), ('000009', 'y')");
    // The wants follow from the rows above: 120007 gives 120008, 000009 gives 000010, and 0041
    // gives 0042 because 9999 is passed over. For the check digit, the digits are weighted 1 and 3
    // in turn: 880123456789 sums to 28 + 3 * 33 = 127, and 3 more reach 130.
    struct Case {
        const char* what;
        // got is filled while the array is built, so all calls see the same tables, before the
        // barcode is emptied below.
        QString got, want;
    } cases[] = {
        {"code without prefix: the largest all-digit code", ProductStore::NextCode(""), "120008"},
        {"code with prefix", ProductStore::NextCode("00"), "000010"},
        {"code with an unused prefix", ProductStore::NextCode("7"), "700001"},
        {"management code leaves 9999 out", ProductStore::NextCode2(), "0042"},
        {"barcode of all digits only", ProductStore::NextBarcode(6), "000124"},
        {"barcode length below 6 counts 6", ProductStore::NextBarcode(4), "000124"},
        {"barcode of 8 digits", ProductStore::NextBarcode(8), "00000001"},
        {"check digit of 12 digits", modVerifyRule::AddCheckDigit("880123456789"), "8801234567893"},
        {"check digit 1", modVerifyRule::AddCheckDigit("400638133393"), "4006381333931"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want) << c.what;
    // A letter barcode as the largest one never hands out a used number again.
    Exec("UPDATE product_m SET bcode = '' WHERE code = 'P00003'");
    // ABC999 is the only six-character barcode this test leaves, and it does not count, so
    // numbering starts at 1.
    EXPECT_EQ(ProductStore::NextBarcode(6), "000001");
}

TEST_F(ProductStoreTest, DeleteIsRefusedWhileTheProductIsUsed)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO product_m (code, name, classcode) VALUES ('Z00001', '여분', '0003')");
    Exec("INSERT INTO product_d (pcode, ocode) VALUES ('Z00001', 1), ('Z00001', 2)");
    // Stock rows with quantity 0 do not count as use. They must not block the delete and have to
    // go with the product.
    Exec("INSERT INTO invn_real (pcode, ocode, scode, qnt) VALUES ('Z00001', 1, 1, 0), ('Z00001', 2, 1, 0)");
    struct Case {
        const char* code;
        // One or more statements, split at "; " before they run, so no value inside them may
        // contain that sequence.
        const char* setup;
        const char* label;
    } cases[] = {
        {"P00001", nullptr, "세트상품 구성"},
        {"P00003", nullptr, "세트상품 구성"},
        {"Z00001", "INSERT INTO sale (code, pcode, dealdate) VALUES ('SX', 'Z00001', '2026-03-01')", "매출전표"},
        {"Z00001", "UPDATE sale SET pcode = 'Q' WHERE code = 'SX'; UPDATE invn_real SET qnt = 2 WHERE pcode = 'Z00001' "
                   "AND ocode = 2",
         "현재고"},
        {"Z00001", "UPDATE invn_real SET qnt = 0; INSERT INTO special_price (ccode, pcode) VALUES ('C0000001', 'Z00001')",
         "특별단가"},
        {"Z00001", "DELETE FROM special_price; INSERT INTO special_dc (ccode, pcode, part, amount) VALUES ('C0000001', 'Z00001', 0, 50)",
         "특별DC"},
        {"Z00001", "DELETE FROM special_dc; INSERT INTO sale_ready (ccode, pcode) VALUES ('C0000001', 'Z00001')", "대기매출"},
    };
    // Order matters: each Z00001 setup first undoes the use made by the case before it, so the
    // label can only come from the new one. The stock case puts 2 pieces at site 2 alone, which is
    // enough to refuse.
    for (const Case& c : cases) {
        if (c.setup)
            for (const QString& s : QString::fromUtf8(c.setup).split("; "))
                Exec(s);
        EXPECT_EQ(ProductStore::UseOf(c.code), QString::fromUtf8(c.label)) << c.code << " " << c.label;
    }
    // Removes the use left by the last case. An empty answer from UseOf then means the product is
    // free.
    Exec("DELETE FROM sale_ready");
    EXPECT_EQ(ProductStore::UseOf("Z00001"), "");
    ASSERT_TRUE(ProductStore::Delete("Z00001"));
    EXPECT_EQ(Count("product_m", "code = 'Z00001'"), 0);
    EXPECT_EQ(Count("product_d", "pcode = 'Z00001'"), 0);
    EXPECT_EQ(Count("invn_real", "pcode = 'Z00001'"), 0);
    // The product is already gone, so a second delete reports false and not success.
    EXPECT_FALSE(ProductStore::Delete("Z00001"));
    // 000000 is the free-line product, which is refused by its code.
    EXPECT_FALSE(ProductStore::Delete("000000"));
}
