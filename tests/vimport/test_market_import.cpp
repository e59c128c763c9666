// The market-order window driven as a user drives it: a market chosen, its
// template kept, an order sheet read and imported into waiting sales, the
// customers found or made, the packages closed by their free-gift lines.
#include "vimport/FrmTool_BatchSaleReady.h"
#include "VimportFixture.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/modVerifyRule.h"
#include "ui/controls/ucFindBox.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {
using R = FrmTool_BatchSaleReady;

// open() sets m_win and log() casts it back to R, so a test has to open the window before it reads
// the log. Opening a second window replaces m_win, and log() then reads the new one.
class MarketImportTest : public VimportTest {
protected:
    void SetUp() override
    {
        // The base SetUp comes first because db is asked for its state right after it. Without a
        // usable database the method returns here and none of the seeding statements run.
        VimportTest::SetUp();
        if (!db.Ok())
            return;
        // The codes differ from the combo positions, so the two cannot be confused in a result:
        // the deliver at index 1 ends up in the lines as code 3.
        Exec("INSERT INTO t_market (code, name) VALUES (2, '마켓A'), (3, '마켓B')");
        Exec("INSERT INTO t_deliver (code, name) VALUES (2, '택배1'), (3, '택배2')");
        // The sheets name products by code2: M-1 leads to P00001, M-2 to P00002 and SET to P00003,
        // which the import breaks up into its parts.
        Exec("UPDATE product_m SET code2 = 'M-1' WHERE code = 'P00001'");
        Exec("UPDATE product_m SET code2 = 'M-2' WHERE code = 'P00002'");
        Exec("UPDATE product_m SET code2 = 'SET' WHERE code = 'P00003'");
        // In the first test these prices show up in the parts of the set: one SET becomes 2 x 700
        // = 1400 and 4 x 50 = 200, and its sheet total of 5000 appears in no line. A plain M-1
        // line is priced from the sheet instead, 2000 / 2 = 1000.
        Exec("UPDATE product_d SET saleprice = 700 WHERE pcode = 'P00001'");
        Exec("UPDATE product_d SET saleprice = 50 WHERE pcode = 'P00002'");
        // Name and recetel equal the recipient in the first two order rows, which is how those
        // rows find this customer. Its hpno is the second row's 01055556666 written with dashes,
        // so the number must be compared without them to be seen as already known.
        Exec("UPDATE customer SET compname = '홍길동상회', recetel = '010-1111-2222', hpno = '010-5555-6666', regdate = '2024-01-01' "
             "WHERE code = 'C0000002'");
        // This name begins with the orderer of ORD5 but goes on after it. That order still has to
        // make a new customer, so a name that merely starts alike is no match.
        Exec("UPDATE customer SET compname = '계산안함' WHERE code = 'C0000003'");
    }
    R* open(const QString& path)
    {
        // The path is stored before the window is made because the window takes its first file
        // from this setting: no test calls OpenExcelFile for the sheet it passes here.
        VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("DataImp"), QStringLiteral("ExcelFilePath"), path);
        auto* w = new R;
        m_win = w;
        w->Load();
        w->Show();
        return w;
    }
    void chooseMarket(R* w, const QString& name)
    {
        const int i = w->cmbMarket()->findText(name);
        w->cmbMarket()->setCurrentIndex(i);
        // Qt emits activated only when the user picks an entry, not on setCurrentIndex, so the
        // signal is sent by hand. Without it, whatever the window does on a user's choice would
        // not run.
        emit w->cmbMarket()->activated(i);
    }
    QString log() const { return static_cast<R*>(m_win)->Frame()->LogText(); }
    QString tplValue(const QString& key)
    {
        // The default tells a key that was never written from one stored as an empty text.
        return VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("EXCEL_SALEREADY"), key, QStringLiteral("<none>"));
    }
};

// The first list is the header. Data rows 1 and 2 share one recipient, 3 and 4 another, and 5
// stands alone, which gives the package numbers something to run on and restart over. The tests
// address these rows by position in messages, CustCode() and bold(), so a row put in between
// shifts all of those.
const std::vector<QStringList> kOrders{
    {"상품코드", "명(거래처)", "Tel(거래처)", "HP(거래처)", "명(배송처)", "Tel (배송처)", "HP(배송처)", "주소일반(배송처)",
     "주소상세(배송처)", "수량", "합계", "주문번호", "추가상품", "정산금액", "배송비(선/착)", "메모"},
    {"M-1", "홍길동", "02-1", "010-9", "홍길동상회", "010-1111-2222", "010-3333-4444", "서울", "1층", "#2", "#2000", "ORD1",
     "[M-2]-3개(+300원)", "12,000", "선불", "첫줄"},
    {"SET", "홍길동", "02-1", "010-9", "홍길동상회", "010-1111-2222", "01055556666", "서울", "1층", "#1", "#5000", "ORD2", "", "",
     "착불", ""},
    {"M-1", "김신규", "031-5", "010-7777", "김신규", "010-7777", "", "부산", "", "#1", "#1000", "ORD3", "[ZZZ](+1원)", "", "", ""},
    {"M-1", "김신규", "031-5", "010-7777", "김신규", "", "", "부산", "2층", "#1", "#1000", "ORD4", "", "", "", ""},
    {"M-1", "계산", "", "", "계산", "", "", "대전", "2층", "#1", "#500", "ORD5", "", "", "", ""},
};
}

TEST_F(MarketImportTest, AnOrderSheetBecomesWaitingSalesInPackages)
{
    REQUIRE_FIRM();
    const QString path = sheet(QStringLiteral("orders.xlsx"), kOrders);
    R* w = open(path);
    ImportFrame* f = w->Frame();
    EXPECT_EQ(f->lblDataCnt()->text(), QStringLiteral("5"));
    // a header that differs from the caption only by a blank is chosen
    EXPECT_EQ(f->Combo(0, R::fRecTel)->currentText(), QStringLiteral("Tel (배송처)"));
    // The starting point for the presence checks at the end of the test: opening the window alone
    // writes no row for this user.
    EXPECT_EQ(Count(QStringLiteral("t_userlogon"), QStringLiteral("c_user = '01'")), 0);
    // The market is chosen before any option is set, because the settings are stored under keys
    // that carry the market's name.
    chooseMarket(w, QStringLiteral("마켓A"));
    w->cmbDeliver()->setCurrentIndex(1);
    emit w->cmbDeliver()->activated(1);
    w->htField(0)->setText(QStringLiteral("착불"));
    // setText does not emit editingFinished, which Qt sends on Enter or loss of focus, so the test
    // sends it to have the field stored.
    emit w->htField(0)->editingFinished();
    assign(f, R::fBigo, QStringLiteral("메모"));
    EXPECT_EQ(tplValue(QStringLiteral("마켓A1")), QStringLiteral("메모"));
    EXPECT_EQ(tplValue(QStringLiteral("마켓A_RECEIP_TTYPE")), QStringLiteral("착불"));
    // The setting keeps the combo index, 1, while the lines imported below carry the deliver's
    // code, 3.
    EXPECT_EQ(tplValue(QStringLiteral("SALE_READY_BASE_DELIVER_마켓A")), QStringLiteral("1"));

    // backup question; warnings (no address detail, unknown item): go on
    press(w->btnImport(), {Yes, Yes});
    // Messages count the rows of the sheet with its header as row 1, whereas CustCode() and bold()
    // count data rows from 1. Row:4 is therefore data row 3, the order ORD3.
    EXPECT_TRUE(log().contains(QStringLiteral("Row:4 주소상세(배송처) 정보가 없습니다.")));
    EXPECT_TRUE(log().contains(QStringLiteral("Row:4 등록되지 않은 상품코드(ZZZ)는 건너뜁니다.")));
    EXPECT_TRUE(log().contains(QStringLiteral("5건의 자료를 가져오기 하였습니다."))) << log().toStdString();
    EXPECT_TRUE(HasBox(QStringLiteral("작업이 완료되었습니다.")));
    EXPECT_TRUE(bold(f, 1) && bold(f, 5));

    const QString cols = QStringLiteral("CONCAT_WS('|', ccode, pcode, qnt, price, total, packageno, countamt, setcode, receipttype, "
                                        "c_market, c_deliver, bigo, chknum)");
    // Ordering by code gives the lines in the order they were numbered. GROUP_CONCAT cuts its
    // result at the server's group_concat_max_len, so many more order rows could shorten the text
    // compared here.
    const QString lines = Text(QStringLiteral("SELECT GROUP_CONCAT(%1 ORDER BY code SEPARATOR '\\n') FROM sale_ready").arg(cols));
    const QString c = w->CustCode(3);
    EXPECT_EQ(c, QStringLiteral("00000001"));
    // Data row 4 has no recipient phone, yet it must find the customer that row 3 has just made
    // and not make a second one.
    EXPECT_EQ(w->CustCode(4), c);
    // Package numbers run on through a customer's rows and restart with the next customer: ORD1
    // takes 1 and 2, ORD2 takes 3 and 4, ORD3 begins at 1 again. The 100686 line has no package
    // number and comes once after a customer's last row, so ORD1 and ORD3 have none. The added
    // item "[M-2]-3개(+300원)" is 3 pieces for 300 in all, hence price 100. CONCAT_WS leaves out
    // NULL fields, so a NULL would shift the columns and fail the comparison.
    const QString want = QStringLiteral("C0000002|P00001|2|1000|2000|1|12000||1|2|3|첫줄|ORD1\n"
                                        "C0000002|P00002|3|100|300|2|0||1|2|3|첫줄|ORD1\n"
                                        "C0000002|P00001|2|700|1400|3|0|SET|2|2|3||ORD2\n"
                                        "C0000002|P00002|4|50|200|4|0|SET|2|2|3||ORD2\n"
                                        "C0000002|100686|1|0|0||0|SET|2|2|3||ORD2\n"
                                        "00000001|P00001|1|1000|1000|1|0||0|2|3||ORD3\n"
                                        "00000001|P00001|1|1000|1000|2|0||0|2|3||ORD4\n"
                                        "00000001|100686|1|0|0||0||0|2|3||ORD4\n"
                                        "00000002|P00001|1|500|500|1|0||0|2|3||ORD5\n"
                                        "00000002|100686|1|0|0||0||0|2|3||ORD5");
    EXPECT_EQ(lines, want);
    // every line's total is its amount and tax
    EXPECT_EQ(Count(QStringLiteral("sale_ready"), QStringLiteral("ABS(total - amount - tax + dc) > 0.001")), 0);

    // the found customer: recipient data, an extra number, never its own mobile
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', recename, addr41, addr42, telno3, telno4) FROM customer WHERE code = 'C0000002'"),
              QStringLiteral("홍길동상회|서울|1층|010-3333-4444|"));
    // a new customer for every orderer found nowhere; an empty phone matches nobody
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', compname, compalias, telno1, telno2, hpno, part, charge, recename) FROM customer "
                   "WHERE code = '00000001'"),
              QStringLiteral("김신규|김신규|031-5|010-7777|010-7777|2|01|김신규"));
    EXPECT_EQ(Text("SELECT compname FROM customer WHERE code = '00000002'"), QStringLiteral("계산"));
    EXPECT_EQ(Count(QStringLiteral("cust_base"), QStringLiteral("ccode IN ('00000001', '00000002')")), 2);

    // the same sheet again: its order numbers are already waiting
    press(w->btnImport(), {Yes, Yes});
    EXPECT_TRUE(HasBox(QStringLiteral("2 : 행에서 중복된 고유번호가 있습니다. 이미 등록된 대기매출입니다.")));
    EXPECT_TRUE(log().contains(QStringLiteral("작업중단!")));
    // Ten is the count after the first run: 2 lines for ORD1, 3 for ORD2, 1 for ORD3 and 2 each
    // for ORD4 and ORD5. The second run stops at its first data row and adds nothing.
    EXPECT_EQ(Count(QStringLiteral("sale_ready")), 10);

    // the presence row is kept while the window is open and cleared when it closes
    EXPECT_TRUE(w->Timer1()->isActive());
    // The handler is called directly so that the test need not wait for the timer's interval.
    w->Timer1_Timer();
    EXPECT_EQ(Count(QStringLiteral("t_userlogon"), QStringLiteral("c_user = '01' AND mdate <> '0000-00-00'")), 1);
    w->Unload();
    m_win = nullptr;
    // Closing does not delete the row; it sets mdate to the zero date, which is how a closed
    // window is told from an open one.
    EXPECT_EQ(Count(QStringLiteral("t_userlogon"), QStringLiteral("c_user = '01' AND mdate = '0000-00-00'")), 1);
}

TEST_F(MarketImportTest, TheTemplateOfAMarketComesBackAndOthersKeepTheirs)
{
    REQUIRE_FIRM();
    const QString path = sheet(QStringLiteral("tpl.xlsx"), kOrders);
    R* w = open(path);
    ImportFrame* f = w->Frame();
    chooseMarket(w, QStringLiteral("마켓A"));
    assign(f, R::fBigo, QStringLiteral("메모"));
    // A header other than the one the window picks by itself, "Tel (배송처)", is assigned here. Only
    // so can a restored template be told from the automatic choice.
    assign(f, R::fRecTel, QStringLiteral("HP(배송처)"));
    QTest::mouseClick(w->chkMulti(4), Qt::LeftButton);
    w->htField(5)->setText(QStringLiteral("EA"));
    emit w->htField(5)->editingFinished();
    w->htField(3)->setText(QString());
    emit w->htField(3)->editingFinished();
    EXPECT_EQ(tplValue(QStringLiteral("마켓A_QNT_MULTI_4")), QStringLiteral("1"));

    // This market has no stored template, so each field must fall back to its default and nothing
    // of the first market's may remain on the form.
    chooseMarket(w, QStringLiteral("마켓B"));
    EXPECT_EQ(f->Combo(0, R::fBigo)->currentIndex(), 0);
    EXPECT_EQ(f->Combo(0, R::fRecTel)->currentText(), QStringLiteral("Tel (배송처)"));
    EXPECT_FALSE(w->chkMulti(4)->isChecked());
    EXPECT_EQ(w->htField(5)->text(), QStringLiteral("개"));

    // A new window proves that the values come from the stored settings and not from controls
    // still holding them.
    w->Unload();
    w = open(path);
    f = w->Frame();
    // the emptied division code was not stored
    EXPECT_EQ(w->htField(3)->text(), QStringLiteral("9999"));
    chooseMarket(w, QStringLiteral("마켓A"));
    EXPECT_EQ(f->Combo(0, R::fBigo)->currentText(), QStringLiteral("메모"));
    EXPECT_EQ(f->Combo(0, R::fRecTel)->currentText(), QStringLiteral("HP(배송처)"));
    EXPECT_TRUE(w->chkMulti(4)->isChecked());
    EXPECT_EQ(w->htField(5)->text(), QStringLiteral("EA"));
}

TEST_F(MarketImportTest, RequiredChoicesAndABadRowStopOrSkip)
{
    REQUIRE_FIRM();
    // Each row meets a different rule: sheet row 2 has quantity 0, row 3 no readable date, row 4
    // an empty date, and row 5 a name that cannot be stored. There is no order-number column,
    // which brings up one more question in the full run.
    const QString path = sheet(QStringLiteral("req.xlsx"), {{"상품코드", "명(거래처)", "수량", "합계", "일자"},
                                                           {"M-1", "가", "#0", "#100", "2024-03-01"},
                                                           {"M-1", "나", "#1", "#100", "언젠가"},
                                                           {"M-1", "다", "#1", "#100", ""},
                                                           {"M-1", "Nguyễn", "#1", "#100", "2024-03-01"}});
    R* w = open(path);
    ImportFrame* f = w->Frame();
    f->Combo(0, R::fOrdName)->setCurrentIndex(0);
    press(w->btnImport(), {Yes});
    EXPECT_TRUE(HasBox(QStringLiteral("거래처명는 필수입니다. 필드를 지정하세요.")));
    assign(f, R::fOrdName, QStringLiteral("명(거래처)"));
    w->fbUser()->SetCODE(QString());
    press(w->btnImport(), {Yes});
    EXPECT_TRUE(HasBox(QStringLiteral("담당자는 필수 입니다. 담당자를 선택하세요")));
    w->fbUser()->FindName(QStringLiteral("01"));
    // no order-number column: go on; backup; the bad date: go on
    press(w->btnImport(), {Yes, Yes, Yes});
    EXPECT_TRUE(log().contains(QStringLiteral("Row:2 수량이 0이어서 주상품(M-1) 라인을 만들지 않았습니다.")));
    EXPECT_TRUE(log().contains(QStringLiteral("Row:3 일자형식이 잘못되어 이 행을 가져오지 않았습니다.(언젠가)")));
    // a text the code page lacks: the row is refused, nothing of it stored
    EXPECT_TRUE(log().contains(QStringLiteral("Row:5 명(거래처)에 저장할 수 없는 문자 'ễ'(U+1EC5)가 있습니다. -> Nguyễn 이 행을 가져오지 않았습니다.")))
        << log().toStdString();
    // Row 2 is not in this list: its quantity of 0 leaves out the main product's line, but the row
    // itself is not refused.
    EXPECT_TRUE(log().contains(QStringLiteral("가져오지 못한 행: 3, 5"))) << log().toStdString();
    EXPECT_EQ(Count(QStringLiteral("customer"), QStringLiteral("compname LIKE 'Nguy%'")), 0);
    EXPECT_EQ(Count(QStringLiteral("sale_ready"), QStringLiteral("pcode = 'P00001'")), 1);
    // The one stored line comes from sheet row 4, whose date cell is empty. It gets 2024-03-05, a
    // day no cell of this sheet names, so the date was filled in by the import.
    EXPECT_EQ(Text("SELECT sdate FROM sale_ready WHERE pcode = 'P00001'"), QStringLiteral("2024-03-05"));
    EXPECT_FALSE(bold(f, 2));
}

TEST_F(MarketImportTest, ARegistrationNumberIsStoredFormattedAndFindsItsCustomerAgain)
{
    REQUIRE_FIRM();
    // a valid number: 123-45-6789 with the check digit the rule accepts
    QString biz;
    // The check digit is found by asking the rule itself, and the loop ends at the first digit
    // accepted. The ASSERT after it stops the test if none of the ten fits.
    for (int c = 0; c < 10 && biz.isEmpty(); ++c)
        if (modVerifyRule::BizNo_Check(QStringLiteral("123456789%1").arg(c)))
            biz = QStringLiteral("123456789%1").arg(c);
    ASSERT_FALSE(biz.isEmpty());
    // Ten digits are split 3-2-5, the form in which the customer's compsn is expected.
    const QString shown = biz.left(3) + QLatin1Char('-') + biz.mid(3, 2) + QLatin1Char('-') + biz.mid(5);
    const QString path = sheet(QStringLiteral("biz.xlsx"), {{"상품코드", "명(거래처)", "수량", "합계", "주문번호", "사업자번호", "상호", "추가상품"},
                                                           {"M-1", "대표", "#1", "#1000", "B1", biz, "가나상사", "[M-2](+50원)"}});
    R* w1 = open(path);
    press(w1->btnImport(), {Yes});
    EXPECT_TRUE(log().contains(QStringLiteral("1건의 자료를 가져오기 하였습니다."))) << log().toStdString() << boxes();
    const QString code = w1->CustCode(1);
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT(compname, '/', compsn) FROM customer WHERE code = '%1'").arg(code)),
              QStringLiteral("가나상사/") + shown);
    // The three lines are the main item, the added M-2 and the closing gift line, in that order;
    // only the first is not tax-free.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(proof ORDER BY code) FROM sale_ready"), QStringLiteral("전자계산서,면세계산서,면세계산서"));

    // another sheet, the same number written with its dashes: the same customer, renamed
    const QString again = sheet(QStringLiteral("biz2.xlsx"), {{"상품코드", "명(거래처)", "수량", "합계", "주문번호", "사업자번호", "상호"},
                                                             {"M-1", "대표", "#1", "#1000", "B2", shown, "가나상사(주)"}});
    w1->Frame()->txtPathExcel()->setText(again);
    w1->Frame()->OpenExcelFile(again);
    press(w1->btnImport(), {Yes});
    EXPECT_EQ(w1->CustCode(1), code);
    EXPECT_EQ(Text(QStringLiteral("SELECT compname FROM customer WHERE code = '%1'").arg(code)), QStringLiteral("가나상사(주)"));
    // Counting by number shows that the second sheet renamed the customer and made no second one
    // beside it.
    EXPECT_EQ(Count(QStringLiteral("customer"), QStringLiteral("compsn = '%1'").arg(shown)), 1);

    // a number stored earlier without its dashes still finds its customer
    QString other;
    for (int c = 0; c < 10 && other.isEmpty(); ++c)
        if (modVerifyRule::BizNo_Check(QStringLiteral("987654321%1").arg(c)))
            other = QStringLiteral("987654321%1").arg(c);
    ASSERT_FALSE(other.isEmpty());
    // The bare digits are written straight into the table, past the import's own formatting, so
    // the search has to find both spellings. The number differs from the first one, which already
    // belongs to another customer.
    Exec(QStringLiteral("UPDATE customer SET compsn = '%1' WHERE code = 'C0000003'").arg(other));
    const QString third = sheet(QStringLiteral("biz3.xlsx"), {{"상품코드", "명(거래처)", "수량", "합계", "주문번호", "사업자번호"},
                                                             {"M-1", "대표", "#1", "#1000", "B3", other}});
    w1->Frame()->txtPathExcel()->setText(third);
    w1->Frame()->OpenExcelFile(third);
    press(w1->btnImport(), {Yes});
    EXPECT_EQ(w1->CustCode(1), QStringLiteral("C0000003"));
}

TEST_F(MarketImportTest, ANameWithLikeWildcardsFindsItsCustomer)
{
    REQUIRE_FIRM();
    // _ % and ! are literal letters of the name, not patterns
    Exec("UPDATE customer SET compname = 'A_1!%상회', recetel = '010-2222-3333' WHERE code = 'C0000003'");
    // The condition 1 is true for every row, so this counts the whole table. The same count after
    // the import shows that the customer was found and not made anew under the same name.
    const int before = Count(QStringLiteral("customer"), QStringLiteral("1"));
    const QString path = sheet(QStringLiteral("like.xlsx"), {{"상품코드", "명(거래처)", "명(배송처)", "Tel (배송처)", "수량", "합계", "주문번호"},
                                                            {"M-1", "A_1!%상회", "A_1!%상회", "010-2222-3333", "#1", "#1000", "L1"}});
    R* w = open(path);
    press(w->btnImport(), {Yes});
    EXPECT_TRUE(log().contains(QStringLiteral("1건의 자료를 가져오기 하였습니다."))) << log().toStdString() << boxes();
    EXPECT_EQ(w->CustCode(1), QStringLiteral("C0000003"));
    EXPECT_EQ(Count(QStringLiteral("customer"), QStringLiteral("1")), before);
}
