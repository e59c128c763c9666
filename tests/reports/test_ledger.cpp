// The customer ledger: carry-forwards against a recomputation from the
// lines across a closing, the merge walk and its totals, the old method
// beside the new one, the ledger of an archive file and the window.
#include "core/db/AdoConnection.h"
#include "core/db/modReport.h"
#include "core/util/AppEnv.h"
#include "core/util/VbSettings.h"
#include "core/util/modMsgBox.h"
#include "reports/FrmRPT_ledger.h"
#include "reports/FrmRPT_ledgerDel.h"
#include "reports/LedgerOld.h"
#include "reports/ReportForms.h"
#include "ui/grid/ShellPrompts.h"
#include "support/FirmFixture.h"
#include "support/WorkArea.h"
#include "support/GridScroll.h"
// The scripted box handlers of the test start (support/TestEnv.cpp), put
// back after a test's own.
namespace TestEnv { void Install(); }
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/FrozenColumns.h"
#include "ui/grid/modSpread60.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QTableView>
#include <QScrollBar>
#include <QTest>
#include <QPushButton>
#include <functional>
#include <QTimer>

using namespace Ledger;

namespace {
struct Line {
    const char* date;
    double total;  // lines: total; money: amount
    int tcode = 1, gatype = 0;
    bool money = false;
    double dc = 0, point = 0;
};
// C0000001 on the sale side: opening 1000, a closing of September (base
// month 202610), provisional sales, a sample, an offset and points.
const Line kLines[] = {
    {"2026-09-05", 11000},
    {"2026-09-20", 5000, 1, 0, true},
    {"2026-10-03", 22000},
    {"2026-10-10", 5500, 1, 1},                 // provisional sale: counts
    {"2026-10-10", 5500, 1, 2},                 // its delivery: never counts
    {"2026-10-12", 9999, 2, 0},                 // a sample with a value: counts as any line
    {"2026-10-15", 9000, 1, 0, true, 1000, 500},  // receipt with discount and points
    {"2026-11-02", 3300},
    {"2026-11-02", 0, 1, 0, true, 0, 300},      // points only
    {"2026-11-05", 2000, 1, 0, true},           // offset (kind 7)
};
constexpr double kOpening = 1000;

// The balance at the start of a day, straight from the lines.
double Recompute(const QString& day)
{
    double b = kOpening;
    for (const Line& l : kLines) {
        if (QString::fromLatin1(l.date) >= day)
            continue;
        if (l.money)
            b -= l.total + l.dc + l.point;
        else if (l.gatype != 2)
            b += l.total;
    }
    return b;
}

class LedgerTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        if (!db.Ok())
            return;
        // A box during a query is a failed statement.
        modMsgBox::SetHandler([](const modMsgBox::BoxRequest& r) {
            ADD_FAILURE() << r.prompt.toStdString();
            return modMsgBox::AnsOk;
        });
        Exec("UPDATE cust_base SET baln_sale = 1000 WHERE ccode = 'C0000001'");
        Exec("UPDATE customer SET part = 2");
        int n = 0;
        for (const Line& l : kLines) {
            ++n;
            if (l.money)
                Exec(QStringLiteral("INSERT INTO receive (ocode, dealdate, ccode, amount, dc, usepoint, type, submemo, bigo) "
                                    "VALUES (1, '%1', 'C0000001', %2, %3, %4, %5, '%6', '메모%7')")
                         .arg(QLatin1String(l.date))
                         .arg(l.total)
                         .arg(l.dc)
                         .arg(l.point)
                         .arg(QLatin1String(l.date) == QLatin1String("2026-11-05") ? 7 : 1)
                         .arg(QLatin1String(l.date) == QLatin1String("2026-11-05") ? QStringLiteral("매입매출상계") : QString())
                         .arg(n));
            else
                Exec(QStringLiteral("INSERT INTO sale (code, ocode, ccode, pcode, pname, pnorm, qnt, amount, tax, total, dealdate,"
                                    " tcode, gatype, prnbigo) VALUES ('S%1', 1, 'C0000001', 'P00001', '볼트', 'M6', 10, %2, %3, %4,"
                                    " '%5', %6, %7, '')")
                         .arg(n, 4, 10, QLatin1Char('0'))
                         .arg(l.total / 1.1)
                         .arg(l.total - l.total / 1.1)
                         .arg(l.total)
                         .arg(QLatin1String(l.date))
                         .arg(l.tcode)
                         .arg(l.gatype));
        }
        // The closing of September: every customer has the month's base row.
        Exec(QStringLiteral("INSERT INTO cust_base (yyyymm, ccode, baln_sale) VALUES ('202610', 'C0000001', %1),"
                            " ('202610', 'C0000002', 0), ('202610', 'C0000003', 0)")
                 .arg(Recompute(QStringLiteral("2026-10-01"))));
        // Another customer with a balance and no movement.
        Exec("UPDATE cust_base SET baln_sale = 700 WHERE ccode = 'C0000002'");
    }
    Options Opt(const QString& from, const QString& to, const QString& cust = QStringLiteral("C0000001"))
    {
        Options o = FromLogin();
        o.busiMode = 1;
        o.from = from;
        o.to = to;
        o.custCode = cust;
        return o;
    }
    static QStringList Column(fpSpread* sp, int col)
    {
        QStringList l;
        for (int r = 1; r <= sp->MaxRows(); ++r)
            l << sp->GetText(col, r);
        return l;
    }
    static int FindRow(fpSpread* sp, int col, const QString& text)
    {
        for (int r = 1; r <= sp->MaxRows(); ++r)
            if (sp->GetText(col, r) == text)
                return r;
        return 0;
    }
    void TearDown() override
    {
        TestEnv::Install();
        FirmTest::TearDown();
    }
    fpSpread sp;
};
}

TEST_F(LedgerTest, CarryForwardEqualsRecomputationAndClosingEqualsNextCarry)
{
    REQUIRE_FIRM();
    sp.SetMaxCols(kColCount);
    // Period starts: before the closing, on its first day, mid-month after
    // it, in a later month, and on the day of a provisional sale.
    const struct {
        const char* from;
        const char* to;
    } cases[] = {{"2026-09-01", "2026-09-30"}, {"2026-09-10", "2026-10-09"}, {"2026-10-01", "2026-10-31"},
                 {"2026-10-11", "2026-11-01"}, {"2026-11-03", "2026-11-30"}, {"2026-10-10", "2026-10-10"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        const Result r = Build(&sp, Opt(QString::fromLatin1(c.from), QString::fromLatin1(c.to)));
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(sp.GetText(cDate, 1), QStringLiteral("[전기이월]"));
        EXPECT_DOUBLE_EQ(VbVal(sp.GetText(cBaln, 1)), Recompute(QString::fromLatin1(c.from)));
        EXPECT_DOUBLE_EQ(r.prev, Recompute(QString::fromLatin1(c.from)));
        // The closing balance of the period is the next day's carry-forward.
        const QString next = QDate::fromString(QString::fromLatin1(c.to), Qt::ISODate).addDays(1).toString(Qt::ISODate);
        EXPECT_DOUBLE_EQ(r.baln, Recompute(next));
        fpSpread nextSp;
        nextSp.SetMaxCols(kColCount);
        EXPECT_DOUBLE_EQ(Build(&nextSp, Opt(next, next)).prev, r.baln);
    }
    // Without a period: the opening balance, then every line.
    Options all = Opt({}, {});
    all.term = false;
    const Result r = Build(&sp, all);
    EXPECT_DOUBLE_EQ(r.prev, kOpening);
    EXPECT_DOUBLE_EQ(r.baln, Recompute(QStringLiteral("9999-12-31")));
}

TEST_F(LedgerTest, MergeWalkOfOneMonth)
{
    REQUIRE_FIRM();
    sp.SetMaxCols(kColCount);
    const Result r = Build(&sp, Opt(QStringLiteral("2026-10-01"), QStringLiteral("2026-11-30")));
    ASSERT_TRUE(r.ok);
    const QStringList dates = Column(&sp, cDate), names = Column(&sp, cPName);
    const QStringList want = {"[전기이월]", "2026-10-03", "2026-10-03", "2026-10-10", "2026-10-10", "2026-10-10",
                              "2026-10-12", "2026-10-12", "2026-10-15", "2026-10-15", "【 10월계 】", "2026-11-02",
                              "2026-11-02", "2026-11-02", "2026-11-05", "2026-11-05", "【 11월계 】", "【 업체계 】", ""};
    EXPECT_EQ(dates, want);
    EXPECT_EQ(names[2], QStringLiteral("【 일계 】"));
    EXPECT_EQ(names[8], QStringLiteral("입금(현금+포인트)"));
    EXPECT_EQ(names[12], QStringLiteral("입금(포인트)"));
    EXPECT_EQ(names[14], QStringLiteral("입금(상계)"));
    EXPECT_EQ(sp.GetText(cPNorm, 15), QStringLiteral("매입매출상계"));
    EXPECT_EQ(sp.GetText(cName, 19), QStringLiteral("【 총 합 계 】"));
    // The provisional delivery leaves the balance where it was; the sample
    // with a value is listed and moves it as any line.
    EXPECT_EQ(sp.GetText(cBaln, 5), sp.GetText(cBaln, 4));
    EXPECT_DOUBLE_EQ(VbVal(sp.GetText(cBaln, 7)), VbVal(sp.GetText(cBaln, 5)) + 9999);
    EXPECT_TRUE(modSpread60::IsSubTotRow(&sp, 11));
    EXPECT_EQ(sp.GetCellTag(cDate, 2), QStringLiteral("SS0003"));
    EXPECT_TRUE(sp.GetCellTag(cDate, 9).startsWith(QLatin1Char('M')));
}

TEST_F(LedgerTest, TotalsByOption)
{
    REQUIRE_FIRM();
    sp.SetMaxCols(kColCount);
    // October: 22000 + 5500 + the sample's 9999 counted (the delivery is
    // not), the receipt 9000 with discount 1000 and points 500.
    const struct {
        const char* name;
        bool dcInMoney;
        int sumType;
        double total, money, dc;
        int dayRows;
    } cases[] = {
        {"discount apart", false, Detail, 37499 - 1000, 9500, 1000, 4},
        {"discount in money", true, Detail, 37499, 10500, 0, 4},
        {"by day", false, ByDay, 36499, 9500, 1000, 0},
        {"by month", false, ByMonth, 36499, 9500, 1000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Options o = Opt(QStringLiteral("2026-10-01"), QStringLiteral("2026-10-31"));
        o.dcInMoney = c.dcInMoney;
        o.sumType = c.sumType;
        const Result r = Build(&sp, o);
        ASSERT_TRUE(r.ok);
        EXPECT_DOUBLE_EQ(r.sums[6], c.total);
        EXPECT_DOUBLE_EQ(r.sums[7], c.money);
        EXPECT_DOUBLE_EQ(r.sums[5], c.dc);
        EXPECT_EQ(Column(&sp, cPName).count(QStringLiteral("【 일계 】")), c.dayRows);
        // Either way the balance moves by total minus money.
        EXPECT_DOUBLE_EQ(r.baln - r.prev, r.sums[6] - r.sums[7]);
        const int month = FindRow(&sp, cDate, QStringLiteral("【 10월계 】"));
        EXPECT_EQ(month > 0, c.sumType != ByMonth);
    }
    // Sums roll on when the day and month rows are left out.
    Options o = Opt(QStringLiteral("2026-10-01"), QStringLiteral("2026-10-31"));
    o.noDayTotal = o.noMonthTotal = true;
    o.hideLineBaln = true;
    const Result r = Build(&sp, o);
    EXPECT_DOUBLE_EQ(r.sums[6], 36499);
    EXPECT_EQ(FindRow(&sp, cDate, QStringLiteral("【 10월계 】")), 0);
    EXPECT_TRUE(sp.GetText(cBaln, 2).isEmpty());
    EXPECT_FALSE(sp.GetText(cBaln, 1).isEmpty());
}

TEST_F(LedgerTest, CustomersOfTheSiteAndIdleOnes)
{
    REQUIRE_FIRM();
    sp.SetMaxCols(kColCount);
    Options o = Opt(QStringLiteral("2026-11-01"), QStringLiteral("2026-11-30"), QString());
    Result r = Build(&sp, o);
    // C0000001 with lines, C0000002 with a balance only, C0000003 not at all.
    EXPECT_EQ(r.blocks, 2);
    EXPECT_EQ(Column(&sp, cDate).count(QStringLiteral("【 업체계 】")), 2);
    EXPECT_DOUBLE_EQ(r.prev, Recompute(QStringLiteral("2026-11-01")) + 700);
    o.hideIdle = true;
    r = Build(&sp, o);
    EXPECT_EQ(r.blocks, 1);
    EXPECT_DOUBLE_EQ(r.prev, Recompute(QStringLiteral("2026-11-01")));
}

TEST_F(LedgerTest, SiteBlocksFromTheOpeningBalance)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO constrt (code, ocode, ccode, constname) VALUES (3, 1, 'C0000001', '가람아파트'), (5, 1, 'C0000001', '빈현장')");
    Exec("UPDATE sale SET gcode = 3 WHERE dealdate >= '2026-11-01'");
    sp.SetMaxCols(kColCount);
    Options o = Opt(QStringLiteral("2026-11-01"), QStringLiteral("2026-11-30"));
    o.byConst = true;
    const Result r = Build(&sp, o);
    EXPECT_EQ(r.blocks, 2);  // the common part and site 3; site 5 has nothing
    EXPECT_EQ(sp.GetText(cPName, 1), QStringLiteral("공사공통"));
    EXPECT_GT(FindRow(&sp, cPName, QStringLiteral("가람아파트")), 0);
    EXPECT_EQ(Column(&sp, cDate).count(QStringLiteral("【 공사계 】")), 2);
    EXPECT_DOUBLE_EQ(r.baln, Recompute(QStringLiteral("2026-12-01")));
}

TEST(LedgerRules, MoneyNamesBoxesAndMemoNumbers)
{
    const struct {
        double amount, dc, point;
        int type;
        const char* name;
    } names[] = {{1000, 0, 0, 1, "입금(현금)"}, {0, 500, 0, 1, "입금(할인)"}, {0, 500, 100, 1, "입금(할인)"},
                 {0, 0, 100, 1, "입금(포인트)"}, {1000, 0, 100, 5, "입금(카드+포인트)"}};
    for (const auto& c : names)
        EXPECT_EQ(MoneyLineName(QStringLiteral("입금"), c.type, c.amount, c.dc, c.point), QString::fromUtf8(c.name));
    EXPECT_DOUBLE_EQ(Boxes(25, 12), 2);
    EXPECT_DOUBLE_EQ(Boxes(30, 12), 2);
    EXPECT_DOUBLE_EQ(Boxes(24.5, 12), 2);  // 24.5 rounds to 24
    EXPECT_DOUBLE_EQ(Boxes(10, 0), 0);
    EXPECT_DOUBLE_EQ(LeadingNumber(QStringLiteral(" 12개")), 12);
    EXPECT_DOUBLE_EQ(LeadingNumber(QStringLiteral("1,250.5원")), 1250.5);
    EXPECT_DOUBLE_EQ(LeadingNumber(QStringLiteral("a12")), 0);
}

class LedgerWorkDb : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        if (!db.Ok())
            return;
        ASSERT_TRUE(modReport::CreateRPTFile(AppEnv::AppFile(QStringLiteral("DBS"))));
    }
    void TearDown() override
    {
        modReport::DeleteRPTFile();
        LedgerTest::TearDown();
    }
    // The sales ledger of October, its customer typed in part and taken by Enter.
    static FrmRPT_ledger* OpenOnHanbitInOctober()
    {
        auto* w = qobject_cast<FrmRPT_ledger*>(FormRegistry::OpenWithInit(kRptLedger, ModeStart{1}));
        if (!w)
            return nullptr;
        w->Show();
        w->hmDate()->SetText1(QStringLiteral("2026-10-01"));
        w->hmDate()->SetText2(QStringLiteral("2026-10-31"));
        w->htSearch()->setFocus();
        w->htSearch()->setText(QStringLiteral("한빛"));  // typed through the input method
        QTest::keyClick(w->htSearch(), Qt::Key_Return);
        return w;
    }
};

TEST_F(LedgerWorkDb, OldMethodGivesTheFiguresOfTheNew)
{
    REQUIRE_FIRM();
    sp.SetMaxCols(kColCount);
    fpSpread old;
    old.SetMaxCols(kColCount);
    const struct {
        const char* from;
        const char* to;
        int sumType;
        bool dcInMoney;
    } cases[] = {{"2026-10-01", "2026-10-31", Detail, false}, {"2026-10-11", "2026-11-30", ByProduct, false},
                 {"2026-09-10", "2026-11-30", ByDay, true}, {"2026-09-01", "2026-11-30", ByMonth, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        Options o = Opt(QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        o.sumType = c.sumType;
        o.dcInMoney = c.dcInMoney;
        const Result n = Build(&sp, o);
        const Result r = LedgerOld::Display(&old, o);
        ASSERT_TRUE(r.ok);
        EXPECT_DOUBLE_EQ(r.prev, n.prev);
        EXPECT_DOUBLE_EQ(r.baln, n.baln);
        for (int i : {0, 3, 4, 5, 6, 7})
            EXPECT_NEAR(r.sums[i], n.sums[i], 1e-6) << "sum " << i;
        EXPECT_EQ(old.GetText(cName, old.MaxRows()), QStringLiteral("[합 계]"));
    }
}

TEST_F(LedgerWorkDb, ArchiveOfPurgedData)
{
    REQUIRE_FIRM();
    // An archive as the purge writes it: an SQLite file under DBS/.
    const QString file = AppEnv::AppFile(QStringLiteral("DBS/dbDelete_261215093015.db"));
    QDir().mkpath(QFileInfo(file).path());
    QFile::remove(file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    {
        AdoConnection c;
        c.Open(file);
        c.ExecuteScript(QStringLiteral(
            "CREATE TABLE cust_base (ccode TEXT, yyyymm TEXT, baln_buy REAL, baln_sale REAL);"
            "CREATE TABLE sale (code TEXT, ccode TEXT, dealdate TEXT, pcode TEXT, pname TEXT, pnorm TEXT, qnt REAL, total REAL,"
            " tcode INTEGER, gatype INTEGER);"
            "CREATE TABLE receive (code INTEGER, ccode TEXT, dealdate TEXT, amount REAL, dc REAL, usepoint REAL);"
            "INSERT INTO cust_base VALUES ('C0000001', '000000', 0, 10000), ('C0000002', '000000', 0, 0);"
            "INSERT INTO sale VALUES ('S1', 'C0000001', '2020-01-05', 'P00001', '볼트', 'M6', 3, 30000, 1, 0),"
            " ('S2', 'C0000001', '2020-01-07', 'P00001', '볼트', 'M6', 1, 9000, 2, 0),"
            " ('S3', 'C0000001', '2020-01-07', 'P00002', '너트', '', 2, 5000, 1, 2);"
            "INSERT INTO receive VALUES (1, 'C0000001', '2020-01-05', 50000, 1000, 500);"));
    }
    auto* w = new FrmRPT_ledgerDel;
    w->Load();
    EXPECT_EQ(w->cboBusiType()->currentIndex(), 1);
    // No stored name: the archive that is there, not a default that is not.
    EXPECT_EQ(w->txtDBPath()->text(), QStringLiteral("dbDelete_261215093015.db"));
    w->txtDBPath()->setText(QStringLiteral("dbDelete_261215093015.db"));
    QStringList boxes;
    modMsgBox::SetHandler([&](const modMsgBox::BoxRequest& r) {
        boxes << r.prompt;
        return modMsgBox::AnsOk;
    });
    w->Refresh_Sheet();
    EXPECT_EQ(boxes.value(0), QStringLiteral("거래처입력은 필수 입니다. 조회할 거래처를 입력하세요."));
    w->fbCust()->FindName(QStringLiteral("C0000001"));
    w->Refresh_Sheet();
    fpSpread* g = w->spList();
    ASSERT_EQ(g->MaxRows(), 5);
    EXPECT_EQ(g->GetText(1, 1), QStringLiteral("[기초잔액]"));
    EXPECT_EQ(g->GetText(3, 2), QStringLiteral("볼트 M6"));  // the line before the money of its day
    EXPECT_DOUBLE_EQ(VbVal(g->GetText(7, 2)), 40000);
    EXPECT_DOUBLE_EQ(VbVal(g->GetText(6, 3)), 51500);
    EXPECT_DOUBLE_EQ(VbVal(g->GetText(7, 3)), -11500);
    // The sample with a value counts as the purge's carry-forward counts it.
    EXPECT_DOUBLE_EQ(VbVal(g->GetText(5, 4)), 9000);
    EXPECT_DOUBLE_EQ(VbVal(g->GetText(7, 4)), -2500);
    // The delivery against a provisional sale is listed but moves nothing.
    EXPECT_DOUBLE_EQ(VbVal(g->GetText(5, 5)), 5000);
    EXPECT_DOUBLE_EQ(VbVal(g->GetText(7, 5)), -2500);
    w->txtDBPath()->setText(QStringLiteral("../없는파일.db"));
    boxes.clear();
    w->Refresh_Sheet();
    // The name alone: the box shows no folder of the computer.
    EXPECT_EQ(boxes.value(0), QStringLiteral("파일을 찾을 수 없습니다.\n없는파일.db"));
    TestEnv::Install();
    w->Unload();
}

TEST_F(LedgerWorkDb, WindowDrivenFromTheCustomerList)
{
    REQUIRE_FIRM();
    ReportForms::Register();
    QStringList boxes;
    modMsgBox::SetHandler([&](const modMsgBox::BoxRequest& r) {
        boxes << r.prompt;
        return modMsgBox::AnsYes;
    });
    auto* w = qobject_cast<FrmRPT_ledger*>(FormRegistry::OpenWithInit(kRptLedger, ModeStart{1}));
    ASSERT_NE(w, nullptr);
    w->Show();
    EXPECT_EQ(w->Caption(), QStringLiteral("매출처 원장"));
    w->hmDate()->SetText1(QStringLiteral("2026-10-01"));
    w->hmDate()->SetText2(QStringLiteral("2026-10-31"));
    // F5 without a customer is refused.
    QTest::keyClick(w, Qt::Key_F5);
    EXPECT_EQ(boxes.value(0), QStringLiteral("거래처가 선택되지 않았습니다."));
    // The user types part of a name and presses Enter: one hit loads its ledger.
    w->htSearch()->setFocus();
    w->htSearch()->setText(QStringLiteral("한빛"));  // typed through the input method
    QTest::keyClick(w->htSearch(), Qt::Key_Return);
    EXPECT_EQ(w->fbCust()->CODE(), QStringLiteral("C0000001"));
    fpSpread* g = w->spList();
    ASSERT_GT(g->MaxRows(), 0);
    EXPECT_DOUBLE_EQ(VbVal(g->GetText(cBaln, 1)), Recompute(QStringLiteral("2026-10-01")));
    EXPECT_EQ(w->pnlInfo(4)->text(), QStringLiteral("C0000001"));
    EXPECT_EQ(w->pnlInfo(3)->text(), QStringLiteral(" 한빛"));
    // Summing by month runs the query again and stores the choice.
    w->cboSUMType()->setCurrentIndex(ByMonth);
    EXPECT_EQ(VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"), QStringLiteral("거래처원장집계방법")),
              QStringLiteral("3"));
    EXPECT_EQ(Column(g, cDate).count(QStringLiteral("2026-10")), 1);
    // The old method gives the same closing balance.
    const double newBaln = w->LastResult().baln;
    w->chkOldVer()->setChecked(true);
    EXPECT_DOUBLE_EQ(w->LastResult().baln, newBaln);
    EXPECT_EQ(g->GetText(cName, g->MaxRows()), QStringLiteral("[합 계]"));
    // An option of the detail settings empties the grid.
    w->chkDC()->setChecked(true);
    EXPECT_EQ(g->MaxRows(), 0);
    TestEnv::Install();
    w->Unload();
}

// A clerk exports the loaded ledger with F8 and answers each box with Enter
// on the box itself: one question, one file. The same for the export button
// of the ledger of purged data.
TEST_F(LedgerWorkDb, OneExportAKeyPressAnsweredByEnter)
{
    REQUIRE_FIRM();
    ReportForms::Register();
    QStringList boxes;
    modMsgBox::SetHandler([&](const modMsgBox::BoxRequest& r) {
        boxes << r.prompt;
        // Enter, on the platform box once it shows
        QTimer::singleShot(50, [] {
            if (QWidget* m = QApplication::activeModalWidget())
                QTest::keyClick(m, Qt::Key_Return);
        });
        return ShellPrompts::ShowDialog(r);
    });
    const QDir folder(AppEnv::AppFile(QStringLiteral("ExpExcel")));
    auto written = [&] { return folder.entryList({QStringLiteral("*.xlsx")}, QDir::Files).size(); };
    auto exportOnce = [&](const std::function<void()>& press) {
        boxes.clear();
        const qsizetype before = written();
        press();
        QCoreApplication::processEvents();
        EXPECT_EQ(boxes.count(QStringLiteral("엑셀로 자료를 내보내기 하시겠습니까?")), 1) << boxes.join(u'|').toStdString();
        EXPECT_EQ(written() - before, 1);
    };

    FrmRPT_ledger* w = OpenOnHanbitInOctober();
    ASSERT_NE(w, nullptr);
    ASSERT_GT(w->spList()->DataRowCnt(), 0);
    {
        SCOPED_TRACE("F8 in the ledger");
        exportOnce([&] { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_F8); });
    }
    w->Unload();

    auto* d = new FrmRPT_ledgerDel;
    d->Load();
    d->Show();
    d->spList()->SetMaxRows(1);
    d->spList()->SetText(1, 1, QStringLiteral("[기초잔액]"));
    auto* excel = d->findChild<QPushButton*>(QStringLiteral("btnExcel"));
    ASSERT_NE(excel, nullptr);
    {
        SCOPED_TRACE("the purged data's export button");
        exportOnce([&] { QTest::mouseClick(excel, Qt::LeftButton); });
    }
    d->Unload();
    TestEnv::Install();
}

// In a work area of 1,024 pixels the ledger cannot show all its columns: the
// product names and sizes give way (elided, whole in their tip) and, that not
// being enough beside the customer list, the grid opens at its first column
// and the customer, date and product stay in place while a scroll brings the
// balance the user comes for, whole.
TEST_F(LedgerWorkDb, InANarrowWorkAreaTheNamesGiveWayToTheWholeBalance)
{
    REQUIRE_FIRM();
    ReportForms::Register();
    const QString longName = QStringLiteral("스테인리스 육각 볼트 전산 나사 특대형 고장력 아연도금 제품");
    Exec(QStringLiteral("UPDATE sale SET pname = '%1', pnorm = 'M6 x 120 mm 스테인리스 304 규격품' WHERE ccode = 'C0000001'")
             .arg(longName));
    Exec("UPDATE cust_base SET baln_sale = 9876543210 WHERE ccode = 'C0000001' AND yyyymm = '202610'");
    WorkAreaWindow screen(QSize(1024, 768 - 100));
    QMdiArea* mdi = screen.mdi;
    modMsgBox::SetHandler([](const modMsgBox::BoxRequest&) { return modMsgBox::AnsYes; });
    FrmRPT_ledger* w = OpenOnHanbitInOctober();
    ASSERT_NE(w, nullptr);
    QApplication::processEvents();
    fpSpread* g = w->spList();
    ASSERT_GT(g->MaxRows(), 1);
    EXPECT_TRUE(QRect(QPoint(0, 0), mdi->viewport()->size()).contains(w->Frame()->geometry()))
        << "the window is " << w->Frame()->width() << " px wide";
    const QRect view = g->viewport()->rect();
    // the ledger opens at its first column; a scroll to the right brings the
    // balance whole beside the product, which stays held at the left
    EXPECT_EQ(g->horizontalScrollBar()->value(), g->horizontalScrollBar()->minimum());
    ASSERT_TRUE(ScrollUntilWhole(g, cBaln));
    EXPECT_TRUE(g->columnViewportPosition(cPName - 1) >= 0 || FrozenColumns::Count(g) >= cPName);
    int named = 0;
    for (int r = 1; r <= g->MaxRows(); ++r) {
        const QModelIndex at = g->model()->index(r - 1, cBaln - 1);
        const QString text = at.data(Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        const QRect cell = g->visualRect(at);
        EXPECT_TRUE(view.contains(cell)) << "row " << r << ": the balance cell lies at " << cell.x() << ".." << cell.right()
                                         << " of a view " << view.width() << " px wide";
        EXPECT_LE(g->fontMetrics().horizontalAdvance(text) + 2, cell.width()) << "row " << r << " \"" << text.toStdString()
                                                                              << "\" is cut";
        if (g->GetText(cPName, r) == longName) {
            ++named;
            EXPECT_EQ(g->model()->index(r - 1, cPName - 1).data(Qt::ToolTipRole).toString(), longName);
        }
    }
    EXPECT_GT(named, 0);
    EXPECT_LT(g->columnWidth(cPName - 1), g->fontMetrics().horizontalAdvance(longName)) << "the name took no less room";
    // the customer, date and product held at the left stand beside their own
    // figures, row by row, at the top and scrolled to the end
    const QTableView* fixed = FrozenColumns::View(g);
    ASSERT_TRUE(fixed && fixed->isVisible());
    for (bool end : {false, true}) {
        if (end)
            g->verticalScrollBar()->setValue(g->verticalScrollBar()->maximum());
        QApplication::processEvents();
        for (int r = 0; r < g->model()->rowCount(); ++r) {
            ASSERT_EQ(fixed->rowHeight(r), g->rowHeight(r)) << "row " << r + 1 << (end ? ", scrolled" : "");
            ASSERT_EQ(fixed->rowViewportPosition(r), g->rowViewportPosition(r)) << "row " << r + 1 << (end ? ", scrolled" : "");
        }
    }
    TestEnv::Install();
}

TEST_F(LedgerTest, FiguresReadAsTheGridWritesNumbersWholeFractionalLargeAndNegative)
{
    REQUIRE_FIRM();
    sp.SetMaxCols(kColCount);
    Exec("INSERT INTO sale (code, ocode, ccode, pcode, pname, qnt, price, amount, tax, dc, total, dealdate, tcode) VALUES "
         "('T0001', 1, 'C0000003', 'P00001', '분할', 2.5, 1234.5, 3086.25, 308.625, 0, 3394.875, '2026-12-01', 1), "
         "('T0002', 1, 'C0000003', 'P00001', '대량', 1000000, 123456.789, 123456789012, 0, 0, 123456789012, '2026-12-02', 1), "
         "('T0003', 1, 'C0000003', 'P00001', '반품', -4, 125, -500, -50, 0, -550, '2026-12-03', 1)");
    const Result r = Build(&sp, Opt(QStringLiteral("2026-12-01"), QStringLiteral("2026-12-31"), QStringLiteral("C0000003")));
    ASSERT_TRUE(r.ok);
    fpSpread ref;
    ref.SetMaxCols(kColCount);
    ref.SetMaxRows(1);
    auto grid = [&](double v) {
        ref.SetText(1, 1, v);
        return ref.GetText(1, 1);
    };
    const struct {
        const char* name;
        double qnt, price, supply, tax, total;
    } cases[] = {{"분할", 2.5, 1234.5, 3086.25, 308.625, 3394.875},
                 {"대량", 1000000, 123456.789, 123456789012, 0, 123456789012},
                 {"반품", -4, 125, -500, -50, -550}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int row = FindRow(&sp, cPName, QString::fromUtf8(c.name));
        ASSERT_GT(row, 0);
        EXPECT_EQ(sp.GetText(cQnt, row), grid(c.qnt));
        EXPECT_EQ(sp.GetText(cPrice, row), grid(c.price));
        EXPECT_EQ(sp.GetText(cSupply, row), grid(c.supply));
        EXPECT_EQ(sp.GetText(cTax, row), grid(c.tax));
        EXPECT_EQ(sp.GetText(cTotal, row), grid(c.total));
    }
    EXPECT_EQ(sp.GetText(cQnt, FindRow(&sp, cPName, QStringLiteral("분할"))), QStringLiteral("2.5"));
    EXPECT_EQ(sp.GetText(cSupply, FindRow(&sp, cPName, QStringLiteral("대량"))), QStringLiteral("123456789012"));
    // The closing balance after the three lines, as the grid writes it.
    const int total = FindRow(&sp, cDate, QStringLiteral("【 업체계 】"));
    EXPECT_EQ(sp.GetText(cBaln, total), grid(3394.875 + 123456789012 - 550));
}
