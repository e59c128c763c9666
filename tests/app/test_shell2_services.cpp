// Shared small services: report settings, order text, picture paths,
// statement numbers, the customer look-up log and the cash drawer.
#include "Shell2Fixture.h"
#include "app/modMain_Services.h"
#include "core/db/cMySQL.h"
#include "core/util/AppEnv.h"
#include "core/util/VbSettings.h"
#include <QFile>

using namespace shell2;

namespace {
// Stores a value in the section that LoadCRPTSetting reads. Keys are the report name plus a
// suffix, such as FrmPrn_bill with _Margin or _SkipPreview, and the loader is given only the
// report name.
void SetCrpt(const QString& key, const QString& v)
{
    VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config_CRPTMargin"), key, v);
}
}

TEST(Shell2Services, MarginsInCentimetresBecomeTwips)
{
    struct Case { const char* text; int top, left, right, bottom; };
    // One centimetre is 1440 / 2.54, about 566.93 twips, so 1 gives 567, 2 gives 1134 and 1.27
    // exactly 720. Missing or non-numeric parts become 0, a unit after the number is ignored and a
    // fifth part is dropped: " 2cm, x ,1,1,9" gives 1134, 0, 567, 567.
    const Case cases[] = {
        {"1,2", 567, 1134, 0, 0},
        {"0,0,0,0", 0, 0, 0, 0},
        {"1.27", 720, 0, 0, 0},
        {" 2cm, x ,1,1,9", 1134, 0, 567, 567},
        {"", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Left uninitialised, so ParseCRPTMargins has to write all four entries, even for an empty
        // text.
        int m[4];
        modMain::ParseCRPTMargins(QString::fromUtf8(c.text), m);
        EXPECT_EQ(m[0], c.top) << c.text;
        EXPECT_EQ(m[1], c.left) << c.text;
        EXPECT_EQ(m[2], c.right) << c.text;
        EXPECT_EQ(m[3], c.bottom) << c.text;
    }
}

TEST(Shell2Services, ReportSettingsKeepTheTemplateWhereNothingIsSet)
{
    SetCrpt(QStringLiteral("FrmPrn_bill_Margin"), QStringLiteral("1,2"));
    ReportControl rpt;
    // These play the part of the template's own margins. The stored "1,2" names only top and left.
    // ParseCRPTMargins alone would give 0 for the other two, so the loader must tell a missing
    // part from a given one and leave 300 and 400 in place.
    rpt.MarginRight = 300;
    rpt.MarginBottom = 400;
    modMain::LoadCRPTSetting(rpt, QStringLiteral("FrmPrn_bill"));
    EXPECT_EQ(rpt.MarginTop, 567);
    EXPECT_EQ(rpt.MarginLeft, 1134);
    EXPECT_EQ(rpt.MarginRight, 300);
    EXPECT_EQ(rpt.MarginBottom, 400);
    // No SkipPreview value has been stored for this report yet, so this also checks the default.
    // It has to stay ahead of the loop that writes one.
    EXPECT_EQ(rpt.Destination, ReportControl::ToWindow);

    // Only exactly "1" skips the preview.
    const std::pair<const char*, int> skips[] = {{"1", ReportControl::ToPrinter}, {"01", ReportControl::ToWindow},
                                                 {"true", ReportControl::ToWindow}, {"", ReportControl::ToWindow}};
    for (const auto& [v, dest] : skips) {
        SetCrpt(QStringLiteral("FrmPrn_bill_SkipPreview"), QString::fromLatin1(v));
        // A fresh control for each value. With a shared one, the printer destination set by "1"
        // could carry over into the cases after it.
        ReportControl r;
        modMain::LoadCRPTSetting(r, QStringLiteral("FrmPrn_bill"));
        EXPECT_EQ(r.Destination, dest) << v;
    }
    // A printer that is not installed changes nothing.
    VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("A4일반_Printer"),
                            QStringLiteral("no such printer"));
    ReportControl r;
    modMain::LoadCRPTSetting(r, QStringLiteral("FrmPrn_bill"));
    // The unknown name is not copied into the control, and the next check shows that the user is
    // not told about it either.
    EXPECT_TRUE(r.PrinterName.isEmpty());
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
}

TEST(Shell2Services, TextBetweenMarkers)
{
    struct Case { const char* text; const char* start; const char* end; const char* want; };
    // With an end marker the text between comes back as it stands, so "[12,500]" gives "12,500".
    // With an empty end marker the rest of the text is reduced to its digits: "a:1,250원" gives
    // "1250" and "가:abc" gives nothing. An empty or absent start marker gives an empty result.
    const Case cases[] = {
        {"수량:3개", ":", "", "3"},
        {"[12,500]", "[", "]", "12,500"},
        {"가격 12", ":", "", ""},
        {"수량:3개", "", "", ""},
        {"", ":", "", ""},
        {"a:1,250원", ":", "", "1250"},
        {"x|y|z", "|", "|", ""},          // the end marker is the start marker itself
        {"[[7]]", "[", "]", "7"},          // the start marker nearest the end marker
        {"가:abc", ":", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modMain::GetTextBetween(QString::fromUtf8(c.text), QString::fromUtf8(c.start), QString::fromUtf8(c.end)),
                  QString::fromUtf8(c.want))
            << c.text;
    // Signs go the same way as commas, so a negative number comes out as a positive one.
    EXPECT_EQ(modMain::CleanNumText(QStringLiteral("-1,234+5")), QStringLiteral("12345"));
}

TEST(Shell2Services, PastedOrderTextGivesOneItemPerItemLine)
{
    const QString text = QStringLiteral("상품명:사과\n수량[2] 가격(1,000)\n상품명:배\n수량[1] 가격(500)");
    // The markers come in pairs: item name, quantity, price, and quantity for the whole text. The
    // empty last pair means there is no overall quantity. A line with the item marker gives the
    // name, and the line after it gives quantity and price.
    const QStringList items = modMain::ParseOrderText(text, QStringLiteral(":"), QStringLiteral("\n"), QStringLiteral("["),
                                                      QStringLiteral("]"), QStringLiteral("("), QStringLiteral(")"), {}, {});
    // Each entry is name;quantity;price with the thousands comma removed. The list ends with an
    // empty entry, so a caller that loops over it must skip that one and not count it as an item.
    EXPECT_EQ(items, (QStringList{QStringLiteral("사과;2;1000"), QStringLiteral("배;1;500"), QString()}));

    // The last line is never an item line.
    const QStringList more = modMain::ParseOrderText(text + QStringLiteral("\n상품명:귤"), QStringLiteral(":"), QStringLiteral("\n"),
                                                     QStringLiteral("["), QStringLiteral("]"), QStringLiteral("("),
                                                     QStringLiteral(")"), {}, {});
    // Two items and the closing empty entry, as before: the added line has no line after it and
    // yields nothing.
    EXPECT_EQ(more.size(), 3);

    // A quantity for the whole text: every item takes it and no price.
    const QString whole = QStringLiteral("총수량<5>\n상품명:사과\n수량[2] 가격(1,000)\n상품명:배\n끝");
    const QStringList all = modMain::ParseOrderText(whole, QStringLiteral(":"), QStringLiteral("\n"), QStringLiteral("["),
                                                    QStringLiteral("]"), QStringLiteral("("), QStringLiteral(")"),
                                                    QStringLiteral("<"), QStringLiteral(">"));
    // The overall quantity wins over the line's own 2, and the price 1,000 is not read at all.
    EXPECT_EQ(all, (QStringList{QStringLiteral("사과;5;0"), QStringLiteral("배;5;0"), QString()}));

    // No quantity or price found: 1 and 0.
    const QStringList bare = modMain::ParseOrderText(QStringLiteral("상품명:감\n없음"), QStringLiteral(":"), QStringLiteral("\n"),
                                                     QStringLiteral("["), QStringLiteral("]"), QStringLiteral("("),
                                                     QStringLiteral(")"), {}, {});
    EXPECT_EQ(bare, (QStringList{QStringLiteral("감;1;0"), QString()}));
}

TEST(Shell2Services, ProductPicturePathsPointIntoTheSharedFolder)
{
    modMain::ResetLoginState();
    modMain::ShareProdImg = true;
    // The folder ends with a slash, and the expected paths show the file name joined straight onto
    // it.
    modMain::ProdImgFolder = QStringLiteral("/data/DBS/상품이미지/");
    // Only the file name survives. Both kinds of separator have to be cut, since stored paths may
    // be in Windows form whatever the platform.
    EXPECT_EQ(modMain::GetProdImgPath(QStringLiteral("C:\\pics\\a.jpg")), QStringLiteral("/data/DBS/상품이미지/a.jpg"));
    EXPECT_EQ(modMain::GetProdImgPath(QStringLiteral("/home/u/pics/b.png")), QStringLiteral("/data/DBS/상품이미지/b.png"));
    // A path already in the shared folder comes back unchanged, so applying the function twice
    // does no harm.
    EXPECT_EQ(modMain::GetProdImgPath(QStringLiteral("/data/DBS/상품이미지/c.jpg")), QStringLiteral("/data/DBS/상품이미지/c.jpg"));
    // A bare file name has no folder to replace and stays as it is, and an empty path stays empty.
    EXPECT_EQ(modMain::GetProdImgPath(QStringLiteral("d.jpg")), QStringLiteral("d.jpg"));
    EXPECT_EQ(modMain::GetProdImgPath(QString()), QString());
    // With sharing off the path is passed through, although ProdImgFolder is still set.
    modMain::ShareProdImg = false;
    EXPECT_EQ(modMain::GetProdImgPath(QStringLiteral("C:\\pics\\a.jpg")), QStringLiteral("C:\\pics\\a.jpg"));
}

TEST(Shell2Services, CashDrawerGetsTheKickBytes)
{
    // An ordinary file takes the place of the device, so the bytes written can be read back.
    const QString dev = TestEnv::TempRoot() + QStringLiteral("/drawer");
    QFile f(dev);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    modMain::SetCashDrawerDevice(dev);
    modMain::OpenCashDrawer();
    modMain::OpenCashDrawer();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Two openings leave the five-byte sequence twice. The second one must therefore add to the
    // file; opening it with truncation would leave only five bytes.
    EXPECT_EQ(f.readAll(), QByteArray("\x1b\x70\x30\x5a\x5a\x1b\x70\x30\x5a\x5a", 10));
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());

    // A device that cannot be opened: told once, in Korean, naming the
    // device; the system's words go to the log.
    const QString missing = TestEnv::TempRoot() + QStringLiteral("/no/such/dir/lp");
    // The parent folders do not exist either, so opening cannot succeed by creating the file.
    modMain::SetCashDrawerDevice(missing);
    modMain::OpenCashDrawer();
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    const QString told = TestEnv::Boxes()[0].prompt;
    EXPECT_TRUE(told.startsWith(QStringLiteral("금전함을 열지 못했습니다(장치 ") + missing)) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("확인한 뒤 다시 여세요"))) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("Error"))) << told.toStdString();
    // The drawer failure is written to the same log file as the database connection messages.
    QFile log(cMySQL::ConnectLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("OpenCashDrawer ") + missing));
}

// ------------------------------------------------------------------ database

using Shell2ServicesDb = DbTest;

TEST_F(Shell2ServicesDb, StatementNumbersShareOneSequenceWithFreeFormStatements)
{
    REQUIRE_TEST_DB(db);
    ASSERT_TRUE(Connect());
    modMain::CurUserCode = QStringLiteral("07");
    // The number is made of the date as yymmdd, the user code and a four-digit counter: 240305,
    // 07, 0001. With empty tables the counter starts at 1.
    EXPECT_EQ(modMain::GetNextDealNo(QStringLiteral("2024-03-05"), QStringLiteral("sale")), QStringLiteral("240305070001"));
    // The highest used number is sought in deallistno, not in code, and in deallist_m too. For
    // user 07 that gives 0003 and 0005, so the next is 0006. The 0009 below belongs to user 08 and
    // must not count.
    ASSERT_TRUE(db.Exec("INSERT INTO sale (code, deallistno) VALUES ('240305070001', '240305070003')"));
    ASSERT_TRUE(db.Exec("INSERT INTO deallist_m (dealno) VALUES ('240305070005')"));
    ASSERT_TRUE(db.Exec("INSERT INTO deallist_m (dealno) VALUES ('240305080009')"));
    EXPECT_EQ(modMain::GetNextDealNo(QStringLiteral("2024-03-05"), QStringLiteral("sale")), QStringLiteral("240305070006"));
    // Purchases draw only from their own table.
    ASSERT_TRUE(db.Exec("INSERT INTO buy (code, deallistno) VALUES ('240305070001', '240305070002')"));
    // deallist_m still holds 0005, yet the answer is 0003, one above the 0002 in buy.
    EXPECT_EQ(modMain::GetNextDealNo(QStringLiteral("2024-03-05"), QStringLiteral("buy")), QStringLiteral("240305070003"));
    // Used up: empty, after the numbering service's message.
    ASSERT_TRUE(db.Exec("INSERT INTO buy (code, deallistno) VALUES ('240305070002', '240305079999')"));
    // Empties the recorded boxes so that the message found below can only come from the next call.
    TestEnv::Clear();
    // After 9999 the counter neither wraps nor grows a fifth digit. The caller gets an empty
    // string and must not store it as a number.
    EXPECT_EQ(modMain::GetNextDealNo(QStringLiteral("2024-03-05"), QStringLiteral("buy")), QString());
    EXPECT_TRUE(HasBox(QStringLiteral("해당 순번이 최대값을 넘어")));
}

TEST_F(Shell2ServicesDb, LastTradeDateOnlyMovesForward)
{
    REQUIRE_TEST_DB(db);
    ASSERT_TRUE(Connect());
    // The second customer has an empty date, which must count as older than any real one for the
    // first trade to be recorded.
    ASSERT_TRUE(db.Exec("INSERT INTO customer (code, lasttrade) VALUES ('C1', '2024-03-05'), ('C2', '')"));
    // An earlier date and then the same date: neither may change the stored 2024-03-05.
    modMain::UpdateLastTrade(QStringLiteral("C1"), QStringLiteral("2024-03-01"));
    modMain::UpdateLastTrade(QStringLiteral("C1"), QStringLiteral("2024-03-05"));
    EXPECT_EQ(db.Scalar("SELECT lasttrade FROM customer WHERE code = 'C1'"), QStringLiteral("2024-03-05"));
    modMain::UpdateLastTrade(QStringLiteral("C1"), QStringLiteral("2024-04-01"));
    modMain::UpdateLastTrade(QStringLiteral("C2"), QStringLiteral("2024-01-02"));
    EXPECT_EQ(db.Scalar("SELECT lasttrade FROM customer WHERE code = 'C1'"), QStringLiteral("2024-04-01"));
    EXPECT_EQ(db.Scalar("SELECT lasttrade FROM customer WHERE code = 'C2'"), QStringLiteral("2024-01-02"));
    // A quote in the code reaches the statement as text.
    modMain::UpdateLastTrade(QStringLiteral("C1' OR '1'='1"), QStringLiteral("2099-01-01"));
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM customer WHERE lasttrade = '2099-01-01'"), QStringLiteral("0"));
}

TEST_F(Shell2ServicesDb, LookUpLogKeepsTheHighestKindAndTenRowsPerCustomer)
{
    REQUIRE_TEST_DB(db);
    ASSERT_TRUE(Connect());
    modMain::CurUserCode = QStringLiteral("03");
    // The row number goes in and out. With 0 a new log row is added and its number is written
    // back; with a number already there, that row is updated.
    long row = 0;
    modMain::WriteCustQueryLog(QStringLiteral("A"), 1, row);
    ASSERT_GT(row, 0);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT CONCAT(ccode, charge, logkind) FROM custquerylog WHERE code = %1").arg(row)),
              QStringLiteral("A031"));
    // Kinds 3, 1 and 2 follow on the same row. Only the rise from 1 to 3 is kept, and no call may
    // swap the row number for another.
    long kept = row;
    modMain::WriteCustQueryLog(QStringLiteral("A"), 3, kept);
    modMain::WriteCustQueryLog(QStringLiteral("A"), 1, kept);
    modMain::WriteCustQueryLog(QStringLiteral("A"), 2, kept);
    EXPECT_EQ(kept, row);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT logkind FROM custquerylog WHERE code = %1").arg(row)), QStringLiteral("3"));

    // A second customer's row, to show that trimming counts per customer and not over the whole
    // table.
    long other = 0;
    modMain::WriteCustQueryLog(QStringLiteral("B"), 1, other);
    for (int i = 0; i < 10; ++i) {
        // Starting from 0 each time forces a new row. With the first one that makes eleven for
        // customer A, so one has to go.
        long r = 0;
        modMain::WriteCustQueryLog(QStringLiteral("A"), 1, r);
    }
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM custquerylog WHERE ccode = 'A'"), QStringLiteral("10"));
    // The row removed is the oldest, the one written at the start of the test.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM custquerylog WHERE code = %1").arg(row)), QStringLiteral("0"));
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM custquerylog WHERE ccode = 'B'"), QStringLiteral("1"));
}

TEST_F(Shell2ServicesDb, SaleCodesOfAWaybillNumber)
{
    REQUIRE_TEST_DB(db);
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(db.Exec("INSERT INTO sale (code, invoiceno) VALUES ('S1', 'W1'), ('S2', ''), ('S3', 'W2')"));
    // The number can stand in the sale itself or in the invoice table. S9 has an invoice row but
    // no sale, so it must not appear in the result.
    ASSERT_TRUE(db.Exec("INSERT INTO invoice (salecode, invoiceno) VALUES ('S2', 'W1'), ('S2', 'W1'), ('S1', 'W1'), ('S9', 'W1')"));
    // S1 is listed twice because it is found in both places, while the two invoice rows of S2 give
    // one entry. The codes come quoted and separated by commas, ready for an SQL IN list.
    EXPECT_EQ(modMain::GetSaleCodesByInvoice(QStringLiteral("W1")), QStringLiteral("'S1', 'S1', 'S2'"));
    EXPECT_EQ(modMain::GetSaleCodesByInvoice(QStringLiteral("W2")), QStringLiteral("'S3'"));
    // Nothing found gives an empty string. MySQL does not accept an empty IN list, so callers have
    // to test for this first.
    EXPECT_EQ(modMain::GetSaleCodesByInvoice(QStringLiteral("none")), QString());
}

TEST_F(Shell2ServicesDb, PurchasePriceAlertNamesTheDate)
{
    REQUIRE_TEST_DB(db);
    ASSERT_TRUE(Connect());
    modMain::CurUserCode = QStringLiteral("00");
    // alarmedit holds the last day of the alert, and an empty value means the product has none.
    ASSERT_TRUE(db.Exec("INSERT INTO product_m (code, alarmedit) VALUES ('000001', '2024-12-31'), ('000002', '')"));
    modMain::AlarmBuyPriceEdit(QStringLiteral("000002"));
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    modMain::AlarmBuyPriceEdit(QStringLiteral("000001"));
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, QStringLiteral("해당상품은 2024년 12월 31일 까지 매입가 변동 알림상품입니다."));

    // A user without the right sees nothing and no refusal.
    TestEnv::Clear();
    // The product is the one that raised the message above, so only the change of user can explain
    // the silence.
    modMain::CurUserCode = QStringLiteral("05");
    modMain::AlarmBuyPriceEdit(QStringLiteral("000001"));
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
}

TEST_F(Shell2ServicesDb, VoucherFromAReportRowNeedsCustomerDateAndMode)
{
    REQUIRE_TEST_DB(db);
    ASSERT_TRUE(Connect());
    QStringList log;
    RegistryScope scope({QStringLiteral("FrmSlip_sale")}, &log);
    modMain::CurUserCode = QStringLiteral("00");
    // One fault per entry: a customer of blanks only, a month 13, and a mode other than 0 or 1.
    const std::tuple<const char*, long, const char*> bad[] = {
        {"  ", 1, "2024-03-05"}, {"C1", 1, "2024-13-05"}, {"C1", 2, "2024-03-05"}};
    for (const auto& [cust, mode, date] : bad)
        modMain::OpenSlipSale(QString::fromLatin1(cust), mode, QString::fromLatin1(date), QStringLiteral("가게"), QString());
    EXPECT_TRUE(log.isEmpty());
    // The arguments are checked before the menu table is touched, so a refused call leaves no
    // entry for the form.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM app_menu WHERE menuname LIKE 'FRMSLIP_SALE%'"), QStringLiteral("0"));

    // The order of the values changes on the way: customer, mode, date, name here, but mode,
    // customer, name, date in InitForm.
    modMain::OpenSlipSale(QStringLiteral("C1"), 0, QStringLiteral("2024-03-05"), QStringLiteral("가게"), QStringLiteral("L9"));
    EXPECT_EQ(log, (QStringList{QStringLiteral("load FrmSlip_sale"),
                                QStringLiteral("FrmSlip_sale.InitForm(0, C1, 가게, 2024-03-05, L9)")}));
    // Opening again replaces the open window.
    log.clear();
    modMain::OpenSlipSale(QStringLiteral("C2"), 1, QStringLiteral("2024-03-06"), QString(), QString());
    // value() gives an empty string past the end of the list, so a missing entry fails the
    // comparison and does not stop the program.
    EXPECT_EQ(log.value(0), QStringLiteral("unload FrmSlip_sale"));
    EXPECT_EQ(log.value(2), QStringLiteral("FrmSlip_sale.InitForm(1, C2, , 2024-03-06, )"));
}
