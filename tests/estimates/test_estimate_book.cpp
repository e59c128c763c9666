// The record side of estimates: codes and line numbers, the running header
// amount, line edits and deletes, the line computation and the turning into
// sales with its postings in one transaction.
#include "core/db/CommonOptions.h"
#include "EstimateFixture.h"

// A code is the date as yymmdd, the two digits of the user and a serial of four: 240501, 01 and
// 0001 give 240501010001. The serial runs within one date and one user, which is why c and d below
// start again at 0001.
TEST_F(EstimateTest, CodesFollowDateAndUserAndLineNumbersTheLargestSeq)
{
    REQUIRE_FIRM();
    QString a, b, c, d;
    Line(a, "P00001", 1, 1000, "2024-05-01");
    Line(b, "P00001", 1, 1000, "2024-05-01");
    Line(c, "P00001", 1, 1000, "2024-05-02");
    // The user is a global and not an argument of SaveNewLine, so it is put back right after d.
    // Left at 02, the later new estimate would draw its number from the wrong user's serials.
    modMain::CurUserCode = QStringLiteral("02");
    Line(d, "P00001", 1, 1000, "2024-05-01");
    modMain::CurUserCode = QStringLiteral("01");
    EXPECT_EQ(a, QStringLiteral("240501010001"));
    EXPECT_EQ(b, QStringLiteral("240501010002"));
    EXPECT_EQ(c, QStringLiteral("240502010001"));
    EXPECT_EQ(d, QStringLiteral("240501020001"));
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', ocode, ccode, state) FROM estimate_m WHERE code = '%1'").arg(a)),
              QStringLiteral("1|C0000001|0"));

    // Deleting the largest estimate of a date and user frees its number.
    bool gone = false;
    ASSERT_EQ(EstimateBook::DeleteLine(b, 1, &gone), EstimateBook::LineWrite::Done);
    EXPECT_TRUE(gone);
    EXPECT_EQ(Count("estimate_m", QStringLiteral("code = '%1'").arg(b)), 0);
    QString again;
    Line(again, "P00001", 1, 1000, "2024-05-01");
    EXPECT_EQ(again, b);

    // Lines 1, 2, 3: deleting 2 leaves a gap; deleting the last gives its number again.
    EXPECT_EQ(Line(a, "P00002", 1, 150, "2024-05-01"), 2);
    // The code is filled now, so these calls add to estimate a and write no second header. The
    // date passed along has no part in the line number.
    EXPECT_EQ(Line(a, "P00002", 1, 150, "2024-05-01"), 3);
    ASSERT_EQ(EstimateBook::DeleteLine(a, 2, &gone), EstimateBook::LineWrite::Done);
    EXPECT_FALSE(gone);
    EXPECT_EQ(Line(a, "P00002", 1, 150, "2024-05-01"), 4);
    ASSERT_EQ(EstimateBook::DeleteLine(a, 4, &gone), EstimateBook::LineWrite::Done);
    EXPECT_EQ(Line(a, "P00002", 1, 150, "2024-05-01"), 4);

    // A changed date keeps the code.
    ASSERT_TRUE(EstimateBook::UpdateMaster(a, QStringLiteral("estidate"), QStringLiteral("2024-06-30")));
    EXPECT_EQ(Text(QStringLiteral("SELECT estidate FROM estimate_m WHERE code = '%1'").arg(a)), QStringLiteral("2024-06-30"));
    // Columns the window does not write are refused.
    EXPECT_FALSE(EstimateBook::UpdateMaster(a, QStringLiteral("ccode"), QStringLiteral("C0000002")));
    // The name handed over here carries a whole assignment before the column. It must be refused
    // as one unknown name; if part of it reached the statement, state would read 1 in the check
    // below.
    EXPECT_FALSE(EstimateBook::UpdateMaster(a, QStringLiteral("state = 1, title"), QStringLiteral("x")));
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', ccode, state) FROM estimate_m WHERE code = '%1'").arg(a)),
              QStringLiteral("C0000001|0"));
}

TEST_F(EstimateTest, HeaderAmountFollowsEveryLineChange)
{
    REQUIRE_FIRM();
    EstimateHeader h;
    h.ccode = QStringLiteral("C0000001");
    h.estidate = QStringLiteral("2026-12-16");
    h.vattype = EstimateBook::VatAdded;
    // The header amount is a running figure and not the sum of the lines. The first save starts
    // from this value and adds the line's amount and tax: 100000 + 2000 + 200 = 102200.
    h.amount = 100000;  // typed before the first line
    EstimateLine l;
    l.pcode = QStringLiteral("P00001");
    l.pname = QStringLiteral("볼트");
    l.qnt = 2;
    l.price = 1000;
    l.amount = 2000;
    l.vat = 200;
    QString code;
    int seq = 0;
    double amount = 0;
    ASSERT_TRUE(EstimateBook::SaveNewLine(code, h, l, seq, &amount));
    EXPECT_DOUBLE_EQ(amount, 102200);
    l.qnt = 1;
    l.price = 0;
    l.amount = l.vat = 0;
    // The same h goes in again with its 100000, but the header exists by now and its typed amount
    // is not added a second time. The line itself is worth 0, so the total stays at 102200.
    ASSERT_TRUE(EstimateBook::SaveNewLine(code, h, l, seq, &amount));
    EXPECT_EQ(seq, 2);
    EXPECT_DOUBLE_EQ(amount, 102200);

    // Quantity 2 -> 3 at 1000: the total grows by 1100.
    ASSERT_EQ(EstimateBook::UpdateLine(code, 1, {QStringLiteral("qnt"), QStringLiteral("amount"), QStringLiteral("vat")},
                                       {3.0, 3000.0, 300.0}, &amount),
              EstimateBook::LineWrite::Done);
    // The header moves by the difference of the line totals, new 3000 + 300 against old 2000 +
    // 200. Columns and values are two lists matched by position, so they must be kept in the same
    // order and length.
    EXPECT_DOUBLE_EQ(amount, 103300);
    EXPECT_DOUBLE_EQ(Num(QStringLiteral("SELECT amount FROM estimate_m WHERE code = '%1'").arg(code)), 103300);
    // Writing the values already stored is no failure and moves nothing.
    ASSERT_EQ(EstimateBook::UpdateLine(code, 1, {QStringLiteral("qnt")}, {3.0}, &amount), EstimateBook::LineWrite::Done);
    EXPECT_DOUBLE_EQ(amount, 103300);
    TestEnv::Clear();
    // MySQL can report zero changed rows both for equal values and for a line that does not exist.
    // The two have to stay apart: the write above was Done, this one is Missing and tells the user
    // so.
    EXPECT_EQ(EstimateBook::UpdateLine(code, 9, {QStringLiteral("qnt")}, {3.0}), EstimateBook::LineWrite::Missing);
    EXPECT_TRUE(HasBox(QStringLiteral("견적서 자료를 찾을 수 없습니다.")));
    EXPECT_EQ(EstimateBook::UpdateLine(code, 1, {QStringLiteral("seq")}, {5.0}), EstimateBook::LineWrite::Failed);

    bool gone = true;
    ASSERT_EQ(EstimateBook::DeleteLine(code, 1, &gone, &amount), EstimateBook::LineWrite::Done);
    EXPECT_FALSE(gone);
    EXPECT_DOUBLE_EQ(amount, 100000);
    ASSERT_EQ(EstimateBook::DeleteEstimate(code), EstimateBook::LineWrite::Done);
    EXPECT_EQ(Count("estimate_m"), 0);
    EXPECT_EQ(Count("estimate_d"), 0);
    TestEnv::Clear();
    EXPECT_EQ(EstimateBook::DeleteEstimate(code), EstimateBook::LineWrite::Missing);
    EXPECT_TRUE(HasBox(QStringLiteral("삭제도중 오류가 발생하였습니다.")));
}

TEST_F(EstimateTest, LineComputationByTaxMode)
{
    REQUIRE_FIRM();
    // Tax is 10 percent: 3 x 1005 = 3015 has 301.5, which becomes 301 under rounding 0 and 302
    // under 1 and 2. With tax included, 10000 / 1.1 = 9090.9 gives 9091, and the tax is the rest,
    // 909, so both parts add up to the price.
    struct Case {
        double q, p;
        int mode;
        bool hidden;
        int amountDec, rounding;
        double amount, vat;
    } cases[] = {
        {3, 1005, EstimateBook::VatAdded, false, 0, 0, 3015, 301},
        {3, 1005, EstimateBook::VatAdded, false, 0, 1, 3015, 302},
        {3, 1005, EstimateBook::VatAdded, false, 0, 2, 3015, 302},
        {1, 11000, EstimateBook::VatIncluded, false, 0, 0, 10000, 1000},
        {1, 10000, EstimateBook::VatIncluded, false, 0, 0, 9091, 909},
        {3, 0.25, EstimateBook::VatAdded, true, 1, 0, 0.8, 0},
        {3, 0.25, EstimateBook::VatExempt, false, 1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        // CalcLine takes its decimals and tax rounding from these globals, so each case sets both
        // before the call. They are put back after the loop because SplitTotal and later tests
        // would otherwise run with the last case's settings.
        modMain::AmountDecimals = c.amountDec;
        modMain::VatRounding = c.rounding;
        // No case expects -1, so a result that CalcLine left unwritten would show.
        double a = -1, v = -1;
        EstimateBook::CalcLine(c.q, c.p, c.mode, c.hidden, a, v);
        EXPECT_NEAR(a, c.amount, 1e-9) << c.q << " x " << c.p << " mode " << c.mode;
        EXPECT_NEAR(v, c.vat, 1e-9) << c.q << " x " << c.p << " mode " << c.mode;
    }
    modMain::AmountDecimals = 0;
    modMain::VatRounding = 0;
    double s = 0, t = 0, total = 0;
    // The same 11000 is read as the whole price, as the supply amount with tax to come, and as an
    // exempt amount. In the first mode the total stays 11000, in the second it grows by the 1100
    // of tax.
    EstimateBook::SplitTotal(11000, EstimateBook::VatIncluded, s, t, total);
    EXPECT_EQ(QStringList({QString::number(s), QString::number(t), QString::number(total)}).join('|'), QStringLiteral("10000|1000|11000"));
    EstimateBook::SplitTotal(11000, EstimateBook::VatAdded, s, t, total);
    EXPECT_EQ(QStringList({QString::number(s), QString::number(t), QString::number(total)}).join('|'), QStringLiteral("11000|1100|12100"));
    EstimateBook::SplitTotal(11000, EstimateBook::VatExempt, s, t, total);
    EXPECT_EQ(QStringList({QString::number(s), QString::number(t), QString::number(total)}).join('|'), QStringLiteral("11000|0|11000"));
}

TEST_F(EstimateTest, TurnedIntoSalesWithBalanceAndStockPostedOnce)
{
    REQUIRE_FIRM();
    QString code;
    Line(code, "P00001", 3, 1000);    // 3000 + 300
    Line(code, "P00002", 0, 150);     // quantity 0: no stock
    Line(code, "000000", 2, 500);     // no registered product
    Exec(QStringLiteral("UPDATE estimate_d SET pname = '현장 운반' WHERE mcode = '%1' AND seq = 3").arg(code));
    Exec("UPDATE customer SET charge = '01' WHERE code = 'C0000001'");
    // The third value is the warehouse. Choosing 2 lets the checks below tell a posting to the
    // right warehouse from one to warehouse 1, whose stock has to stay as it was.
    EstimateBook::SalesInput in{code, QStringLiteral("2026-12-17"), 2, false};
    EstimateBook::SalesResult out;
    ASSERT_TRUE(EstimateBook::ToSales(in, out));
    EXPECT_EQ(out.saleCodes, QStringList({QStringLiteral("261217010001"), QStringLiteral("261217010002"),
                                          QStringLiteral("261217010003")}));
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT_WS(':', code, ccode, scode, pcode, pname, qnt, price, amount, tax, dc, total, "
                   "dealdate, charge, regucode, gcode) ORDER BY code SEPARATOR ' / ') FROM sale"),
              QStringLiteral("261217010001:C0000001:2:P00001:볼트:3:1000:3000:300:0:3300:2026-12-17:01:01:0 / "
                             "261217010002:C0000001:2:P00002:너트:0:150:0:0:0:0:2026-12-17:01:01:0 / "
                             "261217010003:C0000001:2:000000:현장 운반:2:500:1000:100:0:1100:2026-12-17:01:01:0"));
    EXPECT_EQ(Num(QStringLiteral("SELECT state FROM estimate_m WHERE code = '%1'").arg(code)), 1);
    EXPECT_DOUBLE_EQ(SaleBaln("C0000001"), ExpectedBaln("C0000001"));
    // The check before this one compares the balance with the stored sales lines, which would also
    // hold if both were wrong alike. This one fixes the sum itself: 3300 + 0 + 1100 = 4400.
    EXPECT_DOUBLE_EQ(SaleBaln("C0000001"), m_sale["C0000001"] + 4400);
    for (const char* p : {"P00001", "P00002"})
        for (int s : {1, 2})
            EXPECT_DOUBLE_EQ(Stock(QString::fromLatin1(p), 1, s), ExpectedStock(QString::fromLatin1(p), s)) << p << " " << s;
    EXPECT_DOUBLE_EQ(Stock("P00001", 1, 2), Was("P00001", 2) - 3);
    EXPECT_DOUBLE_EQ(Stock("P00001", 1, 1), Was("P00001", 1));

    // Again, after the question: a second set of lines, posted once more.
    ASSERT_TRUE(EstimateBook::ToSales(in, out));
    // ToSales does not stop at an estimate whose state is already 1; asking the user is left to
    // its caller. The result list is filled afresh, so its first entry is the next serial, 0004,
    // and not the 0001 of the first run.
    EXPECT_EQ(out.saleCodes.value(0), QStringLiteral("261217010004"));
    EXPECT_EQ(Count("sale"), 6);
    EXPECT_DOUBLE_EQ(SaleBaln("C0000001"), ExpectedBaln("C0000001"));
}

TEST_F(EstimateTest, TaxSwitchedOffSplitsTheLineAmountByTheTaxMode)
{
    REQUIRE_FIRM();
    QString code;
    Line(code, "P00001", 11, 1000, "2026-12-16", EstimateBook::VatIncluded);
    // This is how the line looks when its tax is switched off: the whole 11 x 1000 in the amount
    // and no tax. With the last input true, the tax-included mode splits it into 10000 and 1000.
    Exec(QStringLiteral("UPDATE estimate_d SET amount = 11000, vat = 0 WHERE mcode = '%1'").arg(code));
    EstimateBook::SalesResult out;
    ASSERT_TRUE(EstimateBook::ToSales({code, QStringLiteral("2026-12-17"), 1, true}, out));
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', amount, tax, total) FROM sale"), QStringLiteral("10000|1000|11000"));
    // Without the switch the stored supply amount and tax go as they stand.
    QString other;
    // CalcLine has already split this line when it was stored: 1000 / 1.1 = 909.09 gives 909, and
    // 91 remains as tax. Splitting it once more would make the sale too small.
    Line(other, "P00001", 1, 1000, "2026-12-16", EstimateBook::VatIncluded);
    ASSERT_TRUE(EstimateBook::ToSales({other, QStringLiteral("2026-12-18"), 1, false}, out));
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', amount, tax, total) FROM sale WHERE code = '%1'").arg(out.saleCodes.value(0))),
              QStringLiteral("909|91|1000"));
}

TEST_F(EstimateTest, ALineThatCannotGoLeavesTheEstimateOpenAndNothingPosted)
{
    REQUIRE_FIRM();
    QString code;
    Line(code, "P00001", 3, 1000);
    Line(code, "P00002", 4, 150);
    // The second line's product has gone from the product master meanwhile.
    Exec(QStringLiteral("UPDATE estimate_d SET pcode = 'P09999' WHERE mcode = '%1' AND seq = 2").arg(code));
    TestEnv::Clear();
    EstimateBook::SalesResult out;
    EXPECT_FALSE(EstimateBook::ToSales({code, QStringLiteral("2026-12-17"), 1, false}, out));
    EXPECT_EQ(out.failedSeq, 2);
    EXPECT_TRUE(HasBox(QStringLiteral("2번 내역「너트」의 상품이 상품관리에 없어 매출로 넘길 수 없습니다.")));
    EXPECT_TRUE(out.saleCodes.isEmpty());
    EXPECT_EQ(Count("sale"), 0);
    EXPECT_EQ(Num(QStringLiteral("SELECT state FROM estimate_m WHERE code = '%1'").arg(code)), 0);
    EXPECT_DOUBLE_EQ(SaleBaln("C0000001"), m_sale["C0000001"]);
    EXPECT_DOUBLE_EQ(Stock("P00001", 1, 1), Was("P00001", 1));

    // A sales line that the table refuses rolls back the lines before it.
    Exec(QStringLiteral("UPDATE estimate_d SET pcode = 'P00002' WHERE mcode = '%1' AND seq = 2").arg(code));
    // Serial 9999 of this date and user is the last that four digits can hold, so no sales code
    // can follow. The balance is read after this insert, which leaves the failed run alone to be
    // measured.
    Exec("INSERT INTO sale (code, ccode, pcode, qnt, total, dealdate) VALUES ('261217019999', 'C0000001', 'P00001', 0, 0, '2026-12-17')");
    const double before = SaleBaln("C0000001");
    TestEnv::Clear();
    EXPECT_FALSE(EstimateBook::ToSales({code, QStringLiteral("2026-12-17"), 1, false}, out));
    EXPECT_TRUE(HasBox(QStringLiteral("해당 순번이 최대값을 넘어 자동으로 값을 구할 수가 없습니다.")));
    EXPECT_EQ(Count("sale"), 1);
    EXPECT_EQ(Num(QStringLiteral("SELECT state FROM estimate_m WHERE code = '%1'").arg(code)), 0);
    EXPECT_DOUBLE_EQ(SaleBaln("C0000001"), before);
}

TEST_F(EstimateTest, ClosedMonthRefusedUpToItsLastDay)
{
    REQUIRE_FIRM();
    QString code;
    Line(code, "P00001", 1, 1000);
    EXPECT_TRUE(CommonOptions::Set(CommonOptions::CloseMonth, QStringLiteral("202611")));
    EstimateBook::SalesResult out;
    for (const char* d : {"2026-11-30", "2026-10-01"}) {
        TestEnv::Clear();
        EXPECT_FALSE(EstimateBook::ToSales({code, QString::fromLatin1(d), 1, false}, out)) << d;
        EXPECT_TRUE(HasBox(QStringLiteral("마감된 월이기 때문에"))) << d;
    }
    EXPECT_EQ(Count("sale"), 0);
    // These are EXPECT and not ASSERT so that a failure still reaches the line that opens the
    // month again; the setting is stored and would refuse sales elsewhere.
    EXPECT_TRUE(EstimateBook::ToSales({code, QStringLiteral("2026-12-01"), 1, false}, out));
    EXPECT_TRUE(CommonOptions::Set(CommonOptions::CloseMonth, QStringLiteral("000000")));
    EXPECT_EQ(Count("sale"), 1);
}

TEST_F(EstimateTest, NoCodeNoHeaderNorLine)
{
    REQUIRE_FIRM();
    EstimateHeader h;
    h.ccode = QStringLiteral("C0000001");
    h.estidate = QString();  // the date box emptied
    EstimateLine l;
    l.pname = QStringLiteral("볼트");
    QString code;
    int seq = 0;
    TestEnv::Clear();
    EXPECT_FALSE(EstimateBook::SaveNewLine(code, h, l, seq));
    EXPECT_TRUE(HasBox(QStringLiteral("견적일자를 올바르게 입력하세요.")));
    // The serials of a date and user used up.
    Exec("INSERT INTO estimate_m (code, ccode, estidate) VALUES ('261216019999', 'C0000001', '2026-12-16')");
    h.estidate = QStringLiteral("2026-12-16");
    TestEnv::Clear();
    EXPECT_FALSE(EstimateBook::SaveNewLine(code, h, l, seq));
    EXPECT_TRUE(HasBox(QStringLiteral("해당 순번이 최대값을 넘어 자동으로 값을 구할 수가 없습니다.")));
    // The code must stay empty after a failed save. A filled one would make the caller's next save
    // add a line to an estimate that has no header.
    EXPECT_TRUE(code.isEmpty());
    EXPECT_EQ(Count("estimate_m"), 1);
    EXPECT_EQ(Count("estimate_d"), 0);
}
