// Billing statements: the lines built into the report work database (balance
// brought forward, sales and receipts of the period, running balance) checked
// against a recomputation, and the billing window as the user drives it.
#include "StatementFixture.h"
#include "core/db/modReport.h"
#include "documents/BillingData.h"
#include "documents/DocumentForms.h"
#include "documents/FrmPrn_bill.h"
#include "print/RptReport.h"
#include "support/CutCells.h"
#include "support/WorkArea.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {
class Billing : public StatementTest {
protected:
    void SetUp() override
    {
        StatementTest::SetUp();
        if (!db.Ok())
            return;
        ASSERT_TRUE(modReport::CreateRPTFile(AppEnv::AppFile(QStringLiteral("DBS"))));
        modReport::g_sRptPath = qEnvironmentVariable("KORVEX_SOURCE_DIR") + QStringLiteral("/share/korvex/RPT");
    }
    void TearDown() override
    {
        RptPrint::SetPreviewHandler({});
        StatementTest::TearDown();
        modReport::DeleteRPTFile();
    }
    struct Line {
        QString sdate, pname;
        double qnt, sale, dc, recv, baln, prebaln;
    };
    // A customer's statement lines in their order.
    QList<Line> Lines(const char* ccode)
    {
        QList<Line> out;
        RecordsetPtr rs = modReport::g_oRptConn->OpenRecordset(
            QStringLiteral("SELECT sdate, pname, qnt, sale, dc, recv, baln, prebaln FROM billlist WHERE ccode = ? "
                           "ORDER BY sdate, seq"),
            {QString::fromLatin1(ccode)});
        for (size_t i = 0; rs && i < rs->TotalRows(); ++i)
            out.append({rs->Value(i, 0), rs->Value(i, 1), VbVal(rs->Value(i, 2)), VbVal(rs->Value(i, 3)),
                        VbVal(rs->Value(i, 4)), VbVal(rs->Value(i, 5)), VbVal(rs->Value(i, 6)), VbVal(rs->Value(i, 7))});
        return out;
    }
    // Trade of both customers before and in March 2026.
    void Trade()
    {
        Exec("UPDATE cust_base SET baln_sale = 7000 WHERE ccode = 'C0000001'");
        Exec("INSERT INTO cust_base (yyyymm, ccode, baln_sale) VALUES ('202602', 'C0000001', 10000)");
        // C0000002 has no base month of its own after the opening: its earlier trade still counts.
        Exec("DELETE FROM cust_base WHERE ccode = 'C0000002'");
        Sale("260120010001", "C0000001", "2026-01-20", "P00002", 1, 999, 999, 0);  // before the base month
        Sale("260210010001", "C0000001", "2026-02-10", "P00002", 5, 1000, 5000, 0);
        Sale("260211010001", "C0000001", "2026-02-11", "P00002", 5, 1000, 5000, 0, 0, 1);  // provisional sale: counts
        Sale("260212010001", "C0000001", "2026-02-12", "P00002", 9, 1000, 9000, 0, 0, 2);  // delivery: never counts
        Sale("260213010001", "C0000001", "2026-02-13", "P00002", 9, 1000, 9000, 0, 0, 0, 3);  // another kind of issue: counts
        Exec("INSERT INTO receive (ocode, dealdate, ccode, amount, dc, usepoint) VALUES "
             "(1, '2026-02-15', 'C0000001', 2000, 100, 50), (1, '2026-03-10', 'C0000001', 8000, 200, 0), "
             "(1, '2026-03-12', 'C0000001', 0, 300, 0)");
        Sale("260305010001", "C0000001", "2026-03-05", "P00001", 2, 1500, 3000, 300, 100, 0, 1, "260305010001");
        Sale("260305010002", "C0000001", "2026-03-05", "P00002", 4, 500, 2000, 0);
        Sale("260305010003", "C0000001", "2026-03-05", "P00002", 1, 500, 500, 0);
        Sale("260320010001", "C0000001", "2026-03-20", "P00001", 1, 1500, 1500, 150);
        Sale("260115010001", "C0000002", "2026-01-15", "P00001", 2, 2000, 4000, 400);
    }
    BillingQuery March(bool daily = false, bool issuedOnly = false)
    {
        BillingQuery q;
        q.from = QStringLiteral("2026-03-01");
        q.to = QStringLiteral("2026-03-31");
        q.daily = daily;
        q.issuedOnly = issuedOnly;
        return q;
    }
};
}

TEST_F(Billing, BroughtForwardAndRunningBalanceAgreeWithARecomputationFromTheVouchers)
{
    REQUIRE_FIRM();
    Trade();
    ASSERT_TRUE(BillingData::CreateReport(March()));
    const auto lines = Lines("C0000001");
    ASSERT_EQ(lines.size(), 7);  // brought forward, four sales, two receipts
    EXPECT_EQ(lines[0].sdate, QStringLiteral("[전기이월]"));
    // The February base, February's sales of every kind, minus its receipts with D/C and points.
    EXPECT_DOUBLE_EQ(lines[0].prebaln, 10000 + 5000 + 5000 + 9000 - (2000 + 100 + 50));
    // The walk: each line from the one before, recomputed here.
    double balance = 0, sales = 0, dcs = 0, recvs = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        if (i == 0)
            balance = l.prebaln;
        else if (l.recv == 0)
            balance += l.sale - l.dc;
        else
            balance -= l.recv + l.dc;
        EXPECT_DOUBLE_EQ(l.baln, balance) << i;
        sales += l.sale, dcs += l.dc, recvs += l.recv;
    }
    EXPECT_DOUBLE_EQ(lines.last().baln, lines[0].prebaln + sales - dcs - recvs);
    // A sale raises the balance by its total: 3,000 + 300 - 100 with the D/C, stored as sale 3,300 and dc 100.
    EXPECT_EQ(lines[1].pname, QStringLiteral("볼트(M6)"));
    EXPECT_DOUBLE_EQ(lines[1].sale, 3300);
    EXPECT_DOUBLE_EQ(lines[1].dc, 100);
    // The D/C-only receipt lowers the balance by its D/C.
    EXPECT_EQ(lines[5].sdate, QStringLiteral("2026-03-12"));
    EXPECT_EQ(lines[5].pname, QStringLiteral("[입금]"));
    EXPECT_DOUBLE_EQ(lines[5].baln, lines[4].baln - 300);
    // Without a later base month the opening month holds: the January sale counts.
    const auto second = Lines("C0000002");
    ASSERT_EQ(second.size(), 1);
    EXPECT_DOUBLE_EQ(second[0].prebaln, 4400);
    EXPECT_DOUBLE_EQ(second[0].baln, 4400);
    // Nothing owed and no trade: left out.
    EXPECT_TRUE(Lines("C0000003").isEmpty());
}

TEST_F(Billing, DailyModeGroupsTheDayAndIssuedOnlyLimitsThePeriodsSalesAlone)
{
    REQUIRE_FIRM();
    Trade();
    ASSERT_TRUE(BillingData::CreateReport(March(true)));
    auto lines = Lines("C0000001");
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[1].sdate, QStringLiteral("2026-03-05"));
    EXPECT_EQ(lines[1].pname, QStringLiteral("볼트(M6) 외 2건"));
    EXPECT_DOUBLE_EQ(lines[1].qnt, 7);
    EXPECT_DOUBLE_EQ(lines[1].sale, 3300 + 2000 + 500);
    EXPECT_EQ(lines[2].pname, QStringLiteral("[입금]"));
    const double forward = lines[0].prebaln;

    ASSERT_TRUE(BillingData::CreateReport(March(false, true)));
    lines = Lines("C0000001");
    ASSERT_EQ(lines.size(), 4);  // brought forward, the one issued line, two receipts
    EXPECT_DOUBLE_EQ(lines[0].prebaln, forward);
    EXPECT_EQ(lines[1].pname, QStringLiteral("볼트(M6)"));
}

TEST_F(Billing, UserQueriesTicksACustomerAndPrintsItsStatement)
{
    REQUIRE_FIRM();
    Trade();
    DocumentForms::Register();
    auto* w = qobject_cast<FrmPrn_bill*>(FormRegistry::Get(QStringLiteral("FrmPrn_bill")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), QStringLiteral("청구서 발행"));
    w->hmDate()->SetText1(QStringLiteral("2026-03-01"));
    w->hmDate()->SetText2(QStringLiteral("2026-03-31"));
    QTest::keyClick(w, Qt::Key_F5);
    fpSpread* sp = w->spList();
    ASSERT_EQ(sp->MaxRows(), 3);  // two customers and the total row
    EXPECT_EQ(sp->GetText(FrmPrn_bill::cCode, 2), QStringLiteral("C0000001"));  // by alias: 동해 before 한빛
    const double forward = 10000 + 5000 + 5000 + 9000 - 2150;
    EXPECT_DOUBLE_EQ(VbVal(sp->GetText(FrmPrn_bill::cPrev, 2)), forward);
    const double baln = forward + 3300 + 2000 + 500 + 1650 - 100 - 8000 - 200 - 300;
    EXPECT_DOUBLE_EQ(VbVal(sp->GetText(FrmPrn_bill::cBaln, 2)), baln);
    EXPECT_EQ(sp->GetText(FrmPrn_bill::cName, 3), QStringLiteral("[합 계]"));
    EXPECT_DOUBLE_EQ(VbVal(sp->GetText(FrmPrn_bill::cBaln, 3)), baln + 4400);

    // F7 with nothing ticked prints nothing.
    TestEnv::Clear();
    QTest::keyClick(w, Qt::Key_F7);
    EXPECT_TRUE(HasBox(QStringLiteral("발행할 자료가 선택되지 않았습니다.")));

    // Space on the row ticks it; the total row never toggles.
    sp->SetActiveCell(FrmPrn_bill::cName, 2);
    w->SetMark(3, true);
    w->SetMark(2, true);
    EXPECT_EQ(sp->GetText(FrmPrn_bill::cMark, 0), QStringLiteral("1"));
    EXPECT_EQ(modReport::g_oRptConn->OpenRecordset(QStringLiteral("SELECT code FROM tmp_customer WHERE sel = 1"))->Value(0, 0),
              QStringLiteral("C0000001"));
    w->txtMent()->setText(QStringLiteral("국민은행 123-45 '벼루' 상사"));
    int groups = -1;
    QStringList texts;
    RptPrint::SetPreviewHandler([&](const RptDocument& doc) {
        groups = doc.GroupCount();
        return false;
    });
    QTest::keyClick(w, Qt::Key_F7);
    EXPECT_EQ(groups, 1);
    EXPECT_TRUE(w->Report().ReportFileName.endsWith(QStringLiteral("/청구서.rpt")));
    EXPECT_EQ(w->Report().Formulas(1), QString());
    EXPECT_EQ(w->Report().Formulas(2), QStringLiteral("계좌정보 = '국민은행 123-45 ''벼루'' 상사'"));
    EXPECT_EQ(w->Report().Formulas(4), QStringLiteral("기간 = '2026년 03월 01일 - 2026년 03월 31일'"));

    // The daily option queries again: every tick is gone.
    w->chkDailySum()->setChecked(true);
    EXPECT_EQ(sp->GetText(FrmPrn_bill::cMark, 0), QStringLiteral("0"));
    EXPECT_EQ(w->MarkCount(), 0);
    w->Unload();
    EXPECT_EQ(modReport::CountData(QStringLiteral("billlist")), 0);
}

// A new firm's customers are numbered "00000001" on: the list shows their codes whole.
TEST_F(Billing, NumberedCustomerCodesShowWhole)
{
    REQUIRE_FIRM();
    Trade();
    Exec("CREATE TEMPORARY TABLE new_cust AS SELECT * FROM customer WHERE code = 'C0000002'");
    Exec("UPDATE new_cust SET code = '00000001'");
    Exec("INSERT INTO customer SELECT * FROM new_cust");
    Sale("260310010001", "00000001", "2026-03-10", "P00001", 1, 2000, 2000, 200);
    DocumentForms::Register();
    auto* w = qobject_cast<FrmPrn_bill*>(FormRegistry::Get(QStringLiteral("FrmPrn_bill")));
    ASSERT_NE(w, nullptr);
    w->hmDate()->SetText1(QStringLiteral("2026-03-01"));
    w->hmDate()->SetText2(QStringLiteral("2026-03-31"));
    QTest::keyClick(w, Qt::Key_F5);
    QApplication::processEvents();
    fpSpread* sp = w->spList();
    QStringList codes;
    for (int r = 1; r <= sp->MaxRows(); ++r) {
        codes << sp->GetText(FrmPrn_bill::cCode, r);
        EXPECT_FALSE(CellTextCut(sp, FrmPrn_bill::cCode, r))
            << "\"" << codes.last().toStdString() << "\" needs "
            << CellTextNeed(sp, sp->model()->index(r - 1, FrmPrn_bill::cCode - 1)) << " px of "
            << sp->columnWidth(FrmPrn_bill::cCode - 1);
    }
    EXPECT_TRUE(codes.contains(QStringLiteral("00000001"))) << codes.join(u' ').toStdString();
    w->Unload();
}

// The list is read for its balances: in the work area of a 1,600 px and of
// a 1,024 px screen it opens at its first column with every figure of
// 미수금 whole in view, none cut at the edge of the view.
TEST_F(Billing, TheBalancesShowWholeOnBothScreens)
{
    REQUIRE_FIRM();
    Trade();
    Exec("UPDATE cust_base SET baln_sale = 68500 WHERE ccode = 'C0000001'");
    DocumentForms::Register();
    for (const QSize area : {QSize(1600, 900), QSize(1024, 668)}) {
        WorkAreaWindow main(area);
        auto* w = qobject_cast<FrmPrn_bill*>(FormRegistry::Get(QStringLiteral("FrmPrn_bill")));
        ASSERT_NE(w, nullptr);
        w->hmDate()->SetText1(QStringLiteral("2026-03-01"));
        w->hmDate()->SetText2(QStringLiteral("2026-03-31"));
        QTest::keyClick(w, Qt::Key_F5);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        fpSpread* sp = w->spList();
        ASSERT_GT(sp->MaxRows(), 0);
        EXPECT_EQ(sp->horizontalScrollBar()->value(), sp->horizontalScrollBar()->minimum()) << area.width();
        const int x = sp->columnViewportPosition(FrmPrn_bill::cBaln - 1);
        EXPECT_LE(x + sp->columnWidth(FrmPrn_bill::cBaln - 1), sp->viewport()->width())
            << "미수금 runs past the view " << area.width() << " px wide";
        EXPECT_GE(x, 0);
        for (int r = 1; r <= sp->MaxRows(); ++r)
            for (int c = FrmPrn_bill::cPrev; c <= FrmPrn_bill::cBaln; ++c)
                EXPECT_FALSE(CellTextCut(sp, c, r)) << "\"" << sp->GetText(c, r).toStdString() << "\" row " << r
                                                    << " column " << c << " on " << area.width();
        w->Unload();
        QApplication::processEvents();
    }
}
