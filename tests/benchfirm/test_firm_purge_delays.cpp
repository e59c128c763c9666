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
#include "receivables/Receivables.h"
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
#include <cstring>
#include <map>

namespace {
class GeneratedFirmDelays : public SmallFirmTest {
protected:
    void SetUp() override
    {
        SmallFirmTest::SetUp();
        if (!db.Ok() || HasFatalFailure())
            return;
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
        SmallFirmTest::TearDown();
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

namespace {
// Every balance by customer and by project, of both sides, in the views
// that narrow them: "view|customer/project" -> the closing balance (and,
// with `opening`, the balance brought into the period).
std::map<QString, QString> Balances(const QString& from, bool opening, const QString& person, const QString& one, int site)
{
    std::map<QString, QString> out;
    auto put = [&](const QString& key, double v) { out[key] = QString::number(v, 'f', 0); };
    for (int side : {0, 1})
        for (bool byConst : {false, true})
            for (int narrow = 0; narrow < 4; ++narrow) {
                Receivables::Options ro;
                ro.busiMode = side;
                ro.byConst = byConst;
                ro.from = from;
                ro.to = QStringLiteral("2025-12-31");
                if (narrow == 1)
                    ro.site = 1;
                else if (narrow == 2)
                    ro.person = person;
                else if (narrow == 3)
                    ro.custCode = one;
                Receivables::Result res;
                const QString view = QStringLiteral("현황 %1 %2 %3|").arg(side).arg(byConst).arg(narrow);
                for (const Receivables::Row& r : Receivables::Collect(ro, res)) {
                    const QString key = view + r.ccode + QLatin1Char('/') + QString::number(r.gcode);
                    put(key, r.baln);
                    if (opening)
                        put(key + QStringLiteral(" 이월"), r.prebaln);
                }
                EXPECT_TRUE(res.ok) << view.toStdString();
            }
    for (int side : {0, 1})
        for (int narrow = 0; narrow < 5; ++narrow) {
            fpSpread grid;
            grid.SetMaxCols(Ledger::kColCount);
            Ledger::Options lo = Ledger::FromLogin();
            lo.busiMode = side;
            lo.byConst = true;
            lo.from = from;
            lo.to = QStringLiteral("2025-12-31");
            if (narrow == 1) {
                lo.charge = person;
            } else if (narrow == 2) {
                lo.charge = person;
                lo.specialBiz = 2;  // the projects' own person
            } else if (narrow == 3) {
                lo.custCode = one;
            } else if (narrow == 4) {
                lo.siteCode = site;  // one project
            }
            const Ledger::Result lr = Ledger::Build(&grid, lo);
            const QString view = QStringLiteral("원장 %1 %2|").arg(side).arg(narrow);
            EXPECT_TRUE(lr.ok) << view.toStdString();
            put(view, lr.baln);
            for (int r = 1; r <= grid.MaxRows(); ++r)
                if (grid.GetText(Ledger::cDate, r) == QStringLiteral("【 공사계 】"))
                    out[view + grid.GetText(Ledger::cKey, r)] = grid.GetText(Ledger::cBaln, r);
        }
    return out;
}
}

TEST_F(GeneratedFirmDelays, EveryBalanceByCustomerAndProjectStaysPurgeAfterPurge)
{
    REQUIRE_FIRM();
    // Projects of customers of both sides, a third of their lines and money on them.
    Exec("INSERT INTO constrt (ocode, ccode, constname) SELECT 1, code, CONCAT(compname, ' 현장') FROM customer "
         "WHERE code <> 'guest' AND code IN (SELECT ccode FROM sale) ORDER BY code LIMIT 10");
    Exec("INSERT INTO constrt (ocode, ccode, constname) SELECT 1, code, CONCAT(compname, ' 매입현장') FROM customer "
         "WHERE code <> 'guest' AND code IN (SELECT ccode FROM buy) ORDER BY code DESC LIMIT 10");
    for (const char* t : {"sale", "receive", "buy", "payment"})
        Exec(QStringLiteral("UPDATE %1 s JOIN constrt t ON t.ccode = s.ccode SET s.gcode = t.code WHERE MOD(CRC32(s.code), 3) = 0")
                 .arg(QLatin1String(t)));
    // A project overpaid (every receipt of its customer, no sale), and one
    // whose every line lies before the first cut-off.
    const QString paid = Text(QStringLiteral("SELECT MIN(ccode) FROM receive WHERE ccode NOT IN (SELECT ccode FROM constrt)"));
    const QString old = Text(QStringLiteral("SELECT MAX(ccode) FROM sale WHERE ccode NOT IN (SELECT ccode FROM constrt) AND ccode <> '") +
                             paid + QStringLiteral("' AND ccode <> 'guest'"));
    ASSERT_FALSE(paid.isEmpty());
    ASSERT_FALSE(old.isEmpty());
    Exec(QStringLiteral("INSERT INTO constrt (ocode, ccode, constname) VALUES (1, '%1', '선납현장'), (1, '%2', '옛현장')").arg(paid, old));
    const QString paidSite = Text(QStringLiteral("SELECT code FROM constrt WHERE constname = '선납현장'"));
    const QString oldSite = Text(QStringLiteral("SELECT code FROM constrt WHERE constname = '옛현장'"));
    Exec(QStringLiteral("UPDATE receive SET gcode = %1 WHERE ccode = '%2'").arg(paidSite, paid));
    Exec(QStringLiteral("UPDATE sale SET gcode = %1 WHERE ccode = '%2' AND dealdate < '2025-11-01'").arg(oldSite, old));
    // A person in charge of some customers and some projects.
    const QString person = QStringLiteral("00");
    Exec(QStringLiteral("UPDATE customer SET charge = '%1' WHERE MOD(CRC32(code), 2) = 0").arg(person));
    Exec(QStringLiteral("UPDATE constrt SET charge = '%1' WHERE MOD(code, 2) = 0").arg(person));
    const QString one = Text(QStringLiteral("SELECT MIN(ccode) FROM constrt"));
    const int site = int(Num(QStringLiteral("SELECT MIN(code) FROM constrt WHERE ccode = '%1'").arg(one)));
    ASSERT_GT(Num(QStringLiteral("SELECT COUNT(*) FROM (SELECT gcode FROM receive WHERE gcode = %1 AND dealdate < '2025-11-01') x").arg(paidSite)), 0);
    ASSERT_GT(Num(QStringLiteral("SELECT COUNT(*) FROM buy WHERE gcode <> 0 AND dealdate < '2025-11-01'")), 0);

    const QString periods[] = {"2025-10-15", "2025-11-01", "2025-11-15", "2025-12-01", "2025-12-15"};
    std::map<QString, QString> before[5];
    for (int i = 0; i < 5; ++i)
        before[i] = Balances(periods[i], true, person, one, site);
    ASSERT_GT(before[0].size(), 100u);
    // Purge after purge, the last one cutting less than the one before.
    for (const char* cutoff : {"2025-11-01", "2025-12-01", "2025-10-01"}) {
        SCOPED_TRACE(cutoff);
        const DataPurge::Outcome o = DataPurge::Run(QString::fromLatin1(cutoff), {DataPurge::Vouchers, DataPurge::Expenses});
        ASSERT_TRUE(o.ok) << o.error.toStdString();
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(periods[i].toStdString());
            // A period begun before the deepest cut so far brings in what it cut.
            const bool opening = periods[i] >= QStringLiteral("2025-12-01") || (periods[i] >= QLatin1String("2025-11-01") && strcmp(cutoff, "2025-11-01") == 0);
            std::map<QString, QString> was = before[i];
            if (!opening)
                std::erase_if(was, [](const auto& kv) { return kv.first.endsWith(QStringLiteral(" 이월")); });
            EXPECT_EQ(Differences(was, Balances(periods[i], opening, person, one, site)), "");
        }
    }
    // The project all of whose lines were purged, deleted: its balance is its customer's again.
    EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("gcode = ") + oldSite), 0);
    Exec(QStringLiteral("DELETE FROM constrt WHERE code = ") + oldSite);
    for (int i = 3; i < 5; ++i) {
        SCOPED_TRACE(periods[i].toStdString());
        std::map<QString, QString> was;
        for (const auto& [k, v] : before[i]) {
            // "view|customer/project[ 이월]": the deleted project's rows add to its customer's own.
            QString key = k;
            const qsizetype bar = k.indexOf(QLatin1Char('|')), slash = k.indexOf(QLatin1Char('/'), bar);
            if (bar > 0 && slash > bar && k.mid(slash + 1).section(QLatin1Char(' '), 0, 0) == oldSite)
                key = k.left(slash + 1) + QLatin1Char('0') + k.mid(slash + 1 + oldSite.size());
            was[key] = QString::number(VbVal(was[key]) + VbVal(v), 'f', 0);
        }
        std::map<QString, QString> now = Balances(periods[i], true, person, one, site);
        // The ledger's blocks are keyed apart: only its totals are compared.
        // A person's projects no longer hold it (its customer may be
        // another's); with one project chosen it is its customer's opening
        // balance now, which stands whatever project is chosen.
        auto apart = [](const auto& kv) {
            const QString& k = kv.first;
            return (k.startsWith(QStringLiteral("원장")) && !k.endsWith(QLatin1Char('|'))) || k.contains(QStringLiteral(" 1 2|")) ||
                   k.startsWith(QStringLiteral("원장 0 2|")) || k.startsWith(QStringLiteral("원장 0 4|")) ||
                   k.startsWith(QStringLiteral("원장 1 4|"));
        };
        std::erase_if(was, apart);
        std::erase_if(now, apart);
        EXPECT_EQ(Differences(was, now), "");
    }
}
