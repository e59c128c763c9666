// The lock a save takes first on its products' site rows
// (modMain_SQL::LockSiteRows): exactly the rows asked for, across its
// statements' chunks and several sites, with the figures of each as locked,
// taken along the primary key (pcode, then ocode) over the whole save, as
// another session sees them held.
#include "core/db/SqlTransaction.h"
#include "core/db/cMySQL.h"
#include "core/db/modMain_SQL_Stock.h"
#include "support/FirmFixture.h"
#include "support/HeldSave.h"
#include <QElapsedTimer>
#include <QThread>
#include <set>

namespace {
using Pairs = std::vector<std::pair<QString, int>>;

QString code(int n) { return QStringLiteral("L%1").arg(n, 5, 10, QLatin1Char('0')); }

// Products from..to (inclusive) at each of sites.
Pairs products(int from, int to, std::initializer_list<int> sites)
{
    Pairs out;
    for (int n = from; n <= to; ++n)
        for (int s : sites)
            out.emplace_back(code(n), s);
    return out;
}

Pairs operator+(Pairs a, const Pairs& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class SiteLocks : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        if (!db.Ok() || HasFatalFailure())
            return;
        // 1,200 products at sites 1 to 3, each figure telling its row; no
        // row for L00007 at site 2.
        Exec("INSERT INTO product_d (pcode, ocode, avecost, buyprice, saleprice) "
             "SELECT CONCAT('L', LPAD(s.seq, 5, '0')), o.seq, s.seq + o.seq / 10, 2 * s.seq + o.seq, 3 * s.seq + o.seq "
             "FROM seq_1_to_1200 AS s, seq_1_to_3 AS o");
        Exec("DELETE FROM product_d WHERE pcode = 'L00007' AND ocode = 2");
        m_settings = cMySQL::SettingsOf(modMySQL_Func::MainConnection());
    }
    // The rows of the L products another session holds, as this test's
    // session finds them: those its locking read passes over.
    std::set<std::pair<QString, int>> Held()
    {
        const QString all = Text("SELECT COUNT(*) FROM product_d WHERE pcode LIKE 'L%'");
        const QStringList free =
            Text("SELECT GROUP_CONCAT(CONCAT(pcode, '/', ocode) SEPARATOR ',') FROM product_d WHERE pcode LIKE 'L%' "
                 "FOR UPDATE SKIP LOCKED")
                .split(QLatin1Char(','), Qt::SkipEmptyParts);
        std::set<std::pair<QString, int>> held;
        const std::set<QString> skipped(free.begin(), free.end());
        for (int n = 1; n <= 1200; ++n)
            for (int s = 1; s <= 3; ++s)
                if (!(n == 7 && s == 2) && !skipped.count(code(n) + QLatin1Char('/') + QString::number(s)))
                    held.emplace(code(n), s);
        EXPECT_EQ(all.toInt(), 3599);
        return held;
    }
    // The rows held once they are `want` (a save that takes rows one
    // statement after another reaches it and stops there), else after 20 s.
    std::set<std::pair<QString, int>> HeldOnce(const std::set<std::pair<QString, int>>& want)
    {
        QElapsedTimer t;
        t.start();
        std::set<std::pair<QString, int>> now = Held();
        while (now != want && t.elapsed() < 20000) {
            QThread::msleep(5);
            now = Held();
        }
        return now;
    }
    cMySQL::Settings m_settings;
};

// The existing rows asked for, in a set.
std::set<std::pair<QString, int>> existing(const Pairs& asked)
{
    std::set<std::pair<QString, int>> out;
    for (const auto& p : asked)
        if (p.first.startsWith(QLatin1Char('L')) && p.first.mid(1).toInt() <= 1200 && !(p.first == code(7) && p.second == 2))
            out.insert(p);
    return out;
}
}

// One product, with its row and without; a chunk's size and one more at one site; two sites over a
// chunk (whole products a statement); runs of products of different site
// sets, a product without a row at a site, repeats, the free line's code
// and an empty one: exactly the existing rows asked for are held until the
// transaction ends, each read with its figures.
TEST_F(SiteLocks, TheRowsAskedForAreHeldWithTheirFigures)
{
    REQUIRE_FIRM();
    const struct {
        const char* what;
        Pairs asked;
    } cases[] = {
        {"one product", products(5, 5, {1})},
        {"one product without its row", Pairs{{QStringLiteral("L09999"), 1}}},
        {"a chunk at one site", products(1, 1000, {1})},
        {"a chunk and one more at one site", products(1, 1001, {2})},
        {"two sites over a chunk", products(1, 501, {1, 2})},
        {"runs of several site sets",
         products(1, 10, {1}) + products(11, 20, {1, 2, 3}) + products(21, 30, {2}) + products(31, 31, {1, 3}) +
             products(3, 8, {2}) + products(11, 12, {1}) +
             Pairs{{QStringLiteral("000000"), 1}, {QString(), 1}, {QStringLiteral("L09999"), 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SqlTransaction tx;
        modMain_SQL::HeldSiteRows held;
        ASSERT_TRUE(modMain_SQL::LockSiteRows(tx, c.asked, &held));
        const auto rows = existing(c.asked);
        EXPECT_EQ(Held(), rows);
        for (const auto& [pcode, ocode] : c.asked) {
            if (pcode.isEmpty() || pcode == QLatin1String("000000"))
                continue;
            const modMain_SQL::SiteRow r = held.Of(pcode, ocode);
            EXPECT_TRUE(held.Asked(pcode, ocode));
            ASSERT_EQ(r.found, rows.count({pcode, ocode}) > 0) << pcode.toStdString() << ' ' << ocode;
            if (!r.found)
                continue;
            const int n = pcode.mid(1).toInt();
            EXPECT_DOUBLE_EQ(r.aveCost, n + ocode / 10.0);
            EXPECT_DOUBLE_EQ(r.buyPrice, 2 * n + ocode);
            EXPECT_DOUBLE_EQ(r.salePrice, 3 * n + ocode);
        }
        EXPECT_FALSE(held.Asked(QStringLiteral("000000"), 1));
        tx.Rollback();
        EXPECT_TRUE(Held().empty());
    }
}

// A code asked for as the server matches it (the codes compare without
// case and trailing blanks, as a handheld or an import may send them) is
// held with its row's figures, as the plain read of that code finds them:
// never read as a product without a row (a sale's cost 0).
TEST_F(SiteLocks, ACodeTheServerMatchesOtherwiseIsHeldWithItsRow)
{
    REQUIRE_FIRM();
    const Pairs asked{{QStringLiteral("l00005"), 1}, {QStringLiteral("L00006 "), 2}, {QStringLiteral("l00009"), 1},
                      {QStringLiteral("L00009"), 1}, {QStringLiteral("l00007"), 2}};
    for (const bool alone : {false, true}) {
        SCOPED_TRACE(alone ? "each alone" : "together");
        SqlTransaction tx;
        modMain_SQL::HeldSiteRows held;
        if (alone) {
            for (const auto& p : asked)
                ASSERT_TRUE(modMain_SQL::LockSiteRows(tx, {p}, &held));
        } else {
            ASSERT_TRUE(modMain_SQL::LockSiteRows(tx, asked, &held));
        }
        EXPECT_EQ(Held(), (std::set<std::pair<QString, int>>{{code(5), 1}, {code(6), 2}, {code(9), 1}}));
        for (const auto& [pcode, ocode] : asked) {
            const modMain_SQL::SiteRow r = held.Of(pcode, ocode);
            const int n = pcode.trimmed().mid(1).toInt();
            ASSERT_EQ(r.found, n != 7) << pcode.toStdString() << ' ' << ocode;
            if (!r.found)
                continue;
            EXPECT_DOUBLE_EQ(r.aveCost, n + ocode / 10.0) << pcode.toStdString();
            EXPECT_DOUBLE_EQ(r.buyPrice, 2 * n + ocode) << pcode.toStdString();
            EXPECT_DOUBLE_EQ(r.salePrice, 3 * n + ocode) << pcode.toStdString();
        }
        tx.Rollback();
    }
}

// The locks go along the primary key over the whole save, chunk after
// chunk: a save that meets a row another session holds has taken every
// row asked for before it in (product, site) order, and none after it,
// whatever the sites of a chunk; it goes on once that row is free.
TEST_F(SiteLocks, TheRowsAreTakenInProductThenSiteOrder)
{
    REQUIRE_FIRM();
    // Two sites for 700 products (chunks of 500), then one site for 400.
    const Pairs asked = products(1, 700, {1, 2}) + products(701, 1100, {1});
    const struct {
        const char* what;
        std::pair<QString, int> busy;
    } cases[] = {
        {"a row of the two sites' second chunk", {code(650), 1}},
        {"a row of a second site", {code(120), 2}},
        {"a row of the one site's run", {code(1000), 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto busy = c.busy;
        HeldSave other(m_settings, [busy](SqlTransaction& tx) {
            return tx.Query(QStringLiteral("SELECT pcode FROM product_d WHERE pcode = ? AND ocode = ? FOR UPDATE"),
                            {busy.first, busy.second})
                .Ok();
        });
        ASSERT_TRUE(other.Holding()) << other.why.toStdString();
        HeldSave save(m_settings, [asked](SqlTransaction& tx) { return modMain_SQL::LockSiteRows(tx, asked); });
        std::set<std::pair<QString, int>> before;
        for (const auto& p : existing(asked))
            if (p <= busy)
                before.insert(p);
        EXPECT_EQ(HeldOnce(before), before);
        other.Commit();
        ASSERT_TRUE(other.Committed());
        ASSERT_TRUE(save.Holding()) << save.why.toStdString();
        EXPECT_EQ(Held(), existing(asked));
        save.Rollback();
        save.Committed();
    }
}
