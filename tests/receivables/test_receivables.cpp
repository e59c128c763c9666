// The receivables computation: the month split and the aging as tables of
// cases, the balances against a plain recomputation and against the ledger
// for every customer across a month closing, the customer filter, the
// project view and the last money dates.
#include "ReceivablesFixture.h"
#include "core/db/AdoConnection.h"
#include "receivables/Receivables.h"
#include "reports/LedgerBuild.h"
#include "ui/grid/fpSpread.h"

using namespace Receivables;

namespace {
// Builds movements of one customer without a project, each a month and a signed sum: sales are
// positive, money is negative.
std::vector<Movement> moves(std::initializer_list<std::pair<const char*, double>> l)
{
    std::vector<Movement> v;
    for (const auto& [mon, tot] : l)
        v.push_back({QStringLiteral("C1"), 0, QString::fromLatin1(mon), tot});
    return v;
}
// The pointers lead into v, so the vector passed in has to outlive the result and stay unchanged.
std::vector<const Movement*> refs(const std::vector<Movement>& v)
{
    std::vector<const Movement*> r;
    for (const Movement& m : v)
        r.push_back(&m);
    return r;
}
}

// A start on the first of a month splits the n whole months before it. A later start makes its own
// month, up to the day before, the last of the n: 2024-05-15 with 3 gives March, April and May 1
// to 14. With n = 0 both ends are the start itself and there are no captions.
TEST(ReceivablesSplit, RangeAndCaptions)
{
    const struct {
        const char* start;
        int n;
        const char *from, *to;
        QStringList captions;
    } cases[] = {
        {"2024-05-01", 3, "2024-02-01", "2024-04-30", {"2월분 미수", "3월분 미수", "4월분 미수"}},
        {"2024-05-15", 3, "2024-03-01", "2024-05-14", {"3월분 미수", "4월분 미수", "5월분 미수"}},
        {"2024-01-01", 1, "2023-12-01", "2023-12-31", {"12월분 미수"}},
        {"2024-01-20", 1, "2024-01-01", "2024-01-19", {"1월분 미수"}},
        {"2024-05-15", 0, "2024-05-15", "2024-05-15", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " n=" + std::to_string(c.n));
        const SplitRange r = Split(QString::fromLatin1(c.start), c.n);
        EXPECT_EQ(r.from, QString::fromLatin1(c.from));
        EXPECT_EQ(r.to, QString::fromLatin1(c.to));
        EXPECT_EQ(r.captions, c.captions);
    }
    // Twelve months counted back across the year end, May 2024 included, begin in June 2023.
    EXPECT_EQ(Split(QStringLiteral("2024-05-15"), 12).from, QStringLiteral("2023-06-01"));
}

// B0 is what remains of the carry-forward once the movements in range are taken out, and money
// then pays the oldest debt first. In the first case B0 starts at 60 - (50 - 120 + 30) = 100;
// March's 120 clears it and takes 20 off February's 50, leaving 0, 30, 0, 30.
TEST(ReceivablesAging, BucketsOfTheCases)
{
    const struct {
        const char* name;
        double prebaln;
        std::vector<Movement> moves;
        int n;
        std::vector<double> expected;  // B0..Bn
    } cases[] = {
        {"older debt paid first", 60, moves({{"2024-02", 50}, {"2024-03", -120}, {"2024-04", 30}}), 3, {0, 30, 0, 30}},
        {"money before any debt moves onto a later sale", 30, moves({{"2024-02", -50}, {"2024-03", 80}}), 3, {0, 0, 30, 0}},
        {"an overpayment stays in its month", -70, moves({{"2024-03", -100}}), 3, {0, 0, -70, 0}},
        {"money of a month pays the older debt before its own month's sale", 100, moves({{"2024-02", 80}, {"2024-02", -30}}), 2, {20, 80, 0}},
        {"no movement: all in B0", 500, {}, 3, {500, 0, 0, 0}},
        {"split off: B0 is the carry-forward", 500, moves({{"2024-02", 80}}), 0, {500}},
        {"movement outside the range is not aged", 40, moves({{"2023-12", 40}}), 2, {40, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto b = Age(c.prebaln, refs(c.moves), QStringLiteral("2024-02-01"), c.n);
        double sum = 0;
        // Goes through all thirteen buckets, not just the n in use, so a sum landing beyond the
        // last month is caught too.
        for (int i = 0; i <= 12; ++i) {
            sum += b[size_t(i)];
            const double want = size_t(i) < c.expected.size() ? c.expected[size_t(i)] : 0;
            EXPECT_DOUBLE_EQ(b[size_t(i)], want) << "B" << i;
        }
        EXPECT_DOUBLE_EQ(sum, c.prebaln) << "the buckets add up to the carry-forward";
    }
}

class ReceivablesDb : public ReceivablesTest {
protected:
    Options Opt(int mode, const QString& from, const QString& to)
    {
        Options o;
        o.busiMode = mode;
        o.from = from;
        o.to = to;
        return o;
    }
    // Computes the list, reads it back from the report database and keys the rows by customer and
    // project. Any message box shown on the way fails the test, so a case that expects one has to
    // call Compute directly.
    std::map<QString, Row> Run(const Options& o, Result* out = nullptr)
    {
        // Boxes left by an earlier run would otherwise be counted against this one.
        TestEnv::Clear();
        Result r = Compute(o, *modReport::g_oRptConn);
        EXPECT_TRUE(r.ok);
        for (const TestEnv::Box& b : TestEnv::Boxes())
            ADD_FAILURE() << b.prompt.toStdString();
        // The map keeps its rows in key order, which the customer filter test relies on when it
        // compares lists of codes.
        std::map<QString, Row> m;
        for (const Row& row : ReadList(*modReport::g_oRptConn, true, 0))
            m[Key(row.ccode, row.gcode)] = row;
        if (out)
            *out = std::move(r);
        return m;
    }
    static QString K(const char* c, int g = 0) { return Key(QString::fromLatin1(c), g); }
};

TEST_F(ReceivablesDb, BalancesEqualTheRecomputationAndTheLedgerAcrossTheClosing)
{
    REQUIRE_FIRM();
    fpSpread sp;
    // The ledger is built into this grid, which needs its columns beforehand.
    sp.SetMaxCols(Ledger::kColCount);
    // Before the closing, on the first day of the base month, mid-month
    // after it, and a later month.
    const struct {
        const char *from, *to;
    } periods[] = {{"2026-09-01", "2026-09-30"}, {"2026-10-01", "2026-10-31"}, {"2026-10-11", "2026-11-05"}, {"2026-11-01", "2026-11-30"}};
    // Both modes list two customers. In payables one of them is C0000003, which has no base row
    // for 2026-10, so its balance has to be carried from the opening row across the closing.
    for (int mode : {1, 0}) {
        for (const auto& p : periods) {
            SCOPED_TRACE(std::string(p.from) + " mode " + std::to_string(mode));
            const QString from = QString::fromLatin1(p.from), to = QString::fromLatin1(p.to);
            // The carry-forward is the balance at the end of the day before the period; for the
            // period from 2026-10-11 it takes in the sale of October 3, giving 2750 + 3250 = 6000
            // for C0000001.
            const QString before = QDate::fromString(from, Qt::ISODate).addDays(-1).toString(Qt::ISODate);
            const auto rows = Run(Opt(mode, from, to));
            ASSERT_EQ(rows.size(), 2u);
            for (const auto& [key, r] : rows) {
                SCOPED_TRACE(r.ccode.toStdString());
                EXPECT_DOUBLE_EQ(r.prebaln, Expected(mode, r.ccode, before));
                EXPECT_DOUBLE_EQ(r.baln, Expected(mode, r.ccode, to));
                // This holds because tot is already net of the discounts given with money, while
                // recv holds only amounts and points.
                EXPECT_DOUBLE_EQ(r.baln, r.prebaln + r.tot - r.recv);
                Ledger::Options lo = Ledger::FromLogin();
                lo.busiMode = mode;
                lo.from = from;
                lo.to = to;
                lo.custCode = r.ccode;
                const Ledger::Result l = Ledger::Build(&sp, lo);
                ASSERT_TRUE(l.ok);
                EXPECT_DOUBLE_EQ(r.prebaln, l.prev) << "carry-forward as the ledger's";
                EXPECT_DOUBLE_EQ(r.baln, l.baln) << "closing balance as the ledger's";
                EXPECT_DOUBLE_EQ(r.tot, l.sums[6]);
            }
        }
    }
    // The period's columns of one customer: money discounts move from the
    // total into the discount column; points count as money.
    const auto rows = Run(Opt(1, QStringLiteral("2026-10-01"), QStringLiteral("2026-10-31")));
    const Row& c1 = rows.at(K("C0000001"));
    EXPECT_DOUBLE_EQ(c1.suply, 3500 + 800);  // S04, S06 and the sample S07; the delivery is not counted
    EXPECT_DOUBLE_EQ(c1.vat, 350 + 80);
    EXPECT_DOUBLE_EQ(c1.dc, 50 + 100);
    // The 100 is the discount given with the money of October 18. It makes tot 4580, and 2750 +
    // 4580 - 2000 is the closing balance of 5330.
    EXPECT_DOUBLE_EQ(c1.tot, 3250 + 550 + 880 - 100);
    EXPECT_DOUBLE_EQ(c1.recv, 2000);
    EXPECT_EQ(c1.dname, QStringLiteral("김철수"));
    EXPECT_EQ(c1.calias, QStringLiteral("한빛"));
    EXPECT_EQ(c1.tel, QStringLiteral("02-111-2222"));
}

TEST_F(ReceivablesDb, CustomerFilter)
{
    REQUIRE_FIRM();
    auto codes = [&](const Options& o) {
        QStringList l;
        for (const auto& [k, r] : Run(o))
            l << r.ccode;
        return l;
    };
    const QString from = QStringLiteral("2026-11-01"), to = QStringLiteral("2026-11-30");
    const QString c1 = QStringLiteral("C0000001"), c2 = QStringLiteral("C0000002"), c3 = QStringLiteral("C0000003");
    // Each case changes a fresh set of receivables options for November, so no setting carries
    // over from one case to the next.
    struct Case {
        const char* name;
        std::function<void(Options&)> set;
        QStringList expected;
    };
    const Case cases[] = {
        {"receivables: buyers and both-way customers, one without a person in charge", [](Options&) {}, {c1, c2}},
        {"payables: suppliers, one without its own month base row", [](Options& o) { o.busiMode = 0; }, {c1, c3}},
        {"both-way customers left out", [](Options& o) { o.bothHide = true; }, {c2}},
        {"a supplier chosen by code is listed whatever its site and part",
         [&](Options& o) {
             // C0000003 belongs to site 2 and is only a supplier, so both the site and the
             // receivables mode would leave it out if the code did not take precedence.
             o.custCode = c3;
             o.site = 1;
         },
         {c3}},
        {"a selection of customers", [&](Options& o) { o.custCodes = {c2, c3}; }, {c2, c3}},
        {"the customer's site", [](Options& o) {
             // Payables, because the only customer of site 2 is a supplier.
             o.busiMode = 0;
             o.site = 2;
         },
         {c3}},
        {"the person in charge", [](Options& o) { o.person = QStringLiteral("01"); }, {c1}},
        {"the customer group", [](Options& o) { o.group = 2; }, {c2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Options o = Opt(1, from, to);
        c.set(o);
        EXPECT_EQ(codes(o), c.expected);
    }
    // The customer without a person in charge keeps an empty name.
    EXPECT_EQ(Run(Opt(1, from, to)).at(K("C0000002")).dname, QString());
    // No month base at or before the start: nobody is listed.
    Exec("DELETE FROM cust_base");
    // Comes last because the base rows are gone for the rest of the test.
    EXPECT_TRUE(Run(Opt(1, from, to)).empty());
}

TEST_F(ReceivablesDb, ProjectViewRowsAndAgingOfProjectLinesInTheCustomerView)
{
    REQUIRE_FIRM();
    Options o = Opt(1, QStringLiteral("2026-11-01"), QStringLiteral("2026-11-30"));
    o.splitCount = 3;
    // The period starts on the first of November, so the three months are August, September and
    // October in full.
    const SplitRange s = Split(o.from, 3);
    o.splitFrom = s.from;
    o.splitTo = s.to;

    // The customer view ages every line of the customer, projects included.
    Result r;
    auto rows = Run(o, &r);
    const Row& c1 = rows.at(K("C0000001"));
    std::vector<const Movement*> mine;
    // In the customer view project lines are summed under gcode 0 as well, so this condition still
    // takes in the sales of projects 5 and 6. The pointers lead into r.moves and are good only
    // until the next Run replaces r.
    for (const Movement& m : r.moves)
        if (m.ccode == QLatin1String("C0000001") && m.gcode == 0)
            mine.push_back(&m);
    ASSERT_EQ(mine.size(), 6u) << "a sales and a money sum in each of three months";
    // B0 starts at 5330 - 4330 = 1000. The money of the three months, 500 + 1050 + 2100 = 3650,
    // clears it and August's 1100, and the remaining 1550 goes against September's 2200, leaving
    // 650.
    const auto b = Age(c1.prebaln, mine, s.from, 3);
    EXPECT_DOUBLE_EQ(b[0], 0);
    EXPECT_DOUBLE_EQ(b[1], 0);
    EXPECT_DOUBLE_EQ(b[2], 650);   // what is left of September's project sale
    EXPECT_DOUBLE_EQ(b[3], 3800 + 880);  // October's lines, the project's and the sample's among them

    // The project view: one row per project and one per customer, each from
    // the whole history; a line of another customer's project is not counted.
    o.byConst = true;
    // Replaces both rows and r, so c1 and mine are not used after this.
    rows = Run(o, &r);
    // C0000001 has its own row and projects 5 and 6, C0000002 its own row and project 7.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_DOUBLE_EQ(rows.at(K("C0000001", 5)).baln, Expected(1, QStringLiteral("C0000001"), o.to, 5));
    EXPECT_DOUBLE_EQ(rows.at(K("C0000001", 6)).baln, 550);
    EXPECT_DOUBLE_EQ(rows.at(K("C0000001")).baln, Expected(1, QStringLiteral("C0000001"), o.to, 0));
    // Splitting by project must not lose or double anything: 1150 + 550 + 4580 = 6280, the balance
    // of the customer view. The opening balance belongs to the customer row alone.
    EXPECT_DOUBLE_EQ(rows.at(K("C0000001", 5)).baln + rows.at(K("C0000001", 6)).baln + rows.at(K("C0000001")).baln,
                     Expected(1, QStringLiteral("C0000001"), o.to));
    // Project 5 belongs to C0000001, so the 660 that C0000002 has on it appears in neither of its
    // rows: 730 here and 770 for project 7, against 2160 in the customer view.
    EXPECT_DOUBLE_EQ(rows.at(K("C0000002")).baln, Expected(1, QStringLiteral("C0000002"), o.to, 0));
    EXPECT_DOUBLE_EQ(rows.at(K("C0000002", 7)).baln, 770);
    EXPECT_EQ(rows.at(K("C0000001", 5)).gname, QStringLiteral("본사신축"));
    // On a project row dname holds the project's end date, not a person's name.
    EXPECT_EQ(rows.at(K("C0000001", 5)).dname, QStringLiteral("2026-12-31"));
    EXPECT_EQ(rows.at(K("C0000001")).tel, QString()) << "the customer row of the project view has no phone";
    // The person filter applies to the project's person there.
    o.person = QStringLiteral("02");
    rows = Run(o);
    ASSERT_EQ(rows.size(), 1u);
    // Project 6 is the only one with person 02; the customer's own row drops out too, as its
    // person is 01.
    EXPECT_EQ(rows.begin()->second.gcode, 6);
}

TEST_F(ReceivablesDb, LastMoneyDatesLeaveOffsetsOut)
{
    REQUIRE_FIRM();
    bool ok = false;
    const auto d = LastMoneyDates(1, false, {}, &ok);
    ASSERT_TRUE(ok);
    // The offset of 2026-11-20 is later but is no payment, so the receipt of November 2 stays the
    // last one.
    EXPECT_EQ(d.at(K("C0000001")), QStringLiteral("2026-11-02"));
    EXPECT_EQ(d.at(K("C0000002")), QStringLiteral("2026-10-02"));
    // By project, money counts for its own project only, and the customer code keeps the others
    // out of the result.
    const auto p = LastMoneyDates(1, true, QStringLiteral("C0000001"));
    EXPECT_EQ(p.at(K("C0000001", 5)), QStringLiteral("2026-09-25"));
    EXPECT_EQ(p.count(K("C0000002")), 0u);
    EXPECT_EQ(DelayDays(QStringLiteral("2026-11-02"), QDate(2026, 11, 12)), 10);
    // Without a last date the answer is -1, which keeps "never paid" apart from 0 days.
    EXPECT_EQ(DelayDays(QString(), QDate(2026, 11, 12)), -1);
}

TEST_F(ReceivablesDb, AFailedQueryIsReportedAndLeavesNoList)
{
    REQUIRE_FIRM();
    // Fills the list first, so that the zero count at the end shows that the failed run emptied
    // it.
    Run(Opt(1, QStringLiteral("2026-11-01"), QStringLiteral("2026-11-30")));
    ASSERT_GT(modReport::CountData(QStringLiteral("balnlist")), 0);
    QStringList shown;
    // Collects the prompts and answers OK, since here a message box is the expected outcome.
    modMsgBox::SetHandler([&](const modMsgBox::BoxRequest& r) {
        shown << r.prompt;
        return modMsgBox::AnsOk;
    });
    Exec("RENAME TABLE receive TO receive_gone");
    const Result r = Compute(Opt(1, QStringLiteral("2026-11-01"), QStringLiteral("2026-11-30")), *modReport::g_oRptConn);
    // The table gets its name back before any result is checked, so the outcome of the checks
    // can't leave it renamed.
    Exec("RENAME TABLE receive_gone TO receive");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(shown.isEmpty()) << "the failure is shown";
    EXPECT_EQ(modReport::CountData(QStringLiteral("balnlist")), 0);
}
