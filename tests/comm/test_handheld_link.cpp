// The handheld link against the database: proving the user, the downloads
// and their chunks, the uploads through the stores with their postings, a
// resent record, and the bad inputs a network brings.
#include "HandheldFixture.h"
#include "support/ClerkWait.h"
#include "support/Patience.h"
#include "comm/HandheldDownload.h"
#include "core/db/CommonOptions.h"
#include "support/TestEnv.h"
#include <QRandomGenerator>
#include <QRegularExpression>
#include <functional>
#include <vector>


TEST_F(HandheldTest, DownloadsNeedAProvenUserAndNeverCarryAPassword)
{
    REQUIRE_FIRM();
    Handheld h(Port());
    ASSERT_TRUE(h.Connected());
    EXPECT_EQ(h.Ask(QByteArrayLiteral("004")), "f1");
    EXPECT_EQ(h.Ask(QByteArrayLiteral("000")), "f1");
    EXPECT_FALSE(h.LogIn(QStringLiteral("KIM"), QStringLiteral("wrong")));
    EXPECT_FALSE(h.LogIn(QStringLiteral("LEE"), QStringLiteral("pw02")));  // no handheld use
    EXPECT_TRUE(h.LogIn(QStringLiteral("kim"), QStringLiteral("pw01")));
    EXPECT_EQ(h.Ask(QByteArrayLiteral("001")), "s");
    EXPECT_EQ(Cp949::ToUnicode(h.Chunk()), QStringLiteral("01\tKIM\t\t김철수\r"));
    EXPECT_TRUE(h.Chunk().isEmpty());
    EXPECT_TRUE(h.ClosedByLink());
    EXPECT_TRUE(log.join(QLatin1Char('\n')).contains(QStringLiteral("PDA 사용자 확인 실패: KIM")));
}

// Guesses are counted per address, not per connection: three wrong ones
// lock the address out for a while, however many connections it opens,
// and the log says so; another address is not held up.
TEST_F(HandheldTest, WrongPasswordsLockTheAddressOutForAWhile)
{
    REQUIRE_FIRM();
    link->lockMs = 1500;
    {
        Handheld h(Port());
        EXPECT_FALSE(h.LogIn(QStringLiteral("KIM"), QStringLiteral("a")));
        EXPECT_FALSE(h.LogIn(QStringLiteral("KIM"), QStringLiteral("b")));
        EXPECT_FALSE(h.LogIn(QStringLiteral("KIM"), QStringLiteral("c")));
        EXPECT_TRUE(h.ClosedByLink());
    }
    PumpUntil([&] { return !link->Serving(); });
    {
        Handheld again(Port());
        EXPECT_FALSE(again.LogIn());  // the right password, but locked out
        EXPECT_TRUE(again.ClosedByLink());
    }
    PumpUntil([&] { return !link->Serving(); });
    {
        Handheld other(Port(), true, QHostAddress(QStringLiteral("127.0.0.2")));
        EXPECT_TRUE(other.LogIn());
        other.s.disconnectFromHost();
    }
    PumpUntil([&] { return !link->Serving(); });
    EXPECT_EQ(log.filter(QStringLiteral("로그인을 막습니다: 127.0.0.1")).size(), 1) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(log.filter(QStringLiteral("잠긴 주소")).size(), 1);
    // Once the lockout is over the address may try again; more wrong
    // guesses lock it for twice as long.
    PumpUntil([] { return false; }, 1600);
    {
        Handheld h(Port());
        for (const char* pw : {"d", "e", "f"})
            EXPECT_FALSE(h.LogIn(QStringLiteral("KIM"), QString::fromLatin1(pw)));
    }
    PumpUntil([&] { return !link->Serving(); });
    EXPECT_EQ(log.filter(QStringLiteral("3초 동안")).size(), 1) << log.join(QLatin1Char('\n')).toStdString();
    PumpUntil([] { return false; }, 3100);
    Handheld later(Port());
    EXPECT_TRUE(later.LogIn());
}

// A password kept in clear by an older database still proves the user
// once, and is then kept only as its hash.
TEST_F(HandheldTest, APlainPasswordIsRehashedWhenItMatches)
{
    REQUIRE_FIRM();
    Exec("UPDATE local_user SET loginpwd = 'pw01' WHERE code = '01'");
    for (int i = 0; i < 2; ++i) {
        Handheld h(Port());
        EXPECT_TRUE(h.LogIn());
        h.s.disconnectFromHost();
        PumpUntil([&] { return !link->Serving(); });
    }
    const QString stored = Text("SELECT loginpwd FROM local_user WHERE code = '01'");
    EXPECT_TRUE(LoginPassword::IsHashed(stored)) << stored.toStdString();
    EXPECT_TRUE(LoginPassword::Verify(QStringLiteral("pw01"), stored));
}

TEST_F(HandheldTest, OnlyAllowedHandheldsAndAddressesAreServed)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO options (optname, optvalue) VALUES ('PDA허용단말', 'PDA-7') "
         "ON DUPLICATE KEY UPDATE optvalue = VALUES(optvalue)");
    {
        Handheld h(Port());
        EXPECT_FALSE(h.LogIn());
        EXPECT_FALSE(h.LogIn(QStringLiteral("KIM"), QStringLiteral("pw01"), QStringLiteral("PDA-8")));
        EXPECT_TRUE(h.LogIn(QStringLiteral("KIM"), QStringLiteral("pw01"), QStringLiteral("PDA-7")));
    }
    Exec("INSERT INTO options (optname, optvalue) VALUES ('PDA허용주소', '192.168.77.0/24') "
         "ON DUPLICATE KEY UPDATE optvalue = VALUES(optvalue)");
    PumpUntil([&] { return !link->Serving(); });
    Handheld outside(Port());
    EXPECT_EQ(outside.Read(), "f6");
    EXPECT_TRUE(outside.ClosedByLink());
}

// Records at 0, 50, 51 and 100: "s", then full chunks of 50, the rest, and
// the "000" past the last one closes the connection without data.
TEST_F(HandheldTest, DownloadAnswersComeInChunksOfFifty)
{
    REQUIRE_FIRM();
    for (int n : {0, 50, 51, 100}) {
        SCOPED_TRACE(n);
        Exec("DELETE FROM multy_price");
        for (int i = 0; i < n; ++i)
            Exec(QStringLiteral("INSERT INTO multy_price (ocode, part, pcode, pseq, price, pricetype, bigo, lastmodify) "
                                "VALUES (%1, %2, 'P0000%3', %4, %5, 0, '', NOW())")
                     .arg(1 + i / 80)
                     .arg((i / 40) % 2)
                     .arg(1 + i % 4)
                     .arg(1 + (i / 4) % 10)
                     .arg(100 + i));
        PumpUntil([&] { return !link->Serving(); });
        Handheld h(Port());
        ASSERT_TRUE(h.LogIn());
        EXPECT_EQ(h.Ask(QByteArrayLiteral("055")), "s");
        EXPECT_EQ(link->ChunkCount(), HandheldWire::ChunkCount(n));
        int got = 0;
        for (int c = 0; c < HandheldWire::ChunkCount(n); ++c) {
            const QByteArray chunk = h.Chunk();
            EXPECT_FALSE(chunk.contains(HandheldWire::kSo));
            EXPECT_EQ(int(chunk.count(HandheldWire::kCr)), std::min(50, n - got));
            got += int(chunk.count(HandheldWire::kCr));
            EXPECT_EQ(chunk.split('\r').first().split('\t').size(), 6);
        }
        EXPECT_EQ(got, n);
        EXPECT_TRUE(h.Chunk().isEmpty());
        EXPECT_TRUE(h.ClosedByLink());
        EXPECT_EQ(link->ChunkCount(), 0);
    }
}

TEST_F(HandheldTest, ANewDownloadReplacesPendingChunksAndOtherRequestsLeaveThem)
{
    REQUIRE_FIRM();
    for (int i = 3; i <= 60; ++i)
        Exec(QStringLiteral("INSERT INTO storehouse (code, name) VALUES (%1, '창고%1')").arg(i));
    Handheld h(Port());
    ASSERT_TRUE(h.LogIn());
    EXPECT_EQ(h.Ask(QByteArrayLiteral("003")), "s");
    EXPECT_EQ(h.Chunk().count('\r'), 50);
    EXPECT_EQ(h.Ask(QByteArrayLiteral("123")), "s");  // unknown: one "s", nothing else changes
    EXPECT_EQ(link->ChunkIndex(), 1);
    EXPECT_EQ(h.Ask(QByteArrayLiteral("003")), "s");  // again from the first chunk
    EXPECT_EQ(link->ChunkIndex(), 0);
    EXPECT_EQ(h.Chunk().count('\r'), 50);
    h.Send(QByteArrayLiteral("009"));
    EXPECT_TRUE(h.ClosedByLink());
    Handheld later(Port());  // a later connection goes on with the rest
    ASSERT_TRUE(later.LogIn());
    EXPECT_EQ(later.Chunk().count('\r'), 10);
    EXPECT_TRUE(later.Chunk().isEmpty());
    EXPECT_TRUE(later.ClosedByLink());
}

TEST_F(HandheldTest, EachDownloadSendsItsSelection)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO options (optname, optvalue) VALUES ('PDFTP_PWD', 'sealed-secret') "
         "ON DUPLICATE KEY UPDATE optvalue = VALUES(optvalue)");
    Exec("UPDATE customer SET lastmodify = '2026-12-10 09:00:00' WHERE code = 'C0000001'");
    Exec("UPDATE customer SET lastmodify = '2026-12-09 23:59:59' WHERE code <> 'C0000001'");
    Exec("INSERT INTO product_m (code, name, taxmode, bmanage, lastmodify) VALUES ('P00009', '타지점상품', 1, 1, '2026-12-10')");
    Exec("INSERT INTO product_d (pcode, ocode, buyprice, saleprice) VALUES ('P00009', 2, 1, 2)");
    Exec("INSERT INTO special_price (pcode, ccode, part, sdate, amount, lastmodify) VALUES "
         "('P00001', 'C0000001', 1, '2026-01-01', 900, NOW()), ('P00002', 'C0000001', 1, '2026-01-01', 0, NOW())");
    Exec("UPDATE invn_real SET qnt = 4 WHERE pcode = 'P00001' AND ocode = 1 AND scode = 1");

    auto text = [](const QString& code, const HandheldDownload::Filter& f) {
        const HandheldDownload::Answer a = HandheldDownload::Build(code, f);
        EXPECT_FALSE(a.failed) << code.toStdString();
        return Cp949::ToUnicode(a.text).split(QLatin1Char('\r'), Qt::SkipEmptyParts);
    };
    HandheldDownload::Filter all;
    all.allData = true;
    const QStringList options = text(QStringLiteral("011"), all);
    EXPECT_TRUE(options.contains(QStringLiteral("마감년월\t000000")));
    EXPECT_FALSE(options.join(QString()).contains(QStringLiteral("sealed-secret")));

    HandheldDownload::Filter dated;
    dated.sinceDate = QStringLiteral("20261210");
    const QStringList cust = text(QStringLiteral("002"), dated);
    ASSERT_EQ(cust.size(), 3);  // C0000001 and the two sites
    EXPECT_EQ(cust.filter(QRegularExpression(QStringLiteral("^C0000001\t"))).size(), 1);
    EXPECT_EQ(cust.filter(QRegularExpression(QStringLiteral("\t9\t0\t0\t0\t0$"))).size(), 2);
    EXPECT_EQ(text(QStringLiteral("002"), all).size(), Count(QStringLiteral("customer")) + Count(QStringLiteral("office")));
    EXPECT_EQ(text(QStringLiteral("003"), dated).size(), 2);  // never dated

    HandheldDownload::Filter hide = all;
    hide.hideBuyPrice = true;
    const QStringList prods = text(QStringLiteral("004"), hide);
    EXPECT_EQ(prods.size(), 4);  // P00009 has no row of site 1
    for (const QString& p : prods)
        EXPECT_EQ(p.split(QLatin1Char('\t')).value(6), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("004"), all).first().split(QLatin1Char('\t')).size(), 10);

    const QStringList sp = text(QStringLiteral("005"), all);
    ASSERT_EQ(sp.size(), 1);
    EXPECT_TRUE(sp[0].startsWith(QStringLiteral("P00001\tC0000001\t900\t2026-01-01\t1")));

    const QStringList stock = text(QStringLiteral("006"), all);
    EXPECT_EQ(stock.size(), 8);  // four products, two warehouses of site 1
    EXPECT_TRUE(stock.contains(QStringLiteral("1\tP00001\t4")));
}

TEST_F(HandheldTest, UploadsPostThroughTheStoresAsTheProvenUser)
{
    REQUIRE_FIRM();
    Handheld h(Port());
    ASSERT_TRUE(h.LogIn());
    // A sale: amounts from quantity and price (tax added for C0000001).
    EXPECT_EQ(h.Ask(Rec(QStringLiteral("903"), saleFields(QStringLiteral("K1")))), "ss");
    EXPECT_EQ(Text("SELECT CONCAT(code, '|', charge, '|', regucode, '|', amount, '|', tax, '|', total, '|', dealtime) "
                   "FROM sale WHERE pcode = 'P00001'"),
              QStringLiteral("261210010001|01|01|3000|300|3300|1435"));
    EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000001")), 1000 + 3300);  // the fixture's 1000 before
    EXPECT_DOUBLE_EQ(Stock(QStringLiteral("P00001"), 1, 1), -3);
    // A purchase adds to the stock and the payable.
    QStringList buy = saleFields(QStringLiteral("K2"));
    EXPECT_EQ(h.Ask(Rec(QStringLiteral("902"), buy)), "ss");
    EXPECT_DOUBLE_EQ(Stock(QStringLiteral("P00001"), 1, 1), 0);
    EXPECT_DOUBLE_EQ(BuyBaln(QStringLiteral("C0000001")), 300 + 3300);
    // A receipt lowers the receivable and enters the cash book; 0 is kept.
    EXPECT_EQ(h.Ask(Rec(QStringLiteral("904"),
                        {QStringLiteral("01"), QStringLiteral("C0000001"), QStringLiteral("1000"),
                         QStringLiteral("2026-12-10"), QStringLiteral("15:00"), QStringLiteral("K3")})),
              "ss");
    EXPECT_EQ(h.Ask(Rec(QStringLiteral("904"),
                        {QStringLiteral("01"), QStringLiteral("C0000001"), QStringLiteral("0"),
                         QStringLiteral("2026-12-10"), QStringLiteral("15:01"), QStringLiteral("K4")})),
              "ss");
    EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000001")), 1000 + 3300 - 1000);
    EXPECT_EQ(Count(QStringLiteral("receive"), QStringLiteral("ccode = 'C0000001' AND type = 1 AND charge = '01'")), 2);
    EXPECT_EQ(Count(QStringLiteral("cashbook"), QStringLiteral("income = 1000")), 1);
    // Stock counts: a count of 0 is stored, and it belongs to its date.
    auto countRec = [](const char* date, const char* qnt, const char* key) {
        return Rec(QStringLiteral("910"), {QString(), QString(), QString::fromLatin1(date), QString(), QStringLiteral("1"),
                                           QStringLiteral("P00002"), QString::fromLatin1(qnt), QString::fromLatin1(key)});
    };
    EXPECT_EQ(h.Ask(countRec("2026-12-10", "0", "K5")), "ss");
    EXPECT_EQ(h.Ask(countRec("2026-12-11", "7", "K6")), "ss");
    EXPECT_EQ(h.Ask(countRec("2026-12-11", "7", "K7")), "ss");  // the same count again is no error
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(dealdate, '=', qnt) ORDER BY dealdate) FROM invn_chk WHERE pcode = 'P00002'"),
              QStringLiteral("2026-12-10=0,2026-12-11=7"));
    EXPECT_TRUE(log.filter(QStringLiteral("실패")).isEmpty()) << log.join(QLatin1Char('\n')).toStdString();
}

// The workstation may be logged in as someone else; the handheld's proven
// user registers what it sends, in the receipt and in its cash-book line.
TEST_F(HandheldTest, AReceiptIsRegisteredToTheHandheldsUserNotTheWorkstations)
{
    REQUIRE_FIRM();
    modMain::CurUserCode = QStringLiteral("02");
    Handheld h(Port());
    ASSERT_TRUE(h.LogIn());
    EXPECT_EQ(h.Ask(Rec(QStringLiteral("904"),
                        {QStringLiteral("01"), QStringLiteral("C0000001"), QStringLiteral("700"),
                         QStringLiteral("2026-12-10"), QStringLiteral("15:00"), QStringLiteral("U1")})),
              "ss");
    EXPECT_EQ(Text("SELECT CONCAT(r.charge, '|', r.regucode, '|', c.regucode) FROM receive r "
                   "JOIN cashbook c ON c.recvcode = r.code WHERE r.amount = 700"),
              QStringLiteral("01|01|01"));
}

// The closing month is read as it is set now, not as it was at login.
TEST_F(HandheldTest, AReceiptMeetsTheClosingSetAfterLogin)
{
    REQUIRE_FIRM();
    modMain::CloseYearMonth = QStringLiteral("000000");  // as remembered at login
    ASSERT_TRUE(CommonOptions::Set(CommonOptions::CloseMonth, QStringLiteral("202611")));
    Handheld h(Port());
    ASSERT_TRUE(h.LogIn());
    EXPECT_EQ(h.Ask(Rec(QStringLiteral("904"),
                        {QStringLiteral("01"), QStringLiteral("C0000001"), QStringLiteral("5"),
                         QStringLiteral("2026-11-02"), QStringLiteral("1"), QStringLiteral("C1")})),
              "f3");
    EXPECT_EQ(Count(QStringLiteral("receive")) + Count(QStringLiteral("pda_upload")), 0);
}

TEST_F(HandheldTest, OrderLinesOfOneCustomerInARowMakeOneOrder)
{
    REQUIRE_FIRM();
    auto line = [](const char* cust, const char* key) {
        return Rec(QStringLiteral("901"),
                   {QString(), QString::fromLatin1(cust), QStringLiteral("P00001"), QStringLiteral("볼트"),
                    QStringLiteral("M6"), QStringLiteral("2"), QStringLiteral("1100"), QString(), QString(), QString(),
                    QStringLiteral("2026-12-10"), QStringLiteral("2026-12-12"), QStringLiteral("2612101030"),
                    QString::fromLatin1(key)});
    };
    {
        Handheld h(Port());
        ASSERT_TRUE(h.LogIn());
        for (auto [c, k] : {std::pair{"C0000001", "O1"}, {"C0000001", "O2"}, {"C0000002", "O3"}, {"C0000001", "O4"}})
            EXPECT_EQ(h.Ask(line(c, k)), "ss");
    }
    PumpUntil([&] { return !link->Serving(); });
    Handheld later(Port());
    ASSERT_TRUE(later.LogIn());
    EXPECT_EQ(later.Ask(line("C0000001", "O5")), "ss");  // joins the open order of C0000001
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(m.ccode, ':', (SELECT COUNT(*) FROM ordbook_d d WHERE d.ordno = m.ordno)) "
                   "ORDER BY m.ordno) FROM ordbook_m m"),
              QStringLiteral("C0000001:2,C0000002:1,C0000001:2"));
    EXPECT_EQ(Text("SELECT CONCAT(part, '|', orddate, '|', deldate, '|', ordtime) FROM ordbook_m ORDER BY ordno LIMIT 1"),
              QStringLiteral("1|2026-12-10|2026-12-12|2612101030"));
}

TEST_F(HandheldTest, ARecordSentAgainPostsOnce)
{
    REQUIRE_FIRM();
    Handheld h(Port());
    ASSERT_TRUE(h.LogIn());
    const QString rec = Rec(QStringLiteral("903"), saleFields(QStringLiteral("PDA7-000123")));
    EXPECT_EQ(h.Ask(rec), "ss");
    EXPECT_EQ(h.Ask(rec), "ss");  // its answer was lost: the handheld sends it again
    const QString receipt = Rec(QStringLiteral("904"), {QStringLiteral("01"), QStringLiteral("C0000002"), QStringLiteral("500"),
                                                        QStringLiteral("2026-12-10"), QStringLiteral("15:00"),
                                                        QStringLiteral("PDA7-000124")});
    EXPECT_EQ(h.Ask(receipt), "ss");
    EXPECT_EQ(h.Ask(receipt), "ss");
    EXPECT_EQ(Count(QStringLiteral("sale")), 1);
    EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000001")), 1000 + 3300);
    EXPECT_DOUBLE_EQ(Stock(QStringLiteral("P00001"), 1, 1), -3);
    EXPECT_EQ(Count(QStringLiteral("receive")), 1);
    EXPECT_EQ(log.filter(QStringLiteral("이미 처리된 자료")).size(), 2);
}

// Handhelds that give no id are told apart by their address: the same key
// from another one is its own record.
TEST_F(HandheldTest, HandheldsWithoutAnIdKeepTheirKeysApart)
{
    REQUIRE_FIRM();
    auto receipt = [](const char* amount) {
        return Rec(QStringLiteral("904"), {QStringLiteral("01"), QStringLiteral("C0000001"), QString::fromLatin1(amount),
                                           QStringLiteral("2026-12-10"), QStringLiteral("15:00"), QStringLiteral("N1")});
    };
    for (auto [from, amount] : {std::pair{"127.0.0.1", "100"}, {"127.0.0.2", "200"}}) {
        SCOPED_TRACE(from);
        Handheld h(Port(), true, QHostAddress(QString::fromLatin1(from)));
        ASSERT_TRUE(h.Connected());
        ASSERT_TRUE(h.LogIn());
        EXPECT_EQ(h.Ask(receipt(amount)), "ss");
        EXPECT_EQ(h.Ask(receipt(amount)), "ss");  // sent again by the same one: kept once
        h.s.disconnectFromHost();
        PumpUntil([&] { return !link->Serving(); });
    }
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(amount ORDER BY amount) FROM receive"), QStringLiteral("100,200"));
}

// The key is the last field: a pause in it is no end of the record.
TEST_F(HandheldTest, APauseInsideTheKeyKeepsTheRecordWhole)
{
    REQUIRE_FIRM();
    Handheld h(Port());
    ASSERT_TRUE(h.LogIn());
    const QByteArray rec = Cp949::FromUnicode(Rec(QStringLiteral("903"), saleFields(QStringLiteral("PDA7-000999"))));
    h.Send(rec.left(rec.size() - 5));
    PumpUntil([] { return false; }, 60);  // longer than the gap between bytes of a request
    h.Send(rec.right(5));
    EXPECT_EQ(h.Read(), "ss");
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(ukey) FROM pda_upload"), QStringLiteral("PDA7-000999"));
    EXPECT_EQ(Count(QStringLiteral("sale")), 1);
}

// A failed order line is told in the log; no box of the order book waits
// for a user at the workstation while the upload's transaction holds its
// locks. (The statement's own error box comes after the rollback.)
TEST_F(HandheldTest, AFailedOrderLineIsLoggedWithoutABox)
{
    REQUIRE_FIRM();
    Exec(QStringLiteral("CREATE TRIGGER t_no_lines BEFORE INSERT ON ordbook_d FOR EACH ROW "
                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'no lines'"));
    Handheld h(Port());
    ASSERT_TRUE(h.LogIn());
    const QByteArray answer = h.Ask(Rec(QStringLiteral("901"),
                                        {QString(), QStringLiteral("C0000001"), QStringLiteral("P00001"),
                                         QStringLiteral("볼트"), QStringLiteral("M6"), QStringLiteral("2"),
                                         QStringLiteral("1100"), QString(), QString(), QString(),
                                         QStringLiteral("2026-12-10"), QStringLiteral("2026-12-12"),
                                         QStringLiteral("2612101030"), QStringLiteral("F1")}));
    Exec(QStringLiteral("DROP TRIGGER t_no_lines"));
    EXPECT_EQ(answer, HandheldWire::StoreFailed);
    for (const TestEnv::Box& box : TestEnv::Boxes())
        EXPECT_FALSE(box.prompt.contains(QStringLiteral("자료 저장중"))) << box.prompt.toStdString();
    EXPECT_EQ(log.filter(QStringLiteral("Detail에서 오류")).size(), 1) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Count(QStringLiteral("ordbook_m")) + Count(QStringLiteral("pda_upload")), 0);
    EXPECT_TRUE(h.Connected());
}

TEST_F(HandheldTest, RefusedUploadsStoreNothingAndSayWhy)
{
    REQUIRE_FIRM();
    ASSERT_TRUE(CommonOptions::Set(CommonOptions::CloseMonth, QStringLiteral("202611")));
    Handheld h(Port());
    EXPECT_EQ(h.Ask(Rec(QStringLiteral("903"), saleFields(QStringLiteral("R0")))), "f1");
    ASSERT_TRUE(h.LogIn());
    QStringList truncated = saleFields(QStringLiteral("x")).mid(0, 6);
    struct Case {
        const char* name;
        QString rec;
        QByteArray answer;
    } cases[] = {
        {"an empty key", Rec(QStringLiteral("903"), saleFields(QString())), "f2"},
        {"truncated", Rec(QStringLiteral("903"), truncated), "f2"},
        {"unknown customer", Rec(QStringLiteral("903"), saleFields(QStringLiteral("R1"), QStringLiteral("2026-12-10"), QStringLiteral("C9999999"))), "f2"},
        {"bad date", Rec(QStringLiteral("903"), saleFields(QStringLiteral("R2"), QStringLiteral("2026-13-40"))), "f2"},
        {"closed month", Rec(QStringLiteral("903"), saleFields(QStringLiteral("R3"), QStringLiteral("2026-11-30"))), "f3"},
        {"receipt in a closed month", Rec(QStringLiteral("904"), {QStringLiteral("01"), QStringLiteral("C0000001"), QStringLiteral("5"), QStringLiteral("2026-11-02"), QStringLiteral("1"), QStringLiteral("R4")}), "f3"},
        {"count not a number", Rec(QStringLiteral("910"), {QString(), QString(), QStringLiteral("2026-12-10"), QString(), QStringLiteral("1"), QStringLiteral("P00001"), QStringLiteral("7개"), QStringLiteral("R5")}), "f2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(h.Ask(c.rec), c.answer);
    }
    EXPECT_EQ(Count(QStringLiteral("sale")) + Count(QStringLiteral("receive")) + Count(QStringLiteral("invn_chk")) +
                  Count(QStringLiteral("pda_upload")),
              0);
    EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000001")), 1000);  // as the fixture has it
    EXPECT_TRUE(h.Connected());  // refusals leave the link open
}

TEST_F(HandheldTest, ADifferingPriceBecomesTheSpecialPriceWhenAsked)
{
    REQUIRE_FIRM();
    link->specialPrice = true;
    Handheld h(Port());
    ASSERT_TRUE(h.LogIn());
    const double listPrice = Num(QStringLiteral("SELECT saleprice FROM product_d WHERE pcode = 'P00001' AND ocode = 1"));
    EXPECT_EQ(h.Ask(Rec(QStringLiteral("903"), saleFields(QStringLiteral("S1"), QStringLiteral("2026-12-10"),
                                                          QStringLiteral("C0000002"), 1, listPrice))),
              "ss");
    EXPECT_EQ(Count(QStringLiteral("special_price")), 0);
    EXPECT_EQ(h.Ask(Rec(QStringLiteral("903"), saleFields(QStringLiteral("S2"), QStringLiteral("2026-12-10"),
                                                          QStringLiteral("C0000002"), 1, listPrice + 77))),
              "ss");
    EXPECT_EQ(Text("SELECT CONCAT(pcode, '|', ccode, '|', part, '|', amount) FROM special_price"),
              QStringLiteral("P00001|C0000002|1|%1").arg(listPrice + 77));
}

TEST_F(HandheldTest, TheLinkKeepsServingThroughBadInput)
{
    REQUIRE_FIRM();
    {
        Handheld h(Port());
        ASSERT_TRUE(h.LogIn());
        // Random bytes: one answer, nothing stored.
        QByteArray noise(4096, '\0');
        for (char& c : noise)
            c = char(QRandomGenerator::global()->bounded(256));
        noise[0] = 'Z';
        EXPECT_FALSE(h.Ask(noise).isEmpty());
        // A 1 MB line is refused once and the next request is served.
        h.Send(QByteArray(1 << 20, '9'));
        EXPECT_EQ(h.Read(300), "f2");
        EXPECT_EQ(h.Ask(QByteArrayLiteral("700")), "0");
        // A record in two pieces is one request.
        const QByteArray rec = Cp949::FromUnicode(Rec(QStringLiteral("903"), saleFields(QStringLiteral("B1"))));
        h.Send(rec.left(20));
        h.Send(rec.mid(20));
        EXPECT_EQ(h.Read(), "ss");
        EXPECT_EQ(Count(QStringLiteral("sale")), 1);
    }
    PumpUntil([&] { return !link->Serving(); });
    {
        // A handheld that breaks off in the middle of a record: nothing of it is stored.
        Handheld h(Port());
        ASSERT_TRUE(h.LogIn());
        h.Send(Cp949::FromUnicode(Rec(QStringLiteral("903"), saleFields(QStringLiteral("B2")))).left(30));
        h.s.abort();
    }
    PumpUntil([&] { return !link->Serving(); });
    EXPECT_EQ(Count(QStringLiteral("sale")), 1);
    // A hundred at once: one is served, each of the others is told "busy".
    link->loginMs = 60000;
    std::vector<std::unique_ptr<Handheld>> many;
    for (int i = 0; i < 100; ++i)
        many.push_back(std::make_unique<Handheld>(Port(), false));
    std::vector<QByteArray> got(many.size());
    auto busy = [&] {
        int n = 0;
        for (size_t i = 0; i < many.size(); ++i) {
            got[i] += many[i]->s.readAll();
            n += got[i] == "f5";
        }
        return n;
    };
    EXPECT_TRUE(PumpUntil([&] { return busy() == 99; }, 30000)) << busy();
    int served = 0;
    for (size_t i = 0; i < many.size(); ++i)
        if (got[i].isEmpty())
            served += many[i]->LogIn() ? 1 : 0;
    EXPECT_EQ(served, 1);
    many.clear();
    PumpUntil([&] { return !link->Serving(); });
    Handheld after(Port());
    EXPECT_TRUE(after.LogIn());
    EXPECT_TRUE(link->IsListening());
}

// A record is whole only with its CR: however slowly its bytes come, it is
// posted once under its whole key, and a resend finds that key.
TEST_F(HandheldTest, ARecordIsWholeOnlyWithItsEndHoweverSlowItComes)
{
    REQUIRE_FIRM();
    Handheld h(Port());
    ASSERT_TRUE(h.LogIn());
    const QByteArray rec = Cp949::FromUnicode(Rec(QStringLiteral("903"), saleFields(QStringLiteral("PDA7-004711"))));
    h.Send(rec.left(rec.size() - 3));  // the key's last bytes come late
    PumpUntil([] { return false; }, 400);
    h.Send(rec.right(3));
    EXPECT_EQ(h.Read(), "ss");
    EXPECT_EQ(h.Ask(rec), "ss");  // its resend
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(ukey) FROM pda_upload"), QStringLiteral("PDA7-004711"));
    EXPECT_EQ(Count(QStringLiteral("sale")), 1);
    EXPECT_DOUBLE_EQ(Stock(QStringLiteral("P00001"), 1, 1), -3);

    // A handheld on a slow line: a byte every 100 ms.
    const QByteArray slow = Cp949::FromUnicode(
        Rec(QStringLiteral("904"), {QStringLiteral("01"), QStringLiteral("C0000001"), QStringLiteral("700"),
                                    QStringLiteral("2026-12-10"), QStringLiteral("15:42"), QStringLiteral("SL1")}));
    QByteArray got;
    for (char c : slow) {
        h.Send(QByteArray(1, c));
        PumpUntil([&] {
            got += h.s.readAll();
            return false;
        }, 100);
    }
    got += h.Read();
    EXPECT_EQ(got, "ss");
    EXPECT_EQ(Text("SELECT CONCAT(amount, '|', dealtime) FROM receive"), QStringLiteral("700|1542"));
}

// A connection that never proves a user, or goes quiet, gives the slot up:
// the next handheld is served.
TEST_F(HandheldTest, SilentConnectionsAreClosed)
{
    REQUIRE_FIRM();
    link->loginMs = 500;
    link->idleMs = 800;
    {
        Handheld silent(Port());
        ASSERT_TRUE(silent.Connected());
        silent.Send(QByteArrayLiteral("1"));  // a byte now and then keeps nothing open
        PumpUntil([] { return false; }, 300);
        silent.Send(QByteArrayLiteral("0"));
        EXPECT_TRUE(silent.ClosedByLink(Patience::kMs));
    }
    PumpUntil([&] { return !link->Serving(); });
    {
        Handheld idle(Port());
        ASSERT_TRUE(idle.LogIn());
        EXPECT_TRUE(idle.ClosedByLink(Patience::kMs));
    }
    PumpUntil([&] { return !link->Serving(); });
    Handheld next(Port());
    EXPECT_TRUE(next.LogIn());
    // Each closed by its own time, whatever the load made of it.
    EXPECT_EQ(log.filter(QStringLiteral("사용자 확인 없이")).size(), 1) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(log.filter(QStringLiteral("응답이 없어 연결을 끊었습니다.")).size(), 1) << log.join(QLatin1Char('\n')).toStdString();
}

// Bytes that are not code page 949 text are refused, never stored as "?".
TEST_F(HandheldTest, BytesThatAreNotKoreanTextAreRefused)
{
    REQUIRE_FIRM();
    Handheld h(Port());
    ASSERT_TRUE(h.LogIn());
    struct Case {
        const char* what;
        QByteArray name;
        QByteArray answer;
    } cases[] = {
        {"invalid sequence", QByteArray("\xff\xfe\x80", 3), "f2"},
        {"lone lead byte", QByteArray("\xb0", 1), "f2"},
        {"control byte", QByteArray("a\x01b", 3), "f2"},
        {"NUL", QByteArray("a\0b", 3), "f2"},
        {"Korean", Cp949::FromUnicode(QStringLiteral("볼트")), "ss"},
    };
    int key = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList f = saleFields(QStringLiteral("E%1").arg(++key));
        f[4] = QStringLiteral("@NAME@");
        QByteArray rec = Cp949::FromUnicode(Rec(QStringLiteral("903"), f));
        rec.replace("@NAME@", c.name);
        EXPECT_EQ(h.Ask(rec), c.answer);
    }
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(pname) FROM sale"), QStringLiteral("볼트"));
    EXPECT_EQ(Count(QStringLiteral("pda_upload")), 1);
    EXPECT_EQ(log.filter(QStringLiteral("CP949")).size(), 4);
}

// A database failure in the middle of an upload: no box waits at the
// workstation, the failure answer goes out, the log names the failure
// without the record's values, nothing of the record stays, and the next
// upload is served.
// An upload behind another session's table, the program's session at its
// own waits on a server at its defaults (a day for a table): the link's
// store takes the clerk's road, answered as failed within the clerk's bound
// while the table is still held, the thread's timer running meanwhile;
// nothing stored, and the link serves on.
TEST_F(HandheldTest, AnUploadBehindAHeldTableIsAnsweredWithinTheClerksBound)
{
    REQUIRE_FIRM();
    Handheld h(Port());
    ASSERT_TRUE(h.LogIn());
    OtherSessionsLock lock(db.Name(), OtherSessionsLock::Kind::Table, QStringLiteral("sale"));
    ASSERT_TRUE(lock.Holding()) << lock.Why().toStdString();
    TestEnv::Clear();
    QByteArray answer;
    const ClerkWaitSeen seen = StepBehind(
        [&] {
            h.Send(Rec(QStringLiteral("903"), saleFields(QStringLiteral("W1"))));
            PumpUntil([&] {
                answer += h.s.readAll();
                return !answer.isEmpty();
            }, Patience::kMs);
        },
        [] { return TestEnv::WaitWords().join(QString()); });
    EXPECT_TRUE(lock.Holding()) << "answered only once the table was let go";
    lock.Release();
    ExpectToldWithinTheClerksBound(seen);
    EXPECT_EQ(answer, HandheldWire::StoreFailed);
    EXPECT_EQ(Count(QStringLiteral("sale")), 0);
    EXPECT_TRUE(TestEnv::Boxes().empty()) << TestEnv::Boxes().front().prompt.toStdString();
    ASSERT_TRUE(h.Connected());
    EXPECT_EQ(h.Ask(Rec(QStringLiteral("903"), saleFields(QStringLiteral("W1")))), "ss");
}

TEST_F(HandheldTest, AFailureMidUploadLeavesNoBoxAndTheLinkServesOn)
{
    REQUIRE_FIRM();
    // The receipt goes in; its balance posting then fails.
    Exec(QStringLiteral("CREATE TRIGGER t_no_baln BEFORE UPDATE ON customer FOR EACH ROW "
                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'no balance for C0000001'"));
    Handheld h(Port());
    ASSERT_TRUE(h.LogIn());
    const QString receipt = Rec(QStringLiteral("904"), {QStringLiteral("01"), QStringLiteral("C0000001"),
                                                        QStringLiteral("777"), QStringLiteral("2026-12-10"),
                                                        QStringLiteral("09:05"), QStringLiteral("Q1")});
    const QByteArray answer = h.Ask(receipt);
    QCoreApplication::processEvents();
    Exec(QStringLiteral("DROP TRIGGER t_no_baln"));
    EXPECT_EQ(answer, HandheldWire::StoreFailed);
    EXPECT_TRUE(TestEnv::Boxes().empty()) << TestEnv::Boxes().front().prompt.toStdString();
    EXPECT_EQ(Count(QStringLiteral("receive")) + Count(QStringLiteral("cashbook")) + Count(QStringLiteral("pda_upload")), 0);
    EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000001")), 1000);
    const QStringList failed = log.filter(QStringLiteral("자료 저장 실패(904)"));
    ASSERT_EQ(failed.size(), 1) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(failed[0].contains(QStringLiteral("C0000001"))) << failed[0].toStdString();
    EXPECT_FALSE(failed[0].contains(QStringLiteral("777")));
    // Served on: the same record again, and it stores with its own time.
    EXPECT_TRUE(h.Connected());
    EXPECT_EQ(h.Ask(receipt), "ss");
    EXPECT_EQ(Text("SELECT CONCAT(amount, '|', dealtime) FROM receive"), QStringLiteral("777|0905"));
    EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000001")), 1000 - 777);
    EXPECT_TRUE(TestEnv::Boxes().empty());
}

namespace {
// Sends a request in two pieces with a pause between them and reads until
// the expected answer's length has come (or 10 s passed).
QByteArray SendSplit(Handheld& h, const QByteArray& req, qsizetype at, int pauseMs, const QByteArray& expected)
{
    h.Send(req.left(at));
    QByteArray early;
    PumpUntil([&] {
        early += h.s.readAll();
        return false;
    }, pauseMs);
    h.Send(req.mid(at));
    return early + h.ReadUntil([&](const QByteArray& got, qint64, qint64) {
               return early.size() + got.size() >= expected.size();
           });
}
}

// Handhelds in the field send each request whole without CR: it is taken
// once the link has been quiet after it, whether the login ended with CR
// or not, and a record sent again still posts once.
TEST_F(HandheldTest, RequestsSentWholeWithoutCrAreServed)
{
    REQUIRE_FIRM();
    link->quietMs = 100;
    link->lateMs = 300;
    {
        Handheld h(Port());
        ASSERT_TRUE(h.Connected());
        struct Case {
            const char* what;
            QString req;
            QByteArray answer;
        } cases[] = {
            {"a text shorter than a code", QStringLiteral("00"), "s"},
            {"an unknown code", QStringLiteral("123abc"), "s"},
            {"sale before the login", Whole(QStringLiteral("903"), saleFields(QStringLiteral("W0"))), "f1"},
            {"wrong password", QStringLiteral("100KIM\tpw0"), "0"},
            {"login", QStringLiteral("100KIM\tpw01"), "1"},
            {"all-data question", QStringLiteral("700"), "0"},
            {"sale", Whole(QStringLiteral("903"), saleFields(QStringLiteral("W1"))), "ss"},
            {"receipt", Whole(QStringLiteral("904"), receiptFields(QStringLiteral("W2"))), "ss"},
            {"stock count", Whole(QStringLiteral("910"), {QString(), QString(), QStringLiteral("2026-12-10"), QString(),
                                                          QStringLiteral("1"), QStringLiteral("P00001"),
                                                          QStringLiteral("7"), QStringLiteral("W3")}),
             "ss"},
            {"the sale sent again", Whole(QStringLiteral("903"), saleFields(QStringLiteral("W1"))), "ss"},
            {"users", QStringLiteral("001"), "s"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(h.Ask(c.req), c.answer);
        }
        EXPECT_EQ(Cp949::ToUnicode(h.Chunk()), QStringLiteral("01\tKIM\t\t김철수\r"));
        h.s.disconnectFromHost();
        PumpUntil([&] { return !link->Serving(); });
    }
    // A login ended with CR, then a record without.
    Handheld h(Port());
    ASSERT_TRUE(h.LogIn());
    EXPECT_EQ(h.Ask(Whole(QStringLiteral("904"), receiptFields(QStringLiteral("W4"), QStringLiteral("300")))), "ss");
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(ukey ORDER BY ukey) FROM pda_upload"), QStringLiteral("W1,W2,W3,W4"));
    EXPECT_EQ(Count(QStringLiteral("sale")), 1);
    EXPECT_DOUBLE_EQ(Stock(QStringLiteral("P00001"), 1, 1), -3);
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(amount ORDER BY amount) FROM receive"), QStringLiteral("300,500"));
    EXPECT_EQ(Text("SELECT CONCAT(scode, '|', pcode, '|', qnt) FROM invn_chk"), QStringLiteral("1|P00001|7"));
}

// Without CR a request is whole only with all its fields: one short of
// them, without its key once the handheld sends keys, or two run together
// is never posted; a handheld that ends its records with CR is waited for.
TEST_F(HandheldTest, ARecordWithoutCrIsTakenOnlyWithAllItsFields)
{
    REQUIRE_FIRM();
    link->quietMs = 100;
    link->recordMs = 700;
    Handheld h(Port());
    ASSERT_EQ(h.Ask(QStringLiteral("100KIM\tpw01")), "1");
    // A handheld that sends keys.
    ASSERT_EQ(h.Ask(Whole(QStringLiteral("904"), receiptFields(QStringLiteral("I0")))), "ss");
    QStringList noKey = saleFields(QStringLiteral("x"));
    noKey.removeLast();
    struct Case {
        const char* what;
        QString req;
    } cases[] = {
        {"short of fields", Whole(QStringLiteral("903"), saleFields(QStringLiteral("I1")).mid(0, 6))},
        {"without its key", Whole(QStringLiteral("903"), noKey)},
        {"ending in the key's TAB", Whole(QStringLiteral("903"), saleFields(QString()))},
        {"two records in one write", Whole(QStringLiteral("904"), receiptFields(QStringLiteral("I2"))) +
                                         Whole(QStringLiteral("904"), receiptFields(QStringLiteral("I3")))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(h.Ask(c.req), "f2");
    }
    EXPECT_EQ(Count(QStringLiteral("sale")) + Count(QStringLiteral("receive")) + Count(QStringLiteral("pda_upload")), 2);
    // Once a record came with its CR, one without waits for it.
    EXPECT_EQ(h.Ask(Rec(QStringLiteral("904"), receiptFields(QStringLiteral("I4")))), "ss");
    EXPECT_EQ(h.Ask(Whole(QStringLiteral("904"), receiptFields(QStringLiteral("I5")))), "f2");
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(ukey ORDER BY ukey) FROM pda_upload"), QStringLiteral("I0,I4"));
    EXPECT_TRUE(h.Connected());
}

// A login and a record sent without CR, split at every byte boundary with a
// pause inside the link's quiet: each is taken once and whole. A pause
// longer than the quiet anywhere before the key has begun cuts nothing.
TEST_F(HandheldTest, ARequestWithoutCrSplitAnywhereIsTakenOnceAndWhole)
{
    REQUIRE_FIRM();
    link->quietMs = 120;
    link->lateMs = 400;
    Handheld h(Port());
    const QByteArray login = Cp949::FromUnicode(QStringLiteral("100KIM\tpw01"));
    for (qsizetype at = 1; at < login.size(); ++at) {
        SCOPED_TRACE(at);
        EXPECT_EQ(SendSplit(h, login, at, 40, "1"), "1");
    }
    int n = 0;
    QStringList keys;
    auto record = [&](int pauseMs, qsizetype at) {
        const QString key = QStringLiteral("K%1").arg(++n, 3, 10, QLatin1Char('0'));
        keys << key;
        const QByteArray rec =
            Cp949::FromUnicode(Whole(QStringLiteral("904"), receiptFields(key, QString::number(1000 + n))));
        SCOPED_TRACE(QStringLiteral("%1 split at %2 for %3 ms").arg(key).arg(at).arg(pauseMs).toStdString());
        EXPECT_EQ(SendSplit(h, rec, at, pauseMs, "ss"), "ss");
    };
    // Every record has the shape of this one (keys and amounts of one width).
    const QByteArray sample =
        Cp949::FromUnicode(Whole(QStringLiteral("904"), receiptFields(QStringLiteral("K000"), QStringLiteral("1000"))));
    for (qsizetype at = 1; at < sample.size(); ++at)
        record(40, at);
    // Long pauses around every TAB, up to the key's first byte.
    for (qsizetype at = 1; at <= sample.lastIndexOf('\t') + 1; ++at)
        if (sample[at] == '\t' || sample[at - 1] == '\t')
            record(300, at);
    EXPECT_TRUE(h.Read(150, 400).isEmpty());  // no answer to a piece of its own
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(ukey ORDER BY ukey) FROM pda_upload"), keys.join(QLatin1Char(',')));
    EXPECT_EQ(Count(QStringLiteral("receive")), n);
    // Every receipt whole: its amount is 1000 and its number, its time its own.
    EXPECT_DOUBLE_EQ(Num(QStringLiteral("SELECT SUM(amount) FROM receive")), 1000.0 * n + n * (n + 1) / 2.0);
    EXPECT_EQ(Count(QStringLiteral("receive"), QStringLiteral("dealtime = '1500' AND ccode = 'C0000002'")), n);
    // Sent again whole: posts nothing more.
    EXPECT_EQ(h.Ask(Whole(QStringLiteral("904"), receiptFields(QStringLiteral("K001"), QStringLiteral("1001")))), "ss");
    EXPECT_EQ(Count(QStringLiteral("receive")), n);
    EXPECT_TRUE(h.Connected());
}

// A record of its layout's own fields, without a key, sent whole without
// CR or ended by CR, is stored each time it comes. Once the handheld has
// sent keys (on this connection or before), a record without its key waits
// for it and is dropped unposted when it never comes.
TEST_F(HandheldTest, ARecordWithoutAKeyIsStoredEachTimeItComes)
{
    REQUIRE_FIRM();
    link->quietMs = 100;
    link->recordMs = 400;
    QStringList sale = saleFields(QString());
    sale.removeLast();
    const QString receipt = QStringLiteral("90401\tC0000002\t500\t2026-12-10\t15:00");
    const QString count = QStringLiteral("910\t\t2026-12-10\t\t1\tP00002\t7");
    const QString order = QStringLiteral("901\tC0000001\tP00001\t볼트\tM6\t2\t1100\t\t\t\t2026-12-10\t2026-12-12\t1030");
    {
        Handheld h(Port());
        ASSERT_EQ(h.Ask(QStringLiteral("100KIM\tpw01")), "1");
        for (const QString& rec : {Whole(QStringLiteral("903"), sale), Whole(QStringLiteral("903"), sale), receipt, count,
                                   order})
            EXPECT_EQ(h.Ask(rec), "ss") << rec.left(3).toStdString();
        EXPECT_EQ(Count(QStringLiteral("sale")), 2);
        EXPECT_DOUBLE_EQ(Stock(QStringLiteral("P00001"), 1, 1), -6);
        EXPECT_EQ(Text("SELECT CONCAT(amount, '|', dealtime) FROM receive"), QStringLiteral("500|1500"));
        EXPECT_EQ(Text("SELECT CONCAT(scode, '|', pcode, '|', qnt) FROM invn_chk"), QStringLiteral("1|P00002|7"));
        EXPECT_EQ(Count(QStringLiteral("ordbook_d")), 1);
        EXPECT_EQ(Count(QStringLiteral("pda_upload")), 0);
        // Keys from now on: one without waits for its key.
        EXPECT_EQ(h.Ask(Whole(QStringLiteral("903"), saleFields(QStringLiteral("U1")))), "ss");
        EXPECT_EQ(h.Ask(Whole(QStringLiteral("903"), sale)), "f2");
        h.s.disconnectFromHost();
        PumpUntil([&] { return !link->Serving(); });
    }
    // Known by its keys on the next connection; ended by CR it is whole.
    Handheld again(Port());
    ASSERT_TRUE(again.LogIn());
    EXPECT_EQ(again.Ask(Whole(QStringLiteral("903"), sale)), "f2");
    EXPECT_EQ(again.Ask(Rec(QStringLiteral("903"), sale)), "ss");
    EXPECT_EQ(log.filter(QStringLiteral("끝나지 않은 자료")).size(), 2);
    EXPECT_EQ(Count(QStringLiteral("sale")), 4);
}

// "100" sent whole without its fields is answered, not left to time out;
// it is no guess at a password.
TEST_F(HandheldTest, ALoginWithoutItsFieldsIsAnswered)
{
    REQUIRE_FIRM();
    link->quietMs = 100;
    Handheld h(Port());
    for (int i = 0; i < HandheldLink::GuessesPerLock + 1; ++i)
        EXPECT_EQ(h.Read(150, 1) + h.Ask(QStringLiteral("100KIM")), "0") << i;
    EXPECT_TRUE(h.Connected());
    EXPECT_EQ(h.Ask(QStringLiteral("100KIM\tpw01")), "1");
}

// Without CR, a record's last bytes may come after the quiet that took it:
// the record stays stored once, under its whole key, and the late bytes
// never swallow the request after them.
TEST_F(HandheldTest, AKeyThatComesLateCompletesItsRecord)
{
    REQUIRE_FIRM();
    link->quietMs = 100;
    link->lateMs = 600;
    auto sale = [](const char* key, int qnt) {
        return Cp949::FromUnicode(Whole(QStringLiteral("903"), saleFields(QString::fromLatin1(key), QStringLiteral("2026-12-10"),
                                                                          QStringLiteral("C0000001"), qnt)));
    };
    auto pause = [](int ms) { PumpUntil([] { return false; }, ms); };
    Handheld h(Port());
    // The handheld's id comes cut too: the keys are kept under the whole one.
    h.Send(QByteArrayLiteral("100KIM\tpw01\tPDA-"));
    EXPECT_EQ(h.Read(), "1");
    h.Send(QByteArrayLiteral("7"));

    // Its key's last bytes late: stored once, and found when sent again.
    const QByteArray a = sale("KEY-12345", 1);
    h.Send(a.left(a.size() - 3));
    EXPECT_EQ(h.Read(), "ss");
    h.Send(a.right(3));
    EXPECT_TRUE(h.Read(150, 800).isEmpty());  // no answer to a rest
    EXPECT_EQ(h.Ask(a), "ss");

    // A cut key equal to an earlier one ("77" of "778"): its rest within
    // the further quiet makes the record whole; after it, the record is
    // refused as another record under a stored key, and sent again whole.
    EXPECT_EQ(h.Ask(sale("77", 2)), "ss");
    for (auto [key, ms, answer] : {std::tuple{"778", 300, "ss"}, {"779", 900, "f2"}}) {
        SCOPED_TRACE(key);
        const QByteArray b = sale(key, 3);
        h.Send(b.left(b.size() - 1));
        pause(ms);
        h.Send(b.right(1));
        EXPECT_EQ(h.Read(), answer);
    }
    EXPECT_EQ(h.Ask(sale("779", 3)), "ss");

    // Its rest glued to the next record: both kept, the next one answered.
    const QByteArray c = sale("K-2001", 4);
    h.Send(c.left(c.size() - 2));
    EXPECT_EQ(h.Read(), "ss");
    EXPECT_EQ(h.Ask(c.right(2) + sale("K-2002", 5)), "ss");
    EXPECT_EQ(h.Ask(c), "ss");

    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(u.ukey, '=', s.qnt) ORDER BY u.ukey) FROM pda_upload u "
                   "JOIN sale s ON s.code = u.ref WHERE u.device = 'PDA-7'"),
              QStringLiteral("77=2,778=3,779=3,K-2001=4,K-2002=5,KEY-12345=1"));
    EXPECT_EQ(Count(QStringLiteral("sale")), 6);
    EXPECT_EQ(Count(QStringLiteral("pda_upload")), 6);
    EXPECT_DOUBLE_EQ(Stock(QStringLiteral("P00001"), 1, 1), -18);
    EXPECT_EQ(log.filter(QStringLiteral("늦게")).size(), 4) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(log.filter(QStringLiteral("같은 자료 키(77)로 다른 자료")).size(), 1);
    EXPECT_TRUE(h.Connected());
}

// A record stored without a key takes the rest of its last field or its key
// that came late; bytes that begin no request are set apart from the record
// after them.
TEST_F(HandheldTest, LateOrStrayBytesNeverTakeTheNextRecord)
{
    REQUIRE_FIRM();
    link->quietMs = 100;
    link->lateMs = 600;
    Handheld h(Port());
    ASSERT_TRUE(h.LogIn());
    const QByteArray rec = Cp949::FromUnicode(Whole(QStringLiteral("904"), receiptFields(QStringLiteral("L1"))));
    h.Send(rec.left(rec.lastIndexOf('\t')));
    EXPECT_EQ(h.Read(), "ss");
    h.Send(rec.mid(rec.lastIndexOf('\t')));
    EXPECT_EQ(h.Ask(rec), "ss");  // sent again: its key is known now
    // Another record under its key is refused; stray bytes after it are no
    // part of anything.
    EXPECT_EQ(h.Ask(Whole(QStringLiteral("904"), receiptFields(QStringLiteral("L1"), QStringLiteral("501")))), "f2");
    EXPECT_TRUE(h.Ask(QByteArrayLiteral("ZZ")).isEmpty());
    EXPECT_EQ(h.Ask(QByteArrayLiteral("700")), "0");
    EXPECT_EQ(h.Ask(QByteArrayLiteral("ZZ") +
                    Cp949::FromUnicode(Rec(QStringLiteral("904"), receiptFields(QStringLiteral("L2"), QStringLiteral("600"))))),
              "ss");
    // The last field of a record without a key, cut, from a handheld that
    // sends none: the stored record takes it whole (a receipt's time, a
    // count's quantity).
    h.s.disconnectFromHost();
    PumpUntil([&] { return !link->Serving(); });
    Handheld other(Port(), true, QHostAddress(QStringLiteral("127.0.0.2")));
    ASSERT_EQ(other.Ask(QStringLiteral("100KIM\tpw01")), "1");
    for (const char* rec : {"90401\tC0000001\t700\t2026-12-10\t16:4", "910\t\t2026-12-10\t\t1\tP00002\t1"}) {
        other.Send(QByteArray(rec));
        EXPECT_EQ(other.Read(), "ss");
        other.Send(QByteArrayLiteral("2"));
        EXPECT_TRUE(other.Read(150, 800).isEmpty());
    }
    EXPECT_EQ(Text("SELECT dealtime FROM receive WHERE amount = 700"), QStringLiteral("1642"));
    EXPECT_EQ(Text("SELECT qnt FROM invn_chk WHERE pcode = 'P00002'"), QStringLiteral("12"));
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(ukey ORDER BY ukey) FROM pda_upload"), QStringLiteral("L1,L2"));
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(amount ORDER BY amount) FROM receive"), QStringLiteral("500,600,700"));
    EXPECT_EQ(log.filter(QStringLiteral("요청이 아닌 자료 2바이트")).size(), 1) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(log.filter(QStringLiteral("늦게 온 2바이트를 버렸습니다: 저장되지 않은")).size(), 1) << log.join(QLatin1Char('\n')).toStdString();
}

namespace {
// A sale of C0000001 (3 at 1,000: 3,300 with tax) and a receipt of 500 from
// C0000002, each under key, as the handheld sends them without CR.
QByteArray cutSale(const QString& key, int qnt = 3)
{
    return Cp949::FromUnicode(Whole(QStringLiteral("903"), saleFields(key, QStringLiteral("2026-12-10"),
                                                                      QStringLiteral("C0000001"), qnt)));
}
QByteArray cutReceipt(const QString& key) { return Cp949::FromUnicode(Whole(QStringLiteral("904"), receiptFields(key))); }
QByteArray cutOrder(const QString& key)
{
    return Cp949::FromUnicode(Whole(QStringLiteral("901"),
                                    {QString(), QStringLiteral("C0000003"), QStringLiteral("P00001"), QStringLiteral("볼트"),
                                     QStringLiteral("M6"), QStringLiteral("2"), QStringLiteral("1100"), QString(), QString(),
                                     QString(), QStringLiteral("2026-12-10"), QStringLiteral("2026-12-12"),
                                     QStringLiteral("1030"), key}));
}
// A record of each kind that is kept as a line: the table of its lines and
// how a line's row is named in pda_upload.ref.
struct Held {
    const char* code;
    std::function<QByteArray(const QString&)> rec;
    const char* table;
    const char* ref;
};
const std::vector<Held>& heldCases()
{
    static const std::vector<Held> cases{
        {"903", [](const QString& k) { return cutSale(k); }, "sale", "code"},
        {"904", [](const QString& k) { return cutReceipt(k); }, "receive", "code"},
        {"901", [](const QString& k) { return cutOrder(k); }, "ordbook_d", "CONCAT(ordno, '-', seq)"}};
    return cases;
}
}

// A key cut by a late piece, and the connection lost before the rest came:
// the record stored under the cut key ("KE") may be the one the handheld
// sends again whole on a new connection, or a record of its own. Told
// stored, it is never renamed or merged: both stay, and the window's log and
// the check log say so, naming both records.
TEST_F(HandheldTest, AKeyCutBeforeALostConnectionIsKeptBesideTheRecordSentAgainAndTold)
{
    REQUIRE_FIRM();
    link->quietMs = 100;
    link->lateMs = 600;
    for (const Held& c : heldCases()) {
        SCOPED_TRACE(c.code);
        const QByteArray rec = c.rec(QStringLiteral("KEY-777"));
        {
            Handheld h(Port());
            ASSERT_TRUE(h.LogIn(QStringLiteral("KIM"), QStringLiteral("pw01"), QStringLiteral("PDA-7")));
            h.Send(rec.left(rec.size() - 5));  // "…KE": the rest is late
            EXPECT_EQ(h.Read(), "ss");
            h.s.abort();  // and never comes
            ASSERT_TRUE(PumpUntil([&] { return !link->Serving(); }));
        }
        const QString cut = Text(QStringLiteral("SELECT ref FROM pda_upload WHERE kind = '%1'").arg(QString::fromLatin1(c.code)));
        Handheld again(Port());
        ASSERT_TRUE(again.LogIn(QStringLiteral("KIM"), QStringLiteral("pw01"), QStringLiteral("PDA-7")));
        EXPECT_EQ(again.Ask(rec), "ss");
        EXPECT_EQ(again.Ask(rec), "ss");  // and once more: found by its whole key
        EXPECT_EQ(Count(QString::fromLatin1(c.table)), 2);
        EXPECT_EQ(Text(QStringLiteral("SELECT GROUP_CONCAT(ukey ORDER BY ukey) FROM pda_upload WHERE kind = '%1'")
                           .arg(QString::fromLatin1(c.code))),
                  QStringLiteral("KE,KEY-777"));
        const QString whole = Text(QStringLiteral("SELECT ref FROM pda_upload WHERE kind = '%1' AND ukey = 'KEY-777'")
                                       .arg(QString::fromLatin1(c.code)));
        const QString told = QStringLiteral("자료 %1(%2, 자료 키 KEY-777)은(는) 끝까지 오지 않고 연결이 끊긴 자료 %3(자료 키 KE)와")
                                 .arg(whole, QString::fromLatin1(c.code), cut);
        EXPECT_EQ(log.filter(told).size(), 1) << log.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Checked().filter(told).size(), 1) << Checked().join(QLatin1Char('\n')).toStdString();
        again.s.disconnectFromHost();
        PumpUntil([&] { return !link->Serving(); });
    }
    EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000001")), 1000 + 2 * 3300);
    EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000002")), -1000);
    EXPECT_DOUBLE_EQ(Stock(QStringLiteral("P00001"), 1, 1), -6);
    EXPECT_EQ(Count(QStringLiteral("cashbook"), QStringLiteral("income = 500")), 2);
    EXPECT_EQ(Checked().filter(QStringLiteral("두 번 저장되었는지 확인하세요")).size(), 3);
}

// The record stored, its answer lost, sent again and cut ("…KEY-7") with
// its rest later than the further quiet: answered as stored, and once the
// rest shows the cut record to be the stored one, whatever it posted is
// taken back. A record of other fields under a key so near is stored and
// told.
TEST_F(HandheldTest, ARecordSentAgainWithItsKeyCutIsTheStoredRecord)
{
    REQUIRE_FIRM();
    link->quietMs = 100;
    link->lateMs = 600;
    Handheld h(Port());
    ASSERT_TRUE(h.LogIn(QStringLiteral("KIM"), QStringLiteral("pw01"), QStringLiteral("PDA-7")));
    for (const Held& c : heldCases()) {
        SCOPED_TRACE(c.code);
        const QByteArray rec = c.rec(QStringLiteral("KEY-777"));
        EXPECT_EQ(h.Ask(rec), "ss");
        h.Send(rec.left(rec.size() - 2));
        // Answered only after the quiet and the further wait for a cut key.
        EXPECT_EQ(h.ReadUntil([](const QByteArray& got, qint64, qint64) { return got.size() >= 2; }), "ss");
        h.Send(rec.right(2));
        EXPECT_TRUE(h.Read(150, 1200).isEmpty());
        EXPECT_EQ(Count(QString::fromLatin1(c.table)), 1);
    }
    // Another sale (5, not 3) whose key begins with the stored one, which
    // had ended: two records, nothing to tell.
    EXPECT_EQ(h.Ask(cutSale(QStringLiteral("KEY-7770"), 5)), "ss");
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(u.kind, ':', u.ukey) ORDER BY u.kind, u.ukey) FROM pda_upload u"),
              QStringLiteral("901:KEY-777,903:KEY-777,903:KEY-7770,904:KEY-777"));
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(qnt ORDER BY qnt) FROM sale"), QStringLiteral("3,5"));
    EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000001")), 1000 + 3300 + 5500);
    EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000002")), -500);
    EXPECT_DOUBLE_EQ(Stock(QStringLiteral("P00001"), 1, 1), -8);
    EXPECT_EQ(log.filter(QStringLiteral("자료 키 KEY-7은(는) 잘린 키입니다: 자료 키 KEY-777로 저장된 자료")).size(), 3)
        << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log.filter(QStringLiteral("KEY-7770")).isEmpty()) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log.filter(QStringLiteral("두 번 저장되었")).isEmpty()) << log.join(QLatin1Char('\n')).toStdString();
    // The records taken back are kept for the clerk.
    EXPECT_EQ(Checked().filter(QStringLiteral("자료 키 KEY-7은(는) 잘린 키입니다")).size(), 3);
}

namespace {
// A second workstation's link beside the fixture's, with its own log.
struct SecondLink {
    explicit SecondLink(int lateMs)
    {
        link.filter.site = 1;
        link.quietMs = 100;
        link.lateMs = lateMs;
        QObject::connect(&link, &HandheldLink::Log, [this](const QString& l) { log << l; });
        link.Listen(QHostAddress::LocalHost, 0);
    }
    HandheldLink link;
    QStringList log;
};
}

// Two workstations: the handheld's record reached one of them whole, and
// the other (whose handheld had sent no key when it logged in) took it
// without its key, whose late rest names the stored record. The line just
// posted there is taken back with its balance and stock in the same
// transaction, so the firm holds the record once.
TEST_F(HandheldTest, ARecordWhoseLateKeyIsStoredAlreadyIsTakenBack)
{
    REQUIRE_FIRM();
    SecondLink second(600);
    ASSERT_TRUE(second.link.IsListening());
    link->quietMs = 100;
    for (const Held& c : heldCases()) {
        SCOPED_TRACE(c.code);
        const QString device = QStringLiteral("PDA-9") + QString::fromLatin1(c.code);
        Handheld late(second.link.Port());
        ASSERT_TRUE(late.LogIn(QStringLiteral("KIM"), QStringLiteral("pw01"), device));
        Handheld whole(Port());
        ASSERT_TRUE(whole.LogIn(QStringLiteral("KIM"), QStringLiteral("pw01"), device));
        const QByteArray rec = c.rec(QStringLiteral("K9-1"));
        EXPECT_EQ(whole.Ask(rec), "ss");
        const QString first = Text(QStringLiteral("SELECT ref FROM pda_upload WHERE device = '%1'").arg(device));
        late.Send(rec.left(rec.lastIndexOf('\t')));
        EXPECT_EQ(late.Read(), "ss");
        EXPECT_EQ(Count(QString::fromLatin1(c.table)), 2);
        late.Send(rec.mid(rec.lastIndexOf('\t')));
        EXPECT_TRUE(late.Read(150, 1500).isEmpty());
        EXPECT_EQ(Count(QString::fromLatin1(c.table)), 1);
        EXPECT_EQ(Text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(ukey, '=', ref)) FROM pda_upload WHERE device = '%1'").arg(device)),
                  QStringLiteral("K9-1=") + first);
        EXPECT_EQ(Count(QString::fromLatin1(c.table), QStringLiteral("%1 = '%2'").arg(QString::fromLatin1(c.ref), first)), 1);
        late.s.disconnectFromHost();
        whole.s.disconnectFromHost();
        PumpUntil([&] { return !link->Serving() && !second.link.Serving(); });
    }
    EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000001")), 1000 + 3300);
    EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000002")), -500);
    EXPECT_DOUBLE_EQ(Stock(QStringLiteral("P00001"), 1, 1), -3);
    EXPECT_EQ(Count(QStringLiteral("cashbook"), QStringLiteral("income = 500")), 1);
    EXPECT_EQ(second.log.filter(QStringLiteral("되돌렸습니다")).size(), 3) << second.log.join(QLatin1Char('\n')).toStdString();
}



// Two records of one handheld whose keys begin one another (its 1st and
// its 10th, say), equal in every other field (the same item scanned again
// in the same minute), each sent once and whole: ended by CR, or without
// CR and followed by the next request. Nothing can have come cut, so they
// are two records and each posts.
TEST_F(HandheldPostingTest, TwoRecordsWhoseKeysBeginOneAnotherAreBothStored)
{
    REQUIRE_FIRM();
    link->quietMs = 100;
    link->lateMs = 300;
    const std::pair<const char*, const char*> pairs[] = {
        {"PDA7-1", "PDA7-10"}, {"PDA7-12", "PDA7-1"}, {"7", "77"}, {"A-000012", "A-0000123"}};
    int n = 0;
    for (const Posted& kind : postedKinds())
        for (const bool cr : {true, false})
            for (const auto& [first, second] : pairs) {
                const QString device = QStringLiteral("PDA-%1").arg(++n);
                SCOPED_TRACE(QStringLiteral("%1 %2 then %3, %4").arg(QString::fromLatin1(kind.code), QString::fromLatin1(first),
                                                                 QString::fromLatin1(second),
                                                                 cr ? QStringLiteral("CR") : QStringLiteral("no CR"))
                                 .toStdString());
                Handheld h(Port());
                ASSERT_TRUE(h.LogIn(QStringLiteral("KIM"), QStringLiteral("pw01"), device));
                for (const char* key : {first, second}) {
                    const QString rec = kind.rec(QString::fromLatin1(key));
                    EXPECT_EQ(h.Ask(cr ? rec + QLatin1Char('\r') : rec), "ss") << key;
                }
                EXPECT_EQ(h.Ask(QByteArrayLiteral("700")), "0");
                QStringList keys{QString::fromLatin1(first), QString::fromLatin1(second)};
                keys.sort();
                EXPECT_EQ(Keys(device), keys.join(QLatin1Char(',')));
                EXPECT_EQ(Keyed(kind, device), 2);
                h.s.disconnectFromHost();
                PumpUntil([&] { return !link->Serving(); });
            }
    for (const Posted& kind : postedKinds())
        EXPECT_EQ(Count(QString::fromLatin1(kind.table)), 2 * 2 * 4) << kind.table;
    ExpectPostingsOfTheLines();
    EXPECT_TRUE(log.filter(QStringLiteral("되돌렸습니다")).isEmpty()) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log.filter(QStringLiteral("다시 저장하지 않았습니다")).isEmpty()) << log.join(QLatin1Char('\n')).toStdString();
}

// A near key is never the same record because another one came: each
// record told stored stays. Where a cut can have made the keys so near (a
// record without CR whose connection was lost or timed out before anything
// after it came), both stay and the clerk is told; a record that the next
// request followed on a live connection had ended, and nothing is told.
TEST_F(HandheldPostingTest, ANearKeyIsToldOnlyWhereACutCanHaveMadeIt)
{
    REQUIRE_FIRM();
    link->quietMs = 100;
    link->lateMs = 300;
    const QString whole = QStringLiteral("KEY-777");
    struct Case {
        const char* what;
        // Sends the record first under a key cut from whole (or whole) and
        // ends its connection; rec is the record under a key.
        std::function<void(Handheld&, const std::function<QByteArray(const QString&)>& rec)> first;
        bool told;  // the clerk is told to check the two records
    } cases[] = {
        {"cut, then the handheld lost the connection",
         [](Handheld& h, const auto& rec) {
             EXPECT_EQ(h.Ask(rec(QStringLiteral("KEY-7"))), "ss");
             h.s.abort();
         },
         true},
        {"cut, then the link timed the connection out",
         [this](Handheld& h, const auto& rec) {
             link->idleMs = 500;
             EXPECT_EQ(h.Ask(rec(QStringLiteral("KEY-7"))), "ss");
             EXPECT_TRUE(h.ClosedByLink(Patience::kMs));
             link->idleMs = 60000;
         },
         true},
        {"followed by the next request on the live connection",
         [](Handheld& h, const auto& rec) {
             EXPECT_EQ(h.Ask(rec(QStringLiteral("KEY-7"))), "ss");
             EXPECT_EQ(h.Ask(QByteArrayLiteral("700")), "0");
             h.s.abort();
         },
         false},
        {"stored, sent again and cut, then the connection lost",
         [](Handheld& h, const auto& rec) {
             EXPECT_EQ(h.Ask(rec(QStringLiteral("KEY-777"))), "ss");
             EXPECT_EQ(h.Ask(rec(QStringLiteral("KEY-7"))), "ss");
             h.s.abort();
         },
         true},
    };
    int n = 0, told = 0;
    for (const Posted& kind : postedKinds())
        for (const Case& c : cases) {
            const QString device = QStringLiteral("PDA-%1").arg(++n);
            SCOPED_TRACE(QStringLiteral("%1: %2").arg(QString::fromLatin1(kind.code), QString::fromLatin1(c.what)).toStdString());
            const auto rec = [&](const QString& key) { return Cp949::FromUnicode(kind.rec(key)); };
            {
                Handheld h(Port());
                ASSERT_TRUE(h.LogIn(QStringLiteral("KIM"), QStringLiteral("pw01"), device));
                c.first(h, rec);
                ASSERT_TRUE(PumpUntil([&] { return !link->Serving(); }));
            }
            Handheld again(Port());
            ASSERT_TRUE(again.LogIn(QStringLiteral("KIM"), QStringLiteral("pw01"), device));
            EXPECT_EQ(again.Ask(rec(whole) + '\r'), "ss");
            EXPECT_EQ(again.Ask(rec(whole) + '\r'), "ss");  // and once more: known by its key
            EXPECT_EQ(Keys(device), QStringLiteral("KEY-7,KEY-777"));
            EXPECT_EQ(Keyed(kind, device), 2);
            told += c.told;
            EXPECT_EQ(Checked().filter(QStringLiteral("두 번 저장되었는지 확인하세요")).size(), told)
                << Checked().join(QLatin1Char('\n')).toStdString();
            again.s.disconnectFromHost();
            PumpUntil([&] { return !link->Serving(); });
        }
    for (const Posted& kind : postedKinds())
        EXPECT_EQ(Count(QString::fromLatin1(kind.table)), 8) << kind.table;
    ExpectPostingsOfTheLines();
    EXPECT_TRUE(log.filter(QStringLiteral("되돌렸습니다")).isEmpty()) << log.join(QLatin1Char('\n')).toStdString();
}

// The record just posted is found to be one stored before (its late key
// names it), but taking it back fails: the firm holds it twice, each with
// all its postings, and the log says so instead of blaming the key. The
// same when the whole record comes again after a cut copy.
TEST_F(HandheldPostingTest, ATakeBackThatFailsLeavesBothRecordsWholeAndSaysSo)
{
    REQUIRE_FIRM();
    SecondLink second(300);
    ASSERT_TRUE(second.link.IsListening());
    link->quietMs = 100;
    link->lateMs = 300;
    for (const Posted& kind : postedKinds()) {
        SCOPED_TRACE(kind.code);
        const QString table = QString::fromLatin1(kind.table);
        Exec(QStringLiteral("CREATE TRIGGER t_kept BEFORE DELETE ON %1 FOR EACH ROW "
                            "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'kept'")
                 .arg(table));
        // The late key of a record taken without it names one stored on
        // another workstation.
        const QString device = QStringLiteral("PDA-L") + QString::fromLatin1(kind.code);
        const QByteArray rec = Cp949::FromUnicode(kind.rec(QStringLiteral("K9-1")));
        {
            Handheld late(second.link.Port());
            ASSERT_TRUE(late.LogIn(QStringLiteral("KIM"), QStringLiteral("pw01"), device));
            Handheld whole(Port());
            ASSERT_TRUE(whole.LogIn(QStringLiteral("KIM"), QStringLiteral("pw01"), device));
            EXPECT_EQ(whole.Ask(rec + '\r'), "ss");
            late.Send(rec.left(rec.lastIndexOf('\t')));
            EXPECT_EQ(late.Read(), "ss");
            late.Send(rec.mid(rec.lastIndexOf('\t')));
            EXPECT_TRUE(late.Read(150, 1200).isEmpty());
            EXPECT_EQ(Count(table), 2);
            EXPECT_EQ(Keys(device), QStringLiteral("K9-1"));
            late.s.disconnectFromHost();
            whole.s.disconnectFromHost();
            PumpUntil([&] { return !link->Serving() && !second.link.Serving(); });
        }
        // A stored record sent again and cut, whose rest comes late: its own
        // rest shows it a copy, but it cannot be taken back.
        const QString cutDevice = QStringLiteral("PDA-C") + QString::fromLatin1(kind.code);
        {
            Handheld h(Port());
            ASSERT_TRUE(h.LogIn(QStringLiteral("KIM"), QStringLiteral("pw01"), cutDevice));
            const QByteArray full = Cp949::FromUnicode(kind.rec(QStringLiteral("KEY-777")));
            EXPECT_EQ(h.Ask(full), "ss");
            EXPECT_EQ(h.Ask(full.left(full.size() - 2)), "ss");
            h.Send(full.right(2));
            EXPECT_TRUE(h.Read(150, 1200).isEmpty());
            EXPECT_EQ(Keys(cutDevice), QStringLiteral("KEY-7,KEY-777"));
            EXPECT_EQ(Count(table), 4);
            h.s.disconnectFromHost();
            PumpUntil([&] { return !link->Serving(); });
        }
        Exec(QStringLiteral("DROP TRIGGER t_kept"));
    }
    ExpectPostingsOfTheLines();
    const QString all = (log + second.log).join(QLatin1Char('\n'));
    EXPECT_TRUE(all.count(QStringLiteral("되돌리지 못했습니다")) == 6 && all.count(QStringLiteral("두 번 저장되었으니 확인하세요")) == 6)
        << all.toStdString();
    EXPECT_EQ(Checked().filter(QStringLiteral("되돌리지 못했습니다: 두 번 저장되었으니 확인하세요")).size(), 6);
    EXPECT_FALSE(all.contains(QStringLiteral("자료 키가 올바르지 않습니다"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("되돌렸습니다"))) << all.toStdString();
}

// Records ended by CR are each a request of their own however many come
// in one write: a write of more than the request limit is served record by
// record, and only a request over the limit is refused, once.
TEST_F(HandheldPostingTest, ManyRecordsInOneWriteAreEachServed)
{
    REQUIRE_FIRM();
    Handheld h(Port());
    ASSERT_TRUE(h.LogIn());
    // Names and specifications as long as their columns, in Korean.
    const QString name = QString(100, QChar(0xBCFC));  // 볼
    QByteArray write;
    QByteArray expected;
    int lines = 0;
    for (const char* code : {"903", "902"})
        for (int i = 0; i < 80; ++i) {
            QStringList f = saleFields(QStringLiteral("M%1-%2").arg(QString::fromLatin1(code)).arg(i, 3, 10, QLatin1Char('0')));
            f[4] = f[5] = name;
            write += Cp949::FromUnicode(Rec(QString::fromLatin1(code), f));
            expected += "ss";
            ++lines;
        }
    ASSERT_GT(write.size(), HandheldWire::kMaxRequest);
    // One request over the limit with its CR, then a receipt after it.
    write += "903" + QByteArray(HandheldWire::kMaxRequest + 10, 'x') + '\r';
    expected += "f2";
    write += Cp949::FromUnicode(Rec(QStringLiteral("904"), receiptFields(QStringLiteral("M-END"))));
    expected += "ss";
    h.Send(write);
    const QByteArray got = h.ReadUntil([&](const QByteArray& g, qint64, qint64) {
        return g.size() >= expected.size() || !h.Connected();
    });
    EXPECT_EQ(got, expected);
    EXPECT_EQ(Count(QStringLiteral("sale")) + Count(QStringLiteral("buy")), lines);
    EXPECT_EQ(Count(QStringLiteral("pda_upload")), lines + 1);
    EXPECT_EQ(Text("SELECT MIN(CHAR_LENGTH(pname)) FROM sale"), QStringLiteral("100"));
    ExpectPostingsOfTheLines();
    EXPECT_EQ(log.filter(QStringLiteral("너무 긴 자료")).size(), 1);
    // Over the limit in pieces, without its CR yet: dropped up to its CR.
    h.Send("904" + QByteArray(HandheldWire::kMaxRequest, 'y'));
    PumpUntil([] { return false; }, 200);
    h.Send(QByteArray(1000, 'y') + '\r' + Cp949::FromUnicode(Rec(QStringLiteral("904"), receiptFields(QStringLiteral("M-END2")))));
    EXPECT_EQ(h.ReadUntil([](const QByteArray& g, qint64, qint64) { return g.size() >= 4; }), "f2ss");
    EXPECT_EQ(Count(QStringLiteral("receive")), 2);
}

// A logged-in handheld that keeps sending bytes that make no request the
// link knows (a byte every while, a record that never ends) holds the
// single slot no longer than the idle limit: the next handheld is served.
TEST_F(HandheldTest, BytesThatMakeNoRequestDoNotHoldTheLink)
{
    REQUIRE_FIRM();
    link->quietMs = 100;
    link->recordMs = 500;
    link->idleMs = 1500;
    const struct Case {
        const char* what;
        QByteArray begin, drip;
    } cases[] = {
        {"a byte every while", {}, "Z"},
        {"a record that never ends", "903\t01\tC0000001\t", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Handheld h(Port());
        ASSERT_TRUE(h.LogIn());
        h.Send(c.begin);
        // Far longer than the idle limit, unless the link lets it go.
        for (int i = 0; i < 25 && h.Connected(); ++i) {
            h.Send(c.drip);
            PumpUntil([&] {
                h.s.readAll();
                return !h.Connected();
            }, 200);
        }
        EXPECT_FALSE(h.Connected());
        ASSERT_TRUE(PumpUntil([&] { return !link->Serving(); }));
        Handheld next(Port());
        EXPECT_TRUE(next.LogIn());
        next.s.disconnectFromHost();
        PumpUntil([&] { return !link->Serving(); });
    }
    EXPECT_EQ(Count(QStringLiteral("sale")), 0);
}
