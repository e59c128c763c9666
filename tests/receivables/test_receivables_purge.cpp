// The receivables and payables after a purge, queried as a clerk queries
// them: the delay days of a customer whose last money lies before the
// cut-off stay what they were (counted from the last money the purge
// deleted), and so does every balance, in the customer and the project
// view, over periods that begin before, on and after the cut-off, over a
// second purge too.
#include "ReceivablesFixture.h"
#include "core/util/Clock.h"
#include "core/util/VbVal.h"
#include "maint/DataClear.h"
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
#include <set>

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
public:
    struct Shown {
        QString delay;
        double baln = 0;
        bool operator==(const Shown& o) const { return delay == o.delay && baln == o.baln; }
    };

protected:
    // Each row's delay and balance after F5 with the delay days ticked, by
    // customer and project, the total row left out, over the period from
    // `from` to the end of November.
    std::map<QString, Shown> Query(int mode, bool byProject, const QString& from = QStringLiteral("2026-11-01"))
    {
        std::map<QString, Shown> out;
        auto* w = OpenReport<FrmRPT_baln>(kRptBaln, mode, from, QStringLiteral("2026-11-30"));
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
    // payables, over periods from each of the days.
    std::map<QString, Shown> Everything(const QStringList& from = {QStringLiteral("2026-11-01")})
    {
        std::map<QString, Shown> all;
        for (const QString& day : from)
            for (auto [mode, byProject, name] : {std::tuple{1, false, "미수금"}, std::tuple{1, true, "미수금 현장별"}, std::tuple{0, false, "미불금"}})
                for (const auto& [k, v] : Query(mode, byProject, day))
                    all[(from.size() > 1 ? day + QLatin1Char(' ') : QString()) + QString::fromUtf8(name) + QLatin1Char(' ') + k] = v;
        return all;
    }
    // The note under the list after F5 of the mode over November, the delay
    // days ticked or not; empty when hidden.
    QString DelayNote(int mode, bool delay)
    {
        auto* w = OpenReport<FrmRPT_baln>(kRptBaln, mode, QStringLiteral("2026-11-01"), QStringLiteral("2026-11-30"));
        if (!w)
            return QStringLiteral("no window");
        w->chkDelay()->setChecked(delay);
        w->cmbMonth()->setCurrentIndex(0);
        QTest::keyClick(w, Qt::Key_F5);
        const QString note = w->lblDelayLost()->isVisibleTo(w) ? w->lblDelayLost()->text() : QString();
        w->Unload();
        return note;
    }
    // As a purge of a version before the last money dates were kept leaves
    // the firm: none of them, and no word of the purge that they were kept.
    void AsAnOlderVersionsPurge()
    {
        Exec("DELETE FROM moneylast");
        Exec("DELETE FROM const_base");
        Exec("DELETE FROM options WHERE optname = '자료정리기준일(입출금일)'");
    }
    void Purge(const char* cutoff)
    {
        const DataPurge::Outcome o = DataPurge::Run(QString::fromLatin1(cutoff), {DataPurge::Vouchers});
        ASSERT_TRUE(o.ok) << o.error.toStdString();
    }
};

// The rows of a and b that differ: "row: delay balance -> delay balance".
std::string Differences(const std::map<QString, ReceivablesPurge::Shown>& a, const std::map<QString, ReceivablesPurge::Shown>& b)
{
    auto text = [](const std::map<QString, ReceivablesPurge::Shown>& m, const QString& k) {
        const auto it = m.find(k);
        return it == m.end() ? std::string("(none)") : it->second.delay.toStdString() + " " + std::to_string(it->second.baln);
    };
    std::string s;
    std::set<QString> keys;
    for (const auto* m : {&a, &b})
        for (const auto& [k, v] : *m)
            keys.insert(k);
    for (const QString& k : keys)
        if (text(a, k) != text(b, k))
            s += k.toStdString() + ": " + text(a, k) + " -> " + text(b, k) + "\n";
    return s;
}
}

TEST_F(ReceivablesPurge, DelayDaysAndBalancesStayWhatTheyWereAfterThePurge)
{
    REQUIRE_FIRM();
    const std::map<QString, Shown> before = Everything();
    // Periods from before either cut-off, on each and after both.
    const QStringList starts{QStringLiteral("2026-10-15"), QStringLiteral("2026-11-01"), QStringLiteral("2026-11-10"),
                             QStringLiteral("2026-11-15")};
    const std::map<QString, Shown> spans = Everything(starts);
    // The last receipts the purges take: C0000002's of 2026-10-02, the
    // project's of 2026-09-25, the supplier side's payment of 2026-10-05.
    ASSERT_EQ(before.at(QStringLiteral("미수금 C0000002/0")).delay, QStringLiteral("59"));
    ASSERT_EQ(before.at(QStringLiteral("미수금 현장별 C0000001/5")).delay, QStringLiteral("66"));
    ASSERT_EQ(before.at(QStringLiteral("미불금 C0000001/0")).delay, QStringLiteral("56"));
    ASSERT_EQ(before.at(QStringLiteral("미수금 C0000001/0")).delay, QStringLiteral("28")) << "the offset of 11-20 left out";
    // The projects whose every line the purge takes, and the customer's own
    // row beside them (C0000002's line of C0000001's project 5 in neither).
    ASSERT_EQ(before.at(QStringLiteral("미수금 현장별 C0000001/5")).baln, 1150);
    ASSERT_EQ(before.at(QStringLiteral("미수금 현장별 C0000001/6")).baln, 550);
    ASSERT_EQ(before.at(QStringLiteral("미수금 현장별 C0000002/0")).baln, 730);
    Purge("2026-11-01");
    ASSERT_EQ(Count(QStringLiteral("receive"), QStringLiteral("dealdate < '2026-11-01'")), 0);
    EXPECT_EQ(Differences(before, Everything()), "");
    EXPECT_EQ(Differences(spans, Everything(starts)), "");
    // A second purge takes C0000001's receipt of 11-02 as well; the older
    // dates kept by the first stay.
    Purge("2026-11-10");
    EXPECT_EQ(Differences(before, Everything()), "");
    EXPECT_EQ(Differences(spans, Everything(starts)), "");
    EXPECT_EQ(Text("SELECT dealdate FROM moneylast WHERE part = 1 AND ccode = 'C0000001' AND gcode = 0"), QStringLiteral("2026-11-02"));
    // Money stored after the purge counts from its own day.
    Exec("INSERT INTO receive (ccode, gcode, dealdate, amount, dc, usepoint, type, ocode) VALUES ('C0000002', 0, '2026-11-25', 10, 0, 0, 1, 1)");
    EXPECT_EQ(Query(1, false).at(QStringLiteral("C0000002/0")).delay, QStringLiteral("5"));
}

// Money keyed between two purges and dated before the first one's cut-off
// (a receipt and a payment found late): the second purge takes it, and the
// last money days the first kept, later than it, stay the customers' last
// money: the delay days after the second purge are those before it.
TEST_F(ReceivablesPurge, MoneyBackDatedBetweenPurgesLeavesTheLaterLastMoneyDay)
{
    REQUIRE_FIRM();
    Purge("2026-11-01");
    Exec("INSERT INTO receive (ccode, gcode, dealdate, amount, dc, usepoint, type, ocode) VALUES ('C0000002', 0, '2026-09-01', 10, 0, 0, 1, 1)");
    Exec("INSERT INTO payment (ccode, gcode, dealdate, amount, dc, usepoint, type, ocode) VALUES ('C0000003', 0, '2026-09-01', 10, 0, 0, 1, 1)");
    const std::map<QString, Shown> keyed = Everything();
    // The days the first purge kept: C0000002's receipt of 10-02, C0000003's payment of 10-21.
    ASSERT_EQ(keyed.at(QStringLiteral("미수금 C0000002/0")).delay, QStringLiteral("59"));
    ASSERT_EQ(keyed.at(QStringLiteral("미불금 C0000003/0")).delay, QStringLiteral("40"));
    Purge("2026-11-10");
    ASSERT_EQ(Count(QStringLiteral("receive"), QStringLiteral("dealdate = '2026-09-01'")), 0);
    EXPECT_EQ(Differences(keyed, Everything()), "");
    EXPECT_EQ(Text("SELECT dealdate FROM moneylast WHERE part = 1 AND ccode = 'C0000002' AND gcode = 0"), QStringLiteral("2026-10-02"));
    EXPECT_EQ(Text("SELECT dealdate FROM moneylast WHERE part = 0 AND ccode = 'C0000003' AND gcode = 0"), QStringLiteral("2026-10-21"));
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
// it left blank say why under the list, on each side, with that purge's
// cut-off also after a later purge; where the purges kept them, or with
// the delay days not asked, nothing is said. 전체자료 삭제 forgets what
// the purges told.
TEST_F(ReceivablesPurge, DelayDaysAnOlderPurgeLostSayWhyUnderTheList)
{
    REQUIRE_FIRM();
    const QString receipts = QStringLiteral("※ 2026-11-01 이전의 입금은 자료정리로 삭제되어, 그 뒤 입금이 없는 거래처는 지연일이 비어 있습니다.");
    const QString payments = QStringLiteral("※ 2026-11-01 이전의 출금은 자료정리로 삭제되어, 그 뒤 출금이 없는 거래처는 지연일이 비어 있습니다.");
    EXPECT_EQ(DelayNote(1, true), QString());
    Purge("2026-11-01");
    // Kept by this purge: every delay as before, nothing to say.
    EXPECT_EQ(DelayNote(1, true), QString());
    EXPECT_EQ(DelayNote(0, true), QString());
    // Kept by a purge of the version before the purges said so, a customer
    // that never paid among them: nothing to say either.
    Exec("DELETE FROM options WHERE optname = '자료정리기준일(입출금일)'");
    Exec("DELETE FROM moneylast WHERE ccode = 'C0000002'");
    ASSERT_EQ(Query(1, false).at(QStringLiteral("C0000002/0")).delay, QString());
    EXPECT_EQ(DelayNote(1, true), QString());
    AsAnOlderVersionsPurge();
    EXPECT_EQ(Query(1, false).at(QStringLiteral("C0000002/0")).delay, QString());
    EXPECT_EQ(DelayNote(1, true), receipts);
    EXPECT_EQ(DelayNote(0, true), payments);
    EXPECT_EQ(DelayNote(1, false), QString());
    // A later purge keeps its own dates; those the older one lost stay lost.
    Purge("2026-11-10");
    EXPECT_EQ(DelayNote(1, true), receipts);
    EXPECT_EQ(DelayNote(0, true), payments);

    ASSERT_GT(Count(QStringLiteral("moneylast"), QStringLiteral("ccode = 'C0000001'")), 0) << "the later purge kept a day";
    ASSERT_TRUE(DataClear::Run(false, false).ok);
    EXPECT_EQ(Count(QStringLiteral("options"), QStringLiteral("optname LIKE '자료정리기준일%'")), 0);
    EXPECT_EQ(Count(QStringLiteral("const_base")), 0);
    EXPECT_EQ(Count(QStringLiteral("moneylast")), 0);
    // The emptied firm's first sale owes from its own day: nothing was paid
    // yet, so no delay counts from a day the purges kept.
    Exec("INSERT INTO sale (code, ccode, gcode, dealdate, amount, tax, dc, total, tcode, gatype, ocode, pcode, pname, qnt) VALUES"
         " ('S30', 'C0000001', 0, '2026-11-25', 1000, 100, 0, 1100, 1, 0, 1, 'P00001', '볼트', 1)");
    const auto rows = Query(1, false);
    ASSERT_TRUE(rows.count(QStringLiteral("C0000001/0")));
    EXPECT_EQ(rows.at(QStringLiteral("C0000001/0")).delay, QString());
}

// A firm with no money before the cut-off: the purge keeps no last money
// date, having none to keep, and a customer that never paid shows no delay
// days without a word of a purge.
TEST_F(ReceivablesPurge, APurgeWithNoMoneyBeforeItsCutOffSaysNothingOfLostDates)
{
    REQUIRE_FIRM();
    Exec("DELETE FROM receive WHERE dealdate < '2026-11-01'");
    Exec("DELETE FROM payment WHERE dealdate < '2026-11-01'");
    Purge("2026-11-01");
    ASSERT_EQ(Count(QStringLiteral("moneylast")), 0);
    EXPECT_EQ(Query(1, false).at(QStringLiteral("C0000002/0")).delay, QString());
    EXPECT_EQ(DelayNote(1, true), QString());
    EXPECT_EQ(DelayNote(0, true), QString());
}
