// The next number under a prefix beside numbers of every other form a firm
// may hold there: shorter, with letters (small ones too) or a space, another
// day's, another user's, and the program's own at the serial's end.
#include "NumberFirm.h"
#include "documents/StatementNumbering.h"
#include "documents/TaxList.h"
#include "estimates/EstimateBook.h"
#include "pos/PosStore.h"
#include "stockmove/StockMoveStore.h"
#include <functional>

namespace {
// The six digits 261216 that open the numbers below come from this date and are written out in
// each literal, so another date here means rewriting them all.
const QString kDate = QStringLiteral("2026-12-16");

class NumberNeighbours : public NumberFirm {
protected:
    // Several cases share one test, so each starts from empty number tables; a top left by one
    // case would decide the next one's number. TestEnv::Clear() is another matter: it empties the
    // message boxes noted so far.
    void Clear()
    {
        for (const char* t : {"sale", "deallist_m", "estimate_d", "estimate_m", "taxlist_m", "salehold"})
            Exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    }
};

// The program's own form here is 261216, user 01 and four digits. Three of these are too short,
// two have the full length but hold a letter or a space, and 261217010009 and 261216020009 are
// well formed under another prefix. The last of those sorts above 261216010003, so a plain maximum
// would pick it.
const char* const kOthers[] = {"2612160100", "26121601a001", "261217010009",
                               "261216020009", "26121601999", "26121601 009", "2612160199"};
}

TEST_F(NumberNeighbours, StatementNumbersFollowTheirOwnTopBesideEveryOtherForm)
{
    REQUIRE_FIRM();
    for (const char* other : kOthers) {
        SCOPED_TRACE(other);
        Clear();
        Exec(SaleRow(QStringLiteral("261216010001"), QStringLiteral("261216010003")));
        // The line's own code is in order; only its statement number has the other form.
        Exec(SaleRow(QStringLiteral("261216010002"), QString::fromLatin1(other)));
        TestEnv::Clear();
        EXPECT_EQ(StatementNumbering::GetNextDealNo(kDate, QStringLiteral("sale")), QStringLiteral("261216010004"));
        // Passing over another form is silent: no box may tell the user of it.
        EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    }
}

// The counter's slip number is a statement number of the day: a free
// statement's number stored above the lines' top is one the slip may not take.
TEST_F(NumberNeighbours, ACounterSlipPassesOverTheDaysFreeStatementNumbers)
{
    REQUIRE_FIRM();
    Clear();
    Exec(SaleRow(QStringLiteral("261216010001"), QStringLiteral("261216010003")));
    // The free statement belongs to another customer than the slip, as the numbers run by day and
    // user. With 0003 in sale and 0004 here, the slip gets 0005.
    Exec("INSERT INTO deallist_m (dealno, ccode, dealdate) VALUES ('261216010004', 'C0000002', '2026-12-16')");
    std::vector<PosLine> lines{Bolt()};
    QString slip;
    ASSERT_TRUE(PosStore::SaveSlip(PosHead{kDate, QStringLiteral("C0000001"), 1}, lines, QString(), slip));
    EXPECT_EQ(slip, QStringLiteral("261216010005"));
    // The stored slip now counts as the top itself, so the next statement gets 0006.
    EXPECT_EQ(StatementNumbering::GetNextDealNo(kDate, QStringLiteral("sale")), QStringLiteral("261216010006"));
}

TEST_F(NumberNeighbours, EachRoadAtTheSerialsEndSaysSoAndStoresNothing)
{
    REQUIRE_FIRM();
    const struct Case {
        const char* what;
        QStringList rows;
        // Runs the road and returns the number it gave, empty when it gave none.
        std::function<QString()> next;
    } cases[] = {
        {"statement", {SaleRow(QStringLiteral("261216010001"), QStringLiteral("261216019999"))},
         [] { return StatementNumbering::GetNextDealNo(kDate, QStringLiteral("sale")); }},
        {"counter slip", {SaleRow(QStringLiteral("261216010001"), QStringLiteral("261216019999"))},
         [] {
             // SaveSlip fills the slip only through its last argument, so one still empty shows
             // that no number was given.
             std::vector<PosLine> lines{Bolt()};
             QString slip;
             PosStore::SaveSlip(PosHead{kDate, QStringLiteral("C0000001"), 1}, lines, QString(), slip);
             return slip;
         }},
        {"sample issue", {SaleRow(QStringLiteral("261216019999"), QString())},
         [] {
             // A sample takes its number from the sale line's code, so the row above holds 9999
             // there and no statement number.
             StockMove::SampleIssue s;
             s.dealdate = kDate;
             s.ccode = QStringLiteral("C0000001");
             s.pcode = QStringLiteral("P00001");
             s.qnt = 1;
             StockMove::AddSample(s);
             return s.code;
         }},
        {"estimate", {"INSERT INTO estimate_m (code, ocode, ccode, estidate) VALUES ('261216019999', 1, 'C0000001', '2026-12-16')"},
         [] {
             EstimateHeader h;
             h.ccode = QStringLiteral("C0000001");
             h.estidate = kDate;
             EstimateLine l;
             l.pcode = QStringLiteral("P00001");
             l.qnt = 1;
             QString code;
             int seq = 0;
             EstimateBook::SaveNewLine(code, h, l, seq);
             return code;
         }},
        {"tax invoice typed in", {"INSERT INTO taxlist_m (code, issuedate) VALUES ('261216019999', '2026-12-16')"},
         [] { return TaxList::NextManualCode(kDate, QStringLiteral("01")); }},
        {"tax invoice of the sales", {"INSERT INTO taxlist_m (code, issuedate) VALUES ('261216FFFF01', '2026-12-16')"},
         [] { return TaxList::NextSalesCode(kDate, QStringLiteral("01")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clear();
        for (const QString& r : c.rows)
            Exec(r);
        // Counted after the case's rows are in, so the statement case expects one sale and no
        // estimate both before and after.
        const int sales = Count(QStringLiteral("sale")), estimates = Count(QStringLiteral("estimate_m"));
        TestEnv::Clear();
        EXPECT_EQ(c.next(), QString());
        EXPECT_TRUE(HasBox(QStringLiteral("최대값")));
        EXPECT_EQ(Count(QStringLiteral("sale")), sales);
        EXPECT_EQ(Count(QStringLiteral("estimate_m")), estimates);
    }
}

// The sales layout's serial counts on in hexadecimal past 9999, beside codes
// of other lengths and other days.
TEST_F(NumberNeighbours, TheSalesTaxInvoicesHexadecimalSerialsBesideOtherForms)
{
    REQUIRE_FIRM();
    // Here the serial stands before the user: 261216, 9999, 01 goes on to 999A. The second case
    // shows that users share one run, as 999F of user 02 is followed by 99A0 for user 01.
    const struct Case {
        const char* rows;
        const char* want;
    } cases[] = {
        {"('261216999901')", "261216999A01"},
        {"('261216999F02')", "26121699A001"},
        {"('2612169A0001')", "2612169A0101"},
        {"('261216000501'), ('26121600050'), ('2612160005')", "261216000601"},
        {"('261216000501'), ('261217000901'), ('261215009901')", "261216000601"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        Clear();
        // The rows hold a code and no issue date, so the day can only be read from the code's
        // first six digits.
        Exec(QStringLiteral("INSERT INTO taxlist_m (code) VALUES ") + QString::fromLatin1(c.rows));
        TestEnv::Clear();
        EXPECT_EQ(TaxList::NextSalesCode(kDate, QStringLiteral("01")), QString::fromLatin1(c.want));
        EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    }
}
