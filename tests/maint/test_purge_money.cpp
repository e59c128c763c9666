// The money a clerk reads after purges: the daily sheet's cash and bank
// panels, the cash book, the bank and card books and the funds summary of
// days after the cut-off are what they were before, with cash, bank, card
// and note receipts and payments, a cash receipt with its own cash-book
// line and cash-book lines of two sites on both sides of each cut-off.
#include "../funds/FundsFixture.h"
#include "core/db/FundBalance.h"
#include "core/db/SchemaSetup.h"
#include "funds/FundsData.h"
#include "maint/DataPurge.h"
#include "receipts/FrmSlip_inout.h"
#include "receipts/RecvStore.h"
#include "core/util/VbVal.h"
#include "ui/controls/HCTerm.h"
#include "ui/grid/fpSpread.h"
#include "support/MoneyFigures.h"
#include "support/OlderPurge.h"
#include "support/RawSession.h"

#include <QComboBox>
#include <map>

namespace {
class PurgeMoney : public FundsTest {
protected:
    void SetUp() override
    {
        FundsTest::SetUp();
        if (!db.Ok() || HasFatalFailure())
            return;
        // Cash, the cash receipts with their own cash-book lines as the
        // receipt window stores them, on each side of the cut-offs.
        Recv("2026-01-10", "C0000001", 1, 10000);
        OwnLine("2026-01-10", 10000);
        Pay("2026-02-15", "C0000003", 1, 3000);
        Recv("2026-02-20", "C0000001", 1, 4000);
        OwnLine("2026-02-20", 4000);
        Recv("2026-03-02", "C0000002", 1, 700);
        OwnLine("2026-03-02", 700);
        Recv("2026-03-06", "C0000001", 1, 2000);
        OwnLine("2026-03-06", 2000);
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
        Cash("2026-01-12", 1, 1, "잡수입", "", 500, 0);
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

    // A purge before 2026-03-01 as an older build made it, its cut-off
    // noted (later builds) or not (the first), the starts of this version
    // stopped at each step of the cash book's change by another session's
    // lock, then the start alone.
    void StopAtEachStepThenStartAlone(bool notedCutOff)
    {
        // A clerk's line of the cut-off day, and the administrator's with a detail.
        Exec("INSERT INTO cashbook (ocode, sdate, ctype, subcode, acntname, income, outlay, regucode) "
             "VALUES (1, '2026-03-01', 1, 1, '전기이월', 5000, 0, '01')");
        Exec("INSERT INTO cashbook (ocode, sdate, ctype, subcode, acntname, detail, income, outlay, regucode) "
             "VALUES (1, '2026-03-01', 1, 1, '전기이월', '작년 잔액', 300, 0, '00')");
        const QStringList days{QStringLiteral("2026-03-01"), QStringLiteral("2026-03-02")};
        const MoneyFigures::Figures before = MoneyFigures::Of(days, QStringLiteral("2026-03-10"), {1, 2});
        ASSERT_DOUBLE_EQ(before.at("2026-03-01 site 1 daily to 2026-03-01 당일 현금:"), 5300);
        ASSERT_TRUE(DataPurge::Run(QStringLiteral("2026-03-01"), {DataPurge::Vouchers, DataPurge::Expenses}).ok);
        // As a first build's purge left it: the cash book's and the funds'
        // money of a key in one carried row of the cash book, one statement.
        Exec("INSERT INTO cashbook (ocode, sdate, ctype, subcode, acntname, income, outlay, regucode) "
             "SELECT ocode, '2026-03-01', ctype, subcode, '전기이월', GREATEST(SUM(net), 0), GREATEST(-SUM(net), 0), '00' FROM ("
             "SELECT ocode, ctype, subcode, income - outlay AS net FROM cashbook WHERE carried = 1 AND recvcode = 0 UNION ALL "
             "SELECT ocode, CASE type WHEN 1 THEN 1 WHEN 6 THEN 2 ELSE 3 END, subcode + 0, amount FROM fundcarry WHERE type IN (1, 5, 6)"
             ") m GROUP BY ocode, ctype, subcode ORDER BY ocode, ctype, subcode");
        Exec("DELETE FROM cashbook WHERE carried = 1");
        Exec("DELETE FROM fundcarry WHERE type IN (1, 5, 6)");
        if (!notedCutOff)
            Exec("DELETE FROM options WHERE optname = '자료정리기준일'");
        Exec("DELETE FROM dbversion WHERE dbid <> 'main'");
        Exec("ALTER TABLE cashbook DROP COLUMN carried");
        const double carriedRows = Num("SELECT COUNT(*) FROM cashbook WHERE sdate = '2026-03-01' AND regucode = '00' AND detail = ''");
        ASSERT_GE(carriedRows, 3);
        const QString column = QStringLiteral("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                                              "AND TABLE_NAME = 'cashbook' AND COLUMN_NAME = 'carried'");

        // Stopped at the column: a session has read the cash book in its open transaction.
        Session holder;
        ASSERT_TRUE(holder.Ok());
        ASSERT_TRUE(holder.Exec(QStringLiteral("START TRANSACTION")));
        ASSERT_TRUE(holder.Exec(QStringLiteral("SELECT COUNT(*) FROM `%1`.cashbook").arg(db.Name())));
        SchemaSetup::Report report;
        QString err;
        EXPECT_FALSE(SchemaSetup::Apply(db.Raw(), &err, SchemaSetup::SchemaDir(), &report));
        EXPECT_TRUE(report.othersMustClose);
        EXPECT_TRUE(err.contains(QStringLiteral("다른 작업장이 현금 출납장을 쓰고 있어"))) << err.toStdString();
        EXPECT_EQ(Num(column), 0);
        ASSERT_TRUE(holder.Exec(QStringLiteral("COMMIT")));

        // Stopped at the marks: the column is there and a carried row is held.
        Exec("ALTER TABLE cashbook ADD COLUMN carried TINYINT UNSIGNED NOT NULL DEFAULT 0");
        ASSERT_TRUE(holder.Exec(QStringLiteral("START TRANSACTION")));
        ASSERT_TRUE(holder.Exec(QStringLiteral("SELECT code FROM `%1`.cashbook WHERE sdate = '2026-03-01' AND regucode = '00' "
                                               "AND detail = '' ORDER BY code DESC LIMIT 1 FOR UPDATE")
                                    .arg(db.Name())));
        EXPECT_FALSE(SchemaSetup::Apply(db.Raw(), &err, SchemaSetup::SchemaDir(), &report));
        EXPECT_TRUE(report.othersMustClose);
        EXPECT_TRUE(err.contains(QStringLiteral("다른 작업장이 현금 출납장을 쓰고 있어"))) << err.toStdString();
        EXPECT_EQ(Num("SELECT COUNT(*) FROM cashbook WHERE carried <> 0"), 0);
        ASSERT_TRUE(holder.Exec(QStringLiteral("ROLLBACK")));
        holder.Close(&db);

        // The next start alone.
        ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err, SchemaSetup::SchemaDir(), &report)) << err.toStdString();
        EXPECT_EQ(Num("SELECT COUNT(*) FROM cashbook WHERE carried <> 0"), carriedRows);
        EXPECT_EQ(Num("SELECT COUNT(*) FROM cashbook WHERE carried <> 0 AND (sdate <> '2026-03-01' OR regucode <> '00' OR detail <> '')"), 0);
        EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(regucode, ':', income) ORDER BY code) FROM cashbook WHERE carried = 0 "
                       "AND acntname = '전기이월'"),
                  QStringLiteral("01:5000,00:300"));
        MoneyFigures::ExpectSame(MoneyFigures::WithoutCashBookWindow(MoneyFigures::Of(days, QStringLiteral("2026-03-10"), {1, 2})),
                                 MoneyFigures::WithoutCashBookWindow(before));
        // Made once: a later start leaves the lines alone.
        Exec("UPDATE cashbook SET carried = 0 WHERE carried <> 0 ORDER BY code DESC LIMIT 1");
        ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err, SchemaSetup::SchemaDir(), &report)) << err.toStdString();
        EXPECT_EQ(Num("SELECT COUNT(*) FROM cashbook WHERE carried <> 0"), carriedRows - 1);
    }

    // Every figure the money windows show for the days after the last
    // cut-off, by name, with the bank books of every account together.
    std::map<std::string, double> Figures()
    {
        MoneyFigures::Figures f = MoneyFigures::Of({QStringLiteral("2026-03-06"), QStringLiteral("2026-03-09")}, QStringLiteral("2026-03-10"), {1, 2});
        bool ok = false;
        f["fund book 6/ every account"] = FundBalance::BroughtForward({QStringLiteral("2026-03-06"), {}, 1, 6}, &ok);
        EXPECT_TRUE(ok);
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
    ASSERT_DOUBLE_EQ(before.at("2026-03-06 site 1 daily to 2026-03-06 전일 현금:"), 10000 - 3000 + 4000 + 700 + 500 - 1200 + 500);
    ASSERT_DOUBLE_EQ(before.at("2026-03-06 site 0 daily to 2026-03-06 전일 통장:"), 50000 - 7000 + 8000 + 300);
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
        MoneyFigures::ExpectSame(after, before);
    }
    // The purged rows are gone, the carried rows bear the cut-off dates.
    EXPECT_EQ(Num("SELECT COUNT(*) FROM receive WHERE dealdate < '2026-03-05'"), 0);
    // But for the own line of the receipt of 03-02, which the cash book's
    // purge left with its receipt and the last purge took the receipt alone.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT_WS(':', sdate, income)) FROM cashbook WHERE sdate < '2026-03-04'"),
              QStringLiteral("2026-03-02:700"));
    // The cash book's carried rows stand on its last cut-off with its own
    // lines' net, one a site, kind and account, the receipts' own lines
    // apart, the earlier ones folded in.
    EXPECT_EQ(Num("SELECT COUNT(*) FROM cashbook WHERE carried = 1 AND acntname <> '전기이월'"), 0);
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT_WS(':', ocode, sdate, ctype, subcode, detail, recvcode, income, outlay) "
                   "ORDER BY ocode, ctype, subcode, detail, recvcode) FROM cashbook WHERE carried = 1"),
              QStringLiteral("1:2026-03-04:1:1:매입/매출대금:-1:14000:0,1:2026-03-04:1:1:식대:0:0:1200,1:2026-03-04:1:1:잡수입:0:500:0,"
                             "1:2026-03-04:2:1:이자:0:300:0,1:2026-03-04:3:2:카드수수료:0:0:90,2:2026-03-04:1:1:식대:0:0:600"));
    // The receipts' and payments' money of every kind: one row a site, kind
    // and account, all on the last cut-off, a fund that netted to nothing
    // too; a note is no cash.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT_WS(':', ocode, sdate, type, subcode, amount) ORDER BY ocode, type, subcode) FROM fundcarry"),
              QStringLiteral("1:2026-03-05:1:1:11700,1:2026-03-05:2:1:15100,1:2026-03-05:3:1:6000,1:2026-03-05:4:1:-2500,"
                             "1:2026-03-05:5:1:9000,1:2026-03-05:5:2:-1500,1:2026-03-05:6:1:50000,1:2026-03-05:6:2:-7000,"
                             "1:2026-03-05:8:1:3300,1:2026-03-05:8:2:-800,2:2026-03-05:2:1:1200,2:2026-03-05:3:1:0,2:2026-03-05:4:1:0,"
                             "2:2026-03-05:6:3:8000"));
}

// The cut-off day itself and the day after it read as before each purge:
// the daily sheet's 전일 and 당일 with its lists, the cash book, the fund
// books and the funds summary take what was carried as the balance brought
// forward into the cut-off day, never as its income; with bank and card
// money of every account another road stores (none, a blank, a text, 0)
// and lines on the cut-off days themselves. A purge with a cut-off already
// carried folds into its rows: one row a site, kind and account.
TEST_F(PurgeMoney, TheCutOffDayAndTheDayAfterReadAsBeforeThePurges)
{
    REQUIRE_FIRM();
    Recv("2026-02-06", "C0000001", 6, 12000);
    Pay("2026-02-07", "C0000003", 6, 2000, QStringLiteral(" "));
    Recv("2026-02-08", "C0000002", 5, 3000);
    Recv("2026-02-09", "C0000002", 5, 700, QStringLiteral("x1"));
    Recv("2026-02-09", "C0000001", 6, 900, QStringLiteral("0"));
    Pay("2026-02-09", "C0000003", 6, 0, QStringLiteral("07"), 2);
    Recv("2026-03-05", "C0000001", 6, 400);
    Recv("2026-03-01", "C0000001", 1, 1100);
    Cash("2026-02-10", 1, 1, "잡수입", "", 800, 0);
    Cash("2026-03-01", 2, 1, "이자", "", 60, 0);
    Cash("2026-03-05", 1, 1, "식대", "", 0, 300);
    struct Step {
        const char* cutoff;
        QList<int> kinds;
    } steps[] = {{"2026-02-10", {DataPurge::Vouchers}},
                 {"2026-03-01", {DataPurge::Vouchers, DataPurge::Expenses}},
                 {"2026-03-01", {DataPurge::Vouchers}},
                 {"2026-03-04", {DataPurge::Expenses}},
                 {"2026-03-05", {DataPurge::Vouchers}},
                 {"2026-03-05", {DataPurge::Vouchers, DataPurge::Expenses}}};
    std::map<QString, MoneyFigures::Figures> before;
    for (const Step& s : steps)
        for (const QString& day : {QString::fromLatin1(s.cutoff), MoneyFigures::NextDay(QString::fromLatin1(s.cutoff))})
            before[day] = MoneyFigures::Of({day}, QStringLiteral("2026-03-10"), {1, 2});
    ASSERT_DOUBLE_EQ(before.at("2026-03-01").at("2026-03-01 site 1 daily to 2026-03-01 당일 현금:"), 1100);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.cutoff);
        const DataPurge::Outcome o = DataPurge::Run(QString::fromLatin1(s.cutoff), s.kinds);
        ASSERT_TRUE(o.ok) << o.error.toStdString();
        for (const auto& [day, figures] : before)
            if (day >= QLatin1String(s.cutoff)) {
                SCOPED_TRACE(day.toStdString());
                MoneyFigures::ExpectSame(MoneyFigures::Of({day}, QStringLiteral("2026-03-10"), {1, 2}), figures);
            }
        EXPECT_EQ(Num("SELECT COUNT(*) FROM (SELECT 1 FROM cashbook WHERE carried = 1 GROUP BY ocode, ctype, subcode, detail, recvcode "
                      "HAVING COUNT(*) > 1) d"), 0);
        EXPECT_EQ(Num("SELECT COUNT(*) FROM (SELECT 1 FROM fundcarry GROUP BY ocode, type, subcode HAVING COUNT(*) > 1) d"), 0);
    }
    // Every account is carried by its text as stored: none and a blank as
    // one, a text, 0, a leading zero.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT_WS(':', ocode, type, CONCAT('[', RTRIM(subcode), ']'), amount) ORDER BY ocode, type, subcode) "
                   "FROM fundcarry WHERE type IN (5, 6)"),
              QStringLiteral("1:5:[]:3000,1:5:[1]:9000,1:5:[2]:-1500,1:5:[x1]:700,1:6:[]:10000,1:6:[0]:900,1:6:[1]:50000,1:6:[2]:-7000,"
                             "2:6:[07]:0,2:6:[3]:8000"));
}

// A database an older program purged holds its carried rows without their
// mark: the first start of this one marks the rows its last purge carried
// (and no line a clerk typed under the same account on another day), so its
// cut-off day reads as before the purge; a later start marks nothing more.
TEST_F(PurgeMoney, AnOlderDatabasesCarriedRowsAreReadAsTheBalanceBroughtForward)
{
    REQUIRE_FIRM();
    const MoneyFigures::Figures before = MoneyFigures::Of({QStringLiteral("2026-03-01")}, QStringLiteral("2026-03-10"), {1, 2});
    ASSERT_TRUE(DataPurge::Run(QStringLiteral("2026-03-01"), {DataPurge::Vouchers, DataPurge::Expenses}).ok);
    // As the older version left it: the cash, bank and card money in the
    // cash book's carried rows, no mark on them.
    Exec("INSERT INTO cashbook (ocode, sdate, ctype, subcode, acntname, income, outlay, regucode) SELECT ocode, sdate, "
         "CASE type WHEN 1 THEN 1 WHEN 6 THEN 2 ELSE 3 END, subcode + 0, '전기이월', GREATEST(amount, 0), GREATEST(-amount, 0), regucode "
         "FROM fundcarry WHERE type IN (1, 5, 6)");
    Exec("DELETE FROM fundcarry WHERE type IN (1, 5, 6)");
    // Nor did it carry the cash receipts' own lines: the cash-book window's
    // own view lost them, nothing else did.
    Exec("DELETE FROM cashbook WHERE recvcode = -1");
    // Nor by account: its carried rows bore no detail.
    Exec("UPDATE cashbook SET detail = '' WHERE carried = 1");
    Cash("2026-03-02", 1, 1, "전기이월", "", 5000, 0);
    Exec("ALTER TABLE cashbook DROP COLUMN carried");
    QString err;
    ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err)) << err.toStdString();
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(DISTINCT sdate) FROM cashbook WHERE carried <> 0"), QStringLiteral("2026-03-01"));
    EXPECT_EQ(Num("SELECT COUNT(*) FROM cashbook WHERE carried <> 0"), Num("SELECT COUNT(*) FROM cashbook WHERE sdate = '2026-03-01' "
                                                                          "AND acntname = '전기이월'"));
    Exec("DELETE FROM cashbook WHERE sdate = '2026-03-02' AND acntname = '전기이월'");
    MoneyFigures::ExpectSame(MoneyFigures::WithoutCashBookWindow(MoneyFigures::Of({QStringLiteral("2026-03-01")}, QStringLiteral("2026-03-10"), {1, 2})),
                             MoneyFigures::WithoutCashBookWindow(before));
    // Once: a row a clerk types under the account on the cut-off day later stays a line.
    Cash("2026-03-01", 1, 1, "전기이월", "", 70, 0);
    ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err)) << err.toStdString();
    EXPECT_EQ(Num("SELECT COUNT(*) FROM cashbook WHERE carried = 0 AND acntname = '전기이월'"), 1);
}

namespace {
// The cash-book window (경비 입출관리) of a period at the login site and
// one kind (0 every kind), narrowed to an account when one is given: its
// [전기이월] and its last balance.
std::pair<double, double> CashBookWindow(const QString& from, const QString& to, int kind, const QString& account = {})
{
    auto* w = new FrmSlip_inout;
    w->Load();
    w->cboType()->setCurrentIndex(kind);
    if (!account.isEmpty())
        w->findChild<QComboBox*>(QStringLiteral("cmbAcnt"))->setEditText(account);
    w->hmDate()->SetText1(from);
    w->hmDate()->SetText2(to);
    w->ListRecords();
    fpSpread* sp = w->spList();
    EXPECT_EQ(sp->GetText(2, 1), QStringLiteral("[전기이월]"));
    double last = 0;
    for (int r = sp->MaxRows(); r >= 1 && last == 0; --r)
        if (!sp->GetText(13, r).isEmpty())
            last = VbVal(sp->GetText(13, r));
    const std::pair<double, double> shown{VbVal(sp->GetText(13, 1)), last};
    w->Unload();
    return shown;
}
}

// The cash-book window counts its own lines, the receipts' own among them:
// a purge that deletes them keeps their money in its [전기이월], the
// expenses alone first, then the vouchers and expenses on the same day;
// over a period that begins before the cut-off, on it and after it.
TEST_F(PurgeMoney, TheCashBookWindowKeepsTheReceiptsOwnLinesThroughAPurge)
{
    REQUIRE_FIRM();
    const QString end = QStringLiteral("2026-03-10");
    const QStringList starts{QStringLiteral("2026-02-15"), QStringLiteral("2026-03-01"), QStringLiteral("2026-03-05")};
    std::map<std::string, std::pair<double, double>> before;
    for (const QString& from : starts)
        for (int kind : {0, 1, 2, 3})
            before[from.toStdString() + " kind " + std::to_string(kind)] = CashBookWindow(from, end, kind);
    // The receipts' own lines and the 잡수입 are in it: 10,000 and 500 of January.
    EXPECT_DOUBLE_EQ(before.at("2026-03-05 kind 1").first, 10000 + 500 + 4000 - 1200 + 700 + 500);
    for (const QList<int>& kinds : {QList<int>{DataPurge::Expenses}, QList<int>{DataPurge::Vouchers, DataPurge::Expenses}}) {
        SCOPED_TRACE(kinds.size());
        const DataPurge::Outcome o = DataPurge::Run(QStringLiteral("2026-03-01"), kinds);
        ASSERT_TRUE(o.ok) << o.error.toStdString();
        // Only the own lines of the receipts kept stay.
        ASSERT_EQ(Num("SELECT COUNT(*) FROM cashbook WHERE sdate < '2026-03-01' AND recvcode NOT IN (SELECT code FROM receive)"), 0);
        for (const QString& from : starts)
            for (int kind : {0, 1, 2, 3}) {
                const std::string k = from.toStdString() + " kind " + std::to_string(kind);
                const std::pair<double, double> now = CashBookWindow(from, end, kind);
                // The period that begins before the cut-off opens with what
                // was carried; every period ends where it did.
                if (from >= QLatin1String("2026-03-01"))
                    EXPECT_DOUBLE_EQ(now.first, before.at(k).first) << k;
                EXPECT_DOUBLE_EQ(now.second, before.at(k).second) << k;
            }
    }
}

// Rows another workstation stores before a cut-off already purged are
// purged again on the same day: its carried rows fold into one a key, and
// every figure stays.
TEST_F(PurgeMoney, APurgeOnACutOffAlreadyCarriedFoldsIntoItsRows)
{
    REQUIRE_FIRM();
    ASSERT_TRUE(DataPurge::Run(QStringLiteral("2026-03-01"), {DataPurge::Vouchers, DataPurge::Expenses}).ok);
    Recv("2026-02-25", "C0000001", 1, 800);
    OwnLine("2026-02-25", 800);
    Pay("2026-02-26", "C0000003", 6, 250, QStringLiteral("1"));
    Recv("2026-02-26", "C0000002", 8, 40, QStringLiteral("3"));
    Cash("2026-02-27", 1, 1, "식대", "", 0, 100);
    Cash("2026-02-27", 2, 1, "이자", "", 20, 0);
    Cash("2026-02-28", 1, 1, "잡수입", "", 30, 0, 2);
    const MoneyFigures::Figures before = MoneyFigures::Of({QStringLiteral("2026-03-01"), QStringLiteral("2026-03-02")},
                                                          QStringLiteral("2026-03-10"), {1, 2});
    const std::pair<double, double> window = CashBookWindow(QStringLiteral("2026-03-01"), QStringLiteral("2026-03-10"), 0);
    const double cashRows = Num("SELECT COUNT(*) FROM cashbook WHERE carried = 1"), fundRows = Num("SELECT COUNT(*) FROM fundcarry");
    ASSERT_TRUE(DataPurge::Run(QStringLiteral("2026-03-01"), {DataPurge::Vouchers, DataPurge::Expenses}).ok);
    MoneyFigures::ExpectSame(MoneyFigures::Of({QStringLiteral("2026-03-01"), QStringLiteral("2026-03-02")}, QStringLiteral("2026-03-10"),
                                              {1, 2}),
                             before);
    EXPECT_EQ(CashBookWindow(QStringLiteral("2026-03-01"), QStringLiteral("2026-03-10"), 0), window);
    // One row a key: the other site's 잡수입 and the third card are new keys.
    EXPECT_EQ(Num("SELECT COUNT(*) FROM (SELECT 1 FROM cashbook WHERE carried = 1 GROUP BY ocode, sdate, ctype, subcode, detail, recvcode "
                  "HAVING COUNT(*) > 1) d"),
              0);
    EXPECT_EQ(Num("SELECT COUNT(*) FROM (SELECT 1 FROM fundcarry GROUP BY ocode, sdate, type, subcode HAVING COUNT(*) > 1) d"), 0);
    EXPECT_EQ(Num("SELECT COUNT(*) FROM cashbook WHERE carried = 1"), cashRows + 1);
    EXPECT_EQ(Num("SELECT COUNT(*) FROM fundcarry"), fundRows + 1);
    EXPECT_EQ(Text("SELECT CONCAT_WS(':', income, outlay) FROM cashbook WHERE carried = 1 AND ocode = 1 AND ctype = 1 AND detail = '식대'"),
              QStringLiteral("0:1300"));
    EXPECT_EQ(Text("SELECT CONCAT_WS(':', income, outlay) FROM cashbook WHERE carried = 1 AND recvcode = -1"), QStringLiteral("14800:0"));
}

// An older database's first starts, each stopped at a step of the cash
// book's change by another session's lock held past the wait (a report or
// a tool on no database, which the start cannot count among the
// workstations): the first at the column, the second at the marks, as a
// start that lost its server between them or an earlier version's start
// left it, with the column and no mark. The start after them, alone, marks
// the rows the purge carried, of a purge of the first builds too (one row a
// key, no cut-off noted), and no clerk's own "전기이월" line of the cut-off
// day: every figure of the cut-off day and the day after reads as before.
TEST_F(PurgeMoney, AnOlderDatabasesMarkStoppedAtEachStepIsMadeWholeByTheNextStart)
{
    REQUIRE_FIRM();
    StopAtEachStepThenStartAlone(false);
}

// The same with the cut-off noted, as later builds' purges did: a clerk's
// line of that day is still no carried row.
TEST_F(PurgeMoney, AnOlderDatabasesMarkWithItsCutOffNotedTakesNoClerksLineOfThatDay)
{
    REQUIRE_FIRM();
    StopAtEachStepThenStartAlone(true);
}

// The cash receipts before the cut-off that a purge of the expenses alone
// kept, one deleted and one edited after it: the cash-book window moves
// with the funds, as it would have without the purge.
TEST_F(PurgeMoney, AReceiptDeletedOrEditedAfterAPurgeOfTheExpensesAloneMovesTheCashBookWindow)
{
    REQUIRE_FIRM();
    const QString from = QStringLiteral("2026-03-05"), end = QStringLiteral("2026-03-10");
    const double fund = FundBalance::BroughtForward(FundBalance::Of(from, {}, 1, 1));
    const std::pair<double, double> window = CashBookWindow(from, end, 1);
    ASSERT_TRUE(DataPurge::Run(QStringLiteral("2026-03-01"), {DataPurge::Expenses}).ok);
    ASSERT_EQ(CashBookWindow(from, end, 1), window);
    const long code = long(Num("SELECT code FROM receive WHERE dealdate = '2026-01-10'"));
    ASSERT_EQ(RecvStore::Delete(1, code), RecvStore::Outcome::Saved);
    EXPECT_DOUBLE_EQ(FundBalance::BroughtForward(FundBalance::Of(from, {}, 1, 1)), fund - 10000);
    const std::pair<double, double> now = CashBookWindow(from, end, 1);
    EXPECT_DOUBLE_EQ(now.first, window.first - 10000);
    EXPECT_DOUBLE_EQ(now.second, window.second - 10000);

    RecvStore::Voucher v;
    ASSERT_TRUE(RecvStore::Read(1, long(Num("SELECT code FROM receive WHERE dealdate = '2026-02-20'")), v));
    v.amount = 3000;
    ASSERT_EQ(RecvStore::Save(1, v), RecvStore::Outcome::Saved);
    EXPECT_DOUBLE_EQ(FundBalance::BroughtForward(FundBalance::Of(from, {}, 1, 1)), fund - 11000);
    EXPECT_EQ(CashBookWindow(from, end, 1), std::make_pair(window.first - 11000, window.second - 11000));
    // A purge of the vouchers takes the receipts, then the expenses' their lines.
    ASSERT_TRUE(DataPurge::Run(QStringLiteral("2026-03-01"), {DataPurge::Vouchers}).ok);
    ASSERT_TRUE(DataPurge::Run(QStringLiteral("2026-03-01"), {DataPurge::Expenses}).ok);
    EXPECT_EQ(Num("SELECT COUNT(*) FROM cashbook WHERE sdate < '2026-03-01'"), 0);
    EXPECT_DOUBLE_EQ(FundBalance::BroughtForward(FundBalance::Of(from, {}, 1, 1)), fund - 11000);
    EXPECT_EQ(CashBookWindow(from, end, 1), std::make_pair(window.first - 11000, window.second - 11000));
}

// A firm the previous release purged: the vouchers before 02-10, then the
// vouchers and the expenses before 03-01, then the expenses alone before
// 03-04, which took the own line of the receipt of 03-02 that the firm
// keeps. That release carried the cash book in one row a site, kind and
// account, without the cash receipts' own lines: its first start in this
// version makes each carry of the purge's archive, and every money figure
// of the last cut-off day and after reads as before the purges, the
// cash-book window's own view of every kind and account and the funds
// summary by account among them; the window shows it.
TEST_F(PurgeMoney, AFirmThePreviousReleasePurgedReadsAsBeforeInEveryViewOnceStarted)
{
    REQUIRE_FIRM();
    const QStringList days{QStringLiteral("2026-03-04"), QStringLiteral("2026-03-05"), QStringLiteral("2026-03-09")};
    const QString end = QStringLiteral("2026-03-10");
    const MoneyFigures::Figures before = MoneyFigures::Of(days, end, {1, 2});
    const QStringList accounts{QString(), QStringLiteral("식대"), QStringLiteral("잡수입"), QStringLiteral("매입/매출대금")};
    auto windows = [&] {
        std::map<std::string, std::pair<double, double>> w;
        for (const QString& from : {QStringLiteral("2026-03-04"), QStringLiteral("2026-03-06")})
            for (int kind : {0, 1, 2, 3})
                for (const QString& account : accounts)
                    w[from.toStdString() + " " + std::to_string(kind) + " " + account.toStdString()] = CashBookWindow(from, end, kind, account);
        return w;
    };
    const auto shown = windows();
    ASSERT_DOUBLE_EQ(shown.at("2026-03-04 1 매입/매출대금").first, 10000 + 4000 + 700);
    const struct Step {
        const char* cutoff;
        QList<int> kinds;
    } steps[] = {{"2026-02-10", {DataPurge::Vouchers}},
                 {"2026-03-01", {DataPurge::Vouchers, DataPurge::Expenses}},
                 {"2026-03-04", {DataPurge::Expenses}}};
    for (const Step& s : steps) {
        const DataPurge::Outcome o = OlderPurge::Run(QString::fromLatin1(s.cutoff), s.kinds);
        ASSERT_TRUE(o.ok) << s.cutoff << ": " << o.error.toStdString();
    }
    // As that release left it: one carried row a site, kind and account.
    ASSERT_EQ(Num("SELECT COUNT(*) FROM cashbook WHERE carried = 1 AND detail = '' AND recvcode = 0"),
              Num("SELECT COUNT(*) FROM (SELECT 1 FROM cashbook WHERE carried = 1 GROUP BY ocode, ctype, subcode) k"));
    ASSERT_LT(CashBookWindow(QStringLiteral("2026-03-04"), end, 1).first, shown.at("2026-03-04 1 ").first);

    SchemaSetup::Report report;
    QString err;
    ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err, SchemaSetup::SchemaDir(), &report)) << err.toStdString();
    EXPECT_TRUE(report.told.isEmpty()) << report.told.join(QLatin1Char('\n')).toStdString();
    MoneyFigures::ExpectSame(MoneyFigures::Of(days, end, {1, 2}), before);
    EXPECT_EQ(windows(), shown);
    // The receipt of 03-02 has its own line again, as this version's purge
    // of the expenses alone keeps it; those of the receipts gone are carried.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT_WS(':', sdate, income)) FROM cashbook WHERE sdate < '2026-03-04' AND carried = 0"),
              QStringLiteral("2026-03-02:700"));
    EXPECT_EQ(Text("SELECT CONCAT_WS(':', detail, income) FROM cashbook WHERE carried = 1 AND recvcode = -1"),
              QStringLiteral("매입/매출대금:14000"));
}
