// The product and customer import window driven as a user drives it: a
// sheet written here, the file loaded, the fields matched, the run
// answered, the database read afterwards.
#include "import/FrmTool_ImpData.h"
#include "import/ImportFrame.h"
#include "import/SheetFiles.h"
#include "core/util/AppEnv.h"
#include "core/util/Clock.h"
#include "core/util/VbSettings.h"
#include "products/FrmProd_admin.h"
#include "products/FrmProd_sel.h"
#include "products/ProductForms.h"
#include "support/GridRows.h"
#include "ImportWindowFixture.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modCMDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using SheetFiles::Sheet;
using M = modMsgBox::BoxRequest;

// Drives one skip-mode run over four data rows: a full row without a code, a row with its own
// Hangul code and a quoted name, a row whose code the firm already has, and a row naming a class
// that does not exist yet. The database is read back table by table, because one product spreads
// over product_m, product_d, the two stock tables and multy_price.
TEST_F(ImportWindowTest, ProductsFromAnXlsxSheet)
{
    REQUIRE_FIRM();
    // The class rows set up three cases: 0100 is the top class under which a new class is made,
    // 0001 is the default class whose name the import may replace, and 0002 already has the name
    // used by the third data row.
    Exec("INSERT INTO pclass (code, name, plevel, fullpath) VALUES ('0100', '공구', 1, '01000000'), "
         "('0001', '기본 소분류', 2, '01000001'), ('0002', '너트류', 2, '01000002')");
    // This sale line carries an old name and norm for P00002. An import that overwrote the product
    // would rewrite the line too, as the overwrite test expects, so its unchanged name at the end
    // shows that the row was really skipped.
    Exec("INSERT INTO sale (code, ccode, pcode, pname, pnorm, dealdate, tcode) VALUES ('240301010001', 'C0000001', 'P00002', "
         "'옛이름', '옛규격', '2024-03-01', 1)");
    const QString path = file(QStringLiteral("products.xlsx"));
    // An apostrophe, a backslash and double quotes are the characters that break a badly escaped
    // SQL text. The name is compared whole after the import, so a lost or doubled escape shows up.
    const QString quoted = QStringLiteral("O'Neil \\ \"특\"");
    // Prices come in both forms on purpose: "1,200" is a text cell with a thousands comma, "#1500"
    // a numeric cell. Both must end as plain amounts in product_d. The numbered prices 1 and 3 are
    // given without 2, which tests how the gap is filled.
    ASSERT_TRUE(SheetFiles::WriteXlsx(
        path, {{QStringLiteral("상품"),
                {{QStringLiteral("상 품 명"), QStringLiteral("규격"), QStringLiteral("분류명"), QStringLiteral("매입가"),
                  QStringLiteral("매출가"), QStringLiteral("기초재고"), QStringLiteral("부가세(0=면세,1=과세)"),
                  QStringLiteral("재고관리"), QStringLiteral("상품코드"), QStringLiteral("다중단가1"), QStringLiteral("다중단가3")},
                 {QStringLiteral("볼트 M8"), QStringLiteral("M8"), QStringLiteral("볼트류"), QStringLiteral("1,200"),
                  QStringLiteral("#1500"), QStringLiteral("#7"), QStringLiteral("0"), QStringLiteral("2"), QString(),
                  QStringLiteral("#1400"), QStringLiteral("#1300")},
                 {quoted, QString(), QStringLiteral("볼트류"), QStringLiteral("#500"), QStringLiteral("#800"), QString(),
                  QStringLiteral("면세"), QString(), QStringLiteral("한글코"), QString(), QString()},
                 {QStringLiteral("너트 새이름"), QStringLiteral("M10"), QStringLiteral("너트류"), QStringLiteral("#9"),
                  QStringLiteral("#9"), QString(), QString(), QString(), QStringLiteral("P00002"), QString(), QString()},
                 {QStringLiteral("와셔"), QString(), QStringLiteral("와셔류"), QString(), QString(), QString(), QString(), QString(),
                  QString(), QString(), QString()}}}}));
    auto* w = open(0);
    load(path);
    ImportFrame* f = w->Frame();
    EXPECT_EQ(f->lblDataCnt()->text(), QStringLiteral("4"));
    // Entry 0 of a field's list stands for "not assigned", so the first sheet column is entry 1.
    // The header "상 품 명" has to be matched to the name field without its blanks, while the barcode
    // field finds no header and stays at 0.
    EXPECT_EQ(f->Combo(0, P::pName)->currentIndex(), 1);  // header with blanks inside still matches
    EXPECT_EQ(f->Combo(0, P::pTax)->currentText(), QStringLiteral("부가세(0=면세,1=과세)"));
    EXPECT_EQ(f->Combo(0, P::pBarcode)->currentIndex(), 0);

    // backup question, the check found nothing, products exist: go on
    run({Yes, Yes});
    EXPECT_TRUE(log().startsWith(QStringLiteral("자료검사중...\n---")));
    EXPECT_TRUE(log().contains(QStringLiteral("존재하는 상품코드 입니다. 코드:P00002")));
    // Four rows less the existing P00002 gives 3. The bold font in the grid marks the rows that
    // were stored, so data rows 1, 2 and 4 are bold and row 3 is not.
    EXPECT_TRUE(log().contains(QStringLiteral("3건의 자료를 가져오기 하였습니다."))) << log().toStdString();
    EXPECT_TRUE(HasBox(QStringLiteral("가져오기가 완료되었습니다.")));
    EXPECT_TRUE(bold(1) && bold(2) && bold(4));
    EXPECT_FALSE(bold(3));

    // the default class took the first class name of the sheet; a new name
    // made a bottom class under the first top class
    EXPECT_EQ(Text("SELECT name FROM pclass WHERE code = '0001'"), QStringLiteral("볼트류"));
    // The new class takes the next code after the highest one, 0100 + 1 = 0101. Its fullpath is
    // the top class's four digits followed by its own code, 0100 and 0101 giving 01000101, and its
    // level is 2.
    EXPECT_EQ(Text("SELECT CONCAT(code, '/', fullpath, '/', plevel) FROM pclass WHERE name = '와셔류'"), QStringLiteral("0101/01000101/2"));
    // Rows without a code are numbered in the order they are stored: the first row became 000001,
    // the second brought its own code, the third was skipped, so the fourth is 000002.
    EXPECT_EQ(Text("SELECT classcode FROM product_m WHERE code = '000002'"), QStringLiteral("0101"));

    // The literal regdate holds only while the clock the import reads stands at 2024-03-05. The
    // sheet's 재고관리 value 2 is expected as bmanage 1, and the tax cell 0 stays taxmode 0.
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', name, norm, taxmode, bmanage, classcode, qcode, regdate) FROM product_m WHERE code = '000001'"),
              QStringLiteral("볼트 M8|M8|0|1|0001|1|2024-03-05"));
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', name, taxmode, bmanage) FROM product_m WHERE code = '한글코'"),
              quoted + QStringLiteral("|1|0"));  // an empty cell of an assigned column reads 0
    // A product gets one product_d line for each site, so the two prices are expected in two lines
    // and not in one.
    EXPECT_EQ(Count(QStringLiteral("product_d"), QStringLiteral("pcode = '000001' AND buyprice = 1200 AND saleprice = 1500")), 2);
    // The opening quantity of 7 has to stand both in the opening stock and in the current stock of
    // site 1, storehouse 1. If only one table were written, the stock on hand and its opening
    // would disagree from the first day.
    EXPECT_EQ(Num(QStringLiteral("SELECT SUM(qnt) FROM invn_base WHERE pcode = '000001' AND ocode = 1 AND scode = 1")), 7);
    EXPECT_EQ(Num(QStringLiteral("SELECT qnt FROM invn_real WHERE pcode = '000001' AND ocode = 1 AND scode = 1")), 7);
    // Numbered prices are stored without gaps up to the highest one given: 1400 for 1 and 1300 for
    // 3 make a line for 2 with price 0. A row with no numbered price at all gets no lines.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(pseq, '=', price) ORDER BY pseq) FROM multy_price WHERE pcode = '000001'"),
              QStringLiteral("1=1400,2=0,3=1300"));
    EXPECT_EQ(Count(QStringLiteral("multy_price"), QStringLiteral("pcode = '한글코'")), 0);
    // skip mode: the existing product and its lines are untouched
    EXPECT_EQ(Text("SELECT name FROM product_m WHERE code = 'P00002'"), QStringLiteral("너트"));
    EXPECT_EQ(Text("SELECT pname FROM sale WHERE code = '240301010001'"), QStringLiteral("옛이름"));
}

// Overwrites one existing product from a sheet with a buying price but no selling price column.
// The product row, its opening stock price and its old sale lines follow the sheet, while the
// prices of the sites stay as they were.
TEST_F(ImportWindowTest, OverwriteWithoutSalePriceLeavesSitePrices)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO pclass (code, name, plevel, fullpath) VALUES ('0100', '공구', 1, '01000000'), "
         "('0001', '분류1', 2, '01000001')");
    // The sale line starts with the product's old name and norm, so that the test can see whether
    // an overwrite carries the new name into lines already sold.
    Exec("INSERT INTO sale (code, ccode, pcode, pname, pnorm, dealdate, tcode) VALUES ('240301010001', 'C0000001', 'P00001', "
         "'볼트', 'M6', '2024-03-01', 1)");
    // The opening stock line starts with price 0 and quantity 3. With an opening line in place
    // there is something for the sheet's buying price to be written into, and 950 there cannot be
    // mistaken for an older value.
    Exec("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt) VALUES ('000000', 1, 1, 'P00001', 0, "
         "'0000-00-00', 3)");
    const QString path = file(QStringLiteral("over.xlsx"));
    ASSERT_TRUE(SheetFiles::WriteXlsx(path, {{QStringLiteral("S"),
                                              {{QStringLiteral("상품코드"), QStringLiteral("상품명"), QStringLiteral("매입가"),
                                                QStringLiteral("단위")},
                                               {QStringLiteral("P00001"), QStringLiteral("볼트 새"), QStringLiteral("#950"),
                                                QStringLiteral("BOX")}}}}));
    auto* w = open(0);
    // Index 1 is the overwrite mode and 0 the skip mode. It is set before the run, since it
    // decides whether an existing code is updated or passed over.
    w->cmbEditMode()->setCurrentIndex(1);
    EXPECT_TRUE(w->Frame()->Label(0, P::pUnit)->font().bold());
    EXPECT_FALSE(w->Frame()->Label(0, P::pClass)->font().bold());
    load(path);
    run({Yes, Yes});
    EXPECT_TRUE(log().contains(QStringLiteral("1건의 자료를 가져오기 하였습니다.")));
    // Only assigned fields are written. The sheet has a name and a unit but no norm column, so M6
    // survives from the old product. The lastmodify value depends on the same standing clock as
    // the dates in the other tests.
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', name, norm, unit, lastmodify) FROM product_m WHERE code = 'P00001'"),
              QStringLiteral("볼트 새|M6|BOX|2024-03-05 10:20:30"));
    // The sheet says 950, yet product_d keeps 1000: without a selling price column the site prices
    // are not touched. The new buying price is found in the opening stock line instead.
    EXPECT_EQ(Num(QStringLiteral("SELECT buyprice FROM product_d WHERE pcode = 'P00001' AND ocode = 1")), 1000);
    EXPECT_EQ(Num(QStringLiteral("SELECT price FROM invn_base WHERE pcode = 'P00001'")), 950);
    // The sale line takes the new name from the sheet and the norm the product still has, giving
    // "볼트 새/M6". A norm blanked because its column is missing from the sheet would show here.
    EXPECT_EQ(Text("SELECT CONCAT(pname, '/', pnorm) FROM sale WHERE code = '240301010001'"), QStringLiteral("볼트 새/M6"));
    // A finished run leaves its edit mode and file path in the settings, the mode as the text of
    // the list index. Reordering the entries of that list would change what a stored value means.
    EXPECT_EQ(VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("DataImp"), QStringLiteral("EditMode")), QStringLiteral("1"));
    EXPECT_EQ(VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("DataImp"), QStringLiteral("ExcelFilePath")), path);
}

// Two kinds of bad row meet in one pass. A row refused by the database is taken back and the pass
// goes on with the next one, but a code that is too long ends the pass at its row.
TEST_F(ImportWindowTest, AFailingRowLeavesNothingAndTheRestGoesIn)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO pclass (code, name, plevel, fullpath) VALUES ('0100', '공구', 1, '01000000'), "
         "('0001', '분류1', 2, '01000001')");
    // The database refuses the numbered price 999: the row's product, site
    // prices and stock rows must go with it.
    Exec("CREATE TRIGGER refuse_999 BEFORE INSERT ON multy_price FOR EACH ROW "
         "BEGIN IF NEW.price = 999 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END");
    const QString path = file(QStringLiteral("fail.xlsx"));
    ASSERT_TRUE(SheetFiles::WriteXlsx(path, {{QStringLiteral("S"),
                                              {{QStringLiteral("상품명"), QStringLiteral("상품코드"), QStringLiteral("분류명"),
                                                QStringLiteral("다중단가1")},
                                               {QStringLiteral("하나"), QStringLiteral("A00001"), QStringLiteral("새분류"), QStringLiteral("#10")},
                                               {QStringLiteral("둘"), QStringLiteral("A00002"), QStringLiteral("또분류"), QStringLiteral("#999")},
                                               {QStringLiteral("셋"), QStringLiteral("A00003"), QStringLiteral("또분류"), QStringLiteral("#30")},
                                               {QStringLiteral("넷"), QStringLiteral("A000045"), QString(), QString()},
                                               {QStringLiteral("다섯"), QStringLiteral("A00005"), QString(), QString()}}}}));
    open(0);
    load(path);
    // backup, the check logged the long code: go on, products exist: go on
    run({Yes, Yes, Yes});
    // A000045 has 7 characters against the 6 allowed. It is the fourth data row, so sheet row 5.
    // The rows before it stay stored, and A00005 after it is not imported although nothing is
    // wrong with it.
    EXPECT_TRUE(log().contains(QStringLiteral("5행의 코드 길이가 너무 길어 가져오기 작업이 중단됩니다.(최대 6자)")));
    EXPECT_TRUE(log().contains(QStringLiteral("3행의 자료저장을 실패하였습니다.")));
    EXPECT_TRUE(log().contains(QStringLiteral("2건의 자료를 가져오기 하였습니다.")));
    // Told once, by the report of the refused statement: the save's own
    // "not saved" box says nothing more.
    EXPECT_FALSE(HasBox(QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.")));
    EXPECT_TRUE(HasBox(QStringLiteral("Error ")));
    // Each entry holds a table and its key column, and the loop adds the code to compare with. The
    // refused insert is the one into multy_price, so a leftover in the other tables would mean
    // that the row was not taken back as a whole.
    for (const char* t : {"product_m WHERE code", "product_d WHERE pcode", "invn_base WHERE pcode", "invn_real WHERE pcode",
                          "multy_price WHERE pcode"})
        EXPECT_EQ(Num(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromUtf8(t) + QStringLiteral(" = 'A00002'")), 0) << t;
    EXPECT_EQ(Count(QStringLiteral("product_m"), QStringLiteral("code IN ('A00001', 'A00003')")), 2);
    // the class of the failed row went with it, and the next row made it again
    EXPECT_EQ(Count(QStringLiteral("pclass"), QStringLiteral("name = '또분류'")), 1);
    // The class "또분류" was first made by the refused row and vanished with it. If the import kept
    // using the code remembered from that attempt, A00003 would point at a class that is not
    // there.
    EXPECT_EQ(Text("SELECT classcode FROM product_m WHERE code = 'A00003'"), Text("SELECT code FROM pclass WHERE name = '또분류'"));
    EXPECT_EQ(Count(QStringLiteral("product_m"), QStringLiteral("code IN ('A000045', 'A00005')")), 0);
}

// The check runs over the sheet before anything is written and asks whether to go on. Answering No
// has to leave the database untouched; after that, two further runs in the same window cover a
// missing name field and a start row beyond the data.
TEST_F(ImportWindowTest, CheckFindingsAskAndNoStopsBeforeWriting)
{
    REQUIRE_FIRM();
    const QString path = file(QStringLiteral("check.xlsx"));
    // Three findings sit in two rows: a character that the firm's code page lacks, a price in
    // words, and a unit of 12 characters where 10 fit. The last one is merely cut, the first two
    // make a row unfit to store.
    ASSERT_TRUE(SheetFiles::WriteXlsx(path, {{QStringLiteral("S"),
                                              {{QStringLiteral("상품명"), QStringLiteral("매입가"), QStringLiteral("단위")},
                                               {QStringLiteral("가😀"), QStringLiteral("천이백원"), QStringLiteral("EA")},
                                               {QStringLiteral("나"), QStringLiteral("#5"), QStringLiteral("아주아주긴단위이름입니다")}}}}));
    open(0);
    load(path);
    // The count is taken after loading and before the first run, so it serves both later
    // comparisons: the run stopped by No and the run that starts past the end.
    const int before = Count(QStringLiteral("product_m"));
    run({Yes, No});
    EXPECT_TRUE(log().contains(QStringLiteral("2행의 매입가 값이 숫자가 아닙니다.")));
    EXPECT_TRUE(log().contains(QStringLiteral("3행의 단위 길이가 너무 깁니다.(최대 10자) 길이만큼 자동으로 짤립니다. -> 아주아주긴단위이름입니다")));
    EXPECT_TRUE(log().contains(QStringLiteral("2행의 상품명에 저장할 수 없는 문자 '😀'(U+1F600)가 있습니다. -> 가😀")));
    EXPECT_TRUE(log().endsWith(QStringLiteral("작업중단!\n")));
    EXPECT_TRUE(HasBox(QStringLiteral("자료검사도중 문제가 발견되었습니다.")));
    EXPECT_FALSE(HasBox(QStringLiteral("가져오기가 완료되었습니다.")));
    EXPECT_EQ(Count(QStringLiteral("product_m")), before);

    // the name field is required; a start row past the end imports nothing
    m_win->Frame()->Combo(0, P::pName)->setCurrentIndex(0);
    // No answers are queued because the missing name field stops the run before its first
    // question.
    run({});
    EXPECT_TRUE(HasBox(QStringLiteral("상품명은 필수입니다. 필드를 지정하세요.")));
    m_win->Frame()->Combo(0, P::pName)->setCurrentIndex(1);
    m_win->Frame()->txtStartRow()->setText(QStringLiteral("3"));
    // The start row counts data rows, without the header. The sheet has two of them, so 3 lies
    // just past the end: the run goes through to its closing count and reports 0 rows instead of
    // failing.
    run({Yes, Yes, Yes});
    EXPECT_TRUE(log().contains(QStringLiteral("0건의 자료를 가져오기 하였습니다.")));
    EXPECT_EQ(Count(QStringLiteral("product_m")), before);
}

// Imports customers from an .xls sheet. The rows cover the four ways in which the 거래구분 cell
// decides the customer's part and the side of the opening balance, as well as a code that exists
// already.
TEST_F(ImportWindowTest, CustomersFromAnXlsSheet)
{
    REQUIRE_FIRM();
    // With a month already present in cust_base, an opening balance has to reach more than one
    // line. That is why two lines with -5000 are expected for customer 000002 further down.
    Exec("INSERT INTO cust_base (yyyymm, ccode) VALUES ('202401', 'C0000001')");
    Exec("INSERT INTO customer (code, compname) VALUES ('K00001', '기존거래처')");
    const QString path = file(QStringLiteral("cust.xls"));
    ASSERT_TRUE(SheetFiles::WriteXls(
        path, {{QStringLiteral("거래처"),
                {{QStringLiteral("상호"), QStringLiteral("거래구분"), QStringLiteral("기초잔액"), QStringLiteral("그룹"),
                  QStringLiteral("코드"), QStringLiteral("사업자번호")},
                 {QStringLiteral("(주)가나 상사"), QString(), QStringLiteral("#3000"), QStringLiteral("A"), QString(), QStringLiteral("1234567890")},
                 {QStringLiteral("㈜다라"), QStringLiteral("#2"), QStringLiteral("#-5000"), QStringLiteral("A"), QString(), QString()},
                 {QStringLiteral("마바"), QStringLiteral("#3"), QStringLiteral("#5000"), QStringLiteral("B"), QString(), QString()},
                 {QStringLiteral("사아"), QStringLiteral("#1"), QStringLiteral("12,000"), QStringLiteral("A"), QString(), QString()},
                 {QStringLiteral("있는코드"), QString(), QString(), QString(), QStringLiteral("K00001"), QString()}}}}));
    auto* w = open(1);
    // The edit mode is hidden for customers. An existing code is therefore passed over, and K00001
    // keeps its old name at the end of the test.
    EXPECT_FALSE(w->cmbEditMode()->isVisible());
    load(path);
    // The tax method has no default that the run accepts, so this first run ends with a message
    // and asks nothing. Index 2, chosen afterwards, becomes taxmode 2 in each customer stored.
    run({});
    EXPECT_TRUE(HasBox(QStringLiteral("부가세 계산방법을 선택하세요.")));
    w->cmbVATType()->setCurrentIndex(2);
    run({Yes, Yes, Yes});
    // the customer question has its own particle
    EXPECT_TRUE(HasBox(QStringLiteral("이미 거래처가 입력되어 있습니다.\n\n동일한 거래처가 중복생성 될 수 있습니다.")));
    EXPECT_TRUE(log().contains(QStringLiteral("존재하는 거래처코드 입니다. 코드:K00001"))) << log().toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("4건의 자료를 가져오기 하였습니다.")));
    // Cells 2 and 3 both store part 2, but 2 puts the balance on the buying side and 3 on the
    // selling side. Cell 1 is part 1 with a selling balance, and an empty cell reads as 0, with a
    // buying balance. The alias is the name without its company mark, so "(주)가나 상사" becomes "가나
    // 상사".
    struct Row {
        const char* code;
        const char* expect;  // compname|compalias|part|baln_buy|baln_sale|group|taxmode
    } rows[] = {
        {"000001", "(주)가나 상사|가나 상사|0|3000|0|A|2"},
        {"000002", "㈜다라|다라|2|-5000|0|A|2"},
        {"000003", "마바|마바|2|0|5000|B|2"},
        {"000004", "사아|사아|1|0|12000|A|2"},
    };
    // Joining custgroup by code checks two things at once: the group was created under the sheet's
    // name, and the customer points at it. A customer with a dangling group code would give no row
    // and an empty text.
    for (const Row& r : rows)
        EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', c.compname, c.compalias, c.part, c.cust_base_buy + 0, c.cust_base_sale + 0, "
                                      "g.name, c.taxmode) FROM customer c JOIN custgroup g ON g.code = c.gcode WHERE c.code = '") +
                       QString::fromUtf8(r.code) + QLatin1Char('\'')),
                  QString::fromUtf8(r.expect))
            << r.code;
    EXPECT_EQ(Text("SELECT compsn FROM customer WHERE code = '000001'"), QStringLiteral("1234567890"));
    // Three of the stored rows name group A. The first one creates it and the others have to find
    // it again, so a single group is left.
    EXPECT_EQ(Count(QStringLiteral("custgroup"), QStringLiteral("name = 'A'")), 1);
    EXPECT_EQ(Count(QStringLiteral("cust_base"), QStringLiteral("ccode = '000002' AND baln_buy = -5000")), 2);
    EXPECT_EQ(Text("SELECT compname FROM customer WHERE code = 'K00001'"), QStringLiteral("기존거래처"));
}

// Walks through the ways a load can fail, from an empty path to an empty sheet, and checks that
// each is told in a box. The same window then has to load a proper sheet, so a failure must not
// leave it stuck.
TEST_F(ImportWindowTest, FilesThatCannotBeReadAreTold)
{
    REQUIRE_FIRM();
    const QString text = file(QStringLiteral("notes.xlsx"));
    // The name ends in .xlsx but the content is plain text, so the refusal has to come from
    // reading the file and not from its ending.
    ASSERT_TRUE(SheetFiles::WriteBytes(text, "상품명\n볼트\n"));
    const QString two = file(QStringLiteral("two.xlsx"));
    ASSERT_TRUE(SheetFiles::WriteXlsx(two, {{QStringLiteral("빈"), {}},
                                            {QStringLiteral("자료"), {{QStringLiteral("상품명")}, {QStringLiteral("볼트")}}}}));
    auto* w = open(0);
    TestEnv::Clear();
    QTest::mouseClick(w->Frame()->btnFileLoad(), Qt::LeftButton);
    EXPECT_TRUE(HasBox(QStringLiteral("불러올 엑셀파일을 먼저 입력하세요.")));
    load(file(QStringLiteral("nowhere.xlsx")));
    EXPECT_TRUE(HasBox(QStringLiteral("엑셀파일을 찾을수 없습니다.(존재하지 않는 파일경로 입니다.)")));
    load(text);
    EXPECT_TRUE(HasBox(QStringLiteral("엑셀파일이 아니거나, 지원되지 않는 버전입니다.")));
    // A refused file leaves no open book behind: the handle is back at -1.
    EXPECT_EQ(w->Frame()->Handle(), -1);

    TestEnv::Clear();
    load(two);
    // Loading selects the first sheet, which is empty here. The file itself is accepted, so its
    // sheet list can be used, and choosing the second sheet reads that one without another press
    // of the load button.
    EXPECT_TRUE(HasBox(QStringLiteral("선택한 시트에 자료가 없습니다.")));
    EXPECT_EQ(w->Frame()->lblDataCnt()->text(), QStringLiteral("0"));
    w->Frame()->cmbSheet()->setCurrentIndex(1);
    EXPECT_EQ(w->Frame()->lblDataCnt()->text(), QStringLiteral("1"));
    EXPECT_EQ(w->Frame()->spList()->GetText(1, 1), QStringLiteral("볼트"));
    EXPECT_TRUE(QFile::exists(ImportFrame::LogFilePath()));

    // "..." with a cancelled dialog changes nothing; a chosen file loads
    modCMDialog::SetOpenHandler([](const modCMDialog::OpenRequest&) { return QString(); });
    // A cancelled dialog is played by a handler that returns an empty path. The box must keep the
    // earlier path instead of being cleared.
    QTest::mouseClick(w->Frame()->btnGetXLSFile(), Qt::LeftButton);
    EXPECT_EQ(w->Frame()->txtPathExcel()->text(), two);
    modCMDialog::SetOpenHandler([&](const modCMDialog::OpenRequest& r) {
        EXPECT_EQ(r.title, QStringLiteral("엑셀파일 선택"));
        return two;
    });
    QTest::mouseClick(w->Frame()->btnGetXLSFile(), Qt::LeftButton);
    EXPECT_EQ(w->Frame()->cmbSheet()->count(), 2);
    // The handler belongs to modCMDialog and outlives this test, while the lambda holds a
    // reference to the local path. It is cleared here so that no later dialog calls into a
    // variable that is gone.
    modCMDialog::SetOpenHandler({});

    // switching to customers refills the lists from the loaded headers
    w->Frame()->cmbSheet()->setCurrentIndex(1);
    // The sheet has a single header, so each field list holds two entries: the unassigned one and
    // 상품명. The list of the customer set can only have it if the loaded headers are filled in again
    // on the switch.
    w->SetDataType(1);
    EXPECT_EQ(w->Frame()->Combo(1, P::cName)->count(), 2);
    EXPECT_EQ(VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("DataImp"), QStringLiteral("DataType")), QStringLiteral("1"));
}

// Reads and checks a sheet of 100,000 rows whose only fault is in the last row but one, so the
// check has to get almost to the end to find it. The run is then refused, which keeps the test
// from storing them.
TEST_F(ImportWindowTest, AHundredThousandRowsAreReadAndChecked)
{
    REQUIRE_FIRM();
    const QString path = file(QStringLiteral("big.xlsx"));
    ASSERT_TRUE(SheetFiles::WriteXlsx(
        path, {{QStringLiteral("S"), {{QStringLiteral("상품명"), QStringLiteral("매입가")}}}},
        [](lxw_workbook*, lxw_worksheet* ws, int) {
            // The workbook is written in constant memory mode, where libxlsxwriter flushes a row
            // once the next one begins. Rows therefore have to be written from top to bottom; the
            // header went in before this callback was called.
            for (lxw_row_t r = 1; r <= 100000; ++r) {
                worksheet_write_string(ws, r, 0, "상품", nullptr);
                // The row index counts from 0 with the header at 0, so index 99999 is sheet row
                // 100000. That is the number the log line below has to name.
                if (r == 99999)
                    worksheet_write_string(ws, r, 1, "모름", nullptr);
                else
                    worksheet_write_number(ws, r, 1, double(r), nullptr);
            }
        },
        true));
    open(0);
    load(path);
    EXPECT_EQ(m_win->Frame()->lblDataCnt()->text(), QStringLiteral("100,000"))
        << SheetFiles::ReadBytes(ImportFrame::LogFilePath()).toStdString();
    // Grid rows leave out the header: grid row 100000 is sheet row 100001, which got the number
    // 100000. A shift by one in the reading would show 99999 or an empty cell.
    EXPECT_EQ(m_win->Frame()->spList()->GetText(2, 100000), QStringLiteral("100000"));
    const int before = Count(QStringLiteral("product_m"));
    run({Yes, No});
    EXPECT_TRUE(log().contains(QStringLiteral("100000행의 매입가 값이 숫자가 아닙니다.")));
    EXPECT_EQ(m_win->Frame()->ProgressBar1()->value(), 100000);
    EXPECT_EQ(Count(QStringLiteral("product_m")), before);
}

// What a careless sheet holds: an empty row, a row without a name, numbers
// that are none or that no money column holds, texts the code page lacks.
// Each such row is refused and listed, the rest goes in, the log counts both.
TEST_F(ImportWindowTest, GarbageRowsAreRefusedListedAndCounted)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO pclass (code, name, plevel, fullpath) VALUES ('0100', '공구', 1, '01000000'), "
         "('0001', '분류1', 2, '01000001')");
    const QString path = file(QStringLiteral("garbage.xlsx"));
    const std::vector<QStringList> rows = {
        {QStringLiteral("상품명"), QStringLiteral("매입가"), QStringLiteral("매출가"), QStringLiteral("상품코드")},
        {QStringLiteral("좋은 볼트"), QStringLiteral("#700"), QStringLiteral("1,000"), QStringLiteral("G00001")},  // 1
        {},                                                                                                       // 2 empty
        {QString(), QStringLiteral("#700"), QStringLiteral("#900"), QStringLiteral("G00003")},                     // 3 no name
        {QStringLiteral("가"), QStringLiteral("abc"), QString(), QStringLiteral("G00004")},
        {QStringLiteral("나"), QStringLiteral("1,2,3"), QString(), QStringLiteral("G00005")},
        {QStringLiteral("다"), QStringLiteral("천원"), QString(), QStringLiteral("G00006")},
        {QStringLiteral("라"), QStringLiteral("-5"), QString(), QStringLiteral("G00007")},
        {QStringLiteral("마"), QStringLiteral("#1e20"), QString(), QStringLiteral("G00008")},
        {QStringLiteral("바"), QString(), QStringLiteral("#1e308"), QStringLiteral("G00009")},
        {QStringLiteral("Café"), QString(), QString(), QStringLiteral("G00010")},
        {QStringLiteral("Nguyễn"), QString(), QString(), QStringLiteral("G00011")},
        {QStringLiteral("웃음😀"), QString(), QString(), QStringLiteral("G00012")},
        {QStringLiteral("좋은 너트"), QString(), QStringLiteral("#999999999999"), QStringLiteral("G00013")},  // 13: the largest
    };
    ASSERT_TRUE(SheetFiles::WriteXlsx(path, {{QStringLiteral("S"), rows}}));
    open(0);
    // the path typed into its box, then "불러오기"
    QTest::keyClicks(m_win->Frame()->txtPathExcel(), path);
    QTest::mouseClick(m_win->Frame()->btnFileLoad(), Qt::LeftButton);
    ASSERT_EQ(m_win->Frame()->lblDataCnt()->text(), QStringLiteral("12"));  // one row of the 13 is empty
    const int before = Count(QStringLiteral("product_m"));
    // A character missing from the code page typically turns into "?" on its way to the server,
    // and LIKE treats the question mark as an ordinary character. Comparing this count before and
    // after the run finds names stored in damaged form.
    const QString odd = QStringLiteral("name = '' OR name LIKE '%?%'");
    const int oddBefore = Count(QStringLiteral("product_m"), odd);  // the reserved row
    // backup, the check found problems: go on, products exist: go on
    run({Yes, Yes, Yes});
    // The row is the data row, and the sheet row in the message is one higher. Rows 3 to 12 make
    // ten refusals; with two good rows and one empty one they account for the 13 data rows.
    struct Refused {
        int row;
        const char* why;
    } refused[] = {
        {3, "상품명이 없습니다."},
        {4, "매입가 값이 숫자가 아닙니다. -> abc"},
        {5, "매입가 값이 숫자가 아닙니다. -> 1,2,3"},
        {6, "매입가 값이 숫자가 아닙니다. -> 천원"},
        {7, "매입가 값이 0보다 작을 수 없습니다. -> -5"},
        {8, "매입가 값이 너무 큽니다(최대 999,999,999,999). -> 100000000000000000000"},
        {9, "매출가 값이 너무 큽니다(최대 999,999,999,999)."},
        {10, "상품명에 저장할 수 없는 문자 'é'(U+00E9)가 있습니다. -> Café"},
        {11, "상품명에 저장할 수 없는 문자 'ễ'(U+1EC5)가 있습니다. -> Nguyễn"},
        {12, "상품명에 저장할 수 없는 문자 '😀'(U+1F600)가 있습니다. -> 웃음😀"},
    };
    const QString l = log();
    // The check before the import writes similar findings into the same log. Cutting the text at
    // the start mark makes sure that the lines compared below come from the import pass and not
    // from the check.
    const QString imported = l.mid(l.indexOf(QStringLiteral("가져오기작업 시작")));
    for (const Refused& r : refused) {
        // A refused row leaves two lines, one with the reason and one saying that the row was not
        // imported. For data row 4 both begin with "5행의".
        EXPECT_TRUE(imported.contains(QStringLiteral("%1행의 ").arg(r.row + 1) + QString::fromUtf8(r.why))) << r.row << "\n" << l.toStdString();
        EXPECT_TRUE(imported.contains(QStringLiteral("%1행의 자료는 가져오지 않았습니다.").arg(r.row + 1))) << r.row;
        EXPECT_FALSE(bold(r.row)) << r.row;
        // The row number is padded to five digits, so row 4 looks for G00004. This works because
        // the sheet's codes were numbered after the data rows.
        EXPECT_EQ(Count(QStringLiteral("product_m"), QStringLiteral("code = 'G%1'").arg(r.row, 5, 10, QLatin1Char('0'))), 0) << r.row;
    }
    EXPECT_TRUE(imported.contains(QStringLiteral("2건의 자료를 가져오기 하였습니다."))) << l.toStdString();
    EXPECT_TRUE(imported.contains(QStringLiteral("10건의 자료는 문제가 있어 가져오지 않았습니다.")));
    EXPECT_TRUE(imported.contains(QStringLiteral("1개의 빈 행은 건너뛰었습니다.")));
    // Data row 2 is the empty one, sheet row 3. It is counted as skipped but gets no line of its
    // own. The line break in front keeps a longer number ending in 3, such as 13, from matching.
    EXPECT_FALSE(imported.contains(QStringLiteral("\n3행의 ")));
    // only the two good rows, whole; nothing with an empty name or a "?"
    EXPECT_EQ(Count(QStringLiteral("product_m")), before + 2);
    EXPECT_TRUE(bold(1) && bold(13));
    EXPECT_EQ(Count(QStringLiteral("product_m"), odd), oddBefore);
    EXPECT_EQ(Count(QStringLiteral("product_d"), QStringLiteral("pcode = 'G00001' AND buyprice = 700 AND saleprice = 1000")), 2);
    // This is the largest amount that a price may have, and it has to arrive to the last digit.
    // One more would fall under the refusal tested in rows 8 and 9.
    EXPECT_EQ(Count(QStringLiteral("product_d"), QStringLiteral("pcode = 'G00013' AND saleprice = 999999999999")), 2);
    // G00013 has no buying price and G00001 has one. Both must get the same number of stock lines,
    // since a missing price is no reason to leave a product out of the stock tables.
    EXPECT_EQ(Count(QStringLiteral("invn_real"), QStringLiteral("pcode = 'G00013'")), Count(QStringLiteral("invn_real"), QStringLiteral("pcode = 'G00001'")));
}

// A name with a NUL inside would end at that point wherever it is handled as a C string, and "너트"
// would be stored as if it were the whole name. The row has to be refused, with the character made
// visible in the log.
TEST_F(ImportWindowTest, AnXlsNameHoldingANulIsRefusedNotCut)
{
    REQUIRE_FIRM();
    const QString path = file(QStringLiteral("nul.xls"));
    // The name of the second product is left empty in the list and written by the extra statement,
    // because xlwt refuses to write a cell twice by default. The NUL is spelled as a Python
    // escape, since a real one would cut the script passed on the command line. Position 2, 0
    // counted from 0 is sheet row 3.
    ASSERT_TRUE(SheetFiles::WriteXls(path,
                                     {{QStringLiteral("S"),
                                       {{QStringLiteral("상품명"), QStringLiteral("상품코드")},
                                        {QStringLiteral("볼트"), QStringLiteral("U00001")},
                                        {QString(), QStringLiteral("U00002")}}}},
                                     QStringLiteral("sheets[0].write(2, 0, '너트\\x00M8')\n")));
    open(0);
    load(path);
    run({Yes, Yes, Yes});
    EXPECT_TRUE(log().contains(QStringLiteral("3행의 상품명에 NUL 문자(\\0)가 있어 저장할 수 없습니다. -> 너트\\0M8"))) << log().toStdString();
    EXPECT_EQ(Count(QStringLiteral("product_m"), QStringLiteral("code = 'U00001'")), 1);
    EXPECT_EQ(Count(QStringLiteral("product_m"), QStringLiteral("code = 'U00002'")), 0);
}

// The same sheet as .xls and as .xlsx: each log line names the sheet's own
// row, the first data row being row 2.
TEST_F(ImportWindowTest, BothFormatsNameARowByTheSheetsOwnNumber)
{
    REQUIRE_FIRM();
    const std::vector<Sheet> sheet = {{QStringLiteral("S"),
                                       {{QStringLiteral("상품명"), QStringLiteral("매입가"), QStringLiteral("상품코드")},
                                        {QStringLiteral("가😀"), QStringLiteral("#5"), QStringLiteral("R00001")},
                                        {QStringLiteral("볼트"), QStringLiteral("오백"), QStringLiteral("R00002")}}}};
    // Both formats run against the same firm. This works because both rows are refused for their
    // content, so the first pass leaves no R00001 or R00002 behind that would change the messages
    // of the second.
    for (const char* name : {"rows.xls", "rows.xlsx"}) {
        const QString path = file(QString::fromLatin1(name));
        ASSERT_TRUE(path.endsWith(QLatin1String(".xls")) ? SheetFiles::WriteXls(path, sheet) : SheetFiles::WriteXlsx(path, sheet));
        open(0);
        load(path);
        run({Yes, Yes, Yes});
        const QString l = log();
        // The line break before the number ties the match to the start of a log line; without it,
        // row 12 or 22 would satisfy the search for row 2 as well.
        EXPECT_TRUE(l.contains(QStringLiteral("\n2행의 상품명에 저장할 수 없는 문자 '😀'(U+1F600)가 있습니다."))) << name << "\n" << l.toStdString();
        EXPECT_TRUE(l.contains(QStringLiteral("\n3행의 매입가 값이 숫자가 아닙니다. -> 오백"))) << name;
        EXPECT_FALSE(l.contains(QStringLiteral("\n1행의 "))) << name;
        // open() puts a new window into m_win without closing the old one. Each pass therefore
        // unloads its own window and clears the pointer before the next begins.
        m_win->Unload();
        m_win = nullptr;
    }
}

// Texts longer than their columns never reach the server: a name the
// window cuts (its length option, in bytes, wider than the column) is cut
// within the column's characters, a memo it does not cut is refused naming
// the field and the width.
TEST_F(ImportWindowTest, TextsLongerThanTheirColumnsAreCutOrRefusedNeverSent)
{
    REQUIRE_FIRM();
    // The length option is raised to 200 bytes, which as Hangul is 100 characters at two bytes
    // each. That lets the option and the column's limit be tested against names that fit both and
    // names that fit neither.
    Exec("REPLACE INTO options (optname, optvalue) VALUES ('상품명길이', '200')");
    // The memo column is narrowed to 30 characters, so that 31 are enough to pass its width.
    Exec("ALTER TABLE product_m MODIFY bigo VARCHAR(30) NOT NULL DEFAULT ''");
    const QString path = file(QStringLiteral("long.xlsx"));
    const QString longName = QString(80, u'가');
    ASSERT_TRUE(SheetFiles::WriteXlsx(
        path, {{QStringLiteral("S"),
                {{QStringLiteral("상품명"), QStringLiteral("비고"), QStringLiteral("상품코드")},
                 {longName, QStringLiteral("짧은 비고"), QStringLiteral("L00001")},
                 {QStringLiteral("너트"), QString(31, u'나'), QStringLiteral("L00002")},
                 {QString(20000, u'다'), QString(), QStringLiteral("L00003")}}}}));
    open(0);
    load(path);
    run({Yes, Yes, Yes});
    const QString l = log();
    // Neither a failed save nor an error box may appear. Either would mean that a text too long
    // for its column had been sent and that the server, not the import, had turned it down.
    EXPECT_FALSE(l.contains(QStringLiteral("자료저장을 실패"))) << l.toStdString();
    EXPECT_FALSE(HasBox(QStringLiteral("Error"))) << l.toStdString();
    // 80 Hangul are 160 bytes within the option's 200 and 80 of the column's 100 characters.
    EXPECT_FALSE(l.contains(QStringLiteral("2행의 상품명 길이가 너무 깁니다."))) << l.toStdString();
    EXPECT_EQ(Text("SELECT name FROM product_m WHERE code = 'L00001'"), longName);
    // The memo is one character too long and the row is refused, not shortened. The message gives
    // the limit and the length found, and L00002 must not exist afterwards.
    EXPECT_TRUE(l.contains(QStringLiteral("3행의 비고은(는) 최대 30자까지 저장할 수 있습니다. (입력: 31자)")))
        << l.toStdString();
    EXPECT_EQ(Count(QStringLiteral("product_m"), QStringLiteral("code = 'L00002'")), 0);
    // A cell of 40,000 bytes is cut as well: to the option's 200 bytes.
    EXPECT_TRUE(l.contains(QStringLiteral("4행의 상품명 길이가 너무 깁니다.(최대 200바이트(한글 100자)) 길이만큼 자동으로 짤립니다.")))
        << l.toStdString();
    // 20,000 Hangul are 40,000 bytes; the option keeps 200 of them, which is exactly 100
    // characters. The cut falls between two characters, so no half character remains at the end.
    EXPECT_EQ(Text("SELECT name FROM product_m WHERE code = 'L00003'"), QString(100, u'다'));
}

// The customer side of the garbage test: one good row, one empty row and four rows refused for a
// missing name, a balance in words, a balance that is too large, and a character the code page
// lacks.
TEST_F(ImportWindowTest, CustomerRowsWithoutANameOrWithGarbageAreRefused)
{
    REQUIRE_FIRM();
    const QString path = file(QStringLiteral("custgarbage.xlsx"));
    ASSERT_TRUE(SheetFiles::WriteXlsx(
        path, {{QStringLiteral("S"),
                {{QStringLiteral("상호"), QStringLiteral("기초잔액"), QStringLiteral("대표자"), QStringLiteral("코드")},
                 {QStringLiteral("한빛상사"), QStringLiteral("#-5000"), QString(), QStringLiteral("N00001")},
                 {},
                 {QString(), QStringLiteral("#100"), QStringLiteral("홍길동"), QStringLiteral("N00003")},
                 {QStringLiteral("나라상사"), QStringLiteral("오천원"), QString(), QStringLiteral("N00004")},
                 {QStringLiteral("다라상사"), QStringLiteral("#1e15"), QString(), QStringLiteral("N00005")},
                 {QStringLiteral("마바상사"), QString(), QStringLiteral("Nguyễn"), QStringLiteral("N00006")}}}}));
    auto* w = open(1);
    load(path);
    w->cmbVATType()->setCurrentIndex(1);
    run({Yes, Yes, Yes});
    const QString l = log();
    // The messages name sheet rows 4 to 7, which are data rows 3 to 6. The empty data row still
    // counts in the numbering, otherwise these numbers would be one lower.
    for (const char* line : {"4행의 상호가 없습니다.", "5행의 기초잔액 값이 숫자가 아닙니다. -> 오천원",
                             "6행의 기초잔액 값이 너무 큽니다", "7행의 대표자에 저장할 수 없는 문자 'ễ'(U+1EC5)가 있습니다."})
        EXPECT_TRUE(l.contains(QString::fromUtf8(line))) << line << "\n" << l.toStdString();
    // The three closing lines are compared as one text, so their order matters too. 1 stored, 4
    // refused and 1 empty add up to the six data rows.
    EXPECT_TRUE(l.contains(QStringLiteral("1건의 자료를 가져오기 하였습니다.\n4건의 자료는 문제가 있어 가져오지 않았습니다.\n1개의 빈 행은 건너뛰었습니다.")))
        << l.toStdString();
    EXPECT_EQ(Count(QStringLiteral("customer"), QStringLiteral("code LIKE 'N%'")), 1);
    // a negative opening balance stays what it is
    EXPECT_EQ(Num(QStringLiteral("SELECT cust_base_sale FROM customer WHERE code = 'N00001'")), -5000);
}

// One cell at the sheet's far corner (XFD1048576): the grid takes the
// columns that hold something, the label counts the two rows that hold
// something, the data end at that cell's row, the empty rows between are
// skipped and the stray row, with no name, is refused.
TEST_F(ImportWindowTest, AStrayFarCellMakesNeitherAHugeGridNorEmptyProducts)
{
    REQUIRE_FIRM();
    const QString path = file(QStringLiteral("stray.xlsx"));
    ASSERT_TRUE(SheetFiles::WriteXlsx(
        path, {{QStringLiteral("S"), {{QStringLiteral("상품명"), QStringLiteral("매입가")}, {QStringLiteral("볼트"), QStringLiteral("#5")}}}},
        [](lxw_workbook*, lxw_worksheet* ws, int) { worksheet_write_string(ws, 1048575, 16383, "x", nullptr); }));
    open(0);
    load(path);
    ImportFrame* f = m_win->Frame();
    EXPECT_EQ(f->lblDataCnt()->text(), QStringLiteral("2"));
    // Columns without content are left out, so XFD becomes grid column 3 after the two named ones.
    // The field lists follow the grid: three columns and the unassigned entry make 4.
    EXPECT_EQ(f->spList()->MaxCols(), 3);
    // Empty rows, unlike empty columns, keep their place. Sheet row 1048576 is grid row 1048575
    // once the header is taken off, so log lines can still name the sheet's own row.
    EXPECT_EQ(f->spList()->GetText(3, 1048575), QStringLiteral("x"));
    EXPECT_EQ(f->Combo(0, P::pName)->count(), 4);
    const int before = Count(QStringLiteral("product_m"));
    run({Yes, Yes, Yes});
    EXPECT_TRUE(log().contains(QStringLiteral("1048576행의 상품명이 없습니다."))) << log().toStdString();
    // The data rows run from sheet row 2 to 1048576, which is 1048575 rows. Less the stored one
    // and the refused one, 1048573 empty rows remain.
    EXPECT_TRUE(log().contains(QStringLiteral("1건의 자료를 가져오기 하였습니다.\n1건의 자료는 문제가 있어 가져오지 않았습니다.\n"
                                              "1048573개의 빈 행은 건너뛰었습니다.")))
        << log().toStdString();
    EXPECT_EQ(Count(QStringLiteral("product_m")), before + 1);
}

// 200,000 rows of one cell in the last column (a 1.7 MB file): read as the
// cells it has, and a sheet beyond the bound is refused with a message.
TEST_F(ImportWindowTest, ASparseSheetIsReadSparselyAndOneBeyondTheBoundIsRefused)
{
    REQUIRE_FIRM();
    const QString path = file(QStringLiteral("sparse.xlsx"));
    ASSERT_TRUE(SheetFiles::WriteXlsx(
        path, {{QStringLiteral("S"), {}}},
        [](lxw_workbook*, lxw_worksheet* ws, int) {
            // The header stands in the first column and the numbers in the last, so a reader that
            // reserves the whole rectangle would need 200,001 × 16,384 places, more than three
            // billion, for about 200,000 cells.
            worksheet_write_string(ws, 0, 0, "상품명", nullptr);
            for (lxw_row_t r = 1; r <= 200000; ++r)
                worksheet_write_number(ws, r, 16383, double(r), nullptr);
        },
        true));
    open(0);
    load(path);
    ImportFrame* f = m_win->Frame();
    EXPECT_EQ(f->lblDataCnt()->text(), QStringLiteral("200,000")) << boxes();
    EXPECT_EQ(f->spList()->MaxCols(), 2);
    EXPECT_EQ(f->spList()->GetText(2, 200000), QStringLiteral("200000"));

    // The book is read once more without the window, because the table keeps the sheet's own
    // shape: 200,001 rows with the header and 16,384 columns. The grid above showed the packed
    // form with 2 columns.
    SheetBook book;
    ASSERT_TRUE(book.Open(path));
    SheetTable t;
    ASSERT_TRUE(book.ReadSheet(0, &t));
    EXPECT_EQ(t.RowCount(), 200001);
    EXPECT_EQ(t.ColCount(), 16384);
    EXPECT_EQ(t.Cell(200000, 16383), QStringLiteral("200000"));
    // The bound covers the cells and the grid's share together. 64 MB is far below what a single
    // byte for each place of the full rectangle would take, so a return to dense storage fails
    // here.
    EXPECT_LT(t.Bytes() + t.GridBytes(), qint64(64) << 20);

    // the same sheet under a bound of 4 MB: refused, the grid left empty
    SheetTable::SetLimit(qint64(4) << 20);
    TestEnv::Clear();
    load(path);
    // The limit is static and outlives this window. It is set back directly after the load, ahead
    // of the checks, so that other sheets are not measured against 4 MB.
    SheetTable::SetLimit(0);
    EXPECT_TRUE(HasBox(QStringLiteral("시트의 자료가 너무 많아 불러올 수 없습니다.(한도 4MB)"))) << boxes();
    EXPECT_EQ(f->lblDataCnt()->text(), QStringLiteral("0"));
    EXPECT_EQ(f->spList()->MaxRows(), 0);
}

// Rows stored together in one transaction see each other: a code given
// twice makes one product (the second row is an existing code), rows
// without a code take the next free ones, and a row the database refuses
// inside the group takes back only itself.
TEST_F(ImportWindowTest, RowsStoredTogetherSeeEachOtherAndFailAlone)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO pclass (code, name, plevel, fullpath) VALUES ('0100', '공구', 1, '01000000'), "
         "('0001', '분류1', 2, '01000001')");
    // The trigger refuses the product row itself. An insert holding several products fails as a
    // whole because of that one row, so the import has to separate it from its neighbours to keep
    // them.
    Exec("CREATE TRIGGER refuse_name BEFORE INSERT ON product_m FOR EACH ROW "
         "BEGIN IF NEW.name = '거부' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END");
    const QString path = file(QStringLiteral("group.xlsx"));
    ASSERT_TRUE(SheetFiles::WriteXlsx(path, {{QStringLiteral("S"),
                                              {{QStringLiteral("상품명"), QStringLiteral("상품코드"), QStringLiteral("매입가")},
                                               {QStringLiteral("처음"), QStringLiteral("000007"), QStringLiteral("#1")},
                                               {QStringLiteral("둘째"), QStringLiteral("000007"), QStringLiteral("#2")},
                                               {QStringLiteral("코드없음"), QString(), QStringLiteral("#3")},
                                               {QStringLiteral("거부"), QStringLiteral("000009"), QStringLiteral("#4")},
                                               {QStringLiteral("또없음"), QString(), QStringLiteral("#5")}}}}));
    open(0);
    load(path);
    run({Yes, Yes, Yes});
    // The first row with 000007 belongs to the same group and may not be committed yet when the
    // second is looked at. It has to count as existing all the same, or the insert would run into
    // a duplicate key.
    EXPECT_TRUE(log().contains(QStringLiteral("존재하는 상품코드 입니다. 코드:000007"))) << log().toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("5행의 자료저장을 실패하였습니다.")));
    EXPECT_TRUE(log().contains(QStringLiteral("3건의 자료를 가져오기 하였습니다.")));
    EXPECT_EQ(Text("SELECT name FROM product_m WHERE code = '000007'"), QStringLiteral("처음"));
    EXPECT_EQ(Text("SELECT name FROM product_m WHERE code = '000008'"), QStringLiteral("코드없음"));
    // 000009 was asked for by the refused row and is free again once that row is taken back, so
    // the last row without a code receives it. The row before it had taken 000008, the next after
    // 000007.
    EXPECT_EQ(Text("SELECT name FROM product_m WHERE code = '000009'"), QStringLiteral("또없음"));
    EXPECT_EQ(Count(QStringLiteral("product_d"), QStringLiteral("pcode = '000007' AND buyprice = 1")), 2);
    EXPECT_TRUE(bold(1) && bold(3) && bold(5));
    EXPECT_FALSE(bold(2) || bold(4));
}

// A price list goes in by a statement a table for each group of products,
// not a statement a row: the products, site rows, opening and current
// stock and numbered prices of thirty products in a handful of inserts,
// each row as a row at a time would have stored it.
TEST_F(ImportWindowTest, AGroupOfNewProductsGoesInByOneInsertATable)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO pclass (code, name, plevel, fullpath) VALUES ('0100', '공구', 1, '01000000'), ('0001', '분류1', 2, '01000001')");
    std::vector<QStringList> rows{{QStringLiteral("상품명"), QStringLiteral("상품코드"), QStringLiteral("매입가"), QStringLiteral("매출가"),
                                   QStringLiteral("기초재고"), QStringLiteral("다중단가2")}};
    // The values are built so that the sums below can be worked out: buying price 100 + i, selling
    // price 200 + i, quantity i modulo 3, and numbered price 2 for odd i only.
    for (int i = 1; i <= 30; ++i)
        rows.push_back({QStringLiteral("품목%1").arg(i), QStringLiteral("Q%1").arg(i, 5, 10, QLatin1Char('0')),
                        QStringLiteral("#%1").arg(100 + i), QStringLiteral("#%1").arg(200 + i), QStringLiteral("#%1").arg(i % 3),
                        i % 2 ? QStringLiteral("#%1").arg(300 + i) : QString()});
    const QString path = file(QStringLiteral("pricelist.xlsx"));
    ASSERT_TRUE(SheetFiles::WriteXlsx(path, {{QStringLiteral("S"), rows}}));
    open(0);
    load(path);
    // Com_insert counts the insert statements of one session. The reading is meaningful only
    // because it goes through the same query service, and so the same connection, as the import.
    // It is read before and after, as earlier inserts are in the count too.
    auto inserts = [] {
        return VbVal(modMySQL_Func::Query(QStringLiteral("SHOW SESSION STATUS LIKE 'Com_insert'")).Row(0).Text(1));
    };
    const double before = inserts();
    run({Yes, Yes, Yes});
    const double sent = inserts() - before;
    EXPECT_TRUE(log().contains(QStringLiteral("30건의 자료를 가져오기 하였습니다."))) << log().toStdString();
    // Stored singly, thirty products would need at least 30 inserts in each of four tables and 15
    // for the numbered prices, 135 in all. The limit of 10 leaves room for a few other statements
    // but not for a return to that.
    EXPECT_LE(sent, 10) << "inserts sent for 30 products";
    // The numbers 1 to 30 add up to 465. The buying prices are thus 30 × 100 + 465 = 3465, doubled
    // for the two sites to 6930; the selling prices are 6465, doubled to 12930.
    EXPECT_EQ(Text("SELECT CONCAT_WS('/', COUNT(*), SUM(buyprice), SUM(saleprice)) FROM product_d WHERE pcode LIKE 'Q%'"),
              QStringLiteral("60/%1/%2").arg(2 * (30 * 100 + 465)).arg(2 * (30 * 200 + 465)));
    // A product has one opening line for each pair of site and storehouse, and each line carries
    // the buying price. The quantity stands in one of them only: i modulo 3 over thirty products
    // gives 30, and it is not multiplied by the pairs.
    EXPECT_EQ(Text("SELECT CONCAT_WS('/', COUNT(*), SUM(qnt), SUM(price)) FROM invn_base WHERE pcode LIKE 'Q%'"),
              QStringLiteral("%1/30/%2").arg(30 * Count(QStringLiteral("office")) * Count(QStringLiteral("storehouse")))
                  .arg(Count(QStringLiteral("office")) * Count(QStringLiteral("storehouse")) * (30 * 100 + 465)));
    EXPECT_EQ(Text("SELECT CONCAT_WS('/', COUNT(*), SUM(qnt)) FROM invn_real WHERE pcode LIKE 'Q%'"),
              QStringLiteral("%1/30").arg(30 * Count(QStringLiteral("office")) * Count(QStringLiteral("storehouse"))));
    EXPECT_EQ(Text("SELECT qnt FROM invn_real WHERE pcode = 'Q00002' AND ocode = 1 AND scode = 1"), QStringLiteral("2"));
    // A product with numbered price 2 alone has price 1 at 0.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(pseq, '=', price) ORDER BY pseq) FROM multy_price WHERE pcode = 'Q00003'"),
              QStringLiteral("1=0,2=303"));
    // The fifteen odd products have two lines each, price 1 at 0 and price 2 as given, which makes
    // 30. The even ones have none.
    EXPECT_EQ(Count(QStringLiteral("multy_price"), QStringLiteral("pcode LIKE 'Q%'")), 30);
    EXPECT_TRUE(bold(1) && bold(30));
}

// In overwrite mode a code met twice in one group is made by its first row
// and written over by its second, as when each row went in alone.
TEST_F(ImportWindowTest, ACodeTwiceInOneGroupIsMadeThenWrittenOver)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO pclass (code, name, plevel, fullpath) VALUES ('0100', '공구', 1, '01000000'), ('0001', '분류1', 2, '01000001')");
    const QString path = file(QStringLiteral("twice.xlsx"));
    ASSERT_TRUE(SheetFiles::WriteXlsx(path, {{QStringLiteral("S"),
                                              {{QStringLiteral("상품명"), QStringLiteral("상품코드"), QStringLiteral("매출가")},
                                               {QStringLiteral("먼저"), QStringLiteral("R00001"), QStringLiteral("#10")},
                                               {QStringLiteral("다른것"), QStringLiteral("R00002"), QStringLiteral("#20")},
                                               {QStringLiteral("나중"), QStringLiteral("R00001"), QStringLiteral("#30")}}}}));
    auto* w = open(0);
    w->findChild<QComboBox*>(QStringLiteral("cmbEditMode"))->setCurrentIndex(1);
    load(path);
    run({Yes, Yes, Yes});
    // A row that writes over a product counts as imported just like one that makes it, so three
    // rows give 3 although only two products result.
    EXPECT_TRUE(log().contains(QStringLiteral("3건의 자료를 가져오기 하였습니다."))) << log().toStdString();
    EXPECT_EQ(Text("SELECT name FROM product_m WHERE code = 'R00001'"), QStringLiteral("나중"));
    // DISTINCT reduces the site lines to their different prices. A single 30 shows that the second
    // row reached each site and that no line kept the 10 of the first.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(DISTINCT saleprice) FROM product_d WHERE pcode = 'R00001'"), QStringLiteral("30"));
    // Writing over must not add stock lines again. The count has to stay at one line for each pair
    // of site and storehouse, as for a product met once.
    EXPECT_EQ(Count(QStringLiteral("invn_real"), QStringLiteral("pcode = 'R00001'")),
              Count(QStringLiteral("office")) * Count(QStringLiteral("storehouse")));
    EXPECT_TRUE(bold(1) && bold(2) && bold(3));
}

// On a firm without a class the import makes the first one, "미분류", and
// puts its products there: the product list and the picker show them.
TEST_F(ImportWindowTest, ProductsImportedBeforeAnyClassGoIntoAClassTheListAndThePickerShow)
{
    REQUIRE_FIRM();
    ASSERT_EQ(Count(QStringLiteral("pclass")), 0);
    ProductForms::Register();
    const QString path = file(QStringLiteral("noclass.xlsx"));
    ASSERT_TRUE(SheetFiles::WriteXlsx(path, {{QStringLiteral("S"),
                                              {{QStringLiteral("상품명"), QStringLiteral("규격"), QStringLiteral("상품코드")},
                                               {QStringLiteral("앵커볼트"), QStringLiteral("M10"), QStringLiteral("I00001")},
                                               {QStringLiteral("스패너"), QStringLiteral("17mm"), QString()},
                                               {QStringLiteral("드릴날"), QString(), QStringLiteral("I00003")}}}}));
    open(0);
    load(path);
    run({Yes, Yes});
    EXPECT_TRUE(log().contains(QStringLiteral("등록된 분류가 없어 대분류, 중분류, 소분류 「미분류」을(를) 만들었습니다.")))
        << log().toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("3건의 자료를 가져오기 하였습니다."))) << log().toStdString();
    // One class is made on each of the three levels, all with the same name. Products belong to
    // the bottom level, so the class they need is 0003 with the path 01010003.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT_WS('/', code, name, plevel, fullpath) ORDER BY code) FROM pclass"),
              QStringLiteral("0001/미분류/0/01000000,0002/미분류/1/01010000,0003/미분류/2/01010003"));
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(code, ':', classcode) ORDER BY code) FROM product_m WHERE name IN "
                   "('앵커볼트', '스패너', '드릴날')"),
              QStringLiteral("000001:0003,I00001:0003,I00003:0003"));
    m_win->Unload();
    m_win = nullptr;

    // The list opens on the new class with its three products; with every
    // class it also shows the firm's older products that name no class.
    auto* list = new FrmProd_admin;
    list->Load();
    EXPECT_EQ(list->GetClassCode(-2), QStringLiteral("0003"));
    // The list is ordered by name and not by code, which is why I00003 comes before 000001.
    EXPECT_EQ(GridRows(list->spPList(), {FrmProd_admin::ColCode, FrmProd_admin::ColName}),
              QStringList({"I00003|드릴날", "000001|스패너", "I00001|앵커볼트"}));
    EXPECT_EQ(list->lblRecCount(0)->text(), QStringLiteral("3"));
    QTest::mouseClick(list->chkAllPList(), Qt::LeftButton);
    // With all classes shown, the products without a class appear with an empty class column. They
    // have to stay visible, since a list joined strictly to the classes would drop them.
    EXPECT_EQ(GridRows(list->spPList(), {FrmProd_admin::ColCode, FrmProd_admin::ColClass, FrmProd_admin::ColName}),
              QStringList({"P00003||공구세트", "P00002||너트", "I00003|미분류|드릴날", "P00001||볼트",
                           "000001|미분류|스패너", "I00001|미분류|앵커볼트"}));
    EXPECT_EQ(list->lblRecCount(1)->text(), QStringLiteral("6"));
    list->Unload();

    // The picker finds them by name and by code, and a product without a class too.
    for (const char* word : {"스패너", "I00003", "볼트"}) {
        auto* p = new FrmProd_sel;
        p->Load();
        // At least one hit is asked for and not exactly one, because a word may be part of several
        // names: "볼트" also occurs in "앵커볼트".
        EXPECT_GE(p->FindRecords(QString::fromUtf8(word)), 1) << word;
        p->Unload();
    }
    auto* p = new FrmProd_sel;
    p->Load();
    ASSERT_EQ(p->FindRecords(QStringLiteral("I00003")), 1);
    // The result is one text with its fields separated by a NUL character, the code first and the
    // name second. Code that takes it apart has to split at that character and must not treat it
    // as a C string.
    EXPECT_TRUE(p->Result().startsWith(QStringLiteral("I00003") + QChar(0) + QStringLiteral("드릴날"))) << p->Result().toStdString();
    p->Unload();
}

// 덮어쓰기 writes the sheet's class; a row without one keeps the product's
// class, or gives the default class to a product whose class is empty or gone.
TEST_F(ImportWindowTest, OverwriteWritesTheClassAndMendsAClassThatIsGone)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO pclass (code, name, plevel, fullpath) VALUES ('0100', '공구', 1, '01000000'), "
         "('0001', '분류1', 2, '01000001'), ('0002', '배관', 2, '01000002')");
    // Three starting points are made: P00001 has an empty class, P00002 one that pclass does not
    // contain, and the remaining products the valid class 0002.
    Exec("UPDATE product_m SET classcode = CASE code WHEN 'P00001' THEN '' WHEN 'P00002' THEN '0999' ELSE '0002' END");
    const QString path = file(QStringLiteral("overclass.xlsx"));
    ASSERT_TRUE(SheetFiles::WriteXlsx(path, {{QStringLiteral("S"),
                                              {{QStringLiteral("상품코드"), QStringLiteral("상품명"), QStringLiteral("분류명")},
                                               {QStringLiteral("P00001"), QStringLiteral("볼트"), QStringLiteral("볼트류")},
                                               {QStringLiteral("P00002"), QStringLiteral("너트"), QString()},
                                               {QStringLiteral("P00003"), QStringLiteral("공구세트"), QString()}}}}));
    auto* w = open(0);
    w->cmbEditMode()->setCurrentIndex(1);
    load(path);
    run({Yes, Yes});
    EXPECT_TRUE(log().contains(QStringLiteral("3건의 자료를 가져오기 하였습니다."))) << log().toStdString();
    const QString made = Text("SELECT code FROM pclass WHERE name = '볼트류'");
    // The check has to come before the comparison below. With an empty code the expected text
    // would read "P00001:", and a product left without a class would pass.
    ASSERT_FALSE(made.isEmpty());
    // P00001 takes the class the sheet names, P00002 gets the default 0001 in place of the lost
    // 0999, and P00003 keeps 0002 because its cell is empty. P00004 is not in the sheet and shows
    // that other products are left alone.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(code, ':', classcode) ORDER BY code) FROM product_m WHERE code LIKE 'P%'"),
              QStringLiteral("P00001:%1,P00002:0001,P00003:0002,P00004:0002").arg(made));
}

// Texts are cut as the saves count them: a column's width in characters (a
// euckr VARCHAR(30) holds 30 Hangul), the firm's length options in bytes.
TEST_F(ImportWindowTest, TextsAreCutToTheColumnsCharactersAndTheOptionsBytes)
{
    REQUIRE_FIRM();
    Exec("ALTER TABLE customer MODIFY bigo VARCHAR(30) NOT NULL DEFAULT ''");
    // Each case gives the lengths in the sheet and the lengths expected in the database. Both
    // columns hold 30 characters; the cases stay below the limit, meet it, and pass it by one,
    // first in one column and then in the other.
    struct Case {
        int bigo, ceo;          // Hangul characters in the sheet
        int keptBigo, keptCeo;  // stored
        const char* log;        // a cut logged, or nullptr
    } cases[] = {
        {16, 10, 16, 10, nullptr},
        {30, 25, 30, 25, nullptr},  // the Part's 20 bytes of 대표자 are the column's 30 characters
        {31, 30, 30, 30, "4행의 비고 길이가 너무 깁니다.(최대 30자) 길이만큼 자동으로 짤립니다."},
        {5, 31, 5, 30, "5행의 대표자 길이가 너무 깁니다.(최대 30자) 길이만큼 자동으로 짤립니다."},
    };
    std::vector<QStringList> rows{{QStringLiteral("상호"), QStringLiteral("비고"), QStringLiteral("대표자"), QStringLiteral("코드")}};
    int n = 0;
    // The counter gives each case its name and its code, T00001 to T00004. The log names the sheet
    // row, which is one higher, so the third case is found under row 4.
    for (const Case& c : cases)
        rows.push_back(QStringList{QStringLiteral("거래처%1").arg(++n), QString(c.bigo, u'비'), QString(c.ceo, u'대'),
                            QStringLiteral("T0000%1").arg(n)});
    const QString path = file(QStringLiteral("cuts.xlsx"));
    ASSERT_TRUE(SheetFiles::WriteXlsx(path, {{QStringLiteral("S"), rows}}));
    auto* w = open(1);
    load(path);
    w->cmbVATType()->setCurrentIndex(2);
    run({Yes, Yes, Yes});
    EXPECT_TRUE(log().contains(QStringLiteral("4건의 자료를 가져오기 하였습니다."))) << log().toStdString();
    n = 0;
    for (const Case& c : cases) {
        ++n;
        // CHAR_LENGTH counts characters, which is how the column width is meant. LENGTH would
        // count bytes and give 60 for 30 Hangul at two bytes each.
        EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT(CHAR_LENGTH(bigo), '/', CHAR_LENGTH(ceoname)) FROM customer WHERE code = 'T0000%1'").arg(n)),
                  QStringLiteral("%1/%2").arg(c.keptBigo).arg(c.keptCeo))
            << "row " << n + 1;
        if (c.log)
            EXPECT_TRUE(log().contains(QString::fromUtf8(c.log))) << log().toStdString();
    }
    w->Unload();
    m_win = nullptr;

    // The firm's option counts bytes and says so.
    const QString ppath = file(QStringLiteral("namecut.xlsx"));
    // The first name has 20 Hangul, exactly the 40 bytes that the option allows here, and its unit
    // fills the 10 characters of its column. The second name has 25, or 50 bytes, and loses its
    // last five characters.
    ASSERT_TRUE(SheetFiles::WriteXlsx(ppath, {{QStringLiteral("S"),
                                               {{QStringLiteral("상품명"), QStringLiteral("단위"), QStringLiteral("상품코드")},
                                                {QString(20, u'상'), QString(10, u'단'), QStringLiteral("N00001")},
                                                {QString(25, u'품'), QStringLiteral("EA"), QStringLiteral("N00002")}}}}));
    open(0);
    load(ppath);
    run({Yes, Yes, Yes});
    // Limits that are met but not passed must not be reported, so sheet row 2 may not appear in
    // the log at all. It would if the unit were measured in bytes, as 10 Hangul are 20 bytes.
    EXPECT_FALSE(log().contains(QStringLiteral("2행의"))) << log().toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("3행의 상품명 길이가 너무 깁니다.(최대 40바이트(한글 20자)) 길이만큼 자동으로 짤립니다.")))
        << log().toStdString();
    EXPECT_EQ(Text("SELECT CONCAT(name, '/', unit) FROM product_m WHERE code = 'N00001'"), QString(20, u'상') + '/' + QString(10, u'단'));
    EXPECT_EQ(Text("SELECT name FROM product_m WHERE code = 'N00002'"), QString(20, u'품'));
}
