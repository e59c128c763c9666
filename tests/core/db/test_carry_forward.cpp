// The ledger engine's carry-forward, case by case against a plain
// per-customer recomputation in SQL: customers with and without a month
// closing, a closing after the date, offsets, tax, both-kind customers, the
// person's own lines, sites and the narrowing conditions.
#include "SvcDbFixture.h"
#include "core/db/LedgerEngine.h"
#include <QSet>

namespace {
using LedgerEngine::CarryBase;

// One question to the engine and the customers it must answer with. The figures are not listed:
// plain() works them out from the same fields. The defaults ask for the whole firm, both sides,
// with tax, from each customer's latest base.
struct Case {
    const char* what;
    // The day itself is not included; an empty date asks for the base alone, without movements.
    QString date;
    QStringList listed;  // the customers the engine must give, in any order
    // 0 is the purchase side, 1 the sales side and 2 both.
    int side = 2;
    CarryBase base = CarryBase::Latest;
    bool baseRowOnly = false, withTax = true, bothOnly = false, bySite = false;
    // custCond narrows the customers (alias c), moveCond goods and money lines alike (alias s),
    // lineCond the goods lines only. plain() does not read custCode or custCond; their effect
    // shows in listed.
    QString custCode, custCond, moveCond, lineCond;
};
}

// Fills a small firm in which each customer stands for one situation, and recomputes any carry
// with simple statements, so that the engine's grouped answer is checked by a second, independent
// way.
class CarryForwardTest : public SvcDbTest {
protected:
    void SetUp() override
    {
        SvcDbTest::SetUp();
        // Leaves quietly without a database; each test then asks for it itself before using the
        // data.
        if (!db.Ok())
            return;
        // The first number is what "c.ocode = 1" tests, and only N fails it. The second is 2 for
        // customers of both kinds, which is all but B. The last is the person in charge, "01" for
        // A alone.
        AddCustomer(QStringLiteral("A"), 1, 2, {}, QStringLiteral("01"));
        AddCustomer(QStringLiteral("B"), 1, 1, {}, QStringLiteral("02"));
        AddCustomer(QStringLiteral("N"), 2, 2);  // no base row at all
        AddCustomer(QStringLiteral("Z"), 1, 2);  // closed once more after the dates asked
        AddCustomer(QStringLiteral("Y"), 1, 2);  // on a base older than the others' newest
        // Each base carries a figure of its own, so a wrong base month shows.
        AddBase(QStringLiteral("A"), QStringLiteral("000000"), 10, 100);
        // A month row stands for the state at the start of its month. For 2024-03-16 A starts
        // here, so S1 and the January receipt are already inside the base. The sales side then
        // adds 220 and 55 and takes off 70, 205 on top of the base, while on the purchase side 60
        // bought and 60 paid cancel out.
        AddBase(QStringLiteral("A"), QStringLiteral("202402"), 25, 410);
        AddBase(QStringLiteral("B"), QStringLiteral("000000"), 0, 50);  // left on the opening row
        AddBase(QStringLiteral("Z"), QStringLiteral("000000"), 5, 7);
        AddBase(QStringLiteral("Z"), QStringLiteral("202402"), 1000, 2000);
        AddBase(QStringLiteral("Z"), QStringLiteral("202405"), 9000, 9900);
        AddBase(QStringLiteral("Y"), QStringLiteral("000000"), 0, 0);
        AddBase(QStringLiteral("Y"), QStringLiteral("202401"), 3, 33);

        // The only line with a tax list number. It lies before A's February base, so the case with
        // a condition on the lines counts no goods at all, while the money lines still do.
        line("sale", "S1", "A", "2024-01-10", 110, 10, 0, "01", 0, "T1");
        line("sale", "S2", "A", "2024-02-05", 220, 20, 0, "02");
        line("sale", "S3", "A", "2024-02-20", 330, 30, 2);  // delivery of a provisional sale
        line("sale", "S4", "A", "2024-03-03", 55, 5, 0, "", 7);  // on site 7
        line("sale", "S5", "B", "2024-01-15", 77, 7);
        line("sale", "S6", "B", "2024-03-10", 88, 8, 1);  // provisional sale: counts
        line("sale", "S7", "N", "2024-02-11", 66, 6);
        line("sale", "S8", "Z", "2024-02-28", 99, 9);
        line("sale", "S9", "Z", "2024-05-02", 44, 4);
        line("sale", "S10", "Y", "2023-12-20", 500, 50);  // inside Y's base
        line("sale", "S11", "Y", "2024-01-05", 12, 1);
        line("buy", "B1", "A", "2024-01-20", 40, 4);
        line("buy", "B2", "A", "2024-02-25", 60, 6, 0, "01");
        line("buy", "B3", "N", "2024-03-01", 30, 3);
        // Discount and points settle a debt as money does: where this line counts, it takes off 50
        // + 5 + 1 = 56.
        money("receive", "A", "2024-01-25", 50, 5, 1);
        money("receive", "A", "2024-02-10", 70, 0, 0, LedgerEngine::kOffsetType);
        money("receive", "B", "2024-02-01", 20, 2);
        money("receive", "Z", "2024-03-15", 30, 0, 0, 1, "01");
        money("payment", "A", "2024-02-26", 60, 0, 0, LedgerEngine::kOffsetType, "01");
        money("payment", "N", "2024-03-02", 10);
    }

    // The total includes the tax, and the statement derives the amount from the two, such as 110 -
    // 10. Each arg fills all places of the lowest number left, so total and tax, each used twice,
    // are passed once and the calls must stay in this order.
    void line(const char* table, const char* code, const char* c, const char* date, double total, double tax,
              int gatype = 0, const char* charge = "", int gcode = 0, const char* taxlistno = "")
    {
        Exec(QStringLiteral("INSERT INTO %1 (code, ccode, dealdate, total, amount, tax, gatype, charge, gcode, taxlistno)"
                            " VALUES ('%2', '%3', '%4', %5, %5 - %6, %6, %7, '%8', %9, '%10')")
                 .arg(QString::fromLatin1(table), QString::fromLatin1(code), QString::fromLatin1(c),
                      QString::fromLatin1(date))
                 .arg(total)
                 .arg(tax)
                 .arg(gatype)
                 .arg(QString::fromLatin1(charge))
                 .arg(gcode)
                 .arg(QString::fromLatin1(taxlistno)));
    }
    // The type tells offsets from ordinary money; plain() does not look at it, so both count
    // alike.
    void money(const char* table, const char* c, const char* date, double amount, double dc = 0, double usepoint = 0,
               int type = 1, const char* charge = "")
    {
        Exec(QStringLiteral("INSERT INTO %1 (ccode, dealdate, amount, dc, usepoint, type, charge)"
                            " VALUES ('%2', '%3', %4, %5, %6, %7, '%8')")
                 .arg(QString::fromLatin1(table), QString::fromLatin1(c), QString::fromLatin1(date))
                 .arg(amount)
                 .arg(dc)
                 .arg(usepoint)
                 .arg(type)
                 .arg(QString::fromLatin1(charge)));
    }

    QString text(const QString& sql) { return db.Scalar(sql); }

    // The carry of one customer (site) and side, one plain statement at a time.
    // moves false: the base alone.
    double plain(const Case& k, const QString& c, int gcode, int side, bool moves = true)
    {
        QString bm;
        if (k.base == CarryBase::Latest) {
            // "2024-03-16" gives "202403". Months of equal width sort as text, so MAX finds 202402
            // for Z and passes over 202405; from June on it finds the later one. Without a date
            // only "000000" can match.
            const QString month = k.date.isEmpty() ? QStringLiteral("000000") : k.date.left(4) + k.date.mid(5, 2);
            bm = text(QStringLiteral("SELECT IFNULL(MAX(yyyymm), '') FROM cust_base WHERE ccode = '%1' AND yyyymm <= '%2'")
                          .arg(c, month));
        } else if (k.base == CarryBase::Opening) {
            bm = text(QStringLiteral("SELECT IFNULL(MAX(yyyymm), '') FROM cust_base WHERE ccode = '%1' AND yyyymm = '000000'")
                          .arg(c));
        }
        const QString col = side == 0 ? QStringLiteral("baln_buy") : QStringLiteral("baln_sale");
        double v = 0;
        // The base belongs to the customer's own row; a site's row starts from nothing.
        if (!bm.isEmpty() && gcode == 0)
            v = Num(QStringLiteral("SELECT %1 FROM cust_base WHERE ccode = '%2' AND yyyymm = '%3'").arg(col, c, bm));
        if (k.date.isEmpty() || !moves)
            return v;
        // "202402" gives 2024-02-01, the first day not yet inside the base. The opening row and a
        // missing base have no such day.
        const QString start = bm.isEmpty() || bm == QLatin1String("000000") ? QString() : bm.left(4) + '-' + bm.mid(4) + "-01";
        QString where = QStringLiteral(" WHERE s.ccode = '%1' AND s.dealdate >= '%2' AND s.dealdate < '%3'").arg(c, start, k.date);
        // The rows then share out the lines, those without a site going to the customer's row.
        // Otherwise one row takes the lines of all sites.
        if (k.bySite)
            where += QStringLiteral(" AND s.gcode = %1").arg(gcode);
        where += k.moveCond;
        // Tax is left out of goods lines only; money counts in full either way.
        const QString value = k.withTax ? QStringLiteral("s.total") : QStringLiteral("s.total - s.tax");
        // Kind 2 counts as 0, because the provisional sale it delivers was counted already: S6
        // adds its 88, S3 with 330 adds nothing.
        v += Num(QStringLiteral("SELECT IFNULL(SUM(IF(s.gatype = 2, 0, %1)), 0) FROM %2 AS s").arg(value, side == 0 ? "buy" : "sale") +
                 where + k.lineCond);
        v -= Num(QStringLiteral("SELECT IFNULL(SUM(s.amount + s.dc + s.usepoint), 0) FROM %1 AS s").arg(side == 0 ? "payment" : "receive") +
                 where);
        return v;
    }
};

TEST_F(CarryForwardTest, EachCaseAgreesWithAPlainRecomputation)
{
    REQUIRE_TEST_DB(db);
    // The firm's walk-in customer ("guest") is there from the start.
    const QStringList all = {"A", "B", "N", "Z", "Y", "guest"};
    // Works on a copy and sets the late fields by name, so a case need not spell out every field
    // before them.
    auto with = [](Case k, auto f) {
        f(k);
        return k;
    };
    const QString mid = QStringLiteral("2024-03-16");
    // The values follow the order of the fields in Case; a field put in between would silently
    // shift those behind it.
    const Case cases[] = {
        {"whole firm, each customer from its own latest base", mid, all},
        {"customers without a base row left out", mid, {"A", "B", "Z", "Y", "guest"}, 2, CarryBase::Latest, true},
        {"one customer at the newest base", mid, {"A"}, 2, CarryBase::Latest, false, true, false, false, "A"},
        {"one customer left on the opening row", mid, {"B"}, 2, CarryBase::Latest, false, true, false, false, "B"},
        {"one customer without a base", mid, {"N"}, 2, CarryBase::Latest, false, true, false, false, "N"},
        {"a closing after the date does not count", mid, {"Z"}, 2, CarryBase::Latest, false, true, false, false, "Z"},
        {"the later closing counts from its month on", "2024-06-01", all},
        {"on a base's first day nothing of that month counts", "2024-02-01", all},
        {"without a period: the opening row", {}, all},
        {"without tax", mid, all, 2, CarryBase::Latest, false, false},
        {"customers of both kinds only", mid, {"A", "N", "Z", "Y"}, 2, CarryBase::Latest, false, true, true},
        {"sales side only", mid, all, 1},
        {"purchase side only, one customer", mid, {"A"}, 0, CarryBase::Latest, false, true, false, false, "A"},
        {"from the opening row", mid, all, 2, CarryBase::Opening},
        {"from the opening row, by site", mid, all, 2, CarryBase::Opening, false, true, false, true},
        with(Case{"the person's own lines from nothing", mid, {"A"}, 2, CarryBase::None},
             [](Case& k) {
                 // Both conditions are needed: the first leaves only A, the second only lines of
                 // person 01. From nothing, that gives 110 for S1 on the sales side, and 60 bought
                 // less 60 paid on the other.
                 k.custCond = " AND c.charge = '01'";
                 k.moveCond = " AND s.charge = '01'";
             }),
        with(Case{"a condition on the customers", mid, {"A", "B", "Z", "Y", "guest"}}, [](Case& k) { k.custCond = " AND c.ocode = 1"; }),
        with(Case{"a condition on the lines only", mid, all}, [](Case& k) { k.lineCond = " AND s.taxlistno <> ''"; }),
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        LedgerEngine::CarryQuery q;
        q.date = k.date;
        q.side = k.side;
        q.base = k.base;
        q.baseRowOnly = k.baseRowOnly;
        q.withTax = k.withTax;
        q.bothOnly = k.bothOnly;
        q.bySite = k.bySite;
        q.custCode = k.custCode;
        q.custCond = k.custCond;
        q.moveCond = k.moveCond;
        q.lineCond = k.lineCond;
        const LedgerEngine::Carries got = LedgerEngine::CarryForward(q);
        ASSERT_TRUE(got.ok);
        QSet<QString> seen;
        for (const LedgerEngine::Carry& c : got.rows) {
            // Site rows are checked for their figures too, but only the customer's own row counts
            // as listing the customer.
            if (c.gcode == 0)
                seen << c.ccode;
            for (int side = 0; side <= 1; ++side) {
                // A side not asked for keeps its base alone.
                const double want = plain(k, c.ccode, c.gcode, side, k.side == 2 || k.side == side);
                EXPECT_DOUBLE_EQ(c.Side(side), want) << c.ccode.toStdString() << " site " << c.gcode << " side " << side;
            }
        }
        // The loop checks only rows that came back; this catches a customer missing or one too
        // many.
        EXPECT_EQ(seen, QSet<QString>(k.listed.begin(), k.listed.end()));
        if (k.bySite) {
            // The site's own lines apart, from nothing; the customer's row keeps the rest.
            const LedgerEngine::Carry* site = got.Find(QStringLiteral("a"), 7);
            ASSERT_NE(site, nullptr);
            EXPECT_DOUBLE_EQ(site->Side(1), 55);
            EXPECT_DOUBLE_EQ(site->base[1], 0);
        }
    }
}

// The day sums the books take from the engine: per customer, day, side and
// kind, tax as asked.
TEST_F(CarryForwardTest, DaySumsPerCustomerAndKind)
{
    REQUIRE_TEST_DB(db);
    LedgerEngine::CarryQuery q;
    q.withTax = false;
    q.custCond = QStringLiteral(" AND c.ocode = 1");
    const SqlResult r = LedgerEngine::Sums(q, QStringLiteral("2024-02-01"), QStringLiteral("2024-02-29"), LedgerEngine::SumGroup::Day);
    ASSERT_TRUE(r.Ok());
    QStringList got;
    // Printed are customer, day, side with kind as two digits, and sum; kind 1 is goods and 0
    // money, so "01" is a purchase and "10" a receipt.
    for (const SqlRow& row : r.Rows())
        got << QStringLiteral("%1 %2 %3%4 %5").arg(row.Text(0), row.Text(2)).arg(row.Int(3)).arg(row.Int(4)).arg(row.Num(5));
    // Without tax S2 gives 220 - 20 = 200, while B's receipt keeps its discount, 20 + 2 = 22. S3
    // is absent as a delivery, and N's line because of the condition. The text also fixes the
    // order, by customer and then by day.
    EXPECT_EQ(got.join(QStringLiteral("; ")).toStdString(),
              "A 2024-02-05 11 200; A 2024-02-10 10 70; A 2024-02-25 01 54; A 2024-02-26 00 60; "
              "B 2024-02-01 10 22; Z 2024-02-28 11 90");
}
