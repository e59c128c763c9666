// The money a clerk reads after purges: the daily sheet's cash and bank
// panels, the cash book, the bank and card books and the funds summary of
// days after the cut-off are what they were before, with cash, bank, card
// and note receipts and payments, a cash receipt with its own cash-book
// line and cash-book lines of two sites on both sides of each cut-off.
#include "../funds/FundsFixture.h"
#include "funds/FundsData.h"
#include "maint/DataPurge.h"

#include <map>

namespace {
class PurgeMoney : public FundsTest {
protected:
    void SetUp() override
    {
        FundsTest::SetUp();
        if (!db.Ok() || HasFatalFailure())
            return;
        // Cash, with a cash receipt's own cash-book line on each side.
        Recv("2026-01-10", "C0000001", 1, 10000);
        Pay("2026-02-15", "C0000003", 1, 3000);
        Recv("2026-02-20", "C0000001", 1, 4000);
        OwnLine("2026-02-20", 4000);
        Recv("2026-03-02", "C0000002", 1, 700);
        OwnLine("2026-03-02", 700);
        Recv("2026-03-06", "C0000001", 1, 2000);
        // Bank accounts of both sites.
        Recv("2026-02-01", "C0000001", 6, 50000, QStringLiteral("1"));
        Pay("2026-02-05", "C0000003", 6, 7000, QStringLiteral("2"));
        Recv("2026-03-07", "C0000001", 6, 1000, QStringLiteral("1"));
        Recv("2026-01-20", "C0000002", 6, 8000, QStringLiteral("3"), 2);
        // Cards and notes.
        Recv("2026-02-11", "C0000001", 5, 9000, QStringLiteral("1"));
        Pay("2026-02-12", "C0000003", 5, 1500, QStringLiteral("2"));
        Recv("2026-03-08", "C0000002", 5, 400, QStringLiteral("1"));
        Recv("2026-02-13", "C0000001", 2, 20000, QStringLiteral("가1234"));
        Pay("2026-02-14", "C0000003", 2, 5000, QStringLiteral("가1234"));
        Recv("2026-03-03", "C0000002", 2, 100, QStringLiteral("나5678"));
        // The other notes and the cards keyed in by hand, of both sites;
        // one kind nets to nothing before the cut-offs.
        Recv("2026-02-16", "C0000001", 3, 6000);
        Pay("2026-02-17", "C0000003", 4, 2500);
        Recv("2026-01-25", "C0000002", 8, 3300, QStringLiteral("1"));
        Pay("2026-03-02", "C0000003", 8, 800, QStringLiteral("2"));
        Recv("2026-03-08", "C0000001", 8, 150, QStringLiteral("1"));
        Recv("2026-02-18", "C0000002", 2, 1200, QStringLiteral("다9999"), 2);
        Recv("2026-02-19", "C0000002", 4, 1000, QString(), 2);
        Pay("2026-02-19", "C0000003", 4, 1000, QString(), 2);
        Recv("2026-03-07", "C0000002", 8, 500, QStringLiteral("1"), 2);
        Recv("2026-02-21", "C0000001", 3, 0, QString(), 2);  // a receipt of 0 is listed too
        // The cash book of both sites.
        Cash("2026-02-02", 1, 1, "식대", "점심", 0, 1200);
        Cash("2026-02-03", 2, 1, "이자", "", 300, 0);
        Cash("2026-02-09", 3, 2, "카드수수료", "", 0, 90);
        Cash("2026-03-04", 1, 1, "잡수입", "", 500, 0);
        Cash("2026-02-04", 1, 1, "식대", "", 0, 600, 2);
        Cash("2026-03-09", 2, 3, "이자", "", 50, 0, 2);
        Voucher(true, "2026-02-10", "C0000001", 33000, 3000);
        Voucher(false, "2026-02-11", "C0000003", 11000, 1000);
        Voucher(true, "2026-03-06", "C0000001", 2200, 200);
    }
    // A cash receipt's own cash-book line, for the receipt written last.
    void OwnLine(const char* date, double amount)
    {
        Cash(date, 1, 1, "매입/매출대금", "", amount, 0, 1, 0, Num("SELECT MAX(code) FROM receive"));
    }

    // Every figure the money windows show for the days after the last
    // cut-off, by name.
    std::map<std::string, double> Figures()
    {
        std::map<std::string, double> f;
        for (int site : {0, 1, 2}) {
            const std::string s = "site " + std::to_string(site) + " ";
            for (const char* day : {"2026-03-06", "2026-03-09"}) {
                const Funds::DailySheet d = Funds::Daily({QString::fromLatin1(day), QStringLiteral("2026-03-10"), site, true, false,
                                                          QStringLiteral("00")});
                EXPECT_TRUE(d.ok);
                for (int i = 0; i < 12; ++i)
                    f[s + "daily " + day + " " + Funds::DailyLabel(i).toStdString()] = d.fig[size_t(i)];
            }
            const Funds::Book b = Funds::CashBook(QStringLiteral("2026-03-06"), QStringLiteral("2026-03-10"), site, 0, QString());
            EXPECT_TRUE(b.ok);
            double balance = b.prev;
            for (const Funds::BookLine& l : b.lines)
                balance += l.in - l.out;
            f[s + "cash book prev"] = b.prev;
            f[s + "cash book end"] = balance;
            f[s + "cash book lines"] = double(b.lines.size());
        }
        for (const auto& [kind, sub] : std::initializer_list<std::pair<int, const char*>>{{6, ""}, {6, "1"}, {6, "2"}, {5, "1"}, {5, "2"}}) {
            bool ok = false;
            f["fund book " + std::to_string(kind) + "/" + sub] =
                Funds::FundBookPrev(kind, QString::fromLatin1(sub), QStringLiteral("2026-03-06"), &ok);
            EXPECT_TRUE(ok);
        }
        // Every row of the funds summary; by account too for the funds the
        // cash book has no kind for (the cash book's carried rows stand
        // under their own account, "전기이월").
        for (int site : {1, 2})
            for (bool byAccount : {false, true}) {
                Funds::SummaryQuery q{QStringLiteral("2026-03-06"), QStringLiteral("2026-03-10"), site};
                q.byAccount = byAccount;
                const Funds::Summary sum = Funds::FundSummary(q);
                EXPECT_TRUE(sum.ok);
                EXPECT_FALSE(sum.rows.empty());
                for (const Funds::SummaryRow& r : sum.rows) {
                    if (byAccount && (r.kind == 1 || r.kind == 5 || r.kind == 6))
                        continue;
                    const std::string k = "summary site " + std::to_string(site) + " " + std::to_string(r.kind) + "/" +
                                          r.sub.toStdString() + " " + r.account.toStdString() + " " + r.detail.toStdString();
                    f[k + " carried"] = r.carry();
                    f[k + " in"] = r.in;
                    f[k + " out"] = r.out;
                    f[k + " final"] = r.fin;
                    f[k + " lines in/out"] = double(r.anyIn) + 2 * double(r.anyOut);
                }
            }
        return f;
    }
};
}

// Purges one after the other, each with other kinds: vouchers alone, both
// together, the cash book alone; after each every figure stands.
TEST_F(PurgeMoney, TheMoneyOfTheDaysAfterTheCutOffStaysThroughPurges)
{
    REQUIRE_FIRM();
    const std::map<std::string, double> before = Figures();
    ASSERT_DOUBLE_EQ(before.at("site 1 daily 2026-03-06 전일 현금:"), 10000 - 3000 + 4000 + 700 - 1200 + 500);
    ASSERT_DOUBLE_EQ(before.at("site 0 daily 2026-03-06 전일 통장:"), 50000 - 7000 + 8000 + 300);
    struct Step {
        const char* cutoff;
        QList<int> kinds;
    } steps[] = {{"2026-02-10", {DataPurge::Vouchers}},
                 {"2026-03-01", {DataPurge::Vouchers, DataPurge::Expenses}},
                 {"2026-03-04", {DataPurge::Expenses}},
                 {"2026-03-05", {DataPurge::Vouchers}}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.cutoff);
        const DataPurge::Outcome o = DataPurge::Run(QString::fromLatin1(s.cutoff), s.kinds);
        ASSERT_TRUE(o.ok) << o.error.toStdString();
        const std::map<std::string, double> after = Figures();
        for (const auto& [name, value] : before)
            EXPECT_DOUBLE_EQ(after.count(name) ? after.at(name) : -1e99, value) << name;
        EXPECT_EQ(after.size(), before.size());
    }
    // The purged rows are gone, the carried rows bear the cut-off dates.
    EXPECT_EQ(Num("SELECT COUNT(*) FROM receive WHERE dealdate < '2026-03-05'"), 0);
    EXPECT_EQ(Num("SELECT COUNT(*) FROM cashbook WHERE sdate < '2026-03-04'"), 0);
    // The last purge carried the cash of 2026-03-02 alone: a note is no cash.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT_WS(':', ocode, ctype, subcode, income, outlay)) FROM cashbook WHERE sdate = '2026-03-05'"),
              QStringLiteral("1:1:1:700:0"));
    // The notes and hand-keyed cards: one row a site, kind and account,
    // all on the last cut-off, a fund that netted to nothing too.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT_WS(':', ocode, sdate, type, subcode, amount) ORDER BY ocode, type, subcode) FROM fundcarry"),
              QStringLiteral("1:2026-03-05:2:1:15100,1:2026-03-05:3:1:6000,1:2026-03-05:4:1:-2500,1:2026-03-05:8:1:3300,"
                             "1:2026-03-05:8:2:-800,2:2026-03-05:2:1:1200,2:2026-03-05:3:1:0,2:2026-03-05:4:1:0"));
}
