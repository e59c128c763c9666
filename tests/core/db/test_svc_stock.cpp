/*
 * Checks stock alerts, automatic notices, user presence, barcode lookup and the cost and stock
 * queries against a seeded test firm. A test changes rows with Exec and settings in modMain, calls
 * the function, then compares its result, the tables, the message boxes in TestEnv and the
 * questions in prompts. Boxes, prompts and board entries pile up, so loops that check them clear
 * them before the next case. The stock alert also writes to the notice board, which ties the alert
 * tests to the once-a-day rule tested for notices.
 */
#include "support/FirmFixture.h"
#include "core/db/modBarCode.h"
#include "core/db/modDate2Db.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMain_SQL_Trans.h"

using namespace modMain_SQL;

namespace {
using SvcStock = FirmTest;
// The seeded product 볼트(M6) with barcode 8801, purchase price 1000 and, unless a test changes it,
// stock 0.
const QString kBolt = QStringLiteral("P00001");
}

// ---------------------------------------------------------------- stock alert

TEST_F(SvcStock, AlertThresholds)
{
    REQUIRE_FIRM();
    const QString none = QStringLiteral("『볼트(M6)』의 재고가 없습니다!");
    const QString low = QStringLiteral("『볼트(M6)』의 재고가 적정 보유량을 벗어납니다!");
    // box is the headline expected, empty for no alert; diff is null where the difference is not
    // checked. Alarm 1 turns on the range alert, 2 the no-stock alert, 3 both. "No stock" means
    // below zero, so stock 0 with minimum 5 gives the range alert with 0 - 5 = -5. With both on
    // and stock -2 the no-stock alert wins. A minimum of 0 means no range check, and only bmanage
    // 1 raises alerts.
    struct Case { const char* what; double stock; double safe, safeMax; int alarm; int bmanage; QString box; const char* diff; } cases[] = {
        {"zero stock, no minimum", 0, 0, 0, 3, 1, {}, nullptr},
        {"zero stock under the minimum", 0, 5, 0, 1, 1, low, "-5"},
        {"zero stock, both alerts", 0, 5, 0, 3, 1, low, "-5"},
        {"below zero: no-stock only", -2, 5, 0, 3, 1, none, nullptr},
        {"below zero, range only, no minimum", -2, 0, 0, 1, 1, {}, nullptr},
        {"below zero, range only", -2, 10, 0, 1, 1, low, "-12"},
        {"below zero, no-stock switched off", -2, 0, 0, 1, 1, {}, nullptr},
        {"inside the range", 100, 10, 50, 3, 1, {}, nullptr},
        {"above the maximum is no alert", 100, 10, 20, 3, 1, {}, nullptr},
        {"set product", -5, 10, 0, 3, 2, {}, nullptr},
        {"not stock-managed", -5, 10, 0, 3, 0, {}, nullptr},
    };
    for (const Case& c : cases) {
        // Site 1, warehouse 1 is the place the call below asks about.
        Exec(QStringLiteral("UPDATE invn_real SET qnt = %1 WHERE pcode='P00001' AND ocode=1 AND scode=1").arg(c.stock));
        Exec(QStringLiteral("UPDATE product_d SET safeqnt = %1, safeqntmax = %2 WHERE pcode='P00001' AND ocode=1")
                 .arg(c.safe).arg(c.safeMax));
        Exec(QStringLiteral("UPDATE product_m SET bmanage = %1 WHERE code='P00001'").arg(c.bmanage));
        // The board takes the same text once a day, so a row left from an earlier case would make
        // this one look as if it had written its entry.
        Exec("DELETE FROM t_board");
        modMain::SafeStockAlarm = c.alarm;
        TestEnv::Clear();
        // The last argument false asks for a box as well as the board entry; true would write the
        // board only.
        modMain_SQL_Trans::AlertStock(kBolt, 1, 1, false);
        if (c.box.isEmpty()) {
            EXPECT_TRUE(TestEnv::Boxes().isEmpty()) << c.what;
            EXPECT_EQ(Count("t_board"), 0) << c.what;
            continue;
        }
        ASSERT_EQ(TestEnv::Boxes().size(), 1) << c.what;
        const QString text = TestEnv::Boxes()[0].prompt;
        EXPECT_TRUE(text.startsWith(c.box + QStringLiteral("\r\n\r\n현재 재고량: ") + QString::number(c.stock) +
                                    QStringLiteral("\r\n\r\n")))
            << c.what << ": " << text.toStdString();
        if (c.diff) {
            EXPECT_TRUE(text.contains(QStringLiteral("차이 재고량: ") + QLatin1String(c.diff) + QStringLiteral("\r\n")))
                << c.what << ": " << text.toStdString();
        }
        // The board gets the headline without the quantities. That keeps the text the same while
        // the stock moves, so the once-a-day rule can recognise it.
        EXPECT_EQ(Text("SELECT bigo FROM t_board"), c.box) << c.what;
    }
}

TEST_F(SvcStock, AlertTextOfTheSafeRange)
{
    REQUIRE_FIRM();
    modMain::SafeStockAlarm = 1;
    Exec("UPDATE invn_real SET qnt = 3 WHERE pcode='P00001' AND ocode=1 AND scode=1");
    // A maximum of 0 means none and prints as a blank after the tilde.
    Exec("UPDATE product_d SET safeqnt = 1200, safeqntmax = 0 WHERE pcode='P00001' AND ocode=1");
    modMain_SQL_Trans::AlertStock(kBolt, 1, 1, false);
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    // The difference is 3 - 1200 = -1197. The minimum is printed with a thousands separator, the
    // difference without one.
    EXPECT_EQ(TestEnv::Boxes()[0].prompt,
              QStringLiteral("『볼트(M6)』의 재고가 적정 보유량을 벗어납니다!\r\n\r\n현재 재고량: 3\r\n\r\n"
                             "적정 보유량: 1,200 ~ \r\n\r\n차이 재고량: -1197\r\n\r\n"
                             "※이 메시지를 숨기고 싶을 경우 [환경설정]의 [전표]탭 부분에 있는\r\n"
                             "[재고량이 적정보유량을 벗어날 경우 알림]의 체크를 해제하세요."));
}

TEST_F(SvcStock, AlertCountsOpenOrdersWhenAsked)
{
    REQUIRE_FIRM();
    modMain::SafeStockAlarm = 3;
    // With both entries on, open purchase orders are added to the stock and open sales orders
    // taken off it.
    modMain::OrderQtyToStock = {1, 1};
    Exec("UPDATE invn_real SET qnt = 3 WHERE pcode='P00001' AND ocode=1 AND scode=1");
    // Part 0 is a purchase order and part 1 a sales order; order 3 belongs to site 2 and must not
    // count.
    Exec("INSERT INTO ordbook_m (ordno, part, ocode) VALUES (1, 0, 1), (2, 1, 1), (3, 1, 2)");
    // Purchase order: 5 open; sales orders: 10 open on top-level lines of site 1.
    Exec("INSERT INTO ordbook_d (ordno, seq, pcode, ordqnt, delqnt, parentseq, deltype) VALUES "
         "(1, 1, 'P00001', 7, 2, 1, 0), "
         "(2, 1, 'P00001', 8, 0, 0, 0), (2, 2, 'P00001', 2, 0, 2, 0), "
         "(2, 3, 'P00001', 4, 0, 1, 0), "   // a delivery child line
         "(2, 4, 'P00001', 6, 0, 4, 1), "   // delivered
         "(3, 1, 'P00001', 9, 0, 1, 0)");   // another site's order
    // Warehouse 0 stands for all warehouses of the site. A sales line counts when parentseq is 0
    // or its own seq, which gives 8 + 2 = 10; the purchase line leaves 7 - 2 = 5.
    modMain_SQL_Trans::AlertStock(kBolt, 1, 0, false);
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    // Three pieces are on the shelf, yet the no-stock alert comes: the available quantity 3 + 5 -
    // 10 = -2 decides, not the real stock.
    EXPECT_TRUE(TestEnv::Boxes()[0].prompt.startsWith(
        QStringLiteral("『볼트(M6)』의 재고가 없습니다!\r\n\r\n현재 재고량: 3\r\n발주량: 5\r\n수주량: 10\r\n\r\n"
                       "가용 재고량: -2\r\n\r\n※이 메시지를")))
        << TestEnv::Boxes()[0].prompt.toStdString();
}

TEST_F(SvcStock, AlertScopeOfWarehousesAndSites)
{
    REQUIRE_FIRM();
    // Only the no-stock alert is on, so a case alerts exactly when its sum is below zero.
    modMain::SafeStockAlarm = 2;
    Exec("UPDATE invn_real SET qnt = -1 WHERE pcode='P00001' AND ocode=1 AND scode=2");
    Exec("UPDATE invn_real SET qnt = 4 WHERE pcode='P00001' AND ocode=1 AND scode=1");
    Exec("UPDATE invn_real SET qnt = -9 WHERE pcode='P00001' AND ocode=2 AND scode=1");
    struct Case { int scode; bool share; bool alert; } cases[] = {
        {2, false, true},   // only warehouse 2 counts
        {0, false, false},  // every warehouse of site 1: 3
        {1, true, true},    // every site's warehouse 1: -5
    };
    for (const Case& c : cases) {
        TestEnv::Clear();
        // Sharing widens the sum to all sites. Were site 2 counted in the second case, 4 - 1 - 9 =
        // -6 would raise an alert where none is expected.
        modMain::ShareSiteStock = c.share;
        modMain_SQL_Trans::AlertStock(kBolt, 1, c.scode, false);
        EXPECT_EQ(TestEnv::Boxes().size(), c.alert ? 1 : 0) << c.scode << c.share;
    }
}

TEST_F(SvcStock, PostingRaisesTheAlertAfterTheChange)
{
    REQUIRE_FIRM();
    modMain::SafeStockAlarm = 3;
    // A board-only alert shows no box; repeated alerts of a day make one entry.
    modMain_SQL_Trans::UpdateInvnReal(kBolt, -1, 1, -1, true);
    modMain_SQL_Trans::UpdateInvnReal(kBolt, -1, 1, -1, true);
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    EXPECT_EQ(Count("t_board"), 1);
    // The stock stands at -2 after the two calls above. The box must say -3, which shows that the
    // alert reads the stock after the posting has changed it.
    EXPECT_TRUE(modMain_SQL_Trans::PostSlipLine(1, {QStringLiteral("C0000001"), kBolt, 1, 100}));
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_TRUE(TestEnv::Boxes()[0].prompt.contains(QStringLiteral("현재 재고량: -3")));
    // 0 turns both alerts off, so a further fall below zero stays silent.
    modMain::SafeStockAlarm = 0;
    TestEnv::Clear();
    modMain_SQL_Trans::UpdateInvnReal(kBolt, -1, 1, -1, false);
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
}

// ---------------------------------------------------------------- notices and presence

TEST_F(SvcStock, AutomaticNoticeOncePerDayAndText)
{
    REQUIRE_FIRM();
    const QString text = QStringLiteral("『O'Reilly 볼트』의 재고가 없습니다!");
    modDate2::AddAutoNotice(text);
    // The same text on the same day adds nothing; the different text below does, which makes two
    // rows.
    modDate2::AddAutoNotice(text);
    modDate2::AddAutoNotice(QStringLiteral("다른 공지"));
    EXPECT_EQ(Count("t_board"), 2);
    const QDate today = QDate::currentDate();
    // A notice carries the logged-in site and user and runs from today to three days ahead.
    EXPECT_EQ(Text("SELECT CONCAT(ocode, '|', ucode, '|', sdate, '|', edate, '|', todaystop) FROM t_board WHERE code = "
                   "(SELECT MIN(code) FROM t_board)"),
              QStringLiteral("1|01|%1|%2|0").arg(today.toString(Qt::ISODate), today.addDays(3).toString(Qt::ISODate)));
    EXPECT_EQ(Text("SELECT bigo FROM t_board ORDER BY code LIMIT 1"), text);
    // Yesterday's notice does not stop today's.
    Exec("UPDATE t_board SET sdate = DATE_FORMAT(CURDATE() - INTERVAL 1 DAY, '%Y-%m-%d'), "
         "edate = DATE_FORMAT(CURDATE() + INTERVAL 2 DAY, '%Y-%m-%d')");
    modDate2::AddAutoNotice(text);
    EXPECT_EQ(Count("t_board"), 3);
}

TEST_F(SvcStock, PresenceOfOtherUsers)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO local_user (code, loginid, name) VALUES ('03', 'AHN', '안유진'), ('04', 'GHOST', '유령')");
    // Gives the date and time columns as SQL on the server's clock, both from the same moment, so
    // they agree across midnight. One arg call fills both %1 places; the format letters such as %Y
    // are no place markers for Qt and stay.
    const auto at = [](int secondsAgo) {
        return QStringLiteral("DATE_FORMAT(NOW() - INTERVAL %1 SECOND, '%Y-%m-%d'), "
                              "DATE_FORMAT(NOW() - INTERVAL %1 SECOND, '%H:%i:%s')").arg(secondsAgo);
    };
    // The row of 01 is the caller's own and 99 has no local_user entry; neither may appear in the
    // list.
    Exec("INSERT INTO t_userlogon (c_user, mdate, mtime) VALUES ('02', " + at(5) + "), ('03', " + at(2) + "), "
         "('01', " + at(1) + "), ('99', " + at(1) + ")");
    // False means others are in the program, and the box names them.
    EXPECT_FALSE(modDate2::CheckOtherLogon(true));
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, QStringLiteral("현재\r\n\r\n안유진\r\n이영희\r\n\r\n사용중입니다."));

    // Stale (31 seconds), cleared and other-day rows never count.
    Exec("UPDATE t_userlogon SET mdate = DATE_FORMAT(NOW() - INTERVAL 31 SECOND, '%Y-%m-%d'), "
         "mtime = DATE_FORMAT(NOW() - INTERVAL 31 SECOND, '%H:%i:%s') WHERE c_user = '02'");
    // The zero date is the form in which SetUserLogon(true) leaves a row at logoff.
    Exec("UPDATE t_userlogon SET mdate = '0000-00-00', mtime = '00:00:00' WHERE c_user = '03'");
    // The time of day is current but the date is yesterday's, so comparing the time alone would
    // count this user.
    Exec("INSERT INTO t_userlogon (c_user, mdate, mtime) VALUES ('04', "
         "DATE_FORMAT(NOW() - INTERVAL 1 DAY, '%Y-%m-%d'), DATE_FORMAT(NOW(), '%H:%i:%s'))");
    TestEnv::Clear();
    // The row of 99 is still fresh here, so an unknown code does not block the answer either.
    EXPECT_TRUE(modDate2::CheckOtherLogon(true));
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    EXPECT_EQ(Count("t_userlogon", "c_user='01'"), 1);  // the own row was refreshed, not doubled
}

TEST_F(SvcStock, PresenceRowLifecycle)
{
    REQUIRE_FIRM();
    modMain::CurUserCode = QStringLiteral("02");
    EXPECT_FALSE(modDate2::CheckOtherLogon(false));  // registers, answers false
    EXPECT_EQ(Count("t_userlogon", "c_user='02' AND mdate = DATE_FORMAT(NOW(), '%Y-%m-%d')"), 1);
    modDate2::SetUserLogon(true);
    // Logging off keeps the row and zeroes its date and time, which takes the user out of the
    // presence check.
    EXPECT_EQ(Text("SELECT CONCAT(mdate, ' ', mtime, '|', bigo) FROM t_userlogon"), QStringLiteral("0000-00-00 00:00:00|"));
    modDate2::SetUserLogon(false);
    // Logging on again stamps the existing row instead of adding one.
    EXPECT_EQ(Count("t_userlogon"), 1);
    // updatechk holds eight date digits, a blank and six time digits.
    EXPECT_EQ(Count("t_userlogon", "mtime <> '00:00:00' AND updatechk REGEXP '^[0-9]{8} [0-9]{6}$'"), 1);
}

// ---------------------------------------------------------------- barcodes

TEST(SvcBarCode, ScannerPrefixes)
{
    // One leading +, & or ; is dropped and no more, so "++123" keeps a plus. A plus at the end
    // belongs to the code, and a lone prefix leaves an empty string. This needs no database and so
    // runs without the fixture.
    struct Case { const char* in; const char* out; } cases[] = {
        {"", ""}, {"+123", "123"}, {"&123", "123"}, {";123", "123"}, {"++123", "+123"}, {"123+", "123+"}, {"+", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modBarCode::ConvBarCode(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST_F(SvcStock, ProductByBarcodeForms)
{
    REQUIRE_FIRM();
    // "++8802" is searched as "+8802" after one prefix is dropped and finds nothing. An empty scan
    // must not match products without a barcode.
    struct Case { const char* scan; const char* code; } cases[] = {
        {"8802", "P00002"}, {"+8802", "P00002"}, {";8802", "P00002"}, {"++8802", ""}, {"", ""}, {"9999", ""},
        {"8803", "P00003"},  // a set without expansion is itself
    };
    for (const Case& c : cases) {
        RecordsetPtr rs;
        QString info;
        EXPECT_EQ(GetProdByBarCode(rs, QString::fromLatin1(c.scan), false, info), QString::fromLatin1(c.code)) << c.scan;
        EXPECT_TRUE(info.isEmpty());
        // The recordset is read only where a product is expected.
        if (*c.code) {
            EXPECT_EQ(rs->Fields(QStringLiteral("code")), QString::fromLatin1(c.code));
        }
    }
    // A barcode with a single match must not ask the user to choose.
    EXPECT_TRUE(prompts.isEmpty());

    // A product without a row at the logged-in site is never found.
    modMain::CurSiteCode = 2;
    // The product itself still exists in product_m; only its row for site 2 is gone.
    Exec("DELETE FROM product_d WHERE pcode='P00002' AND ocode=2");
    RecordsetPtr rs;
    QString info;
    EXPECT_EQ(GetProdByBarCode(rs, QStringLiteral("8802"), false, info), QString());
}

TEST_F(SvcStock, ProductRowColumns)
{
    REQUIRE_FIRM();
    Exec("UPDATE product_m SET bcode = '7001', code2 = 'B-1', packqnt = 12, salestate = '판매중' WHERE code='P00001'");
    RecordsetPtr rs;
    QString info;
    ASSERT_EQ(GetProdByBarCode(rs, QStringLiteral("7001"), false, info), kBolt);
    QStringList cols, vals;
    for (int i = 0; i < rs->FieldCount(); ++i) {
        cols << rs->FieldName(i);
        vals << rs->Fields(i);
    }
    // The order counts as well as the names, since callers may read by position, as Fields(0) for
    // the code does further down.
    EXPECT_EQ(cols.join(QLatin1Char(',')),
              QStringLiteral("code,name,norm,unit,packqnt,bmanage,saleprice,bcode,code2,uname,salestate"));
    // uname is the name of the product's salesperson, resolved from the user code.
    EXPECT_EQ(vals.join(QLatin1Char(',')), QStringLiteral("P00001,볼트,M6,EA,12,1,1500,7001,B-1,이영희,판매중"));
}

TEST_F(SvcStock, SameBarcodeAsksForANumber)
{
    REQUIRE_FIRM();
    // P00004 also carries 8801 but is hidden; a second visible product joins it.
    Exec("INSERT INTO product_m (code, name, norm, bcode) VALUES ('P00000', '앵커', '10mm', '8801')");
    // Without a row for site 1 the product would not be found and no question would be asked.
    Exec("INSERT INTO product_d (pcode, ocode) VALUES ('P00000', 1)");
    // An empty answer or 0 cancels without a message. 1.6 is rounded to 2 and takes P00001, where
    // cutting off the fraction would take P00000. 3 is past the end of the list.
    struct Case { const char* answer; const char* code; } cases[] = {
        {"2", "P00001"}, {"1", "P00000"}, {"", ""}, {"0", ""}, {"1.6", "P00001"}, {"3", ""},
    };
    for (const Case& c : cases) {
        // The queued text is the answer the next input question receives.
        inputs = {QString::fromLatin1(c.answer)};
        prompts.clear();
        TestEnv::Clear();
        RecordsetPtr rs;
        QString info;
        EXPECT_EQ(GetProdByBarCode(rs, QStringLiteral("+8801"), false, info), QString::fromLatin1(c.code)) << c.answer;
        ASSERT_EQ(prompts.size(), 1);
        // The question shows the barcode without the scanned plus, and hidden P00004 is missing
        // from the list.
        EXPECT_EQ(prompts[0], QStringLiteral("동일한 바코드번호(8801)가 발견되었습니다.\r\n선택할 상품 번호를 입력하세요.\r\n\r\n"
                                             "\r\n1. (P00000) 앵커(10mm)\r\n2. (P00001) 볼트(M6)"));
        if (*c.code) {
            EXPECT_EQ(rs->Fields(0), QString::fromLatin1(c.code));
        }
        // A number outside the list is reported and takes nothing.
        EXPECT_EQ(TestEnv::Boxes().size(), QLatin1String(c.answer) == QLatin1String("3") ? 1 : 0) << c.answer;
    }
}

TEST_F(SvcStock, SetExpansion)
{
    REQUIRE_FIRM();
    RecordsetPtr rs;
    QString info;
    // Barcode 8803 is the set P00003. With expansion on, the result is the code of the first
    // component, and the recordset holds the components instead of the set.
    ASSERT_EQ(GetProdByBarCode(rs, QStringLiteral("8803"), true, info), kBolt);
    EXPECT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(rs->Fields(QStringLiteral("code")), kBolt);
    // How many pieces of this component one set contains: 2 bolts, and 4 nuts in the second row.
    EXPECT_EQ(rs->Fields(QStringLiteral("qnt")), QStringLiteral("2"));
    EXPECT_EQ(rs->Fields(QStringLiteral("uname")), QStringLiteral("이영희"));
    // Built from a QChar because a QString made from the C string "\0" would be empty.
    const QString nul(QChar(0));
    // NUL divides the fields of a component. The nut's empty norm puts two NULs side by side, so
    // two NULs alone could not mark the end of a component; the bars around them in the separator
    // make the difference.
    const QString expected = QStringList{"P00001", "볼트", "M6", "8801", "1500", "EA", "2", ""}.join(nul) +
                             SetInfoSeparator() + QStringList{"P00002", "너트", "", "8802", "300", "EA", "4", ""}.join(nul);
    EXPECT_EQ(info, expected);
    EXPECT_EQ(SetInfoSeparator(), QStringLiteral("|") + nul + nul + QStringLiteral("|"));
}

TEST_F(SvcStock, SetWhoseComponentsHaveNoSiteRow)
{
    REQUIRE_FIRM();
    Exec("DELETE FROM prodset WHERE pscode='P00002'");
    // The bolt is now the set's only component, and without a site row it drops out, which leaves
    // the set empty.
    Exec("DELETE FROM product_d WHERE pcode='P00001' AND ocode=1");
    RecordsetPtr rs;
    QString info;
    Exec("INSERT INTO product_d (pcode, ocode) VALUES ('P00099', 1)");  // noise
    // An empty set gives no code at all, not the code of the set, and the user is told why.
    EXPECT_EQ(GetProdByBarCode(rs, QStringLiteral("8803"), true, info), QString());
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, QStringLiteral("해당세트에 등록된 구성품이 하나도 없습니다."));
    EXPECT_TRUE(info.isEmpty());
}

// ---------------------------------------------------------------- cost and stock lookups

TEST_F(SvcStock, AverageCostWalksTheNewestPurchases)
{
    REQUIRE_FIRM();
    Exec("UPDATE invn_real SET qnt = 20 WHERE pcode='P00001' AND ocode=1 AND scode IN (1, 2)");
    // Lowers warehouse 2 from 20 to 10, so site 1 holds 20 + 10 = 30 pieces to be valued.
    Exec("UPDATE invn_real SET qnt = 10 WHERE pcode='P00001' AND ocode=1 AND scode = 2");
    // Going back from 2026-12-15, the purchase of 12-10 covers 20 pieces for 2000. The return of
    // 12-06 is passed over. The last 10 pieces come from 12-01 at 1800 / 20 = 90 each, or 900.
    // That makes 2900 for 30 pieces.
    Exec("INSERT INTO buy (code, pcode, ocode, dealdate, dealtime, qnt, total, shelflife) VALUES "
         "('261201010001', 'P00001', 1, '2026-12-01', '0900', 20, 1800, '2027-06-01'), "
         "('261210010001', 'P00001', 1, '2026-12-10', '0900', 20, 2000, '2027-12-01'), "
         "('261220010001', 'P00001', 1, '2026-12-20', '0900', 50, 99999, '2028-01-01'), "  // after the date
         "('261205010001', 'P00001', 2, '2026-12-05', '0900', 50, 1, ''), "                // other site
         "('261206010001', 'P00001', 1, '2026-12-06', '0900', -5, -500, '')");             // a return
    QString shelf = QStringLiteral("untouched");
    EXPECT_DOUBLE_EQ(CalcAveCost(kBolt, QStringLiteral("2026-12-15"), shelf), 2900.0 / 30);
    // Taken from the purchase of 12-01, the oldest one the stock reaches back to.
    EXPECT_EQ(shelf, QStringLiteral("2027-06-01"));

    // Stores in product_d the same cost and shelf life that CalcAveCost returned above.
    modMain_SQL::UpdateAveCost(kBolt, QStringLiteral("2026-12-15"));
    EXPECT_NEAR(Num("SELECT avecost FROM product_d WHERE pcode='P00001' AND ocode=1"), 96.6666666666667, 1e-9);
    EXPECT_EQ(Text("SELECT shelflife FROM product_d WHERE pcode='P00001' AND ocode=1"), QStringLiteral("2027-06-01"));
}

TEST_F(SvcStock, AverageCostPastTheFirstBatchThenLotsThenBuyPrice)
{
    REQUIRE_FIRM();
    // More pieces than the 120 bought below, so the walk runs out of purchases and has to fall
    // back on other prices.
    Exec("UPDATE invn_real SET qnt = 150 WHERE pcode='P00002' AND ocode=1 AND scode=1");
    QStringList rows;
    // Each line buys one piece for 10, and the padded number gives every line its own code and
    // time.
    for (int i = 1; i <= 120; ++i)
        rows << QStringLiteral("('L%1', 'P00002', 1, '2026-11-01', '%2', 1, 10, '')")
                    .arg(i, 5, 10, QLatin1Char('0')).arg(i, 4, 10, QLatin1Char('0'));
    Exec("INSERT INTO buy (code, pcode, ocode, dealdate, dealtime, qnt, total, shelflife) VALUES " + rows.join(','));
    // Ten pieces at 4 and ten at 6 make 20 pieces for 100. Both lots count, whatever their month
    // and warehouse.
    Exec("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, qnt) VALUES ('000000', 1, 1, 'P00002', 4, 10), "
         "('202611', 1, 2, 'P00002', 6, 10)");
    QString shelf = QStringLiteral("untouched");
    // 120 lines at 10, lots 20 at 5 on average, the last 10 at the buy price 200.
    EXPECT_DOUBLE_EQ(CalcAveCost(QStringLiteral("P00002"), QStringLiteral("2026-12-31"), shelf),
                     (1200.0 + 100 + 10 * 200) / 150);
    // None of these purchases has a shelf life, so the caller's text is left as it was.
    EXPECT_EQ(shelf, QStringLiteral("untouched"));
}

TEST_F(SvcStock, AverageCostWithoutStockOrPurchases)
{
    REQUIRE_FIRM();
    Exec("UPDATE product_d SET shelflife = 'old' WHERE pcode='P00001' AND ocode=1");
    // With nothing to value, the purchase price 1000 is stored as the cost, and the old shelf life
    // is wiped, not kept.
    modMain_SQL::UpdateAveCost(kBolt, QStringLiteral("2026-12-31"));  // stock 0
    EXPECT_EQ(Num("SELECT avecost FROM product_d WHERE pcode='P00001' AND ocode=1"), 1000);
    EXPECT_EQ(Text("SELECT shelflife FROM product_d WHERE pcode='P00001' AND ocode=1"), QString());
    Exec("UPDATE invn_real SET qnt = 5 WHERE pcode='P00001' AND ocode=1 AND scode=1");
    QString shelf;
    // Five pieces without any purchase or lot are valued wholly at the purchase price.
    EXPECT_EQ(CalcAveCost(kBolt, QStringLiteral("2026-12-31"), shelf), 1000);
}

TEST_F(SvcStock, CostPriceByMethodAndPeriod)
{
    REQUIRE_FIRM();
    // The line with -3 is a return. If it counted, the cost for 2026-01-10 would be 3000 / 7
    // instead of 12000 / 10.
    Exec("INSERT INTO buy (code, pcode, ocode, dealdate, qnt, total) VALUES "
         "('251215010001', 'P00001', 1, '2025-12-15', 10, 8000), "
         "('260110010001', 'P00001', 1, '2026-01-10', 10, 12000), "
         "('260110010002', 'P00001', 1, '2026-01-10', -3, -9000), "
         "('260120010001', 'P00001', 1, '2026-01-20', 10, 10000), "
         "('260301010001', 'P00001', 1, '2026-03-01', 5, 11000)");
    modMain::PriceDecimals = 2;
    // Averages are total over quantity: January gives 22000 / 20 = 1100, with December 30000 / 30
    // = 1000, the year 2026 33000 / 25 = 1320. A period without purchases and an unknown period
    // fall back to the purchase price, but an unknown method gives 0.
    struct Case { int method, sub; const char* date; double cost; } cases[] = {
        {0, 0, "2026-01-10", 0},          // first-in first-out: no cost here
        {2, 0, "2026-01-10", 1000},       // the site's purchase price
        {1, 0, "2026-01-10", 1200},       // the day
        {1, 1, "2026-01-31", 1100},       // the month
        {1, 2, "2026-01-05", 1000},       // December of last year and January
        {1, 3, "2026-06-30", 33000 / 25.0},
        {1, 0, "2026-01-11", 1000},       // no purchase: the purchase price
        {1, 9, "2026-01-10", 1000},       // unknown period
        {7, 0, "2026-01-10", 0},
    };
    for (const Case& c : cases) {
        modMain::StockValueMethod = short(c.method);
        modMain::StockValueSub = short(c.sub);
        EXPECT_DOUBLE_EQ(GetCostPrice(kBolt, QString::fromLatin1(c.date)), c.cost) << c.method << "/" << c.sub << " " << c.date;
    }
    modMain::StockValueMethod = 2;
    // Method 2 gives the bolt 1000, but code 000000 costs 0.
    EXPECT_EQ(GetCostPrice(QStringLiteral("000000"), QStringLiteral("2026-01-10")), 0);
}

TEST_F(SvcStock, StockSalespersonAndOffsetLookups)
{
    REQUIRE_FIRM();
    // Gives every warehouse its own quantity (11, 12, 21, 22), so a sum shows which rows went into
    // it.
    Exec("UPDATE invn_real SET qnt = ocode * 10 + scode WHERE pcode='P00001'");
    EXPECT_EQ(GetRealStockQnt(kBolt, 0, 0), 11 + 12 + 21 + 22);
    // Site 2 with all its warehouses: 21 + 22. The next call takes warehouse 2 of all sites: 12 +
    // 22.
    EXPECT_EQ(GetRealStockQnt(kBolt, 2, 0), 43);
    EXPECT_EQ(GetRealStockQnt(kBolt, 0, 2), 34);
    EXPECT_EQ(GetRealStockQnt(kBolt, 1, 2), 12);
    EXPECT_EQ(GetRealStockQnt(QStringLiteral("NONE"), 0, 0), 0);

    // Starts filled, so a lookup that left the old name standing would be noticed.
    QString name = QStringLiteral("x");
    EXPECT_EQ(GetProdCharge(kBolt, 1, name), QStringLiteral("02"));
    EXPECT_EQ(name, QStringLiteral("이영희"));
    EXPECT_EQ(GetProdCharge(kBolt, 2, name), QString());  // no salesperson
    EXPECT_EQ(name, QString());
    Exec("UPDATE product_d SET salecharge = '77' WHERE pcode='P00002' AND ocode=1");
    name = QStringLiteral("x");
    // The product does name a salesperson, 77, but no such user exists; code and name both come
    // back empty.
    EXPECT_EQ(GetProdCharge(QStringLiteral("P00002"), 1, name), QString());  // unknown user
    EXPECT_EQ(name, QString());

    // Each row misses on one point: the first has another type, the second another site.
    Exec("INSERT INTO receive (ccode, dealdate, ocode, type, amount) VALUES ('C0000001', '2026-12-16', 1, 1, 5), "
         "('C0000001', '2026-12-16', 2, 7, 5)");
    EXPECT_EQ(GetOffsetCode(QStringLiteral("2026-12-16"), QStringLiteral("C0000001"), 1), 0);
    Exec("INSERT INTO receive (ccode, dealdate, ocode, type, amount) VALUES ('C0000001', '2026-12-16', 1, 7, 5)");
    // The row just inserted has the highest code.
    const long code = long(Num("SELECT MAX(code) FROM receive"));
    EXPECT_EQ(GetOffsetCode(QStringLiteral("2026-12-16"), QStringLiteral("C0000001"), 1), code);
    // Site 0 matches no row here; it does not mean all sites as it does in GetRealStockQnt.
    EXPECT_EQ(GetOffsetCode(QStringLiteral("2026-12-16"), QStringLiteral("C0000001"), 0), 0);
}
