// The special-area register over the firm's database: postcodes chosen in
// the lot-number search are stored once each, deleted by the grid's row,
// and the lot-number search hands its rows back in grid order.
#include "AddressFixture.h"
#include "address/AddressForms.h"
#include "address/fBSpecialZip.h"
#include "address/frmZipcodeSP.h"
#include "core/db/modMySQL_Func.h"
#include "support/FirmFixture.h"
#include "support/GridClicks.h"
#include "support/ModalSteps.h"
#include "ui/grid/fpSpread.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

using namespace AddrTest;

namespace {
class SpecialZip : public FirmTest, public ModalSteps {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        TestEnv::Clear();
        AddressForms::Register();
        MakeDb(frmZipcodeSP::DbPath(), PostFiles::Kind::Lot,
               {{"135080", "서울", "강남구", "역삼동", "1-10"},
                {"135-081", "서울", "강남구", "역삼동", "11-20"},
                {"690170", "제주", "제주시", "연동", "1"},
                {"690171", "제주", "제주시", "연동", "2"},
                {"", "제주", "제주시", "연동", "빈우편번호"}});
    }
    void TearDown() override
    {
        FormRegistry::SetModalHandler({});
        FormRegistry::UnloadAll();
        FirmTest::TearDown();
    }
    static QStringList Stored()
    {
        QStringList l;
        SqlResult r = modMySQL_Func::Query("SELECT zipcode, sido, gugun, dong, bunji FROM specialzip ORDER BY zipcode");
        for (int i = 0; i < r.RowCount(); ++i)
            l << QStringList{r.Row(i).Text(0), r.Row(i).Text(1), r.Row(i).Text(2), r.Row(i).Text(3), r.Row(i).Text(4)}.join(';');
        return l;
    }
    static fBSpecialZip* OpenRegister()
    {
        auto* f = qobject_cast<fBSpecialZip*>(FormRegistry::Get("fBSpecialZip"));
        f->Show();
        return f;
    }
    // The register's add key opens the search; "연동" is searched, the rows
    // are chosen by `choose` on the shown grid and handed back.
    fBSpecialZip* AddThroughSearch(const std::function<void(fpSpread*)>& choose)
    {
        fBSpecialZip* f = OpenRegister();
        PlayModals({[&](TaskForm* w) {
            auto* sp = qobject_cast<frmZipcodeSP*>(w);
            ASSERT_TRUE(sp);
            sp->window()->show();
            TypeText(sp->txtInput(), QStringLiteral("연동"));
            QTest::keyClick(sp->txtInput(), Qt::Key_Return);
            ASSERT_EQ(sp->spList()->MaxRows(), 3);
            choose(sp->spList());
            for (QPushButton* b : sp->findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("선택 &S"))
                    b->click();
        }});
        QTest::keyClick(f->spList(), Qt::Key_F2);
        EXPECT_EQ(ModalsPlayed(), 1u);
        return f;
    }
};
}

TEST_F(SpecialZip, LotSearchRules)
{
    struct Case {
        const char* word;
        int field;  // 0 시/도 … 3 번지
        int rows;
    };
    const Case cases[] = {
        {"135080", 2, 1},   // six digits: the postcode as typed
        {"135-080", 2, 0},  // hyphenated does not find the plain one
        {"135-081", 0, 1},
        {"13508", 2, 0},    // five digits search the chosen column
        {"역삼", 2, 2},
        {"강남", 1, 2},
        {"제", 0, 3},
        {"%", 2, 0},        // a wildcard is a plain character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        frmZipcodeSP sp;
        sp.Load();
        sp.cmbSearch()->setCurrentIndex(c.field);
        sp.txtInput()->setText(QString::fromUtf8(c.word));
        sp.RefreshSheet(false);
        EXPECT_EQ(sp.spList()->MaxRows(), c.rows);
    }
}

TEST_F(SpecialZip, InitFormReturnsWhatTheCallerDoes)
{
    QString param = "old";
    frmZipcodeSP sp;
    sp.SetTarget(&param);
    sp.Load();
    EXPECT_TRUE(param.isEmpty());
    EXPECT_EQ(sp.InitForm(""), 2);
    EXPECT_EQ(sp.InitForm("없는동"), 0);
    EXPECT_TRUE(param.isEmpty());
    frmZipcodeSP one;
    one.SetTarget(&param);
    one.Load();
    EXPECT_EQ(one.InitForm("135080"), 1);
    EXPECT_EQ(param, "135-080;서울;강남구;역삼동;1-10|");
}

TEST_F(SpecialZip, AddingStoresOneRowPerPostcode)
{
    fBSpecialZip* f = OpenRegister();
    f->AddRecords("135-080;서울;강남구;역삼동;1-10|690-170;제주;제주시;연동;1|135-080;서울;강남구;역삼동;1-99|");
    EXPECT_EQ(Stored(), (QStringList{"135-080;서울;강남구;역삼동;1-99", "690-170;제주;제주시;연동;1"}));
    // One appended grid row per changed table row.
    EXPECT_EQ(f->spList()->DataRowCnt(), 3);
    // The same parts again change nothing and append nothing.
    f->AddRecords("690-170;제주;제주시;연동;1|");
    EXPECT_EQ(f->spList()->DataRowCnt(), 3);
    // A query lists the table again, the last row active.
    f->btnQuery_Click();
    EXPECT_EQ(f->spList()->DataRowCnt(), 2);
    EXPECT_EQ(f->spList()->ActiveRow(), 2);
}

TEST_F(SpecialZip, DeleteRemovesTheActiveRowsPostcode)
{
    fBSpecialZip* f = OpenRegister();
    f->btnRecDel_Click();
    EXPECT_TRUE(TestEnv::HasBox("먼저 그리드에서 삭제할 자료를 선택하세요."));
    f->AddRecords("135-080;서울;강남구;역삼동;1-10|690-170;제주;제주시;연동;1|");
    f->btnQuery_Click();
    f->spList()->SetActiveCell(1, 1);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    f->btnRecDel_Click();
    EXPECT_EQ(Stored(), QStringList{"690-170;제주;제주시;연동;1"});
    EXPECT_EQ(f->spList()->DataRowCnt(), 1);
    // Gone meanwhile: the warning, the grid kept.
    modMySQL_Func::ExecSql("DELETE FROM specialzip");
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    f->btnRecDel_Click();
    EXPECT_TRUE(TestEnv::HasBox("코드[690-170]에 해당하는 자료를 삭제 할 수 없습니다."));
    EXPECT_EQ(f->spList()->DataRowCnt(), 1);
}

TEST_F(SpecialZip, UserAddsTwoPostcodesThroughTheSearch)
{
    // Opened from its menu entry's window name, driven by keys and clicks.
    // All three chosen, the last one first; the row without a postcode
    // (sorted first) is left out.
    fBSpecialZip* f = AddThroughSearch([](fpSpread* grid) {
        grid->SelectBlock(-1, 3, -1, 3);
        grid->SelectBlock(-1, 1, -1, 2);
    });
    EXPECT_EQ(Stored(), (QStringList{"690-170;제주;제주시;연동;1", "690-171;제주;제주시;연동;2"}));
    // Appended in grid order.
    ASSERT_EQ(f->spList()->DataRowCnt(), 2);
    EXPECT_EQ(f->spList()->GetText(1, 1), "690-170");
    EXPECT_EQ(f->spList()->GetText(1, 2), "690-171");
}

// The rows are chosen with the mouse: a click, Ctrl+clicks that add rows
// and one that takes a row out again.
TEST_F(SpecialZip, UserPicksRowsWithCtrlClicks)
{
    AddThroughSearch([](fpSpread* grid) {
        ClickGridRow(grid, 2);
        ClickGridRow(grid, 1, Qt::ControlModifier);
        ClickGridRow(grid, 3, Qt::ControlModifier);
        ClickGridRow(grid, 1, Qt::ControlModifier);  // taken out again
        EXPECT_EQ(grid->SelectedRows(), (QList<int>{2, 3}));
    });
    EXPECT_EQ(Stored(), (QStringList{"690-170;제주;제주시;연동;1", "690-171;제주;제주시;연동;2"}));
}
