// The receivables and payables after a purge, queried as a clerk queries
// them: the delay days of a customer whose last money lies before the
// cut-off stay what they were (counted from the last money the purge
// deleted), in the customer and the project view, over a second purge too.
#include "ReceivablesFixture.h"
#include "core/util/Clock.h"
#include "core/util/VbVal.h"
#include "maint/DataPurge.h"
#include "masters/FrmCust_admin.h"
#include "masters/MastersForms.h"
#include "receivables/FrmRPT_baln.h"
#include "ui/controls/CtlCommon.h"
#include "ui/grid/fpSpread.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <map>

namespace {
class ReceivablesPurge : public ReceivablesWindowTest {
protected:
    void SetUp() override
    {
        ReceivablesWindowTest::SetUp();
        if (!db.Ok() || HasFatalFailure())
            return;
        modMain::UseConstSite = true;
        CtlCommon::SetToday(QDate(2026, 11, 30));
        Clock::SetFixed(QDateTime(QDate(2026, 11, 30), QTime(12, 0)));
        // C0000001 pays its supplier side once, in October.
        Exec("INSERT INTO payment (ccode, gcode, dealdate, amount, dc, usepoint, type, ocode) VALUES"
             " ('C0000001', 0, '2026-10-05', 100, 0, 0, 1, 1)");
    }
    void TearDown() override
    {
        CtlCommon::SetToday(QDate());
        Clock::ClearFixed();
        modMain::UseConstSite = false;
        ReceivablesWindowTest::TearDown();
    }
    struct Shown {
        QString delay;
        double baln = 0;
        bool operator==(const Shown& o) const { return delay == o.delay && baln == o.baln; }
    };
    // Each row's delay and balance after F5 with the delay days ticked, by
    // customer and project, the total row left out.
    std::map<QString, Shown> Query(int mode, bool byProject)
    {
        std::map<QString, Shown> out;
        auto* w = OpenReport<FrmRPT_baln>(kRptBaln, mode, QStringLiteral("2026-11-01"), QStringLiteral("2026-11-30"));
        if (!w)
            return out;
        w->chkSumConst()->setChecked(byProject);
        w->chkDelay()->setChecked(true);
        w->cmbMonth()->setCurrentIndex(0);
        QTest::keyClick(w, Qt::Key_F5);
        fpSpread* sp = w->spList();
        for (int r = 1; r <= sp->MaxRows(); ++r) {
            const QString code = sp->GetText(FrmRPT_baln::CCode, r);
            if (code.isEmpty() || sp->RowTag(r) != QString())
                continue;
            out[code + QLatin1Char('/') + sp->GetText(FrmRPT_baln::GCode, r)] = {sp->GetText(FrmRPT_baln::Delay, r),
                                                                                 VbVal(sp->GetText(FrmRPT_baln::Baln, r))};
        }
        w->Unload();
        return out;
    }
    // Every view the window offers: receivables by customer and by project,
    // payables.
    std::map<QString, Shown> Everything()
    {
        std::map<QString, Shown> all;
        for (auto [mode, byProject, name] : {std::tuple{1, false, "미수금"}, std::tuple{1, true, "미수금 현장별"}, std::tuple{0, false, "미불금"}})
            for (const auto& [k, v] : Query(mode, byProject))
                all[QString::fromUtf8(name) + QLatin1Char(' ') + k] = v;
        return all;
    }
    void Purge(const char* cutoff)
    {
        const DataPurge::Outcome o = DataPurge::Run(QString::fromLatin1(cutoff), {DataPurge::Vouchers});
        ASSERT_TRUE(o.ok) << o.error.toStdString();
    }
};

std::string Describe(const std::map<QString, std::pair<QString, double>>& m)
{
    std::string s;
    for (const auto& [k, v] : m)
        s += k.toStdString() + " " + v.first.toStdString() + " " + std::to_string(v.second) + "\n";
    return s;
}
}

TEST_F(ReceivablesPurge, DelayDaysStayWhatTheyWereAfterThePurge)
{
    REQUIRE_FIRM();
    const std::map<QString, Shown> before = Everything();
    // The last receipts the purges take: C0000002's of 2026-10-02, the
    // project's of 2026-09-25, the supplier side's payment of 2026-10-05.
    ASSERT_EQ(before.at(QStringLiteral("미수금 C0000002/0")).delay, QStringLiteral("59"));
    ASSERT_EQ(before.at(QStringLiteral("미수금 현장별 C0000001/5")).delay, QStringLiteral("66"));
    ASSERT_EQ(before.at(QStringLiteral("미불금 C0000001/0")).delay, QStringLiteral("56"));
    ASSERT_EQ(before.at(QStringLiteral("미수금 C0000001/0")).delay, QStringLiteral("28")) << "the offset of 11-20 left out";
    // By customer every row stays; by project the delay of every row still
    // listed (the purge carries a project's balance into its customer's).
    auto differ = [&](const std::map<QString, Shown>& after) {
        std::map<QString, std::pair<QString, double>> a, b;
        const QString byProject = QStringLiteral("현장별");
        for (const auto& [k, v] : before)
            if (!k.contains(byProject) || after.count(k))
                b[k] = {v.delay, k.contains(byProject) ? 0 : v.baln};
        for (const auto& [k, v] : after)
            a[k] = {v.delay, k.contains(byProject) ? 0 : v.baln};
        return a == b ? std::string() : "before:\n" + Describe(b) + "after:\n" + Describe(a);
    };
    Purge("2026-11-01");
    ASSERT_EQ(Count(QStringLiteral("receive"), QStringLiteral("dealdate < '2026-11-01'")), 0);
    EXPECT_EQ(differ(Everything()), "");
    // A second purge takes C0000001's receipt of 11-02 as well; the older
    // dates kept by the first stay.
    Purge("2026-11-10");
    EXPECT_EQ(differ(Everything()), "");
    EXPECT_EQ(Text("SELECT dealdate FROM moneylast WHERE part = 1 AND ccode = 'C0000001' AND gcode = 0"), QStringLiteral("2026-11-02"));
    // Money stored after the purge counts from its own day.
    Exec("INSERT INTO receive (ccode, gcode, dealdate, amount, dc, usepoint, type, ocode) VALUES ('C0000002', 0, '2026-11-25', 10, 0, 0, 1, 1)");
    EXPECT_EQ(Query(1, false).at(QStringLiteral("C0000002/0")).delay, QStringLiteral("5"));
}

// A customer whose every voucher the purge took can be deleted; a new
// customer given the freed code later owes from its own first sale and has
// paid nothing yet, so it shows no delay days of the old one.
TEST_F(ReceivablesPurge, ADeletedCustomersLastMoneyGoesWithIt)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO customer (code, compname, compalias, part, ocode, maketype, hidden, telno3) VALUES "
         "('C0000009', '옛상회', '옛상회', 2, 1, 0, 0, '')");
    Exec("INSERT INTO receive (ccode, gcode, dealdate, amount, dc, usepoint, type, ocode) VALUES ('C0000009', 0, '2026-09-01', 0, 0, 0, 1, 1)");
    Purge("2026-11-01");
    MastersForms::Register();
    auto* admin = new FrmCust_admin;
    admin->Load();
    ASSERT_TRUE(admin->RecDelete(QStringLiteral("C0000009")));
    admin->Unload();
    Exec("INSERT INTO customer (code, compname, compalias, part, ocode, maketype, hidden, telno3) VALUES "
         "('C0000009', '새상회', '새상회', 2, 1, 0, 0, '')");
    Exec("INSERT INTO cust_base (yyyymm, ccode) VALUES ('000000', 'C0000009')");
    Exec("INSERT INTO sale (code, ccode, gcode, dealdate, amount, tax, dc, total, tcode, gatype, ocode, pcode, pname, qnt) VALUES"
         " ('S20', 'C0000009', 0, '2026-11-20', 1000, 100, 0, 1100, 1, 0, 1, 'P00001', '볼트', 1)");
    const auto rows = Query(1, false);
    ASSERT_TRUE(rows.count(QStringLiteral("C0000009/0")));
    EXPECT_GT(rows.at(QStringLiteral("C0000009/0")).baln, 0);
    EXPECT_EQ(rows.at(QStringLiteral("C0000009/0")).delay, QString());
}

// A firm an older version purged kept no last money dates: the delay days
// it left blank say why under the list, on each side; where the purge kept
// them, or with the delay days not asked, nothing is said.
TEST_F(ReceivablesPurge, DelayDaysAnOlderPurgeLostSayWhyUnderTheList)
{
    REQUIRE_FIRM();
    auto shown = [&](int mode, bool delay) {
        auto* w = OpenReport<FrmRPT_baln>(kRptBaln, mode, QStringLiteral("2026-11-01"), QStringLiteral("2026-11-30"));
        if (!w)
            return QStringLiteral("no window");
        w->chkDelay()->setChecked(delay);
        w->cmbMonth()->setCurrentIndex(0);
        QTest::keyClick(w, Qt::Key_F5);
        const QString note = w->lblDelayLost()->isVisibleTo(w) ? w->lblDelayLost()->text() : QString();
        w->Unload();
        return note;
    };
    EXPECT_EQ(shown(1, true), QString());
    Purge("2026-11-01");
    // Kept by this purge: every delay as before, nothing to say.
    EXPECT_EQ(shown(1, true), QString());
    EXPECT_EQ(shown(0, true), QString());
    Exec("DELETE FROM moneylast");
    EXPECT_EQ(Query(1, false).at(QStringLiteral("C0000002/0")).delay, QString());
    EXPECT_EQ(shown(1, true), QStringLiteral("※ 2026-11-01 이전의 입금은 자료정리로 삭제되어, 그 뒤 입금이 없는 거래처는 지연일이 비어 있습니다."));
    EXPECT_EQ(shown(0, true), QStringLiteral("※ 2026-11-01 이전의 출금은 자료정리로 삭제되어, 그 뒤 출금이 없는 거래처는 지연일이 비어 있습니다."));
    EXPECT_EQ(shown(1, false), QString());
}
