// What the stock windows share: each window's own work tables, the rule for
// other sites' stock, the box split and the key set.
#include "StockFixture.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "stockrpt/StockStatus.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

TEST_F(StockTest, EachWindowKeepsItsOwnWorkTables)
{
    REQUIRE_FIRM();
    Base("000000", "P00001", 1, 1, 100, 10);
    // P00002 has no opening stock, so selling 3 must show as 0 + 0 - 3 = -3 rather than be dropped
    // or stopped at zero.
    Sale("2026-10-05", "P00002", 1, 1, 3);
    StockStatus::Selection s;
    s.from = QStringLiteral("2026-10-01");
    s.to = QStringLiteral("2026-10-31");
    StockRpt::WorkTables a, b;
    EXPECT_NE(a.Invnlist(), b.Invnlist());
    ASSERT_TRUE(StockStatus::CreateReport(a, s));
    // The first report ran without a product code and covers both products. The second is narrowed
    // to P00002, so any mixing of the two table sets would show in the sums below.
    s.productCode = QStringLiteral("P00002");
    ASSERT_TRUE(StockStatus::CreateReport2(b, s));
    EXPECT_EQ(Sums(a), (QStringList{"P00001 1 10 0 0 10", "P00002 1 0 0 3 -3"}));
    EXPECT_EQ(Sums(b), (QStringList{"P00002 1 0 0 3 -3"}));
    // The shared tables of the template are not touched.
    EXPECT_EQ(modReport::CountData(QStringLiteral("invnlist")), 0);
    EXPECT_EQ(modReport::CountData(QStringLiteral("tmp_product")), 0);
    // Closing one window empties only its own tables.
    ASSERT_TRUE(b.ClearAll());
    EXPECT_EQ(modReport::CountData(b.Invnlist()), 0);
    EXPECT_EQ(modReport::CountData(b.TmpProduct()), 0);
    EXPECT_EQ(Sums(a).size(), 2);
    EXPECT_GT(modReport::CountData(a.TmpProduct()), 0);
    EXPECT_GT(modReport::CountData(a.TmpSHouse()), 0);
    // The name is kept before the drop so that the table can be looked up afterwards.
    const QString gone = b.Invnlist();
    {
        StockRpt::WorkTables c;
        ASSERT_TRUE(c.Ensure());
        b.Drop();
    }
    // The catalogue is asked for the name because counting rows would need the table to exist.
    EXPECT_EQ(modReport::g_oRptConn->OpenRecordset(
                  QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = ?"), {gone})->Value(0, 0),
              QStringLiteral("0"));
}

TEST_F(StockTest, OtherSitesNeedTheRight)
{
    REQUIRE_FIRM();
    QWidget list;
    // The notice is wanted here, so the handler must not fail on it; the cases count the boxes
    // instead.
    expectBoxes = true;
    answer = modMsgBox::AnsNo;
    modMain::CurUserName = QStringLiteral("김철수");
    const struct {
        const char* name;
        int sites;
        const char* user;
        bool locked;
        int notices;
    } cases[] = {
        {"one site: no check", 1, "01", false, 0},
        {"administrator", 2, "00", false, 0},
        {"user without the right", 2, "01", true, 1},
    };
    // Order matters: the last case leaves two sites and user 01 in the globals, and the steps
    // after the loop rely on both.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        // A locked list stays disabled, so it is opened again before each call to show what that
        // call alone does.
        list.setEnabled(true);
        modMain::OfficeCount = short(c.sites);
        modMain::CurUserCode = QString::fromLatin1(c.user);
        EXPECT_EQ(StockRpt::LockSiteList(&list), c.locked);
        EXPECT_EQ(list.isEnabled(), !c.locked);
        EXPECT_EQ(boxes.size(), c.notices);
    }
    // Only the last case's notice is left, as the list is cleared on each pass. The size is
    // asserted first because the next line reads element 0.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("현재 로그인한 사용자(김철수)는 다른 사업장의 재고조회권한이 없습니다.")));
    // Yes silences the notice for every stock window.
    boxes.clear();
    answer = modMsgBox::AnsYes;
    EXPECT_TRUE(StockRpt::LockSiteList(&list));
    EXPECT_EQ(boxes.size(), 1);
    boxes.clear();
    list.setEnabled(true);
    // The second call after Yes still locks the list; only the box is gone.
    EXPECT_TRUE(StockRpt::LockSiteList(&list));
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_FALSE(list.isEnabled());
    // A granted right opens the list.
    const QString id = Text(QStringLiteral("SELECT menuid FROM app_menu WHERE menuname = 'ALLOFFICESTOCKVIEW'"));
    // An empty id would make the insert below invalid SQL.
    ASSERT_FALSE(id.isEmpty());
    Exec(QStringLiteral("INSERT INTO priv_menu (ucode, menuid) VALUES ('01', %1)").arg(id));
    list.setEnabled(true);
    EXPECT_FALSE(StockRpt::LockSiteList(&list));
    EXPECT_TRUE(list.isEnabled());
    modMain::OfficeCount = 1;
}

TEST(StockCommon, BoxSplit)
{
    // Boxes are cut toward zero and pieces keep the sign: -25 by 12 gives -2 and -1. Halves round
    // to the even number, so 2.5 becomes 2 and 3.5 becomes 4. The box size is rounded too: 12.5
    // counts as 12, which leaves 1 piece of 25. A box size of 0 puts everything in pieces.
    const struct {
        double qty, perBox, boxes, pieces;
    } cases[] = {
        {25, 12, 2, 1},   {-25, 12, -2, -1}, {24, 12, 2, 0},  {5, 12, 0, 5},
        {2.5, 12, 0, 2},  {3.5, 12, 0, 4},   {25, 12.5, 2, 1}, {-5, 12, 0, -5},
        {7, 0, 0, 7},
    };
    for (const auto& c : cases) {
        // Values no case expects, so an output left unwritten is noticed.
        double b = -99, p = -99;
        StockRpt::SplitBoxes(c.qty, c.perBox, b, p);
        EXPECT_EQ(b, c.boxes) << c.qty << " / " << c.perBox;
        EXPECT_EQ(p, c.pieces) << c.qty << " / " << c.perBox;
        // The comparison above cannot see this, since -0.0 equals 0; -5 by 12 is the case at risk.
        EXPECT_FALSE(std::signbit(b) && b == 0) << "no negative zero";
    }
    fpSpread sp;
    sp.SetMaxCols(3);
    sp.SetMaxRows(1);
    modMain::UseBoxQty = 1;
    // 30 by 12 puts 2 boxes in column 1 and 6 pieces in column 2.
    StockRpt::FillBoxCells(&sp, 1, 1, 2, 30, 12);
    EXPECT_EQ(sp.GetText(1, 1).toDouble(), 2);
    EXPECT_EQ(sp.GetText(2, 1).toDouble(), 6);
    // The cell still holds the 2 from the previous call, so this also shows that an old value is
    // cleared.
    StockRpt::FillBoxCells(&sp, 1, 1, 2, 30, 1);
    EXPECT_TRUE(sp.GetText(1, 1).isEmpty()) << "one piece a box shows no boxes";
    modMain::UseBoxQty = 0;
    EXPECT_FALSE(StockRpt::UsesBoxes(12));
}

TEST(StockCommon, KeySet)
{
    QWidget w;
    auto* prod = new QLineEdit(&w);
    auto* query = new QPushButton(&w);
    auto* print = new QPushButton(&w);
    QSignalSpy q(query, &QPushButton::clicked), p(print, &QPushButton::clicked);
    // The last entry is the export button, left null to cover a window that has none.
    const StockRpt::KeySet keys{prod, query, print, nullptr};
    int key = VbKeys::F1 + 4;
    // A handled key clicks its button and is set to 0, which is why the test assigns the key again
    // before each call.
    EXPECT_TRUE(StockRpt::HandleKey(keys, &key, 0));
    EXPECT_EQ(key, 0);
    EXPECT_EQ(q.count(), 1);
    key = VbKeys::F1 + 6;
    EXPECT_TRUE(StockRpt::HandleKey(keys, &key, 0));
    EXPECT_EQ(p.count(), 1);
    key = VbKeys::F1 + 7;  // no export button: the key stays
    EXPECT_FALSE(StockRpt::HandleKey(keys, &key, 0));
    // An unhandled key keeps its value, so the caller can still act on it.
    EXPECT_EQ(key, VbKeys::F1 + 7);
    key = VbKeys::F1 + 4;  // with Shift: not ours
    EXPECT_FALSE(StockRpt::HandleKey(keys, &key, 1));
    // The spy counts from the start of the test: still 1 means the shifted key added no click.
    EXPECT_EQ(q.count(), 1);
}
