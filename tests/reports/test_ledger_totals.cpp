// The balance column of the customer ledger's total rows, case by case: each
// day row holds the balance after that day's last line, each month row the
// balance after the month's last line, each site row its block's closing
// balance, each customer row the sum of its blocks and the grand row the sum
// of all, recomputed here from the list of movements. The firm has sales
// lines of several issue kinds, provisional sales and their deliveries,
// receipts of every fund kind with discounts and points, offsets (one alone
// on its day), lines on construction sites, purchases, and a closed month.
#include "core/db/modLockMon.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "reports/FrmRPT_ledger.h"
#include "reports/LedgerBuild.h"
#include "reports/ReportForms.h"
#include "support/ExpectedBalance.h"
#include "support/FirmFixture.h"
#include "ui/grid/fpSpread.h"
#include "ui/controls/HCTerm.h"
#include <QCryptographicHash>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <map>
#include <set>

namespace TestEnv { void Install(); }

using namespace Ledger;

namespace {
struct Move {
    const char* ccode;
    int gcode;  // construction site, 0 none
    const char* date;
    int side;   // 0 purchase, 1 sale
    bool money;
    double total;  // line total or money amount
    int tcode = 1, gatype = 0;
    double dc = 0, point = 0;
    int type = 1;
};

const Move kMoves[] = {
    {"C0000001", 0, "2026-04-20", 1, false, 2000},
    {"C0000001", 0, "2026-04-25", 1, true, 300, 1, 0, 0, 0, 7},        // an offset before the period
    {"C0000001", 0, "2026-05-02", 1, false, 11000},
    {"C0000001", 3, "2026-05-02", 1, false, 2200, 2},                  // a sample with a value, on site 3
    {"C0000001", 0, "2026-05-03", 1, true, 20000},                     // cash
    {"C0000001", 3, "2026-05-03", 1, true, 3000, 1, 0, 500, 200, 5},   // card with discount and points
    {"C0000001", 3, "2026-05-04", 1, false, 5500},
    {"C0000001", 0, "2026-05-05", 1, false, 3300, 1, 1},               // provisional sale
    {"C0000001", 0, "2026-05-06", 1, false, 3300, 1, 2},               // its delivery
    {"C0000001", 0, "2026-05-07", 1, true, 0, 1, 0, 400},              // a discount alone
    {"C0000001", 0, "2026-05-08", 1, true, 0, 1, 0, 0, 300},           // points alone
    {"C0000001", 0, "2026-05-10", 1, true, 1000, 1, 0, 0, 0, 7},       // an offset beside a line
    {"C0000001", 0, "2026-05-10", 1, false, 770, 3},                   // another issue kind
    {"C0000001", 5, "2026-05-31", 1, false, 1100},                     // site 5, the month's last line
    {"C0000001", 0, "2026-06-01", 1, false, 4400},
    {"C0000001", 0, "2026-06-02", 1, true, 600, 1, 0, 0, 0, 7},        // an offset alone on its day
    {"C0000001", 3, "2026-06-03", 1, true, 500, 1, 0, 0, 0, 6},        // bank
    {"C0000001", 0, "2026-06-03", 1, true, 250, 1, 0, 0, 0, 8},        // card typed by hand
    {"C0000002", 0, "2026-05-15", 1, false, 1100},
    {"C0000002", 0, "2026-05-15", 1, true, 1100, 1, 0, 0, 0, 2},       // promissory note
    {"C0000002", 0, "2026-05-20", 1, true, 100, 1, 0, 0, 0, 3},        // cheques
    {"C0000002", 0, "2026-06-20", 1, true, 100, 1, 0, 0, 0, 4},
    {"C0000003", 0, "2026-05-03", 0, false, 4400},
    {"C0000003", 0, "2026-05-04", 0, true, 1000, 1, 0, 100},
    {"C0000003", 0, "2026-05-04", 0, true, 500, 1, 0, 0, 0, 7},
    {"C0000003", 0, "2026-06-01", 0, false, 2200, 2},
};

double opening(const QString& c, int side)
{
    if (c == QLatin1String("C0000001"))
        return side == 1 ? 1000 : 0;
    if (c == QLatin1String("C0000002"))
        return side == 1 ? 700 : 0;
    return side == 0 ? 250 : 0;
}

double effect(const Move& m) { return m.money ? -(m.total + m.dc + m.point) : (m.gatype == 2 ? 0 : m.total); }

struct Case {
    const char* what;
    int side = 1;
    bool term = true;
    const char *from = "", *to = "";
    const char* cust = "";  // empty: every customer of the site
    bool byConst = false;
    int sumType = Detail;
    bool blankDay = false, hideLineBaln = false;
};

const Case kCases[] = {
    {"two months, one customer", 1, true, "2026-05-01", "2026-06-30", "C0000001"},
    {"from the day after the first sale", 1, true, "2026-05-03", "2026-06-02", "C0000001"},
    {"after the closed month", 1, true, "2026-06-02", "2026-06-30"},
    {"every customer", 1, true, "2026-05-01", "2026-06-30"},
    {"per product", 1, true, "2026-05-01", "2026-06-30", "", false, ByProduct},
    {"per day", 1, true, "2026-05-01", "2026-06-30", "", false, ByDay},
    {"per month", 1, true, "2026-05-01", "2026-06-30", "", false, ByMonth},
    {"per site", 1, true, "2026-05-01", "2026-06-30", "C0000001", true},
    {"per site from mid-month", 1, true, "2026-05-04", "2026-06-30", "C0000001", true},
    {"blank rows, line balances hidden", 1, true, "2026-05-01", "2026-06-30", "", false, Detail, true, true},
    {"the whole history", 1, false, "", "", "C0000001"},
    {"purchases", 0, true, "2026-05-01", "2026-06-30"},
};

class LedgerTotalsTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        if (!db.Ok())
            return;
        modMsgBox::SetHandler([](const modMsgBox::BoxRequest& r) {
            ADD_FAILURE() << r.prompt.toStdString();
            return modMsgBox::AnsOk;
        });
        Exec("UPDATE customer SET part = 2, ocode = 1");
        Exec("UPDATE cust_base SET baln_sale = 1000 WHERE ccode = 'C0000001'");
        Exec("UPDATE cust_base SET baln_sale = 700 WHERE ccode = 'C0000002'");
        Exec("UPDATE cust_base SET baln_buy = 250 WHERE ccode = 'C0000003'");
        Exec("INSERT INTO constrt (code, ocode, ccode, constname) VALUES (3, 1, 'C0000001', '가람아파트'), (5, 1, 'C0000001', '나래빌딩')");
        int n = 0;
        for (const Move& m : kMoves)
            Exec(MoveInsertSql(m, ++n, m.gcode));
        // May closed: June's month base comes from the closing itself.
        ASSERT_TRUE(modLockMon::CarryCustBase(QStringLiteral("202606")));
    }
    void TearDown() override
    {
        TestEnv::Install();
        FirmTest::TearDown();
    }
};

// The expected balances of one case, by block (customer and site).
struct Expect {
    const Case& c;
    bool in(const Move& m, const QString& block) const
    {
        if (m.side != c.side)
            return false;
        const QString key = QLatin1String(m.ccode) + (c.byConst ? QString::number(m.gcode) : QStringLiteral("0"));
        return key == block;
    }
    double carry(const QString& block) const
    {
        const QString cc = block.left(8);
        double b = block.mid(8) == QLatin1String("0") ? opening(cc, c.side) : 0;
        for (const Move& m : kMoves)
            if (in(m, block) && c.term && QLatin1String(m.date) < QLatin1String(c.from))
                b += effect(m);
        return b;
    }
    // Balance after every movement of the period up to `last` (a date, or
    // the month "yyyy-mm" meaning its end).
    double upTo(const QString& block, const QString& last) const
    {
        double b = carry(block);
        for (const Move& m : kMoves) {
            const QString d = QString::fromLatin1(m.date);
            if (!in(m, block) || (c.term && (d < QLatin1String(c.from) || d > QLatin1String(c.to))))
                continue;
            if ((last.size() == 7 ? d.left(7) : d) <= last)
                b += effect(m);
        }
        return b;
    }
    double closing(const QString& block) const { return upTo(block, QStringLiteral("9999-99-99")); }
    // The days (or months) that moved in the block's period.
    std::set<QString> runs(const QString& block, int len) const
    {
        std::set<QString> out;
        for (const Move& m : kMoves) {
            const QString d = QString::fromLatin1(m.date);
            if (!in(m, block) || (c.term && (d < QLatin1String(c.from) || d > QLatin1String(c.to))))
                continue;
            // Deliveries against a provisional sale are not listed in the summed kinds.
            if (c.sumType != Detail && !m.money && m.gatype == 2)
                continue;
            out.insert(d.left(len));
        }
        return out;
    }
};

double baln(fpSpread* sp, int row) { return VbVal(sp->GetText(cBaln, row)); }
}

TEST_F(LedgerTotalsTest, EveryTotalRowHoldsTheBalanceAfterItsLastLine)
{
    REQUIRE_FIRM();
    static const QRegularExpression monthRow(QStringLiteral("^【 (\\d\\d)월계 】$"));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Options o = FromLogin();
        o.busiMode = c.side;
        o.term = c.term;
        o.from = QString::fromLatin1(c.from);
        o.to = QString::fromLatin1(c.to);
        o.custCode = QString::fromLatin1(c.cust);
        o.byConst = c.byConst;
        o.sumType = c.sumType;
        o.blankDay = c.blankDay;
        o.hideLineBaln = c.hideLineBaln;
        fpSpread sp;
        sp.SetMaxCols(kColCount);
        const Result r = Build(&sp, o);
        ASSERT_TRUE(r.ok);
        const Expect e{c};

        QString block, cust, lastDate;
        std::map<QString, std::set<QString>> days, months;  // the day and month rows seen per block
        std::set<QString> blocks, sites;
        double custSum = 0, grand = 0;
        int customers = 0;
        bool grandSeen = false;
        for (int row = 1; row <= sp.MaxRows(); ++row) {
            const QString date = sp.GetText(cDate, row), name = sp.GetText(cPName, row);
            const std::string at = "row " + std::to_string(row) + " " + date.toStdString();
            if (date == QStringLiteral("[전기이월]")) {
                block = sp.GetText(cKey, row);  // code and site
                blocks.insert(block);
                if (sp.GetText(cCCode, row) != cust) {
                    cust = sp.GetText(cCCode, row);
                    custSum = 0;
                }
                EXPECT_DOUBLE_EQ(baln(&sp, row), e.carry(block)) << at;
                custSum += e.closing(block);
                lastDate.clear();
            } else if (name == QStringLiteral("【 일계 】")) {
                days[block].insert(date);
                EXPECT_EQ(date, lastDate) << at;
                EXPECT_DOUBLE_EQ(baln(&sp, row), e.upTo(block, date)) << at;
            } else if (const auto mm = monthRow.match(date); mm.hasMatch()) {
                // The month of the lines just above it.
                const QString month = lastDate.left(7);
                EXPECT_EQ(month.right(2), mm.captured(1)) << at;
                months[block].insert(month);
                EXPECT_DOUBLE_EQ(baln(&sp, row), e.upTo(block, month)) << at;
            } else if (date == QStringLiteral("【 공사계 】")) {
                sites.insert(block);
                EXPECT_DOUBLE_EQ(baln(&sp, row), e.closing(block)) << at;
            } else if (date == QStringLiteral("【 업체계 】")) {
                ++customers;
                EXPECT_EQ(sp.GetText(cCCode, row), cust) << at;
                EXPECT_DOUBLE_EQ(baln(&sp, row), custSum) << at;
                grand += custSum;
            } else if (sp.GetText(cName, row) == QStringLiteral("【 총 합 계 】")) {
                grandSeen = true;
                EXPECT_DOUBLE_EQ(baln(&sp, row), grand) << at;
                EXPECT_DOUBLE_EQ(r.baln, grand);
            } else if (!date.isEmpty()) {
                lastDate = date;  // a line or money row
                if (!c.hideLineBaln) {
                    EXPECT_FALSE(sp.GetText(cBaln, row).isEmpty()) << at;
                }
            }
        }
        EXPECT_TRUE(grandSeen);
        EXPECT_GT(customers, 0);
        // A total row for every day and month that moved, and none else.
        for (const QString& b : blocks) {
            SCOPED_TRACE(b.toStdString());
            const bool dayRows = c.sumType < ByDay, monthRows = c.sumType != ByMonth;
            EXPECT_EQ(days[b], dayRows ? e.runs(b, 10) : std::set<QString>{});
            EXPECT_EQ(months[b], monthRows ? e.runs(b, 7) : std::set<QString>{});
            EXPECT_EQ(sites.count(b), c.byConst ? 1u : 0u);
        }
    }
}

// The user's road: a customer owing 50,000, a sale of 11,000 on 05-02, a
// receipt of 20,000 on 05-03 and a sale of 5,500 on 05-04, looked up by
// name in the ledger window.
TEST_F(LedgerTotalsTest, TheWindowShowsEachDaysOwnClosingBalance)
{
    REQUIRE_FIRM();
    Exec("DELETE FROM sale WHERE ccode = 'C0000002'");
    Exec("DELETE FROM receive WHERE ccode = 'C0000002'");
    Exec("DELETE FROM cust_base WHERE ccode = 'C0000002' AND yyyymm <> '000000'");
    Exec("UPDATE cust_base SET baln_sale = 50000 WHERE ccode = 'C0000002'");
    const Move example[] = {{"C0000002", 0, "2026-05-02", 1, false, 11000},
                            {"C0000002", 0, "2026-05-03", 1, true, 20000},
                            {"C0000002", 0, "2026-05-04", 1, false, 5500}};
    int n = 900;
    for (const Move& m : example)
        Exec(MoveInsertSql(m, ++n));
    ReportForms::Register();
    auto* w = qobject_cast<FrmRPT_ledger*>(FormRegistry::OpenWithInit(kRptLedger, ModeStart{1}));
    ASSERT_NE(w, nullptr);
    w->Show();
    w->hmDate()->SetText1(QStringLiteral("2026-05-01"));
    w->hmDate()->SetText2(QStringLiteral("2026-05-31"));
    w->htSearch()->setFocus();
    w->htSearch()->setText(QStringLiteral("동해"));
    QTest::keyClick(w->htSearch(), Qt::Key_Return);
    QTest::keyClick(w, Qt::Key_F5);
    fpSpread* g = w->spList();
    QStringList days;
    std::vector<double> dayBalns, monthBalns;
    for (int row = 1; row <= g->MaxRows(); ++row) {
        if (g->GetText(cPName, row) == QStringLiteral("【 일계 】")) {
            days << g->GetText(cDate, row);
            dayBalns.push_back(baln(g, row));
        } else if (g->GetText(cDate, row) == QStringLiteral("【 05월계 】")) {
            monthBalns.push_back(baln(g, row));
        }
    }
    EXPECT_EQ(days, (QStringList{"2026-05-02", "2026-05-03", "2026-05-04"}));
    EXPECT_EQ(dayBalns, (std::vector<double>{61000, 41000, 46500}));
    EXPECT_EQ(monthBalns, (std::vector<double>{46500}));
    w->Unload();
}

// Every cell of every row (lines, money, day, month, site, customer and
// grand rows) of each case, pinned as what the ledger showed before its walk
// was shared with the combined ledger's: a digest per case, the whole grid
// printed when one differs.
TEST_F(LedgerTotalsTest, EveryCellOfEveryCaseStaysAsItWas)
{
    REQUIRE_FIRM();
    const std::map<std::string, std::string> pinned = {
        {"two months, one customer", "d84c299f6253bbcc"},
        {"from the day after the first sale", "3a0166be232d049c"},
        {"after the closed month", "6eb6bafc8b215449"},
        {"every customer", "1a9b22c630d7ef7a"},
        {"per product", "5a067de8a4d5a94e"},
        {"per day", "58611876e615182a"},
        {"per month", "cdd460b072c6321c"},
        {"per site", "701dd4bba78f57da"},
        {"per site from mid-month", "3e569609f152e1ed"},
        {"blank rows, line balances hidden", "a076d21e0cca2b04"},
        {"the whole history", "39e3cd6f5ee7448a"},
        {"purchases", "9ca69c017353e9bd"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Options o = FromLogin();
        o.busiMode = c.side;
        o.term = c.term;
        o.from = QString::fromLatin1(c.from);
        o.to = QString::fromLatin1(c.to);
        o.custCode = QString::fromLatin1(c.cust);
        o.byConst = c.byConst;
        o.sumType = c.sumType;
        o.blankDay = c.blankDay;
        o.hideLineBaln = c.hideLineBaln;
        fpSpread sp;
        sp.SetMaxCols(kColCount);
        ASSERT_TRUE(Build(&sp, o).ok);
        QStringList rows;
        for (int row = 1; row <= sp.MaxRows(); ++row) {
            QStringList cells;
            for (int col = 1; col <= kColCount; ++col)
                cells << sp.GetText(col, row);
            rows << cells.join(QLatin1Char('|'));
        }
        const QString grid = rows.join(QLatin1Char('\n'));
        const std::string digest = QCryptographicHash::hash(grid.toUtf8(), QCryptographicHash::Sha1).toHex().left(16).toStdString();
        EXPECT_EQ(digest, pinned.at(c.what)) << grid.toStdString();
    }
}
