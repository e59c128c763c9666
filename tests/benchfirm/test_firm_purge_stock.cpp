// The stock of the generated firm after the owner's purge: its lines as
// the generator stores them (provisional sales and their deliveries, sample
// issues, returns), transfers inside a site and to another and adjustments
// both ways saved through the stock moves' own road, on both sides of the
// cut-off. Every stock window (수불 현황, 일별 재고현황 both ways, 재고실사,
// 최종 재고현황, 당일 출고분 재고), every place and narrowed, shows plain
// sums of the lines before the purge; after it, over a period that begins
// before the cut-off, on it or after it, each product ends where it ended
// before and opens with what it held then or what the purge carried, and
// every product with stock is listed. On the firm with the month bases of
// stock the closings left too, whose months are released for the stock
// moves and closed again.
#include "SmallFirm.h"
#include "core/db/CommonOptions.h"
#include "core/db/modLockMon.h"
#include "core/util/LoginState.h"
#include "maint/DataPurge.h"
#include "stockmove/StockMoveStore.h"
#include "stockrpt/StockReportForms.h"
#include "stocktake/StocktakeForms.h"
#include "support/MoneyFigures.h"
#include "support/StockFigures.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>

namespace {
using StockFigures::Figures;

class GeneratedFirmStock : public SmallFirmTest, public ::testing::WithParamInterface<bool> {
protected:
    GeneratedFirmStock() : SmallFirmTest(GetParam()) {}
    void SetUp() override
    {
        SmallFirmTest::SetUp();
        if (!db.Ok() || HasFatalFailure())
            return;
        modMain::OfficeCount = 2;
        modMain::QtyDecimals = 2;
        StockReportForms::Register();
        StocktakeForms::Register();
    }
    void Transfer(const char* day, int product, int siteIn, int houseIn, double q)
    {
        StockMove::Transfer t;
        t.dealdate = QString::fromLatin1(day);
        t.ocodeO = 1;
        t.scodeO = 1;
        t.ocodeI = siteIn;
        t.scodeI = houseIn;
        t.pcode = FirmGen::ProductCode(product);
        t.qnt = q;
        EXPECT_EQ(StockMove::AddTransfer(t), StockMove::Outcome::Done) << day;
    }
    void Adjust(const char* day, int product, int house, double q)
    {
        StockMove::Adjustment a;
        a.dealdate = QString::fromLatin1(day);
        a.scode = house;
        a.pcode = FirmGen::ProductCode(product);
        a.qnt = q;
        a.bigo = QStringLiteral("실사");
        EXPECT_EQ(StockMove::AddAdjustment(a), StockMove::Outcome::Done) << day;
    }
};
}

TEST_P(GeneratedFirmStock, EveryStockWindowEndsAsBeforeThePurgeAndListsEveryProductWithStock)
{
    REQUIRE_FIRM();
    const QString cutoff = QStringLiteral("2025-07-01"), end = QStringLiteral("2025-07-05");
    // The stock moves of the months the purge takes, saved while they were
    // open: with the month bases of stock the months from June on are
    // released and closed again after them, as a firm does.
    const QString closed = CommonOptions::Get(CommonOptions::CloseMonth);
    if (stockBases) {
        ASSERT_EQ(Num("SELECT COUNT(DISTINCT yyyymm) FROM invn_base WHERE yyyymm <> '000000'"), 11);
        ASSERT_EQ(modLockMon::UnlockMonths(QStringLiteral("2025-06")), modLockMon::UnlockResult::Done);
    } else {
        ASSERT_TRUE(CommonOptions::Set(CommonOptions::CloseMonth, QStringLiteral("202504")));
    }
    Transfer("2025-06-18", 2, 1, 2, 7);
    Transfer("2025-06-20", 3, 2, 1, 4);
    Adjust("2025-06-22", 4, 1, -3);
    Adjust("2025-06-25", 5, 2, 6);
    Transfer("2025-07-01", 2, 1, 3, 2);
    Adjust("2025-07-02", 4, 1, 5);
    Transfer("2025-07-03", 6, 2, 2, 1);
    if (stockBases) {
        ASSERT_EQ(modLockMon::LockMonths(modLockMon::Dashed(closed), QStringLiteral("2025-06"), QStringLiteral("2026-12")),
                  modLockMon::LockResult::Done);
        ASSERT_EQ(Num("SELECT COUNT(DISTINCT yyyymm) FROM invn_base WHERE yyyymm <> '000000'"), 11);
    } else {
        ASSERT_TRUE(CommonOptions::Set(CommonOptions::CloseMonth, closed));
    }
    ASSERT_FALSE(HasFatalFailure());
    TestEnv::Clear();  // the notices of stock running out
    // The generator's own kinds of lines lie on both sides of the cut-off.
    ASSERT_GT(Num("SELECT COUNT(*) FROM sale WHERE gatype = 1 AND dealdate < '2025-07-01'"), 0);
    ASSERT_GT(Num("SELECT COUNT(*) FROM sale WHERE dealdate BETWEEN '2025-07-01' AND '2025-07-05'"), 0);
    // The running stock is what the lines add up to.
    EXPECT_EQ(Num(QStringLiteral("SELECT COUNT(*) FROM invn_real i LEFT JOIN (SELECT p, o, h, SUM(q) AS q FROM (") + StockFigures::kLines +
                  QStringLiteral(") l GROUP BY p, o, h) x ON x.p = i.pcode AND x.o = i.ocode AND x.h = i.scode "
                                 "WHERE ROUND(i.qnt - IFNULL(x.q, 0), 6) <> 0")),
              0);

    const QStringList starts{QStringLiteral("2025-06-17"), cutoff, QStringLiteral("2025-07-02")};
    // The products with stock at the end of the period, all places.
    int withStock = 0;
    for (const double q : StockFigures::Sums(StockFigures::kPlaces[0], QString(), StockFigures::NextDay(end), -1, false,
                                             QStringLiteral("pm.hidden = 0")))
        withStock += std::fabs(q) > 1e-9;
    ASSERT_GT(withStock, 100);
    std::map<QString, Figures> before, want;
    for (const QString& from : starts) {
        SCOPED_TRACE("before the purge, from " + from.toStdString());
        before[from] = StockFigures::Shown(from, end, from);
        MoneyFigures::ExpectSame(before[from], StockFigures::Expected(from, end, from));
        want[from] = StockFigures::Expected(from, end, from, cutoff);
    }
    const DataPurge::Outcome o = DataPurge::Run(cutoff, {DataPurge::Vouchers, DataPurge::Expenses});
    ASSERT_TRUE(o.ok) << o.error.toStdString();
    ASSERT_EQ(Num("SELECT COUNT(*) FROM sale WHERE dealdate < '2025-07-01'"), 0);
    ASSERT_EQ(Num("SELECT COUNT(*) FROM invn_move WHERE dealdate < '2025-07-01'"), 0);

    for (const QString& from : starts) {
        SCOPED_TRACE("after the purge, from " + from.toStdString());
        const Figures after = StockFigures::Shown(from, end, from, from >= cutoff);
        MoneyFigures::ExpectSame(after, want.at(from));
        // From the cut-off on nothing changed; before it every product ends
        // where it ended before, and opens with what it held at the cut-off.
        if (from >= cutoff) {
            MoneyFigures::ExpectSame(after, before.at(from));
            continue;
        }
        int ends = 0, listed = 0;
        for (const auto& [k, v] : before.at(from)) {
            if (!k.ends_with(" 현재고") || k.starts_with("당일") || std::fabs(v) < 1e-9)
                continue;
            ++ends;
            const auto it = after.find(k);
            if (it == after.end())
                ADD_FAILURE() << "left out: " << k << " (" << v << ")";
            else
                EXPECT_DOUBLE_EQ(it->second, v) << k;
        }
        for (const auto& [k, v] : after)
            if (k.starts_with("수불 현황 every place ") && k.ends_with(" 현재고") && std::fabs(v) > 1e-9)
                ++listed;
        EXPECT_GT(ends, 0);
        // Every product with stock at the end, in the ledger of every place.
        EXPECT_EQ(listed, withStock);
    }
    EXPECT_TRUE(TestEnv::Boxes().isEmpty()) << TestEnv::Boxes().value(0).prompt.toStdString();
}

INSTANTIATE_TEST_SUITE_P(StockBases, GeneratedFirmStock, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "WithStockBases" : "Plain"; });
