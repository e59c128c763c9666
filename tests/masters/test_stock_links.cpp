// Opening stock entry and the links between sites and customers.
#include "support/ClosingJob.h"
#include "core/db/JobGuard.h"
#include "core/db/modLockMon.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMain_SQL_Stock.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "masters/FrmInvnBase_spr.h"
#include "masters/FrmOffice_custlink.h"
#include "masters/MastersForms.h"
#include "masters/OpeningStock.h"
#include "support/FirmFixture.h"
#include "support/ColumnTyping.h"
#include "support/GridTyping.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/fpSpread.h"
#include "support/Patience.h"
#include <QElapsedTimer>

class StockAndLinks : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        MastersForms::Register();
        VbSettings::SaveSetting(AppEnv::AppTitle(), "Config", "BaseInvn_Lock", "0");
        modMain::DefSHouseCode = 1;
        if (db.Ok())
            Exec("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt) VALUES "
                 "('000000', 1, 1, 'P00001', 1000, '0000-00-00', 0), ('000000', 1, 1, 'P00002', 200, '0000-00-00', 0), "
                 "('000000', 2, 1, 'P00001', 1100, '0000-00-00', 0)");
    }
    void TearDown() override
    {
        FormRegistry::SetModalHandler({});
        FormRegistry::UnloadAll();
        FirmTest::TearDown();
    }
    FrmInvnBase_spr* OpenStock()
    {
        auto* w = new FrmInvnBase_spr;
        w->Load();
        return w;
    }
    int RowOf(fpSpread* sp, const QString& pcode)
    {
        for (int r = 1; r <= sp->MaxRows(); ++r)
            if (sp->GetText(1, r) == pcode)
                return r;
        return 0;
    }
    void Edit(FrmInvnBase_spr* w, int col, int row, const QString& text)
    {
        w->spList_EditMode(col, row, 1, false);
        w->spList()->SetText(col, row, text);
        w->spList_EditMode(col, row, 0, true);
    }
    QString Stock(const QString& pcode)
    {
        return Text("SELECT CONCAT(b.qnt, '/', r.qnt) FROM invn_base b JOIN invn_real r ON r.pcode = b.pcode AND "
                    "r.ocode = b.ocode AND r.scode = b.scode WHERE b.yyyymm = '000000' AND b.ocode = 1 AND b.scode = 1 "
                    "AND b.pcode = '" + pcode + "'");
    }
};

TEST_F(StockAndLinks, OpeningQuantityChangesOpeningAndCurrentStockTogether)
{
    REQUIRE_FIRM();
    Exec("UPDATE invn_real SET qnt = 4 WHERE pcode = 'P00001' AND ocode = 1 AND scode = 1");
    FrmInvnBase_spr* w = OpenStock();
    fpSpread* sp = w->spList();
    ASSERT_EQ(sp->MaxRows(), 2) << "the products of the site's warehouse with an opening row, classless included";
    const int row = RowOf(sp, "P00001");
    ASSERT_GT(row, 0);
    EXPECT_EQ(sp->GetText(9, row), "4");
    Edit(w, 7, row, "3");
    EXPECT_EQ(Stock("P00001"), "3/7");
    EXPECT_EQ(sp->GetText(9, row), "7");
    // A new current stock is the same change of the opening stock.
    Edit(w, 9, row, "5");
    EXPECT_EQ(Stock("P00001"), "1/5");
    EXPECT_EQ(sp->GetText(7, row), "1");
    // The other site's opening row is not touched.
    EXPECT_EQ(Text("SELECT qnt FROM invn_base WHERE ocode = 2"), "0");
    Edit(w, 8, row, "1234.5");
    EXPECT_EQ(Text("SELECT price FROM invn_base WHERE ocode = 1 AND pcode = 'P00001'"), "1234.5");
}

// Opening stock typed down the list as a clerk types a count sheet: each
// quantity and Enter, and the next one is the next product's; so the
// prices down their column.
TEST_F(StockAndLinks, OpeningStockTypedDownTheListGivesEachProductItsOwn)
{
    REQUIRE_FIRM();
    for (const Pace pace : {Pace::AtEase, Pace::Ahead}) {
        SCOPED_TRACE(pace == Pace::Ahead ? "typed ahead of the window" : "typed at ease");
        Exec("UPDATE invn_base SET qnt = 0 WHERE yyyymm = '000000'");
        Exec("UPDATE invn_real SET qnt = 0");
        FrmInvnBase_spr* w = OpenStock();
        w->Show();
        QApplication::setActiveWindow(w->window());
        (void)QTest::qWaitForWindowActive(w->window());
        fpSpread* sp = w->spList();
        ASSERT_EQ(sp->MaxRows(), 2);
        const QString first = sp->GetText(1, 1), second = sp->GetText(1, 2);
        TypeDownColumn(sp, 7, {"5", "7"}, pace);
        TypeDownColumn(sp, 8, {"900", "150"}, pace);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(Stock(first), "5/5");
        EXPECT_EQ(Stock(second), "7/7");
        EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(pcode, ' ', price) ORDER BY pcode) FROM invn_base WHERE yyyymm = '000000' "
                       "AND ocode = 1 AND pcode IN ('" + first + "', '" + second + "')"),
                  (first < second ? first + " 900," + second + " 150" : second + " 150," + first + " 900"));
        EXPECT_EQ(sp->GetText(7, 1) + '|' + sp->GetText(7, 2), "5|7");
        w->Unload();
        QApplication::processEvents();
    }
}

TEST_F(StockAndLinks, AQuantityEditWhoseCurrentStockRowIsMissingChangesNothing)
{
    REQUIRE_FIRM();
    FrmInvnBase_spr* w = OpenStock();
    const int row = RowOf(w->spList(), "P00002");
    ASSERT_GT(row, 0);
    Exec("DELETE FROM invn_real WHERE pcode = 'P00002' AND ocode = 1 AND scode = 1");
    Edit(w, 7, row, "9");
    EXPECT_EQ(Text("SELECT qnt FROM invn_base WHERE ocode = 1 AND pcode = 'P00002'"), "0");
    EXPECT_EQ(w->spList()->GetText(7, row), "0");
    EXPECT_TRUE(HasBox(QStringLiteral("기초재고를 저장하지 못했습니다. 바뀐 자료는 없습니다.")));
}

TEST_F(StockAndLinks, ClosedMonthsLockQuantitiesButNotPrices)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, indate, qnt) VALUES ('202401', 1, 1, 'P00001', "
         "'2023-12-01', 2)");
    FrmInvnBase_spr* w = OpenStock();
    const int row = RowOf(w->spList(), "P00001");
    ASSERT_GT(row, 0);
    Edit(w, 7, row, "8");
    EXPECT_TRUE(HasBox(QStringLiteral("한달이라도 마감된 경우 기초재고의 수량은 수정할 수 없습니다.")));
    EXPECT_EQ(Stock("P00001"), "0/0");
    EXPECT_EQ(w->spList()->GetText(7, row), "0");
    Edit(w, 8, row, "900");
    EXPECT_EQ(Text("SELECT price FROM invn_base WHERE yyyymm = '000000' AND ocode = 1 AND pcode = 'P00001'"), "900");
}

TEST_F(StockAndLinks, SiteLinksAreSavedTogetherOrNotAtAll)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO office (code, compname) VALUES (3, '부산지점')");
    Exec("INSERT INTO ocustlink (ocode_from, ocode_to, ccode) VALUES (2, 1, 'C0000002')");
    auto* w = new FrmOffice_custlink;
    w->Load();
    fpSpread* sp = w->spList();
    ASSERT_EQ(sp->MaxRows(), 2) << "every site but the logged-in one";
    EXPECT_EQ(sp->GetText(2, 1), QStringLiteral("강남지점"));
    // A name that finds one customer takes it.
    w->spList_EditMode(4, 1, 1, false);
    sp->SetText(4, 1, QStringLiteral("서해"));
    w->spList_EditMode(4, 1, 0, true);
    EXPECT_EQ(sp->GetText(3, 1), "C0000003");
    EXPECT_TRUE(w->Changed());
    sp->SetText(3, 2, "C0000001");
    ASSERT_TRUE(w->btnSave_Click());
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(ocode_from, ocode_to, ccode) ORDER BY ocode_from, ocode_to) FROM ocustlink"),
              "12C0000003,13C0000001,21C0000002");

    // One bad row keeps every stored link.
    sp->SetText(3, 1, "NOSUCH");
    TestEnv::Clear();
    EXPECT_FALSE(w->btnSave_Click());
    EXPECT_TRUE(HasBox(QStringLiteral("사업장-거래처 연결을 저장하지 못했습니다.")));
    EXPECT_EQ(Count("ocustlink", "ocode_from = 1"), 2);

    // Clearing a link and closing unsaved asks first.
    sp->SetActiveCell(4, 2);
    TestEnv::QueueAnswers({modMsgBox::AnsYes, modMsgBox::AnsNo});
    w->btnRecDel_Click();
    EXPECT_EQ(sp->GetText(3, 2), "");
    EXPECT_FALSE(w->Unload());
    EXPECT_TRUE(HasBox(QStringLiteral("변경된 내용이 저장되지 않았습니다.")));
    EXPECT_EQ(Count("ocustlink", "ocode_from = 1"), 2);
}

// The opening stock's price is the product's average cost until a purchase
// moves it: a sale of it carries that cost and the fast stock view values it so.
TEST_F(StockAndLinks, OpeningStockSetsTheAverageCostUntilAPurchaseMovesIt)
{
    REQUIRE_FIRM();
    auto aveCost = [&] { return Num("SELECT avecost FROM product_d WHERE pcode = 'P00002' AND ocode = 1"); };
    ASSERT_EQ(aveCost(), 0);
    FrmInvnBase_spr* w = OpenStock();
    fpSpread* sp = w->spList();
    const int row = RowOf(sp, "P00002");
    ASSERT_GT(row, 0);
    Edit(w, 8, row, "15000");
    EXPECT_EQ(aveCost(), 200) << "no stock yet: the buy price";
    Edit(w, 7, row, "10");
    EXPECT_EQ(Stock("P00002"), "10/10");
    EXPECT_EQ(aveCost(), 15000);
    Edit(w, 8, row, "16000");
    EXPECT_EQ(aveCost(), 16000);
    EXPECT_EQ(Num("SELECT avecost FROM product_d WHERE pcode = 'P00002' AND ocode = 2"), 0) << "the other site's row stays";
    // A purchase of 10 at 20,000 moves it: the newest stock first.
    Exec("INSERT INTO buy (code, ocode, ccode, scode, pcode, qnt, price, amount, total, dealdate, dealtime) VALUES "
         "('261216010001', 1, 'C0000001', 1, 'P00002', 10, 20000, 200000, 200000, '2026-12-16', '1000')");
    Exec("UPDATE invn_real SET qnt = qnt + 10 WHERE pcode = 'P00002' AND ocode = 1 AND scode = 1");
    modMain_SQL::UpdateAveCost(QStringLiteral("P00002"), QStringLiteral("2026-12-16"));
    EXPECT_EQ(aveCost(), 18000);
}

// A month-end closing of another workstation builds its first bases from
// the openings (its run held as September's customers come)
// while the clerk types an opening quantity and then an opening price:
// each is refused with the closing's text alone and keeps nothing, and the
// closing's bases are those of the same closing made again alone.
TEST_F(StockAndLinks, AnOpeningTypedBesideARunningClosingIsRefusedAndKeepsNothing)
{
    REQUIRE_FIRM();
    const QString first = QStringLiteral("2025-05"), to = QStringLiteral("2025-11");
    // P00001 has an opening the closing carries (its rows read, and held,
    // by the closing); P00002's opening of 0 is not read: nothing holds it.
    Exec("UPDATE invn_base SET qnt = 5 WHERE pcode = 'P00001' AND ocode = 1 AND scode = 1 AND yyyymm = '000000'");
    Exec("UPDATE invn_real SET qnt = 5 WHERE pcode = 'P00001' AND ocode = 1 AND scode = 1");
    Exec("INSERT INTO cust_base (yyyymm, ccode, baln_buy, baln_sale) VALUES ('202509', 'C0000001', 0, 99)");
    auto bases = [&] {
        return Text("SELECT GROUP_CONCAT(CONCAT_WS(' ', yyyymm, ocode, scode, pcode, price, indate, qnt) ORDER BY yyyymm, ocode, "
                    "scode, pcode, indate, price, qnt SEPARATOR '|') FROM invn_base WHERE yyyymm <> '000000'");
    };
    FrmInvnBase_spr* w = OpenStock();
    fpSpread* sp = w->spList();
    const int row = RowOf(sp, "P00002");
    ASSERT_GT(row, 0);

    modLockMon::Job job(to, first);
    // June to August built from the openings; held as September's customers come.
    ClosingJob::Hold hold(job, 6);
    ASSERT_TRUE(job.Start());
    ASSERT_TRUE(hold.Standing());
    QElapsedTimer wait;
    wait.start();

    struct Typed {
        int col;
        const char* text;
    };
    for (const Typed& t : {Typed{7, "12"}, Typed{8, "300"}}) {
        SCOPED_TRACE(t.col);
        TestEnv::Clear();
        TypeCell(sp, t.col, row, QString::fromUtf8(t.text));
        QTest::qWait(50);
        ASSERT_EQ(TestEnv::Boxes().size(), 1u);
        EXPECT_EQ(TestEnv::Boxes()[0].prompt, JobGuard::ClosingText());
        EXPECT_EQ(Stock("P00002"), "0/0");
        EXPECT_EQ(Num("SELECT price FROM invn_base WHERE pcode = 'P00002' AND ocode = 1 AND yyyymm = '000000'"), 200);
    }

    hold.Release();
    while (!job.Done() && wait.elapsed() < Patience::kMs)
        QTest::qWait(5);
    ASSERT_TRUE(job.Done());
    ASSERT_EQ(job.Result(), modLockMon::LockResult::Done) << job.Error().toStdString();
    const QString raced = bases();
    EXPECT_EQ(modLockMon::UnlockMonths(first), modLockMon::UnlockResult::Done);
    EXPECT_EQ(modLockMon::LockMonths(to, first, QStringLiteral("2026-12")), modLockMon::LockResult::Done);
    EXPECT_EQ(raced.toStdString(), bases().toStdString());
}

// The average cost an opening sets, read for many products at once, is the
// one the cost service works out for each: stock within the lots, beyond
// them, none, none of the lots, and a product bought since.
TEST_F(StockAndLinks, TheCostAnOpeningSetsIsTheCostServicesCost)
{
    REQUIRE_FIRM();
    struct Case {
        const char* what;
        double stock, lotQnt, lotPrice;
        bool bought;
    };
    const Case cases[] = {{"no stock", 0, 0, 0, false},          {"within the lots", 10, 10, 15000, false},
                          {"beyond the lots", 10, 4, 15000, false}, {"no lots", 10, 0, 0, false},
                          {"stock below 0", -3, 5, 900, false},    {"bought since", 10, 10, 15000, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Exec("DELETE FROM buy WHERE pcode IN ('P00001', 'P00002')");
        Exec("UPDATE product_d SET avecost = 0");
        for (const char* p : {"P00001", "P00002"}) {
            Exec(QStringLiteral("UPDATE invn_real SET qnt = %1 WHERE pcode = '%2' AND ocode = 1 AND scode = 1").arg(k.stock).arg(p));
            Exec(QStringLiteral("UPDATE invn_base SET qnt = %1, price = %2 WHERE pcode = '%3' AND ocode = 1 AND yyyymm = '000000'")
                     .arg(k.lotQnt)
                     .arg(k.lotPrice)
                     .arg(p));
        }
        if (k.bought)
            Exec("INSERT INTO buy (code, ocode, ccode, scode, pcode, qnt, price, amount, total, dealdate, dealtime) VALUES "
                 "('241216010001', 1, 'C0000001', 1, 'P00002', 5, 20000, 100000, 100000, '2024-12-16', '1000')");
        SqlTransaction tx;
        ASSERT_TRUE(OpeningStock::Saved(tx, OpeningStock::Price, {QStringLiteral("P00001"), QStringLiteral("P00002")}, 1));
        ASSERT_TRUE(tx.Commit());
        for (const char* p : {"P00001", "P00002"}) {
            QString shelf;
            bool ok = false;
            const double want = modMain_SQL::CalcAveCostAt(nullptr, QString::fromLatin1(p), 1, QString(), shelf, ok);
            ASSERT_TRUE(ok);
            EXPECT_NEAR(Num(QStringLiteral("SELECT avecost FROM product_d WHERE ocode = 1 AND pcode = '%1'").arg(p)), want, 1e-6) << p;
        }
    }
}
