// The voucher import window driven as a user drives it: a sheet written
// here, the file opened, the options set, the run answered, the lines,
// balances and stock read afterwards and recomputed from the lines.
#include "vimport/FrmTool_BatchSale.h"
#include "VimportFixture.h"
#include "core/util/LoginState.h"
#include "ui/controls/ucFindBox.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {
using B = FrmTool_BatchSale;

class VoucherImportTest : public VimportTest {
protected:
    // Mode 1 imports sales and mode 0 purchases. The mode is set after Load and before the file is
    // opened, and the customer is looked up last. An empty cust skips that lookup, for sheets that
    // name the customer in a column of their own.
    B* open(int mode, const QString& path, const QString& cust = QStringLiteral("C0000001"))
    {
        auto* w = new B;
        m_win = w;
        w->Load();
        w->InitForm(ModeStart{mode});
        w->Show();
        w->Frame()->txtPathExcel()->setText(path);
        w->Frame()->OpenExcelFile(path);
        if (!cust.isEmpty())
            w->fbCust()->FindName(cust);
        return w;
    }
    QString log() const { return static_cast<B*>(m_win)->Frame()->LogText(); }
    // Balance and stock as the lines alone make them.
    double linesTotal(const char* table, const QString& ccode)
    {
        // SUM over no rows is NULL, so COALESCE turns a customer without lines into 0.
        return Num(QStringLiteral("SELECT COALESCE(SUM(total), 0) FROM %1 WHERE ccode = '%2'").arg(QLatin1String(table), ccode));
    }
    double linesQnt(const char* table, const QString& pcode)
    {
        return Num(QStringLiteral("SELECT COALESCE(SUM(qnt), 0) FROM %1 WHERE pcode = '%2'").arg(QLatin1String(table), pcode));
    }
};
}

TEST_F(VoucherImportTest, SalesLinesWithANewProductArePostedAsTheLinesSay)
{
    REQUIRE_FIRM();
    // Two classes are of level 2 and one of level 1. The unknown class name in the sheet's last
    // row must end up in 0001, the first of level 2, and not in 0100.
    Exec("INSERT INTO pclass (code, name, plevel, fullpath) VALUES ('0100', '공구', 1, '01000000'), "
         "('0001', '기본', 2, '01000001'), ('0002', '너트류', 2, '01000002')");
    // The average cost is set apart from the sale price so that the cost can be recognised: 3
    // pieces x 700 = 2100, against an amount of 3 x 1000.
    Exec("UPDATE product_d SET avecost = 700 WHERE pcode = 'P00001' AND ocode = 1");
    // The rows differ in how they name their product: by code alone, or by name alone, which makes
    // a new product. The first date is written with slashes and without leading zeros, one
    // quantity has a thousands comma, and one name has an apostrophe that would end an SQL text if
    // it were not escaped.
    const QString path = sheet(QStringLiteral("sales.xlsx"),
                               {{"일자", "상품코드", "상품명", "규격", "수량", "매출가", "비고", "상품분류"},
                                {"2024/3/4", "P00001", "", "", "#3", "#1000", "첫줄", ""},
                                {"2024-03-05", "", "새 상품 O'Neil", "10mm", "1,200", "#500", "", "너트류"},
                                {"2024-03-05", "P00002", "", "", "#2", "#100", "", ""},
                                {"2024-03-05", "", "또 상품", "", "#1", "#10", "", "없는분류"}});
    // The customer may already have a balance, so it is read before the import and only the
    // difference is compared.
    const double opening = SaleBaln(QStringLiteral("C0000001"));
    B* w = open(1, path);
    ImportFrame* f = w->Frame();
    EXPECT_EQ(f->lblDataCnt()->text(), QStringLiteral("4"));
    EXPECT_EQ(f->Combo(0, B::fQnt)->currentText(), QStringLiteral("수량"));
    press(f->btnImport(), {Yes});
    EXPECT_TRUE(log().contains(QStringLiteral("4건의 자료를 가져오기 하였습니다."))) << log().toStdString() << boxes();
    EXPECT_TRUE(log().contains(QStringLiteral("Row:3 신규상품 추가(000001 새 상품 O'Neil 10mm)")));
    EXPECT_TRUE(log().contains(QStringLiteral("Row:5 존재하지 않는 분류명 발견(없는분류), 첫분류에 저장됨")));
    EXPECT_TRUE(HasBox(QStringLiteral("작업이 완료되었습니다.")));
    EXPECT_TRUE(bold(f, 1) && bold(f, 2) && bold(f, 3) && bold(f, 4));

    // C0000001 adds the tax; P00002 is tax-free; the stored name is taken
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', code, pname, qnt, price, amount, tax, total, dealdate, prnbigo, charge, regucode, tcode) "
                   "FROM sale WHERE pcode = 'P00001'"),
              QStringLiteral("240304010001|볼트|3|1000|3000|300|3300|2024-03-04|첫줄|00|01|1"));
    // As a typed line: the cost at the average cost, full settlement.
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', cost, countrate) FROM sale WHERE pcode = 'P00001'"), QStringLiteral("2100|100"));
    // 1,200 pieces x 500 = 600000, plus a tenth as tax, 60000, gives 660000.
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', pname, pnorm, qnt, amount, tax, total) FROM sale WHERE pcode = '000001'"),
              QStringLiteral("새 상품 O'Neil|10mm|1200|600000|60000|660000"));
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', amount, tax, total) FROM sale WHERE pcode = 'P00002'"), QStringLiteral("200|0|200"));
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', name, norm, classcode, taxmode, bmanage) FROM product_m WHERE code = '000001'"),
              QStringLiteral("새 상품 O'Neil|10mm|0002|1|1"));
    EXPECT_EQ(Text("SELECT classcode FROM product_m WHERE code = '000002'"), QStringLiteral("0001"));
    // One new product gets two product_d rows, and the sheet's price must be in both.
    EXPECT_EQ(Count(QStringLiteral("product_d"), QStringLiteral("pcode = '000001' AND saleprice = 500")), 2);

    // balance and stock against the lines themselves
    EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000001")) - opening, linesTotal("sale", QStringLiteral("C0000001")));
    // The check before this one compares the balance with the stored lines and would pass if both
    // were wrong alike; this one uses the sheet's numbers. The last term, 11, is 1 x 10 plus 1 tax
    // for the product of unknown class.
    EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000001")) - opening, 3300 + 660000 + 200 + 11);
    // Sales take stock away, hence the minus. No opening stock is subtracted here, so the check
    // relies on these products starting at 0.
    for (const char* p : {"P00001", "P00002", "000001"})
        EXPECT_DOUBLE_EQ(Stock(QString::fromLatin1(p), 1, 1), -linesQnt("sale", QString::fromLatin1(p))) << p;
}

// A new product and its line stand or fall together: when the line is
// refused (here: the day's line numbers of this user are used up) the
// product is not left behind, and the rows before it stay stored.
TEST_F(VoucherImportTest, ARefusedLineTakesItsNewProductBackWithIt)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO pclass (code, name, plevel, fullpath) VALUES ('0001', '기본', 2, '01000001')");
    // A line code is the date as yymmdd, the user's two digits and a four-digit number: 240305,
    // 01, 9999. With 9999 taken, no number is left for that day. Quantity and total are 0, so the
    // line weighs nothing in stock or balance.
    Exec("INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, qnt, price, amount, tax, total, dealdate, charge, regucode) "
         "VALUES ('240305019999', 1, 'C0000002', 1, 'P00002', '너트', 0, 0, 0, 0, 0, '2024-03-05', '00', '01')");
    // Only sheet row 3 falls on the used-up day. Rows 2 and 4 are dated 2024-03-04, where numbers
    // are still free, so row 4 could be stored if the pass went on; its absence shows that the
    // pass stopped.
    const QString path = sheet(QStringLiteral("refused.xlsx"), {{"일자", "상품코드", "상품명", "수량", "매출가"},
                                                                {"2024-03-04", "P00001", "", "#1", "#100"},
                                                                {"2024-03-05", "", "고아 상품", "#2", "#50"},
                                                                {"2024-03-04", "P00002", "", "#1", "#10"}});
    B* w = open(1, path);
    ImportFrame* f = w->Frame();
    press(f->btnImport(), {Yes});
    EXPECT_TRUE(log().contains(QStringLiteral("Row:3 전표저장중 오류발생"))) << log().toStdString() << boxes();
    // The message about a new product must not appear for one that was taken back, or the log
    // would name a product that does not exist.
    EXPECT_FALSE(log().contains(QStringLiteral("신규상품 추가"))) << log().toStdString();
    EXPECT_EQ(Count(QStringLiteral("product_m"), QStringLiteral("name = '고아 상품'")), 0);
    // A product is stored in two tables, so taking it back must also leave no product_d row
    // without its product_m row.
    EXPECT_EQ(Count(QStringLiteral("product_d"), QStringLiteral("pcode NOT IN (SELECT code FROM product_m)")), 0);
    EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("pname = '고아 상품'")), 0);
    // the row before it is stored and posted, the row after it not read
    EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("pcode = 'P00001'")), 1);
    // The date is part of the condition because the line seeded above is also for P00002, but on
    // 2024-03-05.
    EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("dealdate = '2024-03-04' AND pcode = 'P00002'")), 0);
    EXPECT_TRUE(bold(f, 1));
    EXPECT_FALSE(bold(f, 2));
}

TEST_F(VoucherImportTest, ABadRowStopsThePassAndTheRowsBeforeItStay)
{
    REQUIRE_FIRM();
    // With 202402 as the closed month, the case dated 2024-02-29 falls on its last day and is
    // refused, while the March rows stay open.
    Exec("UPDATE options SET optvalue = '202402' WHERE optname = '마감년월'");
    Exec("INSERT INTO customer (code, compname, compalias, part, ocode, salestop) VALUES ('C0000009', '중지', '중지', 1, 1, 1)");
    struct Case {
        std::vector<QString> bad;  // 일자, 상품코드, 상품명, 수량, 매출가, 부가세, 거래처명
        const char* log;
    };
    // Each case spoils one thing and keeps the other cells valid, so the expected message can come
    // from that rule alone. The bad row is always sheet row 3, which is why the messages name that
    // row.
    const Case cases[] = {
        {{"2024-02-29", "P00001", "", "1", "10", "", "부가세별도"}, "Row:3 마감된 월의 전표는 가져올 수 없습니다.(2024-02-29)"},
        {{"3월5일", "P00001", "", "1", "10", "", "부가세별도"}, "Row:3 일자형식이 잘못되었습니다.(3월5일)"},
        {{"2024-03-05", "P00001", "다른이름", "1", "10", "", "부가세별도"}, "Row:3 존재하는 코드와 상품명/규격이 다릅니다.P00001 다른이름 "},
        {{"2024-03-05", "P000011", "", "1", "10", "", "부가세별도"}, "3행의 상품코드 길이가 너무 깁니다. 최대 6자까지 가능합니다."},
        {{"2024-03-05", "", "새것", "1", "10", "2.5", "부가세별도"}, "Row:3 부가세값이 잘못되었습니다.(0과1만 허용)"},
        {{"2024-03-05", "P00001", "", "1", "10", "", "없는곳"}, "Row:3 해당 거래처가 등록되어 있지 않습니다.(약칭명 비교)"},
        {{"2024-03-05", "P00001", "", "1", "10", "", "중지"}, "Row:3 거래가 중지된 거래처입니다.(중지)"},
        {{"2024-03-05", "", "", "1", "10", "", "부가세별도"}, "Row:3 신상품의 정보가 입력되지 않았습니다.(바코드또는 상품명 입력필수)"},
        {{"2024-03-05", "P00003", "", "1", "10", "", "부가세별도"}, "3행: 패키지상품은 가져오기가 지원되지 않습니다."},
        // values no line can hold, texts the code page lacks
        {{"2024-03-05", "P00001", "", "abc", "10", "", "부가세별도"}, "Row:3 수량 값이 숫자가 아닙니다. -> abc 이 행부터는 가져오지 않습니다."},
        {{"2024-03-05", "P00001", "", "1,2,3", "10", "", "부가세별도"}, "Row:3 수량 값이 숫자가 아닙니다. -> 1,2,3"},
        {{"2024-03-05", "P00001", "", "1", "천원", "", "부가세별도"}, "Row:3 매출가 값이 숫자가 아닙니다. -> 천원"},
        {{"2024-03-05", "P00001", "", "1", "-5", "", "부가세별도"}, "Row:3 매출가 값이 0보다 작을 수 없습니다. -> -5"},
        {{"2024-03-05", "P00001", "", "1", "#1e20", "", "부가세별도"}, "Row:3 매출가 값이 너무 큽니다(최대 999,999,999,999)."},
        {{"2024-03-05", "", "Café", "1", "10", "", "부가세별도"}, "Row:3 상품명에 저장할 수 없는 문자 'é'(U+00E9)가 있습니다. -> Café"},
        {{"2024-03-05", "P00001", "", "1", "10", "", "Nguyễn"}, "Row:3 거래처명에 저장할 수 없는 문자 'ễ'(U+1EC5)가 있습니다."},
    };
    // The customer column is matched against compalias, so the customer is given the alias that
    // the rows use. It is done once, before the loop, since the loop resets only lines and
    // balances.
    Exec("UPDATE customer SET compalias = '부가세별도', part = 1, ocode = 1 WHERE code = 'C0000001'");
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        // Lines and balances are cleared for each case so that the line count and the balance
        // below can be compared with fixed numbers.
        Exec("DELETE FROM sale");
        Exec("UPDATE customer SET curn_baln_sale = 0, curn_baln_buy = 0");
        std::vector<QStringList> rows{{"일자", "상품코드", "상품명", "수량", "매출가", "부가세", "거래처명"},
                                      {"2024-03-05", "P00001", "", "#2", "#100", "", "부가세별도"}};
        QStringList bad;
        for (const QString& s : c.bad)
            bad << s;
        rows.push_back(bad);
        // A valid row follows the bad one, with a date of its own by which it can be looked for
        // afterwards.
        rows.push_back({"2024-03-06", "P00002", "", "#1", "#100", "", "부가세별도"});
        // Each case writes its own file, and no customer is chosen on the form: the column in the
        // sheet has to supply it.
        B* w = open(1, sheet(QStringLiteral("bad%1.xlsx").arg(++n), rows), QString());
        w->chkCustField()->setChecked(true);
        // backup; the check may find the bad row first: go on anyway
        press(w->Frame()->btnImport(), {Yes, Yes});
        EXPECT_TRUE(log().contains(QString::fromUtf8(c.log))) << log().toStdString();
        EXPECT_EQ(Count(QStringLiteral("sale")), 1);
        EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("dealdate = '2024-03-06'")), 0);
        // Only the first data row is posted: 2 x 100 = 200 plus 20 tax.
        EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000001")), 220);
        // bold() counts data rows, so 3 is the valid row after the bad one.
        EXPECT_FALSE(bold(w->Frame(), 3));
        // The loop opens a new window for each case, so the old one is closed and m_win cleared
        // before the next open().
        m_win->Unload();
        m_win = nullptr;
    }
}

TEST_F(VoucherImportTest, AnEmptyRowIsSkippedAndCounted)
{
    REQUIRE_FIRM();
    const QString path = sheet(QStringLiteral("gap.xlsx"), {{"일자", "상품코드", "상품명", "수량", "매출가"},
                                                           {"2024-03-05", "P00001", "", "#1", "#100"},
                                                           {},
                                                           {"2024-03-05", "P00002", "", "#2", "#100"}});
    B* w = open(1, path);
    press(w->Frame()->btnImport(), {Yes});
    EXPECT_TRUE(log().contains(QStringLiteral("2건의 자료를 가져오기 하였습니다.\n1개의 빈 행은 건너뛰었습니다."))) << log().toStdString();
    // An empty row is not a finding of the check either, so a single answer, the one for the
    // backup question, is enough for this run.
    EXPECT_FALSE(HasBox(QStringLiteral("자료검사도중 문제가 발견되었습니다.")));
    EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("pcode IN ('P00001', 'P00002') AND dealdate = '2024-03-05'")), 2);
    // The empty row keeps its place in the grid, so the second stored line is marked on row 3, not
    // on row 2.
    EXPECT_TRUE(bold(w->Frame(), 1) && bold(w->Frame(), 3));
}

TEST_F(VoucherImportTest, PurchasesWithBasePricesAndTheAutomaticPrice)
{
    REQUIRE_FIRM();
    // Both rows name the product by barcode and carry the same prices. The second has quantity 0:
    // it is stored and counted as a line but moves neither stock nor balance.
    const QString path = sheet(QStringLiteral("buy.xlsx"), {{"일자", "바코드", "상품명", "수량", "매입가", "매출가"},
                                                           {"2024-03-05", "8802", "", "#4", "#70", "#130"},
                                                           {"2024-03-05", "8802", "", "#0", "#70", "#130"}});
    B* w = open(0, path, QStringLiteral("C0000003"));
    // Index 1 looks products up by barcode; the set product further down is given by its code, so
    // index 0 is chosen again there.
    w->cmbProdType()->setCurrentIndex(1);
    w->chkBaseBuy()->setChecked(true);
    w->chkBaseSale()->setChecked(true);
    const double before = Stock(QStringLiteral("P00002"), 1, 1);
    // The balance is set to 0 before the run so that afterwards it must equal the sum of the
    // purchase lines alone.
    Exec("UPDATE customer SET curn_baln_buy = 0 WHERE code = 'C0000003'");
    press(w->Frame()->btnImport(), {Yes});
    EXPECT_TRUE(log().contains(QStringLiteral("2건의 자료를 가져오기 하였습니다."))) << log().toStdString();
    // Row 2 already brings the prices to 70 and 130, so row 3 finds nothing to change and logs no
    // second update.
    EXPECT_EQ(log().count(QStringLiteral("단가 업데이트")), 1);
    EXPECT_EQ(Text("SELECT CONCAT(buyprice, '/', saleprice) FROM product_d WHERE pcode = 'P00002' AND ocode = 1"), QStringLiteral("70/130"));
    // 4 x 70 = 280 with no tax on top, as P00002 is tax-free.
    EXPECT_EQ(Count(QStringLiteral("buy"), QStringLiteral("pcode = 'P00002' AND price = 70 AND total = 280")), 1);
    EXPECT_DOUBLE_EQ(Stock(QStringLiteral("P00002"), 1, 1), before + 4);
    EXPECT_DOUBLE_EQ(BuyBaln(QStringLiteral("C0000003")), linesTotal("buy", QStringLiteral("C0000003")));

    // a set product is never bought this way
    const QString set = sheet(QStringLiteral("set.xlsx"), {{"일자", "상품코드", "상품명", "수량", "매입가"},
                                                          {"2024-03-05", "P00003", "", "#1", "#1"}});
    w->Frame()->OpenExcelFile(set);
    w->cmbProdType()->setCurrentIndex(0);
    press(w->Frame()->btnImport(), {Yes, Yes});
    EXPECT_TRUE(log().contains(QStringLiteral("2행: 패키지상품은 가져오기가 지원되지 않습니다.")));
    // The two lines are those of the first sheet, the one with quantity 0 included; the refused
    // set adds none.
    EXPECT_EQ(Count(QStringLiteral("buy")), 2);
}

TEST_F(VoucherImportTest, NamesOnlyLeavesAnUnmappedSizeAndAnEmptyNameAlone)
{
    REQUIRE_FIRM();
    // The sale line carries an old name, so a change can be seen in it, and a size that must
    // survive, because the sheet has no size column.
    Exec("INSERT INTO sale (code, ccode, pcode, pname, pnorm, dealdate, tcode) VALUES ('240301010001', 'C0000001', 'P00001', "
         "'옛이름', 'M6', '2024-03-01', 1)");
    // This line belongs to the product whose name cell is empty. Were the empty cell taken as a
    // name, or the missing size column as an empty size, the line would lose its texts.
    Exec("INSERT INTO buy (code, ccode, pcode, pname, pnorm, dealdate, tcode) VALUES ('240301010001', 'C0000003', 'P00002', "
         "'너트', 'M4', '2024-03-01', 1)");
    Exec("UPDATE product_m SET norm = 'M4' WHERE code = 'P00002'");
    const QString path = sheet(QStringLiteral("names.xlsx"), {{"상품코드", "상품명"},
                                                             {"P00001", "볼트 O'Neil"},
                                                             {"P00002", ""},
                                                             {"ZZZZZZ", "없음"}});
    B* w = open(1, path);
    press(w->btnNameOnly(), {Yes});
    // Only P00001 counts. The row with the empty name and the row with an unknown code are passed
    // over, and neither stops the run.
    EXPECT_TRUE(log().contains(QStringLiteral("1건의 자료를 가져오기 하였습니다."))) << log().toStdString();
    EXPECT_EQ(Text("SELECT CONCAT(name, '/', norm) FROM product_m WHERE code = 'P00001'"), QStringLiteral("볼트 O'Neil/M6"));
    // The new name goes into the lines already stored as well as into the product, here in place
    // of the old one.
    EXPECT_EQ(Text("SELECT CONCAT(pname, '/', pnorm) FROM sale WHERE code = '240301010001'"), QStringLiteral("볼트 O'Neil/M6"));
    EXPECT_EQ(Text("SELECT CONCAT(pname, '/', pnorm) FROM buy WHERE code = '240301010001'"), QStringLiteral("너트/M4"));
    EXPECT_TRUE(bold(w->Frame(), 1));
    EXPECT_FALSE(bold(w->Frame(), 2));
}
