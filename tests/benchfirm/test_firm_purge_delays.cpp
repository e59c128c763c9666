// The receivables of the generated firm after the owner's purge: every
// customer's delay days (days since its last receipt) and balance stay
// what they were, over a period before the cut-off, on it and after it, the most
// overdue ones, whose last receipt lies before the cut-off, included; by
// project too, each project's row and its customer's own.
#include "SmallFirm.h"
#include "core/db/modReport.h"
#include "core/util/AppEnv.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "maint/DataPurge.h"
#include "receivables/FrmRPT_baln.h"
#include "reports/LedgerBuild.h"
#include "receivables/ReceivablesForms.h"
#include "support/FirmFixture.h"
#include "support/TestEnv.h"
#include "ui/controls/CtlCommon.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/fpSpread.h"
#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

namespace {
class GeneratedFirmDelays : public FirmTest {
protected:
    GeneratedFirmDelays() : FirmTest(Data::Schema) {}
    void SetUp() override
    {
        FirmTest::SetUp();
        if (!db.Ok())
            return;
        QString err;
        ASSERT_TRUE(SmallFirm::Make(db, SmallFirm::Shape(6000, 60, 150), &err)) << err.toStdString();
        ASSERT_TRUE(modReport::CreateRPTFile(AppEnv::AppFile(QStringLiteral("DBS"))));
        modMain::CurUserCode = QStringLiteral("00");
        modMain::CurSiteCode = 1;
        modMain::AmountDecimals = 0;
        ReceivablesForms::Register();
        modMain::UseConstSite = true;
        CtlCommon::SetToday(QDate(2026, 1, 15));
        Clock::SetFixed(QDateTime(QDate(2026, 1, 15), QTime(12, 0)));
        TestEnv::Clear();
    }
    void TearDown() override
    {
        FormRegistry::UnloadAll();
        modMain::UseConstSite = false;
        CtlCommon::SetToday(QDate());
        Clock::ClearFixed();
        modReport::DeleteRPTFile();
        FirmTest::TearDown();
    }
    // "delay balance" of each listed customer (by project: "customer/project")
    // over the period from `from` to the end of 2025, the delay days
    // ticked, F5.
    std::map<QString, QString> Rows(const char* from, bool byProject = false)
    {
        std::map<QString, QString> out;
        if (TaskForm* old = FormRegistry::Find(QStringLiteral("FrmRPT_baln")))
            old->Unload();
        auto* w = qobject_cast<FrmRPT_baln*>(FormRegistry::OpenWithInit(kRptBaln, ModeStart{1}));
        if (!w) {
            ADD_FAILURE() << "no window";
            return out;
        }
        w->hcmbBPlace()->SetListIndex(0);
        w->Show();
        w->hmDate()->SetText1(QString::fromLatin1(from));
        w->hmDate()->SetText2(QStringLiteral("2025-12-31"));
        w->chkDelay()->setChecked(true);
        w->chkSumConst()->setChecked(byProject);
        QTest::keyClick(w, Qt::Key_F5);
        fpSpread* sp = w->spList();
        for (int r = 1; r <= sp->MaxRows(); ++r)
            if (sp->RowTag(r).isEmpty() && !sp->GetText(FrmRPT_baln::CCode, r).isEmpty())
                out[sp->GetText(FrmRPT_baln::CCode, r) + (byProject ? QLatin1Char('/') + sp->GetText(FrmRPT_baln::GCode, r) : QString())] =
                    sp->GetText(FrmRPT_baln::Delay, r) + QLatin1Char(' ') + QString::number(VbVal(sp->GetText(FrmRPT_baln::Baln, r)), 'f', 0);
        return out;
    }
    // The closing balance of each project's block ("【 공사계 】") of the
    // customer ledger by project over the same period, by customer and
    // project code.
    std::map<QString, QString> LedgerSites(const char* from)
    {
        std::map<QString, QString> out;
        fpSpread grid;
        grid.SetMaxCols(Ledger::kColCount);
        Ledger::Options lo = Ledger::FromLogin();
        lo.byConst = true;
        lo.from = QString::fromLatin1(from);
        lo.to = QStringLiteral("2025-12-31");
        EXPECT_TRUE(Ledger::Build(&grid, lo).ok);
        for (int r = 1; r <= grid.MaxRows(); ++r)
            if (grid.GetText(Ledger::cDate, r) == QStringLiteral("【 공사계 】"))
                out[grid.GetText(Ledger::cKey, r)] = grid.GetText(Ledger::cBaln, r);
        return out;
    }
};

std::string Differences(const std::map<QString, QString>& a, const std::map<QString, QString>& b)
{
    std::string s;
    for (const auto& [k, v] : a) {
        const auto it = b.find(k);
        const QString other = it == b.end() ? QStringLiteral("(none)") : it->second;
        if (other != v)
            s += k.toStdString() + ": " + v.toStdString() + " -> " + other.toStdString() + "\n";
    }
    for (const auto& [k, v] : b)
        if (!a.count(k))
            s += k.toStdString() + ": (none) -> " + v.toStdString() + "\n";
    return s;
}
}

TEST_F(GeneratedFirmDelays, DelayDaysAndBalancesStayWhatTheyWere)
{
    REQUIRE_FIRM();
    // Projects of ten customers, a third of their lines and money on them.
    Exec("INSERT INTO constrt (ocode, ccode, constname) SELECT 1, code, CONCAT(compname, ' 현장') FROM customer "
         "WHERE code <> 'guest' ORDER BY code LIMIT 10");
    Exec("UPDATE sale s JOIN constrt t ON t.ccode = s.ccode SET s.gcode = t.code WHERE MOD(CRC32(s.code), 3) = 0");
    Exec("UPDATE receive r JOIN constrt t ON t.ccode = r.ccode SET r.gcode = t.code WHERE MOD(CRC32(r.code), 3) = 0");
    const char* periods[] = {"2025-11-15", "2025-12-01", "2025-12-15"};
    std::map<QString, QString> before[3], byProject[3], ledger[3];
    for (int i = 0; i < 3; ++i) {
        before[i] = Rows(periods[i]);
        byProject[i] = Rows(periods[i], true);
        ledger[i] = LedgerSites(periods[i]);
    }
    ASSERT_GT(ledger[0].size(), 10u);
    ASSERT_GT(before[0].size(), 10u);
    // Projects whose lines before the cut-off leave them owing.
    const int owing = Count(QStringLiteral("constrt t"),
                            QStringLiteral("(SELECT SUM(total) FROM sale s WHERE s.gcode = t.code AND s.dealdate < '2025-12-01') > "
                                           "IFNULL((SELECT SUM(amount + dc + usepoint) FROM receive r WHERE r.gcode = t.code "
                                           "AND r.dealdate < '2025-12-01'), 0)"));
    ASSERT_GT(owing, 5);
    // Customers whose last receipt lies before the cut-off, and who owe.
    const int early = Count(QStringLiteral("customer c"),
                            QStringLiteral("(SELECT MAX(dealdate) FROM receive r WHERE r.ccode = c.code AND r.type <> 7) < '2025-12-01' "
                                           "AND c.curn_baln_sale > 0"));
    ASSERT_GT(early, 0) << "the firm has customers whose last receipt the purge takes";
    const DataPurge::Outcome o = DataPurge::Run(QStringLiteral("2025-12-01"), {DataPurge::Vouchers, DataPurge::Expenses});
    ASSERT_TRUE(o.ok) << o.error.toStdString();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(periods[i]);
        EXPECT_EQ(Differences(before[i], Rows(periods[i])), "");
        EXPECT_EQ(Differences(byProject[i], Rows(periods[i], true)), "");
        EXPECT_EQ(Differences(ledger[i], LedgerSites(periods[i])), "");
    }
}
