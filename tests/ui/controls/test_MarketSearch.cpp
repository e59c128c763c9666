#include "ui/controls/modMain_Search.h"
#include "CtlTestUtil.h"
#include "support/TestEnv.h"

#include "ui/grid/fpSpread.h"

#include <gtest/gtest.h>

namespace {
// A market picker over a grid of (name, code, memo) rows that contain the word.
struct FakeMarkets : modMain_Search::SearchPicker {
    QList<QStringList> all;
    int pickRow;          // the row the user picks in the popup, 0 closes it
    int* popups;
    QString* input;
    fpSpread grid;
    FakeMarkets(QList<QStringList> rows, int pick, int* shown, QString* in)
        : all(std::move(rows)), pickRow(pick), popups(shown), input(in)
    {
    }
    void SetInputText(const QString& s) override { *input = s; }
    void Refresh_Sheet(const QString& s) override
    {
        grid.SetMaxCols(3);
        grid.SetMaxRows(0);
        for (const QStringList& r : all)
            if (r[0].contains(s)) {
                grid.SetMaxRows(grid.MaxRows() + 1);
                for (int c = 0; c < 3; ++c)
                    grid.SetText(c + 1, grid.MaxRows(), r[c]);
            }
    }
    fpSpread* spList() override { return &grid; }
    int ColName() const override { return 1; }
    int ColCode() const override { return 2; }
    void ShowModal() override
    {
        ++*popups;
        if (pickRow > 0) {
            grid.SetActiveCell(1, pickRow);
            modMain_Search::g_sSearchName = grid.GetText(1, pickRow);
            modMain_Search::g_nSearchCode = grid.GetText(2, pickRow).toLong();
        }
    }
};

struct FakeEditor : modMain_Search::SearchEditor {
    long* mode;
    QString* preset;
    bool save;
    FakeEditor(long* m, QString* p, bool s) : mode(m), preset(p), save(s) {}
    void SetFormMode(long m, QWidget*) override { *mode = m; }
    void SetNameText(const QString& s) override { *preset = s; }
    void ShowModal() override
    {
        if (save) {
            modMain_Search::g_sSearchName = preset->isEmpty() ? QStringLiteral("새마켓") : *preset;
            modMain_Search::g_nSearchCode = 99;
        }
    }
};

struct Registry {
    int popups = 0;
    long editorMode = 0;
    QString input, preset;
    Registry(QList<QStringList> rows, int pick, bool save = true)
    {
        modMain_Search::ClearRegistry();
        modMain_Search::ResetState();
        modMain_Search::RegisterPicker("fBMarket_Search", [this, rows, pick] {
            return std::make_unique<FakeMarkets>(rows, pick, &popups, &input);
        });
        modMain_Search::RegisterEditor("fBMarket_Save", [this, save] {
            return std::make_unique<FakeEditor>(&editorMode, &preset, save);
        });
    }
    ~Registry()
    {
        modMain_Search::ClearRegistry();
        modMain_Search::ResetState();
    }
};

const QList<QStringList> kMarkets = {{"온라인몰", "3", "a"}, {"오픈마켓", "5", "b"}, {"온라인장터", "8", "c"}};
}

TEST(FindMarketDeliver, OneMatchIsTakenWithoutAWindow)
{
    Registry reg(kMarkets, 0);
    long code = -1;
    bool keep = true;
    EXPECT_EQ(modMain_Search::FindMarketDeliver(0, "오픈", code, keep), "오픈마켓");
    EXPECT_EQ(code, 5);
    EXPECT_EQ(reg.popups, 0);
    EXPECT_EQ(reg.input, "오픈");
    EXPECT_EQ(modMain_Search::g_iSearchKind, 0);
    EXPECT_EQ(modMain_Search::g_sSearchRow, (QStringList{"", "오픈마켓", "5", "b"}));
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
}

TEST(FindMarketDeliver, SeveralMatchesOpenThePicker)
{
    {
        Registry reg(kMarkets, 2);
        long code = -1;
        bool keep = true;
        EXPECT_EQ(modMain_Search::FindMarketDeliver(0, "온라인", code, keep), "온라인장터");
        EXPECT_EQ(code, 8);
        EXPECT_EQ(reg.popups, 1);
        EXPECT_EQ(modMain_Search::g_sSearchRow.value(3), "c");  // the active row
    }
    {
        Registry reg(kMarkets, 0);  // closed without a choice
        long code = -1;
        bool keep = false;
        EXPECT_EQ(modMain_Search::FindMarketDeliver(0, "온라인", code, keep), "");
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(modMain_Search::g_sSearchRow.isEmpty());
    }
}

TEST(FindMarketDeliver, NoMarketsAtAllOffersTheEditor)
{
    Registry reg({}, 0);
    long code = -1;
    bool keep = true;
    EXPECT_EQ(modMain_Search::FindMarketDeliver(0, "", code, keep), "새마켓");
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, QStringLiteral("등록된 마켓(이)가 없습니다."));
    EXPECT_EQ(reg.editorMode, 1);
    EXPECT_EQ(code, 99);
    EXPECT_FALSE(keep);
}

TEST(FindMarketDeliver, UnknownTextAsksBeforeAdding)
{
    {
        Registry reg(kMarkets, 0);
        TestEnv::QueueAnswers({7});
        long code = 42;
        bool keep = true;
        EXPECT_EQ(modMain_Search::FindMarketDeliver(0, "쇼핑", code, keep), "");
        EXPECT_EQ(code, 42);  // not written
        EXPECT_TRUE(keep);
        ASSERT_EQ(TestEnv::Boxes().size(), 1);
        EXPECT_EQ(TestEnv::Boxes()[0].prompt,
                  QStringLiteral("[쇼핑]은(는) 등록된 마켓(이)가 아닙니다.\r\n입력하신 마켓(을)를 추가하시겠습니까?"));
        EXPECT_EQ(reg.editorMode, 0);
    }
    TestEnv::Clear();
    {
        Registry reg(kMarkets, 0);
        TestEnv::QueueAnswers({6});
        long code = 42;
        bool keep = true;
        EXPECT_EQ(modMain_Search::FindMarketDeliver(0, "쇼핑", code, keep), "쇼핑");
        EXPECT_EQ(reg.preset, "쇼핑");
        EXPECT_EQ(code, 99);
        EXPECT_FALSE(keep);
    }
}

TEST(FindMarketDeliver, CourierWithoutItsPickerTakesNothing)
{
    Registry reg(kMarkets, 0);
    long code = 42;
    bool keep = true;
    EXPECT_EQ(modMain_Search::FindMarketDeliver(1, "CJ", code, keep), "");
    EXPECT_EQ(modMain_Search::g_iSearchKind, 1);
    EXPECT_EQ(code, 42);
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
}

TEST(LoadSearchList, ActiveRowOrGivenRow)
{
    fpSpread sp;
    sp.SetMaxCols(2);
    sp.SetMaxRows(3);
    for (int r = 1; r <= 3; ++r) {
        sp.SetText(1, r, QString("n%1").arg(r));
        sp.SetText(2, r, QString::number(r * 10));
    }
    sp.SetActiveCell(2, 2);
    long row = -1;
    modMain_Search::LoadSearchList(&sp, row);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(modMain_Search::g_sSearchRow, (QStringList{"", "n2", "20"}));
    row = 3;
    modMain_Search::LoadSearchList(&sp, row);
    EXPECT_EQ(modMain_Search::g_sSearchRow.value(1), "n3");
    modMain_Search::ResetState();
}
