// One balance per customer, whichever report shows it: a firm with trade
// lines, lines of other issue kinds (samples), provisional sales and their
// deliveries, discounts, points and offsets on both sides, around a month
// closing; the receivables and payables, the books (per customer, per day and
// the combined ledger, offsets shown and hidden), the customer ledger with its
// day, month, customer and grand rows, the front-desk statement, the billing
// statement per line and per day (and its chain across the closing), the
// totals of a product class, the carry-forward service, the funds' closing
// balances, the data check's current balances and the ledger of purged data
// after a purge all agree with the balances recomputed here from the list of
// movements.
#include "books/BooksBuild.h"
#include "core/db/AdoConnection.h"
#include "core/db/Recordset.h"
#include "documents/BillingData.h"
#include "maint/DataPurge.h"
#include "receivables/FrmRPT_sum_cgroup.h"
#include "receivables/ReceivablesForms.h"
#include "reports/FrmRPT_ledgerDel.h"
#include "salesrpt/ReportFrame.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/grid/WindowInit.h"
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include "core/db/modLockMon.h"
#include "core/db/modMain_SQL_Balance.h"
#include "core/db/modReport.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "frontdesk/FrontDeskStatement.h"
#include "funds/FundsData.h"
#include "maint/FrmTool_Repair.h"
#include "receivables/Receivables.h"
#include "reports/LedgerBuild.h"
#include "support/ExpectedBalance.h"
#include "support/FirmFixture.h"
#include "ui/grid/fpSpread.h"
#include <QDate>
#include <map>
#include <vector>

namespace {
struct Move {
    const char* ccode;
    const char* date;
    int side;    // 0 purchase side, 1 sales side
    bool money;  // payment / receipt
    double total;  // line total or money amount
    int tcode = 1, gatype = 0;
    double dc = 0, point = 0;
    int type = 1;
};

const Move kMoves[] = {
    {"C0000001", "2026-01-08", 0, false, 4400},
    {"C0000001", "2026-01-10", 1, false, 11000},
    {"C0000001", "2026-01-12", 1, false, 2200, 2},        // a sample with a value
    {"C0000001", "2026-01-15", 1, false, 5500, 1, 1},     // provisional sale
    {"C0000001", "2026-01-16", 1, false, 5500, 1, 2},     // its delivery
    {"C0000001", "2026-01-20", 1, true, 3000, 1, 0, 200, 100},
    {"C0000001", "2026-01-25", 0, false, 1100, 2},        // a sample received
    {"C0000001", "2026-02-05", 1, false, 3300, 3},        // another issue kind
    {"C0000001", "2026-02-10", 1, false, 8800},
    {"C0000001", "2026-02-14", 1, true, 1500, 1, 0, 0, 0, 7},  // the offset, both halves
    {"C0000001", "2026-02-14", 0, true, 1500, 1, 0, 0, 0, 7},
    {"C0000001", "2026-03-03", 1, true, 0, 1, 0, 500},    // a discount alone
    {"C0000001", "2026-03-10", 0, true, 2000},
    {"C0000001", "2026-03-31", 1, true, 700, 1, 0, 0, 0, 7},   // a one-sided offset, the last movement
    {"C0000002", "2026-01-05", 1, false, 6600},
    {"C0000002", "2026-02-20", 1, false, 1100, 1, 1},
    {"C0000002", "2026-02-21", 1, false, 1100, 1, 2},
    {"C0000002", "2026-03-15", 1, true, 4000},
    {"C0000002", "2026-03-20", 1, false, 770, 2},
    {"C0000003", "2026-01-09", 0, false, 3300},
    {"C0000003", "2026-02-09", 0, false, 2200, 2},
    {"C0000003", "2026-03-01", 0, true, 1000, 1, 0, 100},
};
const char* const kCustomers[] = {"C0000001", "C0000002", "C0000003"};

double opening(const QString& c, int side)
{
    return c == QLatin1String("C0000001") ? (side == 0 ? 300 : 1000) : 0;
}

// A side's balance at the start of a day.
double expect(const QString& c, int side, const QString& day) { return ExpectedBalance(kMoves, opening(c, side), c, side, day); }

QString dayAfter(const QString& d) { return QDate::fromString(d, Qt::ISODate).addDays(1).toString(Qt::ISODate); }

double num(fpSpread* sp, int col, int row) { return VbVal(sp->GetText(col, row)); }

// A side's counted trade (lines at total + dc, deliveries against a
// provisional sale left out) from `from` to `to`.
double expectTrade(const QString& c, int side, const QString& from, const QString& to)
{
    double t = 0;
    for (const Move& m : kMoves) {
        const QString d = QString::fromLatin1(m.date);
        if (!m.money && m.gatype != 2 && m.side == side && c == QLatin1String(m.ccode) && d >= from && d <= to)
            t += m.total + m.dc;
    }
    return t;
}

QString monthAfter(const QString& d) { return QDate::fromString(d.left(7) + QStringLiteral("-01"), Qt::ISODate).addMonths(1).toString(Qt::ISODate); }

// One customer's ledger of one side; without a period its whole history.
Ledger::Result ledgerOf(fpSpread* sp, const QString& c, int side, const QString& from, const QString& to)
{
    Ledger::Options lo = Ledger::FromLogin();
    lo.busiMode = side;
    lo.term = !from.isEmpty();
    lo.from = from;
    lo.to = to;
    lo.custCode = c;
    sp->SetMaxCols(Ledger::kColCount);
    return Ledger::Build(sp, lo);
}

// A customer's billing statement: the balance brought forward (the sum of
// prebaln) and the balance after its last row; false when it has no row.
bool statement(const QString& c, double* forward, double* closing)
{
    RecordsetPtr rs = modReport::g_oRptConn->OpenRecordset(
        QStringLiteral("SELECT prebaln, baln FROM billlist WHERE ccode = ? ORDER BY sdate, seq"), {c});
    if (!rs || rs->TotalRows() == 0)
        return false;
    *forward = 0;
    for (size_t i = 0; i < rs->TotalRows(); ++i) {
        *forward += VbVal(rs->Value(i, 0));
        *closing = VbVal(rs->Value(i, 1));
    }
    return true;
}

class OneBalanceTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        if (!db.Ok())
            return;
        Exec("UPDATE customer SET ocode = 1, curn_baln_buy = 0, curn_baln_sale = 0");
        Exec("UPDATE customer SET part = 2, cust_base_buy = 300, cust_base_sale = 1000 WHERE code = 'C0000001'");
        Exec("UPDATE cust_base SET baln_buy = 300, baln_sale = 1000 WHERE ccode = 'C0000001'");
        // Every line is of a product of one class, for the class view.
        Exec("INSERT INTO pclass (code, name, plevel, fullpath) VALUES ('01', '공구', 0, '01000000')");
        Exec("UPDATE product_m SET classcode = '01' WHERE code = 'P00001'");
        ReceivablesForms::Register();
        int n = 0;
        for (const Move& m : kMoves)
            Exec(MoveInsertSql(m, ++n));
        // January closed: the month base of February made by the closing itself.
        ASSERT_TRUE(modLockMon::CarryCustBase(QStringLiteral("202602")));
        ASSERT_TRUE(modReport::CreateRPTFile(AppEnv::AppFile(QStringLiteral("DBS"))));
    }
    void TearDown() override
    {
        modReport::DeleteRPTFile();
        FirmTest::TearDown();
    }
};
}

TEST_F(OneBalanceTest, EveryReportGivesOneBalancePerCustomer)
{
    REQUIRE_FIRM();
    // The last period's carry-forward crosses lines of other issue kinds
    // after the month base.
    const struct {
        const char *from, *to;
    } periods[] = {{"2026-01-01", "2026-01-31"}, {"2026-02-01", "2026-03-31"}, {"2026-01-12", "2026-02-14"},
                   {"2026-02-06", "2026-03-15"}};
    for (const auto& p : periods) {
        const QString from = QString::fromLatin1(p.from), to = QString::fromLatin1(p.to), next = dayAfter(to);
        SCOPED_TRACE(p.from);

        // Receivables and payables.
        for (int side = 0; side <= 1; ++side) {
            Receivables::Options ro;
            ro.busiMode = side;
            ro.from = from;
            ro.to = to;
            Receivables::Result rr;
            const std::vector<Receivables::Row> rows = Receivables::Collect(ro, rr);
            ASSERT_TRUE(rr.ok);
            for (const char* cc : kCustomers) {
                const QString c = QString::fromLatin1(cc);
                SCOPED_TRACE(std::string(cc) + (side ? " receivables" : " payables"));
                const auto it = std::find_if(rows.begin(), rows.end(), [&](const Receivables::Row& r) { return r.ccode == c; });
                if (it == rows.end()) {
                    EXPECT_TRUE(expect(c, side, from) == 0 && expect(c, side, next) == 0);
                    continue;
                }
                EXPECT_DOUBLE_EQ(it->prebaln, expect(c, side, from));
                EXPECT_DOUBLE_EQ(it->baln, expect(c, side, next));
            }
        }

        // The books: totals per customer, per day, and the combined ledger
        // with offsets hidden and shown.
        Books::Options bo;
        bo.from = from;
        bo.to = to;
        bo.zeroView = true;
        fpSpread sum, dtl, ledger;
        ASSERT_TRUE(Books::BuildSum(&sum, bo, QStringLiteral("FrmRPT_salebuy_sum")).ok);
        ASSERT_TRUE(Books::BuildDtl(&dtl, bo, QStringLiteral("FrmRPT_salebuy_dtl")).ok);
        for (const char* cc : kCustomers) {
            const QString c = QString::fromLatin1(cc);
            SCOPED_TRACE(std::string(cc) + " books");
            int r = 0;
            for (int i = 1; i <= sum.MaxRows(); ++i)
                if (sum.GetText(Books::sCode, i) == c)
                    r = i;
            // Both sides' balances of a row at the start of a day.
            auto sides = [&](fpSpread* g, int buyCol, int saleCol, int at, const QString& day) {
                EXPECT_DOUBLE_EQ(num(g, buyCol, at), expect(c, 0, day)) << "row " << at;
                EXPECT_DOUBLE_EQ(num(g, saleCol, at), expect(c, 1, day)) << "row " << at;
            };
            ASSERT_GT(r, 0);
            sides(&sum, Books::sBuyPrev, Books::sSalePrev, r, from);
            sides(&sum, Books::sBuyBaln, Books::sSaleBaln, r, next);
            int first = 0, last = 0;
            for (int i = 1; i <= dtl.MaxRows(); ++i)
                if (dtl.GetText(Books::dCode, i) == c && !dtl.GetText(Books::dDay, i).isEmpty()) {
                    first = first ? first : i;
                    last = i;
                }
            ASSERT_GT(first, 0);
            sides(&dtl, Books::dBuyBaln, Books::dSaleBaln, first, from);
            sides(&dtl, Books::dBuyBaln, Books::dSaleBaln, last, next);
        }
        for (bool shown : {false, true}) {
            bo.showOffset = shown;
            const Books::Result lr = Books::BuildLedger(&ledger, bo, QStringLiteral("FrmRPT_ledgerAll"));
            ASSERT_TRUE(lr.ok);
            double close = 0;
            for (const char* cc : kCustomers) {
                const QString c = QString::fromLatin1(cc);
                SCOPED_TRACE(std::string(cc) + (shown ? " combined ledger, offsets shown" : " combined ledger"));
                const double want = expect(c, 1, next) - expect(c, 0, next);
                close += want;
                int carry = 0, sub = 0;
                // The customer's block: its carry-forward row up to the next one.
                for (int i = 1; i <= ledger.MaxRows(); ++i) {
                    const bool carryRow = ledger.GetText(Books::lDate, i) == QStringLiteral("[전기이월]");
                    if (carryRow && carry)
                        break;
                    if (carryRow && ledger.GetText(Books::lCCode, i) == c)
                        carry = i;
                    if (carry && ledger.GetText(Books::lName, i) == QStringLiteral("[소 계]"))
                        sub = i;
                }
                ASSERT_GT(carry, 0);
                EXPECT_DOUBLE_EQ(num(&ledger, Books::lBaln, carry), expect(c, 1, from) - expect(c, 0, from));
                if (sub)
                    EXPECT_DOUBLE_EQ(num(&ledger, Books::lBaln, sub), want);
                else
                    EXPECT_DOUBLE_EQ(expect(c, 1, from) - expect(c, 0, from), want);
            }
            EXPECT_DOUBLE_EQ(lr.baln, close);
        }

        for (const char* cc : kCustomers) {
            const QString c = QString::fromLatin1(cc);
            SCOPED_TRACE(cc);
            // The customer ledger of either side.
            for (int side = 0; side <= 1; ++side) {
                fpSpread sp;
                const Ledger::Result r = ledgerOf(&sp, c, side, from, to);
                ASSERT_TRUE(r.ok);
                EXPECT_DOUBLE_EQ(r.prev, expect(c, side, from)) << "ledger side " << side;
                EXPECT_DOUBLE_EQ(r.baln, expect(c, side, next)) << "ledger side " << side;
                // Its total rows: a day's or a month's balance after its last
                // line, the customer's and the grand one after the period.
                static const QRegularExpression monthRow(QStringLiteral("^【 \\d\\d월계 】$"));
                QString lastDate;
                int totals = 0;
                for (int row = 1; row <= sp.MaxRows(); ++row) {
                    const QString date = sp.GetText(Ledger::cDate, row);
                    double want = 0;
                    if (sp.GetText(Ledger::cPName, row) == QStringLiteral("【 일계 】"))
                        want = expect(c, side, dayAfter(date));
                    else if (monthRow.match(date).hasMatch())
                        want = expect(c, side, std::min(monthAfter(lastDate), next));
                    else if (date == QStringLiteral("【 업체계 】") ||
                             sp.GetText(Ledger::cName, row) == QStringLiteral("【 총 합 계 】"))
                        want = expect(c, side, next);
                    else {
                        if (date.startsWith(QStringLiteral("20")))
                            lastDate = date;
                        continue;
                    }
                    ++totals;
                    EXPECT_DOUBLE_EQ(num(&sp, Ledger::cBaln, row), want) << "ledger side " << side << " row " << row << " "
                                                                         << date.toStdString();
                }
                if (r.blocks > 0) {
                    EXPECT_GE(totals, 2) << "ledger side " << side;
                }
                // The carry-forward service and the balance at a day.
                EXPECT_DOUBLE_EQ(modMain_SQL::GetCustBalnAt(c, side, to), expect(c, side, next)) << "side " << side;
            }
            // The front-desk statement, offsets hidden.
            FrontDesk::StatementOptions fo;
            fo.custCode = c;
            fo.from = from;
            fo.to = to;
            fpSpread fd;
            const FrontDesk::StatementResult fr = FrontDesk::BuildStatement(&fd, fo, QStringLiteral("FrmRPT_ledger2"));
            ASSERT_TRUE(fr.ok);
            EXPECT_DOUBLE_EQ(fr.carry, expect(c, 1, from) - expect(c, 0, from)) << "front desk";
            EXPECT_DOUBLE_EQ(fr.baln, expect(c, 1, next) - expect(c, 0, next)) << "front desk";
        }

        // The billing statement per line and per day.
        for (bool daily : {false, true}) {
            BillingQuery bq;
            bq.from = from;
            bq.to = to;
            bq.daily = daily;
            ASSERT_TRUE(BillingData::CreateReport(bq));
            for (const char* cc : kCustomers) {
                const QString c = QString::fromLatin1(cc);
                SCOPED_TRACE(std::string(cc) + (daily ? " billing per day" : " billing per line"));
                double forward = 0, closing = 0;
                if (!statement(c, &forward, &closing)) {
                    EXPECT_TRUE(expect(c, 1, from) == 0 && expectTrade(c, 1, from, to) == 0);
                    continue;
                }
                EXPECT_DOUBLE_EQ(forward, expect(c, 1, from));
                EXPECT_DOUBLE_EQ(closing, expect(c, 1, next));
            }
        }

        // The period's trade of a product class, per customer of each side.
        for (int side = 0; side <= 1; ++side) {
            SCOPED_TRACE(side ? "class view, sales" : "class view, purchases");
            if (TaskForm* old = FormRegistry::Find(QStringLiteral("FrmRPT_sum_cgroup")))
                old->Unload();
            auto* w = qobject_cast<FrmRPT_sum_cgroup*>(FormRegistry::OpenWithInit(kRptSumCgroup, ModeStart{side}));
            ASSERT_NE(w, nullptr);
            w->hcmbBPlace()->SetListIndex(0);
            w->Show();
            w->hmDate()->SetText1(from);
            w->hmDate()->SetText2(to);
            w->cmbPCls()->SetListIndex(1);
            QTest::keyClick(w, Qt::Key_F5);
            fpSpread* g = w->spList();
            for (const char* cc : kCustomers) {
                const QString c = QString::fromLatin1(cc);
                const QString alias = Text(QStringLiteral("SELECT compalias FROM customer WHERE code = '%1'").arg(c));
                int at = 0;
                for (int row = 1; row <= g->MaxRows(); ++row)
                    if (g->GetText(FrmRPT_sum_cgroup::Alias, row) == alias)
                        at = row;
                const double want = expectTrade(c, side, from, to);
                if (!at) {
                    EXPECT_DOUBLE_EQ(want, 0) << cc;
                } else {
                    EXPECT_DOUBLE_EQ(num(g, FrmRPT_sum_cgroup::Trade, at), want) << cc;
                }
            }
            w->Unload();
        }

        // The funds' closing balances of the whole firm.
        double payables = 0, receivables = 0, wantPay = 0, wantRecv = 0;
        ASSERT_TRUE(Funds::DailyEndBalances(to, 0, &payables, &receivables));
        for (const char* cc : kCustomers) {
            wantPay += expect(QString::fromLatin1(cc), 0, next);
            wantRecv += expect(QString::fromLatin1(cc), 1, next);
        }
        EXPECT_DOUBLE_EQ(payables, wantPay);
        EXPECT_DOUBLE_EQ(receivables, wantRecv);
    }

    // The data check rebuilds the current balances (those the short balance
    // list shows) by the same rule.
    auto* repair = new FrmTool_Repair;
    repair->Load();
    repair->rprCBaln(1, QString());
    repair->rprCBaln(0, QString());
    repair->Unload();
    for (const char* cc : kCustomers) {
        const QString c = QString::fromLatin1(cc);
        EXPECT_DOUBLE_EQ(Num(QStringLiteral("SELECT curn_baln_sale FROM customer WHERE code = '%1'").arg(c)), expect(c, 1, QStringLiteral("9999-12-31"))) << cc;
        EXPECT_DOUBLE_EQ(Num(QStringLiteral("SELECT curn_baln_buy FROM customer WHERE code = '%1'").arg(c)), expect(c, 0, QStringLiteral("9999-12-31"))) << cc;
    }
}

TEST_F(OneBalanceTest, StatementsChainAcrossTheClosing)
{
    REQUIRE_FIRM();
    // January's statement closes where February's (from the closing's month
    // base) opens, in both modes.
    for (bool daily : {false, true}) {
        SCOPED_TRACE(daily ? "per day" : "per line");
        std::map<QString, double> closed;
        for (const auto& [from, to] : {std::pair{"2026-01-01", "2026-01-31"}, std::pair{"2026-02-01", "2026-02-28"}}) {
            BillingQuery bq;
            bq.from = QString::fromLatin1(from);
            bq.to = QString::fromLatin1(to);
            bq.daily = daily;
            ASSERT_TRUE(BillingData::CreateReport(bq));
            for (const char* cc : kCustomers) {
                const QString c = QString::fromLatin1(cc);
                double forward = 0, closing = 0;
                if (!statement(c, &forward, &closing))
                    forward = closing = 0;
                if (closed.count(c)) {
                    EXPECT_DOUBLE_EQ(forward, closed[c]) << cc;
                }
                closed[c] = closing;
                EXPECT_DOUBLE_EQ(closing, expect(c, 1, dayAfter(bq.to))) << cc;
            }
        }
    }
}

TEST_F(OneBalanceTest, PurgedLedgerEndsWhereTheLiveDataStarts)
{
    REQUIRE_FIRM();
    const QString cutoff = QStringLiteral("2026-02-01");
    const DataPurge::Outcome o = DataPurge::Run(cutoff, {DataPurge::Vouchers});
    ASSERT_TRUE(o.ok) << o.error.toStdString();
    ASSERT_FALSE(o.archive.isEmpty());
    for (const char* cc : kCustomers) {
        const QString c = QString::fromLatin1(cc);
        for (int side = 0; side <= 1; ++side) {
            SCOPED_TRACE(std::string(cc) + (side ? " sales" : " purchases"));
            fpSpread sp;
            ASSERT_TRUE(FrmRPT_ledgerDel::ReadArchive(&sp, o.archive, c, side));
            ASSERT_GE(sp.MaxRows(), 1);
            const double end = num(&sp, 7, sp.MaxRows());
            EXPECT_DOUBLE_EQ(end, expect(c, side, cutoff));
            // The live opening balance and the ledger from the cut-off.
            EXPECT_DOUBLE_EQ(Num(QStringLiteral("SELECT %1 FROM cust_base WHERE ccode = '%2' AND yyyymm = '000000'")
                                     .arg(side ? QStringLiteral("baln_sale") : QStringLiteral("baln_buy"), c)),
                             end);
            fpSpread live;
            const Ledger::Result all = ledgerOf(&live, c, side, {}, {});
            ASSERT_TRUE(all.ok);
            EXPECT_DOUBLE_EQ(all.prev, end);
            const Ledger::Result from = ledgerOf(&live, c, side, cutoff, QStringLiteral("2026-03-31"));
            EXPECT_DOUBLE_EQ(from.prev, end);
            EXPECT_DOUBLE_EQ(modMain_SQL::GetCustBalnAt(c, side, QStringLiteral("2026-01-31")), end);
        }
    }
    QFile::remove(o.archive);
}
