// The graph window's settings, page rule and number boxes; graph A's query
// handing the trade-analysis rows to it as points; graph B's grid, headers
// and bars; printing and pictures.
#include "ProfitFixture.h"
#include "core/util/VbSettings.h"
#include "profit/FrmNrGraph.h"
#include "profit/FrmRPT_graph.h"
#include "profit/GraphControl.h"
#include "profit/ProfitForms.h"
#include "support/TestEnv.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/modCMDialog.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

class GraphTest : public ProfitTest {
protected:
    void SetUp() override
    {
        ProfitTest::SetUp();
        if (!db.Ok())
            return;
        ProfitForms::Register();
        TestEnv::Clear();
    }
    void TearDown() override
    {
        GraphControl::SetPrintHandler({});
        modCMDialog::SetColorHandler({});
        FormRegistry::UnloadAll();
        ProfitTest::TearDown();
    }
    FrmRPT_graphA* OpenA()
    {
        auto* a = qobject_cast<FrmRPT_graphA*>(FormRegistry::Get(QStringLiteral("FrmRPT_graphA")));
        if (!a)
            return nullptr;
        a->Load();
        a->Filters()->hcmbBPlace->SetListIndex(0);  // before it shows: no query
        a->Show();
        a->Filters()->hmDate->SetText1(QStringLiteral("2024-03-01"));
        a->Filters()->hmDate->SetText2(QStringLiteral("2024-04-30"));
        return a;
    }
    static QString setting(const char* key)
    {
        return VbSettings::GetSetting(FrmNrGraph::kGraphApp, QStringLiteral("Config"), QString::fromUtf8(key));
    }
};

TEST_F(GraphTest, GraphAHandsTheQueryRowsToTheGraphWindow)
{
    REQUIRE_FIRM();
    FrmRPT_graphA* a = OpenA();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Caption(), QStringLiteral("거래분석 그래프(A형)"));
    EXPECT_EQ(FrmRPT_graphA::GraphWindow(), nullptr) << "opening draws nothing";
    EXPECT_TRUE(a->windowFlags() & Qt::WindowStaysOnTopHint);

    // A click on a grouping stores it and draws at once.
    a->Filters()->optTypes.at(TradeQuery::Customer)->click();
    EXPECT_EQ(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("Graph_Key")), QStringLiteral("5"));
    FrmNrGraph* g = FrmRPT_graphA::GraphWindow();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Caption(), QStringLiteral("그래프"));
    // The series is the query's rows in their order, values rounded.
    TradeQuery::Choice c = a->Filters()->Choice();
    const TradeQuery::Statement st = TradeQuery::Build(c);
    const auto groups = TradeQuery::Read(c, modMySQL_Func::Query(st.sql, st.values));
    ASSERT_EQ(g->NrGraph()->DataCount(), int(groups.size()));
    for (size_t i = 0; i < groups.size(); ++i) {
        EXPECT_EQ(g->NrGraph()->Points()[i].label, groups[i].label);
        EXPECT_DOUBLE_EQ(g->NrGraph()->Points()[i].value, TradeQuery::RoundEven(groups[i].value));
    }
    EXPECT_EQ(g->lblDataCnt()->text(), QStringLiteral("총 3건"));
    EXPECT_EQ(g->NrGraph()->Shown().size(), 3u);

    // Averages are drawn as whole numbers, halves to even: quantities per
    // weekday average 4.33…, 1.5 and 2.
    a->Filters()->cmbData[0]->setCurrentIndex(0);
    a->Filters()->cmbData[1]->setCurrentIndex(1);
    a->Filters()->optTypes.at(TradeQuery::Weekday)->click();
    ASSERT_EQ(g->NrGraph()->DataCount(), 3);
    EXPECT_DOUBLE_EQ(g->NrGraph()->Points()[0].value, 10);
    EXPECT_DOUBLE_EQ(g->NrGraph()->Points()[1].value, 2);  // (5 - 2) / 2 = 1.5
    EXPECT_DOUBLE_EQ(g->NrGraph()->Points()[2].value, 2);

    // A period that finds nothing empties the graph and says so.
    TestEnv::Clear();
    a->Filters()->hmDate->SetText1(QStringLiteral("2020-01-01"));
    a->Filters()->hmDate->SetText2(QStringLiteral("2020-01-31"));
    EXPECT_EQ(g->NrGraph()->DataCount(), 3) << "a changed period waits for the query";
    QTest::keyClick(a, Qt::Key_F5);
    EXPECT_EQ(g->NrGraph()->DataCount(), 0);
    EXPECT_EQ(g->lblDataCnt()->text(), QStringLiteral("총 0건"));
    ASSERT_FALSE(TestEnv::Notices().isEmpty());
    EXPECT_EQ(TestEnv::Notices().last().text, QStringLiteral("검색된 결과가 없습니다."));
    EXPECT_EQ(g->lblPage()->text(), QStringLiteral("0/0"));
    EXPECT_FALSE(g->cmdMovePage(1)->isEnabled());
    EXPECT_TRUE(g->cmdMovePage(0)->isEnabled());
}

TEST_F(GraphTest, GraphWindowSettingsPagesAndNumberBoxes)
{
    REQUIRE_FIRM();
    auto* g = qobject_cast<FrmNrGraph*>(FormRegistry::Get(QStringLiteral("FrmNrGraph")));
    ASSERT_NE(g, nullptr);
    g->Show();
    // With nothing stored.
    GraphControl* n = g->NrGraph();
    EXPECT_EQ(g->htMax(0)->text(), "50");
    EXPECT_EQ(g->htMax(2)->text(), "500");
    EXPECT_EQ(n->MaxCols, 50);
    const bool ticks[] = {false, true, true, false};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(g->chkGrpStat(i)->isChecked(), ticks[i]) << i;
    EXPECT_EQ(g->cboGraphType()->currentIndex(), 0);
    EXPECT_EQ(g->cboUnit()->currentIndex(), 0);
    EXPECT_EQ(GraphControl::ColorOf(n->BarColor), QColor(255, 0, 0));
    EXPECT_EQ(GraphControl::ColorOf(n->LineColor), QColor(0, 0, 255));
    EXPECT_TRUE(g->txtTitle()->text().isEmpty());

    // Five points at two a page: three pages.
    g->ClearGraph();
    for (int i = 1; i <= 5; ++i)
        g->AddData(i * 100, QStringLiteral("P%1").arg(i));
    g->htMax(0)->setText(QStringLiteral("2"));
    g->ReDrawGraph();
    EXPECT_EQ(g->lblPage()->text(), "1/3");
    EXPECT_FALSE(g->cmdMovePage(0)->isEnabled());
    EXPECT_TRUE(g->cmdMovePage(1)->isEnabled());
    g->cmdMovePage(1)->click();
    g->cmdMovePage(1)->click();
    EXPECT_EQ(g->lblPage()->text(), "3/3");
    EXPECT_FALSE(g->cmdMovePage(1)->isEnabled());
    ASSERT_EQ(n->Shown().size(), 1u);
    EXPECT_EQ(n->Shown()[0].label, "P5");
    // A refill with fewer points pulls the page back to the new last one.
    g->ClearGraph();
    g->AddData(1, QStringLiteral("x"));
    g->ReDrawGraph();
    EXPECT_EQ(g->lblPage()->text(), "1/1");
    EXPECT_FALSE(g->cmdMovePage(1)->isEnabled());

    // Number boxes: below 1 is refused and reset; a fraction is stored whole
    // and taken at the next refresh only.
    g->htMax(0)->selectAll();
    QTest::keyClicks(g->htMax(0), QStringLiteral("0"));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("1이상의 수치만 입력가능합니다.")));
    EXPECT_EQ(g->htMax(0)->text(), "1");
    EXPECT_EQ(setting("MaxCols"), "1");
    g->htMax(0)->setText(QStringLiteral("12.6"));
    EXPECT_EQ(setting("MaxCols"), "13");
    EXPECT_EQ(n->MaxCols, 2) << "a number box waits for the refresh";
    QTest::keyClick(g->htMax(0), Qt::Key_Return);
    EXPECT_EQ(n->MaxCols, 13);

    // A check box and the graph type store and redraw at once.
    g->chkGrpStat(0)->click();
    EXPECT_TRUE(n->ShowValues);
    EXPECT_EQ(setting("값보기"), "1");
    g->chkGrpStat(3)->click();
    EXPECT_EQ(setting("세로글자회전"), "1");
    g->cboGraphType()->setCurrentIndex(2);
    emit g->cboGraphType()->activated(2);
    EXPECT_EQ(n->GraphType, 2);
    EXPECT_EQ(setting("GraphType"), "2");

    // A cancelled colour changes nothing; a chosen one is stored.
    modCMDialog::SetColorHandler([](const modCMDialog::ColorRequest&) { return -1L; });
    g->btnColor(0)->click();
    EXPECT_TRUE(setting("막대색").isEmpty());
    EXPECT_EQ(n->BarColor, 255);
    modCMDialog::SetColorHandler([](const modCMDialog::ColorRequest& r) {
        EXPECT_EQ(r.title, QStringLiteral("꺾은선색 선택"));
        return 65280L;
    });
    g->btnColor(1)->click();
    EXPECT_EQ(setting("꺾은선색"), "65280");
    EXPECT_EQ(n->LineColor, 65280);

    // F7 prints every page under the title, also an empty one; the picture is saved.
    QString printed = QStringLiteral("?");
    int pages = 0;
    GraphControl::SetPrintHandler([&](const QString& t, const QList<QImage>& p) {
        printed = t;
        pages = int(p.size());
    });
    QTest::keyClick(g, Qt::Key_F7);
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(pages, 1);
    g->txtTitle()->setText(QStringLiteral("월별 매출"));
    EXPECT_EQ(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config_Form"), QStringLiteral("GraphA_인쇄제목")),
              QStringLiteral("월별 매출"));
    const QString file = g->SavePicture();
    ASSERT_FALSE(file.isEmpty());
    EXPECT_TRUE(QFile::exists(file));
}

TEST_F(GraphTest, GraphBListsTheGroupsWithBarsToTheLargest)
{
    REQUIRE_FIRM();
    auto* b = qobject_cast<FrmRPT_graphB*>(FormRegistry::Get(QStringLiteral("FrmRPT_graphB")));
    ASSERT_NE(b, nullptr);
    b->Show();
    TradeFilters* f = b->Filters();
    EXPECT_EQ(f->optTypes.size(), 12) << "no hour of day";
    f->hcmbBPlace->SetListIndex(0);
    f->hmDate->SetText1(QStringLiteral("2024-03-01"));
    f->hmDate->SetText2(QStringLiteral("2024-04-30"));
    fpSpread* sp = b->spList();
    EXPECT_EQ(sp->GetText(3, 0), QStringLiteral("매출금액"));

    f->optTypes.at(TradeQuery::Customer)->click();
    EXPECT_EQ(sp->GetText(1, 0), QStringLiteral("코드"));
    EXPECT_EQ(sp->GetText(2, 0), QStringLiteral("업체명"));
    ASSERT_EQ(sp->MaxRows(), 3);
    // 동해 -1600, 서해 16500, 한빛 13500 by short name.
    const int dong = RowOf(sp, 2, QStringLiteral("동해")), seo = RowOf(sp, 2, QStringLiteral("서해")), han = RowOf(sp, 2, QStringLiteral("한빛"));
    ASSERT_TRUE(dong && seo && han);
    EXPECT_DOUBLE_EQ(b->LargestTotal(), 16500);
    EXPECT_EQ(b->BarWidth(seo, 330), 330);
    EXPECT_EQ(b->BarWidth(han, 330), 270);
    EXPECT_EQ(b->BarWidth(dong, 330), 0);

    // Weeks: one row per week.
    f->optTypes.at(TradeQuery::Week)->click();
    ASSERT_EQ(sp->MaxRows(), 3);
    EXPECT_EQ(sp->GetText(1, 1), "04-1");
    EXPECT_EQ(sp->GetText(1, 0), QStringLiteral("주차"));

    // Purchases: the grid empties and waits for the query.
    f->optBuy->click();
    EXPECT_EQ(sp->MaxRows(), 0);
    EXPECT_EQ(sp->GetText(3, 0), QStringLiteral("매입금액"));
    QTest::keyClick(b, Qt::Key_F5);
    EXPECT_EQ(sp->MaxRows(), 2);  // the weeks of 03-20 and of 04-02

    // The quantity measure re-queries with its header.
    f->cmbData[0]->setCurrentIndex(0);
    emit f->cmbData[0]->activated(0);
    EXPECT_EQ(sp->GetText(3, 0), QStringLiteral("매입수량"));
    EXPECT_GT(sp->MaxRows(), 0);

    // The printed header names the customer; print and export are logged.
    f->fbCust->SetText(QStringLiteral("한빛"));
    EXPECT_EQ(b->PrintCentre(), QStringLiteral("( 검색기간: 2024-03-01 ~ 2024-04-30, 거래처: 한빛 )"));
    const int logs = Count(QStringLiteral("exportlog"));
    QTest::keyClick(b, Qt::Key_F7);
    EXPECT_EQ(Count(QStringLiteral("exportlog"), QStringLiteral("branch = 0")), 1);
    EXPECT_GE(Count(QStringLiteral("exportlog")), logs + 1);
}
